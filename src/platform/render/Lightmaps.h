#pragma once

#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// One baked lightmap: its light picture and its direction picture (either may be empty).
struct LightmapData {
    Ref<Texture> LightmapColor;
    Ref<Texture> LightmapDir;

    static void Describe(Fields<LightmapData>& fields);
    bool operator==(const LightmapData& other) const = default;
};

/// The lightmaps of every loaded scene, in one list that renderers name by index (MeshRenderer::LightmapIndex).
/// Each scene brings its own with a SceneLightmaps; the list belongs to the run.
class Lightmaps {
public:
    static std::vector<LightmapData>& List();
    static void SetList(std::vector<LightmapData> list);
};

/// A scene's baked lightmaps. When it is created, its entries join the end of the run's list and the scene's
/// renderers that name a lightmap are pointed at them, as a load of the scene file leaves them. Put it on the
/// scene's first object, so that it has run before the scene's other components are created.
class SceneLightmaps : public Component {
public:
    std::vector<LightmapData> Entries;

    static void Describe(Fields<SceneLightmaps>& fields);

protected:
    void OnCreate() override;
};

}  // namespace Platform
