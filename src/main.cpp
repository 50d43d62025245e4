// Velmora: car combat in derbies, races, endless waves and a streamed city.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <regex>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/app/Launch.h"

int main(int argc, char** argv) try {
    // Skips argv[0], the program's own name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Platform::ApplicationOptions options;
    options.Arguments = arguments;

    // "-batchmode" has one dash, which the parser would read as a run of short flags.
    std::vector<std::string> parsed;
    for (const std::string& argument : arguments) {
        if (argument == "-batchmode")
            options.Headless = true;
        else
            parsed.push_back(argument);
    }

    CLI::App cli{"Velmora: armoured cars, destruction derbies, races and a city to wreck.", "velmora"};
    cli.set_version_flag("--version", std::string(VELMORA_VERSION));
    std::string data;
    std::string size;
    cli.add_option("--data", data, "Folder that keeps your progress (default: your data folder)");
    cli.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT (default 1280x720)");
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in full screen");
    cli.footer("  -batchmode          Run without a window or sound");
    // CLI11 takes a vector of arguments from its back, so the list is reversed to be read in the
    // order typed.
    std::reverse(parsed.begin(), parsed.end());
    try {
        cli.parse(parsed);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are exceptions derived from ParseError, so they must be caught
        // ahead of it; exit prints their text and gives 0.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "velmora: %s (see velmora --help)\n", e.what());
        return 2;
    }
    if (!size.empty()) {
        std::smatch match;
        // The whole text must match, and at most five digits a side keep stoi within int. 1280x720
        // gives 1280 and 720, while 640x99 matches but fails the height check below.
        if (!std::regex_match(size, match, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "velmora: --size takes WIDTHxHEIGHT, such as 1280x720, not \"%s\"\n", size.c_str());
            return 2;
        }
        options.Width = std::stoi(match[1]);
        options.Height = std::stoi(match[2]);
        if (options.Width < 320 || options.Height < 240) {
            std::fprintf(stderr, "velmora: a window of %s is too small (320x240 at least)\n", size.c_str());
            return 2;
        }
    }
    // Empty without --data, which makes the application choose the default folder.
    options.DataDirectory = data;
    // Puts the platform's types ahead of the game's; the Application constructor calls this again,
    // which then does nothing.
    Platform::RegisterPlatformTypes();
    Velmora::RegisterGameTypes();
    return Platform::Launch(options);
} catch (const std::exception& e) {
    // Exceptions that escape to here end with code 1, apart from the 2 of a bad argument.
    std::fprintf(stderr, "%s: %s\n", "velmora", e.what());
    return 1;
}
