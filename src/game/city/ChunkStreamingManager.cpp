/*
 * Keeps the tiles around a moving target in step with its cell and heading. Each frame Update
 * first retires sleeping tiles, then follows the target and rebuilds visibilityMap when something
 * changed, and last runs the load timer. A cell coming into view is entered in pendingChunkSpawns
 * with a slab under it, a tile leaving view moves from activeChunks to sleepingChunks, and one far
 * enough away is destroyed together with its scene. InitializeStreaming has to run first, because
 * it builds the level that turns positions into cells; until then Update does nothing.
 */
#include "game/city/ChunkStreamingManager.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/gameplay/WorldManager.h"
#include "game/city/Chunk.h"
#include "game/city/ChunkMetadata.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace Velmora::City {

namespace {

constexpr float PlaceholderThickness = 0.1f;  ///< m
constexpr std::size_t BufferCapacity = 20;

}  // namespace

void ChunkStreamingManager::Describe(Platform::Fields<ChunkStreamingManager>& fields) {
    fields.Add("LevelLayout", &ChunkStreamingManager::LevelLayout)
        .Add("ChunkMetadataDB", &ChunkStreamingManager::ChunkMetadataDB)
        .Add("ChunkLoadInterval", &ChunkStreamingManager::ChunkLoadInterval)
        .Add("ChunkLoadPriority", &ChunkStreamingManager::ChunkLoadPriority)
        .Add("ChunkDeletionDistance", &ChunkStreamingManager::ChunkDeletionDistance)
        .Add("ChunkDeletionInterval", &ChunkStreamingManager::ChunkDeletionInterval)
        .Add("TargetPlayer", &ChunkStreamingManager::TargetPlayer)
        .Add("TestLoadAllChunks", &ChunkStreamingManager::TestLoadAllChunks)
        .Add("DrawTestSpheres", &ChunkStreamingManager::DrawTestSpheres)
        .Add("DrawSleepingChunks", &ChunkStreamingManager::DrawSleepingChunks);
}

void ChunkStreamingManager::InitializeStreaming() {
    ComputeCameraRange();
    // Zeroed again right after the range was computed, so that the first UpdateVisibility with a
    // main camera sees a difference and computes the range afresh.
    lastCamFov = 0.0f;
    lastCamFarClip = 0.0f;
    // Tiles must be able to go at least as often as they come, or sleeping ones pile up. With 0.5
    // s between loads and 0.8 s between deletions, the deletion interval drops to 0.5 s; the
    // defaults of 0.5 s and 0.2 s pass unchanged.
    if (ChunkLoadInterval < ChunkDeletionInterval) {
        LogWarning(Platform::Format(
            "Chunk deletion interval exceeds the chunk load interval. This can cause chunks to be deleted too slowly "
            "which could result in memory problems. Setting chunk deletion interval to {0}.",
            Platform::FloatToString(ChunkLoadInterval)));
        ChunkDeletionInterval = ChunkLoadInterval;
    }
    Platform::Vector3 chunkSize =
        ChunkMetadataDB ? ChunkMetadataDB->ChunkSize : Platform::Vector3(100.0f, 0.0f, 100.0f);
    // Entry 2 of visibilityDirections is straight ahead, (0, 1) with a limit of 2 cells, so the
    // fallback tile depth of 100 m gives 200 m. Reordering that list would change which limit is
    // compared here.
    float forwardRange = chunkSize.z * static_cast<float>(visibilityDirections[2].second);
    if (circularCameraRange > forwardRange) {
        LogWarning(
            Platform::Format("Camera range ({0}m) is larger than the forward visibility range ({1}m). Consider "
                             "lowering the far clipping distance of the main camera to reduce pop-in.",
                             Platform::FloatToString(circularCameraRange), Platform::FloatToString(forwardRange)));
    }
    transformColliders = Owner().FindChild("Colliders");
    if (!transformColliders) transformColliders = &GetWorld()->CreateObject("Colliders", &Owner());
    activeChunks.Reserve(BufferCapacity);
    activeChunksBuffer.Reserve(BufferCapacity);
    pendingChunkCleanupBuffer.reserve(BufferCapacity);
    level = std::make_unique<ChunkLevel>(ChunkMetadataDB.Get(), LevelLayout.Get());
    targetPosOnRaster = Platform::Vector2(-1.0f, -1.0f);
    PreloadChunkScenes();
}

