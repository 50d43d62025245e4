#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/track/TrackLine.h"
#include "platform/content/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gameplay::Track {

/// Lays a track out from its centre line when it is created, so that everything is in place before a game mode
/// on the same object wakes: the road with its kerbs, a barrier on both sides (left open where the road crosses
/// itself), the ground square that the map shows, the racing line's nodes, the checkpoint volumes (the last one on
/// the start line) and a starting grid behind the line. Each is built only when its field is set, so the place
/// (road, barriers, ground) and each game mode (nodes, checkpoints, grid) say only what they need of one line.
class TrackLayout : public Platform::Component {
public:
    Platform::Ref<TrackLine> Line;

    Platform::Ref<Platform::Material> RoadMaterial;     ///< no road without it
    float RoadHeight = 0.04f;                           ///< metres above the ground
    Platform::Ref<Platform::Material> KerbMaterial;     ///< red and white kerbs along both edges; none without it
    float KerbWidth = 1.2f;                             ///< metres
    Platform::Ref<Platform::Material> BarrierMaterial;  ///< no barriers without it
    float BarrierOffset = 3.0f;                         ///< metres from the road's edge to the barrier's face
    float BarrierHeight = 1.5f;                         ///< metres
    float BarrierThickness = 1.0f;                      ///< metres
    Platform::Ref<Platform::MeshFilter> Ground;         ///< given the square the map shows
    float GroundUvScale = 0.0625f;                      ///< texture repeats per metre

    Platform::Ref<Platform::SceneObject> Path;                ///< the racing line's nodes are made its children
    float NodeSpacing = 30.0f;                                ///< metres between nodes, about
    Platform::Ref<Platform::SceneObject> Checkpoints;         ///< the checkpoints are made its children, in order
    Platform::Ref<Platform::SceneObject> CheckpointTemplate;  ///< one checkpoint volume, stretched to fit
    float CheckpointSpacing = 100.0f;                         ///< metres between checkpoints, about
    float CheckpointDepth = 3.0f;                             ///< metres along the road
    float CheckpointHeight = 5.0f;                            ///< metres
    Platform::Ref<Platform::SceneObject> Grid;  ///< starting places are made its children and given to the mode
    int GridSlots = 8;
    float GridSpacing = 9.0f;  ///< metres between rows of two
    float GridStart = 10.0f;   ///< metres from the start line back to the first row

    static void Describe(Platform::Fields<TrackLayout>& fields);

    /// Whether a point of the ground lies within the road (barrier offset included) of another stretch of the
    /// line than the one at the given distance: the barriers leave a gap there.
    bool CrossesRoad(const Platform::Vector3& point, float distance) const;

protected:
    void OnCreate() override;

private:
    void BuildRoad(const TrackLine& line);
    void BuildBarriers(const TrackLine& line);
    void BuildGround(const TrackLine& line);
    void BuildNodes(const TrackLine& line);
    void BuildCheckpoints(const TrackLine& line);
    void BuildGrid(const TrackLine& line);
    Platform::SceneObject& AddMeshObject(const char* name, std::unique_ptr<Platform::Mesh> mesh,
                                         const Platform::Ref<Platform::Material>& material, int layer, bool collide);

    std::vector<std::unique_ptr<Platform::Mesh>> meshes;  ///< what this layout built, kept while it lives
};

}  // namespace Velmora::Gameplay::Track
