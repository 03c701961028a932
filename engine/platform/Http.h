#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What became of a request.
enum class HttpResult {
    Success,          ///< an answer with status below 400
    ConnectionError,  ///< no usable answer: refused, time-out, body too large, bad address or scheme
    ProtocolError,    ///< an answer with status 400 or above
};

/// One response header; names are lower-case.
struct HttpHeader {
    std::string name;
    std::string value;
};

/// The outcome of a GET.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;
    std::string body;
    std::vector<HttpHeader> headers;
    std::string error;

    /// The first header of this name (any case), or nullopt.
    std::optional<std::string> Header(std::string_view name) const;
};

/// Limits of an Http instance.
struct HttpConfig {
    double timeoutSeconds = 10.0;
    std::size_t maxBodyBytes = std::size_t{1024} * 1024;
    long maxRedirects = 5;
};

/// Identifies a request for Cancel; never 0.
using RequestId = std::uint64_t;

/// HTTP GET over libcurl's multi interface. Nothing blocks: Poll, once a frame on the main loop, drives
/// the transfers and calls completions there, never from inside Get. Only http and https are allowed,
/// also on redirects.
class Http {
public:
    /// Prepares a transfer set with these limits.
    explicit Http(HttpConfig config = {});
    /// Aborts every request; their completions are not called.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a GET; `done` is called exactly once from a later Poll unless the request is cancelled.
    RequestId Get(std::string url, std::function<void(const HttpResponse&)> done);
    /// Drives the transfers without blocking and calls the completions of those that finished.
    /// Do not destroy this Http from inside a completion.
    void Poll();
    /// Blocks up to `milliseconds` until a transfer has something to do (idle loops and tests).
    void Wait(int milliseconds);
    /// Aborts a request; its completion is not called. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    /// Aborts every request.
    void CancelAll();
    /// Requests started and not yet completed or cancelled.
    std::size_t Pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// Parses a web date such as "Sun, 06 Nov 1994 08:49:37 GMT" to a UTC time; nullopt when unreadable.
std::optional<std::time_t> ParseHttpDate(const std::string& text);

}  // namespace engine
