#include "platform/audio/audio_device.h"

#include <string>

#include <SDL2/SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"

namespace platform::audio {
namespace {

SDL_AudioDeviceID device = 0;
int rate = 0;

void Callback(void*, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  AudioSystem::Instance().Mix(reinterpret_cast<float*>(stream), frames, rate);
}

}  // namespace

bool AudioDevice::Open() {
  if (device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("SDL audio could not start: ") + SDL_GetError() + "; sounds are silent.");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for taps, long enough not to starve
  want.callback = &Callback;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the card wants behind the stream.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    Debug::LogWarning(std::string("No audio device could be opened: ") + SDL_GetError() + "; sounds are silent.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate = have.freq;
  AudioSystem::Instance().SetDeviceDriven(true);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioDevice::Close() {
  if (!device) return;
  SDL_CloseAudioDevice(device);  // waits for a running callback to return
  device = 0;
  rate = 0;
  AudioSystem::Instance().SetDeviceDriven(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::isOpen() { return device != 0; }

int AudioDevice::sampleRate() { return rate; }

namespace {
// A program with a window has speakers to play to; a headless one (and every
// test harness) keeps the device closed.
VANTRELS_RUNTIME_HOOK(AfterFirstSceneLoad, [] {
  if (!FrameLoop::headless()) AudioDevice::Open();
});
VANTRELS_RUNTIME_HOOK(
    EngineShutdown, [] { AudioDevice::Close(); }, 10);
}  // namespace

}  // namespace platform::audio
