#pragma once

#include <cstdint>
#include <vector>

#include "game/city/ChunkVisibilityFormat.h"
#include "game/city/RasterGrid.h"
#include "platform/math/Math.h"

namespace Velmora::City {

class ChunkLevel;

/// How many cells in a row a viewer in one cell sees along each raster direction.
struct ChunkVisibilityNode {
    std::vector<std::uint8_t> Ranges;

    ChunkVisibilityNode() = default;
    explicit ChunkVisibilityNode(int capacity) : Ranges(static_cast<std::size_t>(capacity), 0) {}

    void AddRange(const Platform::Vector2& direction, std::uint8_t range);
    std::uint8_t GetRange(const Platform::Vector2& direction) const;
};

/// For every raster cell and direction, the number of steps (up to MaxScanRange) that follow road connections:
/// the range of d at p is the largest k such that p, p + d, ..., p + (k - 1)d lie on the raster and each has its
/// own outgoing connection in d. Built once from the connection map.
class ChunkVisibilityMap {
public:
    static constexpr int MaxScanRange = 5;

    explicit ChunkVisibilityMap(const ChunkLevel& level);

    void Build();
    const ChunkVisibilityNode& GetNode(int x, int y) const { return Nodes.At(x, y); }
    const ChunkVisibilityNode& GetNode(const Platform::Vector2& position) const {
        return GetNode(static_cast<int>(position.x), static_cast<int>(position.y));
    }
    void AddNode(int x, int y, ChunkVisibilityNode node) { Nodes.At(x, y) = std::move(node); }
    void AddNode(const Platform::Vector2& position, ChunkVisibilityNode node) {
        AddNode(static_cast<int>(position.x), static_cast<int>(position.y), std::move(node));
    }
    std::uint8_t FindNeighbourRecursive(Platform::Vector2 position, const Platform::Vector2& direction,
                                        int range) const;

    RasterGrid<ChunkVisibilityNode> Nodes;

private:
    const ChunkLevel* level;
    std::vector<Platform::Vector2> scanDirections;
};

}  // namespace Velmora::City
