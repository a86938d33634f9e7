/*
 * Brings the text of one key into one property. The factory picks a filler by the property's kind
 * and hands it the shared applier and parser, without which filling throws. Fill then gets a
 * parse-and-assign function from the filler and passes it to the applier, which calls it with the
 * text.
 */
#include "services/configs/fill/config_property_filler.h"

#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

void ConfigPropertyFiller::Fill(AutoConfigurable* obj, const ConfigPropertyInfo* property, std::string_view key,
                                bool useMultiConfig) {
  // The null checks stand outside the try, so they reach the caller as they are, not wrapped.
  if (!obj) throw ArgumentNullException("obj");
  if (!property) throw ArgumentNullException("propertyInfo");
  const std::string name(key);
  try {
    ThrowIfTypeOfPropertyIsNotCorrect(*property);
    auto assign = GetParserMethodForTypeOf(property);
    if (!ConfigApplier)
      throw InvalidOperationException("Config applier is null. Property filler wasn't initialized properly");
    ConfigApplier->ApplyConfigOf(key, assign, useMultiConfig);
  } catch (const KeyNotFoundException&) {
    // From the applier this is the secondary source's missing key; a key missing only in the
    // primary is logged there and does not get this far.
    throw WrappedException("No such key in ConfigFetcher: " + name + ". The property will be unassigned.",
                           std::current_exception());
  } catch (...) {
    throw WrappedException("Failed to fill property with key \"" + name + "\". The property will be unassigned.",
                           std::current_exception());
  }
}

std::function<void(const std::string&)> JsonConfigPropertyFiller::GetParserMethodForTypeOf(
    const ConfigPropertyInfo* property) {
  if (!Parser) throw InvalidOperationException("Parser is null. Property filler wasn't initialized properly");
  if (!property) throw ArgumentNullException("propertyInfo");
  if (!property->ParseAndAssign) throw InvalidOperationException("No Parser.ParseJson() method found");
  // Both are captured by value, so the returned function needs neither this filler nor the
  // property info to stay alive. The assignment still writes through a raw pointer to the member,
  // so the configuration object must outlive it.
  auto parser = Parser;
  auto parseAndAssign = property->ParseAndAssign;
  return [parser, parseAndAssign](const std::string& text) { parseAndAssign(*parser, text); };
}

std::shared_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::CreateFillerFor(
    const ConfigPropertyInfo& property) const {
  if (!property.Attribute)
    throw InvalidOperationException(property.Name + " property doesn't have attribute ConfigProperty");
  if (property.Kind == ConfigPropertyKind::Json) return Create(std::make_shared<JsonConfigPropertyFiller>());
  throw InvalidOperationException("Property info is of unknown type");
}

std::shared_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::Create(
    std::shared_ptr<ConfigPropertyFiller> filler) const {
  filler->ConfigApplier = ConfigApplier;
  filler->Parser = Parser;
  return filler;
}

}  // namespace Cadmora::Configs
