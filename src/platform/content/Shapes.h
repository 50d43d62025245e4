#pragma once

// Shapes described in text and built into meshes on loading: boxes, lathes (turned profiles: wheels, barrels,
// lamps), extrusions (an outline pushed along an axis: signs, ramps, side panels), lofts (cross-sections joined
// along Z: car bodies), strips along a line (a profile swept along a path: roads, kerbs, barriers), planes and
// groups of shapes merged into one mesh. Each can be subdivided so that vertices lie at most Spacing apart (dents
// crumple and catch the light), flat shaded for the low-poly look, tinted by vertex colour and mapped in metres.
// Front faces are clockwise seen from the front, as everywhere in the world.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Node.h"
#include "platform/content/Mesh.h"
#include "platform/scene/Fields.h"

namespace Platform::Shapes {
/// A box's faces, by the direction they face (+X right, +Y up, +Z forward).
enum class BoxFace { Right, Left, Top, Bottom, Front, Back };
}  // namespace Platform::Shapes

namespace Platform {
template <>
struct EnumNames<Shapes::BoxFace> {
    static std::span<const std::pair<std::string_view, Shapes::BoxFace>> Values();
};
}  // namespace Platform

namespace Platform::Shapes {

/// What every shape shares: written beside its own fields.
struct Style {
    Color Tint = Color::White();  ///< vertex colour
    bool Flat = true;             ///< one normal a face
    float UvScale = 1.0f;         ///< texture repeats per metre
};

template <class S>
void DescribeStyle(Fields<S>& fields) {
    fields.template Add<Color>("Tint", &S::Tint);
    fields.template Add<bool>("Flat", &S::Flat);
    fields.template Add<float>("UvScale", &S::UvScale);
}

struct Box : Style {
    Vector3 Size{1.0f};
    Vector3 Center{0.0f};
    float Spacing = 0.0f;         ///< metres between vertices at most; 0 keeps whole faces
    std::vector<BoxFace> Hidden;  ///< faces left out because another part always covers them
    static void Describe(Fields<Box>& fields);
};

struct Lathe : Style {
    std::vector<Vector2> Profile;  ///< (radius, height) from bottom to top
    int Segments = 16;
    float Sweep = 360.0f;  ///< degrees
    bool Caps = true;      ///< closes the ends where the radius is above zero
    /// The axis it turns about: "Y" (default) or "X" (wheels) or "Z".
    std::string Axis = "Y";
    static void Describe(Fields<Lathe>& fields);
};

struct Extrusion : Style {
    std::vector<Vector2> Outline;  ///< a simple polygon, either winding
    float Depth = 1.0f;            ///< metres, centred on zero
    std::string Axis = "Z";        ///< the direction it is pushed along; the outline lies across it
    bool Caps = true;
    float Bevel = 0.0f;  ///< metres the caps are inset, for a chamfered edge
    static void Describe(Fields<Extrusion>& fields);
};

struct LoftSection {
    float Z = 0.0f;
    std::vector<Vector2> Points;  ///< (x, y) around the section; all sections have the same count
    Vector2 Offset{0.0f};         ///< moves the whole section
    float Scale = 1.0f;
    static void Describe(Fields<LoftSection>& fields);
};

struct Loft : Style {
    std::vector<LoftSection> Sections;  ///< from back to front
    bool Closed = true;                 ///< each section is a loop
    bool Caps = true;                   ///< closes the first and last section
    bool Mirror = false;                ///< points give the right half (x >= 0, top to bottom); the left is mirrored
    int Subdivide = 0;                  ///< extra rings between sections
    static void Describe(Fields<Loft>& fields);
};

struct Strip : Style {
    std::vector<Vector3> Path;     ///< points along the line
    std::vector<Vector2> Profile;  ///< (across, up) of the cross-section, left to right
    bool Loop = false;             ///< the path closes on itself
    float Spacing = 0.0f;          ///< resample the path at this distance (0: as given)
    static void Describe(Fields<Strip>& fields);
};

struct Plane : Style {
    Vector2 Size{10.0f, 10.0f};  ///< x by z, facing up
    int Segments = 1;
    static void Describe(Fields<Plane>& fields);
};

std::unique_ptr<Mesh> Build(const Box& shape);
std::unique_ptr<Mesh> Build(const Lathe& shape);
std::unique_ptr<Mesh> Build(const Extrusion& shape);
std::unique_ptr<Mesh> Build(const Loft& shape);
std::unique_ptr<Mesh> Build(const Strip& shape);
std::unique_ptr<Mesh> Build(const Plane& shape);

/// Builds a mesh from a description: {shape: Box, Size: [1, 2, 3]}, or {shape: Group, Parts: [...]} where each part
/// is a shape with Position, Rotation and Scale. Faults are reported through the context; null when it failed.
std::unique_ptr<Mesh> BuildFromNode(const Node& description, LoadContext& context);

/// Points along a polyline at a fixed distance (the ends kept).
std::vector<Vector3> Resample(const std::vector<Vector3>& path, float spacing, bool loop);

}  // namespace Platform::Shapes
