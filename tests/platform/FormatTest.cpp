/*
 * Checks number formatting with composite items and the parsing of numbers in a fixed notation,
 * with a dot for decimals and commas for thousands.
 */
#include <gtest/gtest.h>

#include "platform/base/Format.h"

using Platform::Format;

TEST(Format, CompositeItems) {
    struct Case {
        std::string Got;
        std::string Expected;
    };
    // Exact halves go to the even digit here: 0.25 gives 0.2 and -1234.5 gives -1,234. A negative
    // value that rounds to zero loses its sign, and an item without an argument stays as written.
    const Case cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", -1234.5f), "-1,234"},
        {Format("{0:N2}", 1234.5), "1,234.50"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:00}", 7.6f), "08"},
        {Format("{0:0.00}", 3.14159f), "3.14"},
        {Format("{0:0.##}", 2.5f), "2.5"},
        {Format("{0:#,##0}", 9876543), "9,876,543"},
        {Format("{0:x2}{1:x2}", 10, 255), "0aff"},
        {Format("{0:X4}", 48879), "BEEF"},
        {Format("{0:D3}", 5), "005"},
        {Format("{0:F1}", 0.25f), "0.2"},
        {Format("{{{0}}}", "a"), "{a}"},
        {Format("{0} of {1}", "one", 2.5f), "one of 2.5"},
        {Format("{0,4}|{1,-3}|", 7, 8), "   7|8  |"},
        {Format("{2}", 1), "{2}"},
        {Format("{0:0.00}", -0.001f), "0.00"},
        {Format("{0}", true), "True"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

TEST(Format, ParsesInvariantNumbers) {
    float f = 0;
    EXPECT_TRUE(Platform::TryParseFloat("1.5", f));
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_FALSE(Platform::TryParseFloat("1,5", f));
    int i = 0;
    // Spaces around a number are accepted, but the rest must be digits: 12x is refused as a whole.
    EXPECT_TRUE(Platform::TryParseInt(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(Platform::TryParseInt("12x", i));
}
