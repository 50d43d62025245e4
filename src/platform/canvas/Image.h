#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/canvas/Graphic.h"
#include "platform/render/Sprite.h"

namespace Platform {

enum class ImageType {
    Simple,  ///< the sprite stretched over the rectangle
    Sliced,  ///< nine slices: the corners keep their size, edges and centre stretch
    Filled   ///< a part of the sprite, by FillAmount
};
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite, or plain colour without one, in an element's rectangle.
class Image : public Graphic {
public:
    Ref<Platform::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;  ///< simple and filled: fit the sprite's shape inside the rectangle
    bool FillCenter = true;       ///< sliced: draw the middle slice
    FillMethod Fill = FillMethod::Horizontal;
    float FillAmount = 1.0f;  ///< 0..1
    /// Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int FillOrigin = 0;
    bool FillClockwise = true;  ///< radial

    /// Canvas units a sprite pixel is worth at 100 sprite pixels a unit.
    static constexpr float ReferencePixelsPerUnit = 100.0f;

    static void Describe(Fields<Image>& fields);
    void Populate(UiBuilder& out, const GraphicContext& context) override;
    /// The sprite's own size.
    Vector2 PreferredSize() const override;

private:
    void Simple(UiBuilder& out, UiBatch& batch, Platform::Rect r, Vector4 uv, Platform::Color tint) const;
    void Sliced(UiBuilder& out, UiBatch& batch, const Platform::Rect& r, Vector4 uv, Platform::Color tint,
                float scale) const;
    void Filled(UiBuilder& out, UiBatch& batch, Platform::Rect r, Vector4 uv, Platform::Color tint) const;
};

template <>
struct EnumNames<ImageType> {
    static std::span<const std::pair<std::string_view, ImageType>> Values() {
        static constexpr std::pair<std::string_view, ImageType> values[] = {
            {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
        return values;
    }
};
template <>
struct EnumNames<FillMethod> {
    static std::span<const std::pair<std::string_view, FillMethod>> Values() {
        static constexpr std::pair<std::string_view, FillMethod> values[] = {{"Horizontal", FillMethod::Horizontal},
                                                                             {"Vertical", FillMethod::Vertical},
                                                                             {"Radial360", FillMethod::Radial360}};
        return values;
    }
};

}  // namespace Platform
