/*
 * Pins down how the container binds, creates, injects and runs objects, using the small types of
 * di_test_types.h. Each test builds its own container, binds contracts to it and then resolves
 * them. Comparing pointers shows whether an instance was shared, while the greetings "hello" and
 * "hi" show which concrete type answered. Failures arrive as InjectionError, and the tests compare
 * their text because it must name the type that is missing and the one that asked.
 */
#include "platform/di/di_container.h"

#include <gtest/gtest.h>

#include "tests/platform/di/di_test_types.h"

using namespace ditest;
using platform::di::DiContainer;
using platform::di::InjectionError;

namespace {

// Returns the message of an InjectionError, or an empty string when the action finishes normally,
// so a check for a given text also fails if nothing was thrown. Other exception types pass through
// and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InjectionError& e) {
    return e.what();
  }
  return "";
}

TEST(DiContainerScopes, TransientMakesOneInstancePerResolve) {
  auto c = DiContainer::Create();
  c->Bind<IGreeter>().To<Greeter>();
  // Both results stay alive until they are compared, so a reused address cannot make two instances
  // look like one.
  EXPECT_NE(c->Resolve<IGreeter>(), c->Resolve<IGreeter>());
}

TEST(DiContainerScopes, CachedKeepsOneInstancePerBinding) {
  auto c = DiContainer::Create();
  c->Bind<IGreeter>().To<Greeter>().AsCached();
  c->Bind<INamed>().To<Greeter>().AsCached();
  EXPECT_EQ(c->Resolve<IGreeter>(), c->Resolve<IGreeter>());
  // The two interfaces are separate bases of Greeter and sit at different addresses, so both
  // pointers are cast back to Greeter before the comparison.
  EXPECT_NE(dynamic_cast<Greeter*>(c->Resolve<IGreeter>().get()), dynamic_cast<Greeter*>(c->Resolve<INamed>().get()));
}

TEST(DiContainerScopes, SingleSharesOneInstanceAcrossBindingsOfTheType) {
  auto c = DiContainer::Create();
  // Unlike AsCached, which keeps an instance for each binding, AsSingle shares by concrete type,
  // so these two separate bindings end up with the same Greeter.
  c->Bind<IGreeter>().To<Greeter>().AsSingle();
  c->Bind<INamed>().To<Greeter>().AsSingle();
  EXPECT_EQ(dynamic_cast<Greeter*>(c->Resolve<IGreeter>().get()), dynamic_cast<Greeter*>(c->Resolve<INamed>().get()));
}

TEST(DiContainerBindings, SeveralContractsOfOneBindingShareItsInstance) {
  auto c = DiContainer::Create();
  c->Bind<IGreeter, INamed>().To<Greeter>().AsCached();
  auto greeter = c->Resolve<IGreeter>();
  EXPECT_EQ(dynamic_cast<Greeter*>(greeter.get()), dynamic_cast<Greeter*>(c->Resolve<INamed>().get()));
  EXPECT_EQ(greeter->Greet(), "hello");
}

TEST(DiContainerBindings, BindInterfacesToBindsTheRegisteredInterfacesOnly) {
  auto c = DiContainer::Create();
  c->BindInterfacesTo<Greeter>().AsSingle();
  EXPECT_EQ(c->Resolve<INamed>()->Name(), "greeter");
  EXPECT_EQ(dynamic_cast<Greeter*>(c->Resolve<IGreeter>().get()), dynamic_cast<Greeter*>(c->Resolve<INamed>().get()));
  // Greeter was used only to look up interfaces and is not itself a contract here. TryResolve
  // reports that with null where Resolve would throw.
  EXPECT_EQ(c->TryResolve<Greeter>(), nullptr);
}

TEST(DiContainerBindings, BindInterfacesAndSelfToAddsTheTypeItself) {
  auto c = DiContainer::Create();
  c->BindInterfacesAndSelfTo<Greeter>().AsSingle();
  auto self = c->Resolve<Greeter>();
  // Converting to IGreeter adjusts the pointer to that base, which makes it comparable with what
  // the interface contract returns.
  EXPECT_EQ(static_cast<IGreeter*>(self.get()), c->Resolve<IGreeter>().get());
}

TEST(DiContainerBindings, BindInterfacesToTakesAnInstanceOfItsOwnTypeOnly) {
  auto c = DiContainer::Create();
  auto given = std::make_shared<Greeter>();
  c->BindInterfacesTo<Greeter>().FromInstance(given);
  EXPECT_EQ(c->Resolve<INamed>().get(), static_cast<INamed*>(given.get()));
  EXPECT_EQ(c->Resolve<IGreeter>().get(), static_cast<IGreeter*>(given.get()));
  // OtherGreeter also implements IGreeter, but the instance has to be of the bound type, not
  // merely share an interface with it. The message shows the dotted C++ name, not the registered
  // name "DiTestGreeter".
  EXPECT_EQ(ErrorOf([&] { c->BindInterfacesTo<Greeter>().FromInstance(std::make_shared<OtherGreeter>()); }),
            "FromInstance of 'ditest.OtherGreeter' on a binding of 'ditest.Greeter'");
}

