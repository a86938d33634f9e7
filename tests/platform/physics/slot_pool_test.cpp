/*
 * Checks where a pool puts its objects and when it destroys them, using blocks of four and a type
 * that counts its destructor calls. Pool handles release their object when reset or cleared.
 */
#include "platform/physics/slot_pool.h"

#include <gtest/gtest.h>

#include <vector>

using platform::physics_detail::SlotPool;

namespace {

// The counter lives outside the object, so it can still be read once the object is gone.
struct Counted {
  explicit Counted(int v, int& gone) : value(v), destroyed(&gone) {}
  ~Counted() { ++*destroyed; }
  int value;
  int* destroyed;
};

TEST(SlotPool, ObjectsLieSideBySideInTheOrderMadeAndAFreedPlaceIsTakenFirst) {
  int gone = 0;
  SlotPool<Counted, 4> pool;
  auto a = pool.Make(1, gone);
  auto b = pool.Make(2, gone);
  auto c = pool.Make(3, gone);
  EXPECT_EQ(b.get(), a.get() + 1);
  EXPECT_EQ(c.get(), b.get() + 1);
  EXPECT_EQ(pool.live(), 3u);

  Counted* place = b.get();
  b.reset();
  EXPECT_EQ(gone, 1) << "released objects are destroyed at once";
  EXPECT_EQ(pool.live(), 2u);
  auto d = pool.Make(4, gone);
  EXPECT_EQ(d.get(), place);
  EXPECT_EQ(d->value, 4);
  EXPECT_EQ(a->value, 1);
  EXPECT_EQ(c->value, 3);
}

TEST(SlotPool, AFullBlockStartsAnotherAndEveryObjectStaysWhole) {
  int gone = 0;
  {
    SlotPool<Counted, 4> pool;
    std::vector<SlotPool<Counted, 4>::Ptr> made;
    for (int i = 0; i < 10; ++i) made.push_back(pool.Make(i, gone));
    EXPECT_EQ(pool.live(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->value, i);
    // Within a block they follow each other; the fifth starts a new block.
    EXPECT_EQ(made[3].get(), made[0].get() + 3);
    // Frees 0, 2, 4, 6 and 8, leaving holes in all three blocks (4 + 4 + 2 objects). The final
    // count of 10 shows that no object was destroyed twice or missed.
    for (int i = 0; i < 10; i += 2) made[static_cast<size_t>(i)].reset();
    EXPECT_EQ(gone, 5);
    EXPECT_EQ(pool.live(), 5u);
    made.clear();
  }
  EXPECT_EQ(gone, 10);
}

}  // namespace
