#include "publishing/settings/RemoteSettingsManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>

#include <pugixml.hpp>

#include "platform/content/ContentLibrary.h"
#include "publishing/core/Debug.h"
#include "publishing/core/ResourcesManager.h"
#include "publishing/settings/SettingsParser.h"

namespace Vandor::Settings {

using Tools::Debug;

void RegisterSettingsTypes() { Core::RegisterManagerType<RemoteSettingsManager>(); }

RemoteSettingsManager::RemoteSettingsManager() = default;
RemoteSettingsManager::~RemoteSettingsManager() = default;

void RemoteSettingsManager::Describe(Platform::Fields<RemoteSettingsManager>& fields) {
    fields.Add("EnableLogging", &RemoteSettingsManager::EnableLogging);
}

SettingsContainer& RemoteSettingsManager::Settings() {
    if (RemoteSettingsManager* manager = Instance()) return manager->settings;
    static Platform::PerRun<SettingsContainer> none;
    return *none;
}

bool RemoteSettingsManager::IsLoggingEnabled() {
    RemoteSettingsManager* manager = Instance();
    return manager && manager->EnableLogging;
}

void RemoteSettingsManager::AwakeManager() {
    Manager::AwakeManager();
    LoadSettings();
}

void RemoteSettingsManager::LoadSettings() {
    if (!*hasFinishedLoading) LoadOffline();
}

void RemoteSettingsManager::LoadOffline() {
    std::string fileName = GetOfflineSettingsFileName();
    if (fileName.empty()) return;
    auto* asset = Tools::ResourcesManager::Load<Platform::TextAsset>("Settings/" + fileName);
    if (!asset) {
        Debug::LogWarning("Can't load offline settings because no settings file could be found.");
        OnFinishedLoadingInternal();
        return;
    }
    LoadOffline(*asset);
}

void RemoteSettingsManager::LoadOffline(const Platform::TextAsset& textAsset) {
    if (!ParseSettings(textAsset.Text)) Debug::LogError("Failed to load offline settings.");
    OnFinishedLoadingInternal();
}

bool RemoteSettingsManager::ParseSettings(std::string_view text) {
    if (EnableLogging) Debug::Log("Online settings: " + MaskSecrets(text));
    if (text.empty()) return false;
    try {
        auto document = std::make_unique<pugi::xml_document>();
        pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
        if (!parsed) {
            Debug::LogErrorFormat(
                "Could not parse settings due to an unexpected \"{0}\".",
                Platform::Format("XML error: {0} at character {1}", std::string_view(parsed.description()),
                                 static_cast<long long>(parsed.offset)));
            return false;
        }
        SettingsDocument = std::move(document);
        DefaultSettingsParser current(settings);
        if (current.IsCompatible(*SettingsDocument) && current.TryParse(*SettingsDocument)) return true;
        LegacySettingsParser older(settings);
        return older.IsCompatible(*SettingsDocument) && older.TryParse(*SettingsDocument);
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Could not parse settings due to an unexpected \"{0}\".", std::string_view(e.what()));
        return false;
    }
}

void RemoteSettingsManager::OnFinishedLoadingInternal() {
    if (*hasFinishedLoading) return;
    *hasFinishedLoading = true;
    OnFinishedLoading->Raise();
}

namespace {
bool IsSecretName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view word : {"key", "secret", "token", "password"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

/// Walks the whole tree without recursion, so no depth of nesting can exhaust the stack.
class SecretMasker final : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element) return true;
        pugi::xml_attribute name = node.attribute("name");
        pugi::xml_attribute value = node.attribute("value");
        if (name && value && IsSecretName(name.value()) && value.value()[0] != '\0') value.set_value("********");
        return true;
    }
};
}  // namespace

std::string RemoteSettingsManager::MaskSecrets(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        return Platform::Format("({0} characters that are not well-formed XML)", text.size());
    }
    SecretMasker masker;
    document.traverse(masker);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

}  // namespace Vandor::Settings
