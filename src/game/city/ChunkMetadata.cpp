/*
 * Registers the metadata fields under their names and looks up a tile's entry by its list
 * position, warning when there is none.
 */
#include "game/city/ChunkMetadata.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::City {

void ChunkMetadata::Describe(Platform::Fields<ChunkMetadata>& fields) {
    fields.Add("Name", &ChunkMetadata::Name)
        .Add("Connections", &ChunkMetadata::Connections)
        .Add("HasDiagonalConnections", &ChunkMetadata::HasDiagonalConnections);
}

void ChunkMetadataDB::Describe(Platform::Fields<ChunkMetadataDB>& fields) {
    fields.Add("ChunkSize", &ChunkMetadataDB::ChunkSize).Add("ChunkMetaData", &ChunkMetadataDB::ChunkMetaData);
}

// The result points into the list, so it holds only until the list is resized or replaced. The
// range is checked while the index is signed; cast first, -1 would become a huge position.
const ChunkMetadata* ChunkMetadataDB::GetChunkMetaData(int index) const {
    if (index >= 0 && index < static_cast<int>(ChunkMetaData.size()))
        return &ChunkMetaData[static_cast<std::size_t>(index)];
    Platform::Log::Warning(Platform::Format("Tried to access meta data of unknown chunk index {0}.", index));
    return nullptr;
}

}  // namespace Velmora::City
