#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/scene/Fields.h"

namespace Velmora::Gameplay {

/// Why a match ended for the player. A wreck is recorded only while no cause is set, so a disqualification for
/// lost rear wheels is never overwritten by the wreck that follows it.
enum class GameOverCause { None = 0, PlayerWrecked = 1, PlayerRearWheelsGone = 2 };

}  // namespace Velmora::Gameplay

template <>
struct Platform::EnumNames<Velmora::Gameplay::GameOverCause> {
    static std::span<const std::pair<std::string_view, Velmora::Gameplay::GameOverCause>> Values() {
        using Velmora::Gameplay::GameOverCause;
        static constexpr std::pair<std::string_view, GameOverCause> values[] = {
            {"None", GameOverCause::None},
            {"PlayerWrecked", GameOverCause::PlayerWrecked},
            {"PlayerRearWheelsGone", GameOverCause::PlayerRearWheelsGone}};
        return values;
    }
};
