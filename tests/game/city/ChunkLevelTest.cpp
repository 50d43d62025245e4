// The city raster from its layout text, its world conversions, and the connection and visibility maps built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/city/ChunkLevel.h"
#include "game/city/ChunkMetadata.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {

using City::ChunkLevel;
using City::ChunkMetadata;
using City::ChunkMetadataDB;
using City::ChunkVisibilityFormat;
using Platform::LogLevel;
using Platform::Vector2;
using Platform::Vector3;

// The caller owns the asset and hands the level a bare pointer, so each test keeps the result in a
// local beside the level.
std::unique_ptr<Platform::TextAsset> Layout(std::string text) {
    auto asset = std::make_unique<Platform::TextAsset>();
    asset->Text = std::move(text);
    return asset;
}

/// Chunk 0 runs east to west (in its own frame, as if facing north: x east, y north); chunk 1 has no road.
std::unique_ptr<ChunkMetadataDB> StreetDB() {
    auto db = std::make_unique<ChunkMetadataDB>();
    // The place in this list is the index that a layout cell names: "00n" is the street, "01n" the
    // block.
    db->ChunkMetaData.push_back({"Street", {{1, 0}, {-1, 0}}, false});
    db->ChunkMetaData.push_back({"Block", {}, false});
    return db;
}

// A cell is a two-digit chunk index and a heading letter; commas part the cells of a row and line
// feeds the rows. At takes the column first, so (1, 0) is "12e" and (0, 1) is "07s".
TEST(ChunkLevelTest, ReadsCellsRowByRowWithAnOptionalFinalLineFeed) {
    auto db = StreetDB();
    for (const std::string& text :
         {std::string("05n,12e\n07s,03w"), std::string("05n,12e\n07s,03w\n"), std::string("05n,12e\r\n07s,03w\r\n")}) {
        LogCapture log;  // indices beyond the metadata are reported, not fatal
        auto layout = Layout(text);
        ChunkLevel level(db.get(), layout.get());
        // A fatal check, because the cell reads below need a raster of two by two.
        ASSERT_EQ(level.LevelSize, Vector2(2, 2)) << text;
        EXPECT_EQ(level.ChunkIndices.At(1, 0), 12);
        // Rotations count quarter turns clockwise from north: e is 1 and w is 3, and one turn is
        // the 90 degrees about y checked below.
        EXPECT_EQ(level.ChunkRotations.At(1, 0), 1);
        EXPECT_EQ(level.ChunkIndices.At(0, 1), 7);
        EXPECT_EQ(level.ChunkRotations.At(1, 1), 3);
        EXPECT_LT(Platform::Math::Angle(level.GetChunkRotation(1, 0), Platform::Math::Euler(0, 90, 0)), 0.01f);
    }
    auto single = Layout("00n");
    EXPECT_EQ(ChunkLevel(db.get(), single.get()).LevelSize, Vector2(1, 1));
}

TEST(ChunkLevelTest, MalformedLayoutsAreReportedWithTheirPlaceAndLeaveNoCells) {
    auto db = StreetDB();
    struct Case {
        const char* text;
        const char* place;
    };
    // Rows and cells are counted from 0 in the messages. In order: a row longer than the first, a
    // cell one character short, an unknown heading, a letter where a digit belongs, a blank row in
    // the middle, and a blank row at the end. The last one fails because just one final line feed
    // is optional: the second opens a row 1 with nothing in it.
    for (const Case& c : {Case{"00n,00n\n00n,00n,00n", "row 1 has 3 cells"}, Case{"00n,0n", "row 0, cell 1"},
                          Case{"00n\n00x", "row 1, cell 0"}, Case{"00n\nA0n", "row 1, cell 0"},
                          Case{"00n\n\n00n", "row 1, cell 0"}, Case{"00n\n\n", "row 1, cell 0"}}) {
        // Captured afresh for each case, so a message from an earlier layout can't satisfy a later
        // one.
        LogCapture log;
        auto layout = Layout(c.text);
        ChunkLevel level(db.get(), layout.get());
        EXPECT_EQ(level.LevelSize, Vector2(0, 0)) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.place)) << c.text;
        EXPECT_FALSE(level.IsPositionOnRaster({0, 0}));
    }
    LogCapture log;
    auto empty = Layout("");
    // Empty text ends in the same zero size as a malformed layout, but as a warning, not an error.
    EXPECT_EQ(ChunkLevel(db.get(), empty.get()).LevelSize, Vector2(0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level layout file is empty!"));
}

TEST(ChunkLevelTest, ConvertsBetweenWorldAndRaster) {
    auto db = StreetDB();
    auto layout = Layout("00n,00n,00n\n00n,00n,00n");
    ChunkLevel level(db.get(), layout.get());
    struct Case {
        Vector3 world;
        Vector2 cell;
    };
    // Cells are 100 units wide and centred on their world position, and raster y grows as world z
    // falls: (150, 7, -260) gives 1.5 and 2.6, so cell (2, 3), the height being ignored. Halves go
    // to the even cell, hence 2.5 to 2 and 3.5 to 4. The result isn't held to the raster, which is
    // three by two here.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0}}, Case{{150, 7, -260}, {2, 3}}, Case{{250, 0, 0}, {2, 0}},
                          Case{{350, 0, 0}, {4, 0}}, Case{{0, 0, 30}, {0, 0}}, Case{{0, 0, 60}, {0, -1}}}) {
        EXPECT_EQ(level.GetRasterPosition(c.world), c.cell) << c.world.x << ", " << c.world.z;
    }
    EXPECT_EQ(level.GetWorldPosition({3, 2}), Vector3(300, 0, -200));
    EXPECT_FALSE(level.IsPositionOnRaster({3, 0}));
    EXPECT_TRUE(level.IsPositionOnRaster({0, 1}));
    // A viewer facing east: forward is the raster step east, right the step south.
    Platform::Quaternion east = ChunkLevel::GetCoordinateSystemRotation(90);
    // The rotated z is read as raster y, which grows southwards; rounding removes what the float
    // rotation leaves over.
    Vector3 forward = east * Vector3(0, 0, 1), right = east * Vector3(1, 0, 0);
    EXPECT_EQ(Vector2(std::round(forward.x), std::round(forward.z)), Vector2(1, 0));
    EXPECT_EQ(Vector2(std::round(right.x), std::round(right.z)), Vector2(0, 1));
}

