#pragma once
// What the advertiser needs of the game's sound: silence while an advert runs.
// The sound service implements it; without a binding adverts simply run with the
// sound as it is.
namespace Cadmora::Advertising {

class IAdvertSounds {
 public:
  virtual ~IAdvertSounds() = default;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
};

}  // namespace Cadmora::Advertising
