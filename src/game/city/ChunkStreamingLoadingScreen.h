#pragma once

#include "engine/gui/Bar.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {

/// The city's overlay while its first tiles load: it goes on filling the bar from where the level loading screen
/// left it (the first quarter) as the streaming queue empties, and removes itself once the tiles are there.
class ChunkStreamingLoadingScreen : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> LoadingScreenRoot;
    Platform::Ref<TessaroEngine::Gui::Bar> BarFill;

    static void Describe(Platform::Fields<ChunkStreamingLoadingScreen>& fields);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnChunksLoaded();

    bool csmStarted = false;
    int target = 0;
    float loadingProgressOffset = 0.25f;
};

}  // namespace Velmora::City
