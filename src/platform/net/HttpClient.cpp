/*
 * Runs HTTP GET requests on one libcurl multi handle that moves on only in Poll. Get checks the
 * link and the headers, then shares one HttpTransfer between the returned handle and the core's
 * Active list. Poll lets curl work, gives each finished leg to Finished, which ends the request or
 * starts the next leg through FollowRedirect, and then drops done transfers from the list. Start
 * runs once per leg, under one deadline for them all. Nothing here locks, so Get, Poll and Cancel
 * must not overlap on different threads.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/net/WebLink.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// These live at file scope because the accessors of HttpRequest return references, which must
// outlast the call.
const std::string NoRequest = "No request";
const std::string Cancelled = "Cancelled";
const std::string Nothing;

/// HTTP's token characters: what a header name may hold.
bool IsTokenCharacter(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative and count as below 0x20, so UTF-8
        // text would be refused.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

/// Why a header cannot be sent, or empty when it can.
std::string HeaderProblem(const HttpHeader& header) {
    if (header.Name.empty()) return "A header has no name";
    // A line break in a value would end the header early and start another one. The message names
    // the header but leaves its value out, since that may be a credential.
    if (HasControlCharacter(header.Name) || HasControlCharacter(header.Value)) {
        return Format("The header \"{0}\" has a control character", header.Name);
    }
    if (!std::all_of(header.Name.begin(), header.Name.end(),
                     [](char c) { return IsTokenCharacter(static_cast<unsigned char>(c)); })) {
        return Format("The header name \"{0}\" has a character that is not allowed", header.Name);
    }
    return {};
}

/// Scheme, host and port: what a sensitive header is bound to.
std::string Origin(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(parts.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK) {
            return {};
        }
        std::string piece(text);
        curl_free(text);
        std::transform(piece.begin(), piece.end(), piece.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        origin += piece + "|";
    }
    return origin;
}

/// A Location resolved against the link it came from, with curl's URL rules; empty when it does not parse.
std::string Resolve(const std::string& base, const std::string& location) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    // CURLU_NON_SUPPORT_SCHEME so that, say, a "mailto:" target parses and is then refused by name.
    if (curl_url_set(parts.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    char* text = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
    std::string resolved(text);
    curl_free(text);
    return resolved;
}

/// The link without its query and fragment, for log lines (a query may hold a token).
std::string ForLog(const std::string& url) {
    std::size_t end = url.find_first_of("?#");
    return end == std::string::npos ? url : url.substr(0, end);
}

// Other 3xx codes, such as 304, count as final replies and end the request as failed.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

namespace Detail {

// The state of one request, shared by its HttpRequest and the core. Curl holds raw pointers into
// it while a leg runs, so it must stay at one address until Release has run.
struct HttpTransfer {
    HttpOptions Options;
    std::string Url;
    std::string Origin;
    // Fixed once in Get: with a 20 s time-out, a redirect that arrives after 15 s leaves 5 s for
    // the next leg.
    Clock::time_point Deadline;
    int Redirects = 0;
    // Never set back, so a redirect that returns to the first origin still goes without the
    // sensitive headers.
    bool SensitiveDropped = false;

    bool Done = false;
    bool Ok = false;
    long StatusCode = 0;
    std::string Body;
    std::string Error;
    // Set by Write, so that Finished can tell its own abort from other write errors.
    bool TooLarge = false;

    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    char ErrorText[CURL_ERROR_SIZE] = {};
    // Weak, because the core already owns its transfers through Active and a strong pointer back
    // would keep both alive for ever.
    std::weak_ptr<HttpClient::Core> Owner;

    void Fail(std::string reason) {
        Done = true;
        Ok = false;
        Body.clear();
        Error = std::move(reason);
    }
};

}  // namespace Detail

using Detail::HttpTransfer;

// Owns the curl handles. Active holds the started transfers, and what leaves it must be released
// first.
struct HttpClient::Core {
    CURLM* Multi = nullptr;
    std::string CaBundle;
    std::vector<std::shared_ptr<HttpTransfer>> Active;

    Core() {
        // Process-wide and never undone: libcurl wants it once, before any other call.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised) Multi = curl_multi_init();
        if (!Multi) Log::Error("The network library could not start; every request will fail.");
    }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core() {
        // Easy handles have to leave the multi handle before it is cleaned up. Requests that
        // outlive the client then read as cancelled.
        for (auto& transfer : Active) {
            Release(*transfer);
            if (!transfer->Done) transfer->Fail(Cancelled);
        }
        if (Multi) curl_multi_cleanup(Multi);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<HttpTransfer*>(user);
        std::size_t bytes = size * count;
        // Counts the bytes that really arrive, which also covers a reply that announces no length
        // or a wrong one.
        if (transfer->Body.size() + bytes > transfer->Options.MaxBodySize) {
            transfer->TooLarge = true;
            return 0;  // aborts the transfer
        }
        transfer->Body.append(data, bytes);
        return bytes;
    }

    // Can run twice on one transfer, as the pointers are cleared. The header list goes last
    // because curl does not copy it and the easy handle refers to it until its cleanup.
    void Release(HttpTransfer& transfer) {
        if (transfer.Easy) {
            curl_multi_remove_handle(Multi, transfer.Easy);
            curl_easy_cleanup(transfer.Easy);
            transfer.Easy = nullptr;
        }
        curl_slist_free_all(transfer.HeaderList);
        transfer.HeaderList = nullptr;
    }

    // Erasing may drop the last owner, so the reference must not be used after this call unless
    // the caller holds its own pointer.
    void Remove(HttpTransfer& transfer) {
        Release(transfer);
        std::erase_if(Active, [&](const auto& entry) { return entry.get() == &transfer; });
    }

    /// Points the transfer at its current link, with the headers it may still send, and starts it.
    bool Start(HttpTransfer& transfer) {
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.Deadline - Clock::now());
        // Zero has to stop here, because curl takes a time-out of 0 as no limit at all. Less than
        // one millisecond left is cut to 0 and fails too.
        if (remaining.count() <= 0) {
            transfer.Fail(Format("Timed out after {0} seconds", transfer.Options.Timeout));
            return false;
        }
        // A redirect leg reuses the handle of the leg before it.
        if (!transfer.Easy) transfer.Easy = curl_easy_init();
        CURL* easy = transfer.Easy;
        if (!easy) {
            transfer.Fail("Out of memory");
            return false;
        }
        curl_slist_free_all(transfer.HeaderList);
        transfer.HeaderList = nullptr;
        for (const HttpHeader& header : transfer.Options.Headers) {
            if (header.Sensitive && transfer.SensitiveDropped) continue;
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
            transfer.HeaderList = curl_slist_append(transfer.HeaderList, line.c_str());
        }
        // Drops what the previous leg left, so the body of a redirect never runs into the final
        // one.
        transfer.Body.clear();
        transfer.TooLarge = false;
        transfer.ErrorText[0] = '\0';

        curl_easy_setopt(easy, CURLOPT_URL, transfer.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Curl must not follow redirects itself: FollowRedirect has to count each one, check its
        // link and decide about the sensitive headers.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 makes curl match the certificate's name to the host; the peer check above covers only
        // the chain of trust.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!CaBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, CaBundle.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.HeaderList);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velmora");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Keeps curl from using signals for its time-outs, which are process-wide and unsuited to
        // programs with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        // Stops early when the announced length is already too large; Write enforces the same
        // limit on the data itself.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.Options.MaxBodySize));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Core::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
        // Lets Poll find the transfer again from the easy handle curl reports.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        if (curl_multi_add_handle(Multi, easy) != CURLM_OK) {
            transfer.Fail("The request could not be started");
            return false;
        }
        return true;
    }

    /// A transfer came back: a redirect starts the next leg, anything else ends the request.
    void Finished(HttpTransfer& transfer, CURLcode result) {
        // The handle must be out of the multi handle before Start can add it again for a next leg.
        curl_multi_remove_handle(Multi, transfer.Easy);
        if (result != CURLE_OK) {
            if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                transfer.Fail(Format("The reply is larger than {0} bytes", transfer.Options.MaxBodySize));
            } else if (result == CURLE_OPERATION_TIMEDOUT) {
                transfer.Fail(Format("Timed out after {0} seconds", transfer.Options.Timeout));
            } else {
                // Curl does not fill the error buffer for every failure, hence the general text as
                // a fallback.
                transfer.Fail(transfer.ErrorText[0] ? std::string(transfer.ErrorText) : curl_easy_strerror(result));
            }
            return;
        }
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &transfer.StatusCode);
        curl_header* location = nullptr;
        if (IsRedirect(transfer.StatusCode) &&
            curl_easy_header(transfer.Easy, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK) {
            // The parameter is a std::string, so the value is copied out of curl's memory before
            // Start reuses the handle.
            FollowRedirect(transfer, location->value);
            return;
        }
        transfer.Done = true;
        // An error status does not go through Fail, which would clear the body: a 404 keeps its
        // page for the caller to read.
        transfer.Ok = transfer.StatusCode >= 200 && transfer.StatusCode < 300;
        if (!transfer.Ok) transfer.Error = Format("HTTP status {0}", static_cast<int>(transfer.StatusCode));
    }

    void FollowRedirect(HttpTransfer& transfer, const std::string& location) {
        // With a limit of 5, five redirects are followed and the sixth fails; with 0 the first one
        // fails. Url then still names the link that redirected.
        if (transfer.Redirects >= transfer.Options.MaxRedirects) {
            transfer.Fail(Format("More than {0} redirects", transfer.Options.MaxRedirects));
            return;
        }
        std::string resolved = Resolve(transfer.Url, location);
        std::string next = NormalWebLink(resolved);
        if (next.empty()) {
            transfer.Fail(Format("A redirect points to a link that is not http or https: \"{0}\"",
                                 resolved.empty() ? location : resolved));
            return;
        }
        ++transfer.Redirects;
        std::string origin = Origin(next);
        // An origin that could not be read is empty and differs from a known one, so the sensitive
        // headers are dropped then too.
        if (origin != transfer.Origin) transfer.SensitiveDropped = true;
        transfer.Url = next;
        transfer.Origin = origin;
        // Otherwise a next leg that fails without a reply would still report the status of the
        // redirect.
        transfer.StatusCode = 0;
        // The result can be ignored: a failed start marks the transfer done, and the sweep at the
        // end of Poll removes it.
        Start(transfer);
    }
};

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // Without this the core would go on with the old request, since Active holds it too. The
        // moved-from handle becomes empty.
        Cancel();
        transfer = std::move(other.transfer);
    }
    return *this;
}

// An empty handle counts as done, so a routine that waits on it does not wait for ever.
bool HttpRequest::IsDone() const { return !transfer || transfer->Done; }

bool HttpRequest::Succeeded() const { return transfer && transfer->Done && transfer->Ok; }

int HttpRequest::Status() const { return transfer && transfer->Done ? static_cast<int>(transfer->StatusCode) : 0; }

// A body still coming in stays hidden until the request is done.
const std::string& HttpRequest::Body() const { return transfer && transfer->Done ? transfer->Body : Nothing; }

const std::string& HttpRequest::Error() const {
    if (!transfer) return NoRequest;
    return transfer->Done ? transfer->Error : Nothing;
}

const std::string& HttpRequest::Url() const { return transfer ? transfer->Url : Nothing; }

void HttpRequest::Cancel() {
    if (!transfer || transfer->Done) return;
    // Curl's handle is released before Fail clears the body it writes to. When the client is gone,
    // its core has already ended the transfer.
    if (auto owner = transfer->Owner.lock()) owner->Remove(*transfer);
    transfer->Fail(Cancelled);
}

HttpClient::HttpClient() : core(std::make_shared<Core>()) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Get(std::string_view url, HttpOptions options) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->Url = NormalWebLink(url);
    transfer->Options = std::move(options);
    // Rounded up to whole milliseconds: 0.0125 s becomes 13 ms.
    transfer->Deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(std::ceil(transfer->Options.Timeout * 1000)));
    transfer->Owner = core;
    auto refuse = [&](std::string reason) {
        Log::WarningFormat("Refused GET \"{0}\": {1}. Nothing was sent.", ForLog(std::string(url)), reason);
        // Puts the link back as the caller gave it, since the normal form is empty when the link
        // itself was refused.
        transfer->Url = std::string(url);
        transfer->Fail(std::move(reason));
        return HttpRequest(transfer);
    };
    if (transfer->Url.empty()) return refuse("only well-formed http and https links are fetched");
    for (const HttpHeader& header : transfer->Options.Headers) {
        std::string problem = HeaderProblem(header);
        if (!problem.empty()) return refuse(problem);
    }
    if (!core->Multi) {
        transfer->Fail("The network library could not start");
        return HttpRequest(transfer);
    }
    transfer->Origin = Origin(transfer->Url);
    // Copied at each Get and Poll, so a change to the public field also reaches redirect legs,
    // which start inside Poll.
    core->CaBundle = CaBundle;
    // Only a started transfer joins Active. A failed one is already done and just gives back its
    // curl handle and headers.
    if (core->Start(*transfer)) {
        core->Active.push_back(transfer);
    } else {
        core->Release(*transfer);
    }
    return HttpRequest(transfer);
}

void HttpClient::Poll() {
    if (!core->Multi || core->Active.empty()) return;
    core->CaBundle = CaBundle;
    int running = 0;
    curl_multi_perform(core->Multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(core->Multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because the message is no longer valid once Finished
        // removes the handle.
        if (transfer) core->Finished(*transfer, message->data.result);
    }
    // Finished requests (and redirects that could not start) leave the list; their results stay in the handles.
    for (std::size_t i = 0; i < core->Active.size();) {
        HttpTransfer& transfer = *core->Active[i];
        if (!transfer.Done) {
            ++i;
            continue;
        }
        if (!transfer.Ok && transfer.Error != Cancelled) {
            Log::WarningFormat("GET {0} failed: {1}.", ForLog(transfer.Url), transfer.Error);
        }
        // The index stays as it is, because the erase moves the next entry into this place.
        core->Remove(transfer);
    }
}

int HttpClient::ActiveCount() const { return static_cast<int>(core->Active.size()); }

}  // namespace Platform
