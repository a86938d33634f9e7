/*
 * Two components that do their setup in Start. The indicator needs its currency from Init before
 * that, then lives on bus messages until OnDestroy. The panel reads the currency list once, so a
 * currency registered later gets no line.
 */
#pragma once
// DebugCurrencyIndicator: "Name : balance" of one currency on the wallet's debug
// panel, following TransactionCompleted. WalletDebug: the panel itself, one
// CurrencyDebugLine per registered currency; with none it removes itself and the
// header and line around it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "services/currencies/currency_type.h"
#include "services/currencies/money_factory.h"
#include "services/wallet/i_wallet.h"
#include "services/wallet/transaction_completed.h"

namespace platform::ui {
class RectTransform;
class Text;
}  // namespace platform::ui

namespace NorwickGames::Wallet::Debug {

// Declared, not included: the line's header declares the indicator in the same way, so neither
// header needs the other.
class CurrencyDebugLine;

class DebugCurrencyIndicator : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> counter;
  std::shared_ptr<platform::di::SignalBus> SignalBus;
  std::shared_ptr<Cadmora::Wallet::IWallet> Wallet;

  void Init(Cadmora::Currencies::CurrencyHandle currency);
  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void OnTransaction(const Cadmora::Wallet::TransactionCompleted& transaction);
  Cadmora::Currencies::CurrencyHandle currency;
  // Empty until Start has subscribed and again after OnDestroy, which uses it to tell whether
  // there is anything to cancel.
  std::optional<platform::di::SignalSubscriptionToken> token_;
};

class WalletDebug : public platform::Component {
 public:
  platform::Ref<platform::ui::RectTransform> panelRect;
  // Copied for each currency and measured for the panel's height; when null, no lines are made.
  std::shared_ptr<CurrencyDebugLine> lineTemplate;
  std::shared_ptr<Cadmora::Wallet::IWallet> Wallet;
  std::shared_ptr<Cadmora::Currencies::MoneyFactory> MoneyFactory;
  // Weak, so the panel does not keep the container alive.
  std::weak_ptr<platform::di::DiContainer> Container;

  // False until Start has read the factory's currencies.
  bool IsAnyCurrencies() const { return !currencyTypes.empty(); }
  const std::vector<platform::Ref<CurrencyDebugLine>>& Lines() const { return walletDebugLines; }

  void Start() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  // In currency order, but a copy without a CurrencyDebugLine is left out, so positions need not
  // match currencyTypes.
  std::vector<platform::Ref<CurrencyDebugLine>> walletDebugLines;
  std::vector<Cadmora::Currencies::CurrencyHandle> currencyTypes;
};

}  // namespace NorwickGames::Wallet::Debug
