#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/text/Font.h"

namespace Velmora::Testing {

/// The packaged text font, loaded once per test.
inline std::unique_ptr<Platform::Font> LoadTextFont() {
    std::string error;
    auto font = Platform::Font::Load("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf", error);
    EXPECT_TRUE(font) << error;
    return font;
}

}  // namespace Velmora::Testing
