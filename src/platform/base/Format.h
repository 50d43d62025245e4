#pragma once

// Composite formatting: "{0}", "{1,6}", "{0:N0}", "{0:00}", "{0:0.00}", "{0:x2}", "{0:F1}", "{0:D3}", "{0:#,##0}";
// "{{" and "}}" are literal braces. Numbers are written the same way in every locale.
// The format is always our own text: outside text goes in as an argument, never as the format.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Platform {

class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string>;

    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && std::is_signed_v<T>
    FormatArg(T value) : value(static_cast<std::int64_t>(value)) {}
    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && std::is_unsigned_v<T>
    FormatArg(T value) : value(static_cast<std::uint64_t>(value)) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T value) : value(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    FormatArg(bool value) : value(value) {}
    FormatArg(std::string value) : value(std::move(value)) {}
    FormatArg(std::string_view value) : value(std::string(value)) {}
    FormatArg(const char* value) : value(std::string(value ? value : "")) {}

    /// Writes the value with a format specifier such as "N0", "00" or "x2" (empty: the default form).
    std::string ToString(std::string_view specifier) const;

private:
    Value value;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

/// The shortest text that reads back as the same float ("0.5", "3", "-1.25").
std::string FloatToString(float value);
/// Reads a number written in the invariant form; false when the whole text is not one.
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);
bool TryParseInt(std::string_view text, int& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);

}  // namespace Platform
