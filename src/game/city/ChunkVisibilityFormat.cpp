/*
 * Translates between raster steps and their indices through one fixed table, in which a
 * direction's position is its index. Reordering the table renumbers the directions for everything
 * stored by index.
 */
#include "game/city/ChunkVisibilityFormat.h"

#include <array>
#include <stdexcept>

namespace Velmora::City {

namespace {

// South, south-east, east, north-east, north, north-west, west, south-west.
constexpr std::array<std::array<float, 2>, ChunkVisibilityFormat::DirectionCount> Directions = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// Compares exactly, so callers must round a rotated step first; (0.9999, 0) gives -1.
int FindIndex(const Platform::Vector2& direction) {
    for (int i = 0; i < ChunkVisibilityFormat::DirectionCount; ++i) {
        const auto& d = Directions[static_cast<std::size_t>(i)];
        if (direction.x == d[0] && direction.y == d[1]) return i;
    }
    return -1;
}

}  // namespace

bool ChunkVisibilityFormat::HasDirection(const Platform::Vector2& direction) { return FindIndex(direction) >= 0; }

std::uint8_t ChunkVisibilityFormat::GetIndexByDirection(const Platform::Vector2& direction) {
    int index = FindIndex(direction);
    if (index < 0) throw std::out_of_range("");
    return static_cast<std::uint8_t>(index);
}

Platform::Vector2 ChunkVisibilityFormat::GetDirectionByIndex(int index) {
    // A negative index becomes a huge unsigned one, so at() throws for it as well.
    const auto& d = Directions.at(static_cast<std::size_t>(index));
    return {d[0], d[1]};
}

}  // namespace Velmora::City
