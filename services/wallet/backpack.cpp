/*
 * Keeps one amount per currency in a map and raises the update event after a change. Add and
 * TrySpend share one path: read through GetAmountOf, write the new amount, then announce it.
 */
#include "services/wallet/backpack.h"

#include "services/currencies/money_ext.h"

namespace Cadmora::Wallet {

using Currencies::Amount;
using Currencies::CurrencyHandle;
using Currencies::Money;

void Backpack::RaiseUpdate(const CurrencyHandle& currency, Amount amount) {
  // Through the factory, so a foreign currency instance is refused here too.
  onUpdate_.Invoke(Currencies::MoneyExt::Of(amount, currency));
}

Amount Backpack::GetAmountOf(const CurrencyHandle& currency) {
  return accounts.try_emplace(currency, Amount(0)).first->second;
}

void Backpack::Add(const Money& money) {
  const Amount updated = GetAmountOf(money.Type()) + money.Amount();
  // Stored before the event, so a listener that reads back sees the new amount: holding 30 and
  // adding 20 stores 50 and announces 50, not 20.
  accounts.insert_or_assign(money.Type(), updated);
  RaiseUpdate(money.Type(), updated);
}

bool Backpack::HasAmountOf(const Money& money) { return GetAmountOf(money.Type()) >= money.Amount(); }

bool Backpack::TrySpend(const Money& money) {
  if (!HasAmountOf(money)) return false;
  const Amount updated = GetAmountOf(money.Type()) - money.Amount();
  accounts.insert_or_assign(money.Type(), updated);
  RaiseUpdate(money.Type(), updated);
  return true;
}

std::vector<Money> Backpack::GetContent() const {
  std::vector<Money> content;
  content.reserve(accounts.size());
  for (const auto& [currency, amount] : accounts) content.emplace_back(currency, amount);
  return content;
}

std::vector<Money> Backpack::Refresh(bool applyContents) {
  auto content = GetContent();
  // The content is already copied, so the loop below is unaffected, and a listener reading during
  // the payout finds the backpack emptied.
  accounts.clear();
  if (applyContents) {
    for (const auto& money : content) {
      Wallet->Add(money, Info);
      RaiseUpdate(money.Type(), Amount(0));
    }
  }
  return content;
}

}  // namespace Cadmora::Wallet
