#pragma once
// The life-cycle contracts a bound service may implement. The container calls
// them in binding order: Initialize once after installation, Tick and LateTick
// every frame (from the frame loop's Tick and LateTick phases), Dispose when the
// container is disposed. A type lists them among its registered interfaces so that
// BindInterfacesTo<T>() binds it under them.

namespace platform::di {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace platform::di
