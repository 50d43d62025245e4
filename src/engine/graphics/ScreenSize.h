#pragma once

#include "platform/base/Event.h"

namespace TessaroEngine::Graphics {

/// The user interface's notice that the screen's size in pixels changed, raised once a frame at most after the GUI
/// has re-fitted itself. The graphics and camera managers join it when they first wake and never leave it.
Platform::Event<>& OnScreenSizeChanged();

}  // namespace TessaroEngine::Graphics
