/*
 * Converts colours to and from text and blends them. Parsing tries the name table first, then hex
 * digits, and writes the caller's colour only on success. Formatting gives eight hex digits, alpha
 * included, a form that parsing accepts.
 */
#include "platform/math/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/math/Math.h"

namespace Platform {
namespace {

struct NamedColor {
    std::string_view Name;
    Color Value;
};

// Names must be in lower case, because TryParse lowers its input before comparing; an entry with a
// capital would never match.
constexpr NamedColor namedColors[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"clear", {0, 0, 0, 0}},         {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"lime", {0, 1, 0, 1}},          {"transparent", {0, 0, 0, 0}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::TryParse(std::string_view text, Color& color) {
    // Strips one matching pair of quotes; the size check keeps a lone quote from counting as both
    // ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& named : namedColors) {
        if (named.Name == lower) {
            color = named.Value;
            return true;
        }
    }
    std::string_view hex = text;
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    if (hex.size() == 3) {
        // Multiplying by 17 doubles the digit: 8 gives 136, the same as hex 88.
        color = {digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1.0f};
        return true;
    }
    auto channel = [&](int i) { return static_cast<float>(digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f; };
    color = {channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f};
    return true;
}

std::string Color::ToHex() const {
    // The cast drops the fraction, so 0.5 becomes 127 and prints as 7f. Clamping first keeps each
    // channel to two digits.
    auto byte = [](float v) { return static_cast<int>(Math::Clamp01(v) * 255.0f); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace Platform
