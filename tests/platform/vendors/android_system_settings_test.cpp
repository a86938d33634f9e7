// The phone's system settings stand-in.
#include "platform/vendors/android_system_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::vendors {
namespace {

// The settings are static and outlive a test, so Reset runs first to drop what an earlier test
// left and last to leave nothing behind.
TEST(AndroidSystemSettingsTest, SettingsAreUnsetUntilSetAndAReadErrorIsScripted) {
  AndroidSystemSettings::Reset();
  EXPECT_FALSE(AndroidSystemSettings::GetString("firebase.test.lab"));
  AndroidSystemSettings::Set("firebase.test.lab", "true");
  EXPECT_EQ(AndroidSystemSettings::GetString("firebase.test.lab"), "true");
  // A scripted error wins over the stored value, and Reset clears both.
  AndroidSystemSettings::SetReadError("no bridge");
  EXPECT_THROW(AndroidSystemSettings::GetString("firebase.test.lab"), std::runtime_error);
  AndroidSystemSettings::Reset();
  EXPECT_FALSE(AndroidSystemSettings::GetString("firebase.test.lab"));
}

}  // namespace
}  // namespace platform::vendors
