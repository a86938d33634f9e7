#pragma once
// Transaction: one change of an account, as announced with TransactionCompleted.
// Amount is signed: positive for money received, negative for money spent.
#include <string>
#include <utility>

#include "platform/reflect/reflector.h"
#include "services/currencies/amount.h"
#include "services/currencies/amount_codec.h"

namespace Cadmora::Wallet {

enum class TransactionType : int { Received = 0, Spend = 1 };

class Transaction : public platform::reflect::Reflectable {
 public:
  Transaction() = default;
  Transaction(std::string info, TransactionType type, Currencies::Amount amount)
      : info_(std::move(info)), type_(type), amount_(amount) {}

  // Who caused the change, as the caller named it.
  const std::string& Info() const { return info_; }
  TransactionType Type() const { return type_; }
  Currencies::Amount Amount() const { return amount_; }

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("Info", info_);
    r.Field("Type", type_);
    r.Field("Amount", amount_);
  }

 private:
  std::string info_;
  TransactionType type_ = TransactionType::Received;
  Currencies::Amount amount_;
};

}  // namespace Cadmora::Wallet
