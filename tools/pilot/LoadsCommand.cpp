// loads: level after level, as the map starts them, with the main menu between them; the memory in use at the main
// menu after the fifth level and after the last should be the same within a tenth, or something stays behind. The
// content library keeps what it has read for the whole run, so every level is loaded once before the count begins.
#include <malloc.h>

#include <algorithm>

#include "Pilot.h"
#include "engine/gameplay/Missions.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/management/VmMissionManager.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

constexpr int kEarlyLoads = 5;
constexpr double kPlaySeconds = 5.0;  ///< in each level, the cars spawned and fighting
constexpr double kMaxLoadSeconds = 30.0;
constexpr double kAllowedGrowth = 0.10;
inline const std::string kMainMenuScene = "MainMenu";

}  // namespace

int RunLoads(const PilotOptions& options, int count, Report& report) {
    Session session(options, false);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    session.Frames(2);
    std::vector<TessaroEngine::Gameplay::Mission*> missions;
    for (const auto& entry : CareerMissions())
        if (auto* mission = FindMission(entry["id"].get<std::string>())) missions.push_back(mission);
    if (missions.empty()) {
        report.Fail("the content has no missions");
        return report.Finish();
    }
    // Past the tutorials, which would stop the play at their first screen.
    for (const auto& tutorial : Management::TutorialManager::Instance()->Tutorials())
        if (tutorial) tutorial->SetCompleted(true, false);
    Gameplay::EndlessGameMode::SetTutorialCompleted(true);

    std::vector<TessaroEngine::Gameplay::Mission*> levels;
    for (auto* mission : missions)
        if (std::none_of(levels.begin(), levels.end(),
                         [&](auto* seen) { return seen->LevelName == mission->LevelName; }))
            levels.push_back(mission);

    nlohmann::json rss = nlohmann::json::array();
    double early = 0.0, warm = 0.0, earlyHeap = 0.0, lastHeap = 0.0;
    const int warmUp = static_cast<int>(levels.size());
    for (int load = 1 - warmUp; load <= count; ++load) {
        TessaroEngine::Gameplay::Mission* mission =
            load <= 0 ? levels[static_cast<std::size_t>(load + warmUp - 1)]
                      : missions[static_cast<std::size_t>(load - 1) % missions.size()];
        TessaroEngine::Gameplay::MissionManager::SetMission(mission, true);
        Management::VmMissionManager::StartMission(true);
        Platform::World& world = session.App().GetWorld();
        for (int frame = 0; frame < static_cast<int>(kMaxLoadSeconds * 60.0); ++frame) {
            if (world.ActiveScene().Name() == mission->LevelName) break;
            session.Frames(1);
        }
        if (world.ActiveScene().Name() != mission->LevelName) {
            report.Fail("the level of " + mission->ID + " did not load");
            break;
        }
        session.Play(kPlaySeconds);
        if (!session.GoTo(kMainMenuScene)) {
            report.Fail("the main menu did not load after " + mission->ID);
            break;
        }
        session.Play(1.0);
        while (CloseAdCard(session)) session.Play(1.0);
        // Memory freed but still held by the allocator is not in use.
        malloc_trim(0);
        double now = ResidentMib();
        double heap = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
        std::fprintf(stderr, "loads: %d, %s, %.1f MiB, %.1f MiB allocated\n", load, mission->ID.c_str(), now, heap);
        if (load == 0) warm = now;
        if (load <= 0) continue;
        rss.push_back(now);
        if (load == kEarlyLoads) early = now, earlyHeap = heap;
        lastHeap = heap;
    }
    nlohmann::json& json = report.Json();
    json["levels"] = levels.size();
    json["rss_mib_after_every_level"] = warm;
    json["loads"] = rss.size();
    json["rss_mib"] = rss;
    if (rss.size() == static_cast<std::size_t>(count) && early > 0.0) {
        double last = rss.back().get<double>();
        double growth = (last - early) / early;
        json["rss_mib_after_5"] = early;
        json["rss_mib_after_last"] = last;
        json["growth_percent"] = growth * 100.0;
        json["allocated_mib_after_5"] = earlyHeap;
        json["allocated_mib_after_last"] = lastHeap;
        if (growth > kAllowedGrowth) report.Fail("the memory grew by more than a tenth");
    }
    return report.Finish();
}

}  // namespace Velmora::Pilot
