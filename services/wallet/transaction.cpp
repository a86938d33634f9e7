/*
 * Ties the two TransactionType values to the names "Received" and "Spend".
 */
#include "services/wallet/transaction.h"

#include "platform/reflect/enum_names.h"

namespace Cadmora::Wallet {

VANTRELS_ENUM_NAMES(TransactionType, {{TransactionType::Received, "Received"}, {TransactionType::Spend, "Spend"}});

}  // namespace Cadmora::Wallet
