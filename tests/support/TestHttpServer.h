#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::test {

/// A web server on 127.0.0.1 (a free port) on its own thread, for tests that play the time host, the
/// version sheet or a misbehaving host. Handlers may be added while it runs. Stopped by the destructor.
class TestHttpServer {
public:
    /// What a path answers.
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    /// Binds a free port and starts serving.
    TestHttpServer();
    /// Releases slow handlers at once and stops the server.
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// GET `path` answers `reply`. No Date header is sent unless the reply sets one.
    void Handle(const std::string& path, Reply reply);
    /// GET `path` answers `reply` only after `delay` (or when the server stops), to outlast a client.
    void HandleSlow(const std::string& path, std::chrono::milliseconds delay, Reply reply);
    /// GET `path` answers `bytes` bytes of 'x'; with `chunked` no length is announced up front.
    void HandleHuge(const std::string& path, std::size_t bytes, bool chunked);
    /// GET `path` redirects (302) to `location`.
    void HandleRedirect(const std::string& path, const std::string& location);

    /// The port being served.
    int Port() const { return port; }
    /// "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path) const;
    /// A URL on 127.0.0.1 whose port is held but not listening, so connecting is refused.
    std::string RefusedUrl(std::string_view path);
    /// How many requests reached `path`.
    int Hits(const std::string& path) const;

private:
    enum class Kind { Plain, Slow, Huge, HugeChunked };
    struct Route {
        Kind kind = Kind::Plain;
        Reply reply;
        std::chrono::milliseconds delay{0};
        std::size_t bytes = 0;
    };

    void Add(const std::string& path, Route route);

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    int refusedSocket = -1;
    int refusedPort = 0;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Route> routes;
    std::map<std::string, int> hits;
};

}  // namespace engine::test
