/*
 * Builds the lookup from local id to leaderboard and picks the one game service the game will use.
 * Waking fills the map, then walks the service templates in list order and instantiates the first
 * that applies; GameService() hands out that instance from then on. With services disabled or no
 * template applying, waking leaves the reference empty and GameService() returns null, so its
 * callers have to test it.
 */
#include "game/social/GameServiceManager.h"

#include "engine/core/ManagerHandle.h"
#include "game/social/LeaderboardCard.h"
#include "game/social/LocalGameService.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace Velmora::Social {

void GameServiceManager::Describe(Platform::Fields<GameServiceManager>& fields) {
    fields.Add("LoadGameServiceInEditor", &GameServiceManager::LoadGameServiceInEditor);
    fields.Add("GameServices", &GameServiceManager::GameServices);
    fields.Add("Leaderboards", &GameServiceManager::Leaderboards);
}

void GameServiceManager::AwakeManager() {
    Manager::AwakeManager();
    // The map is filled before the service is created, so a service that looks up a leaderboard
    // during its creation can find it.
    CacheLeaderboards();
    LoadGameService();
}

void GameServiceManager::CacheLeaderboards() {
    // Clearing first lets this run again after Leaderboards changes without keeping entries that
    // have left the list.
    leaderboardsByLocalID.clear();
    // A later leaderboard of the same local id replaces an earlier one.
    for (const auto& board : Leaderboards) {
        if (board) leaderboardsByLocalID[board->LocalID] = board;
    }
}

void GameServiceManager::LoadGameService() {
    if (!AreGameServicesEnabled()) {
        Log("Skipping GameService loading because game services are not enabled for this platform.");
        return;
    }
    std::vector<Social::GameService*> applicable;
    for (const auto& candidate : GameServices) {
        if (candidate && candidate->AppliesToCurrentPlatform()) applicable.push_back(candidate.Get());
    }
    if (applicable.empty()) {
        LogWarning("Unable to find a GameService for current platform.");
        return;
    }
    // Several matches are not an error, since the list order decides. With GooglePlayGameService
    // and GameCenterGameService listed once each, only the former applies and there is no warning.
    if (applicable.size() > 1) {
        std::string message = "More than one GameService was found for this platform. Services found: \n";
        for (Social::GameService* found : applicable) message += "- " + found->ScreenName + "\n";
        message += "Using \"" + applicable.front()->ScreenName + "\".";
        LogWarning(message);
    }
    SetGameService(*applicable.front());
}

void GameServiceManager::SetGameService(Social::GameService& serviceTemplate) {
    gameService = Platform::Ref<Social::GameService>(&GetWorld()->Instantiate(serviceTemplate, &Owner()));
}

Social::GameService* GameServiceManager::GameService() {
    GameServiceManager* manager = Instance();
    return manager ? manager->gameService.Get() : nullptr;
}

Social::Leaderboard* GameServiceManager::GetLeaderboard(std::string_view leaderboardID) const {
    // The map's std::less<> comparator allows the search by string_view without building a
    // std::string.
    auto found = leaderboardsByLocalID.find(leaderboardID);
    return found == leaderboardsByLocalID.end() ? nullptr : found->second.Get();
}

std::vector<Social::Leaderboard*> GameServiceManager::AllLeaderboards() const {
    std::vector<Social::Leaderboard*> all;
    // Walking the map gives the order of the local ids, not that of Leaderboards, and leaves out
    // replaced duplicates.
    for (const auto& [id, board] : leaderboardsByLocalID) {
        if (board) all.push_back(board.Get());
    }
    return all;
}

void RegisterSocialTypes() {
    using Platform::Component;
    using Platform::RegisterType;
    // Each base registered here comes before the types derived from it.
    RegisterType<Leaderboard, Component>();
    RegisterType<GameService, Component>();
    RegisterType<SocialGameService, GameService>();
    RegisterType<GooglePlayGameService, SocialGameService>();
    RegisterType<GameCenterGameService, SocialGameService>();
    RegisterType<GameServiceManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<LocalGameService, Component>();
    RegisterType<LeaderboardCard, Component>();
    RegisterType<PointerSink, TessaroEngine::Gui::InputBlocker>();
}

}  // namespace Velmora::Social
