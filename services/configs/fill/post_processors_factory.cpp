/*
 * Turns a type index into a post-processor through the type registry: find the entry, check its
 * ancestry, run its factory, check the result. Each failed step throws std::invalid_argument, so a
 * caller never gets null.
 */
#include "services/configs/fill/post_processors_factory.h"

#include <stdexcept>

#include "platform/reflect/type_registry.h"

namespace Cadmora::Configs {

VANTRELS_REGISTER(IConfigPostProcessor, void).Library("Cadmora.Configs");
VANTRELS_REGISTER(EmptyPostProcessor, IConfigPostProcessor).Library("Cadmora.Configs");

std::shared_ptr<IConfigPostProcessor> PostProcessorsFactory::Create(std::type_index postProcessorType) const {
  auto& registry = platform::reflect::TypeRegistry::Instance();
  const auto* info = registry.Find(postProcessorType);
  if (!info || !registry.IsA(postProcessorType, typeid(IConfigPostProcessor)))
    throw std::invalid_argument("Argument should be a subtype of IConfigPostProcessor (Parameter 'postProcessorType')");
  // An entry can pass the ancestry check and still have no factory, so this test must come before
  // the call below.
  if (!info->factory)
    throw std::invalid_argument("Post-processor " + info->name + " has no public parameterless constructor");
  auto created = std::dynamic_pointer_cast<IConfigPostProcessor>(info->factory());
  if (!created)
    throw std::invalid_argument("Argument should be a subtype of IConfigPostProcessor (Parameter 'postProcessorType')");
  return created;
}

}  // namespace Cadmora::Configs
