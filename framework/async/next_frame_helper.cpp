/*
 * Jobs are stamped with the frame number when enqueued and kept in one deque, shared by the static
 * methods and the pump's Update. Stamps are appended in time order, so Update only has to look at
 * the front. Enqueue does not create the pump, so jobs wait until Initialize has run.
 */
#include "framework/async/next_frame_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/reflect/type_registry.h"

VANTRELS_REGISTER(NextFrameHelper, platform::Component);

namespace {
platform::Ref<platform::GameObject> pumpObject;
}

std::deque<NextFrameHelper::Job>& NextFrameHelper::Queue() {
  static std::deque<Job> queue;
  return queue;
}

void NextFrameHelper::Initialize() {
  if (pumpObject) return;
  auto go = platform::GameObject::Create("NextFrameHelper");
  go->AddComponent<NextFrameHelper>();
  platform::SceneManager::DontDestroyOnLoad(go.get());
  pumpObject = platform::Ref<platform::GameObject>(go);
}

void NextFrameHelper::Enqueue(std::function<void()> action) {
  Queue().push_back({platform::Time::frameCount(), std::move(action)});
}

size_t NextFrameHelper::pendingCount() { return Queue().size(); }

void NextFrameHelper::Update() {
  int frame = platform::Time::frameCount();
  auto& queue = Queue();
  // Stops at the first job stamped with this frame: with stamps 7, 7, 8 in frame 8, two run and
  // the third stays.
  while (!queue.empty() && queue.front().frame != frame) {
    // Removed before it runs: a failing job leaves the pump with its error, and the
    // rest run in the next frame.
    auto action = std::move(queue.front().action);
    queue.pop_front();
    action();
  }
}

void NextFrameHelper::Shutdown() {
  Queue().clear();
  pumpObject = nullptr;
}

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { NextFrameHelper::Shutdown(); });
