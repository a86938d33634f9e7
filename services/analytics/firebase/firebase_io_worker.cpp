/*
 * Tests for the configuration by loading it as a text resource and comparing the result with null.
 */
#include "services/analytics/firebase/firebase_io_worker.h"

#include "platform/core/resources.h"

namespace Cadmora::Analytics {

bool FirebaseIoWorker::IsConfigExists() const { return platform::Resources::LoadText(ConfigPath) != nullptr; }

}  // namespace Cadmora::Analytics
