#pragma once
#include <cstdint>

namespace NorwickGames::Vantrels::Characters::Common::Logic {

// One change of health by damage: from what, to what.
struct HandledDamageInfo {
  std::int32_t FromHealth = 0;
  std::int32_t ToHealth = 0;
  bool operator==(const HandledDamageInfo&) const = default;
};

}  // namespace NorwickGames::Vantrels::Characters::Common::Logic
