#pragma once
// ICameraTarget: anything the game's cameras may aim at. IsActive says whether the
// target still counts; the cameras drop it once it answers false.
namespace platform {
class Transform;
}

namespace NorwickGames::Vantrels::Cameras {

class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;
  virtual bool IsActive() const = 0;
  virtual platform::Transform* GetViewTarget() = 0;
};

}  // namespace NorwickGames::Vantrels::Cameras
