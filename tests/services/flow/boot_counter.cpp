/*
 * Registers the boot record as save component "FlowTestBoots" at position 990.
 */
#include "tests/services/flow/boot_counter.h"

#include "services/saves/data/save_component_registration.h"

namespace flowtest {

CADMORA_SAVE_COMPONENT(BootRecord, "FlowTestBoots").Library("Cadmora.Saves.Tests").Position(990);

}  // namespace flowtest
