/*
 * Provides three minimal currencies that differ only in type and name. Each passes itself to the
 * CurrencyType base, which supplies its shared instance, and saves, configuration texts and
 * preference keys refer to it by name.
 */
#pragma once
// Currencies for the wallet tests.
#include <string>

#include "services/currencies/currency_type.h"

namespace Cadmora::Wallet::Testing {

class Coin final : public Currencies::CurrencyType<Coin> {
 public:
  std::string Name() const override { return "Coin"; }
};
class Skunk final : public Currencies::CurrencyType<Skunk> {
 public:
  std::string Name() const override { return "Skunk"; }
};
class Frog final : public Currencies::CurrencyType<Frog> {
 public:
  std::string Name() const override { return "Frog"; }
};

}  // namespace Cadmora::Wallet::Testing
