// The module "Cadmora.Wallet": its bindings, its money factory and its signal,
// alone and beside the real save module.
#include "framework/debug/debug_options.h"
#include "platform/reflect/type_registry.h"
#include "services/saves/data/save_data.h"
#include "services/saves/general/saver.h"
#include "services/saves/parsers/save_model_converter.h"
#include "services/saves/saves_installer.h"
#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;
using Json = nlohmann::ordered_json;

TEST_F(WalletFixture, BindsOneOfEachAndPublishesTheMoneyFactory) {
  EXPECT_EQ(container->Resolve<IWallet>(), wallet);
  // The wallet and the saveable must be one object, or saves would describe a different wallet.
  // Both sides are cast to Wallet because pointers to different bases of one object may differ in
  // address.
  EXPECT_EQ(std::dynamic_pointer_cast<Wallet>(wallet).get(),
            dynamic_cast<Wallet*>(container->Resolve<Saves::ISaveable>().get()));
  EXPECT_EQ(container->Resolve<IBackpack>(), backpack);
  // Two resolves that return the same pointer show a single shared binding and not a new factory
  // each time.
  EXPECT_EQ(container->Resolve<IAccountFactory>(), container->Resolve<IAccountFactory>());
  EXPECT_EQ(Currencies::MoneyExt::Factory, factory);
  EXPECT_TRUE(bus->IsDeclared(typeid(TransactionCompleted)));
}

TEST_F(WalletFixture, IsDiscoveredAsTheSimplePriorityModuleOfItsLibrary) {
  // The module is looked up by its class name in the type registry, which is separate from the
  // installer object held by the fixture.
  const auto* info = platform::reflect::TypeRegistry::Instance().Find("WalletInstaller");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->library, "Cadmora.Wallet");
  EXPECT_EQ(installer.Name(), "Cadmora.Wallet");
  EXPECT_EQ(installer.priority(), Core::Priority::Simple);
  EXPECT_EQ(installer.SupportedBuildType(), Core::BuildType::Any);
  EXPECT_EQ(installer.SupportedPlatformType(), Core::PlatformType::Any);
  ASSERT_NE(installer.ModuleInitializer(), nullptr);
  EXPECT_TRUE(installer.Verify().Verified);
}

TEST_F(WalletFixture, TheWalletConfigurationIsAConfigurationObjectOfTheWalletLibrary) {
  const auto* info = platform::reflect::TypeRegistry::Instance().Find("WalletConfig");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->library, "Cadmora.Wallet");
  // Checks the base class through the registry's own records and not through the C++ type, so the
  // registration has to state it.
  EXPECT_TRUE(platform::reflect::TypeRegistry::Instance().IsA(typeid(Configs::WalletConfig),
                                                              typeid(Cadmora::Configs::AutoConfigurable)));
}

TEST_F(WalletFixture, TheSignalOffersItsCurrencyAndValuesToCommands) {
  wallet->Add(Coins(5), "Reward");
  // The signal is copied into a shared pointer because the values are collected from a shared
  // signal.
  auto signal = std::make_shared<TransactionCompleted>(transactions.back());
  const auto values = platform::di::CollectSignalValues(signal);
  ASSERT_EQ(values.size(), 4u);
  ASSERT_FALSE(values[0].views.empty());
  EXPECT_EQ(values[0].views[0].type, std::type_index(typeid(Currencies::ICurrencyType)));
  // The addresses are compared: the view must lead to the shared Coin instance itself and not to a
  // copy, since currencies are told apart by instance.
  EXPECT_EQ(values[0].views[0].value.get(), static_cast<const void*>(Coin::Instance().get()));
  ASSERT_EQ(values[1].views.size(), 1u);
  EXPECT_EQ(values[1].views[0].type, std::type_index(typeid(Amount)));
  // The value is an untyped pointer, so the type check above has to come first for this cast to be
  // valid. The 5 is the balance after the signal, the first coins in an empty wallet.
  EXPECT_EQ(*static_cast<const Amount*>(values[1].views[0].value.get()), Amount(5));
  EXPECT_EQ(values[3].views[0].type, std::type_index(typeid(Transaction)));
}

