/*
 * Shows balances on a debug panel that builds itself from the registered currencies. The panel's
 * Start copies the line template once per currency and calls Init on the copy, which hands the
 * currency on to the line's indicator. The indicator then paints the current balance and repaints
 * when the bus reports a transaction of its currency.
 */
#include "services/wallet/debug/debug_currency_indicator.h"

#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/wallet/debug/currency_debug_line.h"

namespace NorwickGames::Wallet::Debug {

VANTRELS_REGISTER(DebugCurrencyIndicator, platform::Component).Library("NorwickGames.Wallet.Debug");
VANTRELS_REGISTER(WalletDebug, platform::Component).Library("NorwickGames.Wallet.Debug");

void DebugCurrencyIndicator::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("counter", counter);
  r.Inject(SignalBus);
  r.Inject(Wallet);
}

void DebugCurrencyIndicator::Init(Cadmora::Currencies::CurrencyHandle handle) { currency = std::move(handle); }

void DebugCurrencyIndicator::Start() {
  // Without a currency from Init there is nothing to follow, so a late Init leaves the indicator
  // without a subscription.
  if (!SignalBus || !Wallet || !currency) return;
  token_ = SignalBus->Subscribe<Cadmora::Wallet::TransactionCompleted>(
      [this](const Cadmora::Wallet::TransactionCompleted& t) { OnTransaction(t); });
  // The first text takes the same path as later ones. Only the currency and the balance matter
  // here, since OnTransaction reads neither the total spent nor the transaction.
  OnTransaction(Cadmora::Wallet::TransactionCompleted{currency, Wallet->GetAmountOf(currency), 0, {}});
}

void DebugCurrencyIndicator::OnTransaction(const Cadmora::Wallet::TransactionCompleted& transaction) {
  // The bus carries the transactions of other accounts as well.
  if (transaction.Type != currency) return;
  if (auto* text = counter.TryGet())
    text->SetText(platform::Format("{0} : {1}", currency->Name(), transaction.Value.ToString()));
}

void DebugCurrencyIndicator::OnDestroy() {
  // The subscription captures this, so it must not outlive the component. The reset below makes a
  // repeated call harmless.
  if (token_ && SignalBus) SignalBus->TryUnsubscribe(*token_);
  token_.reset();
}

void WalletDebug::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("panelRect", panelRect);
  r.Ref("lineTemplate", lineTemplate);
  r.Inject(Wallet);
  r.Inject(MoneyFactory);
  // The strong handle lasts for this call alone; the member keeps a weak one. If nothing is
  // injected, the member stays as it was.
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  if (container) Container = container;
}

void WalletDebug::Start() {
  if (MoneyFactory) currencyTypes = MoneyFactory->Currencies();
  if (currencyTypes.empty()) {
    auto* own = transform();
    if (auto* parent = own->parent()) {
      const int index = own->GetSiblingIndex();
      // The later neighbour goes first, so its removal cannot shift the earlier one: a panel at
      // index 3 removes 4, then 2. At either end of the parent there is just one neighbour to
      // remove.
      if (index + 1 < parent->childCount()) platform::Object::Destroy(parent->GetChild(index + 1)->gameObject());
      if (index > 0) platform::Object::Destroy(parent->GetChild(index - 1)->gameObject());
    }
    platform::Object::Destroy(gameObject());
    return;
  }
  if (!lineTemplate) return;
  // If the container is gone, the copies come from plain Instantiate, which is given no container.
  auto container = Container.lock();
  for (auto& currency : currencyTypes) {
    auto copy = container ? container->InstantiatePrefab(*lineTemplate->gameObject(), transform())
                          : platform::Instantiate(*lineTemplate->gameObject(), transform());
    auto* line = copy->GetComponent<CurrencyDebugLine>();
    if (!line) continue;
    line->Init(currency);
    walletDebugLines.push_back(platform::Ref<CurrencyDebugLine>::FromThis(line));
  }
  if (auto* rect = panelRect.TryGet()) {
    const auto* lineRect = platform::ui::GetRectTransform(*lineTemplate);
    // The panel grows by the lines actually made: a height of 100 with three lines of 40 becomes
    // 220. A template without a RectTransform adds nothing.
    const float each = lineRect ? lineRect->rect().height : 0.0f;
    rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                    rect->rect().height + each * static_cast<float>(walletDebugLines.size()));
  }
}

}  // namespace NorwickGames::Wallet::Debug
