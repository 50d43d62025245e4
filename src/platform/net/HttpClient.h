#pragma once

// The outside world: HTTP and HTTPS GET requests that never block the frame. The application owns one HttpClient
// and calls Poll once a frame; a request is a handle that game code (a routine, typically) checks each frame until it
// is done. Destroying the handle cancels the request, so a request ends with the routine that made it.
//
// Every request is held to the same rules: certificates and host names are always checked, only http and https
// links are fetched (also where a redirect points), redirects are followed here (a few at most), headers marked
// sensitive stay behind when a redirect leaves the origin, a header with a control character is refused before
// anything is sent, and the whole request has a time-out and a limit on the size of its reply.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct HttpHeader {
    std::string Name;
    std::string Value;
    /// Credentials and the like: not sent on after a redirect to another scheme, host or port.
    bool Sensitive = false;
};

struct HttpOptions {
    /// Sent in this order, after the few the transport adds itself (Host, Accept).
    std::vector<HttpHeader> Headers;
    float Timeout = 20.0f;  ///< seconds, for the whole request with its redirects
    std::size_t MaxBodySize = 8 * 1024 * 1024;  ///< bytes; a larger reply fails the request
    int MaxRedirects = 5;
};

namespace Detail {
struct HttpTransfer;
}

/// One request. Movable, not copyable; destroying or reassigning it cancels the request it held.
class HttpRequest {
public:
    /// An empty handle: done, failed, with the error "No request".
    HttpRequest() = default;
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// True once the reply is in, the request failed, or it was cancelled.
    bool IsDone() const;
    /// Done with a reply of status 200 to 299.
    bool Succeeded() const;
    /// The HTTP status of the final reply; 0 before it, or when no reply came.
    int Status() const;
    /// The body of the final reply (also of a reply with an error status); empty when the request failed.
    const std::string& Body() const;
    /// Why the request did not succeed; empty while running and after success.
    const std::string& Error() const;
    /// The link that gave the final reply, after redirects.
    const std::string& Url() const;
    /// Stops the request at once; it reads as done with the error "Cancelled". Nothing happens once done.
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<Detail::HttpTransfer> transfer) : transfer(std::move(transfer)) {}
    std::shared_ptr<Detail::HttpTransfer> transfer;
};

class HttpClient {
public:
    HttpClient();
    /// Cancels every request still running.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET. Bad input (a link that is not http or https, a header with a control character) gives a
    /// request that is already done with the reason as its error, and nothing is sent.
    HttpRequest Get(std::string_view url, HttpOptions options = {});
    /// Moves every running request on without waiting; call once a frame.
    void Poll();
    /// The number of requests still running.
    int ActiveCount() const;

    /// A file of trusted certificates (PEM) to use instead of the system's, for tests against a local server.
    /// Checks stay on: there is deliberately no way to turn them off.
    std::string CaBundle;

    struct Core;

private:
    std::shared_ptr<Core> core;
};

}  // namespace Platform
