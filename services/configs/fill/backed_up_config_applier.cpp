/*
 * Reads the text of one key, hands it to the caller's action and reports it to analytics, first
 * with Primary and, if any of these steps throws, again with Secondary. The first failure is
 * logged and swallowed, the second logged and rethrown.
 */
#include "services/configs/fill/backed_up_config_applier.h"

#include "platform/core/log.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

namespace {

std::string FailureLine(const char* which, std::string_view key, bool useMultiConfig, std::exception_ptr error) {
  return std::string("Exception while applying ") + which + " config values for key " + std::string(key) +
         ", mc: " + (useMultiConfig ? "True" : "False") + ":\r\n" + DescribeException(error);
}

}  // namespace

void BackedUpConfigApplier::ApplyFrom(IConfigProvider& source, std::string_view key,
                                      const std::function<void(const std::string&)>& action, bool useMultiConfig) {
  const std::string text = useMultiConfig ? source.GetMultiConfigOf(key) : source.GetConfigOf(key);
  // One ApplyConfigOf call can run the action twice, for example when it throws on a malformed
  // primary text, so it must tolerate a second run after a partial first one.
  action(text);
  if (AnalyticsRouter) AnalyticsRouter->SendEventAboutAppliedConfig(key, useMultiConfig, text);
}

void BackedUpConfigApplier::ApplyConfigOf(std::string_view key, const std::function<void(const std::string&)>& action,
                                          bool useMultiConfig) {
  try {
    // Thrown inside the try so that a missing primary falls through to the secondary like a failed
    // read.
    if (!Primary) throw InvalidOperationException("The config applier has no primary source");
    ApplyFrom(*Primary, key, action, useMultiConfig);
    return;
  } catch (...) {
    platform::Debug::LogError(FailureLine("primary", key, useMultiConfig, std::current_exception()));
  }
  try {
    if (!Secondary) throw InvalidOperationException("The config applier has no secondary source");
    ApplyFrom(*Secondary, key, action, useMultiConfig);
  } catch (...) {
    platform::Debug::LogError(FailureLine("secondary (!!!)", key, useMultiConfig, std::current_exception()));
    // Rethrowing the original exception keeps its type, by which ConfigPropertyFiller::Fill tells
    // a missing key from other failures.
    throw;
  }
}

}  // namespace Cadmora::Configs
