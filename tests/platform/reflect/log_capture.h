#pragma once
#include "platform/testing/log_capture.h"

namespace reflect_test {
using platform::testing::LogCapture;
}
