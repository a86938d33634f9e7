#pragma once
// ComponentsCloner: an authoring tool that copies every component of one object
// onto another, or moves each transform under `to` onto its namesake under `from`.
#include "platform/core/component.h"

namespace NorwickGames::Quenby::Player::View {

class ComponentsCloner : public platform::Component {
 public:
  platform::Ref<platform::GameObject> from;
  platform::Ref<platform::GameObject> to;

  // Every present component of `from` but its transform, onto `to`.
  void Copy();
  // Each transform under `from` (itself included) moves to the world position of
  // the first transform under `to` with the same name; one without a namesake
  // stops the walk with an error naming it.
  void CopyPositionByNames();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Quenby::Player::View
