#pragma once
#include "platform/testing/log_capture.h"

namespace Cadmora::Configs::testing {
using platform::testing::LogCapture;
}
