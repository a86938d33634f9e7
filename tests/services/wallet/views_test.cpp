// The wallet's faces: the counter and price views, the icon table, and the
// wallet's debug panel with its lines.
#include <gtest/gtest.h>

#include <optional>

#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/game_started_awaiter.h"
#include "framework/tools/ui/icons.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/input/text_input.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/wallet/debug/currency_debug_line.h"
#include "services/wallet/debug/debug_currency_indicator.h"
#include "services/wallet/views/currency_indicator.h"
#include "services/wallet/views/wallet_icons.h"
#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using NorwickGames::Game::Flow::GameSceneLoaded;
using NorwickGames::Game::Flow::GameStartedAwaiter;

class WalletViews : public WalletFixture {
 protected:
  WalletViews() {
    // The signal is declared before the awaiter is initialised, and the awaiter is bound before
    // any view is made, so that injection can hand it to the views.
    bus->DeclareSignal<GameSceneLoaded>();
    awaiter = container->Instantiate<GameStartedAwaiter>();
    awaiter->Initialize();
    container->BindInstance(awaiter);
  }
  // This runs before the base destructor, so the awaiter is disposed while the container and the
  // bus are still in use.
  ~WalletViews() override { awaiter->Dispose(); }

  // An inactive object woken once its fields are set and it is injected.
  template <class T>
  T* MakeView(platform::ui::Text** label = nullptr) {
    auto object = platform::GameObject::Create(typeid(T).name());
    // An active object could wake its component before the caller has set the fields. The caller
    // must therefore call SetActive(true) when it is done.
    object->SetActive(false);
    auto* text = object->AddComponent<platform::ui::Text>();
    if (label) *label = text;
    auto* view = object->AddComponent<T>();
    container->InjectGameObject(*object);
    // The caller gets a raw pointer that owns nothing, so the fixture keeps a reference to the
    // object until the test ends.
    objects.push_back(object);
    return view;
  }

  std::shared_ptr<GameStartedAwaiter> awaiter;
  std::vector<std::shared_ptr<platform::GameObject>> objects;
};

TEST_F(WalletViews, TheCounterWaitsForTheGameThenCountsToEachNewBalance) {
  wallet->Add(Coins(40), "test");
  platform::ui::Text* text = nullptr;
  auto* counter = MakeView<Views::CurrencyIndicator>(&text);
  counter->currencyName = "Coin";
  counter->counter = platform::Ref<platform::ui::Text>::FromThis(text);
  counter->gameObject()->SetActive(true);
  harness.Step(2);
  // The wallet already holds 40 coins, so an empty text shows that the counter is waiting for the
  // scene and not for money.
  EXPECT_EQ(text->text(), "") << "nothing before the game scene";
  bus->Fire(GameSceneLoaded{});
  harness.StepSeconds(0.25);
  EXPECT_EQ(text->text(), "40");

  wallet->Add(Coins(1460), "test");
  // The balance is now 40 + 1460 = 1500. Shown() gives that target straight away, while the
  // visible text takes several frames to reach it.
  EXPECT_EQ(counter->Shown(), 1500.0) << "the number is taken at once";
  harness.Step();
  const std::string midway = text->text();
  // Only one frame has passed, so the text must not have arrived yet. The value in between depends
  // on the frame time and is not checked.
  EXPECT_NE(midway, "1.50k");
  harness.StepSeconds(0.25);
  // Thousands are shortened to two decimals and a k, so 1500 reads 1.50k, while the 40 above was
  // shown in full.
  EXPECT_EQ(text->text(), "1.50k");

  wallet->Add(Skunks(5), "test");
  harness.StepSeconds(0.25);
  EXPECT_EQ(text->text(), "1.50k") << "another currency is not its business";
  // The counter is destroyed at once, and one more coin is added to fire the signal again. A
  // subscription that outlived the counter would be called here.
  platform::Object::DestroyImmediate(counter->gameObject());
  wallet->Add(Coins(1), "test");  // no listener left behind
}

// Sits on the same object as the price view and supplies the price. No field of the view is
// pointed at it. Price() reads the optional without a check, so price must be set before the view
// is woken.
struct PricedThing : platform::Component, Currencies::IHasPrice {
  std::optional<Currencies::Money> price;
  Currencies::Money Price() const override { return *price; }
};

TEST_F(WalletViews, ThePriceIsGreenWhenItCanBePaidAndRedWhenNot) {
  wallet->Add(Coins(100), "test");
  platform::ui::Text* text = nullptr;
  auto* view = MakeView<Views::PriceIndicator>(&text);
  auto* thing = view->gameObject()->AddComponent<PricedThing>();
  thing->price = Coins(150);
  view->text = platform::Ref<platform::ui::Text>::FromThis(text);
  view->gameObject()->SetActive(true);
  harness.Step();
  EXPECT_EQ(text->text(), "150$");
  // Red, because the wallet holds 100 and the price is 150.
  EXPECT_EQ(text->color(), (platform::Color{1, 0, 0, 1}));
  wallet->Add(Coins(50), "test");
  harness.Step();
  // 100 + 50 is exactly the price, and that is enough for green. The colour follows the wallet
  // without the view being woken again.
  EXPECT_EQ(text->color(), (platform::Color{0, 1, 0, 1}));
}

