/*
 * Turns text and its style fields into a quad mesh, a material and local bounds, and hands them to
 * the renderer as one draw call. Every reader goes through Rebuild, which compares a snapshot of
 * the fields with the last one built and lays the text out again only when they differ. Code that
 * writes a field therefore has nothing to notify.
 */
#include "platform/render/text/TextMesh.h"

#include "platform/scene/SceneObject.h"

#include "platform/scene/Registry.h"

namespace Platform {

TextMesh::TextMesh() : mesh(std::make_unique<Mesh>()), material(std::make_unique<Material>()) {
    mesh->Name = "Text";
    material->Name = "Text";
    material->Shader = ShaderKind::Text;
    material->DoubleSided = true;
    material->CastShadows = false;
    material->ReceiveShadows = false;
}

TextMesh::~TextMesh() = default;

void TextMesh::Describe(Fields<TextMesh>& fields) {
    fields.Add("Text", &TextMesh::Text);
    fields.Add("Font", &TextMesh::Font);
    fields.Add("CharacterSize", &TextMesh::CharacterSize);
    fields.Add("LineSpacing", &TextMesh::LineSpacing);
    fields.Add("Anchor", &TextMesh::Anchor);
    fields.Add("Alignment", &TextMesh::Alignment);
    fields.Add("Color", &TextMesh::Color);
    fields.Add("RichText", &TextMesh::RichText);
}

// Values are listed in the order of Snapshot's members, which the aggregate return relies on. The
// font goes in as a pointer, so only a switch to another font object counts as a change.
TextMesh::Snapshot TextMesh::Current() const {
    return {Text, Font.Get(), CharacterSize, LineSpacing, Anchor, Alignment, Color, RichText};
}

const Mesh& TextMesh::GetMesh() {
    Rebuild();
    return *mesh;
}

Material& TextMesh::GetMaterial() {
    Rebuild();
    return *material;
}

Platform::Bounds TextMesh::GetBounds() {
    Rebuild();
    return bounds;
}

void TextMesh::Rebuild() {
    Snapshot now = Current();
    // Without hasBuilt, fields that happen to equal a default Snapshot would skip the first build.
    if (hasBuilt && now == built) return;
    built = now;
    hasBuilt = true;

    TextSettings settings;
    settings.Font = Font.Get();
    settings.Size = CharacterSize;
    settings.LineSpacing = LineSpacing;
    settings.Alignment = Alignment;
    settings.RichText = RichText;
    settings.Tint = Color;
    TextLayoutResult layout = TextLayout::Build(Text, settings, {});

    // The block lies in [0, w] x [0, h]; the anchor picks the point of it that sits on the origin.
    Vector2 anchor = PlacementPoint(Anchor);
    // Bounds starting at (1, 0) with size (4, 2) and an anchor point of (0.5, 0.5) give a shift of
    // (-3, -1), so the block runs from (-2, -1) to (2, 1).
    Vector2 shift = -layout.Bounds.Min() - layout.Bounds.Size() * anchor;

    mesh->Clear();
    mesh->Name = "Text";
    mesh->SubMeshes.assign(1, {});
    auto& indices = mesh->SubMeshes[0];
    for (const PlacedGlyph& g : layout.Glyphs) {
        // Taken before the four corners are appended, so it is the index of this glyph's first
        // vertex: the second glyph gets 4 and the triangles 4, 5, 6 and 4, 6, 7.
        auto base = static_cast<std::uint32_t>(mesh->Vertices.size());
        Vector2 lo = g.Min + shift;
        Vector2 hi = g.Max + shift;
        mesh->Vertices.insert(mesh->Vertices.end(), {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0),
                                                     Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0)});
        mesh->Uvs.insert(mesh->Uvs.end(), {Vector2(g.Uv.x, g.Uv.y), Vector2(g.Uv.x, g.Uv.w), Vector2(g.Uv.z, g.Uv.w),
                                           Vector2(g.Uv.z, g.Uv.y)});
        mesh->Colors.insert(mesh->Colors.end(), 4, g.Tint);
        mesh->Normals.insert(mesh->Normals.end(), 4, Math::Back);
        // Clockwise as seen from -Z, which is the front in this left-handed world.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->MarkChanged();

    Vector2 lo = layout.Bounds.Min() + shift;
    bounds = Bounds::FromMinMax(Vector3(lo, 0.0f), Vector3(lo + layout.Bounds.Size(), 0.0f));
    material->MainTexture = Font ? Ref<Texture>(&Font->Atlas()) : Ref<Texture>();
    // The text colour already reached the vertices through settings.Tint, so the material stays
    // white. A tint or texture set through GetMaterial lasts until the next rebuild.
    material->Tint = Platform::Color::White();
}

Platform::Bounds TextMesh::Bounds() const {
    // Reading the bounds may lay the text out again; that changes no field, only the cache.
    return ToWorld(const_cast<TextMesh*>(this)->GetBounds());
}

void TextMesh::Collect(DrawCollector& collector) {
    const Mesh& glyphs = GetMesh();
    if (glyphs.Vertices.empty()) return;
    DrawCall call;
    // The call points at the mesh this component owns, so the component must outlive its use.
    // GetMaterial and Bounds check for a rebuild again but find nothing changed.
    call.Geometry = &glyphs;
    call.Material = &GetMaterial();
    call.FallbackShader = ShaderKind::Text;
    call.Transform = Owner().LocalToWorld();
    call.WorldBounds = Bounds();
    call.CastShadows = false;
    call.ReceiveShadows = false;
    call.SortingOrder = SortingOrder;
    collector.Add(call);
}

void RegisterTextTypes() { RegisterType<TextMesh, Renderer>(); }

}  // namespace Platform
