/*
 * Parses numbers by hand, without consulting the locale. Both parsers trim the text, take one
 * optional sign, need at least one digit and write the result only on success, so a caller's
 * default survives a failure. TryParseInt adds up the value itself, while TryParseFloat checks the
 * shape, builds a cleaned copy and lets std::from_chars convert that.
 */
#include "publishing/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace Vandor::Tools {
namespace {
// The range runs from tab to carriage return, taking in line feed, vertical tab and form feed.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string_view Numbers::Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

bool Numbers::TryParseInt(std::string_view text, int& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a blank text and a sign on its own.
    if (text.empty()) return false;
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = 2147483648LL;  // the magnitude of the smallest int
    for (char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the sum stays below about 21.5 billion and cannot overflow
        // 64 bits, however long the text is.
        if (magnitude > limit) return false;
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    // The loop lets 2147483648 through because its negative fits an int; without a minus sign it
    // is refused here.
    if (signedValue > limit - 1) return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool Numbers::TryParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus is dropped because std::from_chars does not accept a leading one.
        if (text[i] == '-') clean += '-';
        ++i;
    }
    bool digits = false;
    // The whole part, where commas group thousands.
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            clean += text[i];
            digits = true;
        } else if (text[i] == ',' && digits) {
            // Group sizes are not checked, so "1,,2" reads as 12. A comma before the first digit
            // ends the whole part, and the text fails.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    // Anything left over fails the text: "1.2.3" stops at its second point.
    if (i != text.size()) return false;
    float parsed = 0.0f;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), parsed);
    // A well-formed number can still be out of range: "1e99" is too large for a float and fails
    // here.
    if (error != std::errc() || end != clean.data() + clean.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace Vandor::Tools
