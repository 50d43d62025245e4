/*
 * Names the two touch driving modes and pairs each with its text form, for code that looks enum
 * names up through Platform::EnumNames.
 */
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/scene/Fields.h"

namespace Velmora::Management {

/// How the player drives on a touch screen.
enum class TouchInputMode { AccelerometerSliders = 0, ArrowPedals = 1 };

}  // namespace Velmora::Management

template <>
struct Platform::EnumNames<Velmora::Management::TouchInputMode> {
    static std::span<const std::pair<std::string_view, Velmora::Management::TouchInputMode>> Values() {
        using Velmora::Management::TouchInputMode;
        // Static storage, because the returned span only refers to this array and has to stay
        // valid after the call.
        static constexpr std::pair<std::string_view, TouchInputMode> values[] = {
            {"AccelerometerSliders", TouchInputMode::AccelerometerSliders},
            {"ArrowPedals", TouchInputMode::ArrowPedals}};
        return values;
    }
};
