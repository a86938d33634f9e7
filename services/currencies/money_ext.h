#pragma once
// MoneyExt: the run's one MoneyFactory for code that has no injection. The
// wallet module sets Factory when it installs.
#include <memory>
#include <stdexcept>

#include "services/currencies/money_factory.h"

namespace Cadmora::Currencies {

class MoneyExt {
 public:
  static inline std::shared_ptr<MoneyFactory> Factory;

  // Factory->Create(currency, amount); note the argument order is the other way round.
  static Money Of(Amount amount, const CurrencyHandle& currency) {
    if (!Factory) throw std::logic_error("MoneyExt.Factory is not set: the wallet module has not been installed");
    return Factory->Create(currency, amount);
  }
};

}  // namespace Cadmora::Currencies
