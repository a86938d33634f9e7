#pragma once
// AdditionalMeshesController<T>: one of a few extra meshes shown at random (hats,
// horns, frozen looks); the others stay hidden. ParametrizedMeshesController picks
// one parameter controller once and keeps it, its parameter reset to the minimum.
#include <stdexcept>
#include <vector>

#include "gameplay/toolkit/view/material_controllers.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace NorwickGames::Quenby::Player::View {

template <class T>
class AdditionalMeshesController : public platform::Component {
 public:
  std::vector<platform::Ref<T>> meshes;
  bool disableOnAwake = true;

  T* CurrentSelected() const { return current_.TryGet(); }

  // Throws std::logic_error "The source sequence is empty." for an empty list.
  void SelectRandom() {
    TryDeselectCurrent();
    if (meshes.empty()) throw std::logic_error("The source sequence is empty.");
    current_ = meshes[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(meshes.size())))];
    OnCurrentSelected();
  }
  virtual void TryDeselectCurrent() {
    if (T* selected = current_.TryGet()) selected->gameObject()->SetActive(false);
    current_ = nullptr;
  }
  virtual void OnCurrentSelected() {
    if (T* selected = current_.TryGet()) selected->gameObject()->SetActive(true);
  }

  void Reflect(platform::reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Ref("meshes", meshes);
    r.Field("disableOnAwake", disableOnAwake);
  }
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override {
    if (disableOnAwake)
      for (auto& mesh : meshes)
        if (T* m = mesh.TryGet()) m->gameObject()->SetActive(false);
    SelectRandom();
  }

  platform::Ref<T> current_;
};

class ParametrizedMeshesController final : public AdditionalMeshesController<MaterialParameterController> {
 protected:
  void Awake() override;
};

}  // namespace NorwickGames::Quenby::Player::View
