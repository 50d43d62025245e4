// The derby mode during play: the player's HUD, respawning and auto-flip, the cars' damage events with crash
// money and hit notices, removing cars, slow motion and the camera switch.

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraManager.h"
#include "engine/core/TessaroCore.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gameplay/CollisionFeedbackSettings.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHealthIndicator.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CollisionFeedbackDisplay.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

using AI::Agents::Derby::DerbyCarAI;
using TessaroEngine::Vehicles::AdvancedCarDamage;

namespace {

constexpr float HealthChangeEpsilon = 0.001f;
constexpr float FlippedMaxSpeed = 1.0f;         ///< m/s
constexpr float FlippedMaxAngularSpeed = 1.0f;  ///< rad/s
constexpr float FlipLift = 2.0f;                ///< m up
constexpr float FlipBack = 2.0f;                ///< m back, in the horizontal plane
constexpr float RespawnOffset = 1.0f;           ///< m along each world axis
// An ease by shares closes in on its target in ever smaller steps. Ending it below 0.3 × 1.05 =
// 0.315 keeps the loop from creeping on.
constexpr float SlowDownReachedShare = 1.05f;   ///< the ease down ends within 5 % of the target
constexpr float SpeedUpReached = 0.98f;         ///< the ease back up ends above it
// Both rear indexes refer to the order of the car's WheelData; OnPlayerWheelBroken relies on it.
constexpr int RearLeftWheel = 2;
constexpr int RearRightWheel = 3;

void SetText(const Platform::Ref<Platform::TextMesh>& text, const std::string& value) {
    if (text) text->Text = value;
}

}  // namespace

void DerbyGameMode::UpdateGameMode() {
    VmGameMode::UpdateGameMode();
    // The HUD is drawn before the respawn step, so a change of showRespawnButton made there
    // appears one frame later.
    UpdatePlayerHud();
    UpdateRespawning();
}

void DerbyGameMode::UpdatePlayerHud() {
    Cars::DerbyCar* car = PlayerCar();
    if (!car) return;
    if (Cars::DerbyCarDamage* damage = car->VehicleDamage(); damage && hudDerby) {
        float health = damage->Health();
        float maxHealth = damage->MaxHealth();
        // The comparison is with the health last drawn, not with the last frame's, so a slow drain
        // adds up until it is shown. The start value of −1 makes the first real health count as a
        // change.
        if (std::abs(health - prevPlayerHealth) > HealthChangeEpsilon) {
            // Rounded to a whole number, so a car with 0.4 health left reads 0 while it still
            // drives.
            SetText(hudDerby->HealthText, std::to_string(static_cast<long long>(std::nearbyint(health))));
            if (hudDerby->HealthBar) hudDerby->HealthBar->SetProgress(maxHealth > 0.0f ? health / maxHealth : 0.0f);
            prevPlayerHealth = health;
        }
        // The armour drains while the health holds, so its bar follows it every frame.
        float armor = damage->MaxArmor > 0.0f ? damage->Armor / damage->MaxArmor : 0.0f;
        if (hudDerby->ArmorBar) hudDerby->ArmorBar->SetProgress(armor);
    }
    if (Gui::CarHudPart* carHud = HudCar()) {
        // No nitro budget reads as an empty bar, never as 0 / 0.
        float nitro =
            car->NitroTimeMax > 0.0f ? std::clamp(1.0f - car->NitroTime / car->NitroTimeMax, 0.0f, 1.0f) : 0.0f;
        // NitroTime counts what is used up: 3 of 4 spent gives 1 − 3 / 4 = 0.25 of the bar.
        carHud->SetNitroBarProgress(nitro);
        if (carHud->IsRespawnButtonEnabled() != showRespawnButton) carHud->SetRespawnButtonEnabled(showRespawnButton);
    }
}

