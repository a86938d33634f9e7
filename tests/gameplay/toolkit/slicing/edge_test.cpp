/*
 * Checks that two Edge values compare equal when either end of one has exactly the same position
 * as either end of the other. A table of edge pairs runs through one parameterised test, which
 * tries ==, != and the swapped order, and a separate test shows that this equality does not carry
 * along a chain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/toolkit/slicing/edge.h"

using NorwickGames::Drummel::Edge;

namespace {

const glm::vec3 kA{0, 0, 0}, kB{1, 0, 0}, kC{1, 1, 0}, kD{0, 1, 0};

struct EqualityCase {
  const char* label;
  Edge a, b;
  bool equal;
};

class EdgeEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(EdgeEquality, MeansSharingAnEndExactly) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a == c.b, c.equal) << c.label;
  EXPECT_EQ(c.a != c.b, !c.equal) << c.label;
  EXPECT_EQ(c.b == c.a, c.equal) << c.label << " (symmetric)";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeEquality,
    ::testing::Values(
        EqualityCase{"first end to first end", {kA, kB}, {kA, kC}, true},
        EqualityCase{"first end to second end", {kA, kB}, {kC, kA}, true},
        EqualityCase{"second end to first end", {kA, kB}, {kB, kC}, true},
        EqualityCase{"second end to second end", {kA, kB}, {kC, kB}, true},
        EqualityCase{"the same segment reversed", {kA, kB}, {kB, kA}, true},
        EqualityCase{"no shared end", {kA, kB}, {kC, kD}, false},
        EqualityCase{"an end one bit away", {kA, kB}, {glm::vec3(std::nextafter(1.0f, 2.0f), 0.0f, 0.0f), kC}, false},
        EqualityCase{"texture coordinates play no part", {kA, kB, {0, 0}, {0, 0}}, {kB, kC, {5, 5}, {6, 6}}, true}));

// ab and bc meet at kB and bc and cd meet at kC, yet ab and cd have no end in common.
TEST(EdgeEquality, IsNotTransitive) {
  const Edge ab{kA, kB}, bc{kB, kC}, cd{kC, kD};
  EXPECT_TRUE(ab == bc);
  EXPECT_TRUE(bc == cd);
  EXPECT_FALSE(ab == cd);
}

}  // namespace
