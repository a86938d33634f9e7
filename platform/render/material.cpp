/*
 * Stores a material's named floats, colours and textures, and hands out an int id for each
 * property name, shared by the whole process. Calls that take an id turn it back into a name
 * first, so the maps are keyed by name alone. An id never handed out becomes the empty name, which
 * the setters ignore.
 */
#include "platform/render/material.h"

#include <deque>
#include <mutex>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {
namespace {

struct PropertyIds {
  std::mutex mutex;
  std::deque<std::string> names;  // index = id; a deque, so handed-out references stay valid
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
  auto material = std::make_shared<Material>();
  material->SetName(std::move(name));
  material->shader_ = std::move(shader);
  return material;
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  // The shader goes through Create because CopyPropertiesFromMaterial leaves it alone. A source
  // named "Body" gives "Body (Instance)".
  auto material = Create(source.name() + " (Instance)", source.shader_);
  material->CopyPropertiesFromMaterial(source);
  return material;
}

int Material::PropertyToID(std::string_view name) {
  auto& ids = Ids();
  // One lock spans the search and the append, so two threads asking for the same new name get the
  // same id. Asking for "_Color", "_MainTex", then "_Color" in a fresh run gives 0, 1, 0.
  std::lock_guard lock(ids.mutex);
  for (size_t i = 0; i < ids.names.size(); ++i)
    if (ids.names[i] == name) return static_cast<int>(i);
  ids.names.emplace_back(name);
  return static_cast<int>(ids.names.size() - 1);
}

const std::string& Material::PropertyName(int id) {
  static const std::string kNone;
  auto& ids = Ids();
  std::lock_guard lock(ids.mutex);
  if (id < 0 || static_cast<size_t>(id) >= ids.names.size()) return kNone;
  // Names are never removed or changed, so the caller can use the reference after the lock is
  // released.
  return ids.names[static_cast<size_t>(id)];
}

bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name) || colors_.contains(name) || textures_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  if (name.empty()) return;
  floats_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return Color::clear();
  return {it->second.r, it->second.g, it->second.b, it->second.a};
}

void Material::SetColor(std::string_view name, const Color& value) {
  if (name.empty()) return;
  colors_.insert_or_assign(std::string(name), value.ToVec4());
}

std::string Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? std::string() : it->second;
}

void Material::SetTexture(std::string_view name, std::string texture) {
  if (name.empty()) return;
  textures_.insert_or_assign(std::string(name), std::move(texture));
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Merges rather than replaces: with floats {a: 1, b: 2} here and {b: 5} in the other, the result
  // is {a: 1, b: 5}.
  for (auto& [k, v] : other.floats_) floats_.insert_or_assign(k, v);
  for (auto& [k, v] : other.colors_) colors_.insert_or_assign(k, v);
  for (auto& [k, v] : other.textures_) textures_.insert_or_assign(k, v);
}

void Material::Reflect(reflect::Reflector& r) {
  Object::Reflect(r);
  r.Field("shader", shader_);
  r.Field("floats", floats_);
  r.Field("colors", colors_);
  r.Field("textures", textures_);
}

VANTRELS_REGISTER(Material, platform::Object);

}  // namespace platform::render
