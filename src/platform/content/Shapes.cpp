/*
 * Turns shape descriptions into triangle meshes. BuildFromNode hands a node to BuildOne, which
 * picks a shape type by its text; Read fills that type's record from the map and calls the
 * matching Build, while a Group builds its parts recursively and merges them with Mesh::Append.
 * Each Build feeds triangles to a Builder and ends with Finish, which makes vertices, normals, uvs
 * and colours in a flat or a smooth style. A Build need not care about the order of its corners,
 * but its hint must point out of the solid.
 */
#include "platform/content/Shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"

namespace Platform::Shapes {
namespace {

/// Collects triangles, turning each to face its outward hint, then finishes the mesh in the chosen style.
class Builder {
public:
    // The cross product points to the side from which a, b, c run clockwise, so a negative dot
    // with the hint means the triangle faces inward; b and c then change places together with
    // their uvs. Only the sign of the dot counts, so hints need not be unit length. A hint at
    // right angles to the normal leaves the order as given.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, Vector2 ua = {}, Vector2 ub = {},
                  Vector2 uc = {}) {
        Vector3 n = Math::Cross(b - a, c - a);
        // The cross product's length is twice the area, so triangles below about 5e-8 in area are
        // dropped. The Build functions depend on this: a quad with two neighbouring corners on one
        // point, as at a lathe's axis, loses one half and keeps the other.
        if (Math::SqrMagnitude(n) < 1e-14f) return;
        if (Math::Dot(n, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
        }
        triangles.push_back({{a, b, c}, {ua, ub, uc}});
    }
    /// A quad p0 p1 p2 p3 around its edge, split along p0-p2.
    void Quad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& outward,
              Vector2 u0 = {}, Vector2 u1 = {}, Vector2 u2 = {}, Vector2 u3 = {}) {
        Triangle(p0, p1, p2, outward, u0, u1, u2);
        Triangle(p0, p2, p3, outward, u0, u2, u3);
    }
    // Without this call the uvs passed to Triangle are ignored and Finish projects its own with
    // BoxUv.
    void UseExplicitUvs() { explicitUvs = true; }

