#pragma once
// TestLabDetector: whether the game runs on a device of a cloud test lab, where
// no analytics event may leave the device. The phone says so in its system
// setting "firebase.test.lab".
#include <functional>
#include <optional>
#include <string>

namespace Cadmora::Analytics {

class TestLabDetector {
 public:
  // Reads one system setting by name: its text, or none when unset.
  using SettingReader = std::function<std::optional<std::string>(const std::string& name)>;
  static constexpr const char* SettingName = "firebase.test.lab";

  // False until a detection finds the setting "true".
  static bool IsRunningInTestLab();
  static void SetRunningInTestLab(bool running);

  // Reads the setting through the platform bridge, logs "Running in test lab = "
  // + the value and records whether it equals "true". An error of the bridge
  // propagates to the caller.
  static void Detect();
  static void Detect(const SettingReader& readSystemSetting);
};

}  // namespace Cadmora::Analytics
