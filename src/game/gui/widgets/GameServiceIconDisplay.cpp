/*
 * Shows the active game service's icon on a canvas image or a world-space sprite; both components
 * ask for it once, on creation, so a service that changes later does not reach the picture.
 */
#include "game/gui/widgets/GameServiceIconDisplay.h"

#include "game/social/GameService.h"
#include "game/social/GameServiceManager.h"

namespace Velmora::Gui {

namespace {

Platform::Ref<Platform::Sprite> ServiceIcon() {
    const Social::GameService* service = Social::GameServiceManager::GameService();
    // The empty reference replaces any sprite the component already had.
    return service ? service->Icon : Platform::Ref<Platform::Sprite>();
}

}  // namespace

void GameServiceIconDisplay::OnCreate() {
    iconImage = &Owner().GetOrAddComponent<Platform::Image>();
    iconImage->Sprite = ServiceIcon();
}

void LegacyGameServiceIconDisplay::OnCreate() {
    spriteRenderer = &Owner().GetOrAddComponent<Platform::SpriteRenderer>();
    spriteRenderer->Sprite = ServiceIcon();
}

}  // namespace Velmora::Gui
