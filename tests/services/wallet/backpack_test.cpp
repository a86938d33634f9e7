// The level's backpack and its move into the wallet.
#include <vector>

#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;
using Currencies::Money;

class BackpackTest : public WalletFixture {
 protected:
  BackpackTest() {
    // The base constructor has already resolved the backpack, so it can be listened to here. The
    // list then holds the updates in the order they were raised.
    backpack->OnUpdate().AddListener([this](const Money& money) { updates.push_back(money); });
  }
  std::vector<Money> updates;
};

TEST_F(BackpackTest, AddAndSpendRaiseTheNewAmount) {
  backpack->Add(Coins(7));
  backpack->Add(Coins(3));
  EXPECT_EQ(backpack->GetAmountOf(Coin::Instance()), Amount(10));
  EXPECT_TRUE(backpack->HasAmountOf(Coins(10)));
  EXPECT_FALSE(backpack->TrySpend(Coins(11)));
  EXPECT_TRUE(backpack->TrySpend(Coins(4)));
  // Four calls changed or tried to change the amount, but the refused 11 raises nothing. The
  // updates carry the new total and not the difference: 7, then 7 + 3 = 10, then 10 - 4 = 6.
  EXPECT_EQ(updates, (std::vector<Money>{Coins(7), Coins(10), Coins(6)}));
  EXPECT_TRUE(transactions.empty());  // the wallet is not touched
}

TEST_F(BackpackTest, RefreshWithTrueMovesEverythingIntoTheWalletInEntryOrder) {
  wallet->Add(Coins(100), "Start");
  // The starting 100 coins were announced too. Clearing them lets the indexes below count from the
  // move.
  transactions.clear();
  // Skunks go in first although Coin was registered first, so the order checked below can only
  // come from the backpack's entries.
  backpack->Add(Skunks(2));
  backpack->Add(Coins(7));
  updates.clear();

  const auto content = backpack->Refresh(true);
  EXPECT_EQ(content, (std::vector<Money>{Skunks(2), Coins(7)}));
  ASSERT_EQ(transactions.size(), 2u);
  EXPECT_EQ(transactions[0].Type.get(), Skunk::Instance().get());
  EXPECT_EQ(transactions[0].Transaction.Info(), "Backpack");
  EXPECT_EQ(transactions[1].Type.get(), Coin::Instance().get());
  // The move adds to the account that is already there: 100 + 7 = 107.
  EXPECT_EQ(transactions[1].Value, Amount(107));
  EXPECT_EQ(updates, (std::vector<Money>{Skunks(0), Coins(0)}));
  EXPECT_EQ(wallet->GetAmountOf(Skunk::Instance()), Amount(2));
  EXPECT_TRUE(backpack->GetContent().empty());
}

TEST_F(BackpackTest, RefreshWithFalseOnlyEmptiesIt) {
  backpack->Add(Coins(7));
  updates.clear();
  EXPECT_EQ(backpack->Refresh(false), (std::vector<Money>{Coins(7)}));
  EXPECT_TRUE(backpack->GetContent().empty());
  // Unlike Refresh(true), which raises a zero for each entry, this path empties the backpack
  // without an update.
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(wallet->GetAccount(Coin::Instance()), nullptr);
}

TEST_F(BackpackTest, ReadingACurrencyNeverHeldAddsAZeroEntryThatRefreshMoves) {
  // This read has a side effect: asking for the amount creates the entry.
  EXPECT_EQ(backpack->GetAmountOf(Frog::Instance()), Amount(0));
  EXPECT_EQ(backpack->GetContent(), (std::vector<Money>{Frogs(0)}));
  backpack->Refresh(true);
  ASSERT_NE(wallet->GetAccount(Frog::Instance()), nullptr);
  EXPECT_EQ(wallet->GetAmountOf(Frog::Instance()), Amount(0));
  // Even a zero entry is moved, which opens a Frog account and announces a transaction of 0.
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].Transaction.Amount(), Amount(0));
}

TEST_F(BackpackTest, AFailedSpendingOfANewCurrencyStillLeavesItsZeroEntry) {
  EXPECT_FALSE(backpack->TrySpend(Skunks(1)));
  EXPECT_EQ(backpack->GetContent(), (std::vector<Money>{Skunks(0)}));
  EXPECT_TRUE(updates.empty());
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
