#pragma once

#include <cstddef>
#include <string_view>

#include "platform/net/HttpClient.h"
#include "publishing/crosspromo/HxSession.h"

namespace Halvex {

/// The options of one of the kit's calls: one header per parameter that has a value, in order, each marked sensitive
/// (keys and device ids stay at the origin on a redirect). A value with a control character is left out, with a
/// warning that names the header but not the value.
Platform::HttpOptions RequestOptions(const HxParameters& headers, std::size_t maxReplySize, float timeout);

/// True for a well-formed https link: the only kind that may carry a key or the device's ids.
bool IsSecureLink(std::string_view url);

/// The running application's web client; null outside a running game.
Platform::HttpClient* WebClient();

}  // namespace Halvex
