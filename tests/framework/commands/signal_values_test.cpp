/*
 * Checks how the contents of a fired signal reach the commands of its sequence. A signal lists its
 * values in Reflect, CollectSignalValues turns them into injectable values, and the commands
 * receive them by type along with the journal. The tests cover copying, null objects and the order
 * of the values. The last one chains two sequences through SignalWrapper.
 */
#include <gtest/gtest.h>

#include "framework/commands/signal_wrapper.h"
#include "platform/di/signal_values.h"
#include "platform/di/value_inject.h"
#include "tests/framework/commands/sequence_fixture.h"

namespace commandstest {
namespace {

using platform::LogLevel;

struct Payload {
  std::string name;
};

// Plain values go through Field, while the payload goes through Offer, which makes the object it
// points to available by its own type.
struct Carrying {
  bool SkippingHomeWindow = false;
  std::string id;
  std::shared_ptr<Payload> payload;
  void Reflect(platform::reflect::Reflector& r) {
    r.Field("SkippingHomeWindow", SkippingHomeWindow);
    r.Field("id", id);
    platform::di::Offer(r, payload);
  }
};

// Injection goes by type alone, so the member names need not match: skipping receives
// SkippingHomeWindow, the one bool of the signal.
struct ReceivesValues : Journaled<Cadmora::Commands::Command> {
  bool skipping = false;
  std::string id;
  std::shared_ptr<Payload> payload;
  void Reflect(platform::reflect::Reflector& r) override {
    Journaled::Reflect(r);
    r.Inject(skipping);
    r.Inject(id);
    r.Inject(payload);
  }
  platform::async::Task<> Execute() override {
    Note(std::string(skipping ? "True" : "False") + " " + id + " " + payload->name);
    return platform::async::Task<>::CompletedTask();
  }
};

class SignalValues : public SequenceTest {
 protected:
  // The base constructor has already resolved the bus, so the extra signal can be declared here,
  // before a test binds to it.
  SignalValues() { bus->DeclareSignal<Carrying>(); }
};

TEST_F(SignalValues, CommandsReceiveTheFieldsAndObjectsOfTheSignalByType) {
  Bind<Carrying>().To<ReceivesValues>().To<ReceivesValues>();
  container->ResolveRoots();
  bus->Fire(Carrying{true, "reward", std::make_shared<Payload>(Payload{"level 3"})});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"True reward level 3", "True reward level 3"}));
}

// ReceivesValues is created only after the unlock, when fired has been changed and destroyed.
// "late" and "kept" can therefore come only from the sequence's own copy.
TEST_F(SignalValues, TheSequenceKeepsItsOwnCopyOfTheSignalWhileItWaits) {
  Bind<Carrying>().To<Locked>().To<ReceivesValues>();
  container->ResolveRoots();
  {
    Carrying fired{false, "late", std::make_shared<Payload>(Payload{"kept"})};
    bus->Fire(fired);
    fired.id = "changed";
  }
  journal->UnlockAt(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "False late kept"}));
}

// With a null payload there is nothing of type Payload to inject, so creation fails before Execute
// could dereference it.
TEST_F(SignalValues, ANullObjectOffersNothingSoTheCommandCannotBeMade) {
  Bind<Carrying>().To<ReceivesValues>();
  container->ResolveRoots();
  bus->Fire(Carrying{true, "x", nullptr});
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Texts(LogLevel::Exception),
            (std::vector<std::string>{"platform::di::InjectionError: Unable to resolve 'commandstest.(anonymous "
                                      "namespace).Payload' while injecting into 'commandstest.(anonymous "
                                      "namespace).ReceivesValues'."}));
}

// The third value has the type Payload, not shared_ptr<Payload>. TestSignal has no Reflect and
// gives an empty list.
TEST(SignalValueCollection, PropertiesAndFieldsInTheOrderReflectListsThem) {
  auto signal = std::make_shared<Carrying>(Carrying{true, "id", std::make_shared<Payload>()});
  auto values = platform::di::CollectSignalValues(signal);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].views.at(0).type, typeid(bool));
  EXPECT_EQ(values[1].views.at(0).type, typeid(std::string));
  EXPECT_EQ(values[2].views.at(0).type, typeid(Payload));
  EXPECT_TRUE(platform::di::CollectSignalValues(std::make_shared<TestSignal>()).empty());
}

// Fires OtherSignal; OtherSignal's sequence waits in Locked, so this one goes on.
TEST_F(SequenceTest, SignalWrapperStartsTheOtherSequenceBeforeMovingOn) {
  Bind<OtherSignal>().To<Locked>().To<SecondTail>();
  Bind().To<NorwickGames::Game::Flow::SignalWrapper<OtherSignal>>().To<Tail>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "Tail.run"}));
  journal->UnlockAt(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "Tail.run", "SecondTail.run"}));
}

}  // namespace
}  // namespace commandstest