    // Flat style gives each triangle three vertices of its own with the face normal; smooth style
    // welds corners and lets RecalculateNormals blend the faces around them. With no triangles the
    // result is still a mesh with one empty sub-mesh, which is what a Build returns when its input
    // is too short to use.
    std::unique_ptr<Mesh> Finish(const Style& style) {
        auto mesh = std::make_unique<Mesh>();
        mesh->SubMeshes.resize(1);
        auto& indices = mesh->SubMeshes[0];
        if (style.Flat) {
            for (const Tri& t : triangles) {
                Vector3 n = Math::Normalized(Math::Cross(t.P[1] - t.P[0], t.P[2] - t.P[0]));
                for (int i = 0; i < 3; ++i) {
                    indices.push_back(static_cast<std::uint32_t>(mesh->Vertices.size()));
                    mesh->Vertices.push_back(t.P[i]);
                    mesh->Normals.push_back(n);
                    mesh->Uvs.push_back(explicitUvs ? t.Uv[i] * style.UvScale : BoxUv(t.P[i], n, style.UvScale));
                }
            }
        } else {
            // Weld equal positions so that normals are shared.
            std::vector<std::pair<Vector3, std::uint32_t>> seen;
            // Returns an earlier vertex within 1e-5 of p, or adds a new one. With explicit uvs the
            // uv has to match as well, so where a looped strip closes, v = 0 and v = total stay
            // two vertices at one place.
            auto vertex = [&](const Vector3& p, const Vector2& uv) {
                for (const auto& [q, index] : seen) {
                    if (Math::SqrMagnitude(p - q) < 1e-10f &&
                        (!explicitUvs || mesh->Uvs[index] == uv * style.UvScale)) {
                        return index;
                    }
                }
                auto index = static_cast<std::uint32_t>(mesh->Vertices.size());
                mesh->Vertices.push_back(p);
                mesh->Uvs.push_back(uv * style.UvScale);
                seen.emplace_back(p, index);
                return index;
            };
            for (const Tri& t : triangles) {
                for (int i = 0; i < 3; ++i) indices.push_back(vertex(t.P[i], t.Uv[i]));
            }
            mesh->RecalculateNormals();
            // BoxUv picks its plane from the finished normals, so this has to follow
            // RecalculateNormals. The uvs pushed while welding only kept Uvs as long as Vertices.
            if (!explicitUvs) {
                for (std::size_t i = 0; i < mesh->Vertices.size(); ++i) {
                    mesh->Uvs[i] = BoxUv(mesh->Vertices[i], mesh->Normals[i], style.UvScale);
                }
            }
        }
        mesh->Colors.assign(mesh->Vertices.size(), style.Tint);
        // The arrays were filled directly, so the bounds stay at their default until this call.
        mesh->MarkChanged();
        return mesh;
    }

private:
    struct Tri {
        Vector3 P[3];
        Vector2 Uv[3];
    };
    // Drops the axis the normal leans on most and maps the other two coordinates. For n = (0.6,
    // 0.8, 0) y wins and the uv is (x, z) * scale; ties go to y first, then x.
    static Vector2 BoxUv(const Vector3& p, const Vector3& n, float scale) {
        Vector3 a = glm::abs(n);
        if (a.y >= a.x && a.y >= a.z) return Vector2(p.x, p.z) * scale;
        if (a.x >= a.z) return Vector2(p.z, p.y) * scale;
        return Vector2(p.x, p.y) * scale;
    }
    std::vector<Tri> triangles;
    bool explicitUvs = false;
};

// Shoelace sum: positive when the points run counter-clockwise with x right and y up, negative
// when clockwise. The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1. An empty
// polygon gives 0.
float SignedArea(const std::vector<Vector2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

/// Ear clipping of a simple polygon; triangles as index triples.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<std::array<std::size_t, 3>> result;
    // A point repeated in a row (sections whose points meet) is taken once.
    auto same = [&](std::size_t a, std::size_t b) {
        Vector2 d = polygon[a] - polygon[b];
        return d.x * d.x + d.y * d.y < 1e-12f;
    };
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (left.empty() || !same(left.back(), i)) left.push_back(i);
    }
    while (left.size() > 1 && same(left.back(), left.front())) left.pop_back();
    // The ear test below expects left turns, so a clockwise outline is walked backwards. Only the
    // order in left changes; its entries still index the caller's polygon, which lets Build use
    // the triples on a 3D ring with the same points.
    if (SignedArea(polygon) < 0.0f) std::reverse(left.begin(), left.end());
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::size_t guard = 0;
    while (left.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            // A right turn or a straight run at b is no ear; a triangle there would lie outside
            // the polygon or have no area.
            if (cross(a, b, c) <= 1e-9f) continue;
            bool inside = false;
            for (std::size_t k : left) {
                // Points at the same place as a corner are passed over. The test below counts
                // points on an edge as inside, so a repeated corner would otherwise block its own
                // ear.
                if (k == ia || k == ib || k == ic || same(k, ia) || same(k, ib) || same(k, ic)) continue;
                const Vector2& p = polygon[k];
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            result.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // When a whole pass finds no ear, the triangles cut so far are all the caller gets.
        if (!clipped) break;
    }
    // Fewer than three distinct points give an empty result.
    if (left.size() == 3) result.push_back({left[0], left[1], left[2]});
    return result;
}

/// Maps a 2D outline point and a depth onto the axes of an extrusion.
Vector3 OnAxis(const std::string& axis, const Vector2& p, float depth) {
    // X and Y swap two coordinates, which mirrors the outline and reverses its winding; callers
    // leave it to Builder::Triangle to turn the faces back. Any text other than X or Y means Z.
    if (axis == "X") return {depth, p.y, p.x};
    if (axis == "Y") return {p.x, depth, p.y};
    return {p.x, p.y, depth};
}

// Has to agree with OnAxis, including the fallback to Z: outline point (0, 0) at depth d must land
// on this vector times d, or caps and bevels would get hints along the wrong axis.
Vector3 AxisVector(const std::string& axis) {
    if (axis == "X") return Math::Right;
    if (axis == "Y") return Math::Up;
    return Math::Forward;
}

// Number of equal cells no longer than spacing, within 1 to 256. The small subtraction stops
// rounding from adding a cell: 3.00001 / 1 still gives 3, while 2.5 / 1 gives 3 as well. Zero or
// negative spacing means no splitting.
int Cells(float length, float spacing) {
    if (spacing <= 0.0f) return 1;
    return std::clamp(static_cast<int>(std::ceil(length / spacing - 1e-4f)), 1, 256);
}

}  // namespace

