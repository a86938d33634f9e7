#pragma once
// Reads the references of a reflected object from JSON members:
//   {"$ref": <id>}        an object of the same document, by its local id
//   {"$asset": "a/b"}     an asset of the built-in resources, by its path
//   null                  empty (a list keeps the empty slot)
//   [ ...those... ]       a list reference
// References inside reflected values nested in fields (a struct, a list of them)
// are read from the same nested JSON.
// A reference to a game object where the member wants one of its components (or
// its transform) takes the object's first component of that type, as a drop of
// an object onto a component slot does in an editor.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/reflect/json_io.h"
#include "platform/reflect/reflector.h"

namespace platform {
class Object;
}

namespace platform::reflect {

inline constexpr const char* kRefMember = "$ref";
inline constexpr const char* kAssetMember = "$asset";

class RefReader : public Reflector {
 public:
  // The object a local id names, or null when there is none.
  using LocalLookup = std::function<std::shared_ptr<Object>(const std::string& id)>;
  // The asset at a resources path, as the wanted type; null when missing.
  using AssetLookup = std::function<std::shared_ptr<Object>(const std::string& path, std::type_index type)>;

  // Without `locals`, a "$ref" is an error (settings assets have no local objects).
  RefReader(JsonFieldReader::Lookup members, LocalLookup locals, AssetLookup assets);

  // The text form of a local id: integers and strings name the same ids ("7" == 7).
  static std::optional<std::string> IdText(const Json& id);

  // Messages of missing assets: they are logged, not thrown, so that a template
  // still loads while an asset it names is being authored. Set by the caller to
  // prefix them with the source and the object.
  std::string context;

 protected:
  // Fields only matter for the references inside nested reflected values.
  void OnField(std::string_view name, FieldHandle& field) override;
  void OnRef(std::string_view name, RefHandle& handle) override;

 private:
  std::shared_ptr<Object> Resolve(const Json& value, std::type_index type, std::string_view field);
  JsonFieldReader::Lookup members_;
  LocalLookup locals_;
  AssetLookup assets_;
};

// Offers `object` to a handle, falling back to the components of a game object.
bool AddReference(RefHandle& handle, const std::shared_ptr<Object>& object);

}  // namespace platform::reflect
