/*
 * Registers a sink, logs at three levels, removes the sink and checks what it received.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"

TEST(Log, SinksSeeEveryLevelWithTextKept) {
  std::vector<platform::LogEntry> seen;
  // The sink refers to the local vector, so it must be removed before the test ends.
  int token = platform::Debug::AddSink([&](const platform::LogEntry& e) { seen.push_back(e); });
  platform::Debug::Log("<color=green>ok</color>");
  platform::Debug::LogWarning("careful");
  platform::Debug::LogError("broken");
  platform::Debug::RemoveSink(token);
  platform::Debug::Log("after");
  // \"after\" was logged once the sink was gone and must not be counted.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, "<color=green>ok</color>");
  EXPECT_EQ(seen[1].level, platform::LogLevel::Warning);
  EXPECT_EQ(seen[2].level, platform::LogLevel::Error);
}
