/*
 * Drives a Saver over two fake services that share one registry and one injector, in both
 * directions: CreateSave collects their records into a save, and LoadFromSave hands records back
 * to them. The fakes write their calls to a shared Trace, so a test can compare the order of
 * Deserialize, OnPostLoad and Serialize across services. Registration order matters: level comes
 * before purse, and the expected component positions and trace lines follow from that. The last
 * test builds its own registry around a service that has no injector.
 */
#include <gtest/gtest.h>

#include "fake_saveables.h"
#include "log_capture.h"
#include "services/saves/general/saver.h"

namespace Cadmora::Saves::Testing {
namespace {

using platform::json::FromUnixMilliseconds;

class SaverTest : public ::testing::Test {
 protected:
  // The members declared below are already built when this body runs. The registry is assigned
  // before Initialize, and level is initialized before purse; the tests rely on that order, with
  // level's record at index 0 of a save and purse's at index 1.
  SaverTest() {
    injector->AutoRegisterSaves();
    level.SaveablesRegistry = registry;
    purse.SaveablesRegistry = registry;
    level.Initialize();
    purse.Initialize();
  }

  // Records keep the order given here, which may differ from the registry's. savedAtMs becomes the
  // header time from which the time since the save is measured.
  std::shared_ptr<Data::SaveData> SaveWith(std::vector<std::shared_ptr<ISaveComponent>> records, int64_t savedAtMs) {
    auto model = std::make_shared<Data::SaveModel>(Data::SerializationHeader(FromUnixMilliseconds(savedAtMs), 8));
    model->Components = std::move(records);
    return std::make_shared<Data::LocalSaveData>(model, false);
  }
  static std::shared_ptr<LevelSave> LevelRecord(int level) {
    auto r = std::make_shared<LevelSave>();
    r->Level = level;
    return r;
  }
  static std::shared_ptr<PurseSave> PurseRecord(int count) {
    auto r = std::make_shared<PurseSave>();
    r->count = count;
    return r;
  }

  // Declared before the services because their initializers take it.
  Trace trace;
  LevelService level{"level", trace};
  PurseService purse{"purse", trace};
  std::shared_ptr<SaveablesRegistry> registry = std::make_shared<SaveablesRegistry>();
  std::shared_ptr<SaveInjector> injector = std::make_shared<SaveInjector>();
  // Declared last because its initializer reads registry and injector, and members are built in
  // declaration order.
  Saver saver{registry, injector};
};

TEST_F(SaverTest, CreateSaveTakesEveryRecordInRegistryOrder) {
  level.value = 4;
  purse.value = 7;
  auto before = std::chrono::system_clock::now();
  auto save = saver.CreateSave();
  EXPECT_TRUE(save->IsLocalSave());
  ASSERT_EQ(save->Result->Components.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<LevelSave>(save->Result->Components[0])->Level, 4);
  EXPECT_EQ(std::dynamic_pointer_cast<PurseSave>(save->Result->Components[1])->count, 7);
  EXPECT_GE(save->Result->TimeStamp(), before);
  EXPECT_EQ(save->Result->Header.Version, 8);
}

TEST_F(SaverTest, ASaveableThatGivesNoRecordFailsTheSave) {
  purse.serializeNull = true;
  try {
    saver.CreateSave();
    // Reached only if CreateSave returns. FAIL records the failure and leaves the test, so the
    // catch below cannot mistake it for the expected error.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Null came from Cadmora.Saves.Testing.PurseService");
  }
}

TEST_F(SaverTest, InitialSaveStartsEveryServiceFromItsInitialRecordWithoutPostLoad) {
  saver.LoadFromSave(Data::InitialSaveData());
  // The whole trace is compared, so a single OnPostLoad line would fail the test.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"level.Deserialize 10", "purse.Deserialize 3"}));
}

TEST_F(SaverTest, AppliesRecordsThenPostLoadWithTheTimeSinceTheSave) {
  auto savedAt = std::chrono::system_clock::now() - std::chrono::hours(2);
  // Records are given purse first, yet the trace expects level first: the registry's order
  // decides, not the save's. Both records are applied before the first OnPostLoad, so a post-load
  // step finds the other service loaded too.
  auto save = SaveWith({PurseRecord(5), LevelRecord(6)}, platform::json::ToUnixMilliseconds(savedAt));
  saver.LoadFromSave(*save);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"level.Deserialize 6", "purse.Deserialize 5", "level.OnPostLoad",
                                                   "purse.OnPostLoad"}));
  ASSERT_EQ(trace.sinceSave.size(), 2u);
  EXPECT_GE(trace.sinceSave[0], std::chrono::hours(2));
  // The extra minute leaves time for the test to run; without an upper bound a far too long span
  // would pass.
  EXPECT_LT(trace.sinceSave[0], std::chrono::hours(2) + std::chrono::minutes(1));
}

