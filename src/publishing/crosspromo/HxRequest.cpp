#include "publishing/crosspromo/HxRequest.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/net/WebLink.h"

namespace Halvex {

namespace {
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}
}  // namespace

Platform::HttpOptions RequestOptions(const HxParameters& headers, std::size_t maxReplySize, float timeout) {
    Platform::HttpOptions options;
    options.Timeout = timeout;
    options.MaxBodySize = maxReplySize;
    for (const auto& [name, value] : headers) {
        if (value.empty()) continue;
        if (HasControlCharacter(value)) {
            Platform::Log::WarningFormat("Halvex: the header \"{0}\" holds a control character and is not sent.", name);
            continue;
        }
        options.Headers.push_back({name, value, true});
    }
    return options;
}

bool IsSecureLink(std::string_view url) { return Platform::NormalWebLink(url).rfind("https://", 0) == 0; }

Platform::HttpClient* WebClient() {
    Platform::Application* app = Platform::Application::Current();
    return app ? &app->Http() : nullptr;
}

}  // namespace Halvex