TEST_F(WalletViews, IconsAreFoundByTheCurrencysNameAndAMissingOneIsALookupError) {
  Views::WalletIcons icons;
  Views::TypedIcon coin;
  coin.type = "Coin";
  coin.icon = "UI/Icons/Coin";
  icons.icons.push_back(coin);
  EXPECT_EQ(icons.IconByType(Coin::Instance())->name(), "UI/Icons/Coin");
  // Frog is a valid currency but has no entry in this table. The lookup throws instead of
  // returning an empty icon.
  EXPECT_THROW(icons.IconByType(Frog::Instance()), std::out_of_range);
  // This set is not the local table above: it comes from the shared icon registry.
  ASSERT_NE(NorwickGames::Ui::Icons::Get<Views::WalletIcons>(), nullptr) << "the module registered the shipped set";
}

TEST_F(WalletViews, TheDebugPanelMakesALinePerCurrencyThatAddsAndTakesTheTypedAmount) {
  auto object = platform::GameObject::Create("WalletDebugComponent");
  object->SetActive(false);
  auto* rect = object->AddComponent<platform::ui::RectTransform>();
  // The height starts at 0, so the height checked below can only come from the panel's own layout
  // of its lines.
  rect->SetSizeDelta({480, 0});
  auto* debug = object->AddComponent<NorwickGames::Wallet::Debug::WalletDebug>();
  debug->panelRect = platform::Ref<platform::ui::RectTransform>::FromThis(rect);
  debug->lineTemplate =
      platform::Resources::Load<NorwickGames::Wallet::Debug::CurrencyDebugLine>("DebugPanelParts/CurrencyDebugLine");
  ASSERT_NE(debug->lineTemplate, nullptr);
  // The panel is still inactive here. Its rectangle, its line template and its injected services
  // must all be set before it wakes.
  container->InjectGameObject(*object);
  object->SetActive(true);
  harness.Step(2);  // the panel starts, then its lines
  ASSERT_EQ(debug->Lines().size(), 3u) << "Coin, Skunk, Frog";
  // Each line takes 130 units, so three currencies give a height of 390.
  EXPECT_FLOAT_EQ(rect->rect().height, 3 * 130.0f);

  // Lines follow the order in which the fixture registered the currencies, so the first one is
  // Coin.
  auto* line = debug->Lines()[0].get();
  EXPECT_EQ(line->field->text(), "5000");
  auto* counter = line->currencyIndicator->counter.get();
  EXPECT_EQ(counter->text(), "Coin : 0");
  line->addButton->Press();
  // No frame is stepped between the press and this check: the debug counter shows the new balance
  // at once and does not count up to it.
  EXPECT_EQ(counter->text(), "Coin : 5.00k");

  // Typed into the field: click it, type, press Enter.
  line->field->OnPointerClick({});
  // The field still holds 5000. Without clearing it, the typed digits would not stand alone.
  line->field->SetText("");
  platform::input::TextInput::Type("250");
  // Submit ends the edit, and that is what makes the line read the text and store it.
  platform::input::TextInput::Press(platform::input::EditKey::Submit);
  EXPECT_EQ(line->CurrentInputAmount(), 250);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("DebugCurrencyCoin", 0), 250);
  line->retrieveButton->Press();
  // Only the typed 250 is taken: 5000 - 250 = 4750, shown as 4.75k.
  EXPECT_EQ(counter->text(), "Coin : 4.75k");
  // One request for each of the two button presses. Editing the amount asks for no save.
  EXPECT_EQ(scheduler->requests, 2);

  line->field->SetText("lots");
  // Activating and then deactivating the field ends an edit without Submit, as leaving the field
  // would.
  line->field->ActivateInputField();
  line->field->DeactivateInputField();
  EXPECT_EQ(line->CurrentInputAmount(), 250) << "not a number: nothing changes";
  EXPECT_EQ(line->field->text(), "250") << "and the field shows the amount again";
}

TEST_F(WalletViews, WithoutCurrenciesTheDebugPanelRemovesItselfAndItsHeaderAndLine) {
  // The fixture's own factory knows three currencies, so an empty one is needed to reach this
  // case.
  auto empty = std::make_shared<Currencies::MoneyFactory>();
  auto parent = platform::GameObject::Create("Content");
  std::vector<std::shared_ptr<platform::GameObject>> children;
  // The order matters: the header stands directly before the panel and the line directly after it.
  // Before and After are there to show that removal goes no further than these neighbours.
  for (const char* name : {"Before", "Header", "WalletDebugComponent", "Line", "After"}) {
    children.push_back(platform::GameObject::Create(name));
    children.back()->transform()->SetParent(parent->transform(), false);
  }
  children[2]->SetActive(false);
  auto* debug = children[2]->AddComponent<NorwickGames::Wallet::Debug::WalletDebug>();
  // Set by hand and not injected, since the container would supply the factory that has
  // currencies. It must be in place before the object is activated.
  debug->MoneyFactory = empty;
  children[2]->SetActive(true);
  harness.Step(2);
  std::vector<std::string> left;
  // The names are read from the parent because the children vector still holds references to all
  // five objects, removed or not.
  for (int i = 0; i < parent->transform()->childCount(); ++i)
    left.push_back(parent->transform()->GetChild(i)->gameObject()->name());
  EXPECT_EQ(left, (std::vector<std::string>{"Before", "After"}));
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
