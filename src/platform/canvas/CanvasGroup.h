#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class SceneObject;

/// Fades and locks a whole subtree. Nested groups multiply their alpha and combine their flags, unless a group
/// ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;          ///< 0..1, multiplies every graphic below
    bool Interactable = true;    ///< false: buttons below ignore pointers and show their disabled colour
    bool BlocksRaycasts = true;  ///< false: pointers pass through the graphics below
    bool IgnoreParentGroups = false;

    static void Describe(Fields<CanvasGroup>& fields);

    struct State {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    /// The combined state of every enabled group on an object and its parents.
    static State Effective(const SceneObject& object);
};

}  // namespace Platform
