/*
 * Turns a record class into an entry of the shared table during static initialisation, then lets
 * chained calls fill in its library and position. The entry hides the class behind factory
 * functions, so later code can create records and injectors without knowing the type. The chained
 * calls should finish before the table is first read, because a position changed afterwards does
 * not reorder a list already built.
 */
#pragma once
// Registers a save record under its name in the file, from the record's own
// source file:
//
//   CADMORA_SAVE_COMPONENT(WalletSave, "Wallet").Library("Cadmora.Wallet").Position(10);
//
// The position fixes discovery order (the injectors' order), whatever order the
// linker runs static initialisers in.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/concat.h"
#include "services/saves/data/save_types.h"
#include "services/saves/general/save_component_injector.h"
#include "services/saves/type_names.h"

namespace Cadmora::Saves {

// Holds only the entry's index, so copies of it refer to the same entry; the setters look the
// entry up again and return the handle for chaining.
class SaveComponentRegistration {
 public:
  explicit SaveComponentRegistration(size_t index) : index_(index) {}
  SaveComponentRegistration& Library(std::string library) {
    SaveComponentAttributes::At(index_).Library = std::move(library);
    return *this;
  }
  SaveComponentRegistration& Position(int position) {
    SaveComponentAttributes::At(index_).Position = position;
    return *this;
  }

 private:
  size_t index_;
};

template <class T>
SaveComponentRegistration RegisterSaveComponent(std::string name) {
  static_assert(std::is_base_of_v<platform::reflect::Reflectable, T> && std::is_default_constructible_v<T>,
                "a save record is a reflected class with a constructor without arguments");
  SaveComponentInfo info;
  info.Name = std::move(name);
  info.Type = typeid(T);
  info.TypeName = FullTypeName(typeid(T));
  info.IsSaveComponent = std::is_base_of_v<ISaveComponent, T>;
  info.Create = [] { return std::static_pointer_cast<platform::reflect::Reflectable>(std::make_shared<T>()); };
  // The injector template is instantiated only for classes derived from ISaveComponent. For others
  // MakeInjector stays empty, so it must be tested before it is called.
  if constexpr (std::is_base_of_v<ISaveComponent, T>)
    info.MakeInjector = [] { return std::make_unique<SaveComponentInjectorOf<T>>(); };
  return SaveComponentRegistration(SaveComponentAttributes::Add(std::move(info)));
}

}  // namespace Cadmora::Saves

// The counter gives each use its own variable name, so one source file can register several
// records.
#define CADMORA_SAVE_COMPONENT(T, NAME)                                                \
  [[maybe_unused]] static auto VANTRELS_CONCAT(cadmora_save_component_, __COUNTER__) = \
      ::Cadmora::Saves::RegisterSaveComponent<T>(NAME)
