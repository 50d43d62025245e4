// career: a new player's whole career, by taps and keys. From a fresh save through the splash and the main
// tutorial, then from the map to the next event, through the garage (a better car when the coins allow, upgrades
// with what is left) and the boost shop into the match, and through the result screens back to the map, until every
// event has a top-three place. No rewarded ads and no purchases for real money; the advertisements' cards are
// closed. An upgrade being fitted is waited for as a player would, by coming back when it is done. Diamonds go on one
// boost a match while plenty are left. With --journal,
// the save's state goes into the journal after every flush, for `save` to check the save against after a kill.
#include <chrono>
#include <cstdio>

#include "CareerPlan.h"
#include "Pilot.h"
#include "SaveCheck.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/garage/PriceBox.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/map/MissionSlotGroup.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/management/CarSlot.h"
#include "game/management/CarUpgrade.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/TutorialMessageBox.h"
#include "game/management/tutorials/TutorialPointer.h"
#include "game/management/tutorials/TutorialStep.h"
#include "game/shop/PurchaseInformation.h"
#include "game/shop/ShopManager.h"
#include "platform/app/Launch.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Pilot {
namespace {

using Management::TutorialManager;
using Management::TutorialStep;
using TessaroEngine::Gui::MenuManager;

constexpr double kMaxCareerSeconds = 10.0 * 3600.0;  ///< game seconds before the pilot gives up
constexpr int kMaxMatches = 160;
constexpr int kMaxPuzzledLooks = 40;  ///< looks in a row at a screen the pilot has nothing to do on
constexpr double kLook = 0.5;         ///< s that a screen is looked at before the pilot acts on it
constexpr int kDiamondsKept = 100;    ///< a boost is bought only with more diamonds than these
inline const std::string kMainMenuScene = "MainMenu";

class Career {
public:
    Career(Session& session, Report& report) : session(session), report(report) {}

    /// Plays until every event is placed, or gives up; false when it gave up.
    bool Play();
    void Write(nlohmann::json& json) const;

private:
    /// One look at the screen and what follows from it; false to stop.
    bool Look();
    bool FollowTutorial();
    void PlayMatch();
    void OnBox(TessaroEngine::Gui::Menus::MessageBox& box);
    void OnMap(Gui::MissionSelectMenu& map);
    void OnCarSelection(Gui::CarSelectionMenu& menu);
    void OnUpgrades(Gui::CarUpgradeMenu& menu);
    void OnBoosts(Gui::BoostShopMenu& menu);
    /// Taps the arrow towards the slot index; true when another car had to be shown.
    bool Browse(Gui::CarSelectionMenu& menu, int index);
    /// The next upgrade of each kind that the plan would buy now for the car, the cheapest; null when none.
    Management::CarUpgrade* UpgradeToBuy(Gui::CarUpgradeSelector* selector, const Management::CarSlot& car) const;
    /// Comes back once the car's upgrades have been fitted.
    void WaitForFitting(const Management::CarSlot& car);
    void Puzzled(const std::string& what);
    bool AllPlaced() const;
    int Coins() const;

