#include "services/analytics/test_lab_detector.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/vendors/android_system_settings.h"

namespace Cadmora::Analytics {

namespace {
std::atomic<bool> runningInTestLab{false};
}  // namespace

bool TestLabDetector::IsRunningInTestLab() { return runningInTestLab.load(); }

void TestLabDetector::SetRunningInTestLab(bool running) { runningInTestLab.store(running); }

void TestLabDetector::Detect() {
  Detect([](const std::string& name) { return platform::vendors::AndroidSystemSettings::GetString(name); });
}

void TestLabDetector::Detect(const SettingReader& readSystemSetting) {
  const std::optional<std::string> value = readSystemSetting(SettingName);
  // An unset setting reads as a null text, which the log shows as nothing.
  platform::Debug::Log("Running in test lab = " + value.value_or(""));
  SetRunningInTestLab(value == "true");
}

}  // namespace Cadmora::Analytics
