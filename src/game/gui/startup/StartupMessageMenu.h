#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/gui/startup/TextMeshExtender.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Routine.h"

namespace Velmora::Gui {

/// Which of the two buttons the publisher's message puts first: OK for terms of use, More info for an update.
enum class MessageStyle { Terms = 0, Update = 1 };

}  // namespace Velmora::Gui

template <>
struct Platform::EnumNames<Velmora::Gui::MessageStyle> {
    static std::span<const std::pair<std::string_view, Velmora::Gui::MessageStyle>> Values() {
        using Velmora::Gui::MessageStyle;
        static constexpr std::pair<std::string_view, MessageStyle> values[] = {{"Terms", MessageStyle::Terms},
                                                                               {"Update", MessageStyle::Update}};
        return values;
    }
};

namespace Velmora::Gui {

/// The publisher's message of the day in world-space text, with OK and an optional More info button; the
/// emphasised button is larger and breathes.
class StartupMessageMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<TextMeshExtender> TextMessage;
    Platform::Ref<Platform::TextMesh> TextButtonMoreInfo;
    Platform::Ref<Platform::TextMesh> TextButtonOK;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonMoreInfo;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonOK;
    Platform::Color EmphasizedButtonColor = Platform::Color::White();
    Platform::Color EmphasizedTextColor = Platform::Color::White();
    Platform::Color DefaultButtonColor = Platform::Color::White();
    Platform::Color DefaultTextColor = Platform::Color::White();

    static void Describe(Platform::Fields<StartupMessageMenu>& fields);

    MessageStyle Style() const { return messageStyle; }
    void SetStyle(MessageStyle style);
    void StartButtonEffects();
    void TestToggleStyle();

private:
    void Apply(TessaroEngine::Gui::Button* button, Platform::TextMesh* label, float scale, bool emphasized) const;

    Platform::RoutineHandle buttonPulsateRoutine;
    MessageStyle messageStyle = MessageStyle::Terms;
};

}  // namespace Velmora::Gui
