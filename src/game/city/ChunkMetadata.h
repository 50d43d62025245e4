#pragma once

#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Math.h"
#include "platform/scene/Fields.h"

namespace Velmora::City {

/// What the streaming needs to know of one tile scene without loading it: the directions in which its roads leave
/// the tile, in the tile's own frame (as if it faced north: x east, y north, each component -1, 0 or 1).
struct ChunkMetadata {
    std::string Name = "Chunk 0";  ///< used in warnings
    std::vector<Platform::Vector2> Connections;
    bool HasDiagonalConnections = false;  ///< a note for designers; nothing reads it

    static void Describe(Platform::Fields<ChunkMetadata>& fields);
};

/// The metadata of every tile, by chunk index (the position in the list), and the world size of one tile.
class ChunkMetadataDB : public Platform::Object {
public:
    Platform::Vector3 ChunkSize{100.0f, 0.0f, 100.0f};  ///< metres along world X and Z; y is ignored
    std::vector<ChunkMetadata> ChunkMetaData;

    static void Describe(Platform::Fields<ChunkMetadataDB>& fields);

    /// The entry of a chunk index; null, with a warning, for an index the list does not have.
    const ChunkMetadata* GetChunkMetaData(int index) const;
};

}  // namespace Velmora::City
