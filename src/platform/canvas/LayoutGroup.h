#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "platform/canvas/RectTransform.h"
#include "platform/render/text/TextLayout.h"

namespace Platform {

/// Space kept inside an element's edges, in canvas units.
struct Padding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    static void Describe(Fields<Padding>& fields);
};

/// Lines its active children up in a row or a column, from the top left, in child order. The canvas applies it
/// each frame; the children's anchors become the top-left corner.
class LayoutGroup : public Component {
public:
    Platform::Padding Padding;
    float Spacing = 0.0f;  ///< canvas units between children
    Placement ChildAlignment = Placement::TopLeft;
    bool ControlChildWidth = false;  ///< set the children's width (to their preferred one, or more to expand)
    bool ControlChildHeight = false;
    bool ExpandChildWidth = false;  ///< share spare width out among the children
    bool ExpandChildHeight = false;

    static void Describe(Fields<LayoutGroup>& fields);

    /// The row's preferred size in canvas units: padding, children and spacing.
    Vector2 PreferredSize() const;
    /// Places and sizes the children.
    void Apply();

protected:
    explicit LayoutGroup(int axis) : axis(axis) {}

private:
    int axis;  ///< 0: a row, 1: a column
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

/// What an element asks of the layout around it: to be left out of its parent's row or column (a marker drawn
/// over a laid-out control, say), and a smallest size that its preferred size never falls below.
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1.0f;   ///< canvas units; negative: no minimum
    float MinHeight = -1.0f;  ///< canvas units; negative: no minimum

    static void Describe(Fields<LayoutElement>& fields);
    /// The minimum per axis, 0 where there is none.
    Vector2 MinSize() const { return {std::max(MinWidth, 0.0f), std::max(MinHeight, 0.0f)}; }
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its element to its content: a text's lines, an image's sprite or a layout group's row.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    static void Describe(Fields<ContentSizeFitter>& fields);
    void Apply();
};

/// The size an element would like in canvas units: its layout group's, else its largest graphic's, else what it
/// has now (per axis); never below its layout element's minimum.
Vector2 PreferredSizeOf(const RectTransform& element);

template <>
struct EnumNames<FitMode> {
    static std::span<const std::pair<std::string_view, FitMode>> Values() {
        static constexpr std::pair<std::string_view, FitMode> values[] = {{"Unconstrained", FitMode::Unconstrained},
                                                                          {"PreferredSize", FitMode::PreferredSize}};
        return values;
    }
};

}  // namespace Platform
