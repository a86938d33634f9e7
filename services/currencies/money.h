#pragma once
// Money: an amount of one currency. IHasAmount is its member-less marker;
// IHasPrice is what a priced thing on screen offers to the price view.
#include <stdexcept>
#include <utility>

#include "services/currencies/amount.h"
#include "services/currencies/currency_type.h"

namespace Cadmora::Currencies {

struct IHasAmount {};

class Money : public IHasAmount {
 public:
  // A currency is required: money of no currency could never be matched to an account.
  Money(CurrencyHandle type, Currencies::Amount amount) : type_(std::move(type)), moneyAmount_(amount) {
    if (!type_) throw std::invalid_argument("Money needs a currency");
  }

  const CurrencyHandle& Type() const { return type_; }
  Currencies::Amount Amount() const { return moneyAmount_; }

  // The same currency instance and an equal amount.
  friend bool operator==(const Money& a, const Money& b) {
    return a.type_ == b.type_ && a.moneyAmount_ == b.moneyAmount_;
  }

 private:
  CurrencyHandle type_;
  Currencies::Amount moneyAmount_;
};

class IHasPrice {
 public:
  virtual ~IHasPrice() = default;
  virtual Money Price() const = 0;
};

}  // namespace Cadmora::Currencies
