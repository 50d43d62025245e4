/*
 * Names the leaderboard's fields for Platform::Fields and builds its log text, in which RemoteID
 * is the phone platform's id that GetRemoteID returns.
 */
#include "game/social/Leaderboard.h"

namespace Velmora::Social {

void Leaderboard::Describe(Platform::Fields<Leaderboard>& fields) {
    fields.Add("LocalID", &Leaderboard::LocalID);
    fields.Add("GooglePlayRemoteID", &Leaderboard::GooglePlayRemoteID);
    fields.Add("GameCenterRemoteID", &Leaderboard::GameCenterRemoteID);
    fields.Add("Title", &Leaderboard::Title);
}

std::string Leaderboard::ToString() const { return "{LocalID: " + LocalID + ", RemoteID: " + GetRemoteID() + "}"; }

}  // namespace Velmora::Social
