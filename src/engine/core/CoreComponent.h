#pragma once

#include "platform/base/Object.h"

namespace TessaroEngine::Core {

/// A plain object (not a scene component) that the core updates once a frame while it is enabled. Making one
/// registers it with the core (bringing the core up when needed); the core lets it go at the next scene change.
/// Its owner keeps it; the core only holds a handle, so a core component may die at any time.
class CoreComponent : public Platform::Object {
public:
    CoreComponent();

    bool Enabled = false;  ///< only enabled components are updated

    /// Once a frame, from the core, while enabled.
    virtual void Update() {}
};

}  // namespace TessaroEngine::Core
