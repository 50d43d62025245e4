#pragma once

// Links that the game hands to the system (an ad's page, a promotion, the publisher's other games) go through here:
// only well-formed http and https links, opened through SDL and never through a shell (see net/WebLink.h). A test or
// the pilot sets an opener of its own for one run, so that no browser starts.

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// Receives a link in its normal form; true when it was opened.
using LinkOpenerFunction = std::function<bool(const std::string& link)>;

/// Opens a web link. Anything that is not an http or https link is refused with a warning. False when refused or
/// when the system (or the run's opener) could not open it.
bool OpenLink(std::string_view url);
/// Replaces the opener for the current run; an empty function gives the system's browser back.
void SetLinkOpener(LinkOpenerFunction opener);

}  // namespace Platform
