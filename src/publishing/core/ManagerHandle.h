#pragma once

#include "platform/scene/Component.h"

namespace Vandor::Core {

/// The part of every publishing manager that the core sees without knowing its type: whether it has woken and
/// whether it is initialising. The framework knows no scene changes, so HasProcessedSceneChange stays false and
/// every look-up asks a manager to initialise again, which does nothing once it has woken.
class ManagerHandle : public Platform::Component {
public:
    bool HasAwoken = false;
    bool HasProcessedSceneChange = false;  ///< part of the initialised test; nothing in the framework sets it
    bool IsInitializing = false;

    bool HasInitialized() const { return HasAwoken && HasProcessedSceneChange; }

    virtual void Initialize() {}
};

}  // namespace Vandor::Core
