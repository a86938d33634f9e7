#pragma once
// IBackpack: the temporary purse of one level. Pick-ups and coin rewards go in
// during the level; at the end of a completed level Refresh(true) moves the
// whole content into the wallet. Not saved.
#include <vector>

#include "platform/core/event.h"
#include "services/currencies/money.h"

namespace Cadmora::Wallet {

class IBackpack {
 public:
  virtual ~IBackpack() = default;
  // Raised with the currency and its new backpack amount.
  virtual platform::Event<const Currencies::Money&>& OnUpdate() = 0;
  virtual void Add(const Currencies::Money& money) = 0;
  // Reading a currency the backpack never held adds an entry of 0 for it.
  virtual Currencies::Amount GetAmountOf(const Currencies::CurrencyHandle& currency) = 0;
  virtual bool HasAmountOf(const Currencies::Money& money) = 0;
  virtual bool TrySpend(const Currencies::Money& money) = 0;
  // One Money per entry, in the order the currencies first came in.
  virtual std::vector<Currencies::Money> GetContent() const = 0;
  // Empties the backpack and gives what it held; with applyContents the content
  // goes into the wallet first, in entry order, with the info "Backpack".
  virtual std::vector<Currencies::Money> Refresh(bool applyContents) = 0;
};

}  // namespace Cadmora::Wallet
