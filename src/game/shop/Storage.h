#pragma once

#include <climits>
#include <string_view>

#include "platform/storage/Preferences.h"

namespace Velmora::Shop {

/// The stored preferences of the running application; outside one, a store of this run kept in memory only.
Platform::Preferences& Prefs();

/// a + b, held at the ends of int instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace Velmora::Shop

namespace Velmora::Shop {

/// An integer under the key: stored as one, or as a text that reads as one (an older or hand-edited save). Absent
/// gives the default quietly; another text gives the default with a warning that names the key.
int ReadStoredInt(const Platform::Preferences& prefs, std::string_view key, int defaultValue);

}  // namespace Velmora::Shop
