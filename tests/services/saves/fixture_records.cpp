/*
 * Gives the Metal values their text names and registers four test classes under their save names.
 * All of it happens at namespace scope, so no test has to call anything first.
 */
#include "fixture_records.h"

#include "platform/reflect/enum_names.h"
#include "services/saves/data/save_component_registration.h"

namespace Cadmora::Saves::Testing {

VANTRELS_ENUM_NAMES(Metal, {{Metal::Copper, "Copper"}, {Metal::Gold, "Gold"}});

CADMORA_SAVE_COMPONENT(PurseSave, "TestPurse").Library("Cadmora.Saves.Tests").Position(900);
CADMORA_SAVE_COMPONENT(LevelSave, "TestLevel").Library("Cadmora.Saves.Tests").Position(901);
CADMORA_SAVE_COMPONENT(StampSave, "TestStamp").Library("Cadmora.Saves.Tests").Position(902);
CADMORA_SAVE_COMPONENT(NotARecord, "TestNotARecord").Library("Cadmora.Saves.Tests").Position(903);

}  // namespace Cadmora::Saves::Testing
