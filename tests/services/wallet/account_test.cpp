// Accounts announce every change, synchronously, with the balance after it.
#include <stdexcept>

#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;

class AccountTest : public WalletFixture {
 protected:
  // The factory comes from the container, so the account can announce on the fixture's bus, unlike
  // the bare one built further down.
  std::shared_ptr<Account> MakeAccount(int amount) {
    return container->Resolve<IAccountFactory>()->Create(Coin::Instance(), amount);
  }
};

TEST_F(AccountTest, AddAndSpendAnnounceTheNewBalanceAndASignedTransaction) {
  auto account = MakeAccount(10);
  Amount seenInsideAdd;
  // The listener reads the account while Add is still running. Seeing 15 there shows that the
  // balance is changed before the signal is fired, so a listener may trust the account it looks
  // at.
  bus->Subscribe<TransactionCompleted>([&](const TransactionCompleted&) { seenInsideAdd = account->Amount(); });

  account->Add(Coins(5), "Reward");
  ASSERT_EQ(transactions.size(), 1u);  // already fired when Add returned
  EXPECT_EQ(seenInsideAdd, Amount(15));
  const auto& added = transactions[0];
  EXPECT_EQ(added.Type.get(), Coin::Instance().get());
  // Value is the balance after the change, 10 + 5 = 15, while the Transaction inside holds the
  // change itself, 5.
  EXPECT_EQ(added.Value, Amount(15));
  EXPECT_EQ(added.TotalSpent, Amount(0));
  EXPECT_EQ(added.Transaction.Info(), "Reward");
  EXPECT_EQ(added.Transaction.Type(), TransactionType::Received);
  EXPECT_EQ(added.Transaction.Amount(), Amount(5));

  account->Spend(Coins(4), "Craft");
  ASSERT_EQ(transactions.size(), 2u);
  const auto& spent = transactions[1];
  EXPECT_EQ(spent.Value, Amount(11));
  // Spending counts upwards here, though the same 4 appears as -4 in the transaction: 15 - 4
  // leaves 11.
  EXPECT_EQ(spent.TotalSpent, Amount(4));
  EXPECT_EQ(spent.Transaction.Info(), "Craft");
  EXPECT_EQ(spent.Transaction.Type(), TransactionType::Spend);
  EXPECT_EQ(spent.Transaction.Amount(), Amount(-4));
  EXPECT_EQ(account->Amount(), Amount(11));
  EXPECT_EQ(account->Spent(), Amount(4));
}

TEST_F(AccountTest, MoneyOfAnotherCurrencyIsRefusedAndChangesNothing) {
  auto account = MakeAccount(10);
  try {
    account->Add(Skunks(1), "x");
    FAIL() << "another currency was taken";
  } catch (const std::invalid_argument& e) {
    // The whole text is compared, so the wording, the dotted type names and their order, offered
    // currency first, are all fixed by this test.
    EXPECT_STREQ(e.what(),
                 "Can not operate with currency of type Cadmora.Wallet.Testing.Skunk. Account currency type: "
                 "Cadmora.Wallet.Testing.Coin");
  }
  // A second instance of the account's own class is just as foreign.
  EXPECT_THROW(account->Spend(Currencies::Money(std::make_shared<const Coin>(), 1), "x"), std::invalid_argument);
  // Both refusals must come before any change: the balance, the spent total and the list of
  // signals are as they were at the start.
  EXPECT_EQ(account->Amount(), Amount(10));
  EXPECT_EQ(account->Spent(), Amount(0));
  EXPECT_TRUE(transactions.empty());
}

TEST_F(AccountTest, CanSpentUpToTheBalance) {
  auto account = MakeAccount(30);
  EXPECT_TRUE(account->CanSpent(30));
  // The limit is inclusive and fractions count: 30 out of 30 can be spent, 30.5 can not.
  EXPECT_FALSE(account->CanSpent(30.5));
  EXPECT_TRUE(account->CanSpent(0));
}

TEST_F(AccountTest, AnAccountMadeWithoutItsSignalBusRefusesToChangeSilently) {
  // Built directly and never injected, this account has no bus. Add must throw and leave the
  // balance at 3, since a change that nobody hears of would leave listeners with an old number.
  Account bare(Coin::Instance(), 3);
  EXPECT_THROW(bare.Add(Coins(1), "x"), std::logic_error);
  EXPECT_EQ(bare.Amount(), Amount(3));
}

TEST_F(AccountTest, AFactoryAccountFromASaveTakesTheRegisteredCurrency) {
  AccountSave save;
  // A save holds only the currency's name. The factory turns it into the registered instance, and
  // the pointer comparison below matters because accounts refuse any other instance.
  save.Type = "Skunk";
  save.Amount = 12.5;
  save.Spent = 3;
  auto account = container->Resolve<IAccountFactory>()->Create(save);
  EXPECT_EQ(account->Currency().get(), Skunk::Instance().get());
  EXPECT_EQ(account->Amount(), Amount(12.5));
  EXPECT_EQ(account->Spent(), Amount(3));
  account->Add(Skunks(1), "x");  // injected: it can announce
  EXPECT_EQ(transactions.size(), 1u);

  const AccountSave back = account->ToSave();
  EXPECT_EQ(back.Type, "Skunk");
  // 12.5 + 1 gives 13.5, and Spent stays 3 because adding does not touch it.
  EXPECT_EQ(back.Amount, 13.5);
  EXPECT_EQ(back.Spent, 3);
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
