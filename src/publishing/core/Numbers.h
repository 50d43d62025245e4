#pragma once

#include <string_view>

namespace Vandor::Tools {

/// Numbers in settings and build files, read the same way in every locale: white space around them, one leading
/// sign, and for decimals a point, thousands separated by commas and an exponent. Nothing else, and nothing that is
/// not finite or does not fit.
class Numbers {
public:
    /// A 32-bit signed decimal integer: " -42 " reads, "4.2", "1e3" and "0x10" do not.
    static bool TryParseInt(std::string_view text, int& value);
    /// A single-precision decimal: "2.5", "-1,000.25", "1e3", ".5" read; "inf", "nan", "1.2.3" and "2,5" as a
    /// decimal comma do not (the last reads as 25, as a thousands separator).
    static bool TryParseFloat(std::string_view text, float& value);
    /// The text without the white space around it.
    static std::string_view Trim(std::string_view text);
};

}  // namespace Vandor::Tools