// Pairs each text key with its member. Read removes shape, Name, Position, Rotation and Scale
// before the record is filled, so a shape's own field under one of those keys would never be set
// from its map.
void Box::Describe(Fields<Box>& f) {
    f.Add("Size", &Box::Size).Add("Center", &Box::Center).Add("Spacing", &Box::Spacing);
    f.Add("Hidden", &Box::Hidden);
    DescribeStyle(f);
}

void Lathe::Describe(Fields<Lathe>& f) {
    f.Add("Profile", &Lathe::Profile).Add("Segments", &Lathe::Segments).Add("Sweep", &Lathe::Sweep);
    f.Add("Caps", &Lathe::Caps).Add("Axis", &Lathe::Axis);
    DescribeStyle(f);
}

void Extrusion::Describe(Fields<Extrusion>& f) {
    f.Add("Outline", &Extrusion::Outline).Add("Depth", &Extrusion::Depth).Add("Axis", &Extrusion::Axis);
    f.Add("Caps", &Extrusion::Caps).Add("Bevel", &Extrusion::Bevel);
    DescribeStyle(f);
}

// Scale is usable as a key here because sections sit inside a Loft's Sections, and Read filters
// only the top level of a shape's map.
void LoftSection::Describe(Fields<LoftSection>& f) {
    f.Add("Z", &LoftSection::Z).Add("Points", &LoftSection::Points).Add("Offset", &LoftSection::Offset);
    f.Add("Scale", &LoftSection::Scale);
}

void Loft::Describe(Fields<Loft>& f) {
    f.Add("Sections", &Loft::Sections).Add("Closed", &Loft::Closed).Add("Caps", &Loft::Caps);
    f.Add("Mirror", &Loft::Mirror).Add("Subdivide", &Loft::Subdivide);
    DescribeStyle(f);
}

void Strip::Describe(Fields<Strip>& f) {
    f.Add("Path", &Strip::Path).Add("Profile", &Strip::Profile).Add("Loop", &Strip::Loop);
    f.Add("Spacing", &Strip::Spacing);
    DescribeStyle(f);
}

void Plane::Describe(Fields<Plane>& f) {
    f.Add("Size", &Plane::Size).Add("Segments", &Plane::Segments);
    DescribeStyle(f);
}

std::unique_ptr<Mesh> Build(const Box& shape) {
    Builder builder;
    Vector3 h = shape.Size * 0.5f;
    // Each face: its normal and two edge axes.
    struct Face {
        Vector3 Normal, U, V;
    };
    // In the order of BoxFace.
    const Face faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (int f = 0; f < 6; ++f) {
        // The table index is cast to BoxFace, so the table above and the enum have to change
        // together.
        if (std::find(shape.Hidden.begin(), shape.Hidden.end(), static_cast<BoxFace>(f)) != shape.Hidden.end()) {
            continue;
        }
        const Face& face = faces[f];
        // The edge axes are unit axes, so each dot picks out one side of the box. With Size (4, 2,
        // 1) and Spacing 1 the first face gets lu = 1 and lv = 2, hence 1 by 2 cells.
        float lu = Math::Dot(glm::abs(face.U), shape.Size);
        float lv = Math::Dot(glm::abs(face.V), shape.Size);
        int nu = Cells(lu, shape.Spacing);
        int nv = Cells(lv, shape.Spacing);
        // The face's corner at the low end of U and V. Normal * h multiplies by component, which
        // moves from the centre out to the face's plane.
        Vector3 origin = shape.Center + face.Normal * h - face.U * (lu * 0.5f) - face.V * (lv * 0.5f);
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                // Neighbouring cells work out a shared corner from the same a and b, so both get
                // exactly the same point and the grid has no cracks.
                auto at = [&](int a, int b) {
                    return origin + face.U * (lu * static_cast<float>(a) / static_cast<float>(nu)) +
                           face.V * (lv * static_cast<float>(b) / static_cast<float>(nv));
                };
                builder.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), face.Normal);
            }
        }
    }
    return builder.Finish(shape);
}

