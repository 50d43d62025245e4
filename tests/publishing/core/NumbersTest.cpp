/*
 * Feeds tables of texts to the float and int readers while the process runs under a locale with a
 * decimal comma, where a reader that followed the locale would get "2.5" wrong. If no such locale
 * can be made, the same tables run under C, and the last line printed tells which it was.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>

#include "publishing/core/Numbers.h"

namespace {

using Vandor::Tools::Numbers;

TEST(NumbersTest, NumbersReadTheSameInEveryLocale) {
    // A locale whose decimal separator is a comma, made for the test when the system can.
    std::string folder = testing::TempDir() + "velmora-locales";
    std::string make = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    bool german = std::system(("mkdir -p " + folder + " && " + make).c_str()) == 0;
    if (german) {
        // LOCPATH tells the C library where to look for compiled locales, so it must be set before
        // setlocale asks for this one.
        setenv("LOCPATH", folder.c_str(), 1);
        german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    struct Float {
        const char* Text;
        bool Reads;
        float Value;
    };
    // Commas after the first digit are skipped as group separators, so "2,5" reads as 25 and not
    // 2.5, but a leading comma fails. "1e999" is too large and is refused rather than read as
    // infinity.
    const Float floats[] = {{"2.5", true, 2.5f},    {" -1,000.25 ", true, -1000.25f},
                            {"1e3", true, 1000.0f}, {".5", true, 0.5f},
                            {"5.", true, 5.0f},     {"+7", true, 7.0f},
                            {"2,5", true, 25.0f},   {",5", false, 0},
                            {"1.2.3", false, 0},    {"inf", false, 0},
                            {"nan", false, 0},      {"1e", false, 0},
                            {"1e999", false, 0},    {"", false, 0},
                            {"-", false, 0},        {"0x10", false, 0},
                            {"+-1", false, 0}};
    for (const Float& f : floats) {
        // The result is compared only for texts that read, so nothing is required here of the
        // value after a failure.
        float value = -99.0f;
        EXPECT_EQ(Numbers::TryParseFloat(f.Text, value), f.Reads) << f.Text;
        if (f.Reads) {
            EXPECT_FLOAT_EQ(value, f.Value) << f.Text;
        }
    }
    struct Int {
        const char* Text;
        bool Reads;
        int Value;
    };
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    // Unlike floats, integers take no commas: "1,000" fails.
    const Int ints[] = {{" -42 ", true, -42},
                        {"+7", true, 7},
                        {"2147483647", true, 2147483647},
                        {"-2147483648", true, -2147483647 - 1},
                        {"2147483648", false, 0},
                        {"4.2", false, 0},
                        {"1e3", false, 0},
                        {"1,000", false, 0},
                        {"", false, 0},
                        {"\t9\n", true, 9},
                        {"--1", false, 0}};
    for (const Int& i : ints) {
        int value = -99;
        EXPECT_EQ(Numbers::TryParseInt(i.Text, value), i.Reads) << i.Text;
        if (i.Reads) {
            EXPECT_EQ(value, i.Value) << i.Text;
        }
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    if (german) {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    std::cout << (german ? "read under de_DE.UTF-8\n" : "no comma locale could be made; read under C\n");
}

}  // namespace
