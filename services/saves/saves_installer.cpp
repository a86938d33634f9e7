/*
 * Wires the save services into the container, checks the serialization settings and offers a debug
 * toggle. Services are bound by type for the container to build, except the storage workers, the
 * injector and the converter, which are built here and handed over ready. The toggle works through
 * the save context alone, by adding or lifting one blocker.
 */
#include "services/saves/saves_installer.h"

#include <algorithm>

#include "platform/core/resources.h"
#include "platform/reflect/reflector.h"
#include "services/saves/conflicts/conflict_solver.h"
#include "services/saves/converters/save_converter.h"
#include "services/saves/data/serialization.h"
#include "services/saves/flow/save_holder.h"
#include "services/saves/general/save_injector.h"
#include "services/saves/general/save_scheduler.h"
#include "services/saves/general/saver.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"
#include "services/saves/worker/local_save_worker.h"
#include "services/saves/worker/save_pipeline.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves {

using namespace Worker;
using Core::Modules::ModuleVerificationResult;

VANTRELS_MODULE(SavesInstaller, "Cadmora.Saves", Core::Modules::ModuleOrder::Saves);

void SavesInstaller::InstallBindings() {
  auto& container = Container();
  container.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().AsSingle();
  container.Bind<SaveHolder>().AsSingle();
  container.Bind<Conflicts::IAutoConflictSolver>().To<Conflicts::AutoConflictSolver>().AsSingle();
  container.Bind<SavePipeline>().AsSingle();
  container.Bind<ISaver>().To<Saver>().AsSingle();
  container.Bind<ISaveContext>().To<SaveContext>().AsSingle();
  container.BindInterfacesTo<SaveScheduler>().AsSingle();
  container.Bind<ISaveWorker>().To<SaveWorker>().AsSingle();
  container.Bind<Packers::ISavePacker>().To<Packers::SavePacker>().AsSingle();
  container.Bind<Parsers::ISaveParser>().To<Parsers::SaveParser>().AsSingle();
  // Two storage workers, each an instance of its own, on the same file.
  container.Bind<ISaveIoWorker>().FromInstance(std::make_shared<LocalSaveWorker>()).WithId(kRemoteOriginId);
  // The id is what tells this binding from the one above, as both use the same interface.
  container.Bind<ISaveIoWorker>().FromInstance(std::make_shared<LocalSaveWorker>()).WithId(kLocalOriginId);

  auto injector = std::make_shared<SaveInjector>();
  // Filled before it is bound, so whoever receives the injector finds the registration done.
  injector->AutoRegisterSaves();
  container.Bind<ISaveInjector>().FromInstance(injector);

  auto converter = std::make_shared<Converters::SaveConverter>();
  converter->AddConverter(std::make_shared<Converters::DropOlderSavesConverter>(Data::Serialization::MinimumVersion()));
  container.Bind<Converters::ISaveConverter>().FromInstance(converter);
}

std::shared_ptr<Core::Modules::IModuleInitializer> SavesInstaller::ModuleInitializer() {
  return std::make_shared<Initializer>();  // injected by the start sequence
}

std::vector<ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
  // Nothing can be compared without the asset, so this one error is returned alone; the checks
  // below add up instead.
  auto asset = platform::Resources::Load<Data::SerializationVersion>(Data::kSerializationVersionPath);
  if (!asset)
    return {
        ModuleVerificationResult::HasError("Please, add SerializationVersion asset to Resources/Settings via Create "
                                           "menu (Cadmora/Saves/Serialization Version)")};
  std::vector<ModuleVerificationResult> results;
  // With current 2 and minimum 3 only this test fails; with current 0 and minimum 1 both this and
  // the next one do, and two errors are reported.
  if (asset->currentVersion < asset->minimumVersion)
    results.push_back(ModuleVerificationResult::HasError("Current serialization version is less than minimum"));
  if (asset->currentVersion <= 0 || asset->minimumVersion <= 0)
    results.push_back(ModuleVerificationResult::HasError(
        "Serialization version is less than or equal to 0. Please make sure version is positive number"));
  // A pass is reported as a result of its own, so the list is never empty.
  if (results.empty()) results.push_back(ModuleVerificationResult::NoErrors());
  return results;
}

void SavesInstaller::Initializer::Reflect(platform::reflect::Reflector& r) {
  r.InjectOptional(ToggleOptions);
  r.Inject(SaveContext);
}

void SavesInstaller::Initializer::Prepare() {
  // ToggleOptions and SaveContext must be injected through Reflect before this runs; without the
  // options no toggle is made.
  if (ToggleOptions) ToggleOptions->AddOption(EnableSavesOption(SaveContext));
}

std::shared_ptr<Debug::DebugOptions::ToggleOption> SavesInstaller::Initializer::EnableSavesOption(
    std::shared_ptr<ISaveContext> context) {
  auto option = std::make_shared<Debug::DebugOptions::ToggleOption>();
  option->name = "Enable saves";
  option->Default = true;
  // The callback holds its own share of the context, so the context lives at least as long as the
  // callback.
  option->OnValueChanged = [context = std::move(context)](bool enabled) {
    if (enabled) {
      // Lifting is asked for only when the Debug blocker is there: off then on adds and removes
      // it, while on with no such blocker does nothing. Blockers of other kinds do not count here.
      const auto& blockers = context->SaveBlockers();
      if (std::find(blockers.begin(), blockers.end(), SaveBlockingContext::Debug) != blockers.end())
        context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
    } else {
      context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    }
  };
  return option;
}

}  // namespace Cadmora::Saves
