/*
 * Follows a looped list of nodes by keeping Target on the current one, and turns angle, speed and
 * distance to it into throttle, brake and steering. UpdateNode and SkipNode advance the index and
 * then refresh Target, which DriveToTarget relies on. Settings supplies the thresholds:
 * SetDifficulty replaces it as a whole, and OnStart scales whatever it then holds by the driver's
 * profile.
 */
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"

#include <algorithm>
#include <cmath>

#include "game/ai/AIManager.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/ai/agents/derby/racing/PathFollowingState.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::Derby::Racing {

namespace Math = Platform::Math;

void DerbyRacingCarAI::Describe(Platform::Fields<DerbyRacingCarAI>& fields) { (void)fields; }

void DerbyRacingCarAI::OnCreate() {
    DerbyCarAI::OnCreate();
    Settings = RaceCarAISettings();
}

void DerbyRacingCarAI::OnStart() {
    DerbyCarAI::OnStart();
    // The factors multiply the current settings, so a later SetDifficulty that finds a manager
    // discards them. A brake threshold of 80 becomes 100 for an aggressive driver and 60 for a
    // mild one.
    if (DriverProfile) {
        switch (DriverProfile->Aggressiveness) {
            case AggressivenessLevel::Aggressive:
                Settings.BrakeAtAggro *= AggressiveBrakeFactor;
                Settings.EtaResponseTime *= AggressiveEtaFactor;
                break;
            case AggressivenessLevel::Mild:
                Settings.BrakeAtAggro *= MildBrakeFactor;
                Settings.EtaResponseTime *= MildEtaFactor;
                break;
            case AggressivenessLevel::Normal:
                break;
        }
    }
    StateMachine->ChangeState(std::make_shared<PathFollowingState>());
}

Platform::SceneObject* DerbyRacingCarAI::GetNode(int index) const {
    if (!path) return nullptr;
    TessaroEngine::Tools::TransformCollection& nodes = path->Nodes();
    std::size_t count = nodes.Count();
    if (count == 0) return nullptr;
    // Falling back to node 0 is what closes the loop for NextNode: with 5 nodes and the index at
    // 4, it asks for 5 and gets the first. The sign is tested before the cast, which would turn a
    // negative index into a huge one.
    std::size_t i = index < 0 || static_cast<std::size_t>(index) >= count ? 0 : static_cast<std::size_t>(index);
    return &nodes[i];
}

Racing::Path* DerbyRacingCarAI::Path() const { return path.Get(); }

void DerbyRacingCarAI::SetPath(Racing::Path* newPath) {
    // Reset before UpdateNode, which reads the index against the new path. A null path leaves
    // Target null.
    nodeIndex = 0;
    path = Platform::Ref<Racing::Path>(newPath);
    UpdateNode();
}

void DerbyRacingCarAI::UpdateNode() {
    Platform::SceneObject* node = Node();
    if (!node || !Car) {
        Target = Platform::Ref<Platform::SceneObject>(node);
        return;
    }
    // At most one node is passed per call, so nodes lying close together are taken over several
    // calls. A node here implies a path with nodes, which is why path needs no check below.
    if (Math::Distance(Car->Transform().Position(), node->Position()) < Settings.NodeReachDistance) {
        ++nodeIndex;
        if (static_cast<std::size_t>(nodeIndex) >= path->Nodes().Count()) nodeIndex = 0;
    }
    Target = Platform::Ref<Platform::SceneObject>(Node());
}

void DerbyRacingCarAI::SkipNode() {
    if (!path || path->Nodes().Count() == 0) return;
    ++nodeIndex;
    if (static_cast<std::size_t>(nodeIndex) >= path->Nodes().Count()) nodeIndex = 0;
    Target = Platform::Ref<Platform::SceneObject>(Node());
}

bool DerbyRacingCarAI::IsNodePassed() const {
    Platform::SceneObject* node = Node();
    Platform::SceneObject* next = NextNode();
    // On a path with one node the next node is the same one, and passing it has no meaning.
    if (!node || !next || node == next || !Car) return false;
    // With nodes 20 m apart, a car 15 m from the next one has passed the current node; at 25 m it
    // has not.
    return Math::Distance(Car->Transform().Position(), next->Position()) <
           Math::Distance(node->Position(), next->Position());
}

void DerbyRacingCarAI::OnStuckAgain() {
    // A node still ahead is kept, so getting stuck does not let the car cut out a part of the
    // track.
    if (IsNodePassed()) SkipNode();
}

