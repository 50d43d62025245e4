// velmora-pilot COMMAND [--seed N] [--data DIR] [--content DIR] [--size WxH]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <regex>

#include "Pilot.h"
#include "game/Game.h"
#include "platform/base/Log.h"

// Binds the options of all commands to local variables, parses, checks the size, registers the
// types and hands over to the one command that was named. The exit code is what that command
// returns, 2 for a bad size and 1 for an exception.
int main(int argc, char** argv) try {
    using namespace Velmora::Pilot;
    PilotOptions options;
    CLI::App cli{"Plays the game on simulated time and reports what happened as JSON.", "velmora-pilot"};
    // Exactly one command must be given, so one of the parsed() tests at the end holds.
    cli.require_subcommand(1);
    cli.fallthrough();  // the common options may also follow the command
    std::string size;
    // The parser keeps references to the bound variables and fills them while parsing; they have
    // to be declared in this function, outside any inner block, to be alive by then.
    cli.add_option("--seed", options.Seed, "Seed of the random source")->capture_default_str();
    cli.add_option("--data", options.Data, "Save folder (default: a fresh temporary one)");
    cli.add_option("--content", options.Content, "Content folder (default: beside the program)");
    cli.add_option("--size", size, "Screen size, WIDTHxHEIGHT");
    auto* content = cli.add_subcommand("content", "Load every scene and copy every template");
    auto* tour = cli.add_subcommand("tour", "Save a picture of every screen and level");
    tour->add_option("--out", options.Out, "Folder for the pictures")->required();
    tour->add_option("--only", options.Only,
                     "Only the scenes whose names hold this text, and no cars; \"cars\": only the cars");
    auto* drive =
        cli.add_subcommand("drive", "Drive every garage car at levels 0 and 15: rest, top speed, stop, lock, reverse");
    // Shared by match and frames, which both end in RunMatch; as just one command runs, they
    // cannot overwrite each other's values.
    MatchOptions match;
    auto* matchCommand = cli.add_subcommand("match", "Play a career mission to its result screen");
    matchCommand->add_option("ID", match.Mission, "The mission's ID")->required();
    matchCommand->add_option("--car", match.Car, "Garage slot of the car, from 1")->capture_default_str();
    matchCommand->add_flag("--maxed", match.Maxed, "Fully upgraded");
    matchCommand->add_flag("--idle", match.Idle, "Touch nothing");
    matchCommand->add_option("--minutes", match.Minutes, "In the city: game minutes to tour the roads")
        ->capture_default_str();
    auto* frames = cli.add_subcommand("frames", "Play a mission in real time, drawing every frame, and time it");
    frames->add_option("ID", match.Mission, "The mission's ID")->required();
    frames->add_option("--seconds", match.Seconds, "Real seconds to play")->capture_default_str();
    // Both commands get the same option. The range turns away 0, which RunMatch takes as no test
    // layout.
    for (auto* command : {matchCommand, frames}) {
        command
            ->add_option("--layout", match.LayoutSize,
                         "In the city: a test layout of N x N tiles, the shipped one repeated")
            ->check(CLI::Range(1, 99));
    }
    auto* lightmaps = cli.add_subcommand("lightmaps", "Bake the ground light of every city tile into its lightmap");
    lightmaps->add_option("--out", options.Out, "Folder for the pictures")->required();
    auto* career = cli.add_subcommand("career", "Play the career from a fresh save until every mission is placed");
    // The same field serves both ways: career writes the journal, save reads it. The kills command
    // passes this option to the career it starts, so its name must match there.
    career->add_option("--journal", options.Journal, "Add the save's state to this file at every flush");
    auto* save = cli.add_subcommand("save", "Open the save of --data and check that it is whole");
    save->add_option("--journal", options.Journal, "The journal of the states the game wrote, from career --journal");
    int killCount = 200;
    auto* kills = cli.add_subcommand("kills", "Kill the career at random moments and check the save after each kill");
    kills->add_option("--count", killCount, "Kills")->check(CLI::Range(1, 100000))->capture_default_str();
    int loadCount = 50;
    auto* loads = cli.add_subcommand("loads", "Load the levels in turn and measure the memory after 5 and after all");
    // The least is 6 because RunLoads compares the memory after the fifth level with that after
    // the last: with 5 the two would be the same reading and the growth 0.
    loads->add_option("--count", loadCount, "Levels to load")->check(CLI::Range(6, 500))->capture_default_str();
    double monkeyMinutes = 2.0;
    auto* monkey = cli.add_subcommand("monkey", "Tap, drag, press keys, resize and switch away at random");
    monkey->add_option("--minutes", monkeyMinutes, "Game minutes to play")
        ->check(CLI::Range(0.0, 600.0))
        ->capture_default_str();
    // On a parse error, and for the help text, the macro returns from main itself with the
    // parser's exit code.
    CLI11_PARSE(cli, argc, argv);
    if (!size.empty()) {
        std::smatch match;
        // The whole text must match: "1280x720" gives 1280 and 720, while "1280X720" and "9x720"
        // are refused. Five digits at most keep std::stoi within an int.
        if (!std::regex_match(size, match, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "velmora-pilot: --size takes WIDTHxHEIGHT\n");
            return 2;
        }
        options.Width = std::stoi(match[1]);
        options.Height = std::stoi(match[2]);
    }
    Platform::Log::SetConsoleEnabled(true);
    Platform::RegisterPlatformTypes();
    Velmora::RegisterGameTypes();
    Report report;
    if (content->parsed()) return RunContent(options, report);
    if (tour->parsed()) return RunTour(options, report);
    if (drive->parsed()) return RunDrive(options, report);
    // The last argument is realTime: false steps the match by a sixtieth of a second a frame, true
    // by the time that has really passed.
    if (matchCommand->parsed()) return RunMatch(options, match, report, false);
    if (frames->parsed()) return RunMatch(options, match, report, true);
    if (lightmaps->parsed()) return RunLightmaps(options, report);
    if (career->parsed()) return RunCareer(options, report);
    if (save->parsed()) return RunSave(options, report);
    if (kills->parsed()) return RunKills(options, killCount, report);
    if (loads->parsed()) return RunLoads(options, loadCount, report);
    if (monkey->parsed()) return RunMonkey(options, monkeyMinutes, report);
    // Reached only by a command that was added to the parser but has no line above.
    return 2;
} catch (const std::exception& e) {
    // The locals of main are already destroyed in this handler, so the program's name is written
    // out here instead of being taken from the parser.
    std::fprintf(stderr, "%s: %s\n", "velmora-pilot", e.what());
    return 1;
}