void ChunkStreamingManager::PreloadChunkScenes() {
    // Reading a tile's file and building its shapes takes far longer than a frame has; done once here, behind the
    // loading overlay, a tile later costs only its copy.
    std::set<int> indices;
    for (int x = 0; x < static_cast<int>(level->LevelSize.x); ++x) {
        for (int y = 0; y < static_cast<int>(level->LevelSize.y); ++y) indices.insert(level->ChunkIndices.At(x, y));
    }
    // Several cells may share one tile index; the set makes each scene name come up once. A
    // missing scene is only logged, and the start-up goes on.
    for (int index : indices) {
        std::string name = Platform::Format("Chunk{0}", index);
        if (!GetWorld()->HasScene(name))
            LogWarning(Platform::Format("The layout places chunk {0}, but there is no scene \"{1}\".", index, name));
    }
}

void ChunkStreamingManager::ComputeCameraRange() {
    Platform::Camera* camera = GetWorld() ? Platform::Camera::Main(*GetWorld()) : nullptr;
    // Without a main camera the last range and the remembered camera values stay as they were.
    if (!camera) return;
    lastCamFov = camera->FieldOfView;
    lastCamFarClip = camera->FarClip;
    // The slant distance to the edge of the far plane, with half the field of view turned from
    // degrees to radians: a far clip of 200 m and a field of view of 60 degrees give 200 / cos(30
    // degrees), about 231 m.
    circularCameraRange = camera->FarClip / std::cos(camera->FieldOfView * 0.5f * 0.017453292f);
}

void ChunkStreamingManager::OnDestroy() {
    // The tiles' scenes were loaded beside the city: they go with it.
    auto discard = [this](const CellMap<Platform::Ref<Chunk>>& chunks) {
        for (const auto& [cell, chunk] : chunks) {
            if (chunk) DiscardChunk(*chunk);
        }
    };
    // activeChunksBuffer needs no pass of its own, since UpdateVisibility swaps it empty before it
    // returns. The base class is told last, once the tiles are gone.
    discard(activeChunks);
    discard(sleepingChunks);
    for (const auto& chunk : newlyRegisteredChunks) {
        if (chunk) DiscardChunk(*chunk);
    }
    TessaroEngine::Core::Manager<ChunkStreamingManager>::OnDestroy();
}

void ChunkStreamingManager::SetTarget(Platform::SceneObject* value) {
    target = value;
    // Even within the same cell and heading the next frame looks again, so that a new target never waits for
    // a turn or a border to get its tiles.
    targetChanged = true;
    // Before the level exists only the target is kept. Afterwards its cell is stored at once, so
    // UpdateTarget would see no change of cell; targetChanged is what forces the visibility pass.
    if (!value || !level) return;
    targetPosOnRaster = level->GetRasterPosition(value->Position());
    SetPropPhysics(ToCell(targetPosOnRaster), true);
}

Chunk* ChunkStreamingManager::GetChunk(const Platform::Vector2& cell) const {
    const Platform::Ref<Chunk>* chunk = activeChunks.Get(ToCell(cell));
    return chunk ? chunk->Get() : nullptr;
}

// Turns by the exact yaw, not by the quarter-turn heading that UpdateVisibility uses, so at a
// slanting yaw a straight offset can round to a diagonal step. Without a target the yaw counts as
// 0. Adding the zero vector turns a rounded -0 into plain 0.
Platform::Vector2 ChunkStreamingManager::ConvertRasterMask(const Platform::Vector2& mask) const {
    float yaw = target ? target->EulerAngles().y : 0.0f;
    Platform::Vector3 step = ChunkLevel::GetCoordinateSystemRotation(yaw) * Platform::Vector3(mask.x, 0.0f, mask.y);
    return Platform::Vector2(Platform::Math::Round(step.x), Platform::Math::Round(step.z)) + Platform::Vector2(0.0f);
}

void ChunkStreamingManager::RegisterNewChunkInstance(Chunk& chunk) { newlyRegisteredChunks.emplace_back(&chunk); }

// Binds the object once; a second call, or one before the level exists, changes nothing. The cell
// is taken from the position at this moment, so an object that moves later still belongs to its
// first cell. objectCells is the way back from object to cell and must stay in step with
// cellObjects.
void ChunkStreamingManager::AddSceneObject(Platform::SceneObject& object) {
    Platform::Ref<Platform::SceneObject> ref(&object);
    if (objectCells.contains(ref) || !level) return;
    object.SetActive(false);
    Cell cell = ToCell(level->GetRasterPosition(object.Position()));
    if (!cellObjects.Contains(cell)) cellObjects.Set(cell, {});
    cellObjects.Get(cell)->push_back(ref);
    objectCells[ref] = cell;
}

void ChunkStreamingManager::RemoveSceneObject(Platform::SceneObject& object) {
    auto it = objectCells.find(Platform::Ref<Platform::SceneObject>(&object));
    if (it == objectCells.end()) return;
    // The list goes first, because it->first is read from the map entry that the next line erases.
    // The object's active state is left as it is.
    if (auto* list = cellObjects.Get(it->second)) std::erase(*list, it->first);
    objectCells.erase(it);
}

