#pragma once

#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/render/text/TextMesh.h"
#include "support/WorldFixture.h"

namespace Velmora::Testing {

/// A world with input and a canvas system, a 1280 x 720 window and one canvas at one pixel a unit.
class CanvasFixture : public WorldFixture {
protected:
    CanvasFixture() {
        Platform::RegisterCanvasTypes();
        Platform::RegisterTextTypes();
        subsystems.push_back(&input);
        subsystems.push_back(&canvasSystem);
        canvasSystem.SetScreen({1280, 720});
        root = &world.CreateObject("Canvas");
        canvas = &root->AddComponent<Platform::Canvas>();
    }

    /// A child element: anchors, pivot, size delta and anchored position.
    Platform::RectTransform& Element(const std::string& name, Platform::SceneObject* parent = nullptr,
                                     Platform::Vector2 anchorMin = {0, 0}, Platform::Vector2 anchorMax = {0, 0},
                                     Platform::Vector2 pivot = {0, 0}, Platform::Vector2 size = {100, 100},
                                     Platform::Vector2 position = {0, 0}) {
        Platform::SceneObject& object = world.CreateObject(name, parent ? parent : root);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.Pivot = pivot;
        rect.SizeDelta = size;
        rect.AnchoredPosition = position;
        return rect;
    }

    /// A press and a release at one point, queued in one batch as a quick tap comes from the window.
    void Tap(Platform::Vector2 at) {
        input.QueueMouseButton(0, true, at);
        input.QueueMouseButton(0, false, at);
        Frames(2);
    }

    Platform::Input input{&world};
    Platform::CanvasSystem canvasSystem{world};
    Platform::SceneObject* root = nullptr;
    Platform::Canvas* canvas = nullptr;
};

}  // namespace Velmora::Testing
