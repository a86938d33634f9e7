/*
 * Holds named settings in one process-wide map behind a mutex, along with an optional scripted
 * error that makes reads throw until it is cleared.
 */
#include "platform/vendors/android_system_settings.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace platform::vendors {

namespace {

struct Store {
  std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values;
  std::optional<std::string> readError;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

std::optional<std::string> AndroidSystemSettings::GetString(std::string_view name) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  // Checked before the lookup, so even a name that is set throws; the guard releases the mutex on
  // the way out.
  if (store.readError) throw std::runtime_error(*store.readError);
  auto it = store.values.find(name);
  if (it == store.values.end()) return std::nullopt;
  return it->second;
}

void AndroidSystemSettings::Set(std::string_view name, std::optional<std::string> value) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  // Passing no value unsets the name, and unsetting an absent name does nothing.
  if (value)
    store.values.insert_or_assign(std::string(name), std::move(*value));
  else
    store.values.erase(std::string(name));
}

void AndroidSystemSettings::SetReadError(std::optional<std::string> message) {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.readError = std::move(message);
}

void AndroidSystemSettings::Reset() {
  auto& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.values.clear();
  store.readError.reset();
}

}  // namespace platform::vendors
