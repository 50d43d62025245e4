#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../cars/ProvingGround.h"
#include "engine/core/TessaroCore.h"
#include "game/ai/AIManager.h"
#include "game/ai/CarAI.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Testing {

/// The proving ground's flat floor with computer drivers on the shipped cars.
class DriverFixture : public ProvingGround {
protected:
    static constexpr const char* FirstCar = "Cars/Dustrunner";

    /// A shipped car at the levels, with a driver of kind T on it (the driver starts on the next step).
    template <class T>
    T& SpawnDriver(const Platform::Vector3& position, float yawDegrees = 0.0f, const std::string& car = FirstCar,
                   const Cars::UpgradeLevels& levels = {}) {
        Cars::DerbyCar& spawned = Spawn(car, levels, position, Platform::Math::Euler(0.0f, yawDegrees, 0.0f));
        return spawned.Owner().AddComponent<T>();
    }

    /// An empty object to drive at.
    Platform::SceneObject& Marker(const Platform::Vector3& position, const std::string& name = "Marker") {
        Platform::SceneObject& o = World().CreateObject(name);
        o.SetPosition(position);
        return o;
    }

    /// The scene's AI manager, placed before the core starts as a level holds it, with a racing settings database.
    DriverFixture() {
        Platform::SceneObject& managers = World().CreateObject("Managers");
        Platform::SceneObject& holder = World().CreateObject("AIManager");
        holder.SetActive(false);
        holder.SetParent(&managers);
        auto& ai = holder.AddComponent<AI::AIManager>();
        settings = std::make_unique<AI::RaceCarAISettingsDatabase>();
        ai.RaceCarAISettingsDatabase = Platform::Ref<AI::RaceCarAISettingsDatabase>(settings.get());
        TessaroEngine::Core::TessaroCore::Kickstart();
        holder.SetActive(true);
        Frames(1);
    }

    AI::AIManager& Manager() {
        AI::AIManager* manager = AI::AIManager::Instance();
        if (!manager) throw std::runtime_error("no AI manager");
        return *manager;
    }

    /// The driver's current state when it is an S.
    template <class S>
    static S* StateOf(AI::Agents::Derby::DerbyCarAI& driver) {
        return dynamic_cast<S*>(driver.StateMachine->CurrentState.get());
    }

    std::unique_ptr<AI::RaceCarAISettingsDatabase> settings;
};

}  // namespace Velmora::Testing