    Session& session;
    Report& report;
    CareerPlan plan;
    int matches = 0;
    double hoursWaited = 0.0;
    int fee = 0;                  ///< of the event being entered
    bool upgradesLooked = false;  ///< at this visit of the garage
    bool boostsLooked = false;    ///< at this visit of the boost shop
    bool tutorialSeen = false;
    bool tutorialCompleted = false;
    int tutorialStep = -1;  ///< the step it was at when last looked at
    int tutorialSteps = 0;
    int puzzledLooks = 0;
    bool failed = false;
    std::string lastSeen;                           ///< the scene and screen of the last look, for the log
    Platform::Ref<Gameplay::DerbyGameMode> played;  ///< the match last driven, whose screens follow
};

int Career::Coins() const {
    auto* profile = Management::PlayerProfile::Instance();
    return profile ? profile->Dollars() : 0;
}

/// The career's events and how many of them have a top-three place.
std::pair<int, int> PlacedEvents() {
    int placed = 0, total = 0;
    auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
    if (!manager || !manager->MissionDatabase) return {0, 0};
    for (const auto& mission : manager->MissionDatabase->Missions) {
        auto* derby = dynamic_cast<Gameplay::DerbyMission*>(mission.Get());
        if (!derby) continue;
        ++total;
        if (derby->HasFinishedInRankings() &&
            derby->GetHighestPositionInRankings() <= Gui::MissionSlotGroup::FinishingPlace)
            ++placed;
    }
    return {placed, total};
}

bool Career::AllPlaced() const {
    auto [placed, total] = PlacedEvents();
    return total > 0 && placed == total;
}

bool Career::Play() {
    Platform::World& world = session.App().GetWorld();
    // The wall clock runs with the game's own time, so that a fitting's countdown is the same on every run.
    world.Time.SetNow(std::chrono::system_clock::now());
    while (!failed) {
        if (AllPlaced()) return true;
        if (world.Time.Time() > kMaxCareerSeconds || matches >= kMaxMatches) {
            report.Fail("gave up after " + std::to_string(matches) + " matches");
            return false;
        }
        if (!Look()) break;
    }
    return false;
}

void Career::Puzzled(const std::string& what) {
    if (++puzzledLooks <= kMaxPuzzledLooks) return;
    report.Fail("stuck at " + what);
    failed = true;
}

bool Career::Look() {
    session.Play(kLook);
    if (CloseAdCard(session)) return true;
    Platform::World& world = session.App().GetWorld();
    const std::string& scene = world.ActiveScene().Name();
    auto* menus = MenuManager::Instance();
    if (scene == kLoadingScene || !menus) return true;  // on the way somewhere
    Gameplay::DerbyGameMode* mode = Gameplay::DerbyGameMode::Instance();
    if (scene != kMainMenuScene && mode && mode != played.Get() && !mode->HasFinished()) {
        PlayMatch();
        return !failed;
    }
    if (TutorialManager::IsTutorialInProgress()) {
        tutorialSeen = true;
        tutorialStep = TutorialManager::StepIndex();
        tutorialSteps = static_cast<int>(TutorialManager::Steps().size());
        if (FollowTutorial()) return true;
    } else if (tutorialSeen && tutorialStep >= 0) {
        // It ended: completed when it was left from its last step.
        tutorialCompleted = tutorialCompleted || tutorialStep + 1 >= tutorialSteps;
        tutorialStep = -1;
    }
    TessaroEngine::Gui::Menu* active = menus->ActiveMenu();
    if (std::string seen = scene + " / " + (active ? active->Type().Name() : "no screen"); seen != lastSeen) {
        std::fprintf(stderr, "career: at %s\n", seen.c_str());
        lastSeen = seen;
    }
    if (auto* box = dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(active)) {
        OnBox(*box);
    } else if (auto* main = dynamic_cast<Gui::VmMainMenu*>(active)) {
        if (!TapWhenShown(session, main->StartButton.Get())) Puzzled("the main menu");
    } else if (auto* map = dynamic_cast<Gui::MissionSelectMenu*>(active)) {
        OnMap(*map);
    } else if (auto* selection = dynamic_cast<Gui::CarSelectionMenu*>(active)) {
        OnCarSelection(*selection);
    } else if (auto* upgrades = dynamic_cast<Gui::CarUpgradeMenu*>(active)) {
        OnUpgrades(*upgrades);
    } else if (auto* boosts = dynamic_cast<Gui::BoostShopMenu*>(active)) {
        OnBoosts(*boosts);
    } else if (auto* end = dynamic_cast<Gui::EndPositionMenu*>(active)) {
        if (!TapWhenShown(session, end->ButtonNext.Get())) Puzzled("the place screen");
    } else if (auto* results = dynamic_cast<Gui::GeneralGameOverMenu*>(active)) {
        if (!TapWhenShown(session, results->ButtonNext.Get())) Puzzled("the results");
    } else if (active) {
        // A screen the career does not pass through: back out of it.
        PressKey(session, Platform::Key::Escape);
        Puzzled(std::string("a screen of type ") + active->Type().Name());
    } else {
        Puzzled("a scene with no screen up");
    }
    return !failed;
}

bool Career::FollowTutorial() {
    // Its box first (Yes to the tour, Close at its end), else what its pointer points at.
    if (auto* box = TutorialStep::MessageBox(); box && !box->Buttons().empty()) {
        for (const auto& button : box->Buttons())
            if (TapWhenShown(session, button.Get())) return true;
    }
    const auto& pointers = TutorialManager::Instance()->Pointers();
    if (pointers.empty() || !pointers.back() || !pointers.back()->Overlay) return false;
    Tap(session, pointers.back()->Overlay->ScreenRect().Center());
    puzzledLooks = 0;
    return true;
}

void Career::PlayMatch() {
    auto* mission = dynamic_cast<Gameplay::DerbyMission*>(TessaroEngine::Gameplay::MissionManager::Mission());
    played = Gameplay::DerbyGameMode::Instance();
    nlohmann::json figures;
    MatchOptions options;
    options.RetireWhenStuck = true;
    bool reached = DriveMission(session, options, report, false, figures);
    ++matches;
    int place = figures.value("place", -1);
    bool placed = reached && place >= 1 && place <= Gui::MissionSlotGroup::FinishingPlace;
    if (mission) plan.Played(*mission, placed);
    std::fprintf(stderr, "career: match %d, %s, place %d, %d coins\n", matches,
                 mission ? mission->ID.c_str() : "no mission", place, Coins());
    puzzledLooks = 0;
    upgradesLooked = false;
    boostsLooked = false;
    if (!reached) failed = true;
}

void Career::OnBox(TessaroEngine::Gui::Menus::MessageBox& box) {
    TessaroEngine::Gui::Menus::MessageBoxPanel* content = box.Content();
    Platform::Button* press = nullptr;
    if (auto* confirm = dynamic_cast<Gui::BuyConfirmationMessageBoxContent*>(content))
        press = confirm->YesButton.Get();  // asked for by the pilot's own tap on a price
    else if (auto* levelUp = dynamic_cast<Gui::LevelUpRewardMessageBoxContent*>(content))
        press = levelUp->NextButton.Get();
    else if (auto* reward = dynamic_cast<Gui::RewardReceivedMessageBoxContent*>(content))
        press = reward->ButtonOK.Get();
    else if (auto* quit = dynamic_cast<Gui::QuitConfirmationMessageBoxPanel*>(content))
        press = quit->CancelButton.Get();
    if (press && TapWhenShown(session, press)) return;
    for (const auto& button : box.Buttons())
        if (TapWhenShown(session, button.Get())) return;
    Puzzled("a message box");
}

void Career::OnMap(Gui::MissionSelectMenu& map) {
    Gui::MissionSlot* slot = plan.NextEvent(map, Coins());
    if (!slot) {
        report.Fail("no event can be entered with " + std::to_string(Coins()) + " coins");
        failed = true;
        return;
    }
    if (map.SelectedMissionSlot() != slot) {
        // The map opens on the next event; another one is looked for on it.
        auto at = slot->Button ? ScreenPoint(*slot->Button) : std::nullopt;
        Platform::Vector2 size(static_cast<float>(session.App().ScreenWidth()),
                               static_cast<float>(session.App().ScreenHeight()));
        if (at && at->x > 0.0f && at->y > 0.0f && at->x < size.x && at->y < size.y)
            Tap(session, *at);
        else if (at)
            Drag(session, size * 0.5f, size * 0.5f + (size * 0.5f - *at) * 0.5f);
        Puzzled("the map, looking for " + (slot->Mission ? slot->Mission->ID : std::string("an event")));
        return;
    }
    auto* details = map.MissionDetailsPopupBox.Get();
    fee = slot->Mission ? slot->Mission->EntryFee : 0;
    upgradesLooked = false;
    if (!details || !TapWhenShown(session, details->StartButton.Get())) Puzzled("the map's event details");
}

bool Career::Browse(Gui::CarSelectionMenu& menu, int index) {
    if (menu.CarSlotIndex() == index) return false;
    auto* arrow = menu.CarSlotIndex() < index ? menu.ButtonNextCar.Get() : menu.ButtonPreviousCar.Get();
    if (!TapWhenShown(session, arrow)) Puzzled("the car selection's arrows");
    return true;
}

void Career::OnCarSelection(Gui::CarSelectionMenu& menu) {
    if (Management::CarSlot* buy = plan.CarToBuy(Coins(), fee)) {
        if (Browse(menu, buy->SlotNumber() - 1)) return;
        if (!menu.PriceBox || !TapWhenShown(session, menu.PriceBox->BoxCoins.Button.Get())) Puzzled("the car's price");
        return;
    }
    Management::CarSlot* drive = CareerPlan::CarToDrive();
    if (!drive) {
        report.Fail("the garage has no car to drive");
        failed = true;
        return;
    }
    if (Browse(menu, drive->SlotNumber() - 1)) return;
    WaitForFitting(*drive);
    if (!upgradesLooked) {
        upgradesLooked = true;
        if (UpgradeToBuy(nullptr, *drive) && TapWhenShown(session, menu.ButtonUpgrade.Get())) return;
    }
    if (!TapWhenShown(session, menu.ButtonNext.Get()) && !TapWhenShown(session, menu.ButtonBack.Get()))
        Puzzled("the car selection");
}

Management::CarUpgrade* Career::UpgradeToBuy(Gui::CarUpgradeSelector* selector, const Management::CarSlot& car) const {
    auto* garage = Management::GarageManager::Instance();
    if (!garage || !garage->CarUpgradeDatabase) return nullptr;
    const Management::CarUpgradeDatabase& upgrades = *garage->CarUpgradeDatabase;
    Management::CarUpgrade* cheapest = nullptr;
    for (const auto* group : {&upgrades.Engine, &upgrades.Wheels, &upgrades.Brakes, &upgrades.Armor}) {
        for (const auto& upgrade : *group) {
            if (!upgrade || car.HasUpgrade(*upgrade)) continue;
            // One kind fits one upgrade at a time.
            const auto* button = selector ? selector->GetUpgradeSlot(*upgrade) : nullptr;
            bool fitting = button && button->UpgradeGroup && selector->GetPaywallTimer(*button->UpgradeGroup);
            if (!fitting && plan.WorthBuying(*upgrade, car, Coins(), fee) &&
                (!cheapest || upgrade->PriceDollars < cheapest->PriceDollars))
                cheapest = upgrade.Get();
            break;
        }
    }
    return cheapest;
}

void Career::OnUpgrades(Gui::CarUpgradeMenu& menu) {
    Management::CarSlot* car = menu.CarSlot();
    Gui::CarUpgradeSelector* selector = menu.CarUpgradeSelector.Get();
    Management::CarUpgrade* wanted = car && car->IsUnlocked && selector ? UpgradeToBuy(selector, *car) : nullptr;
    if (wanted && selector->SelectedUpgrade() == wanted && menu.BuyBox &&
        TapWhenShown(session, menu.BuyBox->ButtonBuy.Get()))
        return;
    if (wanted) {
        const auto* button = selector->GetUpgradeSlot(*wanted);
        if (button && TapWhenShown(session, button->Button.Get())) return;
    }
    if (!TapWhenShown(session, menu.ButtonBack.Get())) Puzzled("the upgrades");
}

void Career::OnBoosts(Gui::BoostShopMenu& menu) {
    auto* profile = Management::PlayerProfile::Instance();
    if (!boostsLooked && profile && profile->GetVCAmount() >= kDiamondsKept + Gui::BoostShopMenu::BoostPrice) {
        boostsLooked = true;
        for (const auto& display : menu.BoostDisplays)
            if (display && TapWhenShown(session, display->ButtonBuy.Get())) return;
    }
    if (!TapWhenShown(session, menu.ButtonStart.Get())) Puzzled("the boost shop");
}

void Career::WaitForFitting(const Management::CarSlot& car) {
    auto* garage = Management::GarageManager::Instance();
    auto* shop = Shop::ShopManager::Instance();
    if (!garage || !garage->CarUpgradeDatabase || !shop) return;
    const Management::CarUpgradeDatabase& upgrades = *garage->CarUpgradeDatabase;
    Shop::PurchaseInformation::TimePoint done = Shop::PurchaseInformation::Now();
    for (const auto* group : {&upgrades.Engine, &upgrades.Wheels, &upgrades.Brakes, &upgrades.Armor})
        for (const auto& upgrade : *group) {
            if (!upgrade || !car.HasUpgrade(*upgrade)) continue;
            const Shop::PurchaseInformation* record = shop->GetPurchaseInformation(*upgrade, car.ShopID());
            if (record && !record->IsAvailable()) done = std::max(done, record->TimeAvailable());
        }
    auto wait = done - Shop::PurchaseInformation::Now();
    if (wait.count() <= 0) return;
    Platform::Clock& clock = session.App().GetWorld().Time;
    clock.SetNow(clock.Now() + wait + std::chrono::seconds(1));
    hoursWaited += static_cast<double>(wait.count() + 1) / 3600.0;
    session.Frames(2);
}

void Career::Write(nlohmann::json& json) const {
    auto [placed, total] = PlacedEvents();
    json["tutorial_completed"] = tutorialCompleted;
    json["missions"] = total;
    json["missions_placed"] = placed;
    json["matches"] = matches;
    json["game_seconds"] = session.App().GetWorld().Time.Time();
    json["hours_waited"] = hoursWaited;
}

/// Every state the game flushes goes into the journal, with the events' entry fees.
void KeepJournal(Session& session, const std::string& path, Report& report) {
    std::vector<int> fees;
    auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
    if (manager && manager->MissionDatabase)
        for (const auto& mission : manager->MissionDatabase->Missions)
            if (auto* derby = dynamic_cast<Gameplay::DerbyMission*>(mission.Get())) fees.push_back(derby->EntryFee);
    Platform::Preferences& preferences = session.App().Prefs();
    preferences.OnFlushed = [&preferences, &report, path, fees, flush = 0]() mutable {
        nlohmann::json line = {{"flush", ++flush}, {"fees", fees}, {"state", SaveState(preferences)}};
        if (!AppendToJournal(path, line)) report.Fail("could not write the journal " + path);
    };
}

}  // namespace

int RunCareer(const PilotOptions& options, Report& report) {
    Session session(options, false);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    // The game as it starts: its first scene, the splash.
    std::string first = Platform::FirstScene(session.App());
    if (first.empty()) {
        report.Fail("the content names no first scene");
        return report.Finish();
    }
    session.App().GetWorld().LoadScene(first);
    if (!options.Journal.empty()) KeepJournal(session, options.Journal, report);
    Career career(session, report);
    if (!career.Play()) report.Fail("not every event was placed");
    career.Write(report.Json());
    return report.Finish();
}

}  // namespace Velmora::Pilot
