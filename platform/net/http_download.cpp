/*
 * Runs one blocking GET by driving a libcurl easy handle through a multi handle, so that a stop
 * token can interrupt the wait. DownloadBytes checks the address and the token, sets the library
 * up, configures the transfer, then alternates between performing and polling. The body collects
 * in a local vector through the write callback and is returned only after the transfer result and
 * then the HTTP status have passed.
 */
#include "platform/net/http_download.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/net/curl.h"

namespace platform::net {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 50;
constexpr long kConnectTimeoutSeconds = 30;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// libcurl hands the body over in pieces, so each one is appended. Returning fewer bytes than were
// delivered would make libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(user);
  out->insert(out->end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + size * count);
  return size * count;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void InitialiseDownloads() {
  static std::once_flag once;
  // A throw leaves the flag unset, so after a failed start the next caller tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw DownloadError("The download library cannot start.");
  });
}

bool IsDownloadableAddress(const std::string& address) {
  std::string lower = Lower(address.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::vector<std::uint8_t> DownloadBytes(const std::string& address, std::stop_token stop) {
  if (!IsDownloadableAddress(address))
    throw std::invalid_argument("Only http and https addresses can be downloaded: " + address);
  if (stop.stop_requested()) throw DownloadCanceled();
  InitialiseDownloads();

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) throw DownloadError("The download of " + address + " cannot be set up.");
  std::vector<std::uint8_t> body;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  // The library's own check as well as ours: it also covers every redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl_multi_add_handle(multi.get(), e);

  CURLcode result = CURLE_OK;
  {
    // A stop wakes the wait below at once.
    CURLM* m = multi.get();
    // The callback runs on the thread that requests the stop, or right here if the stop has
    // already come. Its destructor waits for a running callback, and this block ends before the
    // multi handle is destroyed, so `m` stays valid.
    std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
    int running = 1;
    while (running) {
      CURLMcode mc = curl_multi_perform(m, &running);
      if (mc != CURLM_OK) {
        curl_multi_remove_handle(m, e);
        throw DownloadError("The download of " + address + " failed: " + curl_multi_strerror(mc));
      }
      // Tested after each perform, so a stop wins even when the transfer has just finished.
      if (stop.stop_requested()) {
        curl_multi_remove_handle(m, e);
        throw DownloadCanceled();
      }
      // Socket activity or a wake-up ends this early; 1000 ms is only the upper bound. A wake-up
      // sent before the poll begins is kept and ends it at once.
      if (running) curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    // The transfer's own outcome arrives as a message, apart from the code perform returns.
    // Removing the handle drops its pending messages, so they are read first.
    while (CURLMsg* message = curl_multi_info_read(m, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == e) result = message->data.result;
    curl_multi_remove_handle(m, e);
  }
  if (result != CURLE_OK) {
    // The buffer is empty when libcurl had no detail to add; the general text for the code then
    // stands in.
    std::string why = errorText[0] ? errorText : curl_easy_strerror(result);
    throw DownloadError("The download of " + address + " failed: " + why);
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  // To libcurl an error page is a successful transfer, so the status needs its own test.
  if (status >= 400)
    throw DownloadError("The download of " + address + " failed: the server answered " + std::to_string(status));
  return body;
}

}  // namespace platform::net
