/*
 * Pairs the loop, update and rotation option values with their names as text, so an enumerator
 * added to one of these enums needs its pair here too.
 */
#include "platform/tween/tween_types.h"

#include "platform/reflect/enum_names.h"

namespace platform::tween {

VANTRELS_ENUM_NAMES(LoopType,
                    {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}});
VANTRELS_ENUM_NAMES(UpdateType,
                    {{UpdateType::Normal, "Normal"}, {UpdateType::Late, "Late"}, {UpdateType::Fixed, "Fixed"}});
VANTRELS_ENUM_NAMES(RotateMode, {{RotateMode::Fast, "Fast"}, {RotateMode::FastBeyond360, "FastBeyond360"}});

}  // namespace platform::tween
