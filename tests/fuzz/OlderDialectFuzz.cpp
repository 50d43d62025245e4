// The settings file in its older dialect: flat properties, the "qk_" prefixes, the rewarded list and the numbered
// placement lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "publishing/settings/SettingsParser.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velmora::Fuzzing::EnsureGame();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Vandor::Settings::SettingsContainer settings;
    Vandor::Settings::LegacySettingsParser parser(settings);
    if (parser.IsCompatible(document)) (void)parser.TryParse(document);
    Velmora::Fuzzing::Exercise(settings);
    return 0;
}
