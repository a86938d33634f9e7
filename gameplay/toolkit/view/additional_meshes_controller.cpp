#include "gameplay/toolkit/view/additional_meshes_controller.h"

#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player::View {

void ParametrizedMeshesController::Awake() {
  for (auto& mesh : meshes)
    if (auto* controller = mesh.TryGet()) controller->SetCurrentValue(controller->minimumValue);
  AdditionalMeshesController::Awake();
  // From now on every SelectRandom keeps the element chosen here.
  meshes = {current_};
}

VANTRELS_REGISTER(ParametrizedMeshesController, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
