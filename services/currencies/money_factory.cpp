/*
 * Keeps one currency instance per class and per name in two tables that are filled together, and
 * builds money only from an instance found there. Creation by name goes through TypeOf, while
 * creation by handle looks up the class and then compares pointers. A currency has to be
 * registered before money of it can be made.
 */
#include "services/currencies/money_factory.h"

#include "platform/di/type_names.h"

namespace Cadmora::Currencies {

void MoneyFactory::Add(std::type_index type, CurrencyHandle single, const std::string& name) {
  // Both checks come first, so a refused registration leaves both tables as they were.
  if (currencies.contains(type))
    throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                            platform::di::FullTypeName(type));
  if (currenciesByName.contains(name))
    throw DuplicateKeyError("An item with the same key has already been added. Key: " + name);
  // The handle is copied into the first table because the next line moves it away, so these two
  // inserts cannot swap places as written.
  currencies.try_emplace(type, single);
  currenciesByName.try_emplace(name, std::move(single));
}

CurrencyHandle MoneyFactory::TypeOf(std::string_view name) const {
  if (const auto* found = currenciesByName.get(name)) return *found;
  std::string known;
  for (const auto& [registered, currency] : currenciesByName) {
    if (!known.empty()) known += ", ";
    known += "\"" + registered + "\"";
  }
  throw KeyNotFoundError("No such currency found. Try these: " + known +
                         ", or add new currency using Register method.");
}

Money MoneyFactory::Create(std::string_view name, Amount amount) const { return Money(TypeOf(name), amount); }

Money MoneyFactory::Create(const CurrencyHandle& currency, Amount amount) const {
  if (!currency) throw std::invalid_argument("Money needs a currency");
  // The handle is dereferenced to find its class, so the null check has to come first.
  const std::type_index type = typeid(*currency);
  const auto* registered = currencies.get(type);
  if (!registered)
    throw KeyNotFoundError("The given key '" + platform::di::FullTypeName(type) +
                           "' was not present in the dictionary.");
  // Money compares currencies by pointer, so a second instance of a registered class would give
  // money that never equals money of the registered one.
  if (registered->get() != currency.get())
    throw std::invalid_argument(
        "You should only use the reference to ICurrencyType provided by SingleInstance property.");
  return Money(currency, amount);
}

std::vector<CurrencyHandle> MoneyFactory::Currencies() const {
  std::vector<CurrencyHandle> out;
  out.reserve(currencies.size());
  for (const auto& [type, currency] : currencies) out.push_back(currency);
  return out;
}

}  // namespace Cadmora::Currencies
