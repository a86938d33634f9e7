/*
 * Draws wallet data on screen: icons looked up by currency name, a counter that animates to each
 * new balance, and a price label coloured by what the wallet can pay. The counter is driven by
 * messages, waiting for the game to start and then subscribing to the bus, while the price label
 * asks the wallet again at each Update.
 */
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"
#include "platform/ui/text.h"
#include "services/currencies/money_ext.h"
#include "services/wallet/views/currency_indicator.h"
#include "services/wallet/views/wallet_icons.h"

namespace Cadmora::Wallet::Views {

namespace tw = platform::tween;

VANTRELS_REGISTER(WalletIcons, platform::Object).Library("Cadmora.Wallet");
VANTRELS_REGISTER(CurrencyIndicator, platform::Component).Library("Cadmora.Wallet");
VANTRELS_REGISTER(PriceIndicator, platform::Component).Library("Cadmora.Wallet");

void TypedIcon::Reflect(platform::reflect::Reflector& r) {
  r.Field("type", type);
  r.Field("icon", icon);
}

void WalletIcons::Reflect(platform::reflect::Reflector& r) { r.Field("icons", icons); }

std::shared_ptr<platform::ui::Sprite> WalletIcons::IconByType(const Currencies::CurrencyHandle& currency) const {
  // A null handle is searched as an empty name instead of being dereferenced.
  const std::string name = currency ? currency->Name() : std::string();
  for (const auto& entry : icons)
    if (entry.type == name) return platform::ui::Sprite::Create(entry.icon);
  throw std::out_of_range("WalletIcons has no icon for the currency \"" + name + "\"");
}

// ---- counter ----

void CurrencyIndicator::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("currencyName", currencyName);
  r.Ref("counter", counter);
  r.Inject(SignalBus);
  r.Inject(Wallet);
  r.Inject(GameStartedAwaiter);
}

void CurrencyIndicator::Start() {
  if (!GameStartedAwaiter) return;
  // The wait may end after this component is gone, so the callback holds a Ref and checks it
  // rather than capturing this.
  auto self = platform::Ref<CurrencyIndicator>::FromThis(this);
  GameStartedAwaiter->ExecuteAfterGameStarted([self] {
    if (auto* me = self.TryGet()) me->StartUp();
  });
}

void CurrencyIndicator::StartUp() {
  if (!Currencies::MoneyExt::Factory || !SignalBus || !Wallet) {
    platform::Debug::LogError("CurrencyIndicator '" + gameObject()->name() + "' has no wallet to follow");
    return;
  }
  // Set before the subscription and the first display, because OnTransaction compares against it.
  currency = Currencies::MoneyExt::Factory->TypeOf(currencyName);
  token_ = SignalBus->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) { OnTransaction(t); });
  // The shown value starts at 0, so the first display is itself a count: a balance of 120 runs up
  // from 0.
  OnTransaction(TransactionCompleted{currency, Wallet->GetAmountOf(currency), 0, {}});
}

void CurrencyIndicator::OnTransaction(const TransactionCompleted& transaction) {
  if (transaction.Type != currency) return;
  const Currencies::Amount target = transaction.Value;
  // Stops a count still running, which would otherwise write to the same text. It is found by its
  // target, the game object set below. If a count from 100 to 200 is stopped at 170, the next one
  // starts from 170.
  tw::Tweens::Kill(gameObject());
  auto self = platform::Ref<CurrencyIndicator>::FromThis(this);
  auto write = [self](Currencies::Amount shown) {
    if (auto* me = self.TryGet())
      if (auto* text = me->counter.TryGet()) text->SetText(shown.ToString());
  };
  // The steps are floats, which cannot hold every large balance: 16777217 becomes 16777216. The
  // completion callback therefore writes the exact target as the last text.
  tw::DOVirtual::Float(static_cast<float>(value), static_cast<float>(static_cast<double>(target)), 0.2f,
                       [self, write](float step) {
                         if (auto* me = self.TryGet()) me->value = step;
                         write(Currencies::Amount(static_cast<double>(step)));
                       })
      .SetEase(tw::Ease::OutCubic)
      .SetTarget(gameObject())
      .OnComplete([write, target] { write(target); });
  // The steps overwrite this with the counted number as they run, so Shown follows the animation.
  value = target;
}

void CurrencyIndicator::OnDestroy() {
  // There is no token if the component goes before StartUp has subscribed.
  if (token_ && SignalBus) SignalBus->TryUnsubscribe(*token_);
  token_.reset();
}

// ---- price ----

void PriceIndicator::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("text", text);
  r.Inject(Wallet);
}

void PriceIndicator::Start() {
  // The first component that offers a price wins; with none, Update leaves the label alone.
  for (auto& component : gameObject()->components())
    if (auto* priced = dynamic_cast<Currencies::IHasPrice*>(component.get())) {
      priceComponent = priced;
      // The raw interface pointer cannot tell when its component is destroyed. This Ref to the
      // same component can, and Update tests it before using the pointer.
      priceOwner_ = platform::Ref<platform::Component>(component);
      return;
    }
}

void PriceIndicator::Update() {
  auto* label = text.TryGet();
  if (!label || !priceOwner_ || !priceComponent || !Wallet) return;
  // Price and balance are both read afresh here, so a change of either shows without a signal.
  const Currencies::Money price = priceComponent->Price();
  label->SetColor(Wallet->CanSpend(price) ? platform::Color{0, 1, 0, 1} : platform::Color{1, 0, 0, 1});
  label->SetText(price.Amount().ToString() + "$");
}

}  // namespace Cadmora::Wallet::Views
