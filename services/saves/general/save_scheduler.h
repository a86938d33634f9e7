#pragma once
// SaveScheduler: at most one save per frame, written in the late-tick phase so
// that every change of the frame is in it, and only when one was asked for.
#include <memory>

#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/saves/general/save_context.h"
#include "services/saves/general/save_scheduler_contract.h"
#include "services/saves/general/saver.h"
#include "services/saves/worker/save_worker.h"

namespace Cadmora::Saves {

class SaveScheduler : public ISaveScheduler, public platform::di::ILateTickable, public platform::reflect::Reflectable {
 public:
  SaveScheduler() = default;
  SaveScheduler(std::shared_ptr<ISaveContext> context, std::shared_ptr<Worker::ISaveWorker> worker,
                std::shared_ptr<ISaver> saver)
      : SaveContext(std::move(context)), SaveWorker(std::move(worker)), Saver(std::move(saver)) {}

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(SaveContext);
    r.Inject(SaveWorker);
    r.Inject(Saver);
  }

  // Any number of requests in one frame make one save.
  void ScheduleSave() override { frameSaveRequested = true; }
  void LateTick() override { CheckForSave(); }
  // What the late tick does: a blocked save is dropped with a warning naming the
  // blockers; otherwise the saver's save goes to the worker.
  void CheckForSave();

  std::shared_ptr<ISaveContext> SaveContext;
  std::shared_ptr<Worker::ISaveWorker> SaveWorker;
  std::shared_ptr<ISaver> Saver;

 private:
  bool frameSaveRequested = false;
};

}  // namespace Cadmora::Saves
