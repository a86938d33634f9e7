#pragma once
// CurrencyDebugLine: one line of the wallet's debug panel, for one currency. It
// keeps the amount a tester typed in the preference "DebugCurrency" + name (no
// prefix; 5000 the first time) and adds or takes that amount from the wallet,
// asking for a save each time.
//
// The line shows the amount in its text field and takes a finished edit from it;
// its counter shows the currency's balance, and its two buttons add and take.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "services/currencies/currency_type.h"
#include "services/saves/general/save_scheduler_contract.h"
#include "services/wallet/i_wallet.h"

namespace platform::ui {
class Button;
class InputField;
}  // namespace platform::ui

namespace NorwickGames::Wallet::Debug {

class DebugCurrencyIndicator;

class CurrencyDebugLine : public platform::Component {
 public:
  static constexpr int StartDefaultValue = 5000;

  platform::Ref<DebugCurrencyIndicator> currencyIndicator;
  platform::Ref<platform::ui::InputField> field;
  platform::Ref<platform::ui::Button> addButton;
  platform::Ref<platform::ui::Button> retrieveButton;

  std::shared_ptr<Cadmora::Wallet::IWallet> Wallet;
  std::shared_ptr<Cadmora::Saves::ISaveScheduler> SaveScheduler;

  void Reflect(platform::reflect::Reflector& r) override;

  void Init(Cadmora::Currencies::CurrencyHandle currency);
  std::string Key() const { return "DebugCurrency" + currencyName; }

  // Reads the stored amount (StartDefaultValue when none) and stores it back,
  // shows it in the field and listens to the field's end of editing.
  void Start() override;
  void OnDestroy() override;

  // The text of a finished edit, as a 32-bit integer, at least 0. A text that is
  // no such integer throws and changes nothing.
  void OnEndEdit(std::string_view text);
  int CurrentInputAmount() const { return currentInputAmount; }
  // Also stores the amount under Key.
  void SetCurrentInputAmount(int amount);

  void Add();
  // Asks for a save whether or not the wallet could pay.
  void Retrieve();

 private:
  Cadmora::Currencies::Money CurrentMoney() const;

  void ShowAmount();
  void EndEdit(const std::string& text);

  int currentInputAmount = 0;
  platform::ListenerToken editToken_{}, addToken_{}, retrieveToken_{};
  Cadmora::Currencies::CurrencyHandle currencyType;
  std::string currencyName;
};

}  // namespace NorwickGames::Wallet::Debug