void DerbyGameMode::UpdateRespawning() {
    // During the countdown the cars are held and stand still; counting that as standstill would
    // bring up the respawn button right after GO.
    if ((UseCountdown && !isCountdownFinished) || HasFinished()) return;
    // This switch covers more than the button: the auto-flip and the rescue of fallen cars below
    // are skipped too.
    if (!IsRespawningAllowed) {
        showRespawnButton = false;
        return;
    }
    Cars::DerbyCar* player = PlayerCar();
    if (AutoFlipPlayerCar && player) {
        bool flipped = IsCarFlipped(*player);
        // The handle doubles as the "flip pending" mark. Without the check a new routine would
        // start every frame while the car lies there.
        if (flipped && !carRespawnRoutine.IsRunning()) {
            carRespawnRoutine = StartRoutine(AutoFlipRoutine());
        } else if (!flipped && carRespawnRoutine.IsRunning()) {
            // A car that rights itself or starts moving within the delay keeps its pose; a later
            // flip waits the full 2 s again.
            StopRoutine(carRespawnRoutine);
            carRespawnRoutine.Reset();
        }
    }
    // A copy: a respawn may run code that changes the list.
    std::vector<Platform::Ref<AdvancedCar>> cars = spawnedCars;
    // The loop goes over the spawned cars, not the remaining ones, so a wreck that is still in the
    // list is brought back as well.
    for (const auto& car : cars)
        if (car && car->Owner().Position().y < CarRespawnWhenUnderY) RespawnCar(*car);

    if (!player || !player->Rigidbody()) return;
    Platform::Vector3 velocity = player->Rigidbody()->Velocity();
    // Squares are compared to save the root: 5 (m/s)² is a speed of about 2.2 m/s.
    if (glm::dot(velocity, velocity) < StationarySpeedSquared) {
        currentRespawnStationaryTime += Time().DeltaTime();
        // Both conditions must hold. After 4 s of standstill with the last respawn 6 s ago the
        // button stays hidden until more than 10 s have passed. As lastRespawnTime starts at 0,
        // the interval also applies from clock time 0. Once shown, the button stays until the car
        // moves or it is clicked.
        if (currentRespawnStationaryTime > RespawnStationaryTime && Time().Time() - lastRespawnTime > RespawnInterval)
            showRespawnButton = true;
    } else {
        showRespawnButton = false;
        currentRespawnStationaryTime = 0.0f;
    }
}

// Judges by rest and wheel contact, not by the car's angle: nearly still, with at least one
// unbroken wheel off the ground. A car hung up on an edge therefore counts as flipped too.
bool DerbyGameMode::IsCarFlipped(const AdvancedCar& car) const {
    Platform::Rigidbody* body = car.Rigidbody();
    if (!body) return false;
    if (glm::length(body->Velocity()) >= FlippedMaxSpeed) return false;
    if (glm::length(body->AngularVelocity()) >= FlippedMaxAngularSpeed) return false;
    const auto& wheels = car.WheelData();
    return std::any_of(wheels.begin(), wheels.end(), [](const TessaroEngine::Vehicles::WheelData& wheel) {
        // A broken wheel is left out, since a car that lost one would otherwise count as flipped
        // whenever it stops on its other wheels.
        return !wheel.IsBroken && !wheel.IsGrounded;
    });
}

Platform::Routine DerbyGameMode::AutoFlipRoutine() {
    co_await Platform::Seconds(RespawnAutoFlipDelay);
    // The car is looked up after the wait, because the player may have lost or changed it in those
    // 2 s.
    if (Cars::DerbyCar* car = PlayerCar()) FlipCar(*car);
    currentRespawnStationaryTime = 0.0f;
    // Clears the pending mark, so that UpdateRespawning can start another flip if this one didn't
    // help.
    carRespawnRoutine.Reset();
}

// Lifts the car, moves it back and takes out its roll. At (10, 1, 5) facing +z it ends up at (10,
// 3, 3).
void DerbyGameMode::FlipCar(TessaroEngine::Vehicles::Car& car) {
    Platform::SceneObject& transform = car.Transform();
    Platform::Vector3 back = -transform.Forward();
    // Without its height the direction stays level, so a car standing on its nose or tail isn't
    // pushed up or down by the step back.
    back.y = 0.0f;
    float length = glm::length(back);
    // A car pointing straight up or down has no horizontal direction; it is only lifted, which
    // avoids dividing by 0.
    back = length > 0.0f ? back / length : Platform::Vector3(0.0f);
    Platform::Vector3 position = transform.Position() + Platform::Math::Up * FlipLift + back * FlipBack;
    Platform::Vector3 euler = transform.EulerAngles();
    // Only the z angle is cleared; x and y keep their values, so the car still faces the way it
    // did.
    euler.z = 0.0f;
    transform.SetPose(position, Platform::Math::Euler(euler));
}

