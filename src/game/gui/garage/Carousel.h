#pragma once

#include <vector>

#include "engine/gui/Button.h"
#include "platform/base/Event.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Velmora::Gui {

/// A row of page dots, one of them active. The dots are built in code under a root and centred on it; a click on
/// a dot makes it the active one.
class Carousel : public Platform::Component {
public:
    struct PageIndicator {
        int Index = 0;
        Platform::Ref<Platform::SceneObject> Object;
        Platform::Ref<Platform::SpriteRenderer> Renderer;
        Platform::Ref<TessaroEngine::Gui::Button> Button;
    };

    Platform::Ref<Platform::Sprite> InactiveIndicatorSprite;
    Platform::Ref<Platform::Sprite> ActiveIndicatorSprite;
    Platform::Ref<Platform::SceneObject> PageIndicatorsRoot;
    Platform::Vector3 IndicatorSpacing{5.0f, 0.0f, 0.0f};

    /// Raised when the active dot changes.
    Platform::Event<int> OnPageSelected;

    static void Describe(Platform::Fields<Carousel>& fields);

    int PageCount() const { return pageCount; }
    int CurrentPageIndex() const { return currentPageIndex; }
    const PageIndicator* CurrentIndicator() const { return GetIndicator(currentPageIndex); }
    /// The dot's record; null outside 0..count - 1.
    const PageIndicator* GetIndicator(int index) const;

    /// Builds the dots anew with none active, then activates the first.
    void SetTotalPages(int count);
    /// Ignores an index outside the dots and the active one.
    void SetPage(int index);
    void CreateIndicators();
    void DestroyRenderers();
    void CenterIndicators();

protected:
    void OnDestroy() override;

private:
    int currentPageIndex = -1;
    int pageCount = 0;
    std::vector<PageIndicator> indicators;
};

}  // namespace Velmora::Gui
