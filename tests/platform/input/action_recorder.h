/*
 * Lets an input test build a small asset, feed it touches and read back what its action reported.
 * A test finds the action in the asset, attaches a recorder before sending input, and then
 * compares the phases in the order they arrived.
 */
#pragma once
// Test helpers: an action asset with one action on one binding, and a recorder of
// the phases its callbacks report.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_action_asset.h"
#include "platform/input/pointer_input.h"

namespace input_test {

// The arguments are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes. The action is always named Act, which is the name tests look up.
inline std::unique_ptr<platform::input::InputActionAsset> OneActionAsset(const std::string& type,
                                                                         const std::string& path,
                                                                         const std::string& interactions,
                                                                         const std::string& groups = "") {
  std::string json = R"({"name": "Test", "maps": [{"name": "Map", "id": "m", "actions": [{"name": "Act", "type": ")" +
                     type + R"(", "id": "a"}], "bindings": [{"name": "", "id": "b", "path": ")" + path +
                     R"(", "interactions": ")" + interactions + R"(", "groups": ")" + groups +
                     R"(", "action": "Act"}]}]})";
  return platform::input::InputActionAsset::FromJson(json);
}

// Holds copies of what the callback context said, so it can be read after the callback has ended.
struct Report {
  std::string phase;
  std::string interaction;
  double duration;
  glm::vec2 value;
};

// Records "Started", "Performed" and "Canceled" of one action.
class ActionRecorder {
 public:
  // The listeners keep the address of this recorder and are not removed, so it must stay in place
  // and alive for as long as the action can call back.
  explicit ActionRecorder(platform::input::InputAction& action) {
    action.started.AddListener([this](const platform::input::CallbackContext& c) { Add("Started", c); });
    action.performed.AddListener([this](const platform::input::CallbackContext& c) { Add("Performed", c); });
    action.canceled.AddListener([this](const platform::input::CallbackContext& c) { Add("Canceled", c); });
  }
  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (auto& r : reports) out.push_back(r.phase);
    return out;
  }
  std::vector<Report> reports;

 private:
  void Add(const char* phase, const platform::input::CallbackContext& c) {
    reports.push_back({phase, c.interaction, c.duration(), c.value});
  }
};

// Only injects the event. Tests step the harness afterwards to have it applied.
inline void Touch(platform::input::PointerPhase phase, glm::vec2 position, int finger = 0) {
  platform::input::PointerInput::Inject({phase, position, finger, platform::input::DeviceKind::Touchscreen});
}

}  // namespace input_test
