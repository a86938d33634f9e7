#pragma once
// CurrencyIndicator: a counter of one currency's balance. It starts once the game
// scene has loaded, then follows TransactionCompleted, counting to each new
// balance over 0.2 s. PriceIndicator: the price of the thing on its object, green
// when the wallet can pay it and red when not.
#include <memory>
#include <optional>
#include <string>

#include "framework/flow/game_started_awaiter.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/di/signal_bus.h"
#include "services/currencies/money.h"
#include "services/wallet/i_wallet.h"
#include "services/wallet/transaction_completed.h"

namespace platform::ui {
class Text;
}

namespace Cadmora::Wallet::Views {

class CurrencyIndicator : public platform::Component {
 public:
  std::string currencyName;
  platform::Ref<platform::ui::Text> counter;

  std::shared_ptr<platform::di::SignalBus> SignalBus;
  std::shared_ptr<IWallet> Wallet;
  std::shared_ptr<NorwickGames::Game::Flow::GameStartedAwaiter> GameStartedAwaiter;

  double Shown() const { return value; }

  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void StartUp();
  void OnTransaction(const TransactionCompleted& transaction);

  double value = 0;
  Currencies::CurrencyHandle currency;
  std::optional<platform::di::SignalSubscriptionToken> token_;
};

class PriceIndicator : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> text;
  std::shared_ptr<IWallet> Wallet;

  void Start() override;
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  Currencies::IHasPrice* priceComponent = nullptr;
  platform::Ref<platform::Component> priceOwner_;
};

}  // namespace Cadmora::Wallet::Views
