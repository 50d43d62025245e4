/*
 * Runs a two-car destruction derby and checks what the mode does around the match: delayed removal
 * of a prop that was hit, the keys for stored results, the HUD giving way to a menu, and gates
 * that react to the player's car alone. Tests start the match through Match(), which keeps the
 * mission in a member so that its difficulty can still be changed afterwards. Objects expected to
 * vanish are held through Ref, which tests false once its object is gone.
 */
#include "game/gameplay/modes/VmGameMode.h"

#include "game/gameplay/Trigger.h"

#include "MatchFixture.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DestructionDerbyGameMode;
using TessaroEngine::Vehicles::AdvancedCar;

class VmGameModeTest : public MatchFixture {
protected:
    // The order matters: ModeTemplate copies the spawn points that exist when it is called, and
    // StartMode makes the mode from that template, so points or settings changed later would not
    // reach it. Two points serve the player and the one opponent.
    DestructionDerbyGameMode& Match() {
        AddSpawnPoints(2);
        AddDrivers({FirstCar});
        mission = &UseMission(1);
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = false;
        DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
        Frames(1);
        return mode;
    }

    Platform::BoxCollider& Prop(const char* layer) {
        Platform::SceneObject& o = World().CreateObject("Crate");
        o.Layer = Platform::Layers::NameToLayer(layer);
        o.SetPosition({0.0f, 0.5f, 30.0f});
        return o.AddComponent<Platform::BoxCollider>();
    }

    /// A collision of the player's car with two points on the same collider.
    static Platform::Contact Hit(Platform::Collider& other) {
        Platform::Contact contact;
        // Two points on one collider make the mode meet the same prop twice within a single
        // contact.
        for (int i = 0; i < 2; ++i) {
            Platform::ContactPoint point;
            point.OtherCollider = Platform::Ref<Platform::Collider>(&other);
            contact.Points.push_back(point);
        }
        return contact;
    }

    // Null until Match() has run; the object belongs to the world.
    Gameplay::DerbyMission* mission = nullptr;
};

TEST_F(VmGameModeTest, APropHitByThePlayerBreaksOneSecondLaterAndOtherThingsStay) {
    DestructionDerbyGameMode& mode = Match();
    Platform::Ref<Platform::SceneObject> crate(&Prop("Props").Owner());
    Platform::Ref<Platform::SceneObject> wall(&Prop("Default").Owner());
    mode.CleanupProp(*mode.PlayerCar(), Hit(*crate->GetComponent<Platform::Collider>()));
    mode.CleanupProp(*mode.PlayerCar(), Hit(*wall->GetComponent<Platform::Collider>()));
    Simulate(0.9f);
    mode.CleanupProp(*mode.PlayerCar(), Hit(*crate->GetComponent<Platform::Collider>()));  // a second hit: no new wait
    EXPECT_TRUE(crate);
    // The crate is now 1.1 s past its first hit but only 0.2 s past the second, so a wait
    // restarted by the second hit would leave it standing here.
    Simulate(0.2f);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(wall);
}

TEST_F(VmGameModeTest, ResultKeysNameTheModeAndTheDifficulty) {
    DestructionDerbyGameMode& mode = Match();
    mission->Difficulty = TessaroEngine::Gameplay::Difficulty::High;
    EXPECT_EQ(mode.PreferencesKeyBest(), "DERBY_DESTRUCTIONHardDifficultyBest");
    mission->Difficulty = TessaroEngine::Gameplay::Difficulty::Medium;
    EXPECT_EQ(mode.PreferencesKeyLast(), "DERBY_DESTRUCTIONMediumDifficultyLast");
    // The prefix needs neither a mission nor a started mode.
    EXPECT_EQ(Gameplay::DerbyRaceGameMode().GetKeyPrefix(), "DERBY_RACE");
}

TEST_F(VmGameModeTest, TheHudShowsExactlyWhileNoMenuIsOpen) {
    Match();
    auto* hud = TessaroEngine::Gui::HudManager::Instance();
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    ASSERT_TRUE(hud->IsHudEnabled());
    menus->ActivateMenu<Gui::GameOverCauseMenu>();
    EXPECT_FALSE(hud->IsHudEnabled());
    menus->DeactivateMenu();
    EXPECT_TRUE(hud->IsHudEnabled());
}

/// A gate of the player's, over the spot where a car is dropped.
class TriggerTest : public VmGameModeTest {
protected:
    // The collider is added before the Trigger, which is expected to find it and turn it into a
    // trigger volume.
    Gameplay::Trigger& Gate(const Platform::Vector3& at) {
        Platform::SceneObject& o = World().CreateObject("Gate");
        o.SetPosition(at);
        o.AddComponent<Platform::BoxCollider>().Size = {6.0f, 3.0f, 6.0f};
        return o.AddComponent<Gameplay::Trigger>();
    }
};

TEST_F(TriggerTest, FiresOnceForThePlayersCarAndGoesAway) {
    DestructionDerbyGameMode& mode = Match();
    AdvancedCar& bot = *mode.SpawnedCars()[0];
    Gameplay::Trigger& botGate = Gate({-40.0f, 1.0f, 0.0f});
    Gameplay::Trigger& gate = Gate({40.0f, 1.0f, 0.0f});
    ASSERT_TRUE(gate.Collider()->IsTrigger);
    int fired = 0;
    gate.OnTriggerEntered.Subscribe([&](Gameplay::Trigger&) { ++fired; });
    // Both gates share one counter, so the zero below covers the two of them.
    botGate.OnTriggerEntered.Subscribe([&](Gameplay::Trigger&) { ++fired; });
    Platform::Ref<Platform::SceneObject> gateObject(&gate.Owner());
    Platform::Ref<Platform::SceneObject> botGateObject(&botGate.Owner());
    bot.Transform().SetPosition({-40.0f, 3.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_EQ(fired, 0) << "a computer car does not set off the player's gate";
    EXPECT_TRUE(botGateObject);
    mode.PlayerCar()->Transform().SetPosition({40.0f, 3.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(gateObject);
}

}  // namespace
}  // namespace Velmora::Testing
