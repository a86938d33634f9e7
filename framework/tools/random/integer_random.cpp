/*
 * Advances a 64-bit xorshift state on each draw and reduces the upper half of the multiplied
 * result to the range below the bound.
 */
#include "framework/tools/random/integer_random.h"

#include <stdexcept>

namespace NorwickGames::Tools {

// A zero state would stay zero through every shift and xor, so seed 0 is replaced by a nonzero
// constant.
IntegerRandom::IntegerRandom(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

int IntegerRandom::Next(int maxExclusive) {
  if (maxExclusive < 0) throw std::out_of_range("'maxValue' must be greater than zero. (Parameter 'maxValue')");
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  std::uint64_t bits = state_ * 0x2545F4914F6CDD1DULL;
  // The state has already advanced, so a bound of 0 or 1 still uses up a draw; returning here also
  // keeps 0 out of the modulo.
  if (maxExclusive <= 1) return 0;
  return static_cast<int>((bits >> 32) % static_cast<std::uint64_t>(maxExclusive));
}

}  // namespace NorwickGames::Tools
