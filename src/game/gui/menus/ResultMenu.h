/*
 * Compares a finished game's result with the stored ones and shows current, last and best.
 * Stacking asks the game mode whether the player won: a win runs ProcessScore, a loss only
 * rearranges the buttons. The records live in the preferences under keys taken from the current
 * mode, so reading, writing and clearing them all depend on that mode still being there. The
 * subclass supplies the value type's behaviour through the pure virtual methods, while the flow
 * between them stays here.
 */
#pragma once

#include <string>

#include "engine/core/TessaroCore.h"
#include "engine/gameplay/GameMode.h"
#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "game/ads/VmAdManager.h"
#include "game/gameplay/modes/VmGameMode.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/management/VmMissionManager.h"
#include "game/shop/Storage.h"
#include "platform/input/Input.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

/// A result screen that keeps the best and the last result of its game mode under the mode's stored keys. A win
/// records and shows the result; a loss only moves Restart to where Next mission would be, unless more games are
/// offered there. The subclass says what a result is, how it is stored and compared, and how it reads.
template <class T>
class ResultMenu : public TessaroEngine::Gui::Menu {
public:
    static void Describe(Platform::Fields<ResultMenu<T>>& fields) {
        fields.Add("TextCurrent", &ResultMenu::textCurrent)
            .Add("TextLast", &ResultMenu::textLast)
            .Add("TextBest", &ResultMenu::textBest)
            .Add("TextTitle", &ResultMenu::textTitle)
            .Add("ScoresRoot", &ResultMenu::scoresRoot)
            .Add("ButtonRestart", &ResultMenu::buttonRestart)
            .Add("ButtonMoreGames", &ResultMenu::buttonMoreGames)
            .Add("ButtonMainMenu", &ResultMenu::buttonMainMenu)
            .Add("ButtonNextMission", &ResultMenu::buttonNextMission);
    }

    /// The current game mode, or null outside the game's modes.
    Gameplay::VmGameMode* GameMode() const {
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        return modes ? modes->GetGameMode<Gameplay::VmGameMode>() : nullptr;
    }
    // Asks the mode at each call instead of keeping the key, so the record follows whichever mode
    // is current.
    std::string KeyBest() const {
        const Gameplay::VmGameMode* mode = GameMode();
        return mode ? mode->PreferencesKeyBest() : std::string();
    }
    std::string KeyLast() const {
        const Gameplay::VmGameMode* mode = GameMode();
        return mode ? mode->PreferencesKeyLast() : std::string();
    }

    // The result is fetched once, so the comparison, both stored records and the text on screen
    // work on the same value.
    void ProcessScore() {
        T current = GetCurrent();
        UpdateBest(current);
        UpdateLast(current);
        if (textCurrent) textCurrent->Text = FormatString(current);
    }
    // Shows the better of the stored and the current result and stores the current one only when
    // it wins. If higher is better, 100 against a stored 120 leaves 120 stored and shown, while
    // 130 replaces it. With no stored record the current result becomes the best without a
    // comparison.
    void UpdateBest(T current) {
        const std::string key = KeyBest();
        if (Shop::Prefs().HasKey(key)) {
            T best = GetValue(key);
            if (!IsBetterThan(current, best)) {
                if (textBest) textBest->Text = FormatString(best);
                return;
            }
        }
        SetValue(key, current);
        if (textBest) textBest->Text = FormatString(current);
    }
    void UpdateLast(T current) {
        const std::string key = KeyLast();
        // The stored value has to be shown before it is overwritten, or "last" would repeat the
        // current result. With 80 stored and 100 just reached, the text reads 80 and the next win
        // will show 100.
        if (textLast) textLast->Text = FormatString(GetValue(key));
        SetValue(key, current);
    }
    // Removes the records of the current mode only; texts already on screen keep their old values
    // until the next result is processed.
    void ClearRecords() {
        Shop::Prefs().DeleteKey(KeyBest());
        Shop::Prefs().DeleteKey(KeyLast());
    }

