/*
 * Declares the wallet module and fills the container with its services, each bound as a single
 * instance.
 */
#include "services/wallet/wallet_installer.h"

#include "framework/tools/ui/icons.h"
#include "platform/di/signal_bus.h"
#include "services/currencies/money_ext.h"
#include "services/wallet/account_factory.h"
#include "services/wallet/backpack.h"
#include "services/wallet/transaction_completed.h"
#include "services/wallet/views/wallet_icons.h"
#include "services/wallet/wallet.h"

namespace Cadmora::Wallet {

VANTRELS_MODULE(WalletInstaller, "Cadmora.Wallet", Core::Modules::ModuleOrder::Wallet);

void WalletInstaller::InstallBindings() {
  auto& container = Container();
  container.BindInterfacesTo<Wallet>().AsSingle();
  container.Bind<IBackpack>().To<Backpack>().AsSingle();
  container.Bind<IAccountFactory>().To<StrangeAccountFactory>().AsSingle();

  // Made by hand because code outside the container reaches it through the static
  // MoneyExt::Factory; both routes must give the same object.
  auto moneyFactory = std::make_shared<Currencies::MoneyFactory>();
  container.Bind<Currencies::MoneyFactory>().FromInstance(moneyFactory);
  Currencies::MoneyExt::Factory = moneyFactory;

  // The signal bus is resolved while bindings are still being installed, so it must already be
  // bound when this module's turn comes.
  container.Resolve<platform::di::SignalBus>()->DeclareSignal<TransactionCompleted>();
  NorwickGames::Ui::Icons::Register<Views::WalletIcons>();
}

}  // namespace Cadmora::Wallet
