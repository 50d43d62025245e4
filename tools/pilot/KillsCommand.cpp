// kills: the career played again and again on one save, each time killed at a random moment, most often just after
// one of its next saves (a purchase, a match's result), when the next step is under way; after each kill the save is
// opened as the next start would and checked against the journal of the states the game wrote (see SaveCheck.h).
// A career that ends by itself is started afresh on a new save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "Pilot.h"
#include "SaveCheck.h"
#include "platform/math/Random.h"

namespace Velmora::Pilot {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kAfterSaveShare = 0.75f;  ///< of the kills, timed from a save
constexpr double kMaxAfterSave = 0.3;     ///< s after the save at most
constexpr double kMaxAnytime = 20.0;      ///< s after the start at most, for the others
constexpr int kMaxSavesWaited = 16;       ///< saves of the run that may come before the kill
constexpr double kMaxWaitForSave = 90.0;  ///< s that a run may go without saving before it is killed all the same
constexpr int kMaxStopsInARow = 3;        ///< careers that stopped by themselves before the save is started afresh
constexpr std::size_t kFaultsListed = 20;
constexpr int kCannotStart = 127;  ///< the exit of a child that could not run the pilot

/// The states in the journal so far, one a line.
long LinesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

/// The career on the save, its report and log into the folder.
pid_t StartCareer(const fs::path& work, const PilotOptions& options, std::uint64_t seed) {
    // The program itself, as it was started: a build that replaced it meanwhile is not mixed in.
    std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    std::string data = (work / "save").string(), journal = (work / "journal").string();
    std::string seedText = std::to_string(seed);
    std::string out = (work / "career.json").string(), log = (work / "career.log").string();
    pid_t child = fork();
    if (child != 0) return child;
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(log.c_str(), "w", stderr);
    std::vector<const char*> arguments = {"velmora-pilot", "career",        "--data", data.c_str(),
                                          "--journal",     journal.c_str(), "--seed", seedText.c_str()};
    if (!options.Content.empty()) arguments.insert(arguments.end(), {"--content", options.Content.c_str()});
    arguments.push_back(nullptr);
    execv(self.c_str(), const_cast<char* const*>(arguments.data()));
    _exit(kCannotStart);
}

/// Waits for the time, or the child's end; true when it is still running.
bool RunsFor(pid_t child, double seconds, int& status) {
    Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

int RunKills(const PilotOptions& options, int kills, Report& report) {
    std::error_code error;
    fs::path work = options.Data.empty() ? fs::temp_directory_path() / ("velmora-kills-" + std::to_string(getpid()))
                                         : fs::path(options.Data);
    fs::remove_all(work / "save", error);
    fs::remove(work / "journal", error);
    fs::create_directories(work, error);
    Platform::Random random(options.Seed);

    int done = 0, checks = 0, afterSave = 0, careers = 1, completed = 0, stopsInARow = 0, states = 0, pastJournal = 0;
    nlohmann::json faults = nlohmann::json::array(), stops = nlohmann::json::array();
    for (std::uint64_t run = 1; done < kills; ++run) {
        long saves = LinesOf(work / "journal") + random.Range(1, kMaxSavesWaited + 1);
        pid_t child = StartCareer(work, options, options.Seed * 100000 + run);
        int status = 0;
        bool running = true;
        if (random.Value() < kAfterSaveShare) {
            Clock::time_point start = Clock::now();
            while (running && LinesOf(work / "journal") < saves &&
                   Clock::now() - start < std::chrono::duration<double>(kMaxWaitForSave))
                running = RunsFor(child, 0.005, status);
            if (running) running = RunsFor(child, random.Range(0.0f, static_cast<float>(kMaxAfterSave)), status);
            afterSave += running;
        } else {
            running = RunsFor(child, random.Range(0.5f, static_cast<float>(kMaxAnytime)), status);
        }
        if (running) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++done;
            stopsInARow = 0;
        } else {
            // It ended by itself: the career is complete, or stuck somewhere after an earlier kill.
            if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotStart) {
                report.Fail("the career could not be started");
                break;
            }
            bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            completed += finished;
            if (!finished) {
                ++stopsInARow;
                nlohmann::json out = nlohmann::json::parse(std::ifstream(work / "career.json"), nullptr, false);
                std::string why = out.is_object() ? out.value("failure", std::string("no reason")) : "no report";
                if (stops.size() < kFaultsListed) stops.push_back("run " + std::to_string(run) + ": " + why);
            }
        }
        nlohmann::json check = CheckSave((work / "save").string(), (work / "journal").string());
        ++checks;
        states += check.value("states_checked", 0);
        pastJournal += check.value("found", std::string()) == "a state past the journal's last";
        if (check.contains("failure")) check["faults"].push_back(check["failure"]);
        for (const auto& fault : check.value("faults", nlohmann::json::array())) {
            std::fprintf(stderr, "kills: run %d: %s\n", static_cast<int>(run), fault.get<std::string>().c_str());
            if (faults.size() < kFaultsListed)
                faults.push_back("run " + std::to_string(run) + ": " + fault.get<std::string>());
        }
        std::fprintf(stderr, "kills: %d of %d, run %d, %s, %d coins\n", done, kills, static_cast<int>(run),
                     check.value("found", std::string("?")).c_str(), check.value("coins", 0));
        if ((!running && WIFEXITED(status) && WEXITSTATUS(status) == 0) || stopsInARow >= kMaxStopsInARow) {
            fs::remove_all(work / "save", error);
            fs::remove(work / "journal", error);
            ++careers;
            stopsInARow = 0;
        }
    }
    nlohmann::json& json = report.Json();
    json["kills"] = done;
    json["kills_after_a_save"] = afterSave;
    json["saves_checked"] = checks;
    json["states_checked"] = states;
    json["saves_past_the_journal"] = pastJournal;
    json["careers"] = careers;
    json["careers_completed"] = completed;
    json["careers_stopped"] = stops;
    json["faults"] = faults;
    if (!faults.empty()) report.Fail(faults[0].get<std::string>());
    if (faults.empty() && options.Data.empty()) fs::remove_all(work, error);
    return report.Finish();
}

}  // namespace Velmora::Pilot
