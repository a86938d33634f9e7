/*
 * Gives input tests a common base. Pointer events are injected, a harness step delivers them to
 * the provider, and the provider's events end up in two lists. The constructor leaves RecordAll()
 * uncalled, so a test class that wants the lists calls it, once, or each event would be written
 * twice.
 */
#pragma once
// The input module's services in a container of their own, over a headless
// engine, with every provider event written down in the order it was raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/input/input_provider.h"
#include "framework/input/vector_text.h"
#include "platform/di/di_container.h"
#include "platform/input/pointer_input.h"
#include "platform/testing/engine_harness.h"

namespace input_test {

class InputProviderFixture : public ::testing::Test {
 protected:
  InputProviderFixture() {
    // Bound to its interfaces only, so tests that need the concrete type must cast.
    container->BindInterfacesTo<NorwickGames::Input::InputProvider>().AsSingle();
    container->Initialize();
    provider = container->Resolve<NorwickGames::Input::IInputProvider>();
  }
  ~InputProviderFixture() override { container->Dispose(); }

  // Writes every event down as "Tap (1.00, 2.00)" or "DragEnd <DragInfo text>".
  void RecordAll() {
    using NorwickGames::Input::DragInfo;
    // The name is captured by value because the listener outlives this call.
    auto position = [this](platform::Event<glm::vec2>& event, std::string name) {
      event.AddListener(
          [this, name](glm::vec2 p) { events.push_back(name + " " + NorwickGames::Input::VectorText(p)); });
    };
    auto drag = [this](platform::Event<const DragInfo&>& event, std::string name) {
      event.AddListener([this, name](const DragInfo& info) {
        // Only the name goes into events; the record is copied into drags. The nth drag name
        // therefore belongs to drags[n - 1].
        events.push_back(name);
        drags.push_back(info);
      });
    };
    position(provider->OnTap(), "Tap");
    position(provider->OnPointerDown(), "Down");
    position(provider->OnPointerMove(), "Move");
    position(provider->OnPointerUp(), "Up");
    drag(provider->OnDragStart(), "DragStart");
    drag(provider->OnDrag(), "Drag");
    drag(provider->OnDragEnd(), "DragEnd");
  }

  // Injects as a touchscreen, for the cases where a touch behaves differently from the mouse.
  void Touch(platform::input::PointerPhase phase, glm::vec2 position) {
    platform::input::PointerInput::Inject({phase, position, 0, platform::input::DeviceKind::Touchscreen});
  }

  // Declared first, so it outlives the container.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<NorwickGames::Input::IInputProvider> provider;
  std::vector<std::string> events;
  std::vector<NorwickGames::Input::DragInfo> drags;
};

}  // namespace input_test
