/*
 * Feeds pairs of local and remote saves to the automatic solver and checks both the status and
 * which of the two objects comes back, then does the same for the forced solvers. Make builds a
 * side in one of four states, with a save time and optional metadata, and the small metadata
 * classes supply the comparison outcomes. Results are compared as shared pointers, so a solver
 * that returned an equal copy would fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fixture_records.h"
#include "services/saves/conflicts/conflict_solver.h"

namespace Cadmora::Saves::Testing {
namespace {

using namespace Conflicts;
using Data::LocalSaveData;
using Data::RemoteSaveData;
using Data::SaveData;
using Data::SaveMeta;

// Metadata with a rank: equal ranks are equal, the higher rank is best.
class RankMeta final : public Data::SaveMetaOf<RankMeta> {
 public:
  explicit RankMeta(int rank) : rank(rank) {}
  int rank;

 protected:
  bool IsEqualToInternal(const RankMeta& other) const override { return rank == other.rank; }
  // The first member of the result says the two are equally good, the second carries the better
  // one. This class never reports a tie: with equal ranks it names itself the better, so a tie has
  // to come from RankedNoteMeta.
  Data::CompareResult CompareToInternal(const RankMeta& other) const override {
    return {false, rank >= other.rank ? shared_from_this() : other.shared_from_this()};
  }
};
// Serves as a second kind of metadata. The table only sets it against a RankMeta, which neither of
// its methods can take, so the solver has to cope with two kinds that cannot be compared.
class OtherMeta final : public Data::SaveMetaOf<OtherMeta> {
 protected:
  bool IsEqualToInternal(const OtherMeta&) const override { return true; }
  Data::CompareResult CompareToInternal(const OtherMeta&) const override { return {true, nullptr}; }
};

// Metadata that can be equally good without being identical: the rank decides, the
// note is only compared for identity.
class RankedNoteMeta final : public Data::SaveMetaOf<RankedNoteMeta> {
 public:
  RankedNoteMeta(int rank, std::string note) : rank(rank), note(std::move(note)) {}
  int rank;
  std::string note;

 protected:
  bool IsEqualToInternal(const RankedNoteMeta& other) const override {
    return rank == other.rank && note == other.note;
  }
  // Equal ranks give a tie with no winner even when the notes differ: (3, "a") and (3, "b") are
  // not equal, yet neither is better.
  Data::CompareResult CompareToInternal(const RankedNoteMeta& other) const override {
    if (rank == other.rank) return {true, nullptr};
    return {false, rank > other.rank ? shared_from_this() : other.shared_from_this()};
  }
};

// Corrupted and Empty have no model and differ only in the flag passed along. NoRecords has a
// model with a header but no components, and Records holds one LevelSave.
enum class Side { Corrupted, Empty, NoRecords, Records };

// T picks the local or the remote type, while the return type is the shared base so that both fit
// into a SolveCase. The time and the metadata are ignored for Corrupted and Empty, which return
// before a model exists.
template <class T>
std::shared_ptr<SaveData> Make(Side side, int64_t ms = 0, std::shared_ptr<SaveMeta> meta = nullptr) {
  if (side == Side::Corrupted) return std::make_shared<T>(nullptr, true);
  if (side == Side::Empty) return std::make_shared<T>(nullptr, false);
  auto model =
      std::make_shared<Data::SaveModel>(Data::SerializationHeader(platform::json::FromUnixMilliseconds(ms), 8));
  if (side == Side::Records) model->Components.push_back(std::make_shared<LevelSave>());
  model->Meta = std::move(meta);
  return std::make_shared<T>(model, false);
}

enum class Winner { None, Local, Remote };

struct SolveCase {
  const char* name;
  std::shared_ptr<SaveData> local, remote;
  ConflictSolveStatus status;
  Winner winner;
};

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, FirstRuleThatAppliesDecides) {
  const auto& c = GetParam();
  auto result = AutoConflictSolver().Solve(c.local, c.remote);
  EXPECT_EQ(result.Status, c.status);
  // None turns into a null pointer, so a row without a winner also checks that no save is handed
  // back.
  auto expected = c.winner == Winner::Local ? c.local : c.winner == Winner::Remote ? c.remote : nullptr;
  EXPECT_EQ(result.Result, expected);
}

// Shorthands that fix the side's type, so a row reads as local, then remote. A time left out is 0
// and metadata left out is null.
auto L = [](Side s, int64_t ms = 0, std::shared_ptr<SaveMeta> m = nullptr) { return Make<LocalSaveData>(s, ms, m); };
auto R = [](Side s, int64_t ms = 0, std::shared_ptr<SaveMeta> m = nullptr) { return Make<RemoteSaveData>(s, ms, m); };
// Makes a new object on each call, so two equal ranks in a row are equal by value and not by
// identity.
auto Rank = [](int r) { return std::make_shared<RankMeta>(r); };

// The rows show the precedence: unusable sides first, then metadata, with the save time deciding
// only between equal metadata. NoMetadataTakesRemote sets local time 9 against remote time 1 to
// show that time does not count there, and in BetterLocalMetadata rank 5 at time 1 beats rank 1 at
// time 2. One corrupted and one empty side report BothEmpty, since BothCorrupted needs both.
INSTANTIATE_TEST_SUITE_P(
    Table, Solve,
    ::testing::Values(
        SolveCase{"BothCorrupted", L(Side::Corrupted), R(Side::Corrupted), ConflictSolveStatus::BothCorrupted,
                  Winner::None},
        SolveCase{"BothEmpty", L(Side::Empty), R(Side::Empty), ConflictSolveStatus::BothEmpty, Winner::None},
        SolveCase{"RecordsDroppedOnBothSidesCountAsEmpty", L(Side::NoRecords), R(Side::NoRecords),
                  ConflictSolveStatus::BothEmpty, Winner::None},
        SolveCase{"OneCorruptedOneEmpty", L(Side::Corrupted), R(Side::Empty), ConflictSolveStatus::BothEmpty,
                  Winner::None},
        SolveCase{"LocalEmpty", L(Side::Empty), R(Side::Records), ConflictSolveStatus::Solved, Winner::Remote},
        SolveCase{"RemoteEmpty", L(Side::Records), R(Side::Corrupted), ConflictSolveStatus::Solved, Winner::Local},
        SolveCase{"NoMetadataTakesRemote", L(Side::Records, 9), R(Side::Records, 1), ConflictSolveStatus::Solved,
                  Winner::Remote},
        SolveCase{"EqualMetadataTakesTheLaterSave", L(Side::Records, 1, Rank(1)), R(Side::Records, 2, Rank(1)),
                  ConflictSolveStatus::Solved, Winner::Remote},
        SolveCase{"EqualMetadataAndTimeTakesLocal", L(Side::Records, 2, Rank(1)), R(Side::Records, 2, Rank(1)),
                  ConflictSolveStatus::Solved, Winner::Local},
        SolveCase{"BetterLocalMetadata", L(Side::Records, 1, Rank(5)), R(Side::Records, 2, Rank(1)),
                  ConflictSolveStatus::Solved, Winner::Local},
        SolveCase{"BetterRemoteMetadata", L(Side::Records, 3, Rank(1)), R(Side::Records, 2, Rank(5)),
                  ConflictSolveStatus::Solved, Winner::Remote},
        // Taking the remote (or the later) save here would throw away the player's local progress.
        SolveCase{"EquallyGoodButNotIdenticalKeepsLocal", L(Side::Records, 1, std::make_shared<RankedNoteMeta>(3, "a")),
                  R(Side::Records, 2, std::make_shared<RankedNoteMeta>(3, "b")), ConflictSolveStatus::Solved,
                  Winner::Local},
        SolveCase{"NotIdenticalAndRemoteBetter", L(Side::Records, 2, std::make_shared<RankedNoteMeta>(3, "a")),
                  R(Side::Records, 1, std::make_shared<RankedNoteMeta>(4, "b")), ConflictSolveStatus::Solved,
                  Winner::Remote},
        SolveCase{"MetadataOfTwoKindsTakesRemote", L(Side::Records, 3, Rank(1)),
                  R(Side::Records, 2, std::make_shared<OtherMeta>()), ConflictSolveStatus::Solved, Winner::Remote}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForcedSolvers, TakeTheirSideWhateverItHolds) {
  // The automatic solver would give this pair to the remote side, so getting the empty local save
  // back shows that the forced solver ignores the content.
  auto local = L(Side::Empty), remote = R(Side::Records);
  EXPECT_EQ(LocalOnlyConflictSolver().Solve(local, remote).Result, local);
  EXPECT_EQ(LocalOnlyConflictSolver().Solve(local, remote).Status, ConflictSolveStatus::Forced);
  EXPECT_EQ(RemoteOnlyConflictSolver().Solve(local, remote).Result, remote);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
