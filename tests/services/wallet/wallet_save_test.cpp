// The "Wallet" record: a new player's defaults, what a save holds, and reading it back.
#include <stdexcept>

#include "services/saves/data/save_types.h"
#include "services/saves/parsers/record_json.h"
#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;
using Json = nlohmann::ordered_json;

// Shortens the lists of accounts below. The name is not checked here, so a test can also build a
// record for a currency that is not registered.
AccountSave Saved(const char* name, double amount, double spent) {
  AccountSave save;
  save.Type = name;
  save.Amount = amount;
  save.Spent = spent;
  return save;
}

TEST_F(WalletFixture, TheRecordIsNamedWallet) {
  const auto* info = Saves::SaveTypes::Instance().FindByName("Wallet");
  ASSERT_NE(info, nullptr);
  // The name in a save document leads to this type, so renaming the record would keep older
  // documents from being matched to it.
  EXPECT_EQ(info->Type, std::type_index(typeid(WalletSave)));
}

TEST_F(WalletFixture, ANewPlayerStartsFromTheDefaultsAndSavesThemAsDoubles) {
  // The fixture has already initialised the wallet. Filling the configuration now still works
  // because the wallet shares this object and reads it in PrepareInitial.
  FillDefaults(*config, R"({"currencies": {"Coin": 100}})");
  concrete().PrepareInitial();
  ASSERT_NE(wallet->GetAccount(Coin::Instance()), nullptr);
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(100));
  EXPECT_EQ(wallet->GetAccount(Coin::Instance())->Spent(), Amount(0));

  const Json record = Saves::Parsers::WriteRecord(*concrete().Serialize());
  EXPECT_EQ(record.dump(), R"({"accounts":[{"currency":"Coin","amount":100.0,"spent":0.0}]})");
  // A whole number must stay a floating-point value in JSON, written 100.0 and not 100.
  EXPECT_TRUE(record["accounts"][0]["amount"].is_number_float());
}

TEST_F(WalletFixture, DefaultsKeepTheOrderOfTheConfigurationText) {
  // The order is neither that of registration, which begins with Coin, nor alphabetical, so only
  // the text can explain the result. Frog with 0 still gets an account.
  FillDefaults(*config, R"({"currencies": {"Skunk": 1, "Coin": 250, "Frog": 0}})");
  concrete().PrepareInitial();
  auto save = concrete().Serialize();
  ASSERT_EQ(save->Accounts.size(), 3u);
  EXPECT_EQ(save->Accounts[0].Type, "Skunk");
  EXPECT_EQ(save->Accounts[1].Type, "Coin");
  EXPECT_EQ(save->Accounts[1].Amount, 250);
  EXPECT_EQ(save->Accounts[2].Type, "Frog");
}

TEST_F(WalletFixture, WithoutDefaultsANewPlayerHasNoAccounts) {
  concrete().PrepareInitial();
  EXPECT_TRUE(concrete().Serialize()->Accounts.empty());
}

TEST_F(WalletFixture, DeserializeReplacesTheAccountsInSavedOrder) {
  // An account that the save does not mention, to show that loading replaces the wallet's content
  // and does not merge into it.
  wallet->Add(Frogs(9), "before");
  auto save = std::make_shared<WalletSave>();
  save->Accounts = {Saved("Skunk", 4, 1), Saved("Coin", 1500.5, 20)};
  concrete().Deserialize(save, {});
  EXPECT_EQ(wallet->GetAccount(Frog::Instance()), nullptr);
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(1500.5));
  EXPECT_EQ(wallet->GetAccount(Coin::Instance())->Spent(), Amount(20));
  auto back = concrete().Serialize();
  ASSERT_EQ(back->Accounts.size(), 2u);
  EXPECT_EQ(back->Accounts[0].Type, "Skunk");
  EXPECT_EQ(back->Accounts[1].Type, "Coin");
  // Accounts read from a save still announce their changes.
  wallet->Add(Coins(1), "after");
  // 1500.5 + 1 = 1501.5. An account restored without the bus would have thrown on this Add.
  EXPECT_EQ(transactions.back().Value, Amount(1501.5));
}

TEST_F(WalletFixture, ANameSavedTwiceKeepsTheLaterAccountAtTheEarlierPlace) {
  auto save = std::make_shared<WalletSave>();
  // The second Coin overwrites the first but keeps its place, so the three records become Coin 3
  // and Skunk 2. The amounts are not added up.
  save->Accounts = {Saved("Coin", 1, 0), Saved("Skunk", 2, 0), Saved("Coin", 3, 0)};
  concrete().Deserialize(save, {});
  auto back = concrete().Serialize();
  ASSERT_EQ(back->Accounts.size(), 2u);
  EXPECT_EQ(back->Accounts[0].Type, "Coin");
  EXPECT_EQ(back->Accounts[0].Amount, 3);
  EXPECT_EQ(back->Accounts[1].Type, "Skunk");
}

TEST_F(WalletFixture, AnUnregisteredSavedNameFailsAndLeavesTheWalletAsItWas) {
  wallet->Add(Coins(5), "before");
  auto save = std::make_shared<WalletSave>();
  // The valid Skunk comes before the unknown name on purpose. A load that applied accounts one by
  // one would have left a Skunk account behind when it failed.
  save->Accounts = {Saved("Skunk", 2, 0), Saved("Shark", 3, 0)};
  EXPECT_THROW(concrete().Deserialize(save, {}), Currencies::KeyNotFoundError);
  // The old balance survives the failed load, so the new accounts must all be built before the old
  // ones are given up.
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(5));
  EXPECT_EQ(wallet->GetAccount(Skunk::Instance()), nullptr);
}

TEST_F(WalletFixture, ASerializedRecordSharesNothingWithTheWallet) {
  wallet->Add(Coins(5), "x");
  auto save = concrete().Serialize();
  wallet->Add(Coins(5), "x");
  // The wallet holds 10 by now, while the record keeps the 5 from the moment it was taken. Later
  // changes must not reach a save already made.
  EXPECT_EQ(save->Accounts[0].Amount, 5);
}

TEST_F(WalletFixture, TheWalletRegistersAsASaveableWhenInitialised) {
  // The fixture's constructor initialised the container, and that alone registered the wallet.
  // Exactly one entry means it was not registered twice.
  ASSERT_EQ(registry->Saveables().size(), 1u);
  EXPECT_EQ(dynamic_cast<Wallet*>(registry->Saveables()[0]), &concrete());
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
