#pragma once

#include <string>

#include "engine/core/CoreFixture.h"
#include "engine/core/TessaroCore.h"

namespace Velmora::Testing {

/// A headless game whose framework holds only the graphics, audio, camera, debug and pooling managers, started on
/// the scene "Stage" (a main camera with a chase and a hood view).
class ServicesFixture : public CoreFixture {
protected:
    explicit ServicesFixture(const std::string& firstScene = "Stage") : CoreFixture("services") {
        Load(firstScene);
        TessaroEngine::Core::TessaroCore::Kickstart();
        Frames();
    }
};

}  // namespace Velmora::Testing