TEST(ChunkLevelTest, ConnectionsTurnWithTheirCell) {
    auto db = std::make_unique<ChunkMetadataDB>();
    db->ChunkMetaData.push_back({"Corner", {{0, 1}, {1, 0}}, false});
    db->ChunkMetaData.push_back({"Diagonal", {{1, 1}, {2, 0}}, false});
    // Capturing starts before the level is built, so warnings given during construction are caught
    // too.
    LogCapture log;
    auto layout = Layout("00e,00n,01s,07n");
    ChunkLevel level(db.get(), layout.get());
    const auto& map = *level.ConnectionMap;
    // Lists the set direction indices of a cell in row 0, in rising order. By the expectations
    // below, 0 is south, 2 east, 4 north and 7 south-west, in raster steps with y to the south.
    auto flags = [&](int x) {
        std::vector<int> on;
        for (int i = 0; i < ChunkVisibilityFormat::DirectionCount; ++i)
            if (map.GetConnections(x, 0).Connections[static_cast<std::size_t>(i)]) on.push_back(i);
        return on;
    };
    EXPECT_EQ(flags(0), (std::vector<int>{0, 2}));  // facing east: its north goes east, its east goes south
    EXPECT_EQ(flags(1), (std::vector<int>{2, 4}));  // facing north: north and east
    EXPECT_EQ(flags(2), (std::vector<int>{7}));     // (1, 1) facing south is (-1, 1); (2, 0) is no direction
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to rotate connection (2.0, 0.0) of chunk Diagonal."));
    // An index without metadata is reported and has no connection.
    EXPECT_EQ(flags(3), (std::vector<int>{}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tried to access meta data of unknown chunk index 7."));
    // Steps reach one cell at most per axis, so (0, 2) has no index: the lookup throws, and
    // HasDirection is the way to ask first.
    EXPECT_THROW(ChunkVisibilityFormat::GetIndexByDirection({0, 2}), std::out_of_range);
    EXPECT_FALSE(ChunkVisibilityFormat::HasDirection({0, 2}));
}

TEST(ChunkLevelTest, VisibilityCountsOwnOutgoingConnectionsUpToFive) {
    auto db = StreetDB();
    // Eight streets in a row, columns 0 to 7, closed by the block in column 8. All face north, so
    // each street connects east and west on the raster as well.
    auto layout = Layout("00n,00n,00n,00n,00n,00n,00n,00n,01n");
    ChunkLevel level(db.get(), layout.get());
    const auto& map = *level.VisibilityMap;
    Vector2 east(1, 0), west(-1, 0), south(0, 1);
    EXPECT_EQ(map.GetNode(0, 0).GetRange(east), 5);  // capped
    EXPECT_EQ(map.GetNode(0, 0).GetRange(west), 1);  // its own connection counts, off the raster or not
    EXPECT_EQ(map.GetNode(7, 0).GetRange(east), 1);  // the block beyond has no road of its own
    // Cell 6 leads to 7 and 7 leads to 8, where the block has no way on: two connections.
    EXPECT_EQ(map.GetNode(6, 0).GetRange(east), 2);
    EXPECT_EQ(map.GetNode(7, 0).GetRange(west), 5);
    EXPECT_EQ(map.GetNode(3, 0).GetRange(south), 0);
    LogCapture log;
    // A zero step would never leave its cell, so the scan has to refuse it: it returns 0 and logs
    // an error.
    EXPECT_EQ(map.FindNeighbourRecursive({0, 0}, {0, 0}, 5), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Provided Vector2 is not a direction ((0.0, 0.0)). Aborting vismap scan."));
}

}  // namespace
}  // namespace Velmora::Testing
