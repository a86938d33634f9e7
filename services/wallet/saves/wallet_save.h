#pragma once
// The wallet's save record "Wallet": {"accounts": [{"currency", "amount", "spent"}]},
// amounts as doubles.
#include <string>
#include <vector>

#include "platform/reflect/reflector.h"
#include "services/saves/data/save_component.h"

namespace Cadmora::Wallet {

struct AccountSave : platform::reflect::Reflectable {
  std::string Type;  // the currency's name
  double Amount = 0;
  double Spent = 0;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("currency", Type);
    r.Field("amount", Amount);
    r.Field("spent", Spent);
  }
};

struct WalletSave : Saves::ISaveComponent {
  std::vector<AccountSave> Accounts;

  void Reflect(platform::reflect::Reflector& r) override { r.Field("accounts", Accounts); }
};

}  // namespace Cadmora::Wallet
