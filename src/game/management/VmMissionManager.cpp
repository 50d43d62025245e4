/*
 * Drops the selected mission on waking in the main menu, and turns a start request into an
 * optional fee payment followed by a level load.
 */
#include "game/management/VmMissionManager.h"

#include "engine/core/TessaroCore.h"
#include "game/gameplay/DerbyMission.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopPrompts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

void VmMissionManager::AwakeManager() {
    Platform::World* world = GetWorld();
    // Done before the base class wakes, so MissionManager::AwakeManager runs after the old
    // selection has been dropped.
    if (world && world->HasActiveScene() && world->ActiveScene().Name() == MainMenuScene) SetMission(nullptr, true);
    MissionManager::AwakeManager();
}

void VmMissionManager::StartMission(bool ignoreFee) {
    TessaroEngine::Gameplay::Mission* current = Mission();
    if (!current) {
        LogWarning(
            "Selected mission is null. Was the boost shop menu activated from a menu other than "
            "MissionSelectMenu?);");
        return;
    }
    auto* derby = dynamic_cast<Gameplay::DerbyMission*>(current);
    if (!derby) LogWarning("Mission \"" + current->ID + "\" is not a derby mission. Starting it without a fee.");
    if (!ignoreFee && derby) {
        PlayerProfile* profile = PlayerProfile::Instance();
        if (!profile || !profile->IsLoaded()) {
            LogWarning("No loaded player profile to pay the entry fee with. Not starting the mission.");
            return;
        }
        // A balance equal to the fee is enough: 200 dollars pay a fee of 200, while 199 end here
        // with nothing charged and no level loaded.
        if (profile->Dollars() < derby->EntryFee) {
            const auto& prompts = *Shop::ShopPrompts::Current;
            if (prompts.ShowInsufficientCurrencyForFee) {
                prompts.ShowInsufficientCurrencyForFee();
            } else {
                LogWarning("Insufficient funds to pay for the entry fee.");
            }
            return;
        }
        // The fee is added as a negative amount: 500 dollars and a fee of 200 leave 300, saved
        // before the level load is requested.
        profile->AddDollars(-derby->EntryFee);
        profile->Save();
    }
    if (TessaroEngine::Core::TessaroCore* core = TessaroEngine::Core::TessaroCore::Instance()) {
        core->LoadLevel(current->LevelName);
    }
}

}  // namespace Velmora::Management
