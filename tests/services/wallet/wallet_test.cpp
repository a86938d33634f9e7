// Wallet operations: accounts made on demand, spending limits and the save rule.
#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;

// The save is checked last so that it also proves that none of the reads before it made an
// account.
TEST_F(WalletFixture, ReadingAnUnknownCurrencyGivesZeroAndMakesNoAccount) {
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(0));
  EXPECT_EQ(wallet->GetAccount(Coin::Instance()), nullptr);
  EXPECT_FALSE(wallet->CanSpend(Coins(1)));
  // A zero price is covered even with no account, because the missing balance counts as 0.
  EXPECT_TRUE(wallet->CanSpend(Coins(0)));
  EXPECT_TRUE(concrete().Serialize()->Accounts.empty());
}

// The second Skunk credit joins the existing account (2 + 1 = 3) and keeps its first place in the
// save, so three transactions leave two accounts.
TEST_F(WalletFixture, AddMakesTheAccountAndKeepsFirstComeOrder) {
  wallet->Add(Skunks(2), "Pickup");
  wallet->Add(Coins(7), "Reward");
  wallet->Add(Skunks(1), "Pickup");
  EXPECT_EQ(wallet->GetAmountOf(Skunk::Instance()), Amount(3));
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(7));
  ASSERT_NE(wallet->GetAccount(Coin::Instance()), nullptr);
  EXPECT_EQ(wallet->GetAccount(Coin::Instance())->Amount(), Amount(7));
  auto save = concrete().Serialize();
  // Stops the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(save->Accounts.size(), 2u);
  EXPECT_EQ(save->Accounts[0].Type, "Skunk");
  EXPECT_EQ(save->Accounts[1].Type, "Coin");
  EXPECT_EQ(transactions.size(), 3u);
}

// One attempt to spend `price` from `balance`; on a refusal `left` must equal `balance`.
struct SpendCase {
  double balance;
  double price;
  bool spent;
  double left;
};

class SpendingTest : public WalletFixture, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendingTest, SpendsOnlyWhatTheBalanceCovers) {
  const auto c = GetParam();
  wallet->Add(Coins(c.balance), "Start");
  // The opening Add records a transaction too, so it is dropped to let the last check count only
  // the spending.
  transactions.clear();
  // Must run before TrySpend, which changes the balance: after paying 30 from 30, the same
  // question would be answered with false.
  EXPECT_EQ(wallet->CanSpend(Coins(c.price)), c.spent);
  EXPECT_EQ(wallet->TrySpend(Coins(c.price), "Shop"), c.spent);
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(c.left));
  EXPECT_EQ(wallet->GetAccount(Coin::Instance())->Spent(), Amount(c.spent ? c.price : 0));
  EXPECT_EQ(transactions.size(), c.spent ? 1u : 0u);  // a refusal is silent
}

// The limit is inclusive: 30 pays for 30, but 30.01 is refused whole and leaves 30. Spending 0
// from 0 succeeds and still records one transaction.
INSTANTIATE_TEST_SUITE_P(Balances, SpendingTest,
                         ::testing::Values(SpendCase{30, 30, true, 0}, SpendCase{30, 31, false, 30},
                                           SpendCase{30, 29.5, true, 0.5}, SpendCase{30, 30.01, false, 30},
                                           SpendCase{0, 0, true, 0}));

// Unlike CanSpend, a refused TrySpend leaves a zero account behind, and that account reaches the
// save.
TEST_F(WalletFixture, SpendingACurrencyNeverHeldFailsButLeavesAnEmptyAccount) {
  EXPECT_FALSE(wallet->TrySpend(Skunks(1), "Craft"));
  auto account = wallet->GetAccount(Skunk::Instance());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->Amount(), Amount(0));
  auto save = concrete().Serialize();
  ASSERT_EQ(save->Accounts.size(), 1u);
  EXPECT_EQ(save->Accounts[0].Type, "Skunk");
  EXPECT_EQ(save->Accounts[0].Amount, 0);
  EXPECT_TRUE(transactions.empty());
}

TEST_F(WalletFixture, TheSaveRuleStartsAsDoNotSave) {
  EXPECT_EQ(wallet->SaveLogic(), WalletSaveLogic::DoNotSave);
  wallet->Add(Coins(5), "x");
  EXPECT_TRUE(wallet->TrySpend(Coins(5), "x"));
  EXPECT_EQ(scheduler->requests, 0);
}

// The counts are running totals, as the scheduler is not reset between steps.
struct SaveRuleCase {
  WalletSaveLogic logic;
  int afterAdd;    // save requests after one Add
  int afterSpend;  // after a successful spending too
  int afterRefusal;
};

class SaveRuleTest : public WalletFixture, public ::testing::WithParamInterface<SaveRuleCase> {};

TEST_P(SaveRuleTest, AsksForSavesAsTheRuleSays) {
  const auto c = GetParam();
  // Set before the Add, or AlwaysSave would miss its first request.
  wallet->SetSaveLogic(c.logic);
  wallet->Add(Coins(5), "x");
  EXPECT_EQ(scheduler->requests, c.afterAdd);
  EXPECT_TRUE(wallet->TrySpend(Coins(5), "x"));
  EXPECT_EQ(scheduler->requests, c.afterSpend);
  // The balance is now 5 - 5 = 0, so this is refused and must add no request under any rule.
  EXPECT_FALSE(wallet->TrySpend(Coins(5), "x"));
  EXPECT_EQ(scheduler->requests, c.afterRefusal);
}

INSTANTIATE_TEST_SUITE_P(Rules, SaveRuleTest,
                         ::testing::Values(SaveRuleCase{WalletSaveLogic::DoNotSave, 0, 0, 0},
                                           SaveRuleCase{WalletSaveLogic::SaveOnlyAfterSpent, 0, 1, 1},
                                           SaveRuleCase{WalletSaveLogic::AlwaysSave, 1, 2, 2}));

}  // namespace
}  // namespace Cadmora::Wallet::Testing
