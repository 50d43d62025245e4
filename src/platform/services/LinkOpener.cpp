/*
 * Brings a link to its normal form first, then passes only that form on, to the run's own opener
 * or to the system.
 */
#include "platform/services/LinkOpener.h"

#include "platform/base/Log.h"
#include "platform/net/WebLink.h"
#include "platform/scene/PerRun.h"

namespace Platform {
namespace {
PerRun<LinkOpenerFunction> opener;
}

bool OpenLink(std::string_view url) {
    std::string link = NormalWebLink(url);
    if (link.empty()) {
        Log::WarningFormat("Refused to open \"{0}\": only http and https links are opened.", url);
        return false;
    }
    // An empty function tests as false, which is how SetLinkOpener gives the system's opener back.
    if (*opener) return (*opener)(link);
    return OpenUrl(link);
}

void SetLinkOpener(LinkOpenerFunction function) { *opener = std::move(function); }

}  // namespace Platform
