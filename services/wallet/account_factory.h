#pragma once
// IAccountFactory: makes accounts with their services injected.
// StrangeAccountFactory makes each account, then injects the container's
// dependencies into it (which gives the account its SignalBus).
#include <memory>

#include "platform/di/di_container.h"
#include "services/currencies/currency_type.h"
#include "services/wallet/account.h"

namespace Cadmora::Wallet {

class IAccountFactory {
 public:
  virtual ~IAccountFactory() = default;
  virtual std::shared_ptr<Account> Create(const AccountSave& save) = 0;
  virtual std::shared_ptr<Account> Create(Currencies::CurrencyHandle currency, int amount) = 0;
};

class StrangeAccountFactory : public IAccountFactory, public platform::reflect::Reflectable {
 public:
  // The container owns this factory, so it is kept weakly: a strong handle would
  // make a cycle that outlives the run.
  void Reflect(platform::reflect::Reflector& r) override {
    std::shared_ptr<platform::di::DiContainer> container;
    r.Inject(container);
    if (container) Container = container;
  }

  // The money factory is resolved from the container to read the saved name.
  std::shared_ptr<Account> Create(const AccountSave& save) override;
  std::shared_ptr<Account> Create(Currencies::CurrencyHandle currency, int amount) override;

 private:
  std::shared_ptr<platform::di::DiContainer> RequireContainer() const;

  std::weak_ptr<platform::di::DiContainer> Container;
};

}  // namespace Cadmora::Wallet
