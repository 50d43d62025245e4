#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Manager.h"
#include "game/city/CellMap.h"
#include "game/city/ChunkLevel.h"
#include "platform/base/Event.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Lightmaps.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
class BoxCollider;
}

namespace Velmora::City {

class Chunk;
class ChunkMetadataDB;

/// How eagerly tile scenes load beside the game.
enum class ChunkLoadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 3 };

/// Streams the city around a target (the main player's car): each frame it finds the target's cell and its
/// heading in quarter turns; when either changes it works out the visible cells from the visibility map, keeps the
/// tiles already there, queues the missing ones (each under a flat placeholder slab, so that nothing falls through
/// an empty tile) and puts the ones out of view to sleep (hidden, kept). Tiles load one at a time, the one nearest
/// the view direction first; sleeping tiles more than ChunkDeletionDistance cells away are destroyed one at a time.
class ChunkStreamingManager : public TessaroEngine::Core::Manager<ChunkStreamingManager> {
public:
    Platform::Ref<Platform::TextAsset> LevelLayout;
    Platform::Ref<City::ChunkMetadataDB> ChunkMetadataDB;
    float ChunkLoadInterval = 0.5f;  ///< s: at most one load starts per interval
    City::ChunkLoadPriority ChunkLoadPriority = City::ChunkLoadPriority::Normal;
    int ChunkDeletionDistance = 2;       ///< cells
    float ChunkDeletionInterval = 0.2f;  ///< s: at most one sleeping tile is destroyed per interval
    bool TargetPlayer = true;            ///< follow the main player's controlled object
    bool TestLoadAllChunks = false;      ///< every cell counts as visible
    bool DrawTestSpheres = false;        ///< editor drawing; nothing here draws
    bool DrawSleepingChunks = false;     ///< editor drawing; nothing here draws

    /// Raised when a load completes with nothing left in the queue.
    Platform::Event<> OnChunksLoaded;
    /// Raised just before a sleeping tile is destroyed.
    Platform::Event<Chunk&, Platform::Vector2> OnChunkDestroyPending;

    static void Describe(Platform::Fields<ChunkStreamingManager>& fields);
    bool IsPersistentManager() const override { return false; }

    const ChunkLevel* Level() const { return level.get(); }
    Platform::SceneObject* Target() const { return target.Get(); }
    /// Streams around the object from now on; the next frame recomputes what is visible.
    void SetTarget(Platform::SceneObject* value);
    Platform::Vector2 TargetPosOnRaster() const { return targetPosOnRaster; }
    bool InitialChunksLoaded() const { return initialChunksLoaded; }
    const CellSet& PendingChunkSpawns() const { return pendingChunkSpawns; }
    int Heading() const { return targetLookDir; }

    /// The active tile of a cell (sleeping ones do not count), or null.
    Chunk* GetChunk(const Platform::Vector2& cell) const;
    bool HasChunk(const Platform::Vector2& cell) const { return GetChunk(cell) != nullptr; }
    bool IsChunkLoadPending(const Platform::Vector2& cell) const { return pendingChunkSpawns.Contains(ToCell(cell)); }
    bool IsChunkLoading(const Platform::Vector2& cell) const { return chunksCurrentlyLoading.Contains(ToCell(cell)); }
    bool IsChunkSleeping(const Platform::Vector2& cell) const { return sleepingChunks.Contains(ToCell(cell)); }
    bool IsVisible(const Platform::Vector2& cell) const { return visibilityMap.Contains(ToCell(cell)); }
    bool HasPlaceholder(const Platform::Vector2& cell) const { return colliders.Contains(ToCell(cell)); }
    std::size_t ActiveChunkCount() const { return activeChunks.Size(); }
    std::size_t SleepingChunkCount() const { return sleepingChunks.Size(); }
    /// An offset in the target's frame (x right, y forward), turned by its exact yaw into a raster step.
    Platform::Vector2 ConvertRasterMask(const Platform::Vector2& mask) const;

    /// Called by each tile when it is created: the load routine takes it.
    void RegisterNewChunkInstance(Chunk& chunk);
    /// Binds an object to the cell under it: it is active only while that cell's tile is there.
    void AddSceneObject(Platform::SceneObject& object);
    void RemoveSceneObject(Platform::SceneObject& object);

