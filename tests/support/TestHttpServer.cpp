/*
 * Serves canned replies to GET requests on the loopback address from a background thread. The
 * Handle methods store routes through Add, and a single handler looks up each request's path among
 * them. Routes, hit counts and the stop flag are shared between the test and the server's threads,
 * and the mutex guards them. RefusedUrl stands apart: it holds a second socket that never listens.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine::test {

TestHttpServer::TestHttpServer() : server(std::make_unique<httplib::Server>()) {
    // A proxy set in the environment must not swallow requests to this machine.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // One catch-all handler that looks routes up under the lock, so tests may add routes at any time.
    server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // Counted before the lookup and before any delay, so unknown paths and requests still
        // waiting show up in Hits.
        ++hits[req.path];
        auto it = routes.find(req.path);
        if (it == routes.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A copy, because the lock is given up during the wait and after it, when a test may
        // replace the route.
        const Route route = it->second;
        if (route.kind == Kind::Slow) {
            // Waiting releases the mutex, so other requests and Add carry on meanwhile. The reply
            // is sent whether the delay ran out or the server is stopping.
            stopping.wait_for(lock, route.delay, [this] { return stopped; });
        }
        lock.unlock();
        res.status = route.reply.status;
        for (const auto& [name, value] : route.reply.headers) {
            res.set_header(name, value);
        }
        if (route.kind == Kind::Huge) {
            res.set_content(std::string(route.bytes, 'x'), "text/plain");
        } else if (route.kind == Kind::HugeChunked) {
            const std::size_t total = route.bytes;
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // Pieces of at most 64 KiB: for 100000 bytes the calls write 65536, then
                    // 34464, and the third finds offset equal to total and finishes.
                    const std::string chunk(std::min(std::size_t{64} * 1024, total - offset), 'x');
                    return sink.write(chunk.data(), chunk.size());
                });
        } else {
            res.set_content(route.reply.body, "text/plain");
        }
    });
    port = server->bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so no running thread is left behind by a failed
    // constructor.
    if (port <= 0) {
        throw std::runtime_error("test http server: cannot bind a port on 127.0.0.1");
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so the destructor must not race its start. The port
    // already listens, so this wait is only for the loop flag, not for the network.
    while (!server->is_running()) {
        std::this_thread::yield();
    }
}

TestHttpServer::~TestHttpServer() {
    {
        // Changing the flag under the mutex keeps a slow handler from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(mutex);
        stopped = true;
    }
    stopping.notify_all();
    server->stop();
    // The server's handler uses the mutex and maps of this object, so serving has to end before
    // those members are destroyed.
    if (thread.joinable()) {
        thread.join();
    }
    if (refusedSocket >= 0) {
        ::close(refusedSocket);
    }
}

void TestHttpServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex);
    // Adding a path again replaces its earlier route; its hit count carries on.
    routes[path] = std::move(route);
}

void TestHttpServer::Handle(const std::string& path, Reply reply) {
    Add(path, Route{Kind::Plain, std::move(reply), {}, 0});
}

void TestHttpServer::HandleSlow(const std::string& path, std::chrono::milliseconds delay, Reply reply) {
    Add(path, Route{Kind::Slow, std::move(reply), delay, 0});
}

void TestHttpServer::HandleHuge(const std::string& path, std::size_t bytes, bool chunked) {
    Add(path, Route{chunked ? Kind::HugeChunked : Kind::Huge, Reply{}, {}, bytes});
}

void TestHttpServer::HandleRedirect(const std::string& path, const std::string& location) {
    Add(path, Route{Kind::Plain, Reply{302, "", {{"Location", location}}}, {}, 0});
}

std::string TestHttpServer::Url(std::string_view path) const {
    // The path is appended as it stands, so it needs its own leading slash.
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

std::string TestHttpServer::RefusedUrl(std::string_view path) {
    // The socket is made on the first call and kept until the destructor, so later calls give the
    // same port.
    if (refusedSocket < 0) {
        // Bound but never listening: the port stays ours, and a connect to it is refused at once.
        refusedSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Port 0 lets the system pick a free one; getsockname then writes the choice back into
        // addr, in network byte order.
        addr.sin_port = 0;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (refusedSocket < 0 ||
            ::bind(refusedSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(refusedSocket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            throw std::runtime_error("test http server: cannot reserve a port");
        }
        refusedPort = ntohs(addr.sin_port);
    }
    return "http://127.0.0.1:" + std::to_string(refusedPort) + std::string(path);
}

int TestHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = hits.find(path);
    // A plain lookup that adds no entry: a path never requested gives 0.
    return it == hits.end() ? 0 : it->second;
}

}  // namespace engine::test
