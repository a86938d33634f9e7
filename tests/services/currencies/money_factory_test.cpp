// The registry of currencies: one instance per currency, found by name.
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "services/currencies/money_ext.h"
#include "services/currencies/money_factory.h"

namespace Cadmora::Currencies {
namespace {

// Each currency passes itself to CurrencyType as the template argument, which gives every class an
// instance of its own. The name is the key the factory finds it by.
class Gem final : public CurrencyType<Gem> {
 public:
  std::string Name() const override { return "Gem"; }
};
class Shell final : public CurrencyType<Shell> {
 public:
  std::string Name() const override { return "Shell"; }
};
// Another class that claims a name already taken.
class FakeGem final : public CurrencyType<FakeGem> {
 public:
  std::string Name() const override { return "Gem"; }
};

// Runs f and returns the message of the std::exception it throws, so that a test can compare the
// exact text. The fixed text at the end stands for a call that did not throw.
template <class F>
std::string FailureOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no failure)";
}

class MoneyFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shell goes in before Gem, against the alphabet, so the tests can tell registration order
    // from sorted order.
    factory.Register<Shell>();
    factory.Register<Gem>();
  }
  MoneyFactory factory;
};

TEST_F(MoneyFactoryTest, ANameGivesTheClassesSingleInstance) {
  EXPECT_EQ(factory.TypeOf("Gem").get(), Gem::Instance().get());
  // Even a temporary Gem leads to the shared instance, not to itself.
  EXPECT_EQ(factory.TypeOf("Gem").get(), Gem().SingleInstance().get());
  EXPECT_EQ(factory.TypeOf("Shell")->Name(), "Shell");
}

TEST_F(MoneyFactoryTest, CreateTakesOnlyTheSingleInstance) {
  Money money = factory.Create(factory.TypeOf("Gem"), 12);
  EXPECT_EQ(money.Type().get(), Gem::Instance().get());
  EXPECT_EQ(money.Amount(), Amount(12));

  // Same class and same name, but another object: Create compares identity, so this one is refused
  // although Gem is registered.
  auto second = std::make_shared<const Gem>();
  EXPECT_EQ(FailureOf([&] { factory.Create(second, 1); }),
            "You should only use the reference to ICurrencyType provided by SingleInstance property.");
}

TEST_F(MoneyFactoryTest, CreateByNameGivesMoneyOfThatCurrency) {
  Money money = factory.Create("Shell", 2.5);
  EXPECT_EQ(money.Type().get(), Shell::Instance().get());
  EXPECT_EQ(money.Amount(), Amount(2.5));
}

TEST_F(MoneyFactoryTest, AnUnknownNameListsTheKnownOnesInRegistrationOrder) {
  EXPECT_THROW(factory.TypeOf("Coin"), KeyNotFoundError);
  EXPECT_EQ(FailureOf([&] { factory.TypeOf("Coin"); }),
            "No such currency found. Try these: \"Shell\", \"Gem\", or add new currency using Register method.");
  EXPECT_THROW(factory.Create("gem", 1), KeyNotFoundError);  // names are case-sensitive
}

// UnknownCurrency has a single instance like the others, but the factory accepts only classes that
// were registered with it.
TEST_F(MoneyFactoryTest, AnUnregisteredClassIsAKeyNotFound) {
  EXPECT_THROW(factory.Create(UnknownCurrency::Instance(), 1), KeyNotFoundError);
}

// Class and name must both be unique. Gem repeats its class, while FakeGem is a new class whose
// name is taken, so the refusal must come without a half-made entry. Both tables stay as SetUp
// left them, in the same order.
TEST_F(MoneyFactoryTest, RegisteringAClassOrANameTwiceFailsAndKeepsTheTables) {
  EXPECT_THROW(factory.Register<Gem>(), DuplicateKeyError);
  EXPECT_THROW(factory.Register<FakeGem>(), DuplicateKeyError);
  // The refused FakeGem left no class entry behind.
  EXPECT_THROW(factory.Create(FakeGem::Instance(), 1), KeyNotFoundError);
  ASSERT_EQ(factory.Currencies().size(), 2u);
  EXPECT_EQ(factory.Currencies()[0].get(), Shell::Instance().get());
  EXPECT_EQ(factory.Currencies()[1].get(), Gem::Instance().get());
}

TEST(MoneyExtTest, OfGoesThroughThePublishedFactory) {
  // The published factory is static and outlives a test, so it is cleared here and again at the
  // end. Without one, Of throws instead of making money.
  MoneyExt::Factory.reset();
  EXPECT_THROW(MoneyExt::Of(1, Gem::Instance()), std::logic_error);

  auto factory = std::make_shared<MoneyFactory>();
  factory->Register<Gem>();
  MoneyExt::Factory = factory;
  Money money = MoneyExt::Of(7, Gem::Instance());
  EXPECT_EQ(money.Type().get(), Gem::Instance().get());
  EXPECT_EQ(money.Amount(), Amount(7));
  // Of applies the same identity rule as Create.
  EXPECT_THROW(MoneyExt::Of(7, std::make_shared<const Gem>()), std::invalid_argument);
  MoneyExt::Factory.reset();
}

TEST(CurrencyTypeTest, UnknownIsNamedAndOneInstance) {
  EXPECT_EQ(UnknownCurrency::Instance()->Name(), "Unknown");
  EXPECT_EQ(UnknownCurrency::Instance().get(), UnknownCurrency().SingleInstance().get());
}

TEST(MoneyTest, NeedsACurrency) { EXPECT_THROW(Money(nullptr, 1), std::invalid_argument); }

}  // namespace
}  // namespace Cadmora::Currencies
