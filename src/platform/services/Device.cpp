/*
 * Answers questions about the machine, the user's language and the time with free functions that
 * keep no state, so each call reads its source again. The sources are system files, uname, SDL and
 * the running world's clock. A missing or unreadable source is not an error: the caller gets a
 * plain fallback such as "Desktop" or "Unknown", or a shorter text.
 */
#include "platform/services/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <fstream>
#include <random>

#include "platform/base/Format.h"
#include "platform/scene/World.h"

#ifndef VELMORA_VERSION
// Used when the build does not define a version.
#define VELMORA_VERSION "0.0.0"
#endif

namespace Platform::Device {
namespace {

std::string Trim(std::string text) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which bytes of
    // UTF-8 text can be.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// A file that cannot be opened gives an empty string, which Model turns into "Desktop".
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

/// PRETTY_NAME from os-release, without its quotes; empty when there is none.
std::string Distribution() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        // The size check keeps a single quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return Trim(value);
    }
    return {};
}

struct Language {
    std::string_view Code;
    std::string_view Name;
};

// The languages a phone's settings offer most often, by their two-letter codes.
constexpr std::array<Language, 40> languages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},   {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},   {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"}, {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},  {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "SerboCroatian"},
    {"sv", "Swedish"},   {"th", "Thai"},     {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

}  // namespace

std::string ApplicationVersion() { return VELMORA_VERSION; }

std::string Model() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Firmware that was never filled in says so in a handful of ways.
    std::string lower = model;
    // The lower-case copy serves only the comparisons, and the caller gets the model in its own
    // spelling. "To Be Filled By O.E.M." contains "to be filled" and so becomes "Desktop".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (model.empty() || lower.find("to be filled") != std::string::npos || lower == "system product name" ||
        lower == "default string") {
        return "Desktop";
    }
    return model;
}

std::string OperatingSystem() {
    // SDL's platform name stands only if uname fails; otherwise the kernel's name and release
    // replace it.
    std::string system = SDL_GetPlatform();
    utsname names{};
    if (uname(&names) == 0)
        system = Format("{0} {1}", std::string_view(names.sysname), std::string_view(names.release));
    std::string distribution = Distribution();
    return distribution.empty() ? system : Format("{0} ({1})", system, distribution);
}

std::string LanguageName(std::string_view code) {
    std::string lower;
    for (char c : code) {
        // Only the language part counts, so region, encoding and modifier are cut off: "pt-BR"
        // becomes "pt" and "de_DE.UTF-8" becomes "de". An empty code matches nothing below and
        // ends as "Unknown".
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" are the names of the default locale, not languages. "C.UTF-8" arrives here
    // as "c" as well.
    if (lower == "c" || lower == "posix") return "English";
    for (const Language& language : languages) {
        if (language.Code == lower) return std::string(language.Name);
    }
    // Not in the table, so it is answered here for every region, such as "zh-CN" and "zh-TW".
    if (lower == "zh") return "Chinese";
    return "Unknown";
}

std::string SystemLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL lists the locales by preference, so the first is the one wanted. Its code is copied
        // because the list is freed on the next line.
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code.empty() ? "Unknown" : LanguageName(code);
}

std::string NewGuid() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Each draw gives 32 bits, so four draws fill the 16 bytes, lowest byte first.
        std::uint32_t word = source();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Keeps the low four bits and forces the high ones: 0xab becomes 0x4b, so the third group
    // starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    // Forces the top two bits to 10: 0xff becomes 0xbf, so the fourth group starts with 8, 9, a or
    // b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes split the 32 digits into 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += FormatArg(bytes[i]).ToString("x2");
    }
    return text;
}

std::chrono::system_clock::time_point UtcNow() {
    if (World* world = World::Current()) return world->Time.Now();
    return std::chrono::system_clock::now();
}

std::string UtcText(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // The _r form fills the caller's struct instead of a shared static one.
    gmtime_r(&seconds, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so March 2026 is held as 126 and 2.
    return Format("{0:0000}-{1:00}-{2:00}T{3:00}:{4:00}:{5:00}Z", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::string AdvertisingId() { return {}; }

std::vector<std::string> InstalledPackages() { return {}; }

}  // namespace Platform::Device
