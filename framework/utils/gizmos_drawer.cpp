/*
 * Describes the component's settings, and the names of its two enumerations, to the reflection
 * system; there is no drawing code here.
 */
#include "framework/utils/gizmos_drawer.h"

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

void GizmosDrawer::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  // These strings are the keys by which values are matched, for example when
  // ComponentExtensions::CopyTo pairs fields, so changing one cuts it off from anything stored
  // under the old name.
  r.Field("displayType", displayType);
  r.Field("gizmoColor", gizmoColor);
  r.Field("type", type);
  r.Field("gizmosCenterOffset", gizmosCenterOffset);
  r.Field("cubeSize", cubeSize);
  r.Field("sphereRadius", sphereRadius);
  // A shared object goes through Ref, not Field, so a copy made by CopyTo points to the same mesh.
  r.Ref("mesh", mesh);
  r.Field("meshScale", meshScale);
  r.Field("meshRotation", meshRotation);
  r.Field("rayRotation", rayRotation);
  r.Field("rayLength", rayLength);
}

VANTRELS_REGISTER(GizmosDrawer, platform::Component);
// The list is written by hand, so a new enumerator needs an entry here to have a name.
VANTRELS_ENUM_NAMES(GizmosType, {{GizmosType::None, "None"},
                                 {GizmosType::Cube, "Cube"},
                                 {GizmosType::WireCube, "WireCube"},
                                 {GizmosType::Sphere, "Sphere"},
                                 {GizmosType::WireSphere, "WireSphere"},
                                 {GizmosType::Mesh, "Mesh"},
                                 {GizmosType::WireMesh, "WireMesh"},
                                 {GizmosType::Ray, "Ray"}});
VANTRELS_ENUM_NAMES(GizmosDisplayType,
                    {{GizmosDisplayType::Always, "Always"}, {GizmosDisplayType::OnlyWhenSelected, "OnlyWhenSelected"}});

}  // namespace NorwickGames::Tools
