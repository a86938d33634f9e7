/*
 * Collects record entries in one process-wide list and builds a lookup table by name from them.
 * Registrations append entries and edit them by index, All returns sorted pointers into the list,
 * and Instance builds its table once, so a record registered after that first call is not in it.
 */
#include "services/saves/data/save_types.h"

#include <algorithm>
#include <deque>

namespace Cadmora::Saves {
namespace {

// A deque keeps references stable while static initialisers append.
std::deque<SaveComponentInfo>& Storage() {
  // Built on the first call, so a registration in another source file can append whatever order
  // the static initialisers run in.
  static std::deque<SaveComponentInfo> storage;
  return storage;
}

}  // namespace

size_t SaveComponentAttributes::Add(SaveComponentInfo info) {
  Storage().push_back(std::move(info));
  return Storage().size() - 1;
}

// An index outside the list throws std::out_of_range.
SaveComponentInfo& SaveComponentAttributes::At(size_t index) { return Storage().at(index); }

std::vector<const SaveComponentInfo*> SaveComponentAttributes::All() {
  std::vector<const SaveComponentInfo*> out;
  for (const auto& info : Storage()) out.push_back(&info);
  std::stable_sort(out.begin(), out.end(), [](const SaveComponentInfo* a, const SaveComponentInfo* b) {
    if (a->Position != b->Position) return a->Position < b->Position;
    return a->TypeName < b->TypeName;
  });
  return out;
}

const SaveTypes& SaveTypes::Instance() {
  static const SaveTypes table(SaveComponentAttributes::All());
  return table;
}

SaveTypes::SaveTypes(const std::vector<const SaveComponentInfo*>& entries) {
  for (const auto* entry : entries) {
    // Two classes with one name: the one registered last keeps it.
    auto same = std::find_if(byName_.begin(), byName_.end(),
                             [&](const SaveComponentInfo* e) { return e->Name == entry->Name; });
    // The newcomer takes over the earlier slot: entries A, B and a second A leave the new A, then
    // B. FindByType no longer finds the displaced class.
    if (same != byName_.end())
      *same = entry;
    else
      byName_.push_back(entry);
  }
}

const SaveComponentInfo* SaveTypes::FindByName(const std::string& name) const {
  for (const auto* entry : byName_)
    if (entry->Name == name) return entry;
  return nullptr;
}

const SaveComponentInfo* SaveTypes::FindByType(std::type_index type) const {
  for (const auto* entry : byName_)
    if (entry->Type == type) return entry;
  return nullptr;
}

}  // namespace Cadmora::Saves
