/*
 * Gives tests a fixed current version and a fixed new-version flag, while version text is still
 * parsed by the real VersionProvider, so stored versions are read as usual.
 */
#pragma once
#include "services/configs/cache/version_provider.h"

namespace Cadmora::Configs::testing {

class FakeVersionProvider : public IVersionProvider {
 public:
  FakeVersionProvider(AppVersion current, bool isNew) : current_(current), isNew_(isNew) {}
  AppVersion CurrentVersion() const override { return current_; }
  bool IsNewVersion() const override { return isNew_; }
  AppVersion ParseVersionString(std::string_view text) const override { return VersionProvider::Parse(text); }

 private:
  AppVersion current_;
  bool isNew_;
};

}  // namespace Cadmora::Configs::testing
