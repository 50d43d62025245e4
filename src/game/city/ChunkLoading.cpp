// The load side of the streaming manager: the load timer, the choice of the next cell, waking sleeping tiles,
// loading a tile scene beside the city, placing the tile and merging its lightmaps into the run's list.

#include <limits>

#include "game/city/Chunk.h"
#include "game/city/ChunkStreamingManager.h"
#include "platform/base/Format.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace Velmora::City {

// Time keeps adding up while a load holds the lock, so a load longer than the interval is followed
// by the next attempt on the first update after it ends. Resetting to zero instead of subtracting
// the interval means missed intervals are not made up.
void ChunkStreamingManager::UpdateLoadTimer() {
    currentChunkLoadTime += Time().DeltaTime();
    if (currentChunkLoadTime < ChunkLoadInterval || chunkLoadLocked) return;
    currentChunkLoadTime = 0.0f;
    UpdateChunkLoading();
}

void ChunkStreamingManager::UpdateChunkLoading() {
    CleanupPendingChunks();
    if (pendingChunkSpawns.Empty() || !target) return;
    float bestAngle = std::numeric_limits<float>::max();
    Cell best{0, 0};
    // Picks the cell closest to the target's line of sight; distance plays no part, and on equal
    // angles the first one found stays.
    for (const Cell& cell : pendingChunkSpawns) {
        float angle =
            Platform::Math::Angle(target->Forward(), level->GetWorldPosition(ToVector(cell)) - target->Position());
        if (angle < bestAngle) {
            bestAngle = angle;
            best = cell;
        }
    }
    // Only the list entry goes here. The cell's box collider stays in place until the tile is
    // ready, when RemoveFromPendingChunks takes it away.
    pendingChunkSpawns.Remove(best);
    LoadChunk(ToVector(best));
}

void ChunkStreamingManager::CleanupPendingChunks() {
    if (pendingChunkSpawns.Empty()) return;
    pendingChunkCleanupBuffer.clear();
    // Cells are collected first because removing them here would change the container during the
    // loop.
    for (const Cell& cell : pendingChunkSpawns) {
        if (!visibilityMap.Contains(cell)) pendingChunkCleanupBuffer.push_back(cell);
    }
    for (const Cell& cell : pendingChunkCleanupBuffer) RemoveFromPendingChunks(ToVector(cell));
    pendingChunkCleanupBuffer.clear();
}

// Also called for a cell already taken off the list, where the remaining work is to remove its box
// collider.
void ChunkStreamingManager::RemoveFromPendingChunks(const Platform::Vector2& cell) {
    Cell key = ToCell(cell);
    pendingChunkSpawns.Remove(key);
    if (auto* slab = colliders.Get(key)) {
        if (Platform::BoxCollider* box = slab->Get()) {
            // Switched off first, so the end of collisions does not depend on when Destroy takes
            // effect.
            box->SetEnabled(false);
            GetWorld()->Destroy(box->Owner());
        }
        colliders.Remove(key);
    }
}

void ChunkStreamingManager::LoadChunk(const Platform::Vector2& cell) {
    if (sleepingChunks.Contains(ToCell(cell))) {
        AwakeSleepingChunk(cell);
        return;
    }
    // Marked before the routine starts, since the routine removes the mark as it ends.
    chunksCurrentlyLoading.Add(ToCell(cell));
    StartRoutine(AsyncLoadChunk(cell));
}

void ChunkStreamingManager::AwakeSleepingChunk(const Platform::Vector2& cell) {
    Cell key = ToCell(cell);
    const auto* sleeping = sleepingChunks.Get(key);
    if (!sleeping) {
        LogWarning(
            Platform::Format("Trying to awake a sleeping chunk at {0} but no chunk was found.", VectorText(cell)));
        return;
    }
    // Copied before the removal, because the pointer refers to the entry that is about to go.
    Platform::Ref<Chunk> chunk = *sleeping;
    sleepingChunks.Remove(key);
    activeChunks.Set(key, chunk);
    if (chunk) chunk->SetVisible(true);
    RemoveFromPendingChunks(cell);
}

