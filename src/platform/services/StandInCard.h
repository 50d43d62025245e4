#pragma once

// The full-screen card of a stand-in service (an ad, a leaderboard): a canvas above every other canvas and above the
// world-space interface, with a dimmed backdrop that takes every pointer, a framed panel in the game's colours, a
// title, a line saying what stands in for what, a body, a status line with a progress bar, and one button. It runs
// on real time and is not a menu: the game's menus neither see it nor close it.

#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Object.h"

namespace Platform {

class SceneObject;
class Text;
class Image;
class Button;
class Texture;
class Sprite;

struct StandInCardLook {
    std::string Title;    ///< big, in the display face: "AD BREAK"
    std::string Tagline;  ///< what this card stands in for: "STAND-IN AD NETWORK"
    std::string Body;     ///< a sentence or two
    bool ShowProgress = false;
};

class StandInCard {
public:
    /// Drawn after every canvas the game uses.
    static constexpr int SortOrder = 32000;

    /// Builds the card as a new child of the parent (which should outlive scene loads).
    StandInCard(SceneObject& parent, const StandInCardLook& look);
    /// Destroys the card's objects.
    ~StandInCard();
    StandInCard(const StandInCard&) = delete;
    StandInCard& operator=(const StandInCard&) = delete;

    void SetStatus(const std::string& text);
    /// 0..1 along the progress bar.
    void SetProgress(float fraction);
    void SetButton(const std::string& label, bool interactable);
    /// Raised when the button is pressed while it can be.
    Event<> OnButton;

    SceneObject* Root() const { return root.Get(); }
    Platform::Button* ButtonComponent() const;
    const std::string& ButtonLabel() const { return buttonLabel; }
    const std::string& Status() const { return status; }
    bool ButtonInteractable() const { return buttonInteractable; }

private:
    void Pressed();

    Ref<SceneObject> root;
    Ref<Text> statusText;
    Ref<Text> buttonText;
    Ref<Image> progressFill;
    Ref<Image> buttonFace;
    Ref<Platform::Button> button;
    std::string status;
    std::string buttonLabel;
    bool buttonInteractable = true;
    /// The hazard stripe, drawn in code: the platform carries no pictures of its own.
    std::unique_ptr<Texture> stripeTexture;
    std::unique_ptr<Sprite> stripeSprite;
    /// Keeps the button's subscription owned by something that dies with the card.
    std::unique_ptr<Object> owner;
};

}  // namespace Platform
