#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Social {

/// One leaderboard of the game: the id the game's code uses and its ids at the platforms' services.
class Leaderboard : public Platform::Component {
public:
    std::string LocalID;             ///< "ENDLESS_LEVEL_1"
    std::string GooglePlayRemoteID;  ///< the id at the phone platform's service
    std::string GameCenterRemoteID;  ///< unused
    std::string Title;               ///< what the service's screen calls it

    static void Describe(Platform::Fields<Leaderboard>& fields);

    const std::string& GetRemoteID() const { return GooglePlayRemoteID; }
    /// "{LocalID: ENDLESS_LEVEL_1, RemoteID: ...}", for log lines.
    std::string ToString() const;
};

}  // namespace Velmora::Social
