// The city's layout text, read into the raster, with the connection and visibility maps built on it, and every cell
// asked for its tile, turn, place and neighbours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/city/ChunkConnectionMap.h"
#include "game/city/ChunkLevel.h"
#include "game/city/ChunkMetadata.h"
#include "game/city/ChunkVisibilityMap.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"

namespace {

/// Tile 0 runs east to west, tile 1 is a crossing, tile 2 has no road; higher indices have no metadata.
const Velmora::City::ChunkMetadataDB& Tiles() {
    static Velmora::City::ChunkMetadataDB db;
    if (db.ChunkMetaData.empty()) {
        db.ChunkMetaData.push_back({"Street", {{1, 0}, {-1, 0}}, false});
        db.ChunkMetaData.push_back({"Crossing", {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, false});
        db.ChunkMetaData.push_back({"Block", {}, false});
    }
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Log::SetConsoleEnabled(false);
    Platform::TextAsset layout;
    layout.Text.assign(reinterpret_cast<const char*>(data), size);
    Velmora::City::ChunkLevel level(&Tiles(), &layout);
    const int width = static_cast<int>(level.LevelSize.x), height = static_cast<int>(level.LevelSize.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            (void)level.ChunkIndices.At(x, y);
            (void)level.GetChunkRotation(x, y);
            Platform::Vector2 cell(static_cast<float>(x), static_cast<float>(y));
            if (level.GetRasterPosition(level.GetWorldPosition(cell)) != cell) __builtin_trap();
            if (level.ConnectionMap) (void)level.ConnectionMap->GetConnections(x, y);
            if (level.VisibilityMap) (void)level.VisibilityMap->GetNode(x, y);
        }
    return 0;
}
