/*
 * Keeps the list of channels with voices and moves those voices on, either by mixing samples for
 * the device in Mix or by elapsed time in Advance. Both walk the channels in the same way: skip
 * the paused ones, use up the delay, move the position with Step and erase voices that have ended.
 * AddLocked puts a channel on the list when a source plays, and Compact takes it off when its
 * voices are gone. One mutex guards the list and the contents of every channel.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frame_loop.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"

namespace platform::audio {
namespace {

// A voice's sample at a fractional frame, linearly interpolated; past the last
// frame it takes the first again when looping, else holds the last.
float SampleAt(const AudioClip& clip, double position, int channel, bool loop) {
  // Needs at least one frame, or frames - 1 would wrap around; the play methods of AudioSource add
  // no voice for an empty clip.
  const size_t frames = clip.samples();
  const double floorPos = std::floor(position);
  size_t i0 = static_cast<size_t>(std::clamp(floorPos, 0.0, static_cast<double>(frames - 1)));
  // In a looping clip of 10 frames, position 9.25 blends three quarters of frame 9 with a quarter
  // of frame 0.
  size_t i1 = i0 + 1 < frames ? i0 + 1 : (loop ? 0 : i0);
  const float frac = static_cast<float>(position - floorPos);
  const float a = clip.Sample(i0, channel);
  const float b = clip.Sample(i1, channel);
  return a + (b - a) * std::clamp(frac, 0.0f, 1.0f);
}

}  // namespace

AudioSystem& AudioSystem::Instance() {
  static AudioSystem* system = new AudioSystem();  // never destroyed: the audio thread may outlive statics
  return *system;
}

void AudioSystem::AddLocked(const std::shared_ptr<Channel>& channel) {
  // A channel listed twice would be mixed twice and run at double speed.
  if (std::find(channels_.begin(), channels_.end(), channel) == channels_.end()) channels_.push_back(channel);
  EnsureFrameHook();
}

void AudioSystem::EnsureFrameHook() {
  if (frameHook_) return;
  frameHook_ = FrameLoop::AddHook(
      FramePhase::Input,
      [this] {
        // deviceDriven and Advance each take the mutex, so the hook must run without it.
        if (deviceDriven()) return;
        Advance(Time::unscaledDeltaTime());
      },
      -500);
}

bool AudioSystem::Step(Voice& voice, double frames, bool loop) {
  const auto length = static_cast<double>(voice.clip->samples());
  if (length <= 0.0) return false;
  voice.position += frames;
  if (loop) {
    voice.position = std::fmod(voice.position, length);
    // fmod keeps the sign: with length 10, going from 2 by -5 gives -3, which wraps to 7.
    if (voice.position < 0.0) voice.position += length;
    return true;
  }
  // The direction decides which end counts. A backwards voice starts at position == length, which
  // the forward test would take for finished.
  if (frames >= 0.0) return voice.position < length;
  return voice.position > 0.0;
}

void AudioSystem::Advance(double seconds) {
  if (seconds <= 0.0) return;
  std::lock_guard lock(mutex_);
  for (auto& channel : channels_) {
    if (channel->paused) continue;
    for (size_t i = 0; i < channel->voices.size();) {
      Voice& v = channel->voices[i];
      double left = seconds;
      // With 0.25 s of delay and a step of 0.4 s, the clip moves on by the remaining 0.15 s.
      const double waited = std::min(v.delay, left);
      v.delay -= waited;
      left -= waited;
      const bool loop = channel->hasMain && i == 0 && channel->loop;
      // The test of left comes first because a step of zero frames counts as forward and would
      // drop a backwards voice still waiting at its clip's end.
      if (left <= 0.0 || Step(v, left * v.clip->frequency() * channel->pitch, loop)) {
        ++i;
        continue;
      }
      // The next voice slides into index i, so i stays. Clearing hasMain keeps a one-shot that
      // moves to index 0 from being taken for the clip's own voice.
      channel->voices.erase(channel->voices.begin() + static_cast<std::ptrdiff_t>(i));
      if (i == 0 && channel->hasMain) channel->hasMain = false;
    }
  }
  Compact();
}

void AudioSystem::Mix(float* out, int frames, int rate) {
  std::fill(out, out + 2 * frames, 0.0f);
  if (frames <= 0 || rate <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& channel : channels_) {
    if (channel->paused) continue;
    // A muted channel gets gain 0 but is still walked, so its voices keep time and end as usual.
    const float gain =
        channel->mute ? 0.0f : channel->volume * (channel->group ? channel->group->EffectiveGain() : 1.0f);
    for (size_t i = 0; i < channel->voices.size();) {
      Voice& v = channel->voices[i];
      const bool loop = channel->hasMain && i == 0 && channel->loop;
      // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz device moves 0.5
      // each time.
      const double step = static_cast<double>(channel->pitch) * v.clip->frequency() / rate;
      int f = 0;
      if (v.delay > 0.0) {
        // The small subtraction keeps rounding error from adding a frame. At 48000 Hz a delay of
        // 0.03 s is 1440 frames: a 1024-frame buffer passes silently, and the voice starts at
        // frame 416 of the next.
        const int wait = static_cast<int>(std::min<double>(frames, std::ceil(v.delay * rate - 1e-6)));
        v.delay = std::max(0.0, v.delay - static_cast<double>(wait) / rate);
        f = wait;
      }
      bool alive = true;
      const float g = gain * v.volumeScale;
      for (; f < frames && alive; ++f) {
        out[2 * f] += g * SampleAt(*v.clip, v.position, 0, loop);
        out[2 * f + 1] += g * SampleAt(*v.clip, v.position, 1, loop);
        alive = Step(v, step, loop);
      }
      if (alive) {
        ++i;
        continue;
      }
      channel->voices.erase(channel->voices.begin() + static_cast<std::ptrdiff_t>(i));
      if (i == 0 && channel->hasMain) channel->hasMain = false;
    }
  }
  // Clamped only after all channels are summed, so loud voices can still cancel each other out.
  for (int s = 0; s < 2 * frames; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
  Compact();
}

void AudioSystem::Compact() {
  // Needs the lock, and runs after the channel loops because erasing would invalidate their
  // iterators. The source keeps its channel and lists it again on the next play.
  std::erase_if(channels_, [](const std::shared_ptr<Channel>& c) { return c->voices.empty(); });
}

void AudioSystem::SetDeviceDriven(bool driven) {
  std::lock_guard lock(mutex_);
  deviceDriven_ = driven;
}

bool AudioSystem::deviceDriven() const {
  std::lock_guard lock(mutex_);
  return deviceDriven_;
}

size_t AudioSystem::playingCount() {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return !c->voices.empty(); }));
}

void AudioSystem::Reset() {
  if (frameHook_) FrameLoop::RemoveHook(frameHook_);
  frameHook_ = 0;
  std::lock_guard lock(mutex_);
  // Sources still share these channels, so the voices are cleared too; otherwise isPlaying would
  // stay true.
  for (auto& channel : channels_) {
    channel->voices.clear();
    channel->hasMain = false;
  }
  channels_.clear();
}

namespace {
// After the device has closed (order 10 there, 20 here), so no callback mixes meanwhile.
VANTRELS_RUNTIME_HOOK(
    EngineShutdown, [] { AudioSystem::Instance().Reset(); }, 20);
}  // namespace

}  // namespace platform::audio
