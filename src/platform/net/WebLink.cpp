/*
 * Decides which links count as web links and opens them in the browser. NormalWebLink lets curl
 * parse the link and returns curl's own spelling of it, and OpenUrl passes only that spelling on
 * to SDL.
 */
#include "platform/net/WebLink.h"

#include <SDL.h>
#include <curl/curl.h>

#include <memory>

#include "platform/base/Log.h"

namespace Platform {

std::string NormalWebLink(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (!parts) return {};
    // Parsed as given: no guessed scheme, no spaces, no schemes this build of curl does not know.
    std::string text(url);
    // c_str() ends at the first zero byte, so curl would check only the part before it.
    if (text.find('\0') != std::string::npos) return {};
    if (curl_url_set(parts.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return {};
    char* scheme = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return {};
    std::string_view schemeText(scheme);
    // Must come before curl_free, because schemeText only views curl's string. Curl gives the
    // scheme in lower case, so "HTTPS" matches too.
    bool web = schemeText == "http" || schemeText == "https";
    curl_free(scheme);
    if (!web) return {};
    char* host = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return {};
    bool hasHost = host[0] != '\0';
    curl_free(host);
    if (!hasHost) return {};
    char* normal = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_URL, &normal, 0) != CURLUE_OK) return {};
    std::string result(normal);
    curl_free(normal);
    return result;
}

bool OpenUrl(std::string_view url) {
    std::string link = NormalWebLink(url);
    if (link.empty()) {
        Log::WarningFormat("Refused to open \"{0}\": only http and https links are opened.", url);
        return false;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::WarningFormat("Could not open {0}: {1}", link, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Platform
