/*
 * Tests the on-screen debug messages through the lines the renderer received in the last frame. A
 * test posts messages, runs frames, and reads back the text, tint and position of each line. The
 * set of messages lasts from frame to frame until a new one is posted, which the tests on
 * persistence and on repeated warnings both depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ServicesFixture.h"
#include "engine/tools/debug/DebugGui.h"
#include "engine/tools/debug/TestThingLel.h"
#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "support/LogCapture.h"

using Platform::Color;
using Platform::LogLevel;
using TessaroEngine::Tools::DebugGui;

namespace Velmora::Testing {
namespace {

class DebugGuiTest : public ServicesFixture {
protected:
    /// The debug text of the last frame, as its texts.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& line : app->GetRenderer()->DebugLines()) texts.push_back(line.Text);
        return texts;
    }
    const std::vector<Platform::DebugTextLine>& Lines() const { return app->GetRenderer()->DebugLines(); }
};

TEST_F(DebugGuiTest, ASetStaysOnScreenUntilALaterFramePostsAgain) {
    DebugGui::ShowMessage("speed 20");
    DebugGui::ShowMessage("gear 3", Color::Red());
    for (int i = 0; i < 3; ++i) {
        Frames();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"speed 20", "gear 3"})) << "frame " << i;
    }
    EXPECT_EQ(Lines()[1].Tint, Color::Red());

    // One new message replaces the whole old set, so neither earlier line is left after the next
    // frame.
    DebugGui::ShowMessage("lap 2");
    Frames();
    EXPECT_EQ(Shown(), std::vector<std::string>{"lap 2"});
}

TEST_F(DebugGuiTest, LinesRunDownFromTheTopLeftCorner) {
    // The defaults on a 1280 x 720 screen: from (2%, 2%), one line every 5% of the height.
    DebugGui::ShowMessage("one\ntwo\nthree");
    DebugGui::ShowMessage("next");
    Frames();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"one", "two", "three", "next"}));
    // Rows are 36 high and the top edge is 720 - 14.4 = 705.6. The first row sits one step below
    // it at 669.6, the fourth at 561.6.
    const float line = 0.05f * 720.0f;
    const float top = 720.0f - 0.02f * 720.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Lines()[i].Position.x, 0.02f * 1280.0f);
        EXPECT_NEAR(Lines()[i].Position.y, top - line * static_cast<float>(i + 1), 1e-3f) << "line " << i;
    }
}

TEST_F(DebugGuiTest, TooManyMessagesAllDrawWithAWarningEachTime) {
    LogCapture capture;
    for (int i = 0; i < 21; ++i) DebugGui::ShowMessage("m" + std::to_string(i));
    Frames(2);
    EXPECT_EQ(Shown().size(), 21u);
    // The messages were posted once but drawn in two frames, and each drawing warns.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Displaying too many DebugGuiMessages!"));
}

TEST_F(DebugGuiTest, TheRoutineCheckReturnsThroughFiveHundredLevels) {
    LogCapture capture;
    auto& thing = World().CreateObject("Thing").AddComponent<TessaroEngine::Tools::TestThingLel>();
    thing.Test();
    Frames();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Done. Returning"));
    int done = 0;
    // Matches the whole text, since a search for "Done." would also count the "Done. Returning"
    // lines.
    for (const auto& record : capture.Records()) done += record.Text == "Done." ? 1 : 0;
    EXPECT_EQ(done, 1) << "the outermost resumed";
}

}  // namespace
}  // namespace Velmora::Testing
