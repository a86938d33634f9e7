#pragma once
// InputActions: the typed wrapper of the "InputActions" asset. It parses the asset,
// finds the map "Gameplay" and its three actions by name (a missing one throws),
// and passes the asset's masks, devices, schemes, enabling and enumeration through.
// Dispose (or destruction) drops the parsed asset; the wrapper is unusable after.
#include <memory>
#include <optional>
#include <vector>

#include "platform/input/input_action_asset.h"

namespace NorwickGames::Input {

// One handler per Gameplay action, each receiving its started, performed and
// canceled callbacks.
class IGameplayActions {
 public:
  virtual ~IGameplayActions() = default;
  virtual void OnPointerMove(const platform::input::CallbackContext& context) = 0;
  virtual void OnTap(const platform::input::CallbackContext& context) = 0;
  virtual void OnHold(const platform::input::CallbackContext& context) = 0;
};

class InputActions {
 public:
  class GameplayActions {
   public:
    explicit GameplayActions(InputActions& wrapper) : wrapper_(wrapper) {}
    platform::input::InputActionMap& Get() const;
    platform::input::InputAction& PointerMove() const;
    platform::input::InputAction& Tap() const;
    platform::input::InputAction& Hold() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    // Moves the three actions' callbacks from the previous handler (if any) to
    // `callbacks` (none: just removes them). The caller keeps `callbacks` alive
    // until it is replaced.
    void SetCallbacks(IGameplayActions* callbacks);

   private:
    InputActions& wrapper_;
  };

  // Throws platform::input::InputAssetError when a map or action is missing.
  InputActions();
  // From another asset text with the same map and actions.
  explicit InputActions(std::string_view json);
  ~InputActions();
  InputActions(const InputActions&) = delete;
  InputActions& operator=(const InputActions&) = delete;

  platform::input::InputActionAsset& asset() const;

  const std::optional<platform::input::InputBinding>& bindingMask() const { return asset().bindingMask(); }
  void SetBindingMask(std::optional<platform::input::InputBinding> mask) { asset().SetBindingMask(std::move(mask)); }
  const std::optional<std::vector<platform::input::DeviceKind>>& devices() const { return asset().devices(); }
  void SetDevices(std::optional<std::vector<platform::input::DeviceKind>> devices) {
    asset().SetDevices(std::move(devices));
  }
  const std::vector<platform::input::InputControlScheme>& controlSchemes() const { return asset().controlSchemes(); }
  bool Contains(const platform::input::InputAction* action) const { return asset().Contains(action); }
  std::vector<platform::input::InputAction*> actions() const { return asset().actions(); }
  void Enable() { asset().Enable(); }
  void Disable() { asset().Disable(); }

  GameplayActions& Gameplay() { return gameplay_; }

  // Found on first use and kept; -1 until then. A missing scheme throws std::out_of_range.
  const platform::input::InputControlScheme& TouchscreenScheme();
  const platform::input::InputControlScheme& KeyboardMouseScheme();
  int touchscreenSchemeIndex() const { return touchscreenSchemeIndex_; }
  int keyboardMouseSchemeIndex() const { return keyboardMouseSchemeIndex_; }

  void Dispose();

 private:
  struct Subscription {
    platform::input::InputAction* action;
    platform::ListenerToken started, performed, canceled;
  };
  const platform::input::InputControlScheme& Scheme(int& cache, const char* name);

  std::unique_ptr<platform::input::InputActionAsset> asset_;
  platform::input::InputActionMap* map_ = nullptr;
  platform::input::InputAction* pointerMove_ = nullptr;
  platform::input::InputAction* tap_ = nullptr;
  platform::input::InputAction* hold_ = nullptr;
  GameplayActions gameplay_{*this};
  IGameplayActions* callbacks_ = nullptr;
  std::vector<Subscription> subscriptions_;
  int touchscreenSchemeIndex_ = -1;
  int keyboardMouseSchemeIndex_ = -1;
};

}  // namespace NorwickGames::Input
