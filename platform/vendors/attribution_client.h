#pragma once
// A local stand-in for the install-attribution service client. Nothing leaves the
// machine: events are recorded and logged, and the "conversion data" (where the
// install came from) is a scripted answer delivered to the receiver some time
// after Start, on the main thread, as a real client would deliver it. Under
// EngineHarness the delay runs on the virtual clock.
//
// Unscripted, a started client reports an organic first launch. Tests script a
// different answer (SetConversionResponse: given JSON, or a failure) or push a
// callback at once (Deliver...).
//
// The developer key is kept only to decide whether initialisation succeeds; it is
// never written to the log. The client's own log (Log) reaches the engine log only
// while the debug flag is set: it carries attribution data (click ids, costs)
// that has no business in a release log. Every line is still recorded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_map.h"

namespace platform::vendors {

// The client's four callbacks, all on the main thread.
class IAttributionReceiver {
 public:
  virtual ~IAttributionReceiver() = default;
  virtual void OnConversionDataReceived(const std::string& conversionData) = 0;  // JSON text
  virtual void OnConversionDataFailed(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void OnAppOpenAttributionFailed(const std::string& error) = 0;
};

class AttributionClient : public std::enable_shared_from_this<AttributionClient> {
 public:
  using EventValues = OrderedMap<std::string, std::string>;

  struct Timing {
    double conversionDelay = 1.0;  // seconds from Start to the conversion callback
  };

  // What the conversion request answers: the JSON text, or the error of a failure.
  struct ConversionResponse {
    bool succeeded = true;
    std::string text;

    static ConversionResponse Data(std::string json) { return {true, std::move(json)}; }
    static ConversionResponse Failure(std::string error) { return {false, std::move(error)}; }
  };
  static constexpr const char* OrganicFirstLaunch =
      R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";

  struct SentEvent {
    std::string name;
    EventValues values;
    bool beforeStart = false;  // sent while the client was not started: never delivered

    friend bool operator==(const SentEvent&, const SentEvent&) = default;
  };

  struct LogLine {
    std::string methodName;
    std::string text;

    friend bool operator==(const LogLine&, const LogLine&) = default;
  };

  static std::shared_ptr<AttributionClient> Create();
  // The process's client, for code that is given none.
  static std::shared_ptr<AttributionClient> Shared();

  Timing timing;

  // ---- the client's operations ----
  void SetIsDebug(bool debug);
  // Without a developer key the client logs an error and stays uninitialised.
  void InitSdk(std::string developerKey, std::string appId, std::weak_ptr<IAttributionReceiver> receiver);
  // Starts an initialised client once; the conversion answer follows after timing.conversionDelay.
  void StartSdk();
  void SendEvent(const std::string& eventName, const EventValues& values);
  void SetCurrencyCode(std::string currencyCode);
  // The client's own log line "Attribution: <methodName>: <text>".
  void Log(std::string_view methodName, std::string_view text);

  // ---- inspection ----
  bool IsDebug() const { return debug_; }
  bool IsInitialized() const { return initialized_; }
  bool IsStarted() const { return started_; }
  const std::string& AppId() const { return appId_; }
  const std::string& CurrencyCode() const { return currencyCode_; }
  int InitCalls() const { return initCalls_; }
  int StartCalls() const { return startCalls_; }
  const std::vector<SentEvent>& SentEvents() const { return events_; }
  const std::vector<LogLine>& ClientLog() const { return log_; }
  // Whether the receiver given at initialisation is still there.
  bool HasReceiver() const { return !receiver_.expired(); }

  // ---- scripting ----
  // The answer a later start delivers (the default is OrganicFirstLaunch).
  void SetConversionResponse(ConversionResponse response) { response_ = std::move(response); }
  // Each delivers one callback to the receiver on the main thread, in a later frame.
  void DeliverConversionData(std::string json);
  void FailConversionData(std::string error);
  void DeliverAppOpenAttribution(std::string data);
  void FailAppOpenAttribution(std::string error);

 private:
  AttributionClient() = default;
  // Runs `call` with the receiver on the main thread after `seconds` of real time,
  // while both this client and the receiver live.
  void ToReceiver(double seconds, std::function<void(IAttributionReceiver&)> call);

  bool debug_ = false;
  bool initialized_ = false;
  bool started_ = false;
  bool warnedBeforeStart_ = false;
  int initCalls_ = 0;
  int startCalls_ = 0;
  std::string developerKey_;
  std::string appId_;
  std::string currencyCode_;
  std::weak_ptr<IAttributionReceiver> receiver_;
  ConversionResponse response_ = ConversionResponse::Data(OrganicFirstLaunch);
  std::vector<SentEvent> events_;
  std::vector<LogLine> log_;
};

}  // namespace platform::vendors
