/*
 * Registers WalletSave as the save component "Wallet", at the wallet's place in the module order.
 */
#include "services/wallet/saves/wallet_save.h"

#include "framework/modules/module_installer.h"
#include "services/saves/data/save_component_registration.h"

namespace Cadmora::Wallet {

CADMORA_SAVE_COMPONENT(WalletSave, "Wallet").Library("Cadmora.Wallet").Position(Core::Modules::ModuleOrder::Wallet);

}  // namespace Cadmora::Wallet
