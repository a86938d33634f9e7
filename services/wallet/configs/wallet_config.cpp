/*
 * Registers WalletConfig as a configurable of the library "Cadmora.Wallet", at the wallet's place
 * in the module order.
 */
#include "services/wallet/configs/wallet_config.h"

#include "framework/modules/module_installer.h"
#include "services/configs/fill/configurable_registration.h"

namespace Cadmora::Wallet::Configs {

VANTRELS_CONFIGURABLE(WalletConfig).Library("Cadmora.Wallet").Position(Core::Modules::ModuleOrder::Wallet);

}  // namespace Cadmora::Wallet::Configs