std::unique_ptr<Mesh> Build(const Lathe& shape) {
    Builder builder;
    // Segments divides the sweep, not a full turn: a Sweep of 90 with 8 segments gives steps of
    // 11.25 degrees.
    int segments = std::clamp(shape.Segments, 3, 256);
    float sweep = Math::Clamp(shape.Sweep, 1.0f, 360.0f) * Math::Deg2Rad;
    Vector3 axis = AxisVector(shape.Axis);
    // Two directions across the axis.
    Vector3 across1 = shape.Axis == "Y" ? Math::Right : (shape.Axis == "X" ? Math::Up : Math::Right);
    // Completes a right-angled frame around the axis. For Y this is Right x Up = (0, 0, 1), so
    // angles run from x toward z.
    Vector3 across2 = Math::Cross(across1, axis);
    // In a profile point, x is the distance from the axis and y the position along it.
    auto point = [&](const Vector2& p, float angle) {
        return (across1 * std::cos(angle) + across2 * std::sin(angle)) * p.x + axis * p.y;
    };
    auto radial = [&](float angle) { return across1 * std::cos(angle) + across2 * std::sin(angle); };
    const auto& profile = shape.Profile;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 a = profile[i], b = profile[i + 1];
        // The solid lies to the left of the profile's travel; the surface faces right of it.
        Vector2 out(b.y - a.y, -(b.x - a.x));
        for (int s = 0; s < segments; ++s) {
            float t0 = sweep * static_cast<float>(s) / static_cast<float>(segments);
            float t1 = sweep * static_cast<float>(s + 1) / static_cast<float>(segments);
            // A rising wall from (1, 0) to (1, 2) has out = (2, 0), which points away from the
            // axis. The middle angle is used so that the hint suits both ends of the quad.
            Vector3 hint = radial((t0 + t1) * 0.5f) * out.x + axis * out.y;
            builder.Quad(point(a, t0), point(a, t1), point(b, t1), point(b, t0), hint);
        }
    }
    if (shape.Caps && !profile.empty()) {
        // Closes one end with a fan around the axis point. An end that already lies on the axis
        // needs none. The directions passed below expect the profile to run from the low end of
        // the axis to the high end.
        auto cap = [&](const Vector2& p, float direction) {
            if (p.x <= 1e-5f) return;
            for (int s = 0; s < segments; ++s) {
                float t0 = sweep * static_cast<float>(s) / static_cast<float>(segments);
                float t1 = sweep * static_cast<float>(s + 1) / static_cast<float>(segments);
                builder.Triangle(axis * p.y, point(p, t0), point(p, t1), axis * direction);
            }
        };
        cap(profile.front(), -1.0f);
        cap(profile.back(), 1.0f);
    }
    return builder.Finish(shape);
}

