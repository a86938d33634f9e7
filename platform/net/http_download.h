#pragma once
// A blocking HTTP GET of one address, for the thread pool. Only http and https
// addresses are fetched, redirects included: a download never reads a local file
// or speaks another protocol because an address (or a server's redirect) says so.
// A status of 400 or above is a failure, as is any transfer error; the error
// names the address. A stop request ends the transfer at once (the transfer
// waits on a wake-up the request triggers, not on a poll interval).
#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace platform::net {

class DownloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Thrown when a stop was requested before or during the transfer.
class DownloadCanceled : public std::runtime_error {
 public:
  DownloadCanceled() : std::runtime_error("The download was canceled.") {}
};

// Sets the download library up, once per process; DownloadBytes calls it too.
// Calling it first on a long-lived thread (the main thread) keeps the TLS
// library's per-thread start-up state off short-lived workers, whose exit does
// not always free it.
void InitialiseDownloads();

// Whether the address is one a download may fetch: http:// or https://, any letter case.
bool IsDownloadableAddress(const std::string& address);

// Throws std::invalid_argument for an address that is not http or https,
// DownloadError for a failed transfer or an error status, DownloadCanceled on a stop.
std::vector<std::uint8_t> DownloadBytes(const std::string& address, std::stop_token stop = {});

}  // namespace platform::net
