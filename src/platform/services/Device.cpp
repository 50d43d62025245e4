#include "platform/services/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>

#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"

namespace Platform::Device {

namespace {

/// The first line of a small system file, trimmed; empty when it cannot be read.
std::string ReadLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    line.erase(line.begin(), std::find_if(line.begin(), line.end(), notSpace));
    line.erase(std::find_if(line.rbegin(), line.rend(), notSpace).base(), line.end());
    return line;
}

/// The distribution's own name for itself, from os-release.
std::string DistributionName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    constexpr std::string_view key = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

struct Language {
    std::string_view Code;
    std::string_view Name;
};

// ISO 639-1 codes of the languages a system may name, with their English names as the game reports them.
constexpr Language Languages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string Model() {
    std::string vendor = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
    if (product.empty()) return "Desktop computer";
    if (vendor.empty() || product.rfind(vendor, 0) == 0) return product;
    return vendor + " " + product;
}

std::string OperatingSystem() {
    std::string text = SDL_GetPlatform();
    utsname names{};
    if (uname(&names) == 0) text += std::string(" ") + names.release;
    std::string distribution = DistributionName();
    if (!distribution.empty()) text += " (" + distribution + ")";
    return text;
}

std::string LanguageName(std::string_view localeCode) {
    // "pt_BR.UTF-8@euro" -> language "pt", the rest is region or script.
    std::string code = Lower(localeCode.substr(0, localeCode.find_first_of(".@")));
    std::string language = code.substr(0, code.find_first_of("_-"));
    std::string rest = code.size() > language.size() ? code.substr(language.size() + 1) : std::string();
    if (language == "zh") {
        bool traditional = rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo";
        bool simplified = rest.find("hans") != std::string::npos || rest == "cn" || rest == "sg";
        if (traditional) return "ChineseTraditional";
        if (simplified) return "ChineseSimplified";
        return "Chinese";
    }
    for (const Language& known : Languages) {
        if (known.Code == language) return std::string(known.Name);
    }
    return "Unknown";
}

std::string SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    std::string name = "Unknown";
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string code = locale->language;
        if (locale->country) code += std::string("_") + locale->country;
        name = LanguageName(code);
        if (name != "Unknown") break;
    }
    SDL_free(locales);
    return name;
}

std::string ApplicationVersion() {
    Application* app = Application::Current();
    if (!app || !app->HasContent()) return {};
    auto* version = app->Content().Load<TextAsset>("Version");
    if (!version) return {};
    std::string text = version->Text;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

std::string NewGuid() {
    // A version 4 identifier: random bits from the system's source, with the version and variant marked.
    static thread_local std::mt19937_64 generator{std::random_device{}() ^
                                                  (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & ~0xf000ULL) | 0x4000ULL;
    low = (low & ~(0xcULL << 60)) | (0x8ULL << 60);
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

}  // namespace Platform::Device
