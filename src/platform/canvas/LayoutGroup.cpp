/*
 * Measures the children of rows and columns and writes their rectangles. PreferredSizeOf asks an
 * element's layout group, and the group calls PreferredSizeOf on its own children, so a
 * measurement runs down through nested groups. LayoutGroup::Apply measures the same way, then
 * overwrites the children's anchors, size and position. ContentSizeFitter::Apply instead writes
 * the measured size to the element itself.
 */
#include "platform/canvas/LayoutGroup.h"

#include <algorithm>

#include "platform/canvas/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

// Shared by PreferredSize and Apply, so the measured size and the placement count the same
// children. A disabled LayoutElement does not take its child out of the layout.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> children;
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (LayoutElement* element = child->GetComponent<LayoutElement>();
            element && element->Enabled() && element->IgnoreLayout)
            continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

/// How far along an axis the children sit in the spare room: 0 at the left or top, 1 at the right or bottom.
float AlignmentFraction(Placement placement, int axis) {
    Vector2 point = PlacementPoint(placement);
    // Layout here counts y downward from the top, so the placement point's y is flipped.
    return axis == 0 ? point.x : 1.0f - point.y;
}

}  // namespace

void Padding::Describe(Fields<Padding>& fields) {
    fields.Add("Left", &Padding::Left);
    fields.Add("Right", &Padding::Right);
    fields.Add("Top", &Padding::Top);
    fields.Add("Bottom", &Padding::Bottom);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("Padding", &LayoutGroup::Padding);
    fields.Add("Spacing", &LayoutGroup::Spacing);
    fields.Add("ChildAlignment", &LayoutGroup::ChildAlignment);
    fields.Add("ControlChildWidth", &LayoutGroup::ControlChildWidth);
    fields.Add("ControlChildHeight", &LayoutGroup::ControlChildHeight);
    fields.Add("ExpandChildWidth", &LayoutGroup::ExpandChildWidth);
    fields.Add("ExpandChildHeight", &LayoutGroup::ExpandChildHeight);
}

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("IgnoreLayout", &LayoutElement::IgnoreLayout);
    fields.Add("MinWidth", &LayoutElement::MinWidth);
    fields.Add("MinHeight", &LayoutElement::MinHeight);
}

Vector2 PreferredSizeOf(const RectTransform& element) {
    Vector2 minimum(0.0f);
    if (LayoutElement* layout = element.GetComponent<LayoutElement>(); layout && layout->Enabled())
        minimum = layout->MinSize();
    // An enabled group settles the answer here, so graphics on the same element are not asked.
    if (LayoutGroup* group = element.GetComponent<LayoutGroup>(); group && group->Enabled())
        return glm::max(group->PreferredSize(), minimum);
    Vector2 current = element.Size();
    // A negative value means that no graphic has a wish on that axis. With a best of (80, -1) and
    // a current size of (100, 30) the result is (80, 30), before the minimum is applied.
    Vector2 best(-1.0f);
    for (Graphic* graphic : element.Owner().GetComponents<Graphic>()) {
        if (graphic->Enabled()) best = glm::max(best, graphic->PreferredSize());
    }
    return glm::max(Vector2(best.x < 0.0f ? current.x : best.x, best.y < 0.0f ? current.y : best.y), minimum);
}

Vector2 LayoutGroup::PreferredSize() const {
    auto children = LaidOutChildren(Owner());
    const bool control[2] = {ControlChildWidth, ControlChildHeight};
    Vector2 size(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    int cross = 1 - axis;
    float crossLargest = 0.0f;
    for (RectTransform* child : children) {
        Vector2 preferred = PreferredSizeOf(*child);
        Vector2 current = child->Size();
        // A child whose size is not controlled counts with its current size, because Apply leaves
        // that size alone. A row with padding 10 left and right, children 50 and 70 wide and
        // spacing 8 comes to 20 + 120 + 8 = 148.
        float main = control[axis] ? preferred[axis] : current[axis];
        float across = control[cross] ? preferred[cross] : current[cross];
        size[axis] += main;
        crossLargest = std::max(crossLargest, across);
    }
    if (children.size() > 1) size[axis] += Spacing * static_cast<float>(children.size() - 1);
    size[cross] += crossLargest;
    return size;
}

void LayoutGroup::Apply() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    auto children = LaidOutChildren(Owner());
    // Leaving here also keeps the division by count below from meeting zero.
    if (children.empty()) return;
    const bool control[2] = {ControlChildWidth, ControlChildHeight};
    const bool expand[2] = {ExpandChildWidth, ExpandChildHeight};
    Vector2 own = self->Size();
    // Inner room, and where it starts measured from the top-left corner (y downward).
    Vector2 inner(own.x - Padding.Left - Padding.Right, own.y - Padding.Top - Padding.Bottom);
    Vector2 start(Padding.Left, Padding.Top);
    int cross = 1 - axis;

    std::vector<Vector2> sizes;
    float total = 0.0f;
    for (RectTransform* child : children) {
        Vector2 preferred = PreferredSizeOf(*child);
        Vector2 current = child->Size();
        Vector2 s(control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y);
        sizes.push_back(s);
        total += s[axis];
    }
    float count = static_cast<float>(children.size());
    total += Spacing * (count - 1.0f);
    float spare = inner[axis] - total;
    // With 300 units inside, children of 100 and 120 and spacing 10, spare is 70: expanding adds
    // 35 to each slot, while centred children without expansion start 35 further along. Children
    // that overflow make spare negative, which gives no extra and lets centred ones stick out
    // equally at both ends.
    float extra = expand[axis] && spare > 0.0f ? spare / count : 0.0f;
    float along = start[axis] + (extra > 0.0f ? 0.0f : spare * AlignmentFraction(ChildAlignment, axis));

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Vector2 size = sizes[i];
        float slot = size[axis] + extra;
        Vector2 offset(0.0f);
        // A controlled child fills its slot, so the alignment term below becomes zero. An
        // uncontrolled one keeps its size and is aligned within the slot.
        if (control[axis]) {
            size[axis] = slot;
        }
        offset[axis] = along + (slot - size[axis]) * AlignmentFraction(ChildAlignment, axis);
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        offset[cross] = start[cross] + (inner[cross] - size[cross]) * AlignmentFraction(ChildAlignment, cross);

        // With both anchors at one point the parent's size drops out, so SizeDelta is the child's
        // whole size.
        child.AnchorMin = child.AnchorMax = Vector2(0.0f, 1.0f);
        child.SizeDelta = size;
        // Turns a top-left offset with y downward into a pivot position with y upward. Offset (10,
        // 5), size (50, 20) and a centred pivot give (35, -15).
        child.AnchoredPosition = {offset.x + size.x * child.Pivot.x, -(offset.y + size.y * (1.0f - child.Pivot.y))};
        along += slot + Spacing;
    }
}

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("HorizontalFit", &ContentSizeFitter::HorizontalFit);
    fields.Add("VerticalFit", &ContentSizeFitter::VerticalFit);
}

// An element with neither a group nor a graphic prefers its current size, so fitting changes it
// only when its minimum is larger.
void ContentSizeFitter::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Width first: a wrapped text's height depends on it.
    if (HorizontalFit == FitMode::PreferredSize) rect->SetSize(0, PreferredSizeOf(*rect).x);
    if (VerticalFit == FitMode::PreferredSize) rect->SetSize(1, PreferredSizeOf(*rect).y);
}

}  // namespace Platform
