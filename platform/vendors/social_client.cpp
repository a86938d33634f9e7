/*
 * Simulates a social-network client in memory: Init finishes later through a timer, and
 * activations and events are accepted only once it has succeeded. The app id decides the outcome,
 * and the timer posts that outcome to the main thread, where the initialised flag is set.
 * ActivateApp and LogAppEvent check the flag first, so callers should wait for the Init callback.
 */
#include "platform/vendors/social_client.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/async/synchronization_context.h"
#include "platform/async/timer_service.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/reflect/type_registry.h"

namespace platform::vendors {

VANTRELS_REGISTER(SocialClientSettings, Object);

namespace {

// A string is returned without quotes, so the text "null" and an absent value look alike in the
// log.
std::string ValueText(const SocialValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return ToText(v);
        }
      },
      value);
}

}  // namespace

// The constructor is private, out of reach of std::make_shared; shared ownership is what makes
// weak_from_this work in Init.
std::shared_ptr<SocialClient> SocialClient::Create() { return std::shared_ptr<SocialClient>(new SocialClient()); }

std::shared_ptr<SocialClient> SocialClient::Shared() {
  static const std::shared_ptr<SocialClient> shared = Create();
  return shared;
}

const std::string& SocialClient::AppId() const {
  // Loaded at most once: a missing asset is cached as an empty id, and an id given to SetAppId
  // beforehand keeps the asset from being read.
  if (!appId_) {
    auto settings = Resources::Load<SocialClientSettings>(SocialClientSettings::Path);
    appId_ = settings ? settings->appId : std::string();
  }
  return *appId_;
}

bool SocialClient::IsValidAppId() const {
  const std::string& id = AppId();
  // "007" passes, while "", "000" and "12a" do not.
  const bool digits = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits && id.find_first_not_of('0') != std::string::npos;
}

void SocialClient::Init(std::function<void()> onInitComplete) {
  ++initCalls_;
  // Decided at the call, not at completion: a later SetAppId does not alter a pending Init, and a
  // scripted failure is used up even when the id is invalid.
  const bool succeeds = IsValidAppId() && !failNextInit_;
  failNextInit_ = false;
  // Weak, so a pending Init does not keep the client alive; if the client is gone by then,
  // onInitComplete is not called.
  std::weak_ptr<SocialClient> weak = weak_from_this();
  async::SynchronizationContext* main = &async::MainThread::Context();
  async::TimerService::Current()->Schedule(
      timing.initDelay, [weak, main, succeeds, done = std::move(onInitComplete)]() mutable {
        main->Post([weak, succeeds, done = std::move(done)] {
          auto client = weak.lock();
          if (!client) return;
          if (succeeds) {
            client->initialized_ = true;
            Debug::Log("Social: initialised");
          } else {
            Debug::LogError("Social: initialisation failed; the client is not initialised");
          }
          if (done) done();
        });
      });
}

void SocialClient::ActivateApp() {
  if (!initialized_) {
    Debug::LogError("Social: ActivateApp was called before the client was initialised");
    return;
  }
  ++activateCalls_;
  Debug::Log("Social: app activated");
}

void SocialClient::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                               std::optional<SocialParameters> parameters) {
  if (!initialized_) {
    Debug::LogError("Social: app event " + eventName + " was logged before the client was initialised; dropped");
    return;
  }
  std::string line = "Social: app event " + eventName;
  if (parameters && !parameters->empty()) line += " (" + DescribeParameters(*parameters) + ")";
  // The log text is built before this line because the parameters are moved away here.
  events_.push_back({eventName, valueToSum, std::move(parameters)});
  Debug::Log(line);
}

void SocialClient::SetAccessToken(std::optional<std::string> userId) {
  if (userId)
    token_ = SocialAccessToken{std::move(*userId)};
  else
    token_.reset();
}

std::string SocialClient::DescribeParameters(const SocialParameters& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters) {
    if (!text.empty()) text += ", ";
    text += key + "=" + ValueText(value);
  }
  return text;
}

}  // namespace platform::vendors
