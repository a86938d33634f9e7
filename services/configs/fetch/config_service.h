#pragma once
// A configuration service (a provider of configuration texts) and one connection
// to it. Services register themselves with the type registry under
// IConfigServiceProvider; the configuration module creates one of each.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/task.h"
#include "platform/reflect/reflectable.h"

namespace Cadmora::Configs {

class IConfigValueWrapper {
 public:
  virtual ~IConfigValueWrapper() = default;
  virtual std::string StringValue() const = 0;
};

// A read-only value; the two-argument form computes it once from the raw text.
class SimpleValueWrapper : public IConfigValueWrapper {
 public:
  explicit SimpleValueWrapper(std::string value) : value_(std::move(value)) {}
  SimpleValueWrapper(const std::string& raw, const std::function<std::string(const std::string&)>& preprocess)
      : value_(preprocess(raw)) {}
  std::string StringValue() const override { return value_; }

 private:
  std::string value_;
};

class ConfigValueWrapper : public IConfigValueWrapper {
 public:
  explicit ConfigValueWrapper(std::string value = {}) : value_(std::move(value)) {}
  std::string StringValue() const override { return value_; }
  void SetStringValue(std::string value) { value_ = std::move(value); }

 private:
  std::string value_;
};

// One connection to a service. FetchAsync may complete on any thread; the other
// calls are made by the completion handler, on that thread.
class IConfigServiceWrapper {
 public:
  virtual ~IConfigServiceWrapper() = default;
  virtual platform::async::Task<void> FetchAsync() = 0;
  virtual bool ApplyFetched() = 0;
  virtual std::vector<std::string> GetKeys(std::string_view configNamespace) = 0;
  // Throws KeyNotFoundException for a key the service does not hold.
  virtual std::shared_ptr<IConfigValueWrapper> GetValue(std::string_view key, std::string_view configNamespace) = 0;
  virtual void LogExceptionDetails(std::exception_ptr error) = 0;
};

class IConfigServiceProvider : public platform::reflect::Reflectable {
 public:
  virtual std::string Name() const = 0;
  virtual int Priority() const = 0;
  virtual std::shared_ptr<IConfigServiceWrapper> CreateWrapper() = 0;
};

}  // namespace Cadmora::Configs
