#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// Where the world is heard from: each frame it puts the sound system's listener at its object's pose. One to a
/// world; with several, the last to run wins.
class AudioListener : public Component {
public:
    static void Describe(Fields<AudioListener>&) {}

protected:
    void OnEnable() override { Follow(); }
    void OnLateFrame() override { Follow(); }

private:
    void Follow();
};

}  // namespace Platform
