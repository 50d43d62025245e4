/*
 * Chooses the preferences store the shop works on and reads integers from it leniently, accepting
 * numbers saved as text and clamping those too large for an int.
 */
#include "game/shop/Storage.h"

#include "platform/app/Application.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Shop {
namespace {

Platform::PerRun<Platform::Preferences> memoryOnly;

}  // namespace

Platform::Preferences& Prefs() {
    Platform::Application* app = Platform::Application::Current();
    return app ? app->Prefs() : *memoryOnly;
}

}  // namespace Velmora::Shop

#include <charconv>
#include <string>

#include "platform/base/Log.h"

namespace Velmora::Shop {

int ReadStoredInt(const Platform::Preferences& prefs, std::string_view key, int defaultValue) {
    if (!prefs.HasKey(key)) return defaultValue;
    // Two different defaults tell a stored integer from a value of another type.
    int first = prefs.GetInt(key, 0);
    // A stored 5 returns at once; a stored 0 reads as 0 both times and returns too. A text reads
    // as 0 and then 1, each time the default, and goes on to be parsed.
    if (first != 0 || prefs.GetInt(key, 1) == 0) return first;
    std::string text = prefs.GetString(key);
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin != std::string::npos) {
        long long value = 0;
        const char* first_ = text.data() + begin;
        const char* last = text.data() + end + 1;
        auto [ptr, error] = std::from_chars(first_, last, value);
        // Too long even for long long, so the sign picks the end of the int range. Requiring ptr
        // == last here and below rejects "12abc" instead of reading it as 12.
        if (error == std::errc::result_out_of_range && ptr == last) return *first_ == '-' ? INT_MIN : INT_MAX;
        if (error == std::errc() && ptr == last) {
            if (value > INT_MAX) return INT_MAX;
            if (value < INT_MIN) return INT_MIN;
            return static_cast<int>(value);
        }
    }
    Platform::Log::Warning("Stored value \"" + std::string(key) + "\" is not a number. Using " +
                           std::to_string(defaultValue) + ".");
    return defaultValue;
}

}  // namespace Velmora::Shop
