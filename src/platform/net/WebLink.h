#pragma once

// Links to the web: the only kind the game fetches or hands to the system to open.

#include <string>
#include <string_view>

namespace Platform {

/// The link in its normal form ("HTTPS://example.com" gives "https://example.com/") when it is a well-formed http
/// or https link; empty otherwise.
std::string NormalWebLink(std::string_view url);

/// Opens an http or https link in the system's browser, through SDL and never a shell. Anything else is refused
/// with a warning. False when refused or when the system could not open it.
bool OpenUrl(std::string_view url);

}  // namespace Platform
