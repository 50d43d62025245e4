// velmora-synth: renders a sound description (*.sound.yaml) to a 16-bit mono WAV file. The build runs it for every
// description under content/; a faulty description stops the build with the file, line and what is wrong.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/content/Yaml.h"
#include "synth/SoundRenderer.h"

int main(int argc, char** argv) try {
    CLI::App app{"Renders a sound description to a 16-bit mono WAV file."};
    std::string input;
    std::string output;
    app.add_option("description", input, "the *.sound.yaml file")->required()->check(CLI::ExistingFile);
    app.add_option("wav", output, "the WAV file to write")->required();
    CLI11_PARSE(app, argc, argv);

    Platform::Node root;
    std::string error;
    Velmora::Synth::SoundDescription sound;
    if (!Platform::ParseYamlFile(input, input, root, error) || !Velmora::Synth::Parse(root, sound, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<float> samples = Velmora::Synth::Render(sound);
    if (!Velmora::Synth::WriteWav(output, samples, sound.Rate, error)) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", "velmora-synth", e.what());
    return 1;
}