// Both modules in one container, as at start-up: a new player's first save, and
// that save applied to the next run.
class WalletWithSaves : public ::testing::Test {
 protected:
  // One start of the program, from container to disposal. Two of them in a row share nothing but
  // what the test passes on, which is how a restart is played through.
  struct Run {
    std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
    Saves::SavesInstaller saves;
    WalletInstaller walletModule;
    std::shared_ptr<Configs::WalletConfig> config = std::make_shared<Configs::WalletConfig>();

    explicit Run(const std::string& defaults) {
      platform::di::SignalBus::Install(*container);
      container->Bind<Debug::DebugOptions::ToggleOptions>().AsSingle();
      // The defaults are in place before the container is initialised, so they are ready whenever
      // a new player's wallet is prepared.
      FillDefaults(*config, defaults);
      container->Bind<Configs::WalletConfig>().FromInstance(config);
      saves.SetContainer(container);
      saves.InstallBindings();
      walletModule.SetContainer(container);
      walletModule.InstallBindings();
      // Both modules have added their bindings by now. Resolving earlier would leave one of them
      // without the other's services.
      container->ResolveRoots();
      container->Initialize();
      auto factory = container->Resolve<Currencies::MoneyFactory>();
      factory->Register<Coin>();
      factory->Register<Skunk>();
    }
    ~Run() {
      container->Dispose();
      // The static factory has to be cleared between runs, or the second would start with the
      // first one's.
      Currencies::MoneyExt::Factory.reset();
    }
  };

  // Belongs to the test and not to a run, so the log read at the end covers both runs.
  platform::testing::EngineHarness harness;
};

TEST_F(WalletWithSaves, ANewPlayersFirstSaveHoldsTheDefaultsAndTheNextRunReadsThemBack) {
  // Declared outside both blocks: this document is all that passes from the first run to the
  // second.
  Json document;
  {
    Run first(R"({"currencies": {"Coin": 100}})");
    auto saver = first.container->Resolve<Saves::ISaver>();
    // Initial save data stands for a player without a save, and this is the path on which the
    // configured 100 coins are given.
    saver->LoadFromSave(Saves::Data::InitialSaveData());
    auto wallet = first.container->Resolve<IWallet>();
    EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(100));
    EXPECT_TRUE(wallet->TrySpend(first.container->Resolve<Currencies::MoneyFactory>()->Create("Coin", 30), "Shop"));

    auto save = saver->CreateSave();
    // The result is asserted before it is dereferenced on the next line.
    ASSERT_TRUE(save->Result);
    document = Saves::Parsers::SaveModelConverter().Write(*save->Result);
    // 100 - 30 leaves 70, with 30 counted as spent. The text can be compared as a whole because
    // ordered_json keeps keys in the order they were written.
    EXPECT_EQ(document["Wallet"].dump(), R"({"accounts":[{"currency":"Coin","amount":70.0,"spent":30.0}]})");
  }
  {
    // These defaults differ from the save on purpose: 100 coins against the saved 70, and a Skunk
    // entry that the save lacks. Any default that slipped in would show.
    Run second(R"({"currencies": {"Coin": 100, "Skunk": 5}})");
    auto model = std::make_shared<Saves::Data::SaveModel>(Saves::Parsers::SaveModelConverter().Read(document));
    second.container->Resolve<Saves::ISaver>()->LoadFromSave(Saves::Data::LocalSaveData(model, false));
    auto wallet = second.container->Resolve<IWallet>();
    // 70 shows that the save is neither replaced by the default 100 nor added to it, which would
    // give 170.
    EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(70));
    EXPECT_EQ(wallet->GetAccount(Coin::Instance())->Spent(), Amount(30));
    EXPECT_EQ(wallet->GetAccount(Skunk::Instance()), nullptr);  // defaults are for new players only
  }
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
