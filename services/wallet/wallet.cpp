/*
 * Holds one account per currency and turns money coming in or going out into save requests. Add
 * and TrySpend fetch the account through AccountFor, which creates a missing one, and then report
 * the kind of transaction to ApplySaveLogic; the queries create nothing. Serialize and Deserialize
 * convert the whole set of accounts to and from a save record. The account factory must be
 * injected before money moves or a save is read.
 */
#include "services/wallet/wallet.h"

#include <stdexcept>

#include "platform/di/services.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Wallet {

using Currencies::CurrencyHandle;
using Currencies::Money;

VANTRELS_REGISTER(Wallet, void)
    .Library("Cadmora.Wallet")
    .Interfaces<IWallet, Saves::ISaveable, Saves::ISaveableOf<WalletSave>, platform::di::IInitializable>();

void Wallet::Reflect(platform::reflect::Reflector& r) {
  SaveableComponent::Reflect(r);
  r.Inject(AccountFactory);
  r.Inject(Config);
  r.Inject(MoneyFactory);
}

Currencies::Amount Wallet::GetAmountOf(const CurrencyHandle& currency) const {
  // A currency without an account reads as 0 and stays without one, so asking never changes what
  // the next save contains.
  const auto* account = accounts.get(currency);
  return account ? (*account)->Amount() : Currencies::Amount(0);
}

std::shared_ptr<Account> Wallet::GetAccount(const CurrencyHandle& currency) const {
  const auto* account = accounts.get(currency);
  return account ? *account : nullptr;
}

// The reference is to the account itself, not to the map's slot, so later insertions leave it
// valid; it must not be kept across Deserialize, which replaces the accounts.
Account& Wallet::AccountFor(const CurrencyHandle& currency) {
  if (auto* account = accounts.get(currency)) return **account;
  auto made = AccountFactory->Create(currency, 0);
  return *accounts.try_emplace(currency, std::move(made)).first->second;
}

void Wallet::Add(const Money& money, const std::string& info) {
  AccountFor(money.Type()).Add(money, info);
  ApplySaveLogic(TransactionType::Received);
}

bool Wallet::CanSpend(const Money& money) const { return GetAmountOf(money.Type()) >= money.Amount(); }

bool Wallet::TrySpend(const Money& money, const std::string& info) {
  // The account is made even when the spending is then refused; the next save writes it.
  Account& account = AccountFor(money.Type());
  // Spending the whole balance is allowed: with 50 held, 50 passes and 51 is refused before any
  // save is requested.
  if (money.Amount() > account.Amount()) return false;
  account.Spend(money, info);
  ApplySaveLogic(TransactionType::Spend);
  return true;
}

void Wallet::ApplySaveLogic(TransactionType type) {
  switch (saveLogic_) {
    case WalletSaveLogic::AlwaysSave: ScheduleSave(); break;
    case WalletSaveLogic::SaveOnlyAfterSpent:
      if (type == TransactionType::Spend) ScheduleSave();
      break;
    case WalletSaveLogic::DoNotSave: break;
  }
}

std::shared_ptr<WalletSave> Wallet::PrepareInitialSave() {
  auto save = std::make_shared<WalletSave>();
  // Without a config the new player starts with no accounts rather than with an error.
  if (!Config) return save;
  for (const auto& [name, amount] : Config->Defaults.Currencies) {
    AccountSave account;
    account.Type = name;
    account.Amount = amount;
    account.Spent = 0;
    save->Accounts.push_back(std::move(account));
  }
  return save;
}

std::shared_ptr<WalletSave> Wallet::Serialize() {
  auto save = std::make_shared<WalletSave>();
  save->Accounts.reserve(accounts.size());
  for (const auto& [currency, account] : accounts) save->Accounts.push_back(account->ToSave());
  return save;
}

void Wallet::Deserialize(std::shared_ptr<WalletSave> save, Saves::UtcDateTime) {
  if (!save) throw std::invalid_argument("Wallet was given no save");
  // Built aside and swapped in, so a failing name leaves no half-read wallet.
  platform::OrderedMap<CurrencyHandle, std::shared_ptr<Account>> read;
  for (const auto& saved : save->Accounts) {
    auto account = AccountFactory->Create(saved);
    // A name saved twice: the later account takes the earlier one's place.
    read.insert_or_assign(MoneyFactory->TypeOf(saved.Type), std::move(account));
  }
  // An account obtained earlier from GetAccount lives on with its holder but is no longer the
  // wallet's, so changes to it are not saved.
  accounts = std::move(read);
}

}  // namespace Cadmora::Wallet
