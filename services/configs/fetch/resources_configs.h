#pragma once
// The configuration service over the built-in text assets under "Configs/": the
// asset name is the key, the text the configuration.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/configs/fetch/config_service.h"

namespace Cadmora::Configs {

class ResourcesConfigWrapper : public IConfigServiceWrapper {
 public:
  static constexpr std::string_view Folder = "Configs";

  // Reads every text asset at once; two assets of one name fail the fetch.
  platform::async::Task<void> FetchAsync() override;
  bool ApplyFetched() override { return true; }
  std::vector<std::string> GetKeys(std::string_view configNamespace) override;
  // The stored text with every "<NEWLINE>" turned into "\r\n".
  std::shared_ptr<IConfigValueWrapper> GetValue(std::string_view key, std::string_view configNamespace) override;
  void LogExceptionDetails(std::exception_ptr error) override;

  static std::string ReplaceNewLineMarkers(const std::string& text);

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

class ResourcesConfigs : public IConfigServiceProvider {
 public:
  std::string Name() const override { return "Resources Configs"; }
  int Priority() const override { return 0; }
  std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override { return std::make_shared<ResourcesConfigWrapper>(); }
};

}  // namespace Cadmora::Configs
