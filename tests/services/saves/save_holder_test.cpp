/*
 * Tests the hand-over of the initial save to whoever waits for it, and the tables that register
 * save records. RetreiveAsync and SetSave may come in either order, and a retrieval uses the save
 * up, so the next one waits for another SetSave. On duplicates the two tables differ: the injector
 * keeps the first entry and logs an error, while SaveTypes lets the last one win.
 */
#include <gtest/gtest.h>

#include "fixture_records.h"
#include "log_capture.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/general/save_injector.h"

namespace Cadmora::Saves::Testing {
namespace {

TEST(SaveHolder, ARetrievalAfterSetSaveCompletesAtOnce) {
  SaveHolder holder;
  auto save = std::make_shared<Data::InitialSaveData>();
  holder.SetSave(save);
  auto task = holder.RetreiveAsync();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), save);
}

TEST(SaveHolder, ARetrievalWaitsForSetSaveAndALaterOneForALaterSetSave) {
  SaveHolder holder;
  auto first = holder.RetreiveAsync();
  EXPECT_FALSE(first.IsCompleted());
  auto a = std::make_shared<Data::InitialSaveData>();
  holder.SetSave(a);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), a);

  // The first retrieval has taken a, so this one must not complete with it again; it stays open
  // until b is set.
  auto second = holder.RetreiveAsync();
  EXPECT_FALSE(second.IsCompleted());
  auto b = std::make_shared<Data::InitialSaveData>();
  holder.SetSave(b);
  EXPECT_EQ(second.Result(), b);
}

TEST(SaveHolder, RestoringWithoutASnapshotFails) {
  SaveHolder holder;
  try {
    holder.RestoreSnapshot();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Trying to restore null snapshot!");
  }
  auto save = std::make_shared<Data::InitialSaveData>();
  // MakeSnapshot sets the save aside, and RestoreSnapshot then makes it available as SetSave
  // would, so the retrieval has its result.
  holder.MakeSnapshot(save);
  holder.RestoreSnapshot();
  EXPECT_EQ(holder.RetreiveAsync().Result(), save);
  EXPECT_THROW(holder.RestoreSnapshot(), std::runtime_error);  // the snapshot is forgotten
}

TEST(SaveInjectorRegistration, ReportsEachRecordAndRejectsDuplicates) {
  SaveInjector injector;
  auto entries = SaveComponentAttributes::All();
  const SaveComponentInfo* level = nullptr;
  // Looked up by name, so neither the order of the entries nor further registered records affect
  // the test.
  for (auto* e : entries)
    if (e->Name == "TestLevel") level = e;
  ASSERT_TRUE(level);
  LogCapture log;
  // Passing one entry twice gives one injector, one name in the report and one error for the
  // repeat.
  injector.AutoRegisterSaves({level, level});
  EXPECT_EQ(injector.InjectorCount(), 1u);
  EXPECT_EQ(log.Infos(), std::vector<std::string>{
                             "Register saves:\nCadmora.Saves.Testing.LevelSave save are successfully registed\n"});
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"trying to add duplicate injector: Cadmora.Saves.Testing.LevelSave, ignoring"});
}

}  // namespace
}  // namespace Cadmora::Saves::Testing

namespace Cadmora::Saves::Testing {
namespace {

TEST(SaveTypes, TheClassRegisteredLastKeepsAName) {
  // FindByName returns the address of one of these locals, so they have to outlive the table.
  SaveComponentInfo first, second;
  first.Name = second.Name = "Shared";
  first.Type = typeid(LevelSave);
  second.Type = typeid(PurseSave);
  // The second entry takes the name over in both directions: "Shared" leads to PurseSave, and
  // LevelSave can no longer be found by its type.
  SaveTypes table({&first, &second});
  EXPECT_EQ(table.FindByName("Shared"), &second);
  EXPECT_EQ(table.FindByType(typeid(LevelSave)), nullptr);  // its records are no longer written
  EXPECT_EQ(table.FindByName("Other"), nullptr);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
