#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/math/Geometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gui {

/// The strip at the top of the derby HUD that announces the player's hits and wrecks, one notice at a time: it
/// slides down from above the screen, flips to each further queued notice and slides back up once the queue is
/// empty. Its sequence runs on the derby mode, so it goes on while the HUD is hidden; no notice is ever dropped.
class CollisionFeedbackDisplay : public Platform::Component {
public:
    struct CollisionFeedbackMessage {
        std::string Message;
        int RewardMoney = 0;  ///< coins
        bool IsWreckedMessage = false;
    };

    float MoveSpeed = 5.0f;                                 ///< easing rate of the slide, a second
    float IdleTime = 1.5f;                                  ///< seconds a notice stays
    float FlipSpeed = 10.0f;                                ///< easing rate of the flip, a second
    float MovementDeadzone = 0.05f;                         ///< world units at which a slide ends
    Platform::Vector3 ViewportPosition{0.5f, 0.88f, 1.0f};  ///< GUI-camera viewport point of the shown strip

    Platform::Ref<Platform::SpriteRenderer> Background;
    Platform::Ref<Platform::TextMesh> TextMessage;
    Platform::Ref<Platform::TextMesh> TextRewardMoney;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererWrecked;

    static void Describe(Platform::Fields<CollisionFeedbackDisplay>& fields);

    void EnqueueMessage(const std::string& message, int rewardMoney, bool isWreckedMessage) {
        EnqueueMessage(CollisionFeedbackMessage{message, rewardMoney, isWreckedMessage});
    }
    void EnqueueMessage(const CollisionFeedbackMessage& message) { pendingMessages.push_back(message); }

    /// The world box of the background.
    Platform::Bounds Bounds() const;
    const std::optional<CollisionFeedbackMessage>& CurrentMessage() const { return currentMessage; }
    std::size_t PendingCount() const { return pendingMessages.size(); }
    bool IsShowing() const { return isShowing; }
    const Platform::Vector3& WorldStartPosition() const { return worldStartPosition; }
    const Platform::Vector3& WorldEndPosition() const { return worldEndPosition; }

    void DeveloperTest();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PlaceOnScreen();
    void SetVisuals(const CollisionFeedbackMessage& message);
    /// The component that hosts the sequence: the running game mode, else the display itself.
    Platform::Component& Host();
    // The sequence runs on another component, so it holds the display by handle and ends when the display goes.
    static Platform::Routine ShowSequence(Platform::Ref<CollisionFeedbackDisplay> self);
    static Platform::Routine Flip(Platform::Ref<CollisionFeedbackDisplay> self);
    static Platform::Routine LerpToPosition(Platform::Ref<CollisionFeedbackDisplay> self, Platform::Vector3 target);

    Platform::Vector3 worldStartPosition{0.0f};
    Platform::Vector3 worldEndPosition{0.0f};
    std::deque<CollisionFeedbackMessage> pendingMessages;
    std::optional<CollisionFeedbackMessage> currentMessage;
    bool isShowing = false;  ///< a show sequence runs
};

}  // namespace Velmora::Gui
