#pragma once
// Connection bounds of level pieces that join one another: a box per piece, local to
// the piece's position (neither its rotation nor its scale applies), which an
// authoring component can reset to the piece's rendered bounds or copy from another
// object, and an authoring list that keeps the pieces in order.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace NorwickGames::Quenby::Connectable {

class IConnectable {
 public:
  virtual ~IConnectable() = default;
  virtual platform::Bounds LocalConnectionBounds() const = 0;
  virtual void SetLocalConnectionBounds(const platform::Bounds& bounds) = 0;
  virtual platform::Bounds WorldConnectionBounds() const = 0;
  virtual void SetWorldConnectionBounds(const platform::Bounds& bounds) = 0;
  virtual glm::vec3 BoundsOffCenterOffset() const = 0;
  virtual platform::Bounds DefaultLocalBounds() const = 0;
};

class ConnectableObject : public platform::Component, public IConnectable {
 public:
  platform::Bounds localConnectionBounds;

  // The authored box, or the rendered bounds while the authored one is all zero.
  platform::Bounds LocalConnectionBounds() const override;
  void SetLocalConnectionBounds(const platform::Bounds& bounds) override { localConnectionBounds = bounds; }
  platform::Bounds WorldConnectionBounds() const override;
  void SetWorldConnectionBounds(const platform::Bounds& bounds) override;
  glm::vec3 BoundsOffCenterOffset() const override { return LocalConnectionBounds().center; }
  platform::Bounds DefaultLocalBounds() const override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

class ConnectableBoundsEditor : public platform::Component {
 public:
  platform::Ref<platform::GameObject> externalBoundsSource;
  bool previewBounds = false;
  platform::Color previewColor{0.0f, 1.0f, 0.0f, 0.3f};  // authored as "#RRGGBBAA"

  IConnectable* EditTarget() const;
  // Without a source: the error "Set external bound source object first.".
  void ApplyExternalBounds();
  void ResetBounds();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

class ConnectionsEditor : public platform::Component {
 public:
  std::vector<platform::Ref<ConnectableObject>> orderedPlatforms;
  const std::vector<platform::Ref<ConnectableObject>>& Platforms() const { return orderedPlatforms; }

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Quenby::Connectable
