#pragma once
// The running application version and whether this is the first run of it. The
// version seen at the previous start is kept in the preference "_version".
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/services.h"
#include "services/configs/cache/app_version.h"

namespace Cadmora::Configs {

class IVersionProvider {
 public:
  virtual ~IVersionProvider() = default;
  virtual AppVersion CurrentVersion() const = 0;
  virtual bool IsNewVersion() const = 0;
  virtual AppVersion ParseVersionString(std::string_view text) const = 0;
};

class VersionProvider : public IVersionProvider, public platform::di::IInitializable {
 public:
  static constexpr std::string_view Key = "_version";

  // The running version is the application's, or the given text (tests).
  VersionProvider() = default;
  explicit VersionProvider(std::string appVersion) : appVersion_(std::move(appVersion)) {}

  // Reads the running version (the application's) and the stored one, then stores
  // the running one, so only the first start of a version reports it as new.
  void Initialize() override;

  AppVersion CurrentVersion() const override { return currentVersion_; }
  bool IsNewVersion() const override { return isNewVersion_; }
  AppVersion ParseVersionString(std::string_view text) const override { return Parse(text); }

  // Pieces split at "."; a piece that is not a decimal int reads as 0; pieces
  // after the third are ignored; an empty text is 0.0.0.
  static AppVersion Parse(std::string_view text);

 private:
  std::optional<std::string> appVersion_;
  AppVersion currentVersion_;
  bool isNewVersion_ = false;
};

}  // namespace Cadmora::Configs
