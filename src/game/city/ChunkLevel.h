#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "game/city/ChunkConnectionMap.h"
#include "game/city/ChunkVisibilityMap.h"
#include "game/city/RasterGrid.h"
#include "platform/math/Math.h"

namespace Platform {
class TextAsset;
}

namespace Velmora::City {

class ChunkMetadataDB;

/// The city raster: which tile (chunk index) lies in each cell and which way it is turned, read from the level
/// layout text, with the connection and visibility maps built from it.
///
/// Cells are (x, y): x is the column, growing east (world +X); y the row, growing south (world -Z). The layout is a
/// map seen from above, north at the top: one line per row, comma-separated cells of a two-digit chunk index and a
/// heading letter ("05n,12e"). A cell's tile is placed at the centre of its floor, GetWorldPosition.
class ChunkLevel {
public:
    /// Reads the layout and builds both maps (the visibility map reads the connection map, so in that order).
    ChunkLevel(const ChunkMetadataDB* metadataDB, const Platform::TextAsset* levelLayoutFile);

    /// Parses the layout; a malformed one is reported with its row and cell and leaves the raster empty.
    void ReadLevelLayout(const Platform::TextAsset* levelLayoutFile);

    Platform::Vector3 GetWorldPosition(const Platform::Vector2& rasterPos) const;
    /// The cell under a world position (rounded half to even, height ignored); may lie off the raster.
    Platform::Vector2 GetRasterPosition(const Platform::Vector3& worldPosition) const;
    bool IsPositionOnRaster(const Platform::Vector2& chunkPos) const;
    Platform::Quaternion GetChunkRotation(int x, int y) const;
    Platform::Quaternion GetChunkRotation(const Platform::Vector2& chunkPos) const {
        return GetChunkRotation(static_cast<int>(chunkPos.x), static_cast<int>(chunkPos.y));
    }
    /// Turns a step in a viewer's frame (x right, z forward) into a raster step for a viewer of that yaw.
    static Platform::Quaternion GetCoordinateSystemRotation(float rotationY);

    Platform::Vector2 LevelSize{0.0f};  ///< (width, height) in cells
    Platform::Vector3 ChunkSize{100.0f, 0.0f, 100.0f};
    RasterGrid<int> ChunkIndices;
    RasterGrid<int> ChunkRotations;  ///< quarter turns 0..3
    const City::ChunkMetadataDB* ChunkMetadataDB = nullptr;
    std::unique_ptr<ChunkConnectionMap> ConnectionMap;
    std::unique_ptr<ChunkVisibilityMap> VisibilityMap;

private:
    bool ParseLayout(std::string_view text);

    std::map<char, int> cardinalDirections;
    std::array<Platform::Quaternion, 4> presetRotations{};
};

}  // namespace Velmora::City
