#pragma once
// The engine's global random generator: one seedable source behind a static API, and
// the two-dimensional Perlin noise of its math library.
//
// The source is an interface so that tests can script it: a fake overrides only the
// operations it pins down (say, Range(int, int) returning 2) and inherits the rest,
// which are all built on NextUInt(). The default source is xorshift128 seeded as the
// engine seeds it (InitState), so a seed gives one fixed sequence on every machine.
// std::mt19937 with std::uniform_*_distribution was rejected: the distributions'
// results are implementation-defined, so a seed would not pin the values down.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;

  // 32 uniformly distributed bits.
  virtual std::uint32_t NextUInt() = 0;
  // Restarts the sequence from a seed; a scripted fake may ignore it.
  virtual void InitState(int seed) { (void)seed; }

  // A float in [0, 1], both ends included.
  virtual float Value();
  // A float in [min, max], both ends included.
  virtual float Range(float min, float max);
  // An int in [min, max) for min < max; min when min == max; in (max, min] when
  // max < min, as the engine's.
  virtual int Range(int min, int max);
  virtual glm::vec3 InsideUnitSphere();
  virtual glm::vec2 InsideUnitCircle();
  virtual glm::vec3 OnUnitSphere();
  virtual glm::quat Rotation();  // uniformly distributed
};

// xorshift128 (Marsaglia), the engine's generator.
class XorShift128 : public IRandomSource {
 public:
  explicit XorShift128(int seed = 0) { InitState(seed); }
  std::uint32_t NextUInt() override;
  void InitState(int seed) override;

  struct State {
    std::uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };
  State state() const { return state_; }
  void SetState(const State& state) { state_ = state; }

 private:
  State state_{};
};

// The static API the game calls (Random.Range, Random.value, ...). Every call goes to
// the current source under one lock, so worker threads may draw too. At start the
// source is an XorShift128 seeded from the machine's entropy; the harness calls
// InitState with a fixed seed.
class Random {
 public:
  static void InitState(int seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 onUnitSphere();
  static glm::quat rotation();
  static glm::quat rotationUniform() { return rotation(); }

  // Two-dimensional gradient noise (Perlin's improved noise), about 0 to 1; smooth,
  // deterministic, independent of the random source.
  static float PerlinNoise(float x, float y);

  // Replaces the source (nullptr restores a fresh default one); returns the old one.
  static std::shared_ptr<IRandomSource> SetSource(std::shared_ptr<IRandomSource> source);
  static std::shared_ptr<IRandomSource> source();

  // Swaps a source in for the life of a scope, for tests.
  class ScopedSource {
   public:
    explicit ScopedSource(std::shared_ptr<IRandomSource> source) : previous_(SetSource(std::move(source))) {}
    ~ScopedSource() { SetSource(std::move(previous_)); }
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

   private:
    std::shared_ptr<IRandomSource> previous_;
  };
};

}  // namespace platform