// Draws one of the mode's spawn points at random; the overloads below do the placing. When no
// point can be used, the car stays where it is.
void DerbyGameMode::RespawnCar(AdvancedCar& car) {
    if (SpawnPoints.empty()) {
        Platform::Log::Warning(
            Platform::Format("Can't respawn car \"{0}\" because no spawn points could be found.", car.Owner().Name));
        return;
    }
    int index = GetWorld()->Random.Range(0, static_cast<int>(SpawnPoints.size()));
    const auto& point = SpawnPoints[static_cast<std::size_t>(index)];
    // An entry can be empty even when the list isn't. A car below the fall limit gets a new draw
    // on the next frame.
    if (!point) {
        Platform::Log::Warning(
            Platform::Format("Can't respawn car \"{0}\": spawn point {1} is missing.", car.Owner().Name, index));
        return;
    }
    RespawnCar(car, *point);
}

void DerbyGameMode::RespawnCar(AdvancedCar& car, const Platform::SceneObject& spawnPoint) {
    RespawnCar(car, spawnPoint.Position(), spawnPoint.Rotation());
}

void DerbyGameMode::RespawnCar(AdvancedCar& car, Platform::Vector3 position, Platform::Quaternion rotation) {
    // The offset goes along all three world axes, whatever the point's rotation: a point at (10,
    // 0, 5) puts the car at (11, 1, 6).
    car.Transform().SetPose(position + Platform::Vector3(RespawnOffset), rotation);
    if (Platform::Rigidbody* body = car.Rigidbody()) {
        // A pose change alone would leave the old motion in place, and a fallen car would hit the
        // ground with the speed of its fall.
        body->SetVelocity(Platform::Vector3(0.0f));
        body->SetAngularVelocity(Platform::Vector3(0.0f));
    }
}

void DerbyGameMode::OnButtonRespawnClicked() {
    showRespawnButton = false;
    // Both waits start over: the car must stand still for 3 s again, and 10 s must pass since this
    // click.
    currentRespawnStationaryTime = 0.0f;
    lastRespawnTime = Time().Time();
    if (Cars::DerbyCar* car = PlayerCar()) RespawnCar(*car);
}

bool DerbyGameMode::IsPlayerCar(const TessaroEngine::Vehicles::Vehicle* vehicle) const {
    // The null check matters: without it an empty inflicter would equal a missing player car and
    // count as the player.
    return vehicle && vehicle == static_cast<const TessaroEngine::Vehicles::Vehicle*>(PlayerCar());
}

void DerbyGameMode::BindCarEvents(AdvancedCar& car) {
    TessaroEngine::Vehicles::VehicleDamage* damage = car.Vehicle::VehicleDamage();
    if (!damage) return;
    damage->OnDamagedByVehicle.Subscribe(this, &DerbyGameMode::OnCarCollisionHandler);
    damage->OnVehicleContact.Subscribe(this, &DerbyGameMode::OnCarContactHandler);
    damage->OnBroken.Subscribe(this, &DerbyGameMode::OnCarBrokeHandler);
    // Decided at the moment of binding, so the player must already hold this car when
    // BindCarEvents runs; otherwise its lost wheels go unnoticed.
    if (IsPlayerCar(&car))
        if (auto* carDamage = dynamic_cast<AdvancedCarDamage*>(damage))
            carDamage->OnWheelBroken.Subscribe(this, &DerbyGameMode::OnPlayerWheelBrokenHandler);
}

void DerbyGameMode::UnbindCarEvents(AdvancedCar& car) {
    TessaroEngine::Vehicles::VehicleDamage* damage = car.Vehicle::VehicleDamage();
    if (!damage) return;
    damage->OnDamagedByVehicle.Unsubscribe(this, &DerbyGameMode::OnCarCollisionHandler);
    damage->OnVehicleContact.Unsubscribe(this, &DerbyGameMode::OnCarContactHandler);
    damage->OnBroken.Unsubscribe(this, &DerbyGameMode::OnCarBrokeHandler);
    // There is no player check here, unlike in BindCarEvents, so the wheel handler comes off even
    // if the player has changed cars since.
    if (auto* carDamage = dynamic_cast<AdvancedCarDamage*>(damage))
        carDamage->OnWheelBroken.Unsubscribe(this, &DerbyGameMode::OnPlayerWheelBrokenHandler);
}