bool DerbyRacingCarAI::IsNodeReached(const Platform::SceneObject& node) const {
    if (!Car) return false;
    return Math::Distance(Car->Transform().Position(), node.Position()) <= Settings.NodeReachDistance;
}

bool DerbyRacingCarAI::IsOnGround() const {
    if (!Car) return false;
    const auto& wheels = Car->WheelData();
    return std::all_of(wheels.begin(), wheels.end(),
                       [](const auto& wheel) { return wheel.IsBroken || wheel.IsGrounded; });
}

void DerbyRacingCarAI::SetDifficulty(float normalizedDifficulty) {
    DerbyCarAI::SetDifficulty(normalizedDifficulty);
    if (AIManager* manager = AIManager::Instance()) {
        // Overwrites every setting, including any scaling already applied.
        Settings = manager->GetRaceCarAISettings(normalizedDifficulty);
    } else {
        Platform::Log::Warning("Racing driver \"" + Owner().Name + "\" has no AI manager; it keeps its settings.");
    }
    Cars::CarConfigurator* configurator = advancedCar ? advancedCar->Configurator() : nullptr;
    if (!configurator) return;  // the base has warned
    Cars::UpgradeLevels levels = configurator->UpgradeLevels();
    // Added to the levels the configurator holds after the base call: 10 becomes 35.
    levels.Armor += RaceArmorBonus;
    configurator->SetUpgradeLevels(levels);
}

void DerbyRacingCarAI::DriveToTarget() {
    if (!Target || !Car) return;
    motorInput = 1.0f;
    brakeInput = 0.0f;
    steerAngle = AcuteAngleTowardsTarget;
    // Standing still gives an infinite time (no reaction); backwards a negative one, clamped to 0 below.
    estArrivalTime = DistanceToTarget / Car->SpeedMs();
    // Despite its name, 1 means far off in time and 0 means at the node, hence the inversion in
    // the next step.
    float closeness = Math::Clamp01(estArrivalTime / Settings.EtaResponseTime);
    float bend = std::fabs(steerAngle);
    // Example: 30 m at 15 m/s (54 km/h) is 2 s; with a response time of 4 s and a bend of 20
    // degrees this gives 0.5 x 20 x 54 = 540.
    AggressionAssessment = (1.0f - closeness) * bend * Car->SpeedKmh();
    if (bend < Settings.NonCareAngle) {
        // Small angles are forgiven by degree: with a limit of 10, a bend of 4 and a reduction of
        // 5 per degree, 30 is taken off, but never below 0.
        AggressionAssessment = std::max(
            AggressionAssessment - (Settings.NonCareAngle - bend) * Settings.AggroReductionPerNonCareDegree, 0.0f);
    }
    if (AggressionAssessment > Settings.BrakeAtAggro) {
        brakeInput = 1.0f;
        motorInput = 0.0f;
    } else if (AggressionAssessment < 0.0f || AggressionAssessment < Settings.ReduceMotorAtAggro) {
        motorInput = 1.0f;
    } else {
        // Between the two thresholds the throttle falls linearly: with a start at 100, a reduction
        // of 0.4 and an assessment of 150, it is 1 - 0.5 x 0.4 = 0.8.
        motorInput =
            1.0f - (AggressionAssessment - Settings.ReduceMotorAtAggro) / 100.0f * Settings.MotorReductionPer100Aggro;
    }
    if (IsTargetBehind()) {
        // Drawn once and held until the target is no longer behind; a draw in each step could
        // switch manoeuvres halfway through the turn.
        if (turnAction == ReverseTurnAction::None) turnAction = DrawTurnAction();
        if (turnAction == ReverseTurnAction::WideTurn) {
            steerAngle = Math::Sign(AcuteAngleTowardsTarget) * Car->MaxSteeringAngle();
        } else if (turnAction == ReverseTurnAction::Turn180) {
            // Steering is mirrored along with the throttle, because a car rolling backwards swings
            // its nose the opposite way for the same wheel angle.
            motorInput = -motorInput;
            steerAngle = -steerAngle;
        }
    } else {
        turnAction = ReverseTurnAction::None;
    }
    Car->SetBrakeInput(brakeInput);
    Car->SetMotorInput(motorInput);
    Car->SetSteerInputAngle(steerAngle);
}

}  // namespace Velmora::AI::Agents::Derby::Racing
