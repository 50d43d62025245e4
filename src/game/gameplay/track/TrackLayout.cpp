/*
 * Lays out a track from one closed centre line when the component is created. OnCreate checks the
 * line and then runs one builder for each material or parent object that is set, so a track can
 * have some parts and lack others. The builders read the same curve and measure places as
 * distances along it, which PoseAt turns into a position and a direction. Generated meshes are
 * kept in the layout's meshes list, while the scene components only refer to them.
 */
#include "game/gameplay/track/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gameplay/GameMode.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/content/Shapes.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay::Track {

using Platform::Vector3;

namespace {

/// The road's surface is cut lengthwise into lanes no wider than this. Physics tests a ray or a body against every
/// triangle whose box holds it, and a triangle across the whole road has a box as wide as the road where the line
/// runs at a slant.
constexpr float RoadLaneWidth = 4.0f;  // metres

}  // namespace

void TrackLayout::Describe(Platform::Fields<TrackLayout>& f) {
    f.Add("Line", &TrackLayout::Line);
    f.Add("RoadMaterial", &TrackLayout::RoadMaterial).Add("RoadHeight", &TrackLayout::RoadHeight);
    f.Add("KerbMaterial", &TrackLayout::KerbMaterial).Add("KerbWidth", &TrackLayout::KerbWidth);
    f.Add("BarrierMaterial", &TrackLayout::BarrierMaterial).Add("BarrierOffset", &TrackLayout::BarrierOffset);
    f.Add("BarrierHeight", &TrackLayout::BarrierHeight).Add("BarrierThickness", &TrackLayout::BarrierThickness);
    f.Add("Ground", &TrackLayout::Ground).Add("GroundUvScale", &TrackLayout::GroundUvScale);
    f.Add("Path", &TrackLayout::Path).Add("NodeSpacing", &TrackLayout::NodeSpacing);
    f.Add("Checkpoints", &TrackLayout::Checkpoints).Add("CheckpointTemplate", &TrackLayout::CheckpointTemplate);
    f.Add("CheckpointSpacing", &TrackLayout::CheckpointSpacing).Add("CheckpointDepth", &TrackLayout::CheckpointDepth);
    f.Add("CheckpointHeight", &TrackLayout::CheckpointHeight);
    f.Add("Grid", &TrackLayout::Grid).Add("GridSlots", &TrackLayout::GridSlots);
    f.Add("GridSpacing", &TrackLayout::GridSpacing).Add("GridStart", &TrackLayout::GridStart);
}

namespace {

// Level sideways direction: forward (0, 0, 1) gives (1, 0, 0), so positive offsets lie on that
// side. Its length is 1 only for a level unit forward.
Vector3 Across(const Vector3& forward) { return Vector3(forward.z, 0.0f, -forward.x); }

Platform::Quaternion Facing(const Vector3& forward) { return Platform::Math::LookRotation(forward); }

}  // namespace

void TrackLayout::OnCreate() {
    TrackLine* line = Line.Get();
    // The builders read curve[0] and take remainders by the curve's size, so they rely on this
    // check for an empty curve.
    if (!line || line->Curve().empty()) {
        Platform::Log::Warning(
            Platform::Format("{0} has no centre line of at least three points; no track is laid.", DebugName()));
        return;
    }
    if (RoadMaterial) BuildRoad(*line);
    if (BarrierMaterial) BuildBarriers(*line);
    if (Ground) BuildGround(*line);
    if (Path) BuildNodes(*line);
    if (Checkpoints) BuildCheckpoints(*line);
    if (Grid) BuildGrid(*line);
}

Platform::SceneObject& TrackLayout::AddMeshObject(const char* name, std::unique_ptr<Platform::Mesh> mesh,
                                                  const Platform::Ref<Platform::Material>& material, int layer,
                                                  bool collide) {
    Platform::SceneObject& object = GetWorld()->CreateObject(name, &Owner());
    object.Layer = layer;
    object.IsStatic = true;
    mesh->Name = name;
    // The mesh is held through its own pointer, so its address stays the same when the list grows.
    // The filter and the collider share this one instance.
    Platform::Mesh& kept = *meshes.emplace_back(std::move(mesh));
    object.AddComponent<Platform::MeshFilter>().Mesh = Platform::Ref<Platform::Mesh>(&kept);
    object.AddComponent<Platform::MeshRenderer>().Materials = {material};
    if (collide) object.AddComponent<Platform::MeshCollider>().SharedMesh = Platform::Ref<Platform::Mesh>(&kept);
    return object;
}

