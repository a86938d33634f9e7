#pragma once
// A local stand-in for the social-network service client. Nothing leaves the
// machine: initialisation completes after a delay (on the main thread, on the
// virtual clock under EngineHarness), app activations and app events are recorded
// and logged.
//
// The client reads its own settings asset, "Settings/FacebookSettings", for the
// app id, as the real client reads its settings; initialisation succeeds only
// with a valid one. Tests script the rest: the app id (SetAppId), the signed-in
// user (SetAccessToken) and a failing initialisation (FailNextInit).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ordered_map.h"
#include "platform/reflect/reflector.h"

namespace platform::vendors {

// The client's settings asset.
class SocialClientSettings : public Object {
 public:
  static constexpr const char* Path = "Settings/FacebookSettings";

  std::string appId;

  void Reflect(reflect::Reflector& r) override { r.Field("appId", appId); }
};

// A value of an app event parameter: none, a flag, an integer, a number or a text.
using SocialValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using SocialParameters = OrderedMap<std::string, SocialValue>;

struct SocialAccessToken {
  std::string UserId;
};

struct SocialAppEvent {
  std::string name;
  std::optional<float> valueToSum;
  std::optional<SocialParameters> parameters;

  friend bool operator==(const SocialAppEvent&, const SocialAppEvent&) = default;
};

class SocialClient : public std::enable_shared_from_this<SocialClient> {
 public:
  struct Timing {
    double initDelay = 0.5;  // seconds from Init to its completion callback
  };

  static std::shared_ptr<SocialClient> Create();
  // The process's client, for code that is given none.
  static std::shared_ptr<SocialClient> Shared();

  Timing timing;

  // ---- the client's operations ----
  bool IsInitialized() const { return initialized_; }
  // Completes after timing.initDelay on the main thread: initialised when the app id
  // is valid (and no failure was scripted), then `onInitComplete` is called either way.
  void Init(std::function<void()> onInitComplete);
  // Recorded when initialised; an error is logged otherwise.
  void ActivateApp();
  // The signed-in user's token, or none.
  std::optional<SocialAccessToken> CurrentAccessToken() const { return token_; }
  // Recorded and logged when initialised; dropped with an error logged otherwise.
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                   std::optional<SocialParameters> parameters = std::nullopt);
  // True when the settings hold an app id of digits that is not zero.
  bool IsValidAppId() const;

  // ---- inspection ----
  int InitCalls() const { return initCalls_; }
  int ActivateCalls() const { return activateCalls_; }
  const std::vector<SocialAppEvent>& AppEvents() const { return events_; }

  // ---- scripting ----
  // Replaces the app id read from the settings asset.
  void SetAppId(std::string appId) { appId_ = std::move(appId); }
  void SetAccessToken(std::optional<std::string> userId);
  // The next initialisation completes without initialising the client.
  void FailNextInit() { failNextInit_ = true; }

  // The log text of one app event's parameters: "a=1, b=text".
  static std::string DescribeParameters(const SocialParameters& parameters);

 private:
  SocialClient() = default;
  const std::string& AppId() const;

  bool initialized_ = false;
  bool failNextInit_ = false;
  int initCalls_ = 0;
  int activateCalls_ = 0;
  mutable std::optional<std::string> appId_;  // read from the settings on first use
  std::optional<SocialAccessToken> token_;
  std::vector<SocialAppEvent> events_;
};

}  // namespace platform::vendors
