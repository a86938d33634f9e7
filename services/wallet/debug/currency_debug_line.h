#pragma once
// CurrencyDebugLine: one line of the wallet's debug panel, for one currency. It
// keeps the amount a tester typed in the preference "DebugCurrency" + name (no
// prefix; 5000 the first time) and adds or takes that amount from the wallet,
// asking for a save each time.
//
// This is the line's behaviour only: its text field and its counter are UI
// widgets, and the panel that creates the lines comes with them. Until then the
// text of an edit arrives through OnEndEdit.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "services/currencies/currency_type.h"
#include "services/saves/general/save_scheduler_contract.h"
#include "services/wallet/i_wallet.h"

namespace NorwickGames::Wallet::Debug {

class CurrencyDebugLine : public platform::Component {
 public:
  static constexpr int StartDefaultValue = 5000;

  std::shared_ptr<Cadmora::Wallet::IWallet> Wallet;
  std::shared_ptr<Cadmora::Saves::ISaveScheduler> SaveScheduler;

  void Reflect(platform::reflect::Reflector& r) override;

  void Init(Cadmora::Currencies::CurrencyHandle currency);
  std::string Key() const { return "DebugCurrency" + currencyName; }

  // Reads the stored amount (StartDefaultValue when none) and stores it back.
  void Start() override;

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

  int currentInputAmount = 0;
  Cadmora::Currencies::CurrencyHandle currencyType;
  std::string currencyName;
};

}  // namespace NorwickGames::Wallet::Debug
