/*
 * Builds a full-window card out of canvas elements under a given scene object and keeps references
 * to the few parts that change later. The constructor lays out everything once; afterwards
 * SetStatus, SetProgress and SetButton write into those parts, each checking that its part still
 * exists. A click travels from the Button component to Pressed, which raises OnButton for whoever
 * holds the card. The card never closes itself: its holder destroys it, and the destructor removes
 * the elements.
 */
#include "platform/services/StandInCard.h"

#include "platform/app/Application.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

// The game's palette.
const Color charcoal{0.118f, 0.110f, 0.098f, 1.0f};       // #1e1c19
const Color panelCharcoal{0.165f, 0.153f, 0.133f, 1.0f};  // #2a2722
const Color hazardYellow{0.961f, 0.722f, 0.0f, 1.0f};     // #f5b800
const Color rustRed{0.710f, 0.271f, 0.169f, 1.0f};        // #b5452b
const Color offWhite{0.965f, 0.937f, 0.886f, 1.0f};       // #f6efe2
const Color mutedWhite{0.851f, 0.824f, 0.773f, 1.0f};     // #d9d2c5
const Color trackGrey{0.271f, 0.251f, 0.227f, 1.0f};      // #45403a

constexpr float panelWidth = 1040.0f;  ///< canvas units of a 1920 x 1080 reference
constexpr float panelHeight = 640.0f;
constexpr float frameWidth = 6.0f;
constexpr float stripeHeight = 34.0f;

// Null when no application runs or the font cannot be loaded; the card is still built then.
Font* LoadFont(std::string_view name) {
    Application* app = Application::Current();
    if (!app) return nullptr;
    try {
        return app->Content().Load<Font>(name);
    } catch (const std::exception&) {
        // No content library (an application that was never started): the card goes without words.
        return nullptr;
    }
}

// Shortens the layout code in the constructor. It holds the world by reference and lives only as
// long as that constructor runs.
struct Builder {
    World& world;

    // Anchors are fractions of the parent, and size is added to the span between them. Equal
    // anchors therefore make size the full size, while anchors from 0 to 1 with a width of -80
    // give the parent's width less 80: 960 units on the 1040 wide panel.
    RectTransform& Element(const char* name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                           Vector2 position = {0, 0}, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.Pivot = pivot;
        rect.SizeDelta = size;
        rect.AnchoredPosition = position;
        return rect;
    }

    // Pointer hits are off unless asked for; only the backdrop and the button ask.
    Image& Fill(RectTransform& rect, Color color, bool raycast = false) {
        auto& image = rect.Owner().AddComponent<Image>();
        image.Color = color;
        image.RaycastTarget = raycast;
        return image;
    }

    Text& Words(RectTransform& rect, const std::string& content, Font* font, float size, Color color) {
        auto& text = rect.Owner().AddComponent<Text>();
        text.Content = content;
        text.Font = Ref<Font>(font);
        text.FontSize = size;
        text.Color = color;
        text.Alignment = HorizontalAlignment::Center;
        text.Vertical = VerticalAlignment::Middle;
        // Otherwise the label lying over the button would take the pointer instead of the button.
        text.RaycastTarget = false;
        return text;
    }
};

}  // namespace

