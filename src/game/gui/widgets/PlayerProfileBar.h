#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/gui/widgets/BoostBar.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/Tutorial.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Gui {

/// The strip above every menu: the player's level, coins and diamonds, the title picture the current menu sets,
/// the boosts bought for the next match and a button to the shop. There is at most one a scene, made on demand
/// from the profile manager's template and put in front of the menus whenever a menu comes up. During a tutorial
/// its shop button is off.
class PlayerProfileBar : public Platform::Component {
public:
    Platform::Ref<Platform::Image> TitleImage;
    Platform::Ref<Platform::Text> XpText;  ///< the level
    Platform::Ref<Platform::Text> DollarsText;
    Platform::Ref<Platform::Text> DiamondsText;
    Platform::Ref<Platform::Button> BuyCurrencyButton;
    Platform::Ref<Platform::SceneObject> BuyCurrencyButtonGlow;  ///< shown while the button can be used
    Platform::Ref<Gui::BoostBar> BoostBar;
    /// A filled image for the way to the next level (0..1); may be none.
    Platform::Ref<Platform::Image> XpProgressImage;

    static constexpr std::string_view NumberFormat = "{0:N0}";

    static void Describe(Platform::Fields<PlayerProfileBar>& fields);

    /// The bar of the scene, made from the template and put in front when there is none yet; null without one.
    static PlayerProfileBar* CreateInstance();
    static PlayerProfileBar* Instance();

    Platform::RectTransform* Rect() const { return rect.Get(); }
    void SetTitleSprite(Platform::Sprite* sprite);
    void SetTitleSpriteEnabled(bool enabled);
    bool IsInteractable() const { return isInteractable; }
    void SetInteractable(bool interactable);
    /// Moves the bar in front of its siblings, above the menus.
    void UpdateOrder();
    void UpdateUi();

protected:
    void OnDestroy() override;

private:
    void Initialize();
    void OnDollarsChanged(int dollars);
    void OnVCChanged(int diamonds);
    void OnLeveledUp(int oldLevel, int newLevel);
    void OnXpChanged(int xp);
    void OnMenuActivated(TessaroEngine::Gui::Menu& menu);
    void OnTutorialStarted(Management::Tutorial& tutorial);
    void OnTutorialStopped(Management::Tutorial& tutorial);
    void OnBuyCurrencyClicked();
    void WriteProgress();

    static inline Platform::PerRun<Platform::Ref<PlayerProfileBar>> instance;

    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<TessaroEngine::Gui::MenuManager> menuManager;
    Management::PlayerProfile* playerProfile = nullptr;  ///< owned by the profile manager for the run
    bool isInteractable = true;
};

/// A simpler strip placed inside a screen: level, coins, diamonds and a shop button (shown with billing on).
class PlayerProfileBarSmall : public Platform::Component {
public:
    Platform::Ref<Platform::Text> LevelText;
    Platform::Ref<Platform::Text> SoftCurrencyText;
    Platform::Ref<Platform::Text> HardCurrencyText;
    Platform::Ref<TessaroEngine::Gui::DnButton> ShopButton;
    Platform::Ref<Platform::SceneObject> ShopButtonRoot;

    static void Describe(Platform::Fields<PlayerProfileBarSmall>& fields);
    void UpdateUi();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDollarsChanged(int) { UpdateUi(); }
    void OnVCChanged(int) { UpdateUi(); }
    void OnLeveledUp(int, int) { UpdateUi(); }
    void OnShopClicked();

    Management::PlayerProfile* playerProfile = nullptr;
};

}  // namespace Velmora::Gui
