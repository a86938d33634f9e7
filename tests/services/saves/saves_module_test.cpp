// The module "Cadmora.Saves" in a container: its bindings, its check of the
// serialization settings, and the "Enable saves" start hook.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/application.h"

#include "framework/debug/debug_options.h"
#include "platform/core/resources.h"
#include "platform/di/di_container.h"
#include "platform/testing/engine_harness.h"
#include "platform/testing/temp_folder.h"
#include "services/saves/conflicts/conflict_solver.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/flow/start_processing_saves_command.h"
#include "services/saves/flow/wait_and_apply_save_command.h"
#include "services/saves/general/save_scheduler.h"
#include "services/saves/saves_installer.h"
#include "services/saves/worker/local_save_worker.h"

namespace Cadmora::Saves::Testing {
namespace {

using platform::di::DiContainer;

// Installs the save bindings into a new container for each test, so blockers and single instances
// do not carry over from one test to the next.
class SavesModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // The toggle options are bound by hand because the start hook's Initializer has them injected.
    // SetContainer must come before InstallBindings, which needs a container to bind into, and
    // ResolveRoots comes last, when the bindings exist.
    container->Bind<Debug::DebugOptions::ToggleOptions>().AsSingle();
    installer.SetContainer(container);
    installer.InstallBindings();
    container->ResolveRoots();
  }

  // Declared first, so it is set up before the container and torn down after it.
  platform::testing::EngineHarness harness;
  std::shared_ptr<DiContainer> container = DiContainer::Create();
  SavesInstaller installer;
};

TEST_F(SavesModule, BindsOneInstanceOfEachPieceAndTwoStorageWorkersOnOneFile) {
  // One object has to serve both interfaces; otherwise a request made through ISaveScheduler would
  // not reach the object that ticks. The tickable is cast back to ISaveScheduler because two base
  // parts of one object can have different addresses.
  EXPECT_EQ(container->Resolve<ISaveScheduler>().get(),
            static_cast<ISaveScheduler*>(
                std::dynamic_pointer_cast<SaveScheduler>(container->Resolve<platform::di::ILateTickable>()).get()));
  EXPECT_EQ(container->Resolve<ISaver>(), container->Resolve<ISaver>());
  auto local = std::dynamic_pointer_cast<Worker::LocalSaveWorker>(container->ResolveId<Worker::ISaveIoWorker>("Local"));
  auto remote =
      std::dynamic_pointer_cast<Worker::LocalSaveWorker>(container->ResolveId<Worker::ISaveIoWorker>("Remote"));
  ASSERT_TRUE(local && remote);
  // Two separate workers on the same path, so the local and the remote origin both lead to one
  // file.
  EXPECT_NE(local, remote);
  EXPECT_EQ(local->path(), harness.dataPath() / "save.dat");
  EXPECT_EQ(remote->path(), local->path());
  EXPECT_TRUE(container->Resolve<ISaveContext>()->IsBlocked());
  EXPECT_TRUE(harness.HasLogContaining("Register saves:\n"));
}