TEST(DiContainerBindings, BindInterfacesToOfAnUnregisteredTypeNamesIt) {
  auto c = DiContainer::Create();
  // OtherGreeter has no registration and so no interface list to bind. The error comes from the
  // bind call itself, before anything is resolved.
  EXPECT_NE(ErrorOf([&] { c->BindInterfacesTo<OtherGreeter>(); }).find("ditest.OtherGreeter"), std::string::npos);
}

TEST(DiContainerBindings, FromInstanceAndFromMethod) {
  auto c = DiContainer::Create();
  auto given = std::make_shared<Greeter>();
  c->Bind<INamed>().FromInstance(given);
  int calls = 0;
  c->Bind<IGreeter>().FromMethod([&](DiContainer&) {
    ++calls;
    return std::make_shared<OtherGreeter>();
  });
  EXPECT_EQ(c->Resolve<INamed>().get(), static_cast<INamed*>(given.get()));
  EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), "hi");
  c->Resolve<IGreeter>();
  EXPECT_EQ(calls, 2);  // transient by default
}

TEST(DiContainerBindings, WithIdSeparatesBindingsOfOneContract) {
  auto c = DiContainer::Create();
  c->Bind<IGreeter>().To<Greeter>().AsSingle();
  // The id keeps this binding out of the plain Resolve below, which would otherwise find two
  // candidates and fail as ambiguous.
  c->Bind<IGreeter>().To<OtherGreeter>().AsSingle().WithId("other");
  EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), "hello");
  EXPECT_EQ(c->ResolveId<IGreeter>("other")->Greet(), "hi");
}

// The two flags say where Greeter is bound beforehand; the expected greeting is "hi" only if the
// conditional OtherGreeter binding took effect.
struct IfNotBoundCase {
  const char* name;
  bool bindFirstInParent;
  bool bindFirstHere;
  const char* expected;
};

class DiContainerIfNotBound : public ::testing::TestWithParam<IfNotBoundCase> {};

