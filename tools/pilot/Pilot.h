#pragma once

// The pilot plays the real game on the real content as a person would. It reads the scene to decide what to do
// but never calls a handler or moves a car. Every command reports one JSON object on standard output, with the
// errors and warnings that were logged, and exits with 0 only when it reached its goal without an error.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace TessaroEngine::Gameplay {
class Mission;
}

namespace Velmora::Pilot {

/// The scene every level change passes through.
inline const std::string kLoadingScene = "LoadingScreen";
/// The city's tiles are scenes ("Chunk" and their index) that the city loads beside itself, never on their own.
inline constexpr std::string_view kTilePrefix = "Chunk";

struct PilotOptions {
    std::string Command;
    std::uint64_t Seed = 1;
    std::string Data;     ///< empty: a fresh temporary save
    std::string Content;  ///< empty: the content beside the program
    int Width = 1280;
    int Height = 720;
    std::string Out;      ///< tour: where the pictures go
    std::string Only;     ///< tour: only the scenes whose names hold this text, and no cars; "cars": the cars alone
    std::string Journal;  ///< career, save: the journal of the save's states (empty: none)
};

/// What to play in `match` and `frames`.
struct MatchOptions {
    std::string Mission;           ///< its ID
    int Car = 1;                   ///< the garage slot, from 1
    bool Maxed = false;            ///< every upgrade that adds levels
    bool Idle = false;             ///< touch nothing
    double Seconds = 30.0;         ///< frames: real seconds to play
    double Minutes = 5.0;          ///< match in the city: game minutes of touring
    int LayoutSize = 0;            ///< in the city: a test layout of this many tiles a side, the shipped one repeated
    bool RetireWhenStuck = false;  ///< from a match that goes nowhere, through the pause menu, as a player would
};

/// Collects the log and the command's findings; prints them as one JSON object.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    nlohmann::json& Json() { return json; }
    void Fail(const std::string& reason);
    bool Failed() const { return !failure.empty() || !errors.empty(); }
    const nlohmann::json& Warnings() const { return warnings; }
    /// Prints the report and gives the exit code.
    int Finish();

private:
    nlohmann::json json = nlohmann::json::object();
    nlohmann::json errors = nlohmann::json::array();
    nlohmann::json warnings = nlohmann::json::array();
    std::string failure;
    int sink = 0;
};

/// A game to play: a started application on a save of its own.
class Session {
public:
    Session(const PilotOptions& options, bool window);
    ~Session();
    bool Started() const { return started; }
    const std::string& Error() const { return error; }
    Platform::Application& App() { return *app; }
    /// Plays the given time in frames of 1/60 s of simulated time.
    void Play(double seconds);
    void Frames(int count);
    /// Changes level as the game does, through the loading scene; true once the level is the active scene.
    bool GoTo(const std::string& scene, double maxSeconds = 20.0);

private:
    std::unique_ptr<Platform::Application> app;
    std::string temporaryData;
    bool started = false;
    std::string error;
};

/// Where the player sees a control: the middle of its rectangle on the canvas, or of its box through the GUI camera.
std::optional<Platform::Vector2> ScreenPoint(Platform::Component& control);
/// A tap there, spread over two frames as a finger's down and up.
void Tap(Session& session, Platform::Vector2 at);
/// A key pressed and let go, over two frames.
void PressKey(Session& session, Platform::Key key);
/// Closes the advertisement's stand-in card with its button, as a player would, when one is shown; false when none
/// was.
bool CloseAdCard(Session& session);
/// Taps a control when it is shown; false when it is not.
bool TapWhenShown(Session& session, Platform::Component* control);
/// A finger's drag across the screen, over a third of a second.
void Drag(Session& session, Platform::Vector2 from, Platform::Vector2 to);
/// Shoots the endless level: its tutorial pages, both cutscenes mid-way, a wave's result and the game-over screen.
/// `inPlay` runs once the first wave is in, before the fight.
void TourEndless(Session& session, TessaroEngine::Gameplay::Mission& mission,
                 const std::function<void(const std::string&)>& shoot, const std::function<void()>& inPlay);
/// Resident memory now, from the kernel's page count.
double ResidentMib();
/// The mission of an ID: a career mission, or one outside the career (free drive) among the mission templates.
TessaroEngine::Gameplay::Mission* FindMission(const std::string& id);
/// The first mission played in a scene, the career's first; none for a scene that no mission uses.
TessaroEngine::Gameplay::Mission* FirstMissionIn(const std::string& scene);

/// The career's missions in order, as {id, kind, cars}.
nlohmann::json CareerMissions();
std::string MissionKind(const TessaroEngine::Gameplay::Mission& mission);

int RunContent(const PilotOptions& options, Report& report);
int RunTour(const PilotOptions& options, Report& report);
int RunLightmaps(const PilotOptions& options, Report& report);
int RunDrive(const PilotOptions& options, Report& report);
/// Plays at random for the given game minutes from a fresh save, then looks for the main menu.
int RunMonkey(const PilotOptions& options, double minutes, Report& report);
/// Plays a mission to its result screen on simulated time, or (realTime) drawn for match.Seconds of real time.
int RunMatch(const PilotOptions& options, const MatchOptions& match, Report& report, bool realTime);
/// Drives the mission being started, from its loading to its result screen (or for match.Seconds of real time),
/// and writes the match's figures into `json`; false when it gave up.
bool DriveMission(Session& session, const MatchOptions& match, Report& report, bool realTime, nlohmann::json& json);
/// Plays the career from a fresh save, by taps and keys, until every mission has a top-three place.
int RunCareer(const PilotOptions& options, Report& report);
/// Opens the save in options.Data and checks it, against options.Journal when given.
int RunSave(const PilotOptions& options, Report& report);
/// Kills the career on one save again and again at random moments, and checks the save after each kill.
int RunKills(const PilotOptions& options, int kills, Report& report);
/// Loads the levels of the missions in turn, the main menu between them, and measures the memory in use there
/// after the fifth level and after the last.
int RunLoads(const PilotOptions& options, int count, Report& report);

}  // namespace Velmora::Pilot
