/*
 * Works out, for each cell of the level, how far one can go in each of eight directions along
 * unbroken connections. Build reads the level's size and ConnectionMap, so both must be ready
 * before it runs, and the level must outlive the map, which keeps only a pointer to it.
 */
#include "game/city/ChunkVisibilityMap.h"

#include <chrono>
#include <cstdint>

#include "game/city/ChunkLevel.h"
#include "platform/base/Log.h"

namespace Velmora::City {

void ChunkVisibilityNode::AddRange(const Platform::Vector2& direction, std::uint8_t range) {
    Ranges.at(ChunkVisibilityFormat::GetIndexByDirection(direction)) = range;
}

std::uint8_t ChunkVisibilityNode::GetRange(const Platform::Vector2& direction) const {
    return Ranges.at(ChunkVisibilityFormat::GetIndexByDirection(direction));
}

ChunkVisibilityMap::ChunkVisibilityMap(const ChunkLevel& level)
    : level(&level), scanDirections{{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}} {}

void ChunkVisibilityMap::Build() {
    auto started = std::chrono::steady_clock::now();
    Platform::Log::Info(Platform::Format("Building visibility map (level size {0})...", VectorText(level->LevelSize)));
    int width = static_cast<int>(level->LevelSize.x);
    int height = static_cast<int>(level->LevelSize.y);
    Nodes = RasterGrid<ChunkVisibilityNode>(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            ChunkVisibilityNode node(static_cast<int>(scanDirections.size()));
            Platform::Vector2 cell(x, y);
            // The scan order is free, since AddRange finds each slot by its direction.
            for (const Platform::Vector2& d : scanDirections)
                node.AddRange(d, FindNeighbourRecursive(cell, d, MaxScanRange));
            AddNode(x, y, std::move(node));
        }
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Platform::Log::Info(Platform::Format("Visibility map built in {0} ms.", elapsed.count()));
}

// Counts connected steps from the start cell: with a range of 3, open connections all along give
// 3, and a break at the second cell gives 1. Each cell is asked for its own connection before the
// step is taken. A connection leading off the raster is still counted, so users of the range must
// check the cells themselves, as UpdateVisibility does.
std::uint8_t ChunkVisibilityMap::FindNeighbourRecursive(Platform::Vector2 position, const Platform::Vector2& direction,
                                                        int range) const {
    if (direction == Platform::Vector2(0.0f)) {
        Platform::Log::Error(Platform::Format("Provided Vector2 is not a direction ({0}). Aborting vismap scan.",
                                              VectorText(direction)));
        return 0;
    }
    std::uint8_t current = 0;
    while (true) {
        if (!level->IsPositionOnRaster(position)) return current;
        if (!level->ConnectionMap->GetConnections(position).HasConnection(direction)) return current;
        ++current;
        if (range - 1 <= 0) return current;
        position += direction;
        --range;
    }
}

}  // namespace Velmora::City
