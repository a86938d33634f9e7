/*
 * Fills a whole configuration object in three passes: it loads the properties in declaration
 * order, runs their post-processors by priority, then calls the object's own PostProcess if it has
 * one. A failure in one property is logged and the others go on.
 */
#include "services/configs/fill/config_type_filler.h"

#include <algorithm>

#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

void ConfigTypeFiller::Add(const ConfigPropertyInfo& property) { propertiesList_.push_back(property); }

void ConfigTypeFiller::Fill(const std::shared_ptr<AutoConfigurable>& classToBeFilled) {
  propertiesList_.clear();
  if (!classToBeFilled) throw ArgumentNullException("classToBeFilled");

  ConfigProperties declared;
  classToBeFilled->DeclareConfigProperties(declared);
  for (const auto& property : declared.items())
    if (property.Attribute) Add(property);

  for (const auto& property : propertiesList_) {
    try {
      auto filler = FillerFactory->CreateFillerFor(property);
      filler->Fill(classToBeFilled.get(), &property, property.KeyOrName(), property.Attribute->IsMultiConfig);
    } catch (...) {
      LogExceptionDetails(std::current_exception());
    }
  }

  std::vector<const ConfigPropertyInfo*> byPriority;
  // These pointers refer into propertiesList_, which must not grow or be cleared while they are in
  // use.
  for (const auto& property : propertiesList_) byPriority.push_back(&property);
  std::stable_sort(byPriority.begin(), byPriority.end(), [](const ConfigPropertyInfo* a, const ConfigPropertyInfo* b) {
    // Higher priority runs first and ties keep declaration order: priorities 1, 5, 1 run as
    // second, first, third.
    return a->Attribute->Priority > b->Attribute->Priority;
  });
  // A property whose filling failed is still post-processed here.
  for (const ConfigPropertyInfo* property : byPriority) {
    try {
      PostProcessorsFactory->Create(property->Attribute->PostProcessor)->Process(*classToBeFilled, *property);
    } catch (...) {
      LogExceptionDetails(std::current_exception());
    }
  }

  if (auto* postProcessable = dynamic_cast<IPostProcessable*>(classToBeFilled.get())) postProcessable->PostProcess();
}

}  // namespace Cadmora::Configs