TEST_F(SavesModule, TheStartCommandsResolveAndRunAgainstTheRealFile) {
  // The container builds each command, so a missing binding would show up here. The order is that
  // of a real start: read, apply, then unblock. Each result is expected to be complete on return,
  // so nothing has to wait.
  auto read = container->Instantiate<Flow::StartProcessingSavesCommand>();
  EXPECT_TRUE(read->Execute().IsCompletedSuccessfully());
  auto apply = container->Instantiate<Flow::WaitAndApplySaveCommand>();
  EXPECT_TRUE(apply->Execute().IsCompletedSuccessfully());
  auto unblock = container->Instantiate<Flow::TryUnblockSavesCommand>();
  EXPECT_TRUE(unblock->Execute().IsCompletedSuccessfully());
  EXPECT_FALSE(container->Resolve<ISaveContext>()->IsBlocked());
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

TEST_F(SavesModule, TheShippedSettingsVerify) { EXPECT_TRUE(installer.Verify().Verified); }

TEST_F(SavesModule, TheStartHookOffersTheToggleToTheInertOverlay) {
  // Set before Prepare, so that the hook runs as it would in a release build.
  platform::Application::OverrideBuild(platform::BuildKind::Release, platform::RuntimePlatform::Android);
  SavesInstaller::Initializer initializer;
  container->Inject(initializer);
  ASSERT_TRUE(initializer.ToggleOptions);
  initializer.Prepare();
  EXPECT_TRUE(initializer.ToggleOptions->Options().empty());  // the overlay keeps nothing
  // Only Initial is listed, so offering the toggle adds no Debug blocker by itself.
  EXPECT_EQ(container->Resolve<ISaveContext>()->SaveBlockers(),
            std::vector<SaveBlockingContext>{SaveBlockingContext::Initial});
}

TEST_F(SavesModule, TheEnableSavesToggleOffThenOnSavesAsBefore) {
  auto context = container->Resolve<ISaveContext>();
  // Initial is lifted first; otherwise IsBlocked would stay true whatever the toggle does.
  context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
  auto option = SavesInstaller::Initializer::EnableSavesOption(context);
  EXPECT_EQ(option->Name(), "Enable saves");
  EXPECT_TRUE(option->Default);
  // SaveContext logs an error when a context that is not blocking is lifted. The option must
  // therefore not pass this call on, and the empty error log at the end depends on it.
  option->OnValueChanged(true);  // on while not blocked: nothing to lift, no error
  EXPECT_FALSE(context->IsBlocked());
  option->OnValueChanged(false);
  EXPECT_EQ(context->SaveBlockers(), std::vector<SaveBlockingContext>{SaveBlockingContext::Debug});
  option->OnValueChanged(true);
  EXPECT_FALSE(context->IsBlocked());
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

struct VersionCase {
  const char* name;
  const char* asset;  // null: no asset
  // Expected messages in order. An empty list also means that Verified should be true.
  std::vector<std::string> errors;
};

class SerializationVersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SerializationVersionCheck, ReportsEachProblem) {
  auto root = platform::testing::UniqueTempFolder("serialization_version_check");
  // A folder left by an earlier run could still hold an asset and spoil the case that expects
  // none.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Settings");
  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before Verify reads it.
  if (GetParam().asset) std::ofstream(root / "Settings/SerializationVersion.json") << GetParam().asset;
  platform::Resources::SetRoot(root);
  // No container is set and no bindings are installed: Verify needs only the resources.
  SavesInstaller installer;
  auto result = installer.Verify();
  // The root is reset before the folder is deleted, so later tests do not load from a path that is
  // gone.
  platform::Resources::SetRoot({});
  std::filesystem::remove_all(root);
  EXPECT_EQ(result.Verified, GetParam().errors.empty());
  // Errors is optional, and an absent one is compared as an empty list.
  EXPECT_EQ(result.Errors.value_or(std::vector<std::string>{}), GetParam().errors);
}

// The two checks are independent. With 0 and 0 the first passes, since 0 is not below 0, but the
// second fails; 7 and 8 do the reverse. -1 and 3 fail both, and the message about the minimum
// comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, SerializationVersionCheck,
    ::testing::Values(
        VersionCase{"Valid", R"({"currentVersion": 9, "minimumVersion": 8})", {}},
        VersionCase{"Missing",
                    nullptr,
                    {"Please, add SerializationVersion asset to Resources/Settings via Create menu "
                     "(Cadmora/Saves/Serialization "
                     "Version)"}},
        VersionCase{"CurrentBelowMinimum",
                    R"({"currentVersion": 7, "minimumVersion": 8})",
                    {"Current serialization version is less than minimum"}},
        VersionCase{"Zero",
                    R"({"currentVersion": 0, "minimumVersion": 0})",
                    {"Serialization version is less than or equal to 0. Please make sure version is positive number"}},
        VersionCase{"BothProblems",
                    R"({"currentVersion": -1, "minimumVersion": 3})",
                    {"Current serialization version is less than minimum",
                     "Serialization version is less than or equal to 0. Please make sure version is positive number"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Cadmora::Saves::Testing
