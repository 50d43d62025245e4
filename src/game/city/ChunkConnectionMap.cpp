/*
 * Turns the road directions stored for each tile into raster directions for the cell where the
 * tile lies. Build walks the level's raster, looks up each cell's metadata and has a node rotate
 * those connections by the cell's heading. The level's layout, preset rotations and metadata
 * pointer must therefore be set before Build runs.
 */
#include "game/city/ChunkConnectionMap.h"

#include <chrono>

#include "game/city/ChunkLevel.h"
#include "game/city/ChunkMetadata.h"
#include "platform/base/Log.h"

namespace Velmora::City {

ChunkConnectionNode::ChunkConnectionNode(const ChunkMetadata* chunkMetadata, const Platform::Quaternion& rotation) {
    if (!chunkMetadata) return;
    for (const Platform::Vector2& c : chunkMetadata->Connections) {
        // Tile y points north and becomes world z, while raster y grows south, hence the minus
        // below: on an unturned tile (0, 1) becomes (0, 0, 1) and then (0, -1), the row above.
        // Rounding removes the rotation's float error, which would keep the vector from matching a
        // direction exactly.
        Platform::Vector3 r = rotation * Platform::Vector3(c.x, 0.0f, c.y);
        Platform::Vector2 d(Platform::Math::Round(r.x), -Platform::Math::Round(r.z));
        if (d.y == 0.0f) d.y = 0.0f;  // no negative zero
        if (!ChunkVisibilityFormat::HasDirection(d)) {
            Platform::Log::Warning(
                Platform::Format("Unable to rotate connection {0} of chunk {1}.", VectorText(c), chunkMetadata->Name));
            continue;
        }
        Connections[ChunkVisibilityFormat::GetIndexByDirection(d)] = true;
    }
}

bool ChunkConnectionNode::HasConnection(const Platform::Vector2& connection) const {
    return Connections[ChunkVisibilityFormat::GetIndexByDirection(connection)];
}

void ChunkConnectionMap::Build() {
    Platform::Log::Info("Building chunk connection map...");
    auto started = std::chrono::steady_clock::now();
    int width = static_cast<int>(level->LevelSize.x);
    int height = static_cast<int>(level->LevelSize.y);
    // A new grid drops the nodes of an earlier Build; an empty raster gives 0 by 0 and no lookups.
    connections = RasterGrid<ChunkConnectionNode>(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const ChunkMetadata* metadata = level->ChunkMetadataDB
                                                ? level->ChunkMetadataDB->GetChunkMetaData(level->ChunkIndices.At(x, y))
                                                : nullptr;
            connections.At(x, y) = ChunkConnectionNode(metadata, level->GetChunkRotation(x, y));
        }
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Platform::Log::Info(Platform::Format("Chunk connection map built in {0} ms.", elapsed.count()));
}

}  // namespace Velmora::City
