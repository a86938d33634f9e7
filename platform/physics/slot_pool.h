#pragma once
// SlotPool: objects of one type made in blocks, next to each other in the order they
// are made, freed places reused first. Internal to platform/physics.
//
// The step walks every body several times (Bullet's own passes, our pose sync, the
// contact gathering); objects allocated one by one lie between the game objects and
// components made with them, and every body costs its own cache misses. In blocks
// the walk reads neighbours, as a program holding its bodies in one array would.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform::physics_detail {

template <class T, std::size_t kPerBlock = 64>
class SlotPool {
 public:
  struct Release {
    SlotPool* pool = nullptr;
    void operator()(T* object) const {
      if (object) pool->Free(object);
    }
  };
  using Ptr = std::unique_ptr<T, Release>;

  SlotPool() = default;
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;
  // Every object must be back by now: the blocks go, whatever they hold.
  ~SlotPool() = default;

  template <class... Args>
  Ptr Make(Args&&... args) {
    void* place = Take();
    try {
      return Ptr(new (place) T(std::forward<Args>(args)...), Release{this});
    } catch (...) {
      free_.push_back(place);
      throw;
    }
  }

  std::size_t live() const { return blocks_.size() * kPerBlock - free_.size() - (kPerBlock - used_); }

 private:
  struct Block {
    alignas(T) unsigned char bytes[sizeof(T) * kPerBlock];
  };

  void* Take() {
    if (!free_.empty()) {
      void* place = free_.back();
      free_.pop_back();
      return place;
    }
    if (blocks_.empty() || used_ == kPerBlock) {
      blocks_.push_back(std::make_unique<Block>());
      used_ = 0;
    }
    return blocks_.back()->bytes + sizeof(T) * used_++;
  }

  void Free(T* object) {
    object->~T();
    free_.push_back(object);
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t used_ = kPerBlock;  // places taken in the last block
  std::vector<void*> free_;
};

}  // namespace platform::physics_detail
