#pragma once
#include <stdexcept>
#include <string>

namespace NorwickGames::Vantrels::Fighting::Logic {

// A modifier that no resolver can play.
class TypeMappingException : public std::runtime_error {
 public:
  explicit TypeMappingException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace NorwickGames::Vantrels::Fighting::Logic
