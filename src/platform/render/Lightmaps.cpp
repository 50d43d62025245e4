/*
 * Joins a scene's baked lightmaps to the one list of the run and keeps its renderers pointing at
 * the right entries. Renderers arrive with indices counted from their own scene's Entries, and
 * OnCreate moves them by the length the list had before the append.
 */
#include "platform/render/Lightmaps.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

namespace {

PerRun<std::vector<LightmapData>> list;

}  // namespace

void LightmapData::Describe(Fields<LightmapData>& fields) {
    fields.Add("LightmapColor", &LightmapData::LightmapColor).Add("LightmapDir", &LightmapData::LightmapDir);
}

std::vector<LightmapData>& Lightmaps::List() { return *list; }

void Lightmaps::SetList(std::vector<LightmapData> entries) { *list = std::move(entries); }

void SceneLightmaps::Describe(Fields<SceneLightmaps>& fields) { fields.Add("Entries", &SceneLightmaps::Entries); }

void SceneLightmaps::OnCreate() {
    std::vector<LightmapData>& entries = Lightmaps::List();
    int first = static_cast<int>(entries.size());
    // A lightmap covers its surface once: its edge texels must not blend with the opposite edge.
    for (const LightmapData& entry : Entries) {
        if (Texture* picture = entry.LightmapColor.Get()) picture->Wrap = TextureWrap::Clamp;
    }
    entries.insert(entries.end(), Entries.begin(), Entries.end());
    Scene* scene = Owner().OwnerScene();
    // On an empty list the scene's indices are already right. With 3 entries loaded before, a
    // renderer naming 1 moves to 4; a negative index names no lightmap and stays.
    if (!scene || first == 0) return;
    for (const auto& root : scene->Roots()) {
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
            if (renderer->LightmapIndex >= 0) renderer->LightmapIndex += first;
        }
    }
}

}  // namespace Platform
