#pragma once

namespace TessaroEngine::Cameras {

/// Registers the camera system's types by name, once.
void RegisterCameraTypes();

}  // namespace TessaroEngine::Cameras
