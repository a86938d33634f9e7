#pragma once
// The item of a purchase event.
#include <string>

namespace Cadmora::Analytics {

struct SpendingInfo {
  std::string ItemType;
  std::string ItemId;
};

}  // namespace Cadmora::Analytics
