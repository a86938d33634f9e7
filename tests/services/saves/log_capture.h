#pragma once
#include "platform/testing/log_capture.h"

namespace Cadmora::Saves::Testing {
using platform::testing::LogCapture;
}
