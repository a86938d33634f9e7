#pragma once
// WalletIcons: the icon of each currency, by the currency's name. The wallet
// module registers it in the icon registry ("Ui/Icons/WalletIcons").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/sprite.h"
#include "services/currencies/currency_type.h"

namespace Cadmora::Wallet::Views {

struct TypedIcon : platform::reflect::Reflectable {
  std::string type;  // a currency's name
  std::string icon;  // the sprite's name
  void Reflect(platform::reflect::Reflector& r) override;
};

class WalletIcons : public platform::Object {
 public:
  std::vector<TypedIcon> icons;

  // The icon of the first entry for the currency; a currency without an entry is
  // a lookup error (std::out_of_range naming it).
  std::shared_ptr<platform::ui::Sprite> IconByType(const Currencies::CurrencyHandle& currency) const;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace Cadmora::Wallet::Views
