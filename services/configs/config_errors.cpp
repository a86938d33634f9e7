/*
 * Turns an exception into one line of text by rethrowing it to learn its type, then recursing into
 * the inner failure of a WrappedException. A null pointer gives an empty text and is not logged.
 */
#include "services/configs/config_errors.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace Cadmora::Configs {

std::string DescribeException(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::string text = platform::DemangledName(typeid(e)) + ": " + e.what();
    if (auto* wrapped = dynamic_cast<const WrappedException*>(&e); wrapped && wrapped->inner())
      text += " ---> " + DescribeException(wrapped->inner());
    return text;
  } catch (...) {
    // Thrown values not derived from std::exception carry no message to read.
    return "unknown exception";
  }
}

void LogExceptionDetails(std::exception_ptr error) {
  if (error) platform::Debug::Write(platform::LogLevel::Exception, DescribeException(error));
}

}  // namespace Cadmora::Configs
