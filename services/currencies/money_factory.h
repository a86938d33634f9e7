#pragma once
// MoneyFactory: the registry of currencies, by class and by name, in
// registration order. One exists for the run (the wallet module makes it and
// publishes it through MoneyExt). Every failure is thrown to the caller.
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ordered_map.h"
#include "services/currencies/currency_type.h"
#include "services/currencies/money.h"

namespace Cadmora::Currencies {

// A lookup that must succeed did not: an unregistered class or name.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A class or a name registered twice.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class MoneyFactory {
 public:
  // Registers T's single instance under the class T and under its name. T
  // derives from CurrencyType<T>.
  template <class T>
  void Register() {
    T probe;  // a throw-away instance, only to reach the single one and its name
    CurrencyHandle single = probe.SingleInstance();
    Add(typeid(T), single, probe.Name());
  }

  // The registered currency of that name; KeyNotFoundError listing the known names otherwise.
  CurrencyHandle TypeOf(std::string_view name) const;
  Money Create(std::string_view name, Amount amount) const;
  // Checks that `currency` is the registered single instance of its class.
  Money Create(const CurrencyHandle& currency, Amount amount) const;

  // Every registered currency, in registration order.
  std::vector<CurrencyHandle> Currencies() const;

 private:
  void Add(std::type_index type, CurrencyHandle single, const std::string& name);

  platform::OrderedMap<std::type_index, CurrencyHandle> currencies;
  platform::OrderedMap<std::string, CurrencyHandle> currenciesByName;
};

}  // namespace Cadmora::Currencies