// The road follows the line in the layout's own space (the layout sits at the origin of its place).
void TrackLayout::BuildRoad(const TrackLine& line) {
    float half = line.Width * 0.5f;
    Platform::Shapes::Strip road;
    road.Path = line.Curve();
    road.Loop = true;
    road.UvScale = 0.1f;
    // A road 10 m wide gets ceil(10 / 4) = 3 lanes of 3.33 m, with profile points at -5, -1.67,
    // 1.67 and 5. At least one lane keeps the division below valid.
    int lanes = std::max(1, static_cast<int>(std::ceil(line.Width / RoadLaneWidth)));
    for (int lane = 0; lane <= lanes; ++lane)
        road.Profile.emplace_back(-half + line.Width * static_cast<float>(lane) / static_cast<float>(lanes),
                                  RoadHeight);
    int floor = Platform::Layers::NameToLayer("Floor");
    AddMeshObject("Road", Platform::Shapes::Build(road), RoadMaterial, floor, true);
    if (!KerbMaterial) return;
    // Kerbs in alternating stretches of red and white, a little proud of the road.
    auto kerbs = std::make_unique<Platform::Mesh>();
    const auto& curve = line.Curve();
    const float stretch = 4.0f;
    float travelled = 0.0f;
    std::vector<Vector3> piece{curve[0]};
    int index = 0;
    // Runs one step past the last point, so that the remainder brings it back to curve[0] and the
    // kerb closes.
    for (std::size_t i = 1; i <= curve.size(); ++i) {
        const Vector3& p = curve[i % curve.size()];
        travelled += Platform::Math::Distance(piece.back(), p);
        piece.push_back(p);
        // Cuts fall on curve points: with points 1.5 m apart a stretch ends after three steps, at
        // 4.5 m. The last one ends at the loop's close, however short it is.
        if (travelled < stretch && i < curve.size()) continue;
        for (int side = -1; side <= 1; side += 2) {
            Platform::Shapes::Strip kerb;
            kerb.Path = piece;
            kerb.Tint = index % 2 == 0 ? Platform::Color(0.78f, 0.16f, 0.12f, 1.0f)
                                       : Platform::Color(0.93f, 0.91f, 0.86f, 1.0f);
            // The kerb is centred on the road's edge: with a half width of 5 and a kerb of 0.6 it
            // spans 4.7 to 5.3.
            float inner = half - KerbWidth * 0.5f, outer = half + KerbWidth * 0.5f;
            float h = RoadHeight + 0.05f;
            // Both profiles run from the smaller to the larger x, so the points of the two sides
            // are in the same order.
            if (side < 0)
                kerb.Profile = {{-outer, RoadHeight}, {-outer, h}, {-inner, h}, {-inner, RoadHeight}};
            else
                kerb.Profile = {{inner, RoadHeight}, {inner, h}, {outer, h}, {outer, RoadHeight}};
            kerbs->Append(*Platform::Shapes::Build(kerb), Platform::Matrix4(1.0f));
        }
        // The next stretch starts at the point where this one ended, which leaves no gap between
        // the colours.
        piece = {p};
        travelled = 0.0f;
        ++index;
    }
    AddMeshObject("Kerbs", std::move(kerbs), KerbMaterial, floor, false);
}

