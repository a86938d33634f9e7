#pragma once
// TransactionCompleted: fired on the signal bus, synchronously, by every change
// of a wallet account; the counters on screen follow it.
#include "platform/di/signal_values.h"
#include "platform/reflect/reflector.h"
#include "services/currencies/amount_codec.h"
#include "services/currencies/currency_type.h"
#include "services/wallet/transaction.h"

namespace Cadmora::Wallet {

struct TransactionCompleted {
  Currencies::CurrencyHandle Type;  // the account's currency
  Currencies::Amount Value;         // the balance after the change
  Currencies::Amount TotalSpent;    // the account's total spent after the change
  Cadmora::Wallet::Transaction Transaction;

  void Reflect(platform::reflect::Reflector& r) {
    platform::di::Offer(r, Type);
    r.Field("Value", Value);
    r.Field("TotalSpent", TotalSpent);
    r.Field("Transaction", Transaction);
  }
};

}  // namespace Cadmora::Wallet