StandInCard::StandInCard(SceneObject& parent, const StandInCardLook& look) : owner(std::make_unique<Object>()) {
    World* world = parent.GetWorld();
    // Without a world nothing is built. The setters then only record their values, because the
    // references stay empty.
    if (!world) return;
    Builder b{*world};
    Font* display = LoadFont("Fonts/BebasNeue-Bold");
    Font* bold = LoadFont("Fonts/RobotoCondensed-Bold");
    Font* regular = LoadFont("Fonts/RobotoCondensed-Regular");

    // Diagonal hazard stripes, 45 degrees, on a strip that the bands stretch.
    constexpr int stripeWidth = 512;
    constexpr int stripePixels = 32;
    stripeTexture = std::make_unique<Texture>(stripeWidth, stripePixels);
    for (int y = 0; y < stripePixels; ++y) {
        for (int x = 0; x < stripeWidth; ++x) {
            // Bands are 16 pixels wide: in row 0, x from 0 to 15 is yellow and from 16 to 31
            // charcoal. Each further row shifts the pattern by one pixel, which makes it diagonal.
            bool yellow = ((x + y) / 16) % 2 == 0;
            stripeTexture->SetPixel(x, y, yellow ? hazardYellow : charcoal);
        }
    }
    stripeTexture->Filter = TextureFilter::Bilinear;
    stripeTexture->Wrap = TextureWrap::Clamp;
    stripeTexture->Mipmaps = false;
    stripeTexture->Name = "StandInStripes";
    stripeTexture->Apply();
    // The card owns the texture and the sprite, and the two bands below share them.
    stripeSprite = std::make_unique<Sprite>();
    stripeSprite->Name = "StandInStripes";
    stripeSprite->Texture = Ref<Texture>(stripeTexture.get());
    stripeSprite->Area = {0, 0, static_cast<float>(stripeWidth), static_cast<float>(stripePixels)};

    SceneObject& top = world->CreateObject("StandInCard", &parent);
    root = Ref<SceneObject>(&top);
    auto& canvas = top.AddComponent<Canvas>();
    canvas.SortOrder = SortOrder;
    canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.ReferenceResolution = {1920.0f, 1080.0f};
    canvas.MatchWidthOrHeight = 1.0f;
    top.AddComponent<RectTransform>();

    // The backdrop covers the whole window and takes every pointer, so nothing beneath can be pressed.
    RectTransform& backdrop = b.Element("Backdrop", top, {0, 0}, {1, 1}, {0, 0});
    b.Fill(backdrop, Color{charcoal.r, charcoal.g, charcoal.b, 0.94f}, true);

    // Six units larger than the panel on each side, 1052 by 652, so a yellow border shows around
    // it.
    RectTransform& frame = b.Element("Frame", backdrop.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {panelWidth + 2 * frameWidth, panelHeight + 2 * frameWidth});
    b.Fill(frame, hazardYellow);
    RectTransform& panel = b.Element("Panel", frame.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {panelWidth, panelHeight});
    b.Fill(panel, panelCharcoal);

    // The same value serves as anchor and pivot at each call, so a band lies inside the panel: the
    // top one hangs down from the upper edge and the bottom one stands on the lower edge.
    auto stripe = [&](const char* name, float y, float pivotY) {
        RectTransform& band = b.Element(name, panel.Owner(), {0, y}, {1, y}, {0, stripeHeight}, {0, 0}, {0.5f, pivotY});
        Image& image = b.Fill(band, Color::White());
        image.Sprite = Ref<Sprite>(stripeSprite.get());
    };
    stripe("StripeTop", 1.0f, 1.0f);
    stripe("StripeBottom", 0.0f, 0.0f);

    // The three texts are placed downwards from the panel's top edge: tagline from 60 to 104
    // units, title from 104 to 234, body from 238 to 368. A change to one height or offset means
    // moving those below it.
    RectTransform& tagline =
        b.Element("Tagline", panel.Owner(), {0, 1}, {1, 1}, {-80, 44}, {0, -stripeHeight - 26}, {0.5f, 1});
    b.Words(tagline, look.Tagline, bold, 30, hazardYellow);
    RectTransform& title =
        b.Element("Title", panel.Owner(), {0, 1}, {1, 1}, {-80, 130}, {0, -stripeHeight - 70}, {0.5f, 1});
    b.Words(title, look.Title, display, 124, offWhite);
    RectTransform& body =
        b.Element("Body", panel.Owner(), {0, 1}, {1, 1}, {-160, 130}, {0, -stripeHeight - 204}, {0.5f, 1});
    Text& bodyText = b.Words(body, look.Body, regular, 32, mutedWhite);
    // Starts the body right under the title, however many lines it has.
    bodyText.Vertical = VerticalAlignment::Top;

    // Without a progress bar progressFill stays empty and SetProgress does nothing.
    if (look.ShowProgress) {
        RectTransform& track =
            b.Element("Progress", panel.Owner(), {0.5f, 0}, {0.5f, 0}, {760, 16}, {0, stripeHeight + 214});
        b.Fill(track, trackGrey);
        RectTransform& fill = b.Element("Fill", track.Owner(), {0, 0}, {1, 1}, {0, 0});
        Image& fillImage = b.Fill(fill, hazardYellow);
        // The fill always spans the whole track, and FillAmount decides how much of it is drawn.
        fillImage.Type = ImageType::Filled;
        fillImage.Fill = FillMethod::Horizontal;
        fillImage.FillAmount = 0.0f;
        progressFill = Ref<Image>(&fillImage);
    }
    RectTransform& statusRect =
        b.Element("Status", panel.Owner(), {0, 0}, {1, 0}, {-80, 44}, {0, stripeHeight + 160}, {0.5f, 0});
    // Starts empty, as does the button's label; the holder sets both before the card is first
    // seen.
    statusText = Ref<Text>(&b.Words(statusRect, "", bold, 32, offWhite));

    RectTransform& buttonRect =
        b.Element("Button", panel.Owner(), {0.5f, 0}, {0.5f, 0}, {480, 112}, {0, stripeHeight + 34}, {0.5f, 0});
    Image& face = b.Fill(buttonRect, rustRed, true);
    buttonFace = Ref<Image>(&face);
    auto& pressable = buttonRect.Owner().AddComponent<Button>();
    // The handler captures this and is subscribed in the name of owner, an object that belongs to
    // the card.
    pressable.OnClick.Subscribe(owner.get(), [this] { Pressed(); });
    button = Ref<Button>(&pressable);
    RectTransform& label = b.Element("Label", buttonRect.Owner(), {0, 0}, {1, 1}, {0, 0}, {0, 3});
    buttonText = Ref<Text>(&b.Words(label, "", display, 66, offWhite));
}

StandInCard::~StandInCard() {
    SceneObject* object = root.Get();
    // The elements may already be gone together with their parent, and a world that has shut down
    // must not be asked to destroy anything.
    if (object && object->GetWorld() && !object->GetWorld()->IsShutDown()) object->GetWorld()->Destroy(*object);
}

Button* StandInCard::ButtonComponent() const { return button.Get(); }

void StandInCard::SetStatus(const std::string& text) {
    // Kept apart from the element, so the text is remembered even when there is no element to show
    // it.
    status = text;
    if (Text* t = statusText.Get()) t->Content = text;
}

void StandInCard::SetProgress(float fraction) {
    // Callers may pass more than 1: a card open for 5.5 s of a needed 5 gives 1.1, which is drawn
    // as full.
    if (Image* fill = progressFill.Get()) fill->FillAmount = Math::Clamp01(fraction);
}

void StandInCard::SetButton(const std::string& label, bool interactable) {
    buttonLabel = label;
    // Stored here as well as in the Button component, because Pressed decides by this copy.
    buttonInteractable = interactable;
    if (Text* t = buttonText.Get()) t->Content = label;
    if (Button* b = button.Get()) b->Interactable = interactable;
}

void StandInCard::Pressed() {
    // A press while the button is disabled is dropped here, whatever the Button component let
    // through.
    if (buttonInteractable) OnButton.Raise();
}

}  // namespace Platform
