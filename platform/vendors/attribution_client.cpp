/*
 * Records what callers send and answers through the receiver's callbacks. The order matters:
 * InitSdk stores the key and a weak receiver, then StartSdk takes effect once and schedules the
 * scripted conversion answer through ToReceiver. SendEvent accepts events at any time but marks
 * those sent before the start. The scripted Deliver and Fail methods also use ToReceiver and check
 * neither step, so they need only a live receiver from InitSdk.
 */
#include "platform/vendors/attribution_client.h"

#include <utility>

#include "platform/async/synchronization_context.h"
#include "platform/async/timer_service.h"
#include "platform/core/log.h"

namespace platform::vendors {

namespace {

std::string Describe(const std::string& eventName, const AttributionClient::EventValues& values) {
  std::string line = "Attribution: event " + eventName;
  if (values.empty()) return line;
  // Name "win" with level=3 gives "Attribution: event win (level=3)"; without values the brackets
  // are left out.
  line += " (";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) line += ", ";
    first = false;
    line += key + "=" + value;
  }
  return line + ")";
}

}  // namespace

// ToReceiver takes a weak handle to the client, which needs it to be owned by a shared_ptr.
std::shared_ptr<AttributionClient> AttributionClient::Create() {
  return std::shared_ptr<AttributionClient>(new AttributionClient());
}

std::shared_ptr<AttributionClient> AttributionClient::Shared() {
  static const std::shared_ptr<AttributionClient> shared = Create();
  return shared;
}

void AttributionClient::ToReceiver(double seconds, std::function<void(IAttributionReceiver&)> call) {
  // As with the ad-mediation stand-in: the timer fires wherever the timer service
  // runs it, the call itself always goes through the main context. Weak handles
  // on both ends: a client or receiver gone meanwhile simply hears nothing.
  std::weak_ptr<AttributionClient> weak = weak_from_this();
  async::SynchronizationContext* main = &async::MainThread::Context();
  async::TimerService::Current()->Schedule(seconds, [weak, main, call = std::move(call)]() mutable {
    main->Post([weak, call = std::move(call)] {
      auto alive = weak.lock();
      if (!alive) return;
      // The receiver is looked up at delivery, not when the call was scheduled, so a callback
      // still pending goes to whichever receiver the latest successful InitSdk stored.
      if (auto receiver = alive->receiver_.lock()) call(*receiver);
    });
  });
}

void AttributionClient::SetIsDebug(bool debug) { debug_ = debug; }

void AttributionClient::InitSdk(std::string developerKey, std::string appId,
                                std::weak_ptr<IAttributionReceiver> receiver) {
  ++initCalls_;
  // Returns before any stored state changes, so a repeat call without a key leaves an earlier
  // initialisation and its receiver in place.
  if (developerKey.empty()) {
    Debug::LogError("Attribution: no developer key was given; the client is not initialised");
    return;
  }
  developerKey_ = std::move(developerKey);
  appId_ = std::move(appId);
  receiver_ = std::move(receiver);
  initialized_ = true;
  Debug::Log("Attribution: initialised");
}

void AttributionClient::StartSdk() {
  ++startCalls_;
  if (!initialized_) {
    Debug::LogError("Attribution: start was called before a successful initialisation; the client is not started");
    return;
  }
  // Further starts are counted, but they schedule no second conversion answer.
  if (started_) return;
  started_ = true;
  Debug::Log("Attribution: started");
  // Copied at the start, so a SetConversionResponse made during the delay does not change the
  // answer already on its way.
  const ConversionResponse response = response_;
  ToReceiver(timing.conversionDelay, [response](IAttributionReceiver& receiver) {
    if (response.succeeded)
      receiver.OnConversionDataReceived(response.text);
    else
      receiver.OnConversionDataFailed(response.text);
  });
}

void AttributionClient::SendEvent(const std::string& eventName, const EventValues& values) {
  const bool beforeStart = !started_;
  // The flag is fixed at the moment of sending; a later start does not alter events already
  // recorded.
  events_.push_back({eventName, values, beforeStart});
  Debug::Log(Describe(eventName, values));
  if (beforeStart && !warnedBeforeStart_) {
    // Once per client: the lost events are visible without flooding the log.
    warnedBeforeStart_ = true;
    Debug::LogWarning("Attribution: events are sent while the client is not started; they are not delivered");
  }
}

void AttributionClient::SetCurrencyCode(std::string currencyCode) { currencyCode_ = std::move(currencyCode); }

void AttributionClient::Log(std::string_view methodName, std::string_view text) {
  log_.push_back({std::string(methodName), std::string(text)});
  if (debug_) Debug::Log("Attribution: " + std::string(methodName) + ": " + std::string(text));
}

void AttributionClient::DeliverConversionData(std::string json) {
  // A delay of zero still goes through the timer and the main context. The lambda owns the text
  // because it runs after this method's parameter is gone.
  ToReceiver(0, [json = std::move(json)](IAttributionReceiver& r) { r.OnConversionDataReceived(json); });
}

void AttributionClient::FailConversionData(std::string error) {
  ToReceiver(0, [error = std::move(error)](IAttributionReceiver& r) { r.OnConversionDataFailed(error); });
}

void AttributionClient::DeliverAppOpenAttribution(std::string data) {
  ToReceiver(0, [data = std::move(data)](IAttributionReceiver& r) { r.OnAppOpenAttribution(data); });
}

void AttributionClient::FailAppOpenAttribution(std::string error) {
  // The text is passed on as given, and no client state changes, so each of these callbacks can be
  // scripted repeatedly.
  ToReceiver(0, [error = std::move(error)](IAttributionReceiver& r) { r.OnAppOpenAttributionFailed(error); });
}

}  // namespace platform::vendors