void DerbyGameMode::OnCarCollision(const DamageInformation& info) {
    // What was paid at the finish is what the result shows: later hits earn nothing.
    if (HasFinished()) return;
    // Exactly 5 damage earns nothing; the hit has to be above it.
    if (!IsPlayerCar(info.Inflicter.Get()) || info.Damage <= CrashMoneyDamageThreshold) return;
    TessaroEngine::Vehicles::Vehicle* receiver = info.Receiver.Get();
    TessaroEngine::Vehicles::VehicleDamage* receiverDamage = receiver ? receiver->VehicleDamage() : nullptr;
    // Hits on a wreck pay nothing, nor do hits without a known section, which the notice needs for
    // its text.
    if (!receiverDamage || receiverDamage->IsBroken() || !info.BoxColliderSection) return;
    // The damage is the pay in coins, rounded: 12.6 gives 13.
    int reward = static_cast<int>(std::nearbyint(info.Damage));
    std::string zone = CollisionFeedbackSettings ? CollisionFeedbackSettings->GetScreenName(*info.BoxColliderSection)
                                                 : info.BoxColliderSection->Name;
    if (hudDerby && hudDerby->CollisionFeedbackDisplay)
        hudDerby->CollisionFeedbackDisplay->EnqueueMessage(zone, reward, false);
    rewards.CrashMoney = SaturatingAdd(rewards.CrashMoney, reward);
}

// The reward comes before the removal. OnPlayerCarImmobilized calls this directly too, so a car
// can leave the match here without being broken.
void DerbyGameMode::OnCarBroke(const DamageInformation& info) {
    if (IsPlayerCar(info.Inflicter.Get())) AddCarWreckedReward(info);
    if (auto* receiver = dynamic_cast<AdvancedCar*>(info.Receiver.Get())) RemoveCarFromRemaining(*receiver);
}

void DerbyGameMode::AddCarWreckedReward(const DamageInformation& info) {
    // After the finish a wreck earns nothing, yet OnCarBroke still takes the car out of the
    // remaining ones.
    if (HasFinished()) return;
    rewards.CrashMoney = SaturatingAdd(rewards.CrashMoney, RewardCoinsWreckCar);
    std::string name;
    if (TessaroEngine::Vehicles::Vehicle* receiver = info.Receiver.Get()) {
        name = receiver->Owner().Name;
        // The driver's profile name is preferred; a car without a driver or profile is announced
        // by its object name.
        if (auto* driver = receiver->GetComponent<DerbyCarAI>(); driver && driver->DriverProfile)
            name = driver->DriverProfile->Name;
    }
    if (hudDerby && hudDerby->CollisionFeedbackDisplay)
        hudDerby->CollisionFeedbackDisplay->EnqueueMessage(name, RewardCoinsWreckCar, true);
}

void DerbyGameMode::OnPlayerWheelBroken(TessaroEngine::Vehicles::WheelPart& /*wheel*/, AdvancedCar& /*owner*/) {
    Cars::DerbyCar* car = PlayerCar();
    if (!car) return;
    TessaroEngine::Vehicles::VehicleDamage* damage = car->Vehicle::VehicleDamage();
    // A broken car has already gone through OnCarBroke; going on would disqualify it on top of
    // that.
    if (!damage || damage->IsBroken()) return;
    const auto& wheels = car->WheelData();
    // Both rear indexes are read below, so the list needs at least four wheels.
    if (static_cast<int>(wheels.size()) <= RearRightWheel) return;
    if (wheels[RearLeftWheel].IsBroken && wheels[RearRightWheel].IsBroken) OnPlayerCarImmobilized();
}

void DerbyGameMode::OnPlayerCarImmobilized() {
    Platform::Log::Info("Player car immobilized, disqualifying.");
    // Set before OnCarBroke, since an override of that may end the match, and Finish picks the
    // first menu by this cause.
    gameOverCause = Gameplay::GameOverCause::PlayerRearWheelsGone;
    DamageInformation info;
    // The inflicter stays empty, so OnCarBroke pays nobody for this wreck.
    info.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(PlayerCar());
    OnCarBroke(info);
}

void DerbyGameMode::RemoveCarFromRemaining(AdvancedCar& car, bool /*unbindEvents*/) {
    auto found = std::find(remainingCars.begin(), remainingCars.end(), Platform::Ref<AdvancedCar>(&car));
    if (found == remainingCars.end()) {
        Platform::Log::Warning(Platform::Format(
            "Unable to remove car \"{0}\" from the remaining cars collection because it does not exist in the "
            "remaining cars collection.",
            car.Owner().Name));
        return;
    }
    remainingCars.erase(found);
    // The car stays in spawnedCars, but its damage events no longer reach the mode; a further lost
    // wheel can't disqualify the player again.
    UnbindCarEvents(car);
}