void ChunkStreamingManager::SetCellObjectsActive(const Cell& cell, bool active) {
    auto* list = cellObjects.Get(cell);
    if (!list) return;
    for (const auto& object : *list) {
        if (object) object->SetActive(active);
    }
}

void ChunkStreamingManager::SetPropPhysics(const Cell& cell, bool enabled) {
    if (const auto* chunk = activeChunks.Get(cell); chunk && *chunk) (*chunk)->SetPropPhysicsEnabled(enabled);
}

void ChunkStreamingManager::Update() {
    if (!level) return;
    // Runs before the target is followed, so distances are measured from the cell stored in the
    // previous frame.
    UpdateSleepingChunks();
    UpdateTarget();
    UpdateLoadTimer();
}

void ChunkStreamingManager::UpdateSleepingChunks() {
    // The timer stands still once a deletion is due, and the permission waits until a tile is far
    // enough away. The first such tile may therefore go without a further delay.
    if (!chunkDestroyReady) {
        currentDestroyTime += Time().DeltaTime();
        if (currentDestroyTime >= ChunkDeletionInterval) {
            currentDestroyTime = 0.0f;
            chunkDestroyReady = true;
        }
    }
    if (sleepingChunks.Empty()) return;
    pendingChunkCleanupBuffer.clear();
    for (const auto& [cell, chunk] : sleepingChunks) {
        // The diagonal counts in full: with a limit of 2, a tile 2 cells ahead stays, while one at
        // (2, 1) is 2.24 cells away, rounds up to 3 and may go.
        float distance = std::ceil(Platform::Math::Magnitude(targetPosOnRaster - ToVector(cell)));
        if (distance > static_cast<float>(ChunkDeletionDistance) && chunkDestroyReady) {
            if (chunk) DestroyChunk(ToVector(cell), *chunk);
            // Removed only after the loop, since taking an entry out here would disturb the map
            // being walked. Clearing chunkDestroyReady ends the deletions for this pass.
            pendingChunkCleanupBuffer.push_back(cell);
            chunkDestroyReady = false;
        }
    }
    for (const Cell& cell : pendingChunkCleanupBuffer) sleepingChunks.Remove(cell);
    pendingChunkCleanupBuffer.clear();
}

void ChunkStreamingManager::UpdateTarget() {
    if (TargetPlayer) {
        auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
        auto* player = world ? world->MainPlayer() : nullptr;
        if (player && target.Get() != &player->GetTransform()) SetTarget(&player->GetTransform());
    }
    if (!target) return;
    Platform::Vector2 cell = level->GetRasterPosition(target->Position());
    // Shifting by 45 degrees centres each quarter on its axis: a yaw of 30 gives 75 and heading 0,
    // 50 gives 95 and heading 90, 330 gives 375, then 15 and heading 0. The start value 255 is no
    // multiple of 90, so the first frame with a target runs the visibility pass.
    float a = target->EulerAngles().y + 45.0f;
    if (a > 360.0f) a -= 360.0f;
    int previous = targetLookDir;
    targetLookDir = static_cast<int>(a) / 90 * 90;
    if (targetLookDir != previous || cell != targetPosOnRaster || targetChanged) {
        targetChanged = false;
        UpdateVisibility(cell);
    }
    if (cell != targetPosOnRaster) {
        Cell before = ToCell(targetPosOnRaster);
        targetPosOnRaster = cell;
        SetPropPhysics(before, false);
        SetPropPhysics(ToCell(cell), true);
    }
}

