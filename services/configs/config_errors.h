#pragma once
// Failures of the configuration system that callers tell apart, and the text form
// of a failure with the failures it wraps (std::throw_with_nested chains).
#include <exception>
#include <stdexcept>
#include <string>

namespace Cadmora::Configs {

// A lookup of a configuration key that is not stored.
class KeyNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Misuse of an object in a state that does not allow the call.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A missing argument: "Value cannot be null. (Parameter '<name>')".
class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(const std::string& parameter)
      : std::invalid_argument("Value cannot be null. (Parameter '" + parameter + "')") {}
};

// A failure that explains another one, which it keeps as its inner failure.
class WrappedException : public std::runtime_error {
 public:
  WrappedException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  const std::exception_ptr& inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

// "<type>: <message>", followed by " ---> " and the inner failure, if any.
std::string DescribeException(std::exception_ptr error);
// Logs a failure at exception level with its inner failures.
void LogExceptionDetails(std::exception_ptr error);

}  // namespace Cadmora::Configs
