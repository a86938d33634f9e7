#pragma once
// Rounding a float up to an int without undefined behaviour: a float outside the
// int range (or NaN) cannot be converted in C++, so those saturate (NaN gives 0).
// Health and tick damage come from content, so any value can arrive here.
#include <cstdint>

namespace NorwickGames::Vantrels::Fighting::Logic {

std::int32_t CeilToInt(float value);

}  // namespace NorwickGames::Vantrels::Fighting::Logic
