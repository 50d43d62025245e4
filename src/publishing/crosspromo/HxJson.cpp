// The JSON replies of the session and cross-promotion services, mapped onto their records by member name.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Format.h"
#include "publishing/crosspromo/CrossPromoItem.h"
#include "publishing/crosspromo/HxSession.h"

namespace Halvex {

using nlohmann::json;

namespace {

/// Nesting deeper than this is no reply of ours; refusing it keeps a hostile reply from exhausting the stack.
constexpr int MaxDepth = 32;

/// Parses a reply into a value, refusing anything too deeply nested. False with the reason.
bool Parse(std::string_view text, json& value, std::string& error) {
    bool tooDeep = false;
    json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
        bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth > MaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        value = json::parse(text.begin(), text.end(), limit);
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    if (tooDeep) {
        error = Platform::Format("The reply is nested more than {0} levels deep.", MaxDepth);
        return false;
    }
    if (!value.is_object()) {
        error = "The reply is not a JSON object.";
        return false;
    }
    return true;
}

/// Reads one member of an object into a field, when present and not null. False (with the reason) when it has the
/// wrong kind of value.
class Members {
public:
    Members(const json& object, std::string& error) : object(object), error(error) {}

    bool Text(const char* name, std::string& field) {
        const json* value = Find(name);
        if (!value) return true;
        if (!value->is_string()) return Wrong(name, "text");
        field = value->get<std::string>();
        return true;
    }
    bool Flag(const char* name, bool& field) {
        const json* value = Find(name);
        if (!value) return true;
        if (!value->is_boolean()) return Wrong(name, "true or false");
        field = value->get<bool>();
        return true;
    }
    /// A whole number, held within the range of an int.
    bool Whole(const char* name, int& field) {
        const json* value = Find(name);
        if (!value) return true;
        if (value->is_number_integer()) {
            // Unsigned values beyond the signed range read as the largest.
            if (value->is_number_unsigned()) {
                field = static_cast<int>(
                    std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<int>::max()));
            } else {
                field = static_cast<int>(std::clamp<std::int64_t>(
                    value->get<std::int64_t>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            }
            return true;
        }
        if (value->is_number_float()) {
            double number = value->get<double>();
            if (!std::isfinite(number) || std::trunc(number) != number) return Wrong(name, "a whole number");
            field = static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                                static_cast<double>(std::numeric_limits<int>::max())));
            return true;
        }
        return Wrong(name, "a whole number");
    }
    bool Number(const char* name, float& field) {
        const json* value = Find(name);
        if (!value) return true;
        if (!value->is_number()) return Wrong(name, "a number");
        double number = value->get<double>();
        constexpr double largest = std::numeric_limits<float>::max();
        if (!std::isfinite(number) || std::abs(number) > largest) return Wrong(name, "a number");
        field = static_cast<float>(number);
        return true;
    }
    /// An array member; null when absent or null. Sets the error when it is something else.
    const json* List(const char* name) {
        const json* value = Find(name);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Wrong(name, "a list");
            return nullptr;
        }
        return value;
    }
    bool Failed() const { return !error.empty(); }

private:
    const json* Find(const char* name) const {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }
    bool Wrong(const char* name, const char* expected) {
        error = Platform::Format("The member \"{0}\" is not {1}.", name, expected);
        return false;
    }

    const json& object;
    std::string& error;
};

bool ReadItem(const json& object, CrossPromoItem& item, std::string& error) {
    if (!object.is_object()) {
        error = "An item is not a JSON object.";
        return false;
    }
    Members m(object, error);
    return m.Text("hxAppid", item.hxAppid) && m.Text("storeAppId", item.storeAppId) &&
           m.Text("placementType", item.placementType) && m.Text("imageUrl", item.imageUrl) &&
           m.Text("imageEffectUrl", item.imageEffectUrl) && m.Text("imageOverlayUrl", item.imageOverlayUrl) &&
           m.Text("clickUrl", item.clickUrl) && m.Text("creative", item.creative) &&
           m.Text("campaign", item.campaign) && m.Flag("adLabel", item.adLabel) &&
           m.Whole("instances", item.instances) && m.Whole("duration", item.duration) &&
           m.Text("adDevId", item.adDevId) && m.Number("cpm", item.cpm) && m.Text("medium", item.medium);
}

}  // namespace

bool ReadJson(std::string_view text, HxSessionSettings& settings, std::string& error) {
    json value;
    if (!Parse(text, value, error)) return false;
    Members m(value, error);
    HxSessionSettings read;
    if (const json* services = m.List("services")) {
        for (const json& entry : *services) {
            if (!entry.is_object()) {
                error = "A service is not a JSON object.";
                return false;
            }
            HxServiceDefinition definition;
            Members s(entry, error);
            if (!s.Text("id", definition.id) || !s.Text("url", definition.url) || !s.Text("key", definition.key))
                return false;
            read.services.push_back(std::move(definition));
        }
    }
    if (m.Failed()) return false;
    settings = std::move(read);
    return true;
}

bool ReadJson(std::string_view text, CrossPromoItem& item, std::string& error) {
    json value;
    if (!Parse(text, value, error)) return false;
    CrossPromoItem read;
    if (!ReadItem(value, read, error)) return false;
    item = std::move(read);
    return true;
}

bool ReadJson(std::string_view text, CrossPromoSet& set, std::string& error) {
    json value;
    if (!Parse(text, value, error)) return false;
    Members m(value, error);
    CrossPromoSet read;
    if (!m.Text("appid", read.appid) || !m.Text("refresh", read.refresh) || !m.Text("order", read.order)) return false;
    if (const json* items = m.List("items")) {
        for (const json& entry : *items) {
            auto item = std::make_shared<CrossPromoItem>();
            if (!ReadItem(entry, *item, error)) return false;
            read.items.push_back(std::move(item));
        }
    }
    if (m.Failed()) return false;
    set = std::move(read);
    return true;
}

}  // namespace Halvex