// Rebuilds the visible set from nothing, then sorts the active tiles by it. A target off the
// raster leaves the set empty, so unless TestLoadAllChunks is on, all active tiles go to sleep.
void ChunkStreamingManager::UpdateVisibility(const Platform::Vector2& cell) {
    visibilityMap.Clear();
    if (Platform::Camera* camera = Platform::Camera::Main(*GetWorld());
        camera && (camera->FieldOfView != lastCamFov || camera->FarClip != lastCamFarClip))
        ComputeCameraRange();

    auto add = [this](const Platform::Vector2& c) {
        if (level->IsPositionOnRaster(c)) visibilityMap.Add(ToCell(c));
    };
    if (TestLoadAllChunks) {
        for (int x = 0; x < static_cast<int>(level->LevelSize.x); ++x) {
            for (int y = 0; y < static_cast<int>(level->LevelSize.y); ++y) visibilityMap.Add({x, y});
        }
    } else if (level->IsPositionOnRaster(cell)) {
        add(cell);
        const ChunkVisibilityNode& node = level->VisibilityMap->GetNode(cell);
        Platform::Quaternion turn = ChunkLevel::GetCoordinateSystemRotation(static_cast<float>(targetLookDir));
        for (const auto& [direction, limit] : visibilityDirections) {
            Platform::Vector3 step = turn * Platform::Vector3(direction.x, 0.0f, direction.y);
            // Rounding is essential: GetRange compares directions exactly and throws for anything
            // else, so a component of 0.9999999 left by the rotation would not be found.
            Platform::Vector2 d = Platform::Vector2(Platform::Math::Round(step.x), Platform::Math::Round(step.z)) +
                                  Platform::Vector2(0.0f);
            int range = node.GetRange(d);
            // The shorter of map range and limit wins: a range of 5 straight ahead still adds 2
            // cells, and a range of 0 adds none.
            for (int i = 1; i <= range && i <= limit; ++i) add(cell + d * static_cast<float>(i));
        }
    }

    for (const Cell& visible : visibilityMap) {
        // Visible tiles move over to the buffer, so what remains in activeChunks is out of view. A
        // sleeping tile that comes back into view is queued like a missing one, as only active,
        // pending and loading cells are ruled out.
        if (const auto* chunk = activeChunks.Get(visible)) {
            activeChunksBuffer.Set(visible, *chunk);
            activeChunks.Remove(visible);
        } else if (!pendingChunkSpawns.Contains(visible) && !chunksCurrentlyLoading.Contains(visible)) {
            EnqueueChunkForLoading(ToVector(visible));
        }
    }
    std::vector<Cell> outOfView;
    for (const auto& [c, chunk] : activeChunks) outOfView.push_back(c);
    for (const Cell& c : outOfView) EnqueueSleepingChunk(ToVector(c));
    // Cleared only now, because EnqueueSleepingChunk looks its tile up in activeChunks. The swap
    // makes the visible tiles the active ones and leaves the buffer empty for the next pass.
    activeChunks.Clear();
    activeChunks.Swap(activeChunksBuffer);
}

void ChunkStreamingManager::EnqueueChunkForLoading(const Platform::Vector2& cell) {
    Cell key = ToCell(cell);
    if (pendingChunkSpawns.Contains(key)) {
        LogWarning(Platform::Format("Ignoring chunk load because it is already loading ({0}).", VectorText(cell)));
        return;
    }
    // A slab left by a failed load is replaced, not left lying beside the new one.
    if (auto* old = colliders.Get(key); old && *old) GetWorld()->Destroy((*old)->Owner());
    Platform::SceneObject& slab =
        GetWorld()->CreateObject(Platform::Format("Collider_{0}_{1}", key.x, key.y), transformColliders.Get());
    slab.SetPosition(level->GetWorldPosition(cell));
    slab.Layer = Platform::Layers::NameToLayer("Floor");
    auto& box = slab.AddComponent<Platform::BoxCollider>();
    box.Size = Platform::Vector3(level->ChunkSize.x, PlaceholderThickness, level->ChunkSize.z);
    colliders.Set(key, Platform::Ref<Platform::BoxCollider>(&box));
    pendingChunkSpawns.Add(key);
}

// Hides the tile and records it as sleeping, but leaves its entry in activeChunks for the caller
// to drop.
void ChunkStreamingManager::EnqueueSleepingChunk(const Platform::Vector2& cell) {
    Cell key = ToCell(cell);
    if (sleepingChunks.Contains(key)) {
        LogWarning(
            Platform::Format("Trying to put chunk at {0} to sleep but it's already sleeping!", VectorText(cell)));
        return;
    }
    const auto* chunk = activeChunks.Get(key);
    if (chunk && *chunk) {
        (*chunk)->SetVisible(false);
        sleepingChunks.Set(key, *chunk);
        return;
    }
    Log(Platform::Format(
        "Trying to put chunk at {0} to sleep but it's not registered as an active chunk. Ignoring sleep.",
        VectorText(cell)));
}

// Listeners are told while the tile still exists. The entry in sleepingChunks is the caller's to
// remove. Objects bound to the cell are switched off here, not already when the tile falls asleep.
void ChunkStreamingManager::DestroyChunk(const Platform::Vector2& cell, Chunk& chunk) {
    OnChunkDestroyPending.Raise(chunk, cell);
    DiscardChunk(chunk);
    SetCellObjectsActive(ToCell(cell), false);
}

void ChunkStreamingManager::DiscardChunk(Chunk& chunk) {
    Platform::World* world = GetWorld();
    // Read before the root is destroyed, since the tile cannot be asked for its scene afterwards.
    Platform::Scene* scene = chunk.Owner().OwnerScene();
    world->Destroy(chunk.Owner());
    // A tile that lives in the active scene or a persistent one loses only its root; unloading
    // there would take everything else in that scene along.
    if (scene && scene != &world->ActiveScene() && !scene->IsPersistent()) world->UnloadScene(*scene);
}

}  // namespace Velmora::City
