/*
 * Builds one headless game in a fresh temporary folder and drives placements and settings through
 * the code that reads them. The first call of EnsureGame writes the content, registers the types
 * and starts the application; later calls return at once, so one process shares a single game
 * across its inputs. Anything that keeps the game from starting ends the process, so a broken
 * setup is not taken for a run without findings. At normal exit the game is destroyed and its
 * folder removed.
 */
#include "support/FuzzGame.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "publishing/Publishing.h"
#include "publishing/ads/AdManager.h"
#include "publishing/settings/SettingsContainer.h"

namespace Velmora::Fuzzing {
namespace {

std::unique_ptr<Platform::Application> game;
std::filesystem::path gameFolder;

void Clean() {
    // The application goes before its folder, because its content and save directories lie inside
    // it.
    game.reset();
    // With an error code, remove_all reports a failure here instead of throwing out of an exit
    // handler.
    std::error_code ec;
    if (!gameFolder.empty()) std::filesystem::remove_all(gameFolder, ec);
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing directories, so the parents are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

void EnsureGame() {
    if (game) return;
    Platform::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in the string itself, so it needs a writable buffer; afterwards
    // the pattern holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::path folder = pattern;
    gameFolder = folder;
    std::atexit(Clean);
    std::filesystem::path assets = folder / "content/Assets";
    Write(assets / "Vandor/VandorCore.yaml", "name: VandorCore\ncomponents:\n  - VandorCore\n");
    Write(assets / "BuildInfo.xml", "<Drennic><UseBilling>1</UseBilling></Drennic>");
    Write(assets / "Vandor/Managers/AdManager.yaml", "name: AdManager\ncomponents:\n  - AdManager\n");
    Write(assets / "Vandor/AdProviders/0IronSource.yaml", "name: IronSource\ncomponents:\n  - IronSourceAdProvider\n");
    Write(assets / "Vandor/AdProviders/1GetMoreGames.yaml",
          "name: GetMoreGames\ncomponents:\n  - GetMoreGamesAdProvider\n");
    Write(assets / "Vandor/AdProviders/2Test.yaml", "name: Test\ncomponents:\n  - TestAdProvider\n");
    std::filesystem::create_directories(folder / "content/Scenes");

    Platform::ApplicationOptions options;
    options.ContentDirectory = folder / "content";
    options.DataDirectory = folder / "save";
    options.Headless = true;
    options.Sound = false;
    game = std::make_unique<Platform::Application>(options);
    // Both sets of types are registered before Start, so the component names in the files written
    // above are known by then.
    Vandor::RegisterPublishingTypes();
    Velmora::RegisterGameTypes();
    if (!game->Start()) {
        std::fprintf(stderr, "fuzz: the game does not start: %s\n", game->Error().c_str());
        std::abort();
    }
    // A successful start does not show that the provider files were taken up, so one provider is
    // looked up by its id.
    if (!Vandor::Ads::AdManager::GetAdProvider("test")) {
        std::fprintf(stderr, "fuzz: the ad providers are missing\n");
        std::abort();
    }
}

Platform::Application& Game() {
    EnsureGame();
    return *game;
}

void Exercise(Vandor::Ads::AdPlacement& placement) {
    using namespace Vandor::Ads;
    std::string message;
    (void)AdManager::CanShowAdGlobally(&placement, message);
    float end = 0.0f;
    (void)placement.TryGetIntervalEndTime(end);
    std::vector<AdProvider*> candidates;
    for (const auto& provider : placement.AdProviders()) {
        if (provider) candidates.push_back(provider.Get());
    }
    // The pick is tried at both ends and in the middle of the range from 0 to 1.
    for (float r : {0.0f, 0.5f, 1.0f}) (void)AdManager::PickByBalance(placement, candidates, r);
    auto touch = [](AdPlacementRestrictions& record) {
        (void)record.CanShow();
        (void)record.HasReachedCap();
        (void)record.IsWaitingForInterval();
        (void)record.GetTimeTillAvailable();
        (void)record.GetTimeSinceLastShow();
        (void)record.NormalizedBalance();
        // From here the record changes: a show is counted, so the second CanShow reads a different
        // state from the first.
        record.ProcessAdShown();
        record.IncrementShowCount();
        (void)record.CanShow();
    };
    touch(*placement.GlobalRestrictions);
    for (const auto& record : placement.AdProviderRestrictions()) touch(*record);
}

void Exercise(const Vandor::Settings::SettingsContainer& settings) {
    for (const auto& [id, value] : settings.GetSettings()) (void)settings.GetSetting(id, value);
    for (const auto& placement : settings.AdPlacements()) Exercise(*placement);
}

}  // namespace Velmora::Fuzzing
