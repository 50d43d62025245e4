/*
 * Shows queued notices one after another on a strip that slides in from above the GUI camera's
 * view. OnFrame takes the first notice and starts one ShowSequence, which then moves the strip,
 * flips it to further notices and clears the state when it is done. While it runs, currentMessage
 * and isShowing stay set and keep OnFrame from starting a second one. The routines are static and
 * hold the display by handle, so they test it again after each wait: the display may have gone in
 * between.
 */
#include "game/gui/hud/CollisionFeedbackDisplay.h"

#include "engine/gameplay/GameMode.h"
#include "engine/gui/GuiComponent.h"
#include "engine/gui/GuiManager.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

namespace {

// Each flip step covers a share of the distance left, so the scale nears its target without having
// to land on it. The two end values therefore sit just short of the targets 0.1 and 1.0, and the
// loops stop there.
constexpr float FlipNarrowScale = 0.1f;
constexpr float FlipNarrowEnd = 0.11f;
constexpr float FlipWideEnd = 0.98f;
constexpr float MoveOutRise = 1.0f;  ///< world units above the start point

}  // namespace

void CollisionFeedbackDisplay::Describe(Fields<CollisionFeedbackDisplay>& fields) {
    fields.Add("MoveSpeed", &CollisionFeedbackDisplay::MoveSpeed)
        .Add("IdleTime", &CollisionFeedbackDisplay::IdleTime)
        .Add("FlipSpeed", &CollisionFeedbackDisplay::FlipSpeed)
        .Add("MovementDeadzone", &CollisionFeedbackDisplay::MovementDeadzone)
        .Add("ViewportPosition", &CollisionFeedbackDisplay::ViewportPosition)
        .Add("Background", &CollisionFeedbackDisplay::Background)
        .Add("TextMessage", &CollisionFeedbackDisplay::TextMessage)
        .Add("TextRewardMoney", &CollisionFeedbackDisplay::TextRewardMoney)
        .Add("SpriteRendererWrecked", &CollisionFeedbackDisplay::SpriteRendererWrecked);
}

Bounds CollisionFeedbackDisplay::Bounds() const { return Background ? Background->Bounds() : Platform::Bounds(); }

void CollisionFeedbackDisplay::OnCreate() {
    PlaceOnScreen();
    TessaroEngine::Gui::GuiManager::OnScreenSizeChanged().Subscribe(this, &CollisionFeedbackDisplay::PlaceOnScreen);
}

void CollisionFeedbackDisplay::OnDestroy() {
    // The screen event is not owned by the display, so the subscription made in OnCreate has to be
    // taken back here.
    TessaroEngine::Gui::GuiManager::OnScreenSizeChanged().UnsubscribeAll(this);
}

void CollisionFeedbackDisplay::PlaceOnScreen() {
    Camera* camera = TessaroEngine::Gui::GuiComponent::GuiCamera();
    if (!camera) return;
    SceneObject& object = Owner();
    Vector3 top = camera->ViewportToWorldPoint({ViewportPosition.x, 1.0f, ViewportPosition.z});
    // Bounds are in world space, so the strip has to stand at the top edge before its lower edge
    // is measured.
    object.SetPosition(top);
    // The strip's lower edge on the top edge of the screen: it starts just out of sight.
    Platform::Bounds bounds = Bounds();
    // With the screen's top at y = 10 and a lower edge that hangs down to 9, the start is 10 + (10
    // - 9) = 11, which lifts that edge to exactly 10.
    worldStartPosition = {top.x, top.y + (top.y - bounds.Min().y), top.z};
    worldEndPosition = camera->ViewportToWorldPoint(ViewportPosition);
    if (!isShowing) object.SetPosition(worldStartPosition);
}

void CollisionFeedbackDisplay::OnFrame() {
    if (!currentMessage && !pendingMessages.empty()) {
        currentMessage = pendingMessages.front();
        pendingMessages.pop_front();
    }
    // A notice queued while the strip slides out waits until the sequence has cleared both fields;
    // OnFrame then starts a new slide in.
    if (currentMessage && !isShowing) {
        isShowing = true;
        Host().StartRoutine(ShowSequence(Ref<CollisionFeedbackDisplay>(this)));
    }
}