std::unique_ptr<Mesh> Build(const Extrusion& shape) {
    Builder builder;
    const auto& outline = shape.Outline;
    if (outline.size() < 3) return builder.Finish(shape);
    float half = shape.Depth * 0.5f;
    bool ccw = SignedArea(outline) > 0.0f;
    Vector3 axis = AxisVector(shape.Axis);
    // Leaves at least a tenth of the half depth to the straight sides: with Depth 2 and Bevel 5,
    // half is 1, inset is 0.9 and the sides run from -0.1 to 0.1.
    float inset = std::min(shape.Bevel, half * 0.9f);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        Vector2 e = b - a;
        // Outward is right of travel on a counter-clockwise outline and left of it on a clockwise
        // one: a bottom edge e = (1, 0) running counter-clockwise gives (0, -1).
        Vector2 out = ccw ? Vector2(e.y, -e.x) : Vector2(-e.y, e.x);
        Vector3 hint = OnAxis(shape.Axis, out, 0.0f);
        builder.Quad(OnAxis(shape.Axis, a, -half + inset), OnAxis(shape.Axis, b, -half + inset),
                     OnAxis(shape.Axis, b, half - inset), OnAxis(shape.Axis, a, half - inset), hint);
    }
    if (shape.Caps) {
        // A bevel shrinks the caps toward the outline's centre.
        Vector2 centre(0.0f);
        for (const Vector2& p : outline) centre += p;
        centre /= static_cast<float>(outline.size());
        std::vector<Vector2> capOutline = outline;
        if (inset > 0.0f) {
            // Each point moves by inset along the line to the average of the points, not square to
            // its edges. On a square around the origin with inset 0.1, corner (1, 1) goes to about
            // (0.93, 0.93), so the edges draw in by about 0.07.
            for (Vector2& p : capOutline) p = p + Math::Normalized(centre - p) * inset;
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const Vector2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
                const Vector2 &ca = capOutline[i], &cb = capOutline[(i + 1) % outline.size()];
                for (float side : {-1.0f, 1.0f}) {
                    Vector2 e = b - a;
                    Vector2 out = ccw ? Vector2(e.y, -e.x) : Vector2(-e.y, e.x);
                    // The bevel faces both outward and along the axis. Normalizing out gives the
                    // two parts equal weight; otherwise a long edge would drown the axis part and
                    // a very short one would vanish beside it.
                    Vector3 hint = OnAxis(shape.Axis, Math::Normalized(out), 0.0f) + axis * side;
                    builder.Quad(OnAxis(shape.Axis, a, side * (half - inset)),
                                 OnAxis(shape.Axis, b, side * (half - inset)), OnAxis(shape.Axis, cb, side * half),
                                 OnAxis(shape.Axis, ca, side * half), hint);
                }
            }
        }
        // One triangulation serves both ends, since the hint turns the triangles the right way for
        // each side.
        for (const auto& tri : Triangulate(capOutline)) {
            for (float side : {-1.0f, 1.0f}) {
                builder.Triangle(OnAxis(shape.Axis, capOutline[tri[0]], side * half),
                                 OnAxis(shape.Axis, capOutline[tri[1]], side * half),
                                 OnAxis(shape.Axis, capOutline[tri[2]], side * half), axis * side);
            }
        }
    }
    return builder.Finish(shape);
}

