#pragma once

#include "platform/app/Application.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A run of the game on the shipped content, with a save of its own and no sound card: headless, or drawn offscreen
/// at a size when one is given. The tests' own scenes (the screens over a plain yard or a level) are there too.
inline Platform::ApplicationOptions GameOptions(const TempFolder& data, int width = 0, int height = 0) {
    Platform::ApplicationOptions options;
    if (width > 0 && height > 0) {
        options.Offscreen = true;
        options.Width = width;
        options.Height = height;
    } else {
        options.Headless = true;
    }
    options.Sound = false;
    options.ContentDirectory = Testing::ContentFolder();
    options.SceneFolders = {Testing::TestData() / "game" / "scenes"};
    options.DataDirectory = data.Path();
    return options;
}

}  // namespace Velmora::Testing