    void OnReplayClicked(TessaroEngine::Gui::GuiComponent&) { Management::VmMissionManager::RestartMission(false); }
    void OnMoreGamesClicked(TessaroEngine::Gui::GuiComponent&) {
        if (Ads::VmAdManager* ads = Ads::VmAdManager::Instance()) ads->ShowMoreGames();
    }
    void OnMainMenuClicked(TessaroEngine::Gui::GuiComponent&) {
        if (auto* core = TessaroEngine::Core::TessaroCore::Instance()) core->LoadMainMenu();
    }
    void OnNextMissionClicked(TessaroEngine::Gui::GuiComponent&) {
        if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<MissionSelectMenu>();
    }

protected:
    // Called once per processed result, before any stored record is touched.
    virtual T GetCurrent() = 0;
    /// The value stored under the key; what a missing key gives is the subclass's to say.
    virtual T GetValue(const std::string& key) = 0;
    // Has to store the value so that GetValue reads the same one back, since later games are
    // compared with what it returns.
    virtual void SetValue(const std::string& key, T value) = 0;
    // Decides ties as well: if it returns false for equal values, the stored best stays and is not
    // written again.
    virtual bool IsBetterThan(T input, T compareTo) = 0;
    virtual std::string FormatString(T value) = 0;
    virtual void OnPlayerWon() { ProcessScore(); }
    virtual void OnPlayerLost() {
        // Without more games in its place, Restart takes the place of Next mission.
        if (CrossPromotionsEnabled() || !buttonRestart || !buttonNextMission) return;
        // Only Restart is moved; Next mission is neither moved nor hidden here, so a subclass that
        // overrides this method decides about the rest.
        buttonRestart->Owner().SetPosition(buttonNextMission->Owner().Position());
    }

    void OnCreate() override {
        Menu::OnCreate();
        if (buttonRestart) buttonRestart->OnClicked.Subscribe(this, &ResultMenu::OnReplayClicked);
        if (buttonMoreGames) buttonMoreGames->OnClicked.Subscribe(this, &ResultMenu::OnMoreGamesClicked);
        if (buttonMainMenu) buttonMainMenu->OnClicked.Subscribe(this, &ResultMenu::OnMainMenuClicked);
        if (buttonNextMission) buttonNextMission->OnClicked.Subscribe(this, &ResultMenu::OnNextMissionClicked);
        // The menu's own back handling is switched off because OnFrame answers Escape itself, by
        // loading the main menu instead of closing the screen.
        SupportsBackButton = false;
        UseBackToClose = false;
        // Uses the same condition as OnPlayerLost, so Restart is moved only when this button is
        // hidden.
        if (buttonMoreGames) buttonMoreGames->Owner().SetActive(CrossPromotionsEnabled());
    }
    void OnFrame() override {
        Menu::OnFrame();
        const Platform::World* world = GetWorld();
        const auto* input = world ? world->Service<Platform::Input>() : nullptr;
        // Without a world or an input service there is no key to read, so the frame ends here.
        if (!input || !input->GetKeyDown(Platform::Key::Escape)) return;
        if (auto* core = TessaroEngine::Core::TessaroCore::Instance()) core->LoadMainMenu();
    }
    void OnStacked() override {
        const Gameplay::VmGameMode* mode = GameMode();
        // A missing mode is handled like a loss, so no record is written without a mode to name
        // its keys.
        if (mode && mode->PlayerWon()) {
            OnPlayerWon();
        } else {
            OnPlayerLost();
        }
    }

    Platform::Ref<Platform::TextMesh> textCurrent;
    Platform::Ref<Platform::TextMesh> textLast;
    Platform::Ref<Platform::TextMesh> textBest;
    Platform::Ref<Platform::TextMesh> textTitle;
    Platform::Ref<Platform::SceneObject> scoresRoot;
    Platform::Ref<TessaroEngine::Gui::Button> buttonRestart;
    Platform::Ref<TessaroEngine::Gui::Button> buttonMoreGames;
    Platform::Ref<TessaroEngine::Gui::Button> buttonMainMenu;
    Platform::Ref<TessaroEngine::Gui::Button> buttonNextMission;

private:
    // Without an ad manager the answer is false, which hides the More games button.
    static bool CrossPromotionsEnabled() {
        const Ads::VmAdManager* ads = Ads::VmAdManager::Instance();
        return ads && ads->CrossPromotionsEnabled;
    }
};

}  // namespace Velmora::Gui