std::unique_ptr<Mesh> Build(const Loft& shape) {
    Builder builder;
    // Each ring: the section's points in 3D, the left half mirrored in when asked.
    std::vector<std::vector<Vector3>> rings;
    // Scale applies before Offset, and mirroring comes after both, so the mirror plane is x = 0 of
    // the mesh and not the section's own centre.
    auto ringOf = [&](const LoftSection& section) {
        std::vector<Vector2> points;
        for (const Vector2& p : section.Points) points.push_back(p * section.Scale + section.Offset);
        if (shape.Mirror) {
            std::vector<Vector2> full = points;
            // Walking back over the points keeps the ring in one continuous order. (0,0), (-1,0),
            // (-1,1), (0,1) gains (1,1) and (1,0) and becomes a ring of six.
            for (auto it = points.rbegin(); it != points.rend(); ++it) {
                if (std::fabs(it->x) < 1e-5f) continue;  // points on the centre line are shared
                full.push_back({-it->x, it->y});
            }
            points = std::move(full);
        }
        std::vector<Vector3> ring;
        for (const Vector2& p : points) ring.push_back({p.x, p.y, section.Z});
        return ring;
    };
    for (std::size_t s = 0; s < shape.Sections.size(); ++s) {
        std::vector<Vector3> ring = ringOf(shape.Sections[s]);
        // Rings are joined point by point, so all of them need the same count after mirroring. No
        // triangle has been added yet, so a mismatch gives an empty mesh rather than part of a
        // loft.
        if (!rings.empty() && ring.size() != rings.back().size()) return builder.Finish(shape);
        if (!rings.empty() && shape.Subdivide > 0) {
            // Copied because the pushes below change what rings.back() refers to and may move the
            // storage.
            std::vector<Vector3> previous = rings.back();
            for (int k = 1; k <= shape.Subdivide; ++k) {
                // Subdivide counts the rings added between two sections: 3 gives t = 0.25, 0.5 and
                // 0.75. The end values are left out because the sections themselves supply them.
                float t = static_cast<float>(k) / static_cast<float>(shape.Subdivide + 1);
                std::vector<Vector3> between;
                for (std::size_t i = 0; i < ring.size(); ++i)
                    between.push_back(Math::LerpUnclamped(previous[i], ring[i], t));
                rings.push_back(std::move(between));
            }
        }
        rings.push_back(std::move(ring));
    }
    if (rings.size() < 2 || rings[0].size() < 2) return builder.Finish(shape);
    // The outward side of each edge follows the winding of the first section.
    std::vector<Vector2> flat;
    for (const Vector3& p : rings[0]) flat.push_back({p.x, p.y});
    bool ccw = SignedArea(flat) > 0.0f;
    std::size_t count = rings[0].size();
    // An open loft leaves out the edge from the last point back to the first, though SignedArea
    // still closes the outline to judge its winding.
    std::size_t edges = shape.Closed ? count : count - 1;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        // Two sections at one Z make a step (a wheel arch's edge, a cabin's back): its faces look back where the
        // next section stands out, forward where it draws in. Points that do not move leave no face there.
        bool step = std::fabs(rings[r + 1][0].z - rings[r][0].z) < 1e-5f;
        for (std::size_t i = 0; i < edges; ++i) {
            std::size_t j = (i + 1) % count;
            // The sum of the edge on both rings, so that a direction remains when one ring shrinks
            // to a point. Its length does not matter to the hint.
            Vector3 e = (rings[r][j] + rings[r + 1][j]) - (rings[r][i] + rings[r + 1][i]);
            Vector3 hint = ccw ? Vector3(e.y, -e.x, 0) : Vector3(-e.y, e.x, 0);
            if (step) {
                // Twice the movement of the edge's middle from one ring to the next; its dot with
                // the outward hint tells whether the outline grows or shrinks there.
                Vector3 moved = (rings[r + 1][i] + rings[r + 1][j]) - (rings[r][i] + rings[r][j]);
                hint = Math::Dot(moved, hint) > 0.0f ? Math::Back : Math::Forward;
            }
            builder.Quad(rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i], hint);
        }
    }
    // The first ring is capped facing back and the last facing forward, so sections have to be
    // listed by rising Z for the caps to look outward.
    if (shape.Caps && shape.Closed) {
        for (const auto& tri : Triangulate(flat)) {
            builder.Triangle(rings.front()[tri[0]], rings.front()[tri[1]], rings.front()[tri[2]], Math::Back);
        }
        std::vector<Vector2> last;
        for (const Vector3& p : rings.back()) last.push_back({p.x, p.y});
        for (const auto& tri : Triangulate(last)) {
            builder.Triangle(rings.back()[tri[0]], rings.back()[tri[1]], rings.back()[tri[2]], Math::Forward);
        }
    }
    return builder.Finish(shape);
}

// Splits each leg evenly and keeps every original point, so corners are not cut. A leg of 10 with
// spacing 4 becomes 3 steps of about 3.33. Without a positive spacing or a second point the path
// comes back unchanged.
std::vector<Vector3> Resample(const std::vector<Vector3>& path, float spacing, bool loop) {
    if (spacing <= 0.0f || path.size() < 2) return path;
    std::vector<Vector3> points = path;
    if (loop) points.push_back(path.front());
    std::vector<Vector3> result{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        float length = Math::Distance(points[i], points[i + 1]);
        int steps = Cells(length, spacing);
        for (int k = 1; k <= steps; ++k) {
            result.push_back(
                Math::LerpUnclamped(points[i], points[i + 1], static_cast<float>(k) / static_cast<float>(steps)));
        }
    }
    // The closing leg ends on the first point again; it is removed because Build wraps from the
    // last point to the first by index.
    if (loop) result.pop_back();
    return result;
}

