// The endless level in pictures, played as a first-time player would: the pages before round 1, the arrival of the
// wave mid-way, the fight, the round's result, the clearing mid-way, and a retirement that ends on the game-over
// screen.
#include "MatchDriver.h"
#include "Pilot.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/gui/menus/endless/EndlessGameOverMenu.h"
#include "game/gui/menus/endless/EndlessTutorialMenu.h"
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

using Gameplay::EndlessGameMode;

constexpr double kStep = 1.0 / 60.0;
constexpr double kMaxFight = 240.0;  ///< s of game time for the first round

TessaroEngine::Gui::Menu* ActiveMenu() {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    return menus ? menus->ActiveMenu() : nullptr;
}

template <class T>
T* Active() {
    return dynamic_cast<T*>(ActiveMenu());
}

/// Plays until the condition holds or the time is up; whether it holds.
bool PlayUntil(Session& session, const std::function<bool()>& condition, double limit) {
    for (double t = 0.0; t < limit; t += kStep) {
        if (condition()) return true;
        session.Frames(1);
    }
    return condition();
}

}  // namespace

void TourEndless(Session& session, TessaroEngine::Gameplay::Mission& mission,
                 const std::function<void(const std::string&)>& shoot, const std::function<void()>& inPlay) {
    const std::string name = mission.LevelName;
    auto* mode = dynamic_cast<EndlessGameMode*>(Gameplay::DerbyGameMode::Instance());
    if (!mode) return;
    session.Play(1.0);
    shoot(name + "-tutorial");
    for (int page = 0; page < 8; ++page) {
        auto* tutorial = Active<Gui::EndlessTutorialMenu>();
        if (!tutorial) break;
        if (!TapWhenShown(session, tutorial->ButtonNext.Get())) TapWhenShown(session, tutorial->ButtonStart.Get());
        session.Play(0.4);
    }
    // The wave drives in through the open gates.
    session.Play(3.6);
    shoot(name + "-arrival");
    PlayUntil(session, [&] { return !mode->IsCutsceneModeEnabled(); }, 20.0);
    session.Play(1.0);
    shoot(name);
    if (inPlay) inPlay();

    MatchDriver driver;
    KeyHands hands(session.App().GetInput());
    PlayUntil(
        session,
        [&] {
            if (Active<Gui::EndlessWaveResultMenu>() || mode->HasFinished()) return true;
            if (Cars::DerbyCar* car = mode->PlayerCar(); car && !mode->IsCutsceneModeEnabled())
                hands.Apply(driver.Decide(Look(*mode, *car, {}), static_cast<float>(kStep)));
            return false;
        },
        kMaxFight);
    hands.ReleaseAll();
    session.Play(2.0);
    shoot(name + "-waveresult");
    if (auto* result = Active<Gui::EndlessWaveResultMenu>()) TapWhenShown(session, result->ButtonNext.Get());
    PlayUntil(session, [&] { return mode->IsCutsceneModeEnabled(); }, 8.0);
    session.Play(2.8);
    shoot(name + "-clearing");
    PlayUntil(session, [&] { return !mode->IsCutsceneModeEnabled(); }, 20.0);
    PlayUntil(session, [&] { return !mode->IsCutsceneModeEnabled() && mode->IsCountdownFinished(); }, 20.0);
    session.Play(1.0);

    // Retired through the pause menu: the round's result, then the game-over screen.
    if (Gui::DerbyHudPart* hud = mode->HudDerby()) TapWhenShown(session, hud->ButtonPause.Get());
    session.Play(0.5);
    if (auto* pause = Active<Gui::VmPauseMenu>()) TapWhenShown(session, pause->RetireButton.Get());
    PlayUntil(session, [&] { return Active<Gui::EndlessWaveResultMenu>() != nullptr; }, 10.0);
    session.Play(2.0);
    if (auto* result = Active<Gui::EndlessWaveResultMenu>()) TapWhenShown(session, result->ButtonNext.Get());
    PlayUntil(session, [&] { return Active<Gui::EndlessGameOverMenu>() != nullptr; }, 10.0);
    session.Play(1.5);
    CloseAdCard(session);
    session.Play(0.5);
    shoot(name + "-gameover");
}

}  // namespace Velmora::Pilot
