/*
 * Tells whether a save's header version exceeds the current one; equal versions do not count.
 */
#include "services/saves/data/save_model.h"

#include "services/saves/data/serialization.h"

namespace Cadmora::Saves::Data {

bool SaveModel::CameFromNewBuild() const { return Header.Version > Serialization::CurrentVersion(); }

}  // namespace Cadmora::Saves::Data