std::unique_ptr<Mesh> Build(const Strip& shape) {
    Builder builder;
    // u is the length along the profile and v the length along the path, so a texture follows the
    // strip round bends instead of being projected from above.
    builder.UseExplicitUvs();
    std::vector<Vector3> path = Resample(shape.Path, shape.Spacing, shape.Loop);
    if (path.size() < 2 || shape.Profile.size() < 2) return builder.Finish(shape);
    std::size_t n = path.size();
    // A frame at every point: along the path, across it (flat), up.
    std::vector<Vector3> across(n);
    std::vector<float> distance(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its neighbours on both sides, so the two segments
        // that meet there share one cross-section and leave no gap. The ends of an open path fall
        // back on their single leg.
        Vector3 prev = i > 0 ? path[i - 1] : (shape.Loop ? path[n - 1] : path[i]);
        Vector3 next = i + 1 < n ? path[i + 1] : (shape.Loop ? path[0] : path[i]);
        Vector3 along = Math::Normalized(next - prev);
        // Crossing with Up keeps this vector level even on a slope, so the profile stays upright
        // and does not bank.
        across[i] = Math::Normalized(Math::Cross(Math::Up, along));
        if (i > 0) distance[i] = distance[i - 1] + Math::Distance(path[i], path[i - 1]);
    }
    auto at = [&](std::size_t i, const Vector2& p) { return path[i] + across[i] * p.x + Math::Up * p.y; };
    std::size_t segments = shape.Loop ? n : n - 1;
    float total = distance.back() + (shape.Loop ? Math::Distance(path.back(), path.front()) : 0.0f);
    std::vector<float> acrossU(shape.Profile.size(), 0.0f);
    for (std::size_t k = 1; k < shape.Profile.size(); ++k) {
        acrossU[k] = acrossU[k - 1] + Math::Magnitude(shape.Profile[k] - shape.Profile[k - 1]);
    }
    for (std::size_t s = 0; s < segments; ++s) {
        std::size_t a = s, b = (s + 1) % n;
        float va = distance[a];
        // On the closing segment b wraps to 0, whose distance is 0. Using total keeps v rising: a
        // square loop with sides of 10 ends with v from 30 to 40 instead of running back from 30
        // to 0.
        float vb = b == 0 ? total : distance[b];
        for (std::size_t k = 0; k + 1 < shape.Profile.size(); ++k) {
            Vector2 p = shape.Profile[k], q = shape.Profile[k + 1];
            // The profile runs left to right over the top: the surface faces left of its travel.
            Vector2 out(-(q.y - p.y), q.x - p.x);
            // A flat profile piece from (-2, 0) to (2, 0) has out = (0, 4), which points up. The
            // across vectors of both ends are averaged to suit the whole segment.
            Vector3 hint = (across[a] + across[b]) * 0.5f * out.x + Math::Up * out.y;
            builder.Quad(at(a, p), at(a, q), at(b, q), at(b, p), hint, {acrossU[k], va}, {acrossU[k + 1], va},
                         {acrossU[k + 1], vb}, {acrossU[k], vb});
        }
    }
    return builder.Finish(shape);
}

std::unique_ptr<Mesh> Build(const Plane& shape) {
    Builder builder;
    // Counts cells along one side, so the upper limit of 512 makes 2 * 512 * 512 = 524288
    // triangles.
    int n = std::clamp(shape.Segments, 1, 512);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            auto at = [&](int a, int b) {
                // The factor runs from -0.5 to 0.5, which centres the plane on the origin: Size.x
                // = 10, n = 4 and a = 1 give x = -2.5.
                return Vector3(shape.Size.x * (static_cast<float>(a) / n - 0.5f), 0.0f,
                               shape.Size.y * (static_cast<float>(b) / n - 0.5f));
            };
            builder.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), Math::Up);
        }
    }
    return builder.Finish(shape);
}

