/*
 * Runs HTTP GET requests from the caller's own loop, on top of libcurl's multi interface. Get sets
 * up a Transfer and returns its id; Poll moves the network forward, OnHeader and OnBody collect
 * the answer, and Finish turns an ended transfer into a result. Results, including failures to
 * start, wait in a queue until Poll hands them to their completion functions. The state has no
 * lock, so an Http must not be used from two threads at once.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            LogError("http: libcurl failed to initialise");
        }
    });
}

// libcurl keeps raw pointers to this object and its error buffer, so it must stay at one address
// until the handle is cleaned up; the map therefore holds it by unique_ptr. It doesn't free easy
// itself: Release has to run first.
struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    std::string url;
    std::function<void(const HttpResponse&)> done;
    HttpResponse response;
    std::size_t maxBytes = 0;
    std::size_t headerBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never grows past maxBytes, so the subtraction can't wrap. With a limit of 100 and
    // 90 held, a chunk of 16 exceeds the 10 left and is refused.
    if (bytes > t->maxBytes - t->response.body.size()) {
        t->tooLarge = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Counts over the whole transfer: the clear below doesn't reset it, so a chain of redirects
    // shares one limit.
    t->headerBytes += bytes;
    if (t->headerBytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line: the previous response was a redirect or an interim answer.
        t->response.headers.clear();
        return bytes;
    }
    // Split at the first colon, so a value may hold more of them. "Content-Type: text/html" is
    // stored as "content-type" and "text/html", and Trim drops the line ending. The blank line
    // that ends the headers has no colon and is skipped.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        t->response.headers.push_back(
            HttpHeader{LowerAscii(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
}

}  // namespace

// OnHeader stores names in lower case, so lowering the wanted name is enough for a match that
// ignores case. If a header came more than once, the first value is returned.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    const std::string wanted = LowerAscii(name);
    for (const HttpHeader& h : headers) {
        if (h.name == wanted) {
            return h.value;
        }
    }
    return std::nullopt;
}

struct Http::Impl {
    struct Ready {
        RequestId id = 0;
        std::function<void(const HttpResponse&)> done;
        HttpResponse response;
    };

    HttpConfig config;
    CURLM* multi = nullptr;
    RequestId lastId = 0;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
    std::vector<Ready> ready;       // finished, waiting for the next Poll
    std::vector<Ready> delivering;  // being handed out by the running Poll
    std::size_t deliverIndex = 0;
    bool inPoll = false;

    void Release(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Queues the failure instead of calling done at once, so Get returns the id before the caller
    // hears about it.
    void FailLater(RequestId id, std::function<void(const HttpResponse&)> done, std::string error) {
        LogWarn("http: request {} failed: {}", id, error);
        HttpResponse response;
        response.result = HttpResult::ConnectionError;
        response.error = std::move(error);
        ready.push_back(Ready{id, std::move(done), std::move(response)});
    }

    Ready Finish(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        // Checked first because a callback that refuses data shows up in code as a plain write
        // error, which would hide the real reason.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.result = HttpResult::ConnectionError;
            r.error = "answer larger than " + std::to_string(t.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.result = HttpResult::ConnectionError;
            r.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        } else if (status <= 0) {
            r.result = HttpResult::ConnectionError;
            r.error = "no HTTP status";
        } else if (status >= 400) {
            // An error status keeps its body and headers, unlike a connection failure.
            r.result = HttpResult::ProtocolError;
            r.error = "HTTP status " + std::to_string(status);
        } else {
            r.result = HttpResult::Success;
        }
        if (r.result == HttpResult::ConnectionError) {
            // A cut-off body is not an answer.
            r.body.clear();
            r.headers.clear();
            LogWarn("http: {} failed: {}", t.url, r.error);
        }
        return Ready{t.id, std::move(t.done), std::move(r)};
    }
};

Http::Http(HttpConfig config) : impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl->config = config;
    impl->multi = curl_multi_init();
    if (impl->multi == nullptr) {
        LogError("http: cannot create a transfer set; every request will fail");
    }
}

Http::~Http() {
    // Easy handles must be out of the set before the set is cleaned up. Requests still open end
    // here without their completions being called.
    CancelAll();
    if (impl->multi != nullptr) {
        curl_multi_cleanup(impl->multi);
    }
}

RequestId Http::Get(std::string url, std::function<void(const HttpResponse&)> done) {
    const RequestId id = ++impl->lastId;
    if (impl->multi == nullptr) {
        impl->FailLater(id, std::move(done), "no transfer set");
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->url = std::move(url);
    t->done = std::move(done);
    t->maxBytes = impl->config.maxBodyBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        impl->FailLater(id, std::move(t->done), "cannot create a transfer");
        return id;
    }
    CURL* e = t->easy;
    // libcurl reads a timeout of 0 as none, so tiny values are raised to 1 ms: 0.0004 s rounds to
    // 0 and becomes 1, while 2.5 s gives 2500.
    const long timeoutMs = std::max(1L, std::lround(impl->config.timeoutSeconds * 1000.0));
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t->url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, impl->config.maxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Lets libcurl give up early when the announced size is over the limit; OnBody still counts,
    // since a server may not announce one.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(impl->config.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, "Lumbrith/" LUMBRITH_VERSION) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()) == CURLE_OK;
    if (!ok) {
        curl_easy_cleanup(e);
        impl->FailLater(id, std::move(t->done), "cannot set up a transfer for " + t->url);
        return id;
    }
    if (curl_multi_add_handle(impl->multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        impl->FailLater(id, std::move(t->done), "cannot start a transfer for " + t->url);
        return id;
    }
    impl->active.emplace(id, std::move(t));
    return id;
}

void Http::Poll() {
    if (impl->multi != nullptr && !impl->active.empty()) {
        int running = 0;
        curl_multi_perform(impl->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t == nullptr) {
                continue;
            }
            // Copied out now, because Release invalidates msg and the erase frees t.
            const CURLcode code = msg->data.result;
            const RequestId id = t->id;
            impl->ready.push_back(impl->Finish(*t, code));
            impl->Release(*t);
            impl->active.erase(id);  // frees *t
        }
    }
    if (impl->inPoll) {
        return;  // a completion polled again; the outer Poll delivers
    }
    // Completions may start, cancel or poll requests; those started now are delivered by a later Poll.
    impl->inPoll = true;
    // delivering is empty here, so ready starts afresh and collects what finishes or fails during
    // the loop. No entry is added to or removed from delivering until the clear, so the index and
    // the response reference stay valid.
    impl->delivering.swap(impl->ready);
    for (impl->deliverIndex = 0; impl->deliverIndex < impl->delivering.size(); ++impl->deliverIndex) {
        // Moved out first so that a completion cancelling its own id doesn't destroy the function
        // that is running.
        auto done = std::move(impl->delivering[impl->deliverIndex].done);
        if (done) {
            done(impl->delivering[impl->deliverIndex].response);
        }
    }
    impl->delivering.clear();
    impl->deliverIndex = 0;
    impl->inPoll = false;
}

void Http::Wait(int milliseconds) {
    // With a result already queued, sleeping would only delay its delivery.
    if (impl->multi == nullptr || impl->active.empty() || !impl->ready.empty()) {
        return;
    }
    curl_multi_poll(impl->multi, nullptr, 0, std::max(0, milliseconds), nullptr);
}

void Http::Cancel(RequestId id) {
    if (auto it = impl->active.find(id); it != impl->active.end()) {
        impl->Release(*it->second);
        impl->active.erase(it);
        return;
    }
    std::erase_if(impl->ready, [id](const Impl::Ready& r) { return r.id == id; });
    // Only the function is cleared: erasing the entry would shift the vector under Poll's loop.
    for (std::size_t i = impl->deliverIndex; i < impl->delivering.size(); ++i) {
        if (impl->delivering[i].id == id) {
            impl->delivering[i].done = nullptr;
        }
    }
}

void Http::CancelAll() {
    for (auto& [id, t] : impl->active) {
        impl->Release(*t);
    }
    impl->active.clear();
    impl->ready.clear();
    for (std::size_t i = impl->deliverIndex; i < impl->delivering.size(); ++i) {
        impl->delivering[i].done = nullptr;
    }
}

// Entries before deliverIndex were already handed out, and cancelled ones have no function, so
// neither counts. Outside a Poll, delivering is empty and adds nothing.
std::size_t Http::Pending() const {
    std::size_t waiting = 0;
    for (std::size_t i = impl->deliverIndex; i < impl->delivering.size(); ++i) {
        waiting += impl->delivering[i].done ? 1 : 0;
    }
    return impl->active.size() + impl->ready.size() + waiting;
}

std::optional<std::time_t> ParseHttpDate(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // curl_getdate signals an unreadable date with -1, which becomes nullopt so that it can't be
    // taken for a moment in time.
    const std::time_t t = curl_getdate(text.c_str(), nullptr);
    if (t == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return t;
}

}  // namespace engine
