/*
 * Shows the streaming queue's progress as a bar and removes the loading screen when the manager
 * reports its chunks loaded. OnCreate subscribes to that event, so the manager must exist by then;
 * OnFrame only moves the bar.
 */
#include "game/city/ChunkStreamingLoadingScreen.h"

#include "game/city/ChunkStreamingManager.h"
#include "platform/scene/World.h"

namespace Velmora::City {

void ChunkStreamingLoadingScreen::Describe(Platform::Fields<ChunkStreamingLoadingScreen>& fields) {
    fields.Add("LoadingScreenRoot", &ChunkStreamingLoadingScreen::LoadingScreenRoot)
        .Add("BarFill", &ChunkStreamingLoadingScreen::BarFill);
}

void ChunkStreamingLoadingScreen::OnCreate() {
    if (auto* streamer = ChunkStreamingManager::Instance())
        streamer->OnChunksLoaded.Subscribe(this, &ChunkStreamingLoadingScreen::OnChunksLoaded);
    if (BarFill) BarFill->SetProgress(loadingProgressOffset);
}

void ChunkStreamingLoadingScreen::OnDestroy() {
    if (auto* streamer = ChunkStreamingManager::Instance()) streamer->OnChunksLoaded.UnsubscribeAll(this);
}

void ChunkStreamingLoadingScreen::OnFrame() {
    auto* streamer = ChunkStreamingManager::Instance();
    if (!BarFill || !streamer) return;
    int queued = static_cast<int>(streamer->PendingChunkSpawns().Size());
    // An empty queue before this point means streaming has not begun. The first non-empty size
    // becomes the full amount, so the division below never has a zero target.
    if (!csmStarted && queued > 0) {
        csmStarted = true;
        target = queued;
    }
    // More cells queued than at first steps the bar back: what is left to load is what it shows.
    if (csmStarted && queued > 0) {
        // With an offset of 0.1, a target of 10 and 4 still queued, the bar stands at 0.1 + 0.9 *
        // 0.6 = 0.64.
        float progress = loadingProgressOffset + (1.0f - loadingProgressOffset) *
                                                     (1.0f - static_cast<float>(queued) / static_cast<float>(target));
        BarFill->SetProgress(progress);
    }
}

void ChunkStreamingLoadingScreen::OnChunksLoaded() {
    // The event can be raised again whenever the queue drains, so the subscription ends with the
    // first.
    if (auto* streamer = ChunkStreamingManager::Instance()) streamer->OnChunksLoaded.UnsubscribeAll(this);
    if (LoadingScreenRoot) GetWorld()->Destroy(*LoadingScreenRoot);
    SetEnabled(false);
    GetWorld()->Destroy(Owner());
}

}  // namespace Velmora::City
