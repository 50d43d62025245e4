// A content file as the loader reads a template: the YAML text parsed, then built into an object tree with the
// platform's, the framework's and the game's component types, and destroyed again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Yaml.h"
#include "platform/scene/World.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velmora::Fuzzing::EnsureGame();
    Platform::Node spec;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!Platform::ParseYaml(text, "Fuzz.yaml", spec, error)) return 0;
    Platform::Application& game = Velmora::Fuzzing::Game();
    if (!game.HasContent()) return 0;
    auto made = game.Content().BuildTemplate(spec, "Fuzz");
    return 0;
}
