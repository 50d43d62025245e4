#pragma once

#include "platform/canvas/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Velmora::Gui {

/// The active game service's icon on a canvas image (added when the object has none); empty without a service.
class GameServiceIconDisplay : public Platform::Component {
public:
    static void Describe(Platform::Fields<GameServiceIconDisplay>&) {}

protected:
    void OnCreate() override;

private:
    Platform::Ref<Platform::Image> iconImage;
};

/// The active game service's icon on a world-space sprite (added when the object has none).
class LegacyGameServiceIconDisplay : public Platform::Component {
public:
    static void Describe(Platform::Fields<LegacyGameServiceIconDisplay>&) {}

protected:
    void OnCreate() override;

private:
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
};

}  // namespace Velmora::Gui