void DerbyGameMode::RemoveCar(AdvancedCar& car) {
    Platform::Ref<AdvancedCar> ref(&car);
    auto found = std::find(spawnedCars.begin(), spawnedCars.end(), ref);
    if (found == spawnedCars.end()) {
        Platform::Log::Warning(
            Platform::Format("Can't remove car \"{0}\" because it has already been removed.", car.Owner().Name));
        return;
    }
    spawnedCars.erase(found);
    // A wrecked car has already left this list. Erasing by value accepts that, where
    // RemoveCarFromRemaining would log a warning.
    std::erase(remainingCars, ref);
    UnbindCarEvents(car);
}

void DerbyGameMode::DestroyCar(AdvancedCar& car) {
    Platform::Ref<AdvancedCar> ref(&car);
    // A car may have been removed earlier without being destroyed; the check spares it RemoveCar's
    // warning.
    if (std::find(spawnedCars.begin(), spawnedCars.end(), ref) != spawnedCars.end()) RemoveCar(car);
    UnregisterCarFromMinimap(car);
    if (auto* driver = car.GetComponent<DerbyCarAI>()) UnregisterCarFromHealthIndicator(*driver);
    // Comes last, as the minimap and the health indicator need the live car and its driver to
    // unregister them.
    GetWorld()->Destroy(car.Owner());
}

void DerbyGameMode::UnregisterCarFromMinimap(AdvancedCar& car) {
    if (hudDerby && hudDerby->Minimap) hudDerby->Minimap->UnregisterCar(car);
}

void DerbyGameMode::UnregisterCarFromHealthIndicator(DerbyCarAI& driver) {
    if (hudDerby && hudDerby->CarHealthIndicator) hudDerby->CarHealthIndicator->UnregisterCar(driver);
}

Platform::RoutineHandle DerbyGameMode::SlowDownTime(float duration, float changeSpeed,
                                                    std::function<void()> onSlowdownFinished) {
    return StartRoutine(SlowDownTimeRoutine(SlowMotionTimeScale, duration, changeSpeed, std::move(onSlowdownFinished)));
}

Platform::Routine DerbyGameMode::SlowDownTimeRoutine(float target, float duration, float changeSpeed,
                                                     std::function<void()> onSlowdownFinished) {
    Platform::Clock& clock = GetWorld()->Time;
    // A pause owns the time scale: once one is seen, the routine never touches it again, and resuming from the
    // pause gives full speed at once.
    bool pauseSeen = false;
    // Latches: after one pause has been seen it stays true, which ends both loops and skips the
    // final reset.
    auto paused = [&] {
        pauseSeen = pauseSeen || TessaroEngine::Core::TessaroCore::IsPaused();
        return pauseSeen;
    };
    while (!paused() && clock.TimeScale() >= target * SlowDownReachedShare) {
        co_await Platform::NextFrame();
        // Asked again after the wait, since a pause may have begun during that frame and its time
        // scale must not be overwritten.
        if (paused()) break;
        // Unscaled time keeps the ease from slowing itself down. With 0.02 s and a changeSpeed of
        // 5 the share is 0.1, which takes 1.0 to 0.93; the clamp stops a long frame from
        // overshooting.
        float t = std::clamp(clock.UnscaledDeltaTime() * changeSpeed, 0.0f, 1.0f);
        clock.SetTimeScale(clock.TimeScale() + (target - clock.TimeScale()) * t);
    }
    // This wait runs in scaled time, hence the factor: a duration of 2 waits 0.6 s, which at a
    // scale of 0.3 lasts about 2 real seconds.
    co_await Platform::Seconds(target * duration);
    // Called before the speed comes back, and also when a pause has cut the ease short.
    if (onSlowdownFinished) onSlowdownFinished();
    while (!paused() && clock.TimeScale() <= SpeedUpReached) {
        co_await Platform::NextFrame();
        if (paused()) break;
        float t = std::clamp(clock.UnscaledDeltaTime() * changeSpeed, 0.0f, 1.0f);
        clock.SetTimeScale(clock.TimeScale() + (1.0f - clock.TimeScale()) * t);
    }
    // The ease ends just above 0.98, so the last step to exactly 1 is made here.
    if (!paused()) clock.SetTimeScale(1.0f);
}

void DerbyGameMode::SwitchCamera() {
    auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
    TessaroEngine::Cameras::CameraInterface* view = cameras ? cameras->CameraInterface() : nullptr;
    if (!view) return;
    using TessaroEngine::Cameras::CameraType;
    // From any view other than third person the switch leads to third person.
    view->SetCameraByType(view->CameraType() == CameraType::ThirdPerson ? CameraType::FirstPerson
                                                                        : CameraType::ThirdPerson);
}

}  // namespace Velmora::Gameplay