    /// The per-frame step: sleeping tiles, target and visibility, loading.
    virtual void Update();
    /// The streaming start-up (the manager base's Initialize is another, once-only step that runs it).
    virtual void InitializeStreaming();

    // The load side (ChunkLoading.cpp).
    void UpdateChunkLoading();
    void CleanupPendingChunks();
    void RemoveFromPendingChunks(const Platform::Vector2& cell);
    void LoadChunk(const Platform::Vector2& cell);
    void AwakeSleepingChunk(const Platform::Vector2& cell);
    void OnChunkLoaded(Chunk& chunk, const Platform::Vector2& cell);
    void FixLightmaps(Chunk& chunk, const std::vector<Platform::LightmapData>& oldLightmaps);

protected:
    void AwakeManager() override { InitializeStreaming(); }
    void OnFrame() override { Update(); }
    void OnDestroy() override;

private:
    void UpdateSleepingChunks();
    void UpdateTarget();
    void UpdateVisibility(const Platform::Vector2& cell);
    void UpdateLoadTimer();
    void ComputeCameraRange();
    void PreloadChunkScenes();
    void EnqueueChunkForLoading(const Platform::Vector2& cell);
    void EnqueueSleepingChunk(const Platform::Vector2& cell);
    void DestroyChunk(const Platform::Vector2& cell, Chunk& chunk);
    /// A tile goes for good: its root, and the scene that brought it.
    void DiscardChunk(Chunk& chunk);
    void SetCellObjectsActive(const Cell& cell, bool active);
    void SetPropPhysics(const Cell& cell, bool enabled);
    Platform::Routine AsyncLoadChunk(Platform::Vector2 cell);

    std::unique_ptr<ChunkLevel> level;
    Platform::Ref<Platform::SceneObject> target;
    Platform::Vector2 targetPosOnRaster{-1.0f, -1.0f};
    int targetLookDir = 255;
    bool targetChanged = false;
    CellSet visibilityMap;
    CellSet pendingChunkSpawns;
    CellSet chunksCurrentlyLoading;
    std::deque<Platform::Ref<Chunk>> newlyRegisteredChunks;
    CellMap<Platform::Ref<Chunk>> activeChunks;
    CellMap<Platform::Ref<Chunk>> sleepingChunks;
    CellMap<Platform::Ref<Chunk>> activeChunksBuffer;
    std::vector<Cell> pendingChunkCleanupBuffer;
    CellMap<Platform::Ref<Platform::BoxCollider>> colliders;
    Platform::Ref<Platform::SceneObject> transformColliders;
    CellMap<std::vector<Platform::Ref<Platform::SceneObject>>> cellObjects;
    std::map<Platform::Ref<Platform::SceneObject>, Cell> objectCells;
    float currentChunkLoadTime = 0.0f;
    bool chunkLoadLocked = false;
    float currentDestroyTime = 0.0f;
    bool chunkDestroyReady = false;
    bool initialChunksLoaded = false;
    float lastCamFov = 0.0f;
    float lastCamFarClip = 0.0f;
    float circularCameraRange = 0.0f;
    std::vector<std::pair<Platform::Vector2, int>> visibilityDirections{
        {{1, 0}, 1}, {{-1, 0}, 1}, {{0, 1}, 2}, {{0, -1}, 1}};
    std::map<int, Platform::LightmapData> lightmapDiffBuffer;
    std::map<int, int> lightmapIndexTranslationBuffer;
};

}  // namespace Velmora::City

template <>
struct Platform::EnumNames<Velmora::City::ChunkLoadPriority> {
    static std::span<const std::pair<std::string_view, Velmora::City::ChunkLoadPriority>> Values() {
        using Velmora::City::ChunkLoadPriority;
        static constexpr std::pair<std::string_view, ChunkLoadPriority> values[] = {
            {"Low", ChunkLoadPriority::Low},
            {"BelowNormal", ChunkLoadPriority::BelowNormal},
            {"Normal", ChunkLoadPriority::Normal},
            {"High", ChunkLoadPriority::High}};
        return values;
    }
};
