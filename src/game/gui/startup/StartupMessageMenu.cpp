/*
 * Styles the two buttons of the start-up message and keeps OK pulsing. SetStyle gives both buttons
 * their scale and colours through Apply, then starts the pulse, which takes the scale just set as
 * its starting size. That order matters: the pulse keeps writing the button's scale, so a new
 * style has to stop the old routine and start another.
 */
#include "game/gui/startup/StartupMessageMenu.h"

#include <limits>

#include "engine/tools/MotionTools.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

namespace {

constexpr float ButtonPulseTime = 1.0f;  ///< s a wave
// A factor on the button's own scale, not an absolute size.
constexpr float ButtonPulseShrink = 0.8f;

std::string_view StyleName(MessageStyle style) { return style == MessageStyle::Update ? "Update" : "Terms"; }

}  // namespace

void StartupMessageMenu::Describe(Fields<StartupMessageMenu>& fields) {
    fields.Add("TextMessage", &StartupMessageMenu::TextMessage)
        .Add("TextButtonMoreInfo", &StartupMessageMenu::TextButtonMoreInfo)
        .Add("TextButtonOK", &StartupMessageMenu::TextButtonOK)
        .Add("ButtonMoreInfo", &StartupMessageMenu::ButtonMoreInfo)
        .Add("ButtonOK", &StartupMessageMenu::ButtonOK)
        .Add("EmphasizedButtonColor", &StartupMessageMenu::EmphasizedButtonColor)
        .Add("EmphasizedTextColor", &StartupMessageMenu::EmphasizedTextColor)
        .Add("DefaultButtonColor", &StartupMessageMenu::DefaultButtonColor)
        .Add("DefaultTextColor", &StartupMessageMenu::DefaultTextColor);
}

// Button and label are handled separately, so either may be missing. The colour goes to a sprite
// on the button's own object, if it has one.
void StartupMessageMenu::Apply(TessaroEngine::Gui::Button* button, TextMesh* label, float scale,
                               bool emphasized) const {
    if (button) {
        button->Owner().SetLocalScale(Vector3(scale));
        if (auto* sprite = button->Owner().GetComponent<SpriteRenderer>())
            sprite->Color = emphasized ? EmphasizedButtonColor : DefaultButtonColor;
    }
    if (label) label->Color = emphasized ? EmphasizedTextColor : DefaultTextColor;
}

void StartupMessageMenu::SetStyle(MessageStyle style) {
    messageStyle = style;
    switch (style) {
        case MessageStyle::Terms:
            Apply(ButtonMoreInfo.Get(), TextButtonMoreInfo.Get(), 1.0f, false);
            // Terms sets OK apart by both size and colour, at 2.0 against 1.0. Update below gives
            // both buttons 1.5 and tells them apart by colour alone.
            Apply(ButtonOK.Get(), TextButtonOK.Get(), 2.0f, true);
            break;
        case MessageStyle::Update:
            Apply(ButtonMoreInfo.Get(), TextButtonMoreInfo.Get(), 1.5f, true);
            Apply(ButtonOK.Get(), TextButtonOK.Get(), 1.5f, false);
            break;
    }
    Log::Info(Format("Startup message style set to \"{0}\".", StyleName(style)));
    StartButtonEffects();
}

void StartupMessageMenu::StartButtonEffects() {
    // Without this, the old and new routines would both write the scale of the same button.
    StopRoutine(buttonPulsateRoutine);
    if (!ButtonOK) return;
    Ref<SceneObject> target(&ButtonOK->Owner());
    // Read from the button as it stands, so the resting scale must be in place first. For Terms
    // the pulse runs between 2.0 and 1.6, for Update between 1.5 and 1.2.
    Vector3 begin = target->LocalScale();
    Vector3 end = begin * ButtonPulseShrink;
    // The routine can outlive the button, so the callback holds a reference and tests it on each
    // call.
    TessaroEngine::Tools::MotionTools::Callback feed = [target, begin, end](float t) {
        if (target) target->SetLocalScale(glm::mix(begin, end, t));
    };
    // Given infinity, the pulse has no end of its own; the handle is kept so that the next call
    // can stop it.
    buttonPulsateRoutine = StartRoutine(
        TessaroEngine::Tools::MotionTools::Pulsate(ButtonPulseTime, std::numeric_limits<float>::infinity(), feed));
}

void StartupMessageMenu::TestToggleStyle() {
    SetStyle(messageStyle == MessageStyle::Terms ? MessageStyle::Update : MessageStyle::Terms);
}

}  // namespace Velmora::Gui
