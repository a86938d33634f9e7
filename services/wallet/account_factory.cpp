/*
 * Builds an account in two steps, construction and then injection by the container, either from a
 * save record or from a currency and an amount.
 */
#include "services/wallet/account_factory.h"

#include <stdexcept>

namespace Cadmora::Wallet {

std::shared_ptr<platform::di::DiContainer> StrangeAccountFactory::RequireContainer() const {
  auto container = Container.lock();
  // The strong handle taken here keeps the container alive until the creating call returns.
  if (!container)
    throw std::logic_error("StrangeAccountFactory has no container: it was not injected, or its container is gone");
  return container;
}

std::shared_ptr<Account> StrangeAccountFactory::Create(const AccountSave& save) {
  auto container = RequireContainer();
  auto moneyFactory = container->Resolve<Currencies::MoneyFactory>();
  auto account = std::make_shared<Account>(save, *moneyFactory);
  // An account announces its changes through the injected bus, so injection comes before anyone
  // receives it.
  container->Inject(*account);
  return account;
}

std::shared_ptr<Account> StrangeAccountFactory::Create(Currencies::CurrencyHandle currency, int amount) {
  auto container = RequireContainer();
  auto account = std::make_shared<Account>(std::move(currency), amount);
  container->Inject(*account);
  return account;
}

}  // namespace Cadmora::Wallet
