#pragma once
// FirebaseIoWorker: whether the app-analytics service's configuration file ships
// with the built-in resources. Only its presence is tested; the stand-in client
// reads nothing from it.
#include <string>

namespace Cadmora::Analytics {

class FirebaseIoWorker {
 public:
  // Kept beside the other settings assets.
  static constexpr const char* ConfigPath = "Settings/google-services";

  bool IsConfigExists() const;
};

}  // namespace Cadmora::Analytics
