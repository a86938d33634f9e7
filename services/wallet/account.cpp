/*
 * Keeps the balance and the total spent for one currency and announces each change. Add and Spend
 * run CheckCurrency first, then update the numbers, then fire TransactionCompleted, so listeners
 * receive the totals after the change. ToSave writes the state that the AccountSave constructor
 * reads back.
 */
#include "services/wallet/account.h"

#include <stdexcept>

#include "platform/core/format.h"
#include "platform/di/type_names.h"
#include "services/wallet/transaction_completed.h"

namespace Cadmora::Wallet {

using Currencies::Money;

namespace {
// CheckCurrency can pass a null handle from the money, and that must not be dereferenced while the
// error text is built.
std::string TypeText(const Currencies::CurrencyHandle& currency) {
  return currency ? platform::di::FullTypeName(typeid(*currency)) : std::string("null");
}
}  // namespace

Account::Account(Currencies::CurrencyHandle currency, int amount) : currency_(std::move(currency)), amount_(amount) {
  // Tests the member, because the parameter has already been moved from.
  if (!currency_) throw std::invalid_argument("An account needs a currency");
}

Account::Account(const AccountSave& save, const Currencies::MoneyFactory& factory)
    : currency_(factory.TypeOf(save.Type)), amount_(save.Amount), spent_(save.Spent) {}

void Account::CheckCurrency(const Money& money) const {
  // Compares addresses, not classes: two separate objects of the same currency class count as
  // different currencies.
  if (money.Type().get() != currency_.get())
    throw std::invalid_argument(
        platform::Format("Can not operate with currency of type {0}. Account currency type: {1}",
                         TypeText(money.Type()), TypeText(currency_)));
  // Checked before the balance moves, so a change is never left unannounced.
  if (!signalBus) throw std::logic_error("Account of " + currency_->Name() + " was made without its SignalBus");
}

void Account::Add(const Money& money, const std::string& info) {
  CheckCurrency(money);
  amount_ = amount_ + money.Amount();
  signalBus->Fire(
      TransactionCompleted{currency_, amount_, spent_, Transaction(info, TransactionType::Received, money.Amount())});
}

void Account::Spend(const Money& money, const std::string& info) {
  CheckCurrency(money);
  // Spending 30 from a balance of 100 with 20 already spent leaves 70 and 50, and the transaction
  // carries -30.
  amount_ = amount_ - money.Amount();
  spent_ = spent_ + money.Amount();
  signalBus->Fire(
      TransactionCompleted{currency_, amount_, spent_, Transaction(info, TransactionType::Spend, 0 - money.Amount())});
}

AccountSave Account::ToSave() const {
  AccountSave save;
  save.Type = currency_->Name();
  save.Amount = amount_;
  save.Spent = spent_;
  return save;
}

}  // namespace Cadmora::Wallet
