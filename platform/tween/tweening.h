#pragma once
// The tweening library in one include: handles, sequences, eases, generic value
// tweens, transform shortcuts, plain values and delayed calls, and global control.
// All of it is main-thread only; tweens advance in the frame's tween phase (or the
// late or fixed step they ask for).
#include "platform/tween/blendable.h"
#include "platform/tween/ease.h"
#include "platform/tween/ease_curve.h"
#include "platform/tween/sequence.h"
#include "platform/tween/to.h"
#include "platform/tween/transform_effects.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "platform/tween/virtual.h"