// Tells whether a point of the barrier lies on or close to another stretch of the same road. The
// distance is the point's own place along the line, from 0 up to the line's length, and serves to
// leave out the road it belongs to.
bool TrackLayout::CrossesRoad(const Vector3& point, float distance) const {
    const TrackLine* line = Line.Get();
    if (!line) return false;
    const auto& curve = line->Curve();
    float length = line->Length();
    // Width 10, offset 1 and thickness 0.5 give 5 + 1 + 0.5 + 1 = 7.5 m, so segments starting less
    // than 22.5 m away along the line are skipped below.
    float reach = line->Width * 0.5f + BarrierOffset + BarrierThickness + 1.0f;
    float along = 0.0f;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Vector3& a = curve[i];
        const Vector3& b = curve[(i + 1) % curve.size()];
        float span = Platform::Math::Distance(a, b);
        // Only stretches well away along the line count: the road beside the barrier is not a crossing.
        float gap = std::abs(along - distance);
        // The line is a loop, so the shorter way round counts: on 400 m, places 390 and 10 are 20
        // m apart, not 380.
        gap = std::min(gap, length - gap);
        // Advanced before the skip, so that skipped segments still count towards the distance.
        along += span;
        if (gap < reach * 3.0f) continue;
        // Height is left out: a stretch passing above or below counts as a crossing too.
        Vector3 ab(b.x - a.x, 0.0f, b.z - a.z), ap(point.x - a.x, 0.0f, point.z - a.z);
        // The nearest point on the segment, held between its ends; the lower bound avoids a
        // division by zero when two curve points coincide.
        float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        if (Platform::Math::Magnitude(ap - ab * t) < reach) return true;
    }
    return false;
}

void TrackLayout::BuildBarriers(const TrackLine& line) {
    float half = line.Width * 0.5f;
    float inner = half + BarrierOffset, outer = inner + BarrierThickness;
    auto barriers = std::make_unique<Platform::Mesh>();
    const auto& curve = line.Curve();
    std::size_t n = curve.size();
    for (int side = -1; side <= 1; side += 2) {
        // Runs of the barrier between the gaps where another stretch of road crosses.
        std::vector<bool> open(n);
        float along = 0.0f;
        bool anyOpen = false;
        for (std::size_t i = 0; i < n; ++i) {
            TrackPose pose = line.PoseAt(along);
            // The tested point is the middle of the barrier's thickness, on the side being built.
            Vector3 face = curve[i] + Across(pose.Forward) * (static_cast<float>(side) * (inner + outer) * 0.5f);
            open[i] = CrossesRoad(face, along);
            anyOpen = anyOpen || open[i];
            along += Platform::Math::Distance(curve[i], curve[(i + 1) % n]);
        }
        auto profile = [&]() -> std::vector<Platform::Vector2> {
            // The foot reaches 0.3 m below the line's level.
            if (side < 0) return {{-outer, -0.3f}, {-outer, BarrierHeight}, {-inner, BarrierHeight}, {-inner, -0.3f}};
            return {{inner, -0.3f}, {inner, BarrierHeight}, {outer, BarrierHeight}, {outer, -0.3f}};
        };
        auto addRun = [&](std::vector<Vector3> run, bool loop) {
            // A single point between two gaps cannot form a wall and is dropped.
            if (run.size() < 2) return;
            Platform::Shapes::Strip wall;
            wall.Path = std::move(run);
            wall.Loop = loop;
            wall.UvScale = 0.15f;
            wall.Profile = profile();
            barriers->Append(*Platform::Shapes::Build(wall), Platform::Matrix4(1.0f));
        };
        if (!anyOpen) {
            addRun(curve, true);
            continue;
        }
        // Start at an open point so that every run is whole.
        std::size_t first = 0;
        while (!open[first]) ++first;
        std::vector<Vector3> run;
        // Starts behind the open point and comes back to it last, which closes the final run. With
        // n = 6 and first = 2 the order is 3, 4, 5, 0, 1, 2, so a run across index 0 stays in one
        // piece.
        for (std::size_t k = 1; k <= n; ++k) {
            std::size_t i = (first + k) % n;
            if (open[i]) {
                addRun(run, false);
                run.clear();
            } else {
                run.push_back(curve[i]);
            }
        }
        addRun(run, false);
    }
    AddMeshObject("Barriers", std::move(barriers), BarrierMaterial, Platform::Layers::NameToLayer("Default"), true);
}

