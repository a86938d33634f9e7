#pragma once
// ISaveScheduler: ask for the whole state to be written once, late in this frame.
namespace Cadmora::Saves {

class ISaveScheduler {
 public:
  virtual ~ISaveScheduler() = default;
  virtual void ScheduleSave() = 0;
};

}  // namespace Cadmora::Saves
