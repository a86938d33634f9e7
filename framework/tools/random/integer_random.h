#pragma once
// The random source a weighted map draws from: uniform integers below a bound, as the
// runtime's own generator gives them. Next(0) is 0; a negative bound is a misuse and
// throws std::out_of_range with the runtime's message.
#include <cstdint>
#include <memory>

namespace NorwickGames::Tools {

class IIntegerRandom {
 public:
  virtual ~IIntegerRandom() = default;
  virtual int Next(int maxExclusive) = 0;
};

// Seedable; xorshift-based so a seed gives one sequence on every machine.
class IntegerRandom : public IIntegerRandom {
 public:
  explicit IntegerRandom(std::uint32_t seed = 0x9E3779B9u);
  int Next(int maxExclusive) override;

 private:
  std::uint64_t state_;
};

}  // namespace NorwickGames::Tools
