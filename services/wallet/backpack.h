/*
 * Amounts live in an ordered map, and an event carries the new amount of a changed currency. Of
 * the operations, Refresh alone uses the injected wallet, so collecting and spending during a
 * level never touch the saved balance.
 */
#pragma once
// Backpack: the level's purse, in memory only; it starts empty at every run.
#include <memory>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/reflect/reflector.h"
#include "services/wallet/i_backpack.h"
#include "services/wallet/i_wallet.h"

namespace Cadmora::Wallet {

class Backpack : public IBackpack, public platform::reflect::Reflectable {
 public:
  // Goes to the wallet as the info of a payout, which tells its source.
  static constexpr const char* Info = "Backpack";

  std::shared_ptr<IWallet> Wallet;

  void Reflect(platform::reflect::Reflector& r) override { r.Inject(Wallet); }

  platform::Event<const Currencies::Money&>& OnUpdate() override { return onUpdate_; }
  void Add(const Currencies::Money& money) override;
  Currencies::Amount GetAmountOf(const Currencies::CurrencyHandle& currency) override;
  bool HasAmountOf(const Currencies::Money& money) override;
  bool TrySpend(const Currencies::Money& money) override;
  std::vector<Currencies::Money> GetContent() const override;
  std::vector<Currencies::Money> Refresh(bool applyContents) override;

 private:
  void RaiseUpdate(const Currencies::CurrencyHandle& currency, Currencies::Amount amount);

  // The order matters: GetContent lists it and Refresh pays out in it.
  platform::OrderedMap<Currencies::CurrencyHandle, Currencies::Amount> accounts;
  platform::Event<const Currencies::Money&> onUpdate_;
};

}  // namespace Cadmora::Wallet
