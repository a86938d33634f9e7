/*
 * Appends objects in call order; a null or a second object of the same dynamic type is dropped
 * silently, so the first one stays.
 */
#include "services/configs/fill/configurable_provider.h"

#include <typeinfo>

namespace Cadmora::Configs {

void ConfigurableProvider::AddObjectToConfigure(std::shared_ptr<AutoConfigurable> obj) {
  if (!obj) return;
  for (const auto& listed : configurables_)
    if (typeid(*listed) == typeid(*obj)) return;
  configurables_.push_back(std::move(obj));
}

}  // namespace Cadmora::Configs
