#pragma once
// IWallet: the player's persistent purse, one account per currency.
#include <memory>
#include <string>

#include "services/currencies/money.h"
#include "services/wallet/account.h"
#include "services/wallet/wallet_save_logic.h"

namespace Cadmora::Wallet {

class IWallet {
 public:
  virtual ~IWallet() = default;
  virtual WalletSaveLogic SaveLogic() const = 0;
  virtual void SetSaveLogic(WalletSaveLogic logic) = 0;
  // The balance, or 0 without an account (none is made).
  virtual Currencies::Amount GetAmountOf(const Currencies::CurrencyHandle& currency) const = 0;
  // The account, or null.
  virtual std::shared_ptr<Account> GetAccount(const Currencies::CurrencyHandle& currency) const = 0;
  virtual void Add(const Currencies::Money& money, const std::string& info) = 0;
  virtual bool CanSpend(const Currencies::Money& money) const = 0;
  // False, changing nothing but perhaps making an empty account, when the balance is short.
  virtual bool TrySpend(const Currencies::Money& money, const std::string& info) = 0;
};

}  // namespace Cadmora::Wallet