TEST_F(SaverTest, AMissingRecordStartsThatServiceAloneFromItsInitialRecord) {
  saver.LoadFromSave(*SaveWith({PurseRecord(5)}, 0));
  EXPECT_EQ(level.value, 10);
  EXPECT_EQ(purse.value, 5);
}

TEST_F(SaverTest, ASaveFromTheFutureGivesANegativeTimeSinceSave) {
  auto future = std::chrono::system_clock::now() + std::chrono::hours(1);
  // No records are given, but this is not an InitialSaveData, so post-load still runs. It gets
  // about minus one hour, not a value clamped to zero.
  saver.LoadFromSave(*SaveWith({}, platform::json::ToUnixMilliseconds(future)));
  ASSERT_FALSE(trace.sinceSave.empty());
  EXPECT_LT(trace.sinceSave[0], TimeSpan::zero());
}

TEST_F(SaverTest, ARecordThatFailsDoesNotCostTheLaterServicesTheirRecords) {
  LogCapture log;
  // The fake fails on the value 6 only, so the record is refused while the initial record, 10, can
  // still be applied.
  level.failOn = 6;
  saver.LoadFromSave(*SaveWith({LevelRecord(6), PurseRecord(5)}, 0));
  EXPECT_EQ(level.value, 10);  // its initial record
  EXPECT_EQ(purse.value, 5);   // applied although an earlier record failed
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"Error during deserializing: std.runtime_error: bad record for level",
                                      "Could not insert into Cadmora.Saves.Testing.LevelService"}));
  // The next save carries the later services' stored state, not a blank one.
  auto next = saver.CreateSave();
  EXPECT_EQ(std::dynamic_pointer_cast<PurseSave>(next->Result->Components[1])->count, 5);
  // Serialize is the last line, so the OnPostLoad looked for below ran before this save was made,
  // despite the failed record.
  EXPECT_EQ(trace.lines.back(), "purse.Serialize");
  EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "purse.OnPostLoad"), trace.lines.end());
}

TEST_F(SaverTest, AFailingInitialRecordIsLoggedAndTheOthersStillLoad) {
  LogCapture log;
  level.failOn = 6;
  purse.failOn = 3;  // its initial record's value
  // There is no purse record, so purse turns to its initial 3, which is set to fail as well. level
  // fails on 6 and recovers with 10.
  saver.LoadFromSave(*SaveWith({LevelRecord(6)}, 0));
  EXPECT_EQ(level.value, 10);
  ASSERT_EQ(log.Errors().size(), 5u);
  EXPECT_EQ(log.Errors()[4],
            "Could not start Cadmora.Saves.Testing.PurseService from its initial record: bad record for purse");
  EXPECT_EQ(trace.lines.back(), "purse.OnPostLoad");
}

TEST_F(SaverTest, PostLoadIsToldTheLoadsTimeAndTheFailureFlagFollowsTheLastLoad) {
  LogCapture log;
  level.failOn = 6;
  struct Load {
    const char* name;
    std::shared_ptr<Data::SaveData> save;
    bool failures;
  };
  // Two hours back, so a post-load time wrongly taken from the save would lie before the load
  // began and fail the check.
  const auto savedAt = std::chrono::system_clock::now() - std::chrono::hours(2);
  const int64_t savedAtMs = platform::json::ToUnixMilliseconds(savedAt);
  // In this order: each load must set or clear what the one before left.
  const std::vector<Load> loads = {
      {"a record that cannot be applied", SaveWith({LevelRecord(6), PurseRecord(5)}, savedAtMs), true},
      {"a good load", SaveWith({LevelRecord(7), PurseRecord(5)}, savedAtMs), false},
      {"failing again", SaveWith({LevelRecord(6)}, savedAtMs), true},
      {"a new player's start", std::make_shared<Data::InitialSaveData>(), false},
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(load.name);
    // Drops the times left by the previous load, so the size check counts this load alone.
    trace.postLoadNow.clear();
    const auto before = std::chrono::system_clock::now();
    saver.LoadFromSave(*load.save);
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(saver.LastLoadHadFailures(), load.failures);
    for (const auto& now : trace.postLoadNow) {
      EXPECT_GE(now, before) << "the load's time, not the save's";
      EXPECT_LE(now, after);
    }
    EXPECT_EQ(trace.postLoadNow.size(), load.save->IsInitial() ? 0u : 2u);
  }
}

TEST(SaverNoInjector, ASaveableWithoutAnInjectorFailsWithItsText) {
  auto registry = std::make_shared<SaveablesRegistry>();
  StrangerService stranger;
  // The registry gets a plain address, so stranger must live as long as saver uses it; declared
  // before saver, it is destroyed after it.
  registry->Register(&stranger);
  Saver saver(registry, std::make_shared<SaveInjector>());
  try {
    saver.CreateSave();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "No save injector found for type Cadmora.Saves.Testing.StrangerService - probably, you forget to "
              "register type");
  }
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
