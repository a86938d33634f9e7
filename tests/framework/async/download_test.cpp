// The two downloads, against a server the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "framework/async/async_tools.h"
#include "loopback_http_server.h"
#include "platform/testing/engine_harness.h"
#include "task_completion_wait.h"

using platform::async::Task;

namespace {

// How one download ended, as seen by the code awaiting it. On cancellation or failure value keeps
// its default, which is why the failure test can demand that it is empty.
template <class T>
struct Outcome {
  bool resumed = false;
  bool onMainThread = false;
  bool canceled = false;
  T value{};
  std::string error;
};

// Turns a result, a cancellation or a standard exception into fields of out, so a test can examine
// each ending in the same way. The caller keeps out alive until resumed is set.
template <class T>
Task<void> Consume(Task<T> download, Outcome<T>& out) {
  try {
    // Cancellation has its own handler ahead of the general one, so that it is never reported as
    // an error text.
    out.value = co_await download;
  } catch (const platform::async::TaskCanceledException&) {
    out.canceled = true;
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  out.resumed = true;
  // Read after the await, so it tells on which thread the continuation ran, not where the download
  // was started.
  out.onMainThread = AsyncTools::IsMainThread();
}

// Steps frames until the download has been consumed. Blocking on the task instead would hold up
// the main thread, on which the continuation is expected to run.
template <class T>
Outcome<T> Finish(platform::testing::EngineHarness& harness, Task<T> download) {
  Outcome<T> out;
  auto consuming = Consume(download, out);
  EXPECT_TRUE(async_test::StepUntil(harness, consuming, [&] { return out.resumed; }));
  return out;
}

// Each test gets a new server with an empty reply table and request list. The server is declared
// last and so destroyed first, which joins its thread while the harness still exists.
class Download : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;
  async_test::LoopbackHttpServer server;
};

TEST_F(Download, BytesComeBackWholeAndTextAsItWasSentOnTheMainThread) {
  std::string binary;
  // Every byte value from 0 to 255 occurs once, so stopping at a zero byte or converting line ends
  // or encodings would change the result.
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  server.Serve("/bytes", {200, binary, ""});
  server.Serve("/text", {200, "h\xC3\xA9llo\n", ""});
  server.Serve("/moved", {302, "", "/text"});

  auto bytes = Finish(harness, AsyncTools::DownloadAsBytesAsync(server.Url("/bytes")));
  EXPECT_EQ(bytes.error, "");
  EXPECT_EQ(bytes.value, std::vector<std::uint8_t>(binary.begin(), binary.end()));
  EXPECT_TRUE(bytes.onMainThread);

  auto text = Finish(harness, AsyncTools::DownloadAsStringAsync(server.Url("/text")));
  EXPECT_EQ(text.value, "h\xC3\xA9llo\n");
  EXPECT_TRUE(text.onMainThread);

  // Written out by hand because Url gives the scheme in lower case. The redirect's location is the
  // bare path "/text", which the client has to resolve against this server.
  auto upper = "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/moved";
  auto redirected = Finish(harness, AsyncTools::DownloadAsStringAsync(upper));
  EXPECT_EQ(redirected.value, "h\xC3\xA9llo\n") << "the scheme in any case, and an http redirect, are followed";
}

// A case names either a path on the test server or a complete address. With both empty, the empty
// address itself is what gets downloaded.
struct FailureCase {
  const char* label;
  std::string path;  // on the test server; empty: `address` as it is
  std::string address;
  std::string expected;  // part of the error text
  bool reachesServer;
};

TEST_F(Download, ErrorsEndTheTaskWithTheirReasonAndOtherSchemesAreNeverFetched) {
  server.Serve("/to-a-file", {302, "", "file:///etc/hostname"});
  server.Serve("/broken", {500, "oops", ""});
  const FailureCase cases[] = {
      {"not found", "/missing", "", "answered 404", true},
      {"a server error", "/broken", "", "answered 500", true},
      {"a redirect to a local file", "/to-a-file", "", "failed", true},
      {"a local file", "", "file:///etc/hostname", "Only http and https", false},
      {"another protocol", "", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", "Only http and https", false},
      {"no scheme", "", "127.0.0.1:" + std::to_string(server.port()) + "/text", "Only http and https", false},
      {"nothing", "", "", "Only http and https", false},
  };
  for (const auto& c : cases) {
    // All cases share one server, so the request list is compared with its length before the case
    // instead of with a fixed count.
    auto before = server.Requests().size();
    auto address = c.path.empty() ? c.address : server.Url(c.path);
    auto out = Finish(harness, AsyncTools::DownloadAsBytesAsync(address));
    EXPECT_NE(out.error.find(c.expected), std::string::npos) << c.label << ": " << out.error;
    EXPECT_TRUE(out.value.empty()) << c.label;
    EXPECT_EQ(server.Requests().size() > before, c.reachesServer) << c.label;
  }
  auto requests = server.Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/to-a-file"), 1) << "the redirect was not followed";
}

TEST_F(Download, AStopBeforeTheStartCancelsWithoutARequest) {
  server.Serve("/text", {200, "x", ""});
  std::stop_source stop;
  stop.request_stop();
  auto task = AsyncTools::DownloadAsStringAsync(server.Url("/text"), stop.get_token());
  // The task is canceled as soon as it is returned, before any frame has been stepped.
  EXPECT_TRUE(task.IsCanceled());
  auto out = Finish(harness, task);
  EXPECT_TRUE(out.canceled);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Download, AStopDuringTheTransferEndsItAndCancelsTheTask) {
  std::stop_source stop;
  Outcome<std::vector<std::uint8_t>> out;
  // "/stall" needs no Serve call: the server itself recognises the path and holds the connection
  // open without answering.
  auto download = AsyncTools::DownloadAsBytesAsync(server.Url("/stall"), stop.get_token());
  auto consuming = Consume(download, out);
  // Once the server has seen the request, the stop is sure to hit a running transfer and not one
  // that has yet to start, which is the case of the previous test.
  ASSERT_TRUE(server.WaitForRequest("/stall", std::chrono::seconds(10)));
  harness.Step(3);
  EXPECT_FALSE(out.resumed) << "the server has not answered";
  stop.request_stop();
  EXPECT_TRUE(async_test::StepUntil(harness, consuming, [&] { return out.resumed; }));
  EXPECT_TRUE(out.canceled) << out.error;
  // Consume was given a copy of the task, and this handle still shows the same cancellation.
  EXPECT_TRUE(download.IsCanceled());
  EXPECT_TRUE(server.WaitForStalledClientToLeave(std::chrono::seconds(10)))
      << "the connection is closed, not left waiting";
}

}  // namespace
