/*
 * Drives the Http client against a test server and pins down its contract: Get only queues a
 * request, and the completion runs later inside Poll, once at most, and not after Cancel or the
 * client's destruction. Fetch wraps that cycle for tests that need a single answer; the others
 * call Poll and Wait themselves to observe the timing. Results are Success, ProtocolError for an
 * answer with an error status, or ConnectionError when no complete, acceptable answer came.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestHttpServer.h"

namespace engine {
namespace {

using test::TestHttpServer;

// Also the largest body accepted: the failure table expects kMiB bytes to pass and kMiB + 1 to
// fail.
constexpr std::size_t kMiB = std::size_t{1024} * 1024;

// Polls like the main loop would until the answer arrives; each turn waits on the sockets, not a clock.
std::optional<HttpResponse> Fetch(Http& http, const std::string& url) {
    // Empty until the completion runs, so a request still unanswered after 1000 turns comes back
    // as nullopt and fails the caller's assertion.
    std::optional<HttpResponse> answer;
    int calls = 0;
    http.Get(url, [&](const HttpResponse& r) {
        answer = r;
        ++calls;
    });
    for (int i = 0; i < 1000 && !answer; ++i) {
        http.Poll();
        if (!answer) {
            http.Wait(20);
        }
    }
    // A few more frames must not deliver the same answer twice.
    for (int i = 0; i < 3; ++i) {
        http.Poll();
    }
    // At most one rather than exactly one, because an unanswered request is left to the caller to
    // report.
    EXPECT_LE(calls, 1);
    return answer;
}

TEST(HttpTest, SuccessCarriesStatusBodyAndLowerCasedHeaders) {
    TestHttpServer server;
    server.Handle(
        "/sheet",
        {200, "1.25\tnewest", {{"X-Sheet-Name", "Versions"}, {"Date", "Sat, 01 Jan 2022 00:00:00 GMT"}}});
    Http http;
    auto r = Fetch(http, server.Url("/sheet"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, HttpResult::Success) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "1.25\tnewest");
    EXPECT_EQ(r->Header("x-sheet-name"), "Versions");
    EXPECT_EQ(r->Header("X-SHEET-NAME"), "Versions");
    ASSERT_TRUE(r->Header("date").has_value()) << "the time host relies on the date header";
    EXPECT_EQ(ParseHttpDate(*r->Header("date")), 1640995200);
    // The stored names themselves must be lower case; the lookups above would also succeed if only
    // the comparison ignored case.
    for (const HttpHeader& h : r->headers) {
        for (char c : h.name) {
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << h.name;
        }
    }
    EXPECT_FALSE(r->Header("missing"));
}

TEST(HttpTest, RedirectsAreFollowedAndOnlyTheLastAnswersHeadersKept) {
    TestHttpServer server;
    server.HandleRedirect("/old", "/new");
    server.Handle("/new", {200, "moved here", {{"X-Final", "yes"}}});
    Http http;
    auto r = Fetch(http, server.Url("/old"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, HttpResult::Success) << r->error;
    EXPECT_EQ(r->body, "moved here");
    EXPECT_EQ(r->Header("x-final"), "yes");
    EXPECT_FALSE(r->Header("location")) << "headers of the redirect leaked into the answer";
}

TEST(HttpTest, FailuresReportTheirKind) {
    TestHttpServer server;
    server.Handle("/gone", {404, "no such sheet", {}});
    server.Handle("/broken", {500, "oops", {}});
    server.HandleSlow("/slow", std::chrono::seconds(30), {200, "too late", {}});
    server.HandleHuge("/exact", kMiB, false);
    server.HandleHuge("/huge", kMiB + 1, false);
    // The last argument selects a chunked body, which announces no length, so the limit has to be
    // enforced while the data arrives.
    server.HandleHuge("/huge-chunked", 3 * kMiB, true);
    server.HandleRedirect("/loop", "/loop");
    server.HandleRedirect("/to-file", "file:///etc/passwd");

    struct Case {
        const char* what;
        std::string url;
        HttpResult result;
        long status;
        std::string body;
    };
    // A status of 0 means no answer came at all. An answer given up later keeps the status it had,
    // 200 for an oversized body or 302 for a stopped redirect, but is still a ConnectionError with
    // an empty body.
    const Case cases[] = {
        {"not found", server.Url("/gone"), HttpResult::ProtocolError, 404, "no such sheet"},
        {"server error", server.Url("/broken"), HttpResult::ProtocolError, 500, "oops"},
        {"unknown path", server.Url("/nothing"), HttpResult::ProtocolError, 404, "not found"},
        {"time-out", server.Url("/slow"), HttpResult::ConnectionError, 0, ""},
        {"body of exactly the limit", server.Url("/exact"), HttpResult::Success, 200, std::string(kMiB, 'x')},
        {"body one byte over", server.Url("/huge"), HttpResult::ConnectionError, 200, ""},
        {"body over, length unknown", server.Url("/huge-chunked"), HttpResult::ConnectionError, 200, ""},
        {"refused connection", server.RefusedUrl("/"), HttpResult::ConnectionError, 0, ""},
        {"endless redirects", server.Url("/loop"), HttpResult::ConnectionError, 302, ""},
        {"redirect off the web", server.Url("/to-file"), HttpResult::ConnectionError, 302, ""},
        {"scheme not allowed", "file:///etc/passwd", HttpResult::ConnectionError, 0, ""},
        {"not a url", "::not a url::", HttpResult::ConnectionError, 0, ""},
    };
    // Only the slow host meets the short time-out, so a busy machine cannot fail the others.
    Http http;
    // Its time-out of 0.3 is far below the 30 seconds the slow path takes to answer, so that
    // request is given up early.
    Http impatient(HttpConfig{0.3, kMiB, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool slow = c.url == server.Url("/slow");
        auto r = Fetch(slow ? impatient : http, c.url);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, c.result) << r->error;
        EXPECT_EQ(r->status, c.status);
        // The size is compared first and the text through EXPECT_TRUE, so a mismatch prints two
        // numbers and not a megabyte of text.
        EXPECT_EQ(r->body.size(), c.body.size());
        EXPECT_TRUE(r->body == c.body);
        if (c.result != HttpResult::Success) {
            EXPECT_FALSE(r->error.empty());
        }
    }
    // Counted on the server's side: 1 + 5 = 6 requests, so the client gives up instead of
    // following a sixth redirect.
    EXPECT_EQ(server.Hits("/loop"), 6) << "the first request and at most five redirects";
}

TEST(HttpTest, CompletionsArriveOnlyDuringPoll) {
    TestHttpServer server;
    server.Handle("/a", {200, "a", {}});
    Http http;
    std::vector<std::string> log;
    bool inGet = false;
    // Builds one completion for each tag. The tag is captured by value because the parameter is
    // gone when the completion runs; inGet and log are shared by reference.
    auto record = [&](const std::string& tag) {
        return [&, tag](const HttpResponse&) {
            EXPECT_FALSE(inGet) << tag << " completed inside Get";
            log.push_back(tag);
        };
    };
    inGet = true;
    http.Get(server.Url("/a"), record("ok"));
    // A request that fails before reaching the network must wait for Poll too.
    http.Get("gopher://127.0.0.1/", record("bad scheme"));
    http.Get("", record("empty"));
    inGet = false;
    EXPECT_TRUE(log.empty());
    // The two requests that cannot reach the network count as pending as well, until Poll hands
    // out their failures.
    EXPECT_EQ(http.Pending(), 3u);

    for (int i = 0; i < 1000 && log.size() < 3; ++i) {
        http.Poll();
        http.Wait(20);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpTest, CancelledRequestsNeverComplete) {
    TestHttpServer server;
    server.Handle("/a", {200, "a", {}});
    Http http;
    int calls = 0;
    const RequestId first = http.Get(server.Url("/a"), [&](const HttpResponse&) { ++calls; });
    // This one fails without any network, so its result may already be waiting when Cancel is
    // called; it must be dropped all the same.
    const RequestId failing = http.Get("bogus://x", [&](const HttpResponse&) { ++calls; });
    EXPECT_NE(first, failing);
    http.Cancel(first);
    http.Cancel(failing);
    http.Cancel(12345);  // unknown ids are ignored
    EXPECT_EQ(http.Pending(), 0u);

    // A completion may cancel a request whose answer is already waiting in the same Poll.
    std::vector<RequestId> ids;
    std::vector<RequestId> done;
    for (int i = 0; i < 3; ++i) {
        // ids[i] is read when the completion runs, by which time all three ids are stored. The
        // first completion cancels ids[2], the second does so again without effect, and the third
        // is not called, so done ends as ids[0], ids[1].
        ids.push_back(http.Get("bogus://x", [&, i](const HttpResponse&) {
            done.push_back(ids[i]);
            http.Cancel(ids[2]);
        }));
    }
    // One Poll is enough, as these failures wait on no socket.
    http.Poll();
    EXPECT_EQ(done, (std::vector<RequestId>{ids[0], ids[1]}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpTest, ACompletionMayStartTheNextRequest) {
    TestHttpServer server;
    server.Handle("/first", {200, "1", {}});
    server.Handle("/second", {200, "2", {}});
    Http http;
    std::vector<std::string> bodies;
    // The nested Get runs while Poll is delivering, so the client must accept a new request in the
    // middle of handing out answers. The loop below goes on until the second body is in.
    http.Get(server.Url("/first"), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        http.Get(server.Url("/second"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    for (int i = 0; i < 1000 && bodies.size() < 2; ++i) {
        http.Poll();
        http.Wait(20);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

TEST(HttpTest, DestroyingWithRequestsInFlightCallsNothing) {
    TestHttpServer server;
    server.HandleSlow("/slow", std::chrono::seconds(30), {200, "late", {}});
    int calls = 0;
    {
        // The inner scope ends with the slow request still open; a completion run from the
        // destructor would raise calls to 2.
        Http http;
        http.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        http.Get("bogus://x", [&](const HttpResponse&) { ++calls; });
        http.Poll();  // delivers the failed one
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(calls, 1);
}

TEST(HttpTest, ParsesWebDates) {
    struct Case {
        const char* text;
        std::optional<std::time_t> utc;
    };
    // The first three are one instant in the three date forms HTTP knows; the two-digit year 94
    // has to be read as 1994, and the last form names no zone but is still taken as UTC.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"Sat, 01 Jan 2022 00:00:00 GMT", 1640995200},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Text that is no date gives nullopt and not 0, which would be a valid time in 1970.
        EXPECT_EQ(ParseHttpDate(c.text), c.utc);
    }
}

}  // namespace
}  // namespace engine
