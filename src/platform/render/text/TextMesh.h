#pragma once

#include <memory>
#include <string>

#include "platform/content/Mesh.h"
#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// Text in the world: a flat mesh in the object's XY plane, facing -Z, drawn with a distance-field material
/// whose main texture is the font's atlas. The mesh and its bounds follow the fields at once when read, also on
/// an inactive object and without a window.
class TextMesh : public Renderer {
public:
    std::string Text;
    Ref<Platform::Font> Font;
    float CharacterSize = 1.0f;             ///< world units an em is tall
    float LineSpacing = 1.0f;               ///< a multiple of the font's line height
    Placement Anchor = Placement::TopLeft;  ///< which point of the text block sits on the object's origin
    HorizontalAlignment Alignment = HorizontalAlignment::Left;  ///< of lines against each other
    Platform::Color Color = Platform::Color::White();
    bool RichText = true;

    TextMesh();
    ~TextMesh() override;
    static void Describe(Fields<TextMesh>& fields);

    /// Quads of the glyphs in local units, vertex colours carrying the tint and rich-text colours.
    const Mesh& GetMesh();
    /// Shader Text, main texture the font's atlas; shared by nothing else.
    Material& GetMaterial();
    /// The text block in local units (each line as tall as its line height); zero size for no text.
    Platform::Bounds GetBounds();
    /// The text block in the world.
    Platform::Bounds Bounds() const override;

protected:
    void Collect(DrawCollector& collector) override;

private:
    struct Snapshot {
        std::string Text;
        const Platform::Font* Font = nullptr;
        float CharacterSize = 0.0f;
        float LineSpacing = 0.0f;
        Placement Anchor = Placement::TopLeft;
        HorizontalAlignment Alignment = HorizontalAlignment::Left;
        Platform::Color Tint;
        bool RichText = false;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Current() const;
    void Rebuild();

    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<Material> material;
    Platform::Bounds bounds;
    Snapshot built;
    bool hasBuilt = false;
};

/// Registers the text components.
void RegisterTextTypes();

}  // namespace Platform
