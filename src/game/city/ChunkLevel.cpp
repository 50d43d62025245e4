/*
 * Reads the layout text into two grids, tile index and quarter turns, and converts between raster
 * cells and world positions. The constructor fills the presets, metadata and grids first, because
 * building the connection map reads them back through this object. ReadLevelLayout does not
 * rebuild the maps, so calling it later leaves them describing the earlier layout.
 */
#include "game/city/ChunkLevel.h"

#include <string>
#include <vector>

#include "game/city/ChunkMetadata.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"

namespace Velmora::City {

namespace {

// Keeps empty pieces, so "a,,b" gives three and an empty text gives one. The pieces are views into
// the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ChunkLevel::ChunkLevel(const City::ChunkMetadataDB* metadataDB, const Platform::TextAsset* levelLayoutFile)
    : cardinalDirections{{'n', 0}, {'e', 1}, {'s', 2}, {'w', 3}} {
    for (int k = 0; k < 4; ++k)
        presetRotations[static_cast<std::size_t>(k)] = Platform::Math::Euler(0.0f, 90.0f * static_cast<float>(k), 0.0f);
    ChunkMetadataDB = metadataDB;
    if (metadataDB) ChunkSize = metadataDB->ChunkSize;
    ReadLevelLayout(levelLayoutFile);
    ConnectionMap = std::make_unique<ChunkConnectionMap>(*this);
    ConnectionMap->Build();
    VisibilityMap = std::make_unique<ChunkVisibilityMap>(*this);
    VisibilityMap->Build();
}

void ChunkLevel::ReadLevelLayout(const Platform::TextAsset* levelLayoutFile) {
    std::string_view text = levelLayoutFile ? std::string_view(levelLayoutFile->Text) : std::string_view();
    // One line feed after the last row is what editors leave; it is not an empty row.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.empty()) {
        Platform::Log::Warning("Level layout file is empty!");
        return;
    }
    if (!ParseLayout(text)) {
        // ParseLayout sets the size and fills cells before it meets a bad one, so a failure has to
        // clear all three again.
        LevelSize = Platform::Vector2(0.0f);
        ChunkIndices = {};
        ChunkRotations = {};
    }
}

bool ChunkLevel::ParseLayout(std::string_view text) {
    std::vector<std::string_view> rows = Split(text, '\n');
    // The first row sets the width. A later row may be shorter: its remaining cells keep index 0
    // and rotation 0, the same as "00n".
    int width = static_cast<int>(Split(rows[0], ',').size());
    int height = static_cast<int>(rows.size());
    LevelSize = Platform::Vector2(static_cast<float>(width), static_cast<float>(height));
    ChunkIndices = RasterGrid<int>(width, height, 0);
    ChunkRotations = RasterGrid<int>(width, height, 0);
    for (int i = 0; i < height; ++i) {
        std::vector<std::string_view> cells = Split(rows[static_cast<std::size_t>(i)], ',');
        if (static_cast<int>(cells.size()) > width) {
            Platform::Log::Error(Platform::Format(
                "Level layout row {0} has {1} cells, more than the {2} of the first row. The city stays empty.", i,
                cells.size(), width));
            return false;
        }
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            std::string_view cell = cells[static_cast<std::size_t>(j)];
            // The length is tested before any character is read. Only the first three count, so a
            // carriage return after the heading is ignored, while the empty cell left by a
            // trailing comma is rejected.
            auto heading = cell.size() >= 3 ? cardinalDirections.find(cell[2]) : cardinalDirections.end();
            if (cell.size() < 3 || !IsDigit(cell[0]) || !IsDigit(cell[1]) || heading == cardinalDirections.end()) {
                Platform::Log::Error(
                    Platform::Format("Level layout row {0}, cell {1} (\"{2}\") is not a two-digit "
                                     "chunk index and a heading n, e, s or w. The city stays empty.",
                                     i, j, std::string(cell)));
                return false;
            }
            // The grids take the column first: "12e" as the first cell of the second row stores
            // index 12 and rotation 1 at (0, 1).
            ChunkIndices.At(j, i) = (cell[0] - '0') * 10 + (cell[1] - '0');
            ChunkRotations.At(j, i) = heading->second;
        }
    }
    return true;
}

Platform::Vector3 ChunkLevel::GetWorldPosition(const Platform::Vector2& rasterPos) const {
    return {ChunkSize.x * rasterPos.x, 0.0f, -(ChunkSize.z * rasterPos.y)};
}

Platform::Vector2 ChunkLevel::GetRasterPosition(const Platform::Vector3& worldPosition) const {
    // Round() is half to even.
    Platform::Vector2 cell(Platform::Math::Round(worldPosition.x / ChunkSize.x),
                           -Platform::Math::Round(worldPosition.z / ChunkSize.z));
    return cell + Platform::Vector2(0.0f);  // no negative zero
}

// Compares the floats before any cast to int, which would turn -0.5 into column 0. An empty level
// contains no position.
bool ChunkLevel::IsPositionOnRaster(const Platform::Vector2& chunkPos) const {
    return chunkPos.x >= 0.0f && chunkPos.x < LevelSize.x && chunkPos.y >= 0.0f && chunkPos.y < LevelSize.y;
}

Platform::Quaternion ChunkLevel::GetChunkRotation(int x, int y) const {
    return presetRotations.at(static_cast<std::size_t>(ChunkRotations.At(x, y)));
}

// Raster y grows against world z, a mirroring that a turn about y alone cannot produce, so the
// half turn about z is added. At yaw 0 the two half turns leave right (1, 0, 0) as it is and turn
// forward (0, 0, 1) into (0, 0, -1), one row up.
Platform::Quaternion ChunkLevel::GetCoordinateSystemRotation(float rotationY) {
    return Platform::Math::Euler(0.0f, 180.0f - rotationY, 180.0f);
}

}  // namespace Velmora::City
