#pragma once

#include <vector>

#include "engine/gui/HudManager.h"
#include "platform/render/SpriteRenderer.h"

namespace Velmora::Gui {

/// The start countdown's pictures: 3, 2, 1 and GO.
class CountdownHudPart : public TessaroEngine::Gui::HudPart {
public:
    std::vector<Platform::Ref<Platform::Sprite>> CountSprites;  ///< entry n - 1 shows the count n
    Platform::Ref<Platform::Sprite> SpriteGo;
    Platform::Ref<Platform::SpriteRenderer> SpriteRenderer;

    static void Describe(Platform::Fields<CountdownHudPart>& fields);

    /// Numbers outside the picture table leave the picture as it is.
    void ShowSpriteNumber(int number);
    void ShowSpriteGo();
};

}  // namespace Velmora::Gui
