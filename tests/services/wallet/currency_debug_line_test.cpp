// The wallet debug line: the typed amount kept in the preferences, and its buttons.
#include <ostream>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "services/wallet/debug/currency_debug_line.h"
#include "wallet_fixture.h"

namespace Cadmora::Wallet::Testing {
namespace {

using Currencies::Amount;
using NorwickGames::Wallet::Debug::CurrencyDebugLine;

class CurrencyDebugLineTest : public WalletFixture {
 protected:
  // Made and initialised as the panel does, then started by the next frame.
  CurrencyDebugLine& StartedLine() {
    auto object = platform::GameObject::Create("Line");
    auto component = std::make_shared<CurrencyDebugLine>();
    // Injection comes before the component joins its object, and Init before the step, so the line
    // has its services and its currency by the time it starts.
    container->Inject(*component);
    object->AddComponentInstance(component);
    component->Init(Coin::Instance());
    harness.Step();
    return *component;
  }
};

TEST_F(CurrencyDebugLineTest, WithoutAStoredValueItStartsAt5000AndStoresIt) {
  auto& line = StartedLine();
  EXPECT_EQ(line.Key(), "DebugCurrencyCoin");
  EXPECT_EQ(line.CurrentInputAmount(), 5000);
  // The default of -1 tells a stored 5000 from a missing key. The line must have written the value
  // itself, with no edit made.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("DebugCurrencyCoin", -1), 5000);
}

TEST_F(CurrencyDebugLineTest, AStoredValueIsTakenUp) {
  // The preference has to be set before the line is made, because the line takes its amount from
  // there while it starts.
  platform::PlayerPrefs::SetInt("DebugCurrencyCoin", 12);
  EXPECT_EQ(StartedLine().CurrentInputAmount(), 12);
}

struct EditCase {
  const char* text;
  int stored;  // -1: the edit is refused and the amount stays 5000
  // GoogleTest finds this function by its name and uses it to show the case in its messages, for
  // example "abc" -> -1.
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> " << c.stored; }
};

class CurrencyDebugLineEdit : public CurrencyDebugLineTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CurrencyDebugLineEdit, TakesWholeNumbersOfAtLeastZero) {
  auto& line = StartedLine();
  const auto c = GetParam();
  if (c.stored < 0) {
    // A refused text throws to the caller, and the amount must survive the throw.
    EXPECT_THROW(line.OnEndEdit(c.text), std::exception);
    EXPECT_EQ(line.CurrentInputAmount(), 5000);
  } else {
    line.OnEndEdit(c.text);
    EXPECT_EQ(line.CurrentInputAmount(), c.stored);
  }
  // This holds for both branches: an accepted text is stored at once, and a refused one leaves the
  // 5000 stored at the start.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(line.Key()), line.CurrentInputAmount());
}

// Spaces around the number and a plus sign are accepted, and -20 is raised to 0 instead of being
// refused. The whole text must be a number, so "3-beta" and "1.5" fail. 2147483647 is the largest
// 32-bit int, and one more is refused instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Texts, CurrencyDebugLineEdit,
                         ::testing::Values(EditCase{"250", 250}, EditCase{" 42 ", 42}, EditCase{"+7", 7},
                                           EditCase{"-20", 0}, EditCase{"0", 0}, EditCase{"2147483647", 2147483647},
                                           EditCase{"abc", -1}, EditCase{"3-beta", -1}, EditCase{"", -1},
                                           EditCase{"1.5", -1}, EditCase{"2147483648", -1}));

TEST_F(CurrencyDebugLineTest, AddAndRetrieveMoveTheTypedAmountAndAskForASave) {
  auto& line = StartedLine();
  line.SetCurrentInputAmount(30);
  line.Add();
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(30));
  // The line's preference key doubles as the reason given in the transaction.
  EXPECT_EQ(transactions.back().Transaction.Info(), "DebugCurrencyCoin");
  EXPECT_EQ(scheduler->requests, 1);

  // One more than the 30 held, so the wallet must refuse and keep its balance.
  line.SetCurrentInputAmount(31);
  line.Retrieve();  // refused, but a save is still asked for
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(30));
  EXPECT_EQ(scheduler->requests, 2);

  // Exactly the balance can be taken, which leaves 0. The request count rises by one for each of
  // the three calls, whether or not money moved.
  line.SetCurrentInputAmount(30);
  line.Retrieve();
  EXPECT_EQ(wallet->GetAmountOf(Coin::Instance()), Amount(0));
  EXPECT_EQ(scheduler->requests, 3);
}

}  // namespace
}  // namespace Cadmora::Wallet::Testing
