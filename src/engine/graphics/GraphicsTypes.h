#pragma once

namespace TessaroEngine::Graphics {

/// Registers the graphics settings' types by name, once.
void RegisterGraphicsTypes();

}  // namespace TessaroEngine::Graphics