namespace {

// Fills a record of type S from the map and builds it through the matching Build overload; a
// record that cannot be read gives null. The keys filtered out below belong to BuildOne,
// BuildFromNode and BuildGroup, not to the record.
template <class S>
std::unique_ptr<Mesh> Read(const Node& description, LoadContext& context, std::string_view kind) {
    S shape;
    Node fields = Node::MakeMap();
    // The filtered copy takes over the original's file position, so that it still refers to the
    // place the shape was written.
    fields.SetMark(description.FileHandle(), description.Line(), description.Column());
    for (const auto& [key, value] : description.Entries()) {
        if (key != "shape" && key != "Name" && key != "Position" && key != "Rotation" && key != "Scale") {
            fields.Set(key, value);
        }
    }
    if (!RecordFields<S>().ReadMap(&shape, fields, context, kind)) return nullptr;
    return Build(shape);
}

// Declared ahead because BuildGroup and BuildOne call each other, which is also what lets a Group
// contain Groups.
std::unique_ptr<Mesh> BuildOne(const Node& description, LoadContext& context);

std::unique_ptr<Mesh> BuildGroup(const Node& description, LoadContext& context) {
    const Node* parts = description.Find("Parts");
    if (!parts || !parts->IsSequence()) {
        context.Fail(description, "a Group has a list of Parts");
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    for (const Node& part : parts->Items()) {
        std::unique_ptr<Mesh> piece = BuildOne(part, context);
        // A part without a mesh is left out and the rest are still built, so a Group can return a
        // mesh even though some of its parts failed.
        if (!piece) continue;
        // These values stand when a part leaves a key out; scale has to start at 1, or such a part
        // would shrink to nothing.
        Vector3 position(0.0f), rotation(0.0f), scale(1.0f);
        if (const Node* p = part.Find("Position")) Detail::ReadFloats(*p, &position[0], 3, context, "a position");
        if (const Node* r = part.Find("Rotation")) Detail::ReadFloats(*r, &rotation[0], 3, context, "angles");
        if (const Node* s = part.Find("Scale")) Detail::ReadFloats(*s, &scale[0], 3, context, "a scale");
        // Uses the default sub-mesh 0, so the whole group shares one index list and thus one
        // material; parts still differ through their vertex colours. A nested Group arrives with
        // its own parts already placed, so the transforms add up from the inside out.
        mesh->Append(*piece, Math::Compose(position, Math::Euler(rotation), scale));
    }
    return mesh;
}

std::unique_ptr<Mesh> BuildOne(const Node& description, LoadContext& context) {
    // Find is called only on a map; anything else ends in the failure below, as does a shape key
    // that is not a plain value.
    const Node* kind = description.IsMap() ? description.Find("shape") : nullptr;
    if (!kind || !kind->IsScalar()) {
        context.Fail(description,
                     "a shape is a map with \"shape\": Box, Lathe, Extrusion, Loft, Strip, Plane or Group");
        return nullptr;
    }
    const std::string& name = kind->Text();
    if (name == "Box") return Read<Box>(description, context, name);
    if (name == "Lathe") return Read<Lathe>(description, context, name);
    if (name == "Extrusion") return Read<Extrusion>(description, context, name);
    if (name == "Loft") return Read<Loft>(description, context, name);
    if (name == "Strip") return Read<Strip>(description, context, name);
    if (name == "Plane") return Read<Plane>(description, context, name);
    if (name == "Group") return BuildGroup(description, context);
    context.Fail(*kind, Format("unknown shape \"{0}\"", name));
    return nullptr;
}

}  // namespace

std::unique_ptr<Mesh> BuildFromNode(const Node& description, LoadContext& context) {
    auto mesh = BuildOne(description, context);
    if (mesh) {
        const Node* name = description.Find("Name");
        // A mesh exists only if BuildOne found a scalar shape key, so the second Find cannot
        // return null here. Names on the parts of a Group are not used.
        mesh->Name = name && name->IsScalar() ? name->Text() : description.Find("shape")->Text();
    }
    return mesh;
}

}  // namespace Platform::Shapes

namespace Platform {

std::span<const std::pair<std::string_view, Shapes::BoxFace>> EnumNames<Shapes::BoxFace>::Values() {
    using Shapes::BoxFace;
    // Static because the returned span only points at the array, which has to outlive the call.
    static const std::pair<std::string_view, BoxFace> names[] = {{"Right", BoxFace::Right}, {"Left", BoxFace::Left},
                                                                 {"Top", BoxFace::Top},     {"Bottom", BoxFace::Bottom},
                                                                 {"Front", BoxFace::Front}, {"Back", BoxFace::Back}};
    return names;
}

}  // namespace Platform
