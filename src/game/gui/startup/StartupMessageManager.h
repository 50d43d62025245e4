#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Manager.h"
#include "game/gui/startup/StartupMessageMenu.h"

namespace Velmora::Gui {

/// The start-up scene's manager: it shows the publisher's message when there is one, then loads the next scene (the
/// main menu) in place of this one. There is a message when the stored preferences hold "cx_msg_text" or the
/// settings give that text; its labels, link and style come from the settings.
class StartupMessageManager : public TessaroEngine::Core::Manager<StartupMessageManager> {
public:
    static constexpr std::string_view settingNameText = "cx_msg_text";
    static constexpr std::string_view settingNameMoreLabel = "cx_msg_morelabel";
    static constexpr std::string_view settingNameOKLabel = "cx_msg_oklabel";
    static constexpr std::string_view settingNameUrl = "cx_msg_moreurl";
    static constexpr std::string_view settingNameStyle = "cx_msg_style";
    /// Where More info leads when the settings name no page.
    static constexpr std::string_view PublisherUrl = "https://velmora.example/";

    std::string NextSceneName = "MainMenu";

    static void Describe(Platform::Fields<StartupMessageManager>& fields);

    bool IsPersistentManager() const override { return false; }

    static bool HasStartupMessage();
    void ShowStartupMessage();
    void LoadNextScene();
    static std::string GetSetting(std::string_view settingName, std::string_view defaultText);
    /// A style's name in any letter case, or its number; none for anything else.
    static std::optional<MessageStyle> ParseStyle(std::string_view text);

    void OnButtonMoreInfoClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnButtonOKClicked(TessaroEngine::Gui::GuiComponent& sender);

protected:
    void StartManager() override;
    void OnFrame() override;

private:
    bool started = false;  ///< the check has run; only then may an empty stack move on
    bool loading = false;
};

}  // namespace Velmora::Gui
