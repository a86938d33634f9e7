#pragma once
// The container's one error type: a missing or ambiguous binding, a circular
// dependency, an undeclared signal. The text always names the contract and, when
// known, the type whose injection asked for it.
#include <stdexcept>

namespace platform::di {

class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform::di
