/*
 * Decides at start-up whether to show a message or go straight on, and makes sure the next scene
 * is requested at most once. StartManager runs the check; ShowStartupMessage then fills the menu
 * from the remote settings and subscribes to its buttons. Three paths lead to LoadNextScene: no
 * message or menu, a press on OK, and OnFrame finding no active menu. They share the loading flag,
 * which is never cleared.
 */
#include "game/gui/startup/StartupMessageManager.h"

#include <algorithm>
#include <cctype>

#include "engine/gui/MenuManager.h"
#include "game/shop/Storage.h"
#include "platform/base/Format.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "platform/storage/Preferences.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gui::MenuManager;

void StartupMessageManager::Describe(Platform::Fields<StartupMessageManager>& fields) {
    fields.Add("NextSceneName", &StartupMessageManager::NextSceneName);
}

bool StartupMessageManager::HasStartupMessage() {
    // A stored key is enough whatever its value, and the settings are then not asked at all.
    return Shop::Prefs().HasKey(settingNameText) || !GetSetting(settingNameText, "").empty();
}

std::string StartupMessageManager::GetSetting(std::string_view settingName, std::string_view defaultText) {
    return Vandor::Settings::RemoteSettingsManager::Settings().GetSetting(settingName, defaultText);
}

// Names are tried before numbers. "UPDATE" is lowered to "update" and matches by name; "1" matches
// no name, is parsed and gives Update; "7" parses but belongs to no style, so the result is empty.
std::optional<MessageStyle> StartupMessageManager::ParseStyle(std::string_view text) {
    std::string lower(text);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [name, style] : Platform::EnumNames<MessageStyle>::Values()) {
        std::string candidate(name);
        std::transform(candidate.begin(), candidate.end(), candidate.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (candidate == lower) return style;
    }
    int number = -1;
    if (Platform::TryParseInt(text, number)) {
        // The number is compared with the listed styles and not cast directly, so no value outside
        // the enum can come out.
        for (const auto& [name, style] : Platform::EnumNames<MessageStyle>::Values())
            if (static_cast<int>(style) == number) return style;
    }
    return std::nullopt;
}

void StartupMessageManager::StartManager() {
    Manager::StartManager();
    // From here on OnFrame may act. Before this, an empty menu stack means only that the message
    // has not been considered yet.
    started = true;
    if (HasStartupMessage()) {
        Log("Found startup message. Showing...");
        ShowStartupMessage();
    } else {
        Log("No startup message found. Proceeding to the next scene...");
        LoadNextScene();
    }
}

void StartupMessageManager::ShowStartupMessage() {
    MenuManager* menus = MenuManager::Instance();
    auto* menu = menus ? menus->ActivateMenu<StartupMessageMenu>() : nullptr;
    // A scene without this menu must not hold up the start, so a missing menu counts as a message
    // already dismissed.
    if (!menu) {
        LogWarning("This scene's menus have no startup message. Proceeding to the next scene...");
        LoadNextScene();
        return;
    }
    if (menu->ButtonMoreInfo)
        menu->ButtonMoreInfo->OnClicked.Subscribe(this, &StartupMessageManager::OnButtonMoreInfoClicked);
    if (menu->ButtonOK) menu->ButtonOK->OnClicked.Subscribe(this, &StartupMessageManager::OnButtonOKClicked);
    if (menu->TextMessage) menu->TextMessage->SetText(GetSetting(settingNameText, ""));
    if (menu->TextButtonMoreInfo) menu->TextButtonMoreInfo->Text = GetSetting(settingNameMoreLabel, "More info");
    if (menu->TextButtonOK) menu->TextButtonOK->Text = GetSetting(settingNameOKLabel, "OK");
    // With no link in the settings the button is hidden, leaving OK as the way on.
    if (menu->ButtonMoreInfo) menu->ButtonMoreInfo->Owner().SetActive(!GetSetting(settingNameUrl, "").empty());
    std::string styleText = GetSetting(settingNameStyle, "terms");
    std::optional<MessageStyle> style = ParseStyle(styleText);
    if (!style) LogWarning(Platform::Format("Unknown startup message style \"{0}\".", styleText));
    // An unknown style is logged and then treated as Terms; a missing setting reaches Terms
    // without a warning through the default "terms".
    menu->SetStyle(style.value_or(MessageStyle::Terms));
}

void StartupMessageManager::OnButtonMoreInfoClicked(TessaroEngine::Gui::GuiComponent&) {
    std::string url = GetSetting(settingNameUrl, PublisherUrl);
    if (!url.empty()) Platform::OpenLink(url);
}

void StartupMessageManager::OnButtonOKClicked(TessaroEngine::Gui::GuiComponent&) { LoadNextScene(); }

void StartupMessageManager::OnFrame() {
    // Catches a message menu that was closed by some way other than OK, which would otherwise
    // leave the player in an empty scene.
    if (loading || !started) return;
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !menus->ActiveMenu()) LoadNextScene();
}

void StartupMessageManager::LoadNextScene() {
    if (loading) return;
    // Set before the menu is deactivated, because that empties the stack and OnFrame would
    // otherwise see it as a fresh reason to load.
    loading = true;
    MenuManager* menus = MenuManager::Instance();
    if (menus && menus->ActiveMenu()) menus->DeactivateMenu();
    SetEnabled(false);
    Platform::World* world = GetWorld();
    if (!world) return;
    // A missing scene is logged and the current one stays. As loading remains set, the attempt is
    // not repeated.
    if (!world->HasScene(NextSceneName)) {
        LogError(Platform::Format("There is no scene \"{0}\" to go on to.", NextSceneName));
        return;
    }
    world->LoadScene(NextSceneName);
}

}  // namespace Velmora::Gui
