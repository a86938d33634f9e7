#pragma once
// FirebaseIoWorker: whether the app-analytics service's configuration file ships
// with the built-in resources. Only its presence is tested; the stand-in client
// reads nothing from it.
#include <string>

namespace Cadmora::Analytics {

class FirebaseIoWorker {
 public:
  // At the top of the built-in resources, under the service's own file name.
  static constexpr const char* ConfigPath = "google-services";

  bool IsConfigExists() const;
};

}  // namespace Cadmora::Analytics
