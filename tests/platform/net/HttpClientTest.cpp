/*
 * Runs the HTTP client against a real server on the loopback address and checks replies,
 * redirects, header rules, limits, cancelling and certificates; a last test covers the web link
 * functions. A test builds a LocalServer, keeps the handle that Get returns and polls the client
 * through Finish until the request is done. The handle matters, because dropping it cancels the
 * request. The server answers on threads of its own, so the hit counter and the stop flag it
 * shares with the test are atomic.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/WebLink.h"
#include "support/Certificates.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using Platform::HttpClient;
using Platform::HttpHeader;
using Platform::HttpOptions;
using Platform::HttpRequest;
using Platform::LogLevel;
using Velmora::Testing::LogCapture;
using Velmora::Testing::MakeCertificate;
using Velmora::Testing::TempFolder;
using namespace std::chrono_literals;

namespace {

/// An HTTP server on 127.0.0.1 with the routes the tests ask for, running on its own thread.
class LocalServer {
public:
    // Takes a ready-made server so that an SSLServer can stand behind the same routes; without one
    // it makes a plain HTTP server. The routes are in place before the thread starts to listen,
    // and the constructor returns once the server is running, so a test can connect straight away.
    explicit LocalServer(std::unique_ptr<httplib::Server> made = std::make_unique<httplib::Server>())
        : server(std::move(made)) {
        // Each route counts its hit before it answers, so a test can tell how many requests came
        // through, or that none did.
        server->Get("/hello", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.set_content("hello", "text/plain");
        });
        server->Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        // Lists the headers the tests look at, repeated names in the order they came.
        server->Get("/headers", [this](const httplib::Request& request, httplib::Response& response) {
            ++Hits;
            std::string body;
            // Grouping by this list means that the reply shows the order within one name, but not
            // the order between different names.
            for (const char* name : {"Authorization", "X-Keep", "X-Order"}) {
                for (std::size_t i = 0; i < request.get_header_value_count(name); ++i) {
                    body += std::string(name) + ": " + request.get_header_value(name, i) + "\n";
                }
            }
            response.set_content(body, "text/plain");
        });
        server->Get("/to", [this](const httplib::Request& request, httplib::Response& response) {
            ++Hits;
            response.status = 302;
            // The target is passed on unchecked, so that a test can send the client to a scheme it
            // has to refuse.
            response.set_header("Location", request.get_param_value("url"));
        });
        server->Get("/relative/deeper", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.status = 301;
            // Seen from /relative/deeper, ".." climbs out of /relative/, so this resolves to
            // /hello.
            response.set_header("Location", "../hello");
        });
        server->Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.status = 307;
            // Points at itself, so only the client's own limit on redirects ends the chase.
            response.set_header("Location", "/loop");
        });
        server->Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.set_content(std::string(BigSize, 'b'), "text/plain");
        });
        // No length announced: the limit must be enforced as the bytes come.
        server->Get("/big-chunked", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset grows by 1000 with each piece, so the end comes at exactly 100000
                // after 100 pieces. BigSize has to stay a multiple of 1000 for the body to have
                // that size.
                if (offset >= BigSize) {
                    sink.done();
                    return true;
                }
                std::string piece(1000, 'c');
                return sink.write(piece.data(), piece.size());
            });
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++Hits;
            // Holds the reply back for up to five seconds, in short sleeps, so that the destructor
            // does not have to wait for the whole time.
            for (int i = 0; i < 500 && !stopping; ++i) std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        // The system picks a free port. Binding here and not on the thread makes Port known before
        // anyone asks for a Url.
        Port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // The order matters: the flag lets a waiting /slow handler leave its loop, stop() then
        // makes the listening call return, and only then can the join finish. Destroying a thread
        // that was not joined would end the program.
        stopping = true;
        server->stop();
        thread.join();
    }

    std::string Url(const std::string& host, const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://" + host + ":" + std::to_string(Port) + path;
    }

    static constexpr std::size_t BigSize = 100000;
    int Port = 0;
    std::atomic<int> Hits{0};

private:
    std::unique_ptr<httplib::Server> server;
    // Stays empty until the constructor's body starts it, when all members, the flag below
    // included, are initialised.
    std::thread thread;
    std::atomic<bool> stopping{false};
};

/// Polls as a frame loop would, until the request is done (or ten real seconds pass).
void Finish(HttpClient& client, const HttpRequest& request) {
    // Running out of time is not reported here; the caller's own checks fail on the unfinished
    // request. The steady clock keeps a change of the system time from stretching or cutting the
    // wait.
    auto end = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    client.Poll();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(HttpClient, GetsTheBodyAndTheStatusOfAReply) {
    LocalServer server;
    HttpClient client;
    HttpRequest hello = client.Get(server.Url("127.0.0.1", "/hello"));
    // Get returns without waiting for the reply, and nothing has polled the client yet.
    EXPECT_FALSE(hello.IsDone());
    HttpRequest missing = client.Get(server.Url("127.0.0.1", "/missing"));
    // Both requests belong to one client, so the polls made for this one also serve the other.
    Finish(client, hello);
    Finish(client, missing);
    EXPECT_TRUE(hello.Succeeded()) << hello.Error();
    EXPECT_EQ(hello.Status(), 200);
    EXPECT_EQ(hello.Body(), "hello");
    EXPECT_EQ(hello.Error(), "");

    EXPECT_TRUE(missing.IsDone());
    // A 404 counts as a failure, yet its status and body stay readable, unlike a reply over the
    // size limit, which loses its body.
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_EQ(missing.Body(), "no such page");
    EXPECT_EQ(missing.Error(), "HTTP status 404");
    EXPECT_EQ(client.ActiveCount(), 0);

    // A handle that never held a request counts as done, so a loop waiting on it ends at once.
    HttpRequest empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Succeeded());
    EXPECT_EQ(empty.Error(), "No request");
}

TEST(HttpClient, SendsHeadersInTheirOrder) {
    LocalServer server;
    HttpClient client;
    HttpOptions options;
    options.Headers = {{"X-Order", "first"}, {"X-Keep", "k"}, {"X-Order", "second"}, {"X-Order", "third"}};
    HttpRequest request = client.Get(server.Url("127.0.0.1", "/headers"), options);
    Finish(client, request);
    // X-Keep was sent second but is listed first, because the server goes by its own list of
    // names. What counts is that the three X-Order values stay in the order first, second, third.
    EXPECT_EQ(request.Body(), "X-Keep: k\nX-Order: first\nX-Order: second\nX-Order: third\n");
}

TEST(HttpClient, FetchesOnlyHttpAndHttpsLinks) {
    LocalServer server;
    HttpClient client;
    struct Case {
        std::string Url;
        bool Fetched;
        std::string Error;  ///< part of the error when not fetched
    };
    // The scheme is compared without regard to case, so HTTP is fetched. The address without a
    // scheme and the one with a bare space in its path are refused with the same message as a
    // foreign scheme.
    const Case cases[] = {
        {server.Url("127.0.0.1", "/hello"), true, ""},
        {server.Url("127.0.0.1", "/hello", "HTTP"), true, ""},
        {server.Url("127.0.0.1", "/hello", "ftp"), false, "only well-formed http and https"},
        {"file:///etc/passwd", false, "only well-formed http and https"},
        {"javascript:alert(1)", false, "only well-formed http and https"},
        {"127.0.0.1:" + std::to_string(server.Port) + "/hello", false, "only well-formed http and https"},
        {"http://127.0.0.1:" + std::to_string(server.Port) + "/he llo", false, "only well-formed http and https"},
        {"", false, "only well-formed http and https"},
        // A redirect is held to the same rule.
        {server.Url("127.0.0.1", "/to?url=ftp://127.0.0.1/file"), false, "not http or https: \"ftp://127.0.0.1/file\""},
        {server.Url("127.0.0.1", "/to?url=file:///etc/passwd"), false, "not http or https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        HttpRequest request = client.Get(c.Url);
        Finish(client, request);
        EXPECT_EQ(request.Succeeded(), c.Fetched) << request.Error();
        if (!c.Fetched) {
            EXPECT_TRUE(Contains(request.Error(), c.Error)) << request.Error();
        }
    }
}

TEST(HttpClient, FollowsRedirectsAndLeavesSensitiveHeadersAtTheOrigin) {
    LocalServer server;
    HttpClient client;
    HttpOptions options;
    // The third value marks Authorization as sensitive, so it must not follow a redirect to
    // another origin. X-Keep leaves it out and travels along.
    options.Headers = {{"Authorization", "Bearer secret", true}, {"X-Keep", "kept"}};
    struct Case {
        std::string Url;
        std::string Body;
        std::string FinalUrl;
    };
    // Both addresses reach the same server on the same port. The host name alone makes the second
    // another origin, although it stands for the same machine.
    const std::string sameHost = server.Url("127.0.0.1", "/headers");
    const std::string otherHost = server.Url("localhost", "/headers");
    const Case cases[] = {
        {server.Url("127.0.0.1", "/relative/deeper"), "hello", server.Url("127.0.0.1", "/hello")},
        {server.Url("127.0.0.1", "/to?url=" + sameHost), "Authorization: Bearer secret\nX-Keep: kept\n", sameHost},
        {server.Url("127.0.0.1", "/to?url=" + otherHost), "X-Keep: kept\n", otherHost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        HttpRequest request = client.Get(c.Url, options);
        Finish(client, request);
        EXPECT_TRUE(request.Succeeded()) << request.Error();
        EXPECT_EQ(request.Body(), c.Body);
        // After redirects, Url() gives the address that answered in the end, not the one that was
        // asked for.
        EXPECT_EQ(request.Url(), c.FinalUrl);
    }

    // The cases above have already raised the counter, so only the difference belongs to the loop.
    int before = server.Hits;
    HttpRequest loop = client.Get(server.Url("127.0.0.1", "/loop"));
    Finish(client, loop);
    EXPECT_FALSE(loop.Succeeded());
    EXPECT_EQ(loop.Error(), "More than 5 redirects");
    // The first request and five followed redirects make six hits; the sixth redirect is answered
    // with the error and not followed.
    EXPECT_EQ(server.Hits - before, 6);
}

TEST(HttpClient, RefusesAHeaderWithAControlCharacterAndSendsNothing) {
    LocalServer server;
    HttpClient client;
    // The bad character may sit in the value or in the name, and even a tab is refused. A space, a
    // colon or nothing at all as the name fails as well. The value with a zero byte needs its
    // explicit length, since a plain literal would end at the "a".
    const HttpHeader cases[] = {
        {"X-Split", "a\r\nInjected: 1"},
        {"X-Zero", std::string("a\0b", 3)},
        {"X-Tab", "a\tb"},
        {"X-Line\n", "v"},
        {"X Space", "v"},
        {"X-Colon:", "v"},
        {"", "v"},
    };
    for (const HttpHeader& header : cases) {
        SCOPED_TRACE(header.Name);
        LogCapture log;
        HttpOptions options;
        // A good header goes first to show that one bad header stops the whole request and is not
        // just left out.
        options.Headers = {{"X-Fine", "fine"}, header};
        HttpRequest request = client.Get(server.Url("127.0.0.1", "/headers"), options);
        // No poll comes before this: the refusal happens within Get.
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_TRUE(Contains(request.Error(), "header")) << request.Error();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nothing was sent"));
    }
    // Gives a request that was sent by mistake about 20 ms to reach the server before the hits are
    // counted.
    for (int frame = 0; frame < 20; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(server.Hits, 0);
}

TEST(HttpClient, FailsAReplyOverTheSizeLimit) {
    LocalServer server;
    HttpClient client;
    struct Case {
        const char* Path;
        std::size_t Limit;
        bool Fetched;
    };
    // The limit is inclusive: a reply of exactly 100000 bytes passes a limit of 100000, whether
    // its length was announced or not.
    const Case cases[] = {
        {"/big", 1000, false},
        {"/big-chunked", 1000, false},
        {"/big", LocalServer::BigSize, true},
        {"/big-chunked", LocalServer::BigSize, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " " + std::to_string(c.Limit));
        HttpOptions options;
        options.MaxBodySize = c.Limit;
        HttpRequest request = client.Get(server.Url("127.0.0.1", c.Path), options);
        Finish(client, request);
        EXPECT_EQ(request.Succeeded(), c.Fetched) << request.Error();
        if (c.Fetched) {
            EXPECT_EQ(request.Body().size(), LocalServer::BigSize);
        } else {
            EXPECT_EQ(request.Error(), "The reply is larger than 1000 bytes");
            // The part that arrived before the limit was passed is not handed out.
            EXPECT_EQ(request.Body(), "");
        }
    }
}

TEST(HttpClient, TimesOut) {
    LocalServer server;
    HttpClient client;
    HttpOptions options;
    // Far shorter than the five seconds of /slow, which in turn end before Finish gives up.
    // Without a working timeout the request would succeed with "late" and the test would fail.
    options.Timeout = 0.2f;
    HttpRequest request = client.Get(server.Url("127.0.0.1", "/slow"), options);
    Finish(client, request);
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Error(), "Timed out after 0.2 seconds");
}

TEST(HttpClient, CancelsWhenAskedOrWhenTheHandleGoes) {
    LocalServer server;
    // Held by pointer so that the test can destroy the client while a handle to one of its
    // requests is still alive.
    auto client = std::make_unique<HttpClient>();
    HttpRequest cancelled = client->Get(server.Url("127.0.0.1", "/slow"));
    {
        HttpRequest dropped = client->Get(server.Url("127.0.0.1", "/slow"));
        client->Poll();
        EXPECT_EQ(client->ActiveCount(), 2);
    }
    // The handle's destructor has cancelled its request at the closing brace; the count drops from
    // 2 to 1 without another poll.
    EXPECT_EQ(client->ActiveCount(), 1);
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.IsDone());
    EXPECT_EQ(cancelled.Error(), "Cancelled");
    EXPECT_EQ(client->ActiveCount(), 0);

    // A reassigned handle cancels what it held; a client that goes first cancels everything.
    HttpRequest request = client->Get(server.Url("127.0.0.1", "/slow"));
    // The second request starts before the assignment lets go of the first, and one active request
    // is left afterwards.
    request = client->Get(server.Url("127.0.0.1", "/slow"));
    EXPECT_EQ(client->ActiveCount(), 1);
    client.reset();
    // The handle outlives its client and must still be able to answer.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "Cancelled");
}

TEST(HttpClient, ChecksTheCertificateAndTheHostOverHttps) {
    TempFolder folder;
    // The first certificate covers both the name and the address, so both ways of reaching the
    // server pass the host check. Without the files there is nothing to test, hence the assertion.
    ASSERT_TRUE(MakeCertificate(folder, "localhost", "DNS:localhost,IP:127.0.0.1"));
    ASSERT_TRUE(MakeCertificate(folder, "elsewhere.test", "DNS:elsewhere.test"));
    struct Case {
        const char* Served;  ///< the certificate the server shows
        bool Trusted;        ///< the client trusts it (as its CA bundle)
        const char* Host;
        bool Fetched;
    };
    const Case cases[] = {
        {"localhost", true, "localhost", true},
        {"localhost", true, "127.0.0.1", true},
        {"localhost", false, "localhost", false},      // self-signed and not in the system's store
        {"elsewhere.test", true, "localhost", false},  // trusted, but made for another host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Served) + " for " + c.Host);
        std::string served = c.Served;
        LocalServer server(std::make_unique<httplib::SSLServer>((folder / (served + ".pem")).c_str(),
                                                                (folder / (served + ".key")).c_str()));
        HttpClient client;
        // A self-signed certificate is its own issuer, so the file the server shows can serve as
        // the client's CA bundle. The last case sets it too, which leaves the host name as the
        // only reason to fail.
        if (c.Trusted) client.CaBundle = (folder / (served + ".pem")).string();
        HttpRequest request = client.Get(server.Url(c.Host, "/hello", "https"));
        Finish(client, request);
        EXPECT_EQ(request.Succeeded(), c.Fetched) << request.Error();
        if (c.Fetched) {
            EXPECT_EQ(request.Body(), "hello");
        }
    }
}

TEST(WebLink, OpensOnlyHttpAndHttpsLinks) {
    // Normalising writes the scheme in lower case and gives an empty path its slash; the link
    // below is already in that form and comes back unchanged.
    EXPECT_EQ(Platform::NormalWebLink("HTTPS://example.com"), "https://example.com/");
    EXPECT_EQ(Platform::NormalWebLink("http://example.com/a?b=c"), "http://example.com/a?b=c");
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.com", "example.com",
                                "https://", "http://exa mple.com/", "; rm -rf ~"}) {
        SCOPED_TRACE(refused);
        // An empty string is how a refusal is told, and OpenUrl answers the same texts with false
        // and a warning.
        EXPECT_EQ(Platform::NormalWebLink(refused), "");
        LogCapture log;
        EXPECT_FALSE(Platform::OpenUrl(refused));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "only http and https links are opened"));
    }
}
