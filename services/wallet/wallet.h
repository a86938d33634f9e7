#pragma once
// Wallet: the persisted purse. Accounts are kept in the order their currencies
// first came in, which is the order of the save record. A new player starts
// from the amounts of "wallet_defaults".
#include <memory>
#include <string>

#include "platform/core/ordered_map.h"
#include "services/currencies/money_factory.h"
#include "services/saves/general/saveable_component.h"
#include "services/wallet/account_factory.h"
#include "services/wallet/configs/wallet_config.h"
#include "services/wallet/i_wallet.h"
#include "services/wallet/saves/wallet_save.h"
#include "services/wallet/transaction.h"

namespace Cadmora::Wallet {

class Wallet : public Saves::SaveableComponent<WalletSave>, public IWallet {
 public:
  std::shared_ptr<IAccountFactory> AccountFactory;
  std::shared_ptr<Configs::WalletConfig> Config;
  std::shared_ptr<Currencies::MoneyFactory> MoneyFactory;

  void Reflect(platform::reflect::Reflector& r) override;

  WalletSaveLogic SaveLogic() const override { return saveLogic_; }
  void SetSaveLogic(WalletSaveLogic logic) override { saveLogic_ = logic; }

  Currencies::Amount GetAmountOf(const Currencies::CurrencyHandle& currency) const override;
  std::shared_ptr<Account> GetAccount(const Currencies::CurrencyHandle& currency) const override;
  void Add(const Currencies::Money& money, const std::string& info) override;
  bool CanSpend(const Currencies::Money& money) const override;
  bool TrySpend(const Currencies::Money& money, const std::string& info) override;

  std::shared_ptr<WalletSave> PrepareInitialSave() override;
  std::shared_ptr<WalletSave> Serialize() override;
  // An unregistered saved name throws the money factory's KeyNotFoundError and
  // leaves the accounts as they were.
  void Deserialize(std::shared_ptr<WalletSave> save, Saves::UtcDateTime lastSaveTime) override;

 private:
  Account& AccountFor(const Currencies::CurrencyHandle& currency);
  void ApplySaveLogic(TransactionType type);

  platform::OrderedMap<Currencies::CurrencyHandle, std::shared_ptr<Account>> accounts;
  WalletSaveLogic saveLogic_ = WalletSaveLogic::DoNotSave;
};

}  // namespace Cadmora::Wallet
