#pragma once

#include <array>

#include "game/city/ChunkVisibilityFormat.h"
#include "game/city/RasterGrid.h"
#include "platform/math/Math.h"

namespace Velmora::City {

struct ChunkMetadata;
class ChunkLevel;

/// The raster directions in which one cell's roads continue, after its tile has been turned to its heading.
struct ChunkConnectionNode {
    std::array<bool, ChunkVisibilityFormat::DirectionCount> Connections{};

    ChunkConnectionNode() = default;
    /// Turns each of the tile's own connections by the cell's rotation; no metadata gives no connection.
    ChunkConnectionNode(const ChunkMetadata* chunkMetadata, const Platform::Quaternion& rotation);

    /// The flag of a raster direction; throws for a vector that is not one of the eight.
    bool HasConnection(const Platform::Vector2& connection) const;
};

/// Per raster cell, the directions in which its roads leave it. Each cell speaks only for its own roads: the map
/// never checks that a neighbour connects back.
class ChunkConnectionMap {
public:
    explicit ChunkConnectionMap(const ChunkLevel& level) : level(&level) {}

    /// Builds every node of the level's raster and logs the time it took.
    void Build();
    /// The node of a cell on the raster.
    const ChunkConnectionNode& GetConnections(int x, int y) const { return connections.At(x, y); }
    const ChunkConnectionNode& GetConnections(const Platform::Vector2& position) const {
        return GetConnections(static_cast<int>(position.x), static_cast<int>(position.y));
    }

private:
    RasterGrid<ChunkConnectionNode> connections;
    const ChunkLevel* level;
};

}  // namespace Velmora::City
