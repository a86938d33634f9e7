/*
 * Builds a fresh engine, container and wallet for each test and takes them down again. The
 * constructor binds what the module depends on, runs its installer, initialises the container,
 * registers the test currencies and then resolves the services that tests use. Signals are
 * appended to transactions in the order they fire, so a test clears the list when only later ones
 * matter. The configuration starts without defaults, and a test that wants them calls FillDefaults
 * before the wallet prepares a new player.
 */
#pragma once
// The wallet module installed in a container of its own, with the save services
// it needs replaced by a scheduler that counts requests and a plain registry.
// Every TransactionCompleted is recorded.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"
#include "services/configs/fill/config_parser.h"
#include "services/currencies/money_ext.h"
#include "services/saves/general/save_scheduler_contract.h"
#include "services/saves/general/saveables_registry.h"
#include "services/wallet/backpack.h"
#include "services/wallet/configs/wallet_config.h"
#include "services/wallet/transaction_completed.h"
#include "services/wallet/wallet.h"
#include "services/wallet/wallet_installer.h"
#include "test_currencies.h"

namespace Cadmora::Wallet::Testing {

class CountingScheduler : public Saves::ISaveScheduler {
 public:
  // Counts the requests and saves nothing, so tests can check when a save is asked for without one
  // taking place.
  int requests = 0;
  void ScheduleSave() override { ++requests; }
};

// Fills the configuration object as the configuration module does: through its
// declared property and the configuration parser.
inline void FillDefaults(Configs::WalletConfig& config, const std::string& text) {
  Cadmora::Configs::ConfigProperties properties;
  config.DeclareConfigProperties(properties);
  // Only the property under DefaultsKey is given the text. If none had that key, nothing would be
  // assigned and no error raised.
  for (const auto& property : properties.items())
    if (property.KeyOrName() == Configs::WalletConfig::DefaultsKey)
      property.ParseAndAssign(Cadmora::Configs::Parser(), text);
}

class WalletFixture : public ::testing::Test {
 protected:
  WalletFixture() {
    // The bus, the save services and the configuration are bound before the installer runs and the
    // roots are resolved, because the wallet's parts are built from them.
    platform::di::SignalBus::Install(*container);
    container->Bind<Saves::ISaveScheduler>().FromInstance(scheduler);
    container->Bind<Saves::ISaveablesRegistry>().FromInstance(registry);
    container->Bind<Configs::WalletConfig>().FromInstance(config);
    installer.SetContainer(container);
    installer.InstallBindings();
    container->ResolveRoots();
    container->Initialize();

    factory = container->Resolve<Currencies::MoneyFactory>();
    // The factory comes from the module itself, so currencies can be registered only after the
    // installation. Their order here, Coin, Skunk, Frog, is the order in which the debug panel
    // lists them.
    factory->Register<Coin>();
    factory->Register<Skunk>();
    factory->Register<Frog>();
    bus = container->Resolve<platform::di::SignalBus>();
    // Subscribed before any test body runs, so the first transaction of a test is at index 0.
    bus->Subscribe<TransactionCompleted>([this](const TransactionCompleted& t) { transactions.push_back(t); });
    wallet = container->Resolve<IWallet>();
    backpack = container->Resolve<IBackpack>();
  }
  ~WalletFixture() override {
    container->Dispose();
    // This factory pointer is static and outlives the container. Without the reset, the next test
    // would begin with a factory from this one.
    Currencies::MoneyExt::Factory.reset();
  }

  // The three helpers use the shared instances, which are also the registered ones. Accounts
  // compare currencies by instance, so money made this way is accepted.
  Currencies::Money Coins(double amount) const { return factory->Create(Coin::Instance(), amount); }
  Currencies::Money Skunks(double amount) const { return factory->Create(Skunk::Instance(), amount); }
  Currencies::Money Frogs(double amount) const { return factory->Create(Frog::Instance(), amount); }

  // Gives access to PrepareInitial, Serialize and Deserialize on the class itself. The reference
  // stays valid after the temporary pointer is gone because the wallet member still holds the
  // object.
  Wallet& concrete() { return *std::dynamic_pointer_cast<Wallet>(wallet); }

  // Declared first, so the engine exists before the container is created and is destroyed after
  // it.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
  std::shared_ptr<Saves::SaveablesRegistry> registry = std::make_shared<Saves::SaveablesRegistry>();
  std::shared_ptr<Configs::WalletConfig> config = std::make_shared<Configs::WalletConfig>();
  WalletInstaller installer;

  std::shared_ptr<Currencies::MoneyFactory> factory;
  std::shared_ptr<platform::di::SignalBus> bus;
  std::shared_ptr<IWallet> wallet;
  std::shared_ptr<IBackpack> backpack;
  std::vector<TransactionCompleted> transactions;
};

}  // namespace Cadmora::Wallet::Testing
