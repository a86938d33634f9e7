#pragma once
// Account: the balance of one currency in the wallet and the total ever spent
// from it. Both change only through Add and Spend, and every change is announced
// as TransactionCompleted before the call returns.
//
// Accounts are made by IAccountFactory, which injects the SignalBus after
// construction (the container makes nothing with constructor arguments).
#include <memory>
#include <string>

#include "platform/di/signal_bus.h"
#include "platform/reflect/reflector.h"
#include "services/currencies/money.h"
#include "services/currencies/money_factory.h"
#include "services/wallet/saves/wallet_save.h"

namespace Cadmora::Wallet {

class Account : public platform::reflect::Reflectable {
 public:
  Account(Currencies::CurrencyHandle currency, int amount);
  // The currency is the factory's currency of the saved name (KeyNotFoundError
  // when none is registered); balance and spent as saved.
  Account(const AccountSave& save, const Currencies::MoneyFactory& factory);

  void Reflect(platform::reflect::Reflector& r) override { r.Inject(signalBus); }

  const Currencies::CurrencyHandle& Currency() const { return currency_; }
  Currencies::Amount Amount() const { return amount_; }
  Currencies::Amount Spent() const { return spent_; }

  bool CanSpent(Currencies::Amount amount) const { return amount <= amount_; }
  // Money of another currency instance throws std::invalid_argument and changes nothing.
  void Add(const Currencies::Money& money, const std::string& info);
  // Takes the amount without checking the balance: callers ask CanSpent first.
  void Spend(const Currencies::Money& money, const std::string& info);
  AccountSave ToSave() const;

 private:
  void CheckCurrency(const Currencies::Money& money) const;

  std::shared_ptr<platform::di::SignalBus> signalBus;
  Currencies::CurrencyHandle currency_;
  Currencies::Amount amount_;
  Currencies::Amount spent_;
};

}  // namespace Cadmora::Wallet