void TrackLayout::BuildGround(const TrackLine& line) {
    Platform::MeshFilter* filter = Ground.Get();
    Platform::Shapes::Plane plane;
    float side = line.MapSide();
    plane.Size = {side, side};
    // Cells of about 8 m: a side of 200 gives 25 segments. Sides under 8 m still get one, and from
    // 320 m on the count stays at 40 and the cells grow.
    plane.Segments = std::clamp(static_cast<int>(side / 8.0f), 1, 40);
    plane.UvScale = GroundUvScale;
    auto mesh = Platform::Shapes::Build(plane);
    // Moved under the map's middle, in the ground object's own space.
    Vector3 centre = filter->Owner().InverseTransformPoint(line.MapCentre());
    // Only x and z are shifted, so the ground keeps the height of its own object.
    for (Vector3& v : mesh->Vertices) v += Vector3(centre.x, 0.0f, centre.z);
    mesh->MarkChanged();
    mesh->Name = "Ground";
    Platform::Mesh& kept = *meshes.emplace_back(std::move(mesh));
    filter->Mesh = Platform::Ref<Platform::Mesh>(&kept);
}

void TrackLayout::BuildNodes(const TrackLine& line) {
    int index = 0;
    for (float station : line.Stations(NodeSpacing)) {
        TrackPose pose = line.PoseAt(station);
        Platform::SceneObject& node = GetWorld()->CreateObject("Node" + std::to_string(++index), Path.Get());
        // Nodes stand half a metre above the road and face along the line.
        node.SetPose(pose.Position + Vector3(0.0f, RoadHeight + 0.5f, 0.0f), Facing(pose.Forward));
    }
}

void TrackLayout::BuildCheckpoints(const TrackLine& line) {
    if (!CheckpointTemplate) {
        Platform::Log::Warning(
            Platform::Format("{0} has no checkpoint template; no checkpoints are laid.", DebugName()));
        return;
    }
    // Reaches from one barrier's inner face to the other's: width 10 and offset 1 give 12 m, which
    // leaves no way past beside the box.
    float across = line.Width + 2.0f * BarrierOffset;
    int index = 0;
    for (float station : line.Stations(CheckpointSpacing)) {
        TrackPose pose = line.PoseAt(station);
        Platform::SceneObject& checkpoint = GetWorld()->Instantiate(*CheckpointTemplate, Checkpoints.Get());
        checkpoint.Name = "Checkpoint" + std::to_string(++index);
        checkpoint.SetPose(pose.Position + Vector3(0.0f, RoadHeight, 0.0f), Facing(pose.Forward));
        if (auto* box = checkpoint.GetComponent<Platform::BoxCollider>()) {
            box->Size = {across, CheckpointHeight, CheckpointDepth};
            // The checkpoint's origin is at road level, so the box is raised by half its height to
            // stand on the road.
            box->Center = {0.0f, CheckpointHeight * 0.5f, 0.0f};
        }
    }
}

void TrackLayout::BuildGrid(const TrackLine& line) {
    auto* mode = GetComponent<TessaroEngine::Gameplay::GameMode>();
    // Decided before the loop, since the first place added would make the list non-empty. A mode
    // with spawn points of its own keeps them, and the places are created all the same.
    bool fill = mode && mode->SpawnPoints.empty();
    for (int slot = 0; slot < GridSlots; ++slot) {
        // Two slots to a row: with a start of 6 m and a spacing of 8 m, slots 0 to 3 stand 6, 10,
        // 14 and 18 m back.
        int row = slot / 2;
        // On a 10 m road the slots lie 2.2 m to either side of the centre line, even ones on the
        // negative side.
        float lateral = (slot % 2 == 0 ? -1.0f : 1.0f) * line.Width * 0.22f;
        // Rows are staggered, as on a real grid, so that nobody starts nose to tail.
        float back = GridStart + static_cast<float>(row) * GridSpacing + (slot % 2 == 0 ? 0.0f : GridSpacing * 0.5f);
        // The grid lies behind the line's start, hence the negative distance.
        TrackPose pose = line.PoseAt(-back);
        Platform::SceneObject& place = GetWorld()->CreateObject("Spawn" + std::to_string(slot + 1), Grid.Get());
        place.SetPose(pose.Position + Across(pose.Forward) * lateral + Vector3(0.0f, RoadHeight + 0.05f, 0.0f),
                      Facing(pose.Forward));
        if (fill) mode->SpawnPoints.emplace_back(&place);
    }
}

}  // namespace Velmora::Gameplay::Track
