/*
 * Runs a race as a ring of checkpoints that each car must enter in order, with one progress record
 * per car. AwakeGameMode spawns the cars first and then builds the records from spawnedCars,
 * because a car without a record is ignored at the checkpoints. From there two paths work on the
 * records: checkpoint events advance the gate and lap, while the physics step adds lap time and
 * periodically sorts the cars for the HUD. A completed last lap leads through OnCarFinished into
 * rankings, and the player's finish or wreck leads to Finish. Each car leaves remainingCars once,
 * which keeps it from being ranked twice.
 */
#include "game/gameplay/modes/DerbyRaceGameMode.h"

#include <algorithm>

#include "engine/gui/HudManager.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "platform/scene/Clock.h"

namespace Velmora::Gameplay {

using AI::Agents::Derby::Racing::DerbyRacingCarAI;

namespace {

/// The share of the way from the previous checkpoint; a segment of no length counts as not begun.
float SegmentProgress(float distanceToNext, float segmentLength) {
    // With 20 m to go on a 50 m segment the result is 1 - 20 / 50 = 0.6. It turns negative when
    // the car is farther from the next checkpoint than the segment is long.
    return segmentLength > 0.0f ? 1.0f - distanceToNext / segmentLength : 0.0f;
}

}  // namespace

// Greater progress sorts first, so an ascending sort with this comparison puts the leader at the
// front.
int CarRaceInfo::CompareTo(const CarRaceInfo& other) const {
    if (CheckpointProgress > other.CheckpointProgress) return -1;
    if (CheckpointProgress < other.CheckpointProgress) return 1;
    return 0;
}

void DerbyRaceGameMode::Describe(Platform::Fields<DerbyRaceGameMode>& fields) {
    fields.Add("Path", &DerbyRaceGameMode::Path).Add("CheckpointsRoot", &DerbyRaceGameMode::CheckpointsRoot);
}

void DerbyRaceGameMode::AwakeGameMode() {
    brokenCars.clear();
    DerbyGameMode::AwakeGameMode();
    SpawnCars();
    if (Gui::DerbyHudPart* hud = HudDerby()) {
        hud->SetDisplayMode(Gui::DerbyHudPart::DisplayMode::Race);
        hud->SetLap(1);
        DerbyMission* mission = Mission();
        hud->SetTotalLaps(mission ? mission->Laps : 0);
    }
    if (DerbyMission* mission = Mission(); mission && mission->Laps < 1 && NeedsLaps())
        Platform::Log::Warning(
            Platform::Format("Mission \"{0}\" has {1} laps: no car can finish the race.", mission->ID, mission->Laps));
    raceRecords.clear();
    raceInfosByCar.clear();
    raceInfos.clear();
    for (const auto& car : spawnedCars) {
        auto record = std::make_unique<CarRaceInfo>();
        record->Car = car;
        // The map and the sorted list hold plain pointers to a record owned by raceRecords. Moving
        // the unique_ptr afterwards leaves the record at its address, so both stay valid; clearing
        // raceRecords alone would leave them dangling.
        raceInfosByCar[car] = record.get();
        raceInfos.push_back(record.get());
        raceRecords.push_back(std::move(record));
    }
    ConfigureCheckpoints();
}

void DerbyRaceGameMode::StartGameMode() {
    DerbyGameMode::StartGameMode();
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(true);
    // Starts with a full interval, so the first physics step already computes the places.
    currentPositionUpdateInterval = PositionUpdateInterval;
}

// Rebuilds the course from the children of CheckpointsRoot. The order in which they are returned
// is the driving order, and the last one closes the lap.
void DerbyRaceGameMode::ConfigureCheckpoints() {
    // Set up again, a gate must not count a car twice.
    for (const auto& checkpoint : checkpoints)
        if (checkpoint) checkpoint->OnCarEntered.Unsubscribe(this, &DerbyRaceGameMode::OnCarEnteredCheckpoint);
    checkpoints.clear();
    checkpointDistances.clear();
    if (!CheckpointsRoot) {
        Platform::Log::Warning(
            Platform::Format("Race mode \"{0}\" has no checkpoints root; the race has no course.", Owner().Name));
        return;
    }
    for (Checkpoint* checkpoint : CheckpointsRoot->GetComponentsInChildren<Checkpoint>(false))
        checkpoints.emplace_back(checkpoint);
    std::size_t count = checkpoints.size();
    if (count == 0)
        Platform::Log::Warning(
            Platform::Format("Race mode \"{0}\" finds no checkpoint under \"{1}\"; the race has no course.",
                             Owner().Name, CheckpointsRoot->Name));
    checkpointDistances.assign(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        checkpoints[i]->OnCarEntered.Subscribe(this, &DerbyRaceGameMode::OnCarEnteredCheckpoint);
        // The ring closes here: checkpoint 0 is measured from the last one. With a single
        // checkpoint that is the checkpoint itself, the length is 0, and SegmentProgress returns 0
        // instead of dividing by it.
        const Checkpoint& previous = *checkpoints[i == 0 ? count - 1 : i - 1];
        checkpointDistances[i] = glm::distance(previous.Owner().Position(), checkpoints[i]->Owner().Position());
    }
}

void DerbyRaceGameMode::OnPhysicsStep() {
    float step = Time().DeltaTime();
    UpdateLapTimes(step);
    UpdateCheckpointProgress(step);
    if (!showingPlayerLapTime) return;
    Gui::DerbyHudPart* hud = HudDerby();
    Cars::DerbyCar* player = PlayerCar();
    CarRaceInfo* info = player ? GetRaceInfo(*player) : nullptr;
    if (hud && info) hud->SetLapTime(info->CurrentLapTime);
}

void DerbyRaceGameMode::UpdateLapTimes(float deltaTime) {
    for (CarRaceInfo* info : raceInfos) info->CurrentLapTime += deltaTime;
}

// Turns lap, next checkpoint and distance into one number per car and sorts by it. The elapsed
// time builds up over physics steps until PositionUpdateInterval is reached, then starts again
// from zero.
void DerbyRaceGameMode::UpdateCheckpointProgress(float deltaTime) {
    if (raceInfos.empty()) return;
    currentPositionUpdateInterval += deltaTime;
    if (currentPositionUpdateInterval < PositionUpdateInterval) return;
    currentPositionUpdateInterval = 0.0f;
    auto count = static_cast<int>(checkpoints.size());
    for (CarRaceInfo* info : raceInfos) {
        int next = info->Checkpoint;
        // A car skipped here keeps its last progress value and still takes part in the sort.
        if (!info->Car || next < 0 || next >= count || !checkpoints[static_cast<std::size_t>(next)]) continue;
        float distance = glm::distance(info->Car->Owner().Position(),
                                       checkpoints[static_cast<std::size_t>(next)]->Owner().Position());
        info->CheckpointProgressCurrent =
            SegmentProgress(distance, checkpointDistances[static_cast<std::size_t>(next)]);
        // With 4 checkpoints, a car on Lap 1 heading for checkpoint 2 with 0.6 of the segment
        // behind it gets 0.6 + 2 + 4 = 6.6. A completed lap is thus worth as much as all its
        // checkpoints together.
        info->CheckpointProgress =
            info->CheckpointProgressCurrent + static_cast<float>(next) + static_cast<float>(info->Lap * count);
    }
    // A stable sort keeps cars with equal progress in their previous order, so tied places do not
    // flicker between updates.
    std::stable_sort(raceInfos.begin(), raceInfos.end(),
                     [](const CarRaceInfo* a, const CarRaceInfo* b) { return a->CompareTo(*b) < 0; });
    Cars::DerbyCar* player = PlayerCar();
    Gui::DerbyHudPart* hud = HudDerby();
    if (!player || !hud || !hud->TextRacePosition) return;
    auto found = std::find_if(raceInfos.begin(), raceInfos.end(),
                              [player](const CarRaceInfo* info) { return info->Car.Get() == player; });
    if (found != raceInfos.end()) hud->TextRacePosition->Text = std::to_string(found - raceInfos.begin() + 1);
}

CarRaceInfo* DerbyRaceGameMode::GetRaceInfo(const AdvancedCar& car) const {
    // The map is keyed by a non-const reference, hence the cast; the car is not changed.
    auto found = raceInfosByCar.find(Platform::Ref<AdvancedCar>(const_cast<AdvancedCar*>(&car)));
    return found == raceInfosByCar.end() ? nullptr : found->second;
}

std::vector<const CarRaceInfo*> DerbyRaceGameMode::RaceInfos() const {
    return std::vector<const CarRaceInfo*>(raceInfos.begin(), raceInfos.end());
}

// Counts an entry only when it is the checkpoint the car is due at. Skipped gates, gates taken
// backwards and repeated entries change nothing.
void DerbyRaceGameMode::OnCarEnteredCheckpoint(AdvancedCar& car, Checkpoint& checkpoint) {
    CarRaceInfo* info = GetRaceInfo(car);
    auto count = static_cast<int>(checkpoints.size());
    if (!info || info->Checkpoint < 0 || info->Checkpoint >= count) return;
    if (checkpoints[static_cast<std::size_t>(info->Checkpoint)].Get() != &checkpoint) return;
    // The player's lap time appears for the last segment of the lap: with 4 checkpoints, on
    // entering number 2, the one before the finish line.
    if (IsPlayerCar(&car) && !showingPlayerLapTime && count > 1 && info->Checkpoint == count - 2) {
        showingPlayerLapTime = true;
        if (Gui::DerbyHudPart* hud = HudDerby()) hud->FadeInLapTime(info->CurrentLapTime);
    }
    if (info->Checkpoint == count - 1) {
        // Passing the line sets the next checkpoint to 0 while OnLapCompleted raises the lap, so
        // progress carries on: with 4 checkpoints, 1 + 3 + 0 before and 0 + 0 + 4 after.
        info->Checkpoint = 0;
        OnLapCompleted(car);
    } else {
        ++info->Checkpoint;
    }
}

void DerbyRaceGameMode::OnLapCompleted(AdvancedCar& car) {
    CarRaceInfo* info = GetRaceInfo(car);
    if (!info) return;
    ++info->Lap;
    info->LapTimes.push_back(info->CurrentLapTime);
    info->CurrentLapTime = 0.0f;
    if (IsPlayerCar(&car)) {
        if (Gui::DerbyHudPart* hud = HudDerby()) {
            hud->SetLap(info->Lap + 1);
            // Takes the stored time, because CurrentLapTime has already been reset for the new
            // lap.
            hud->FadeOutLapTime(info->LapTimes.back());
        }
        showingPlayerLapTime = false;
    }
    DerbyMission* mission = Mission();
    // Tests for equality after the increment, so laps driven beyond the last one do not report the
    // car as finished again.
    if (!mission || info->Lap != mission->Laps) return;
    // A car that was ranked when the player's race ended keeps driving; its arrival changes nothing. Nor does a
    // wreck's, rolled over the line after it left the race.
    if (HasFinished() && FindPositionInRankings(&car) > 0) return;
    Platform::Ref<AdvancedCar> ref(&car);
    bool wrecked = std::find(brokenCars.begin(), brokenCars.end(), ref) != brokenCars.end();
    if (wrecked) return;
    OnCarFinished(car);
}

// Ranks a car by order of arrival. It must still be in remainingCars and not yet in rankings;
// leaving the first list and joining the second happen together.
void DerbyRaceGameMode::OnCarFinished(AdvancedCar& car) {
    Platform::Ref<AdvancedCar> ref(&car);
    bool ranked = std::find(rankings.begin(), rankings.end(), ref) != rankings.end();
    bool racing = std::find(remainingCars.begin(), remainingCars.end(), ref) != remainingCars.end();
    if (ranked || !racing) {
        Platform::Log::Warning(Platform::Format(
            "Received OnCarFinished event for car {0} even though said car has already finished. Ignoring.",
            car.Owner().Name));
        return;
    }
    RemoveCarFromRemaining(car);
    rankings.push_back(ref);
    if (IsPlayerCar(&car)) Finish();
}

// Skips the lap count but goes through OnCarFinished, so a player who is already ranked or wrecked
// is refused as usual.
void DerbyRaceGameMode::DeveloperForcePlayerFinish() {
    if (Cars::DerbyCar* player = PlayerCar()) OnCarFinished(*player);
}

void DerbyRaceGameMode::AttachAi(AdvancedCar& car) { car.Owner().AddComponent<DerbyRacingCarAI>().SetPath(Path.Get()); }

void DerbyRaceGameMode::Finish() {
    if (HasFinished()) return;
    DerbyGameMode::Finish();
    Cars::DerbyCar* player = PlayerCar();
    // The component test keeps a car that already has a racing driver from getting a second one.
    if (player && !player->GetComponent<DerbyRacingCarAI>())
        player->Owner().AddComponent<DerbyRacingCarAI>().SetPath(Path.Get());
}

void DerbyRaceGameMode::OnCarBroke(const DamageInformation& info) {
    auto* receiver = dynamic_cast<AdvancedCar*>(info.Receiver.Get());
    if (!receiver) return;
    Platform::Ref<AdvancedCar> ref(receiver);
    // A car that has already finished or broken is no longer in the race, so its wreck is not
    // counted.
    if (std::find(remainingCars.begin(), remainingCars.end(), ref) == remainingCars.end()) return;
    DerbyGameMode::OnCarBroke(info);
    brokenCars.push_back(ref);
    if (!IsPlayerCar(receiver)) return;
    // Keeps a cause that was set earlier.
    if (gameOverCause == Gameplay::GameOverCause::None) gameOverCause = Gameplay::GameOverCause::PlayerWrecked;
    for (const auto& car : remainingCars) rankings.push_back(car);
    // Wrecks go behind the cars still racing, the latest first. If car D broke before the player
    // P, the list ends with P, D.
    rankings.insert(rankings.end(), brokenCars.rbegin(), brokenCars.rend());
    // The cars still racing are ranked: leaving them listed would let one finish a second time.
    std::vector<Platform::Ref<AdvancedCar>> stillRacing = remainingCars;
    remainingCars.clear();
    for (const auto& car : stillRacing)
        if (car) UnbindCarEvents(*car);
    Finish();
}

void DerbyRaceGameMode::RespawnCar(AdvancedCar& car) {
    CarRaceInfo* info = GetRaceInfo(car);
    if (!info) {
        Platform::Log::Warning(Platform::Format(
            "Can't respawn car \"{0}\" because no race info for said car could be found.", car.Owner().Name));
        return;
    }
    auto count = static_cast<int>(checkpoints.size());
    if (count == 0) {
        DerbyGameMode::RespawnCar(car);
        return;
    }
    // Info holds the next checkpoint, and the car returns to the one before it. With 4
    // checkpoints, next 2 gives number 1, and next 0 becomes 4 and gives number 3, the finish
    // line.
    int next = info->Checkpoint == 0 ? count : info->Checkpoint;
    const auto& checkpoint = checkpoints[static_cast<std::size_t>(next - 1)];
    if (!checkpoint) return;
    DerbyGameMode::RespawnCar(car, checkpoint->Owner());
}

void DerbyRaceGameMode::OnCountdownFinished() {
    DerbyGameMode::OnCountdownFinished();
    // The physics step adds lap time during the countdown as well; without this reset the first
    // lap would include the wait.
    for (CarRaceInfo* info : raceInfos) info->CurrentLapTime = 0.0f;
}

}  // namespace Velmora::Gameplay
