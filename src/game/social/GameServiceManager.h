#pragma once

// Game services: the platform's sign-in, leaderboards and achievements screen. One persistent manager holds the
// game's leaderboards by local id and, at wake, creates the first game service of its list that applies to the
// platform. The game's code talks only to the abstract GameService; the phone platform's service sits on the
// platform's social interface, which on a desktop is a local stand-in that keeps the best scores in the stored
// preferences and shows them on a card of its own.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Manager.h"
#include "game/social/GameService.h"
#include "game/social/Leaderboard.h"

namespace Velmora::Social {

class GameServiceManager : public TessaroEngine::Core::Manager<GameServiceManager> {
public:
    bool LoadGameServiceInEditor = false;  ///< kept for the content; the game never runs inside an editor
    std::vector<Platform::Ref<Social::GameService>> GameServices;  ///< templates, in priority order
    std::vector<Platform::Ref<Social::Leaderboard>> Leaderboards;

    static void Describe(Platform::Fields<GameServiceManager>& fields);

    bool IsPersistentManager() const override { return true; }
    virtual bool AreGameServicesEnabled() const { return true; }

    /// The created service of this run's manager, or null.
    static Social::GameService* GameService();
    /// The leaderboard with this local id, or null.
    Social::Leaderboard* GetLeaderboard(std::string_view leaderboardID) const;
    /// Every leaderboard by local id, for the service's screen.
    std::vector<Social::Leaderboard*> AllLeaderboards() const;

    void CacheLeaderboards();
    void LoadGameService();
    void SetGameService(Social::GameService& serviceTemplate);

protected:
    void AwakeManager() override;

private:
    std::map<std::string, Platform::Ref<Social::Leaderboard>, std::less<>> leaderboardsByLocalID;
    Platform::Ref<Social::GameService> gameService;
};

/// Registers the game-service types.
void RegisterSocialTypes();

}  // namespace Velmora::Social
