// The settings file in its current dialect, as the settings manager reads it, and as it masks it for the log.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "publishing/settings/RemoteSettingsManager.h"
#include "publishing/settings/SettingsParser.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velmora::Fuzzing::EnsureGame();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Vandor::Settings::RemoteSettingsManager::MaskSecrets(text);
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Vandor::Settings::SettingsContainer settings;
    Vandor::Settings::DefaultSettingsParser parser(settings);
    if (parser.IsCompatible(document)) (void)parser.TryParse(document);
    Velmora::Fuzzing::Exercise(settings);
    return 0;
}
