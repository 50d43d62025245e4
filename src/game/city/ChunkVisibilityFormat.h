#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace Velmora::City {

/// The eight raster directions and their fixed indices, shared by the connection flags and the visibility ranges.
/// In raster terms y grows southwards: (0, 1) is the step to the southern neighbour.
class ChunkVisibilityFormat {
public:
    static constexpr int DirectionCount = 8;

    static int GetDirectionCount() { return DirectionCount; }
    /// Whether the vector is exactly one of the eight directions.
    static bool HasDirection(const Platform::Vector2& direction);
    /// The direction's index; any other vector is a programming error and throws std::out_of_range.
    static std::uint8_t GetIndexByDirection(const Platform::Vector2& direction);
    /// The direction of an index, 0..7.
    static Platform::Vector2 GetDirectionByIndex(int index);
};

}  // namespace Velmora::City