// Loads the scene, then takes the tile that registered itself meanwhile as the one for this cell.
// Nothing in that queue names a cell, so the lock must be held across the wait to keep loads
// apart. The cell is passed by value because the routine outlives its caller's argument.
Platform::Routine ChunkStreamingManager::AsyncLoadChunk(Platform::Vector2 cell) {
    chunkLoadLocked = true;
    Cell key = ToCell(cell);
    int index = level->ChunkIndices.At(key.x, key.y);
    std::string sceneName = Platform::Format("Chunk{0}", index);
    // Taken before the load starts: its size later marks where the new scene's lightmaps begin,
    // and it is the list to restore if the tile is discarded.
    std::vector<Platform::LightmapData> oldLightmaps = Platform::Lightmaps::List();
    Platform::Ref<Platform::SceneLoad> load =
        GetWorld()->LoadSceneAdditive(sceneName, static_cast<int>(ChunkLoadPriority));
    // A null load counts as finished, so the routine reaches the error branch and releases the
    // lock instead of waiting forever.
    Platform::WaitUntil loaded([load] { return !load || load->IsDone; });
    co_await loaded;

    if (newlyRegisteredChunks.size() > 1)
        LogWarning("Chunk load desync detected. Did you manually add a Chunk to the scene?");
    Platform::Ref<Chunk> chunk;
    while (!newlyRegisteredChunks.empty() && !chunk) {
        chunk = newlyRegisteredChunks.front();
        newlyRegisteredChunks.pop_front();
    }
    if (chunk) {
        RemoveFromPendingChunks(cell);
        if (visibilityMap.Contains(key)) {
            OnChunkLoaded(*chunk, cell);
            FixLightmaps(*chunk, oldLightmaps);
            activeChunks.Set(key, chunk);
        } else {
            // The cell went out of view during the load: the tile and what it added to the lightmaps go.
            Platform::Lightmaps::SetList(oldLightmaps);
            DiscardChunk(*chunk);
        }
    } else {
        LogError(Platform::Format("Unable to find chunk in scene \"{0}\".", sceneName));
    }
    chunksCurrentlyLoading.Remove(key);
    chunkLoadLocked = false;
    // Also reached after a failed load, so a missing scene does not hold back the event. It is
    // raised after every load that finds the queue empty, not just the first.
    if (pendingChunkSpawns.Empty()) {
        initialChunksLoaded = true;
        OnChunksLoaded.Raise();
    }
}

void ChunkStreamingManager::OnChunkLoaded(Chunk& chunk, const Platform::Vector2& cell) {
    // The turn comes before the move, since turning about any point other than the floor's centre
    // would shift the floor off its cell. The tile is shown only once it is in place.
    chunk.SetRotation(level->GetChunkRotation(cell));
    chunk.SetPosition(level->GetWorldPosition(cell));
    Cell key = ToCell(cell);
    chunk.Owner().Name =
        Platform::Format("Chunk({0}:{1})-index{2}", key.x, key.y, level->ChunkIndices.At(key.x, key.y));
    chunk.SetVisible(true);
    chunk.SetEnvironmentPhysicsEnabled(true);
    SetCellObjectsActive(key, true);
}

// Loading appends the scene's lightmaps even when equal ones are listed. With 3 old entries and
// new ones at 3 and 4, where 3 equals old entry 1 and 4 is new, the merged list has 4 entries and
// the translation is 3 to 1 and 4 to 3.
void ChunkStreamingManager::FixLightmaps(Chunk& chunk, const std::vector<Platform::LightmapData>& oldLightmaps) {
    if (chunk.Renderers.empty()) {
        LogWarning("Chunk renderers are not cached. Aborting lightmap fix.");
        return;
    }
    const std::vector<Platform::LightmapData>& current = Platform::Lightmaps::List();
    lightmapDiffBuffer.clear();
    for (std::size_t k = oldLightmaps.size(); k < current.size(); ++k)
        lightmapDiffBuffer[static_cast<int>(k)] = current[k];
    lightmapIndexTranslationBuffer.clear();
    std::vector<Platform::LightmapData> merged = oldLightmaps;
    for (const auto& [k, entry] : lightmapDiffBuffer) {
        auto same = std::find(merged.begin(), merged.end(), entry);
        if (same != merged.end()) {
            lightmapIndexTranslationBuffer[k] = static_cast<int>(same - merged.begin());
        } else {
            merged.push_back(entry);
            lightmapIndexTranslationBuffer[k] = static_cast<int>(merged.size()) - 1;
        }
    }
    Platform::Lightmaps::SetList(std::move(merged));
    for (const auto& renderer : chunk.Renderers) {
        if (!renderer || renderer->LightmapIndex == -1) continue;
        // One lookup per renderer, never chained: in that example an index 4 becomes 3 and must
        // not go on to 1.
        auto it = lightmapIndexTranslationBuffer.find(renderer->LightmapIndex);
        if (it != lightmapIndexTranslationBuffer.end()) renderer->LightmapIndex = it->second;
    }
}

}  // namespace Velmora::City