Component& CollisionFeedbackDisplay::Host() {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    TessaroEngine::Gameplay::GameMode* mode = modes ? modes->GameMode() : nullptr;
    if (mode && mode->IsActiveAndEnabled()) return *mode;
    return *this;
}

// Writes each part that is set, whatever the notice holds, so the wreck sprite of the previous
// notice does not carry over.
void CollisionFeedbackDisplay::SetVisuals(const CollisionFeedbackMessage& message) {
    if (TextMessage) TextMessage->Text = message.Message;
    if (TextRewardMoney) TextRewardMoney->Text = std::to_string(message.RewardMoney);
    if (SpriteRendererWrecked) SpriteRendererWrecked->Owner().SetActive(message.IsWreckedMessage);
}

Routine CollisionFeedbackDisplay::ShowSequence(Ref<CollisionFeedbackDisplay> self) {
    if (!self || !self->currentMessage) co_return;
    self->SetVisuals(*self->currentMessage);
    self->Owner().SetPosition(self->worldStartPosition);
    co_await LerpToPosition(self, self->worldEndPosition);
    // With three notices queued the strip waits, flips, waits, flips and waits again, 3 x 1.5 =
    // 4.5 seconds of reading time at the default IdleTime, and leaves once the queue is empty
    // after a wait.
    while (self) {
        co_await Seconds(self->IdleTime);
        if (!self) co_return;
        if (self->pendingMessages.empty()) break;
        co_await Flip(self);
    }
    if (!self) co_return;
    // The slide stops within MovementDeadzone of its target and slows down as it gets near. Aiming
    // one unit above the start puts that slow end out of sight.
    Vector3 above = self->worldStartPosition + Vector3(0.0f, MoveOutRise, 0.0f);
    co_await LerpToPosition(self, above);
    if (!self) co_return;
    self->currentMessage.reset();
    self->isShowing = false;
}

// Narrows the strip, swaps the notice at its narrowest and widens it again, so the change of text
// is hardly seen.
Routine CollisionFeedbackDisplay::Flip(Ref<CollisionFeedbackDisplay> self) {
    while (self) {
        Vector3 scale = self->Owner().LocalScale();
        if (scale.x <= FlipNarrowEnd) break;
        // At FlipSpeed 10 and a frame of 0.02 s the share is 0.2: a width of 1.0 becomes 1.0 +
        // (0.1 - 1.0) x 0.2 = 0.82, then 0.676.
        scale.x = Math::Lerp(scale.x, FlipNarrowScale, self->Time().DeltaTime() * self->FlipSpeed);
        self->Owner().SetLocalScale(scale);
        co_await NextFrame();
    }
    // front() needs a queue that is not empty, so this is checked again after the frames spent
    // narrowing.
    if (!self || self->pendingMessages.empty()) co_return;
    self->currentMessage = self->pendingMessages.front();
    self->pendingMessages.pop_front();
    self->SetVisuals(*self->currentMessage);
    while (self) {
        Vector3 scale = self->Owner().LocalScale();
        if (scale.x >= FlipWideEnd) break;
        scale.x = Math::Lerp(scale.x, 1.0f, self->Time().DeltaTime() * self->FlipSpeed);
        self->Owner().SetLocalScale(scale);
        co_await NextFrame();
    }
}

Routine CollisionFeedbackDisplay::LerpToPosition(Ref<CollisionFeedbackDisplay> self, Vector3 target) {
    while (self) {
        SceneObject& object = self->Owner();
        // Easing may never land exactly on the target, so the slide counts as finished within the
        // dead zone. At MoveSpeed 5 and a frame of 0.02 s each step covers a tenth of what is
        // left.
        if (Math::Distance(object.Position(), target) <= self->MovementDeadzone) break;
        object.SetPosition(Math::Lerp(object.Position(), target, self->Time().DeltaTime() * self->MoveSpeed));
        co_await NextFrame();
    }
}

void CollisionFeedbackDisplay::DeveloperTest() {
    World* world = GetWorld();
    int reward = world ? world->Random.Range(200, 500) : 200;
    EnqueueMessage("Test", reward, true);
}

}  // namespace Velmora::Gui
