#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/scene/Fields.h"
#include "publishing/core/Manager.h"
#include "publishing/settings/SettingsContainer.h"

namespace pugi {
class xml_document;
}

namespace Platform {
class TextAsset;
}

namespace Vandor::Settings {

/// Reads the settings resource once, when it wakes, into its container, and then raises OnFinishedLoading, once,
/// whether reading worked or not. The current dialect is tried first, then the older one. With logging on, the text
/// is written to the log with every key or secret in it masked.
class RemoteSettingsManager : public Core::Manager<RemoteSettingsManager> {
public:
    RemoteSettingsManager();
    ~RemoteSettingsManager() override;

    bool EnableLogging = false;  ///< writes the reading's information lines
    /// The last parsed settings document, for inspection; null until one parsed.
    std::unique_ptr<pugi::xml_document> SettingsDocument;

    static void Describe(Platform::Fields<RemoteSettingsManager>& fields);

    /// The settings of the run; the first use wakes the manager, which reads them. Without a manager, an empty
    /// container of the run.
    static SettingsContainer& Settings();
    static bool IsLoggingEnabled();
    static bool HasFinishedLoading() { return *hasFinishedLoading; }
    /// Raised once, when loading has finished, successful or not.
    static inline Platform::PerRun<Platform::Event<>> OnFinishedLoading;

    /// The settings file's name in "Vandor/Settings/".
    static std::string GetOfflineSettingsFileName() { return "SettingsGoogle"; }

    void LoadSettings();
    void LoadOffline();
    void LoadOffline(const Platform::TextAsset& textAsset);
    /// True when one of the two dialects read the text.
    bool ParseSettings(std::string_view text);
    SettingsContainer& Container() { return settings; }

    /// The text with the value of every setting whose name speaks of a key, a secret, a token or a password
    /// replaced by asterisks. Text that is not well-formed XML is not repeated at all.
    static std::string MaskSecrets(std::string_view text);

protected:
    void AwakeManager() override;
    virtual void OnFinishedLoadingInternal();

private:
    static inline Platform::PerRun<bool> hasFinishedLoading;
    SettingsContainer settings;
};

/// Registers the settings types by name.
void RegisterSettingsTypes();

}  // namespace Vandor::Settings