TEST_P(DiContainerIfNotBound, AppliesOnlyWhenTheContractIsNotYetBound) {
  auto& p = GetParam();
  auto parent = DiContainer::Create();
  auto c = DiContainer::Create(parent);
  // The parent gets its binding after the child was created, yet the child still sees it, because
  // the parent is asked at the time of the lookup.
  if (p.bindFirstInParent) parent->Bind<IGreeter>().To<Greeter>().AsSingle();
  if (p.bindFirstHere) c->Bind<IGreeter>().To<Greeter>().AsSingle();
  // A binding in the parent counts as bound too, so in the BoundInParent case this one is dropped
  // and the greeting stays "hello".
  c->Bind<IGreeter>().To<OtherGreeter>().AsSingle().IfNotBound();
  EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiContainerIfNotBound,
                         ::testing::Values(IfNotBoundCase{"Unbound", false, false, "hi"},
                                           IfNotBoundCase{"BoundHere", false, true, "hello"},
                                           IfNotBoundCase{"BoundInParent", true, false, "hello"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiContainerNesting, ChildAsksItsParentAndItsOwnBindingsComeFirst) {
  auto parent = DiContainer::Create();
  parent->Bind<IGreeter>().To<Greeter>().AsSingle();
  parent->Bind<INamed>().To<Greeter>().AsSingle();
  auto child = DiContainer::Create(parent);
  child->Bind<IGreeter>().To<OtherGreeter>().AsSingle();
  EXPECT_EQ(child->Resolve<IGreeter>()->Greet(), "hi");
  // The child has no INamed binding, so it hands out the parent's own single instance and does not
  // create a second one.
  EXPECT_EQ(child->Resolve<INamed>(), parent->Resolve<INamed>());
  EXPECT_EQ(parent->Resolve<IGreeter>()->Greet(), "hello");
}

TEST(DiContainerNesting, TheContainerResolvesAsItself) {
  auto parent = DiContainer::Create();
  auto child = DiContainer::Create(parent);
  // No binding is made for DiContainer. The child answers with itself before its parent is asked.
  EXPECT_EQ(child->Resolve<DiContainer>(), child);
  EXPECT_EQ(child->parentContainer(), parent);
}

TEST(DiContainerInjection, ResolveAllListsBindingsInInstallationOrderThenTheParents) {
  auto parent = DiContainer::Create();
  parent->Bind<IGreeter>().To<Greeter>().AsSingle();
  auto c = DiContainer::Create(parent);
  c->Bind<IGreeter>().To<OtherGreeter>().AsSingle();
  // A binding with an id is left out of ResolveAll without one, so four bindings give three
  // entries: two from this container and one from its parent.
  c->Bind<IGreeter>().To<Greeter>().AsCached().WithId("elsewhere");
  c->Bind<IGreeter>().To<Greeter>().AsCached();
  auto list = c->ResolveAll<IGreeter>();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->Greet(), "hi");
  EXPECT_EQ(list[1]->Greet(), "hello");
  EXPECT_EQ(list[2], parent->Resolve<IGreeter>());
}

TEST(DiContainerInjection, InstantiateFillsMembersAndLazyResolvesOnFirstUse) {
  auto c = DiContainer::Create();
  c->Bind<IGreeter>().To<Greeter>().AsSingle();
  int namedMade = 0;
  // This binding is transient, so each resolve would raise the counter.
  c->Bind<INamed>().FromMethod([&](DiContainer&) {
    ++namedMade;
    return std::make_shared<Greeter>();
  });
  auto user = c->Instantiate<GreeterUser>();
  EXPECT_EQ(user->greeter->Greet(), "hello");
  ASSERT_EQ(user->all.size(), 1u);
  // The list holds the same single instance that was given to the plain member.
  EXPECT_EQ(user->all[0], user->greeter);
  EXPECT_EQ(namedMade, 0);
  EXPECT_EQ(user->named->Name(), "greeter");
  // The lazy member keeps what it resolved on first use. If it asked the container again, the
  // transient method would bring the count to 2.
  user->named.Value();
  EXPECT_EQ(namedMade, 1);
}

TEST(DiContainerInjection, ExtraValuesAreMatchedByTypeAndFillOneMemberEach) {
  auto c = DiContainer::Create();
  // The values are passed in another order than the members ask for them, so matching by type is
  // what puts "text", true and 7 in place.
  auto user = c->Instantiate<ValueUser>(std::string("text"), true, 7);
  EXPECT_TRUE(user->flag);
  EXPECT_EQ(user->text, "text");
  EXPECT_EQ(user->first, 7);
  EXPECT_EQ(user->second, 0);  // the one int went to the first member; the optional second found nothing
}

TEST(DiContainerInjection, AnObjectExtraMatchesItsRegisteredInterfaces) {
  auto c = DiContainer::Create();
  // Only IGreeter is bound, so the INamed that the object needs can come from nowhere but the
  // extra, through the interfaces registered for Greeter.
  c->Bind<IGreeter>().To<OtherGreeter>().AsSingle();
  auto extra = std::make_shared<Greeter>();
  auto user = c->Instantiate<NeedsMissing>(extra);
  EXPECT_EQ(user->named.get(), static_cast<INamed*>(extra.get()));
}

TEST(DiContainerInjection, ANullExtraOffersNothing) {
  auto c = DiContainer::Create();
  std::shared_ptr<Greeter> none;
  // A null pointer is not used to fill the member even though its static type would fit, so the
  // lookup goes on to the container and fails there.
  EXPECT_NE(ErrorOf([&] { c->Instantiate<NeedsMissing>(none); }).find("Unable to resolve 'ditest.INamed'"),
            std::string::npos);
}

TEST(DiContainerInjection, InjectFillsAnExistingObject) {
  auto c = DiContainer::Create();
  c->Bind<INamed>().To<Greeter>().AsSingle();
  // The caller owns this object and keeps it on the stack; the container fills its members but
  // does not create or hold it.
  NeedsMissing object;
  c->Inject(object);
  EXPECT_EQ(object.named->Name(), "greeter");
}

TEST(DiContainerInjection, OptionalMemberStaysEmptyWhenUnbound) {
  auto c = DiContainer::Create();
  EXPECT_EQ(c->Instantiate<OptionalUser>()->named, nullptr);
}

// The action makes its own bindings in a fresh container and ends with the call that should fail.
struct ErrorCase {
  const char* name;
  std::function<void(DiContainer&)> action;
  const char* text;
};

class DiContainerErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DiContainerErrors, NameWhatIsMissingAndWhoAsked) {
  auto c = DiContainer::Create();
  EXPECT_EQ(ErrorOf([&] { GetParam().action(*c); }), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiContainerErrors,
    ::testing::Values(
        ErrorCase{"MissingForMember", [](DiContainer& c) { c.Instantiate<NeedsMissing>(); },
                  "Unable to resolve 'ditest.INamed' while injecting into 'ditest.NeedsMissing'."},
        ErrorCase{"MissingResolve", [](DiContainer& c) { c.Resolve<INamed>(); }, "Unable to resolve 'ditest.INamed'."},
        ErrorCase{"MissingId", [](DiContainer& c) { c.ResolveId<INamed>("x"); },
                  "Unable to resolve 'ditest.INamed' with id 'x'."},
        ErrorCase{"Ambiguous",
                  [](DiContainer& c) {
                    // Making two bindings of one contract is allowed. The error comes only when a
                    // member asks for exactly one.
                    c.Bind<INamed>().To<Greeter>();
                    c.Bind<INamed>().To<Greeter>();
                    c.Instantiate<NeedsMissing>();
                  },
                  "Found more than one binding of 'ditest.INamed' where one was expected while injecting into "
                  "'ditest.NeedsMissing'."},
        ErrorCase{"Circular",
                  [](DiContainer& c) {
                    // With no To, the contract serves as its own concrete type. Creating it asks
                    // for the self member, which needs the same type again while it is still being
                    // made, so both names in the message are SelfLoop.
                    c.Bind<SelfLoop>().AsSingle();
                    c.Resolve<SelfLoop>();
                  },
                  "Circular dependency: 'ditest.SelfLoop' is needed to create itself while injecting into "
                  "'ditest.SelfLoop'."},
        ErrorCase{"AbstractWithoutConcrete",
                  [](DiContainer& c) {
                    // The bind call accepts an interface without a concrete type, and the error
                    // appears at Resolve, when there is nothing to create.
                    c.Bind<INamed>();
                    c.Resolve<INamed>();
                  },
                  "The binding of 'ditest.INamed' has no concrete type to create."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiContainerRoots, NonLazyIsMadeWithTheRootsAndLazyOnlyWhenAsked) {
  auto c = DiContainer::Create();
  int eager = 0, lazy = 0;
  c->Bind<IGreeter>()
      .FromMethod([&](DiContainer&) {
        ++eager;
        return std::make_shared<Greeter>();
      })
      .AsCached()
      .NonLazy();
  c->Bind<INamed>()
      .FromMethod([&](DiContainer&) {
        ++lazy;
        return std::make_shared<Greeter>();
      })
      .AsCached();
  // NonLazy alone creates nothing at bind time; the instance is made by ResolveRoots.
  EXPECT_EQ(eager, 0);
  c->ResolveRoots();
  EXPECT_EQ(eager, 1);
  EXPECT_EQ(lazy, 0);
  // The instance made with the roots is cached, so this resolve reuses it and the counter stays at
  // 1.
  c->Resolve<IGreeter>();
  EXPECT_EQ(eager, 1);
}

TEST(DiContainerRoots, QueuedObjectsAreInjectedWithTheRootsThenAtOnce) {
  auto c = DiContainer::Create();
  c->Bind<INamed>().To<Greeter>().AsSingle();
  auto early = std::make_shared<NeedsMissing>();
  // Before the roots are resolved, objects wait in the queue with their members unset. Afterwards
  // the same call injects straight away, as the late object shows.
  c->QueueForInject(early);
  EXPECT_EQ(early->named, nullptr);
  c->ResolveRoots();
  EXPECT_NE(early->named, nullptr);
  auto late = std::make_shared<NeedsMissing>();
  c->QueueForInject(late);
  EXPECT_NE(late->named, nullptr);
}

TEST(DiContainerServices, RunInBindingOrderAndDisposeOnlyWhatWasMade) {
  auto c = DiContainer::Create();
  auto journal = std::make_shared<Journal>();
  c->BindInstance(journal);
  // The service labelled "second" is bound first, so the expected lines show that binding order
  // decides and not the names.
  c->BindInterfacesTo<SecondService>().AsSingle();
  c->BindInterfacesTo<FirstService>().AsSingle();
  c->Initialize();
  c->Tick();
  c->LateTick();
  c->Dispose();
  // A repeated Dispose adds no further lines to the journal.
  c->Dispose();
  EXPECT_EQ(journal->lines,
            (std::vector<std::string>{"second.Initialize", "first.Initialize", "second.Tick", "first.Tick",
                                      "second.LateTick", "first.LateTick", "second.Dispose", "first.Dispose"}));
}

TEST(DiContainerServices, ParentServicesAreNotRunByTheChild) {
  auto parent = DiContainer::Create();
  auto journal = std::make_shared<Journal>();
  parent->BindInstance(journal);
  parent->BindInterfacesTo<FirstService>().AsSingle();
  auto child = DiContainer::Create(parent);
  // The journal is bound only in the parent, and this service still gets it from there.
  // FirstService leaves no lines, since the child runs its own services only.
  child->BindInterfacesTo<SecondService>().AsSingle();
  child->Initialize();
  child->Tick();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"second.Initialize", "second.Tick"}));
}

}  // namespace
