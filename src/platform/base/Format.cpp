/*
 * Builds text from composite formats and typed arguments, and reads numbers back from text.
 * FormatList cuts each item into index, width and specifier, and FormatArg::ToString picks the
 * writer by the type held. Integers with a D or X specifier go to FormatInteger; other numbers
 * with a specifier go to FormatNumber, which hands custom patterns to ApplyPattern. Fixed does the
 * rounding for patterns and for N, F and P. The TryParse functions share ParseWhole, and nothing
 * here keeps state between calls.
 */
#include "platform/base/Format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Platform {
namespace {

/// Puts "," between groups of three digits of the integral part of a plain decimal text.
std::string Group(const std::string& digits) {
    std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    std::string out = digits.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        // A comma goes in where the digits left before the point are a multiple of three:
        // "-1234567.5" becomes "-1,234,567.5". The check against start keeps "123456" from
        // beginning with a comma.
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits, end, std::string::npos);
    return out;
}

// The sign is judged after rounding: with two decimals -0.004 gives "0.00", while -0.006 gives
// "-0.01".
std::string Fixed(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // "-0" and "-0.00" read as zero.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// The whole text must be a number from 0 to 99, otherwise the fallback holds: with fallback 2, the
// count in "N3" is 3, but "N", "N2x" and "N100" all give 2.
int ParseCount(std::string_view text, int fallback) {
    if (text.empty()) return fallback;
    int count = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec != std::errc() || ptr != text.data() + text.size() || count < 0 || count > 99) return fallback;
    return count;
}

/// Custom numeric patterns made of '0', '#', ',' and one '.'.
bool IsPattern(std::string_view spec) {
    if (spec.empty()) return false;
    for (char c : spec) {
        if (c != '0' && c != '#' && c != ',' && c != '.') return false;
    }
    return true;
}

// With "#,##0.0#", 1234.5 needs one integral digit and one to two decimals. Fixed gives "1234.50",
// the spare zero is trimmed and grouping makes it "1,234.5".
std::string ApplyPattern(double value, std::string_view spec) {
    std::size_t point = spec.find('.');
    std::string_view integral = spec.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : spec.substr(point + 1);
    int minInteger = 0;
    for (char c : integral) minInteger += c == '0';
    int minFraction = 0;
    int maxFraction = 0;
    for (char c : fraction) {
        if (c == '0') ++minFraction;
        if (c == '0' || c == '#') ++maxFraction;
    }
    // Where the comma stands does not matter; one anywhere before the point turns on groups of
    // three.
    bool grouping = integral.find(',') != std::string_view::npos;

    std::string text = Fixed(value, maxFraction);
    bool negative = text[0] == '-';
    // The sign comes off before padding, so that zeros land behind it: -5 with "000" gives "-005".
    if (negative) text.erase(0, 1);
    std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
    while (static_cast<int>(frac.size()) > minFraction && !frac.empty() && frac.back() == '0') frac.pop_back();
    // Without a '0' before the point a lone zero is dropped: 0.5 with "#.##" gives ".5".
    if (whole == "0" && minInteger == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minInteger) whole.insert(0, "0");
    // Grouping follows padding, so the added zeros are grouped too: 12 with "0,000" gives "0,012".
    if (grouping) whole = Group(whole);
    std::string result = whole;
    if (!frac.empty()) result += "." + frac;
    // Zero under a pattern of only '#' has lost all its digits by now and still has to show
    // something.
    if (result.empty()) result = "0";
    if (negative && result.find_first_not_of("0.,") != std::string::npos) result.insert(0, "-");
    return result;
}

template <class Int>
std::string FormatInteger(Int value, std::string_view spec) {
    if (spec.empty()) return fmt::format("{}", value);
    char kind = spec[0];
    std::string_view count = spec.substr(1);
    switch (kind) {
        case 'D':
        case 'd': {
            int width = ParseCount(count, 0);
            // The width counts digits and not the sign, so -5 with "D3" gives "-005".
            if (value < 0) return fmt::format("-{:0{}}", -static_cast<long long>(value), width);
            return fmt::format("{:0{}}", value, width);
        }
        case 'x':
            // The unsigned cast writes negatives in two's complement. FormatArg widens signed
            // integers to 64 bits, so -1 gives sixteen f's even when it came from an int.
            return fmt::format("{:0{}x}", static_cast<std::make_unsigned_t<Int>>(value), ParseCount(count, 0));
        case 'X':
            return fmt::format("{:0{}X}", static_cast<std::make_unsigned_t<Int>>(value), ParseCount(count, 0));
        default:
            break;
    }
    // Both callers check for D or X first, so their calls return from the switch.
    return {};
}

