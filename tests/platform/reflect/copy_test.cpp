/*
 * Checks CopyReflected on two components of the same type that sit on different objects. Members
 * named in Reflect take the source's values, and the enabled flag comes along, while a member left
 * out of Reflect keeps what the target had. Copied references point at the very objects the source
 * pointed at. Components of different types are refused with an exception.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/reflect/copy.h"
#include "platform/reflect/reflector.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::reflect::Reflector;

class CopyTrigger : public Component {
 public:
  float radius = 1.0f;
  std::vector<std::string> tags{"a"};
  Ref<GameObject> owner;
  std::vector<Ref<GameObject>> ignored;
  std::shared_ptr<int> injected;  // not reflected as a field: never copied
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("radius", radius);
    r.Field("tags", tags);
    r.Ref("owner", owner);
    r.Ref("ignored", ignored);
  }
};
class CopyOther : public Component {};

TEST(CopyReflected, CopiesFieldsAndKeepsReferencesPointingAtTheSameObjects) {
  auto a = GameObject::CreateDetached("A");
  auto b = GameObject::CreateDetached("B");
  auto* from = a->AddComponent<CopyTrigger>();
  auto* to = b->AddComponent<CopyTrigger>();
  from->radius = 4.5f;
  from->tags = {"x", "y"};
  from->SetEnabled(false);
  from->owner = Ref<GameObject>(a);
  from->ignored = {Ref<GameObject>(b), Ref<GameObject>()};
  // The target starts with three assigned entries against the source's two, so the copy has to
  // shorten the list and overwrite an assigned entry with an empty one.
  to->ignored = {Ref<GameObject>(a), Ref<GameObject>(a), Ref<GameObject>(a)};
  to->injected = std::make_shared<int>(7);

  platform::reflect::CopyReflected(*from, *to);

  EXPECT_FLOAT_EQ(to->radius, 4.5f);
  EXPECT_EQ(to->tags, (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(to->enabled());
  EXPECT_EQ(to->owner.get(), a.get());
  ASSERT_EQ(to->ignored.size(), 2u);  // the list is replaced, not merged
  EXPECT_EQ(to->ignored[0].get(), b.get());
  EXPECT_FALSE(to->ignored[1].assigned());
  ASSERT_NE(to->injected, nullptr);
  EXPECT_EQ(*to->injected, 7);
  // Copying must not carry over which object the component belongs to.
  EXPECT_EQ(to->gameObject(), b.get());
}

TEST(CopyReflected, RefusesDifferentTypes) {
  CopyTrigger trigger;
  CopyOther other;
  EXPECT_THROW(platform::reflect::CopyReflected(trigger, other), std::invalid_argument);
}

}  // namespace
