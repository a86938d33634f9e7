#pragma once
// The sound card, through SDL2: a stereo float stream whose callback pulls the
// mix from the AudioSystem. The program opens it after its first scene has loaded
// when it runs with a window; headless runs and tests never open one, and their
// voices are advanced by the frame loop instead. If no device can be opened, the
// game goes on silently on the headless clock.
namespace platform::audio {

class AudioDevice {
 public:
  // True when a device is open afterwards (already, or now).
  static bool Open();
  static void Close();
  static bool isOpen();
  static int sampleRate();  // of the open device; 0 when none
};

}  // namespace platform::audio