std::string FormatNumber(double value, std::string_view spec, bool isFloat) {
    if (spec.empty()) {
        // Narrowing back to float keeps the shortest text: 0.1f printed as a double would read
        // 0.10000000149011612.
        return isFloat ? FloatToString(static_cast<float>(value)) : fmt::format("{}", value);
    }
    if (IsPattern(spec)) return ApplyPattern(value, spec);
    char kind = spec[0];
    std::string_view count = spec.substr(1);
    switch (kind) {
        case 'N':
        case 'n':
            return Group(Fixed(value, ParseCount(count, 2)));
        case 'F':
        case 'f':
            return Fixed(value, ParseCount(count, 2));
        case 'P':
        case 'p':
            // The value is a fraction of one: 0.256 with "P" gives "25.60 %".
            return Group(Fixed(value * 100.0, ParseCount(count, 2))) + " %";
        case 'D':
        case 'd':
        case 'x':
        case 'X':
            // D and X need a whole value: 3.0 with "D2" gives "03", while 3.5 falls through to the
            // default form.
            if (std::isfinite(value) && value == std::floor(value)) {
                return FormatInteger(static_cast<long long>(value), spec);
            }
            break;
        default:
            break;
    }
    return isFloat ? FloatToString(static_cast<float>(value)) : fmt::format("{}", value);
}

}  // namespace

std::string FormatArg::ToString(std::string_view spec) const {
    return std::visit(
        [spec](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                // Text ignores its specifier, as do bools below; the item's width still applies in
                // FormatList.
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return FormatNumber(static_cast<double>(v), spec, std::is_same_v<V, float>);
            } else {
                if (spec.empty()) return fmt::format("{}", v);
                char kind = spec[0];
                // D and X stay in integer arithmetic; other specifiers go through double.
                if (kind == 'D' || kind == 'd' || kind == 'x' || kind == 'X') return FormatInteger(v, spec);
                return FormatNumber(static_cast<double>(v), spec, false);
            }
        },
        value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A lone closing brace is kept; a doubled one is one brace.
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the item, so a specifier cannot contain one.
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            // An item that is never closed is copied as written, along with the rest of the
            // format.
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be taken for the start of a width.
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view w = item.substr(comma + 1);
            // A width that does not parse leaves 0, which means no padding.
            std::from_chars(w.data(), w.data() + w.size(), width);
            item = item.substr(0, comma);
        }
        int index = -1;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (ec != std::errc() || ptr != item.data() + item.size() || index < 0 ||
            index >= static_cast<int>(args.size())) {
            // An item without an argument stays as written, so a mistake shows on screen.
            out.append(format.substr(i, close - i + 1));
        } else {
            std::string text = args[static_cast<std::size_t>(index)].ToString(spec);
            // A positive width aligns right and a negative one left: "42" in "{0,6}" gets four
            // spaces in front, in "{0,-6}" four behind. Size is counted in bytes, and longer text
            // is never cut.
            auto pad = static_cast<std::size_t>(std::abs(width));
            if (text.size() < pad) {
                if (width > 0)
                    text.insert(0, pad - text.size(), ' ');
                else
                    text.append(pad - text.size(), ' ');
            }
            out += text;
        }
        // Goes on behind the item. The inserted text is not scanned, so braces inside an argument
        // come out unchanged.
        i = close;
    }
    return out;
}

std::string FloatToString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which fmt would write as "-0".
    if (value == 0.0f) return "0";
    return fmt::format("{}", value);
}

namespace {
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T parsed{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Leftover characters fail the whole text: "12abc" is not read as 12.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // Written only on success, so a default the caller put there survives a failed parse.
    value = parsed;
    return true;
}
}  // namespace

bool TryParseFloat(std::string_view text, float& value) { return ParseWhole(text, value); }
bool TryParseDouble(std::string_view text, double& value) { return ParseWhole(text, value); }
// The integer forms refuse "1.5", and also numbers too large for the type.
bool TryParseInt(std::string_view text, int& value) { return ParseWhole(text, value); }
bool TryParseInt64(std::string_view text, std::int64_t& value) { return ParseWhole(text, value); }

}  // namespace Platform
