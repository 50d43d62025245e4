#include "publishing/settings/SettingsParser.h"

#include "platform/base/Format.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/AdProvider.h"
#include "publishing/core/Numbers.h"
#include "publishing/core/Xml.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Vandor::Settings {

using Tools::Debug;
using Tools::Numbers;

// ---- Both dialects -----------------------------------------------------------------------------------------------

SettingsParser::SettingsParser(SettingsContainer& container, std::string rootElementName,
                               std::string settingsElementName, std::string settingElementName)
    : RootElementName(std::move(rootElementName)),
      SettingsElementName(std::move(settingsElementName)),
      SettingElementName(std::move(settingElementName)),
      Container(container) {}

SettingsParser::~SettingsParser() = default;

bool SettingsParser::IsCompatible(const pugi::xml_document& document) const {
    pugi::xml_node root = document.document_element();
    return root && Tools::Xml::LocalName(root.name()) == RootElementName;
}

bool SettingsParser::TryParse(const pugi::xml_document& document) {
    Root = document.document_element();
    if (!Root || Tools::Xml::LocalName(Root.name()) != RootElementName) {
        LogParseError("Root element \"{0}\" could not be found.", RootElementName);
        return false;
    }
    if (!ParseSettings() || !ParseAdPlacements()) return false;
    if (RemoteSettingsManager::IsLoggingEnabled()) {
        Debug::LogFormat("Loaded {0} global setting(s) and {1} ad placement(s).", Container.GetSettings().size(),
                         Container.AdPlacements().size());
    }
    return true;
}

bool SettingsParser::ParseSettings() {
    pugi::xml_node settings = Tools::Xml::FirstChild(Root, SettingsElementName);
    if (!settings) {
        LogParseError("Settings element \"{0}\" could not be found.", SettingsElementName);
        return false;
    }
    for (pugi::xml_node setting = settings.first_child(); setting; setting = setting.next_sibling()) {
        if (setting.type() != pugi::node_element || SettingElementName != setting.name() ||
            !Tools::Xml::InNoNamespace(setting))
            continue;
        pugi::xml_attribute name = setting.attribute("name");
        pugi::xml_attribute value = setting.attribute("value");
        if (!name || !value) continue;
        AddSetting(name.value(), value.value());
    }
    return true;
}

void SettingsParser::AddSetting(const std::string& id, const std::string& value) { Container.AddSetting(id, value); }

// ---- The current dialect -----------------------------------------------------------------------------------------

DefaultSettingsParser::DefaultSettingsParser(SettingsContainer& container)
    : SettingsParser(container, "Drennic", "Settings", "Setting") {}

std::shared_ptr<Ads::AdPlacementRestrictions> DefaultSettingsParser::ReadRestrictions(pugi::xml_node element) {
    auto record = std::make_shared<Ads::AdPlacementRestrictions>();
    int number = 0;
    float seconds = 0.0f;
    // A restriction that is missing or does not read stays off, without a word.
    if (pugi::xml_attribute cap = element.attribute("maxShows"); cap && Numbers::TryParseInt(cap.value(), number))
        record->SetCap(number);
    if (pugi::xml_attribute interval = element.attribute("interval");
        interval && Numbers::TryParseFloat(interval.value(), seconds))
        record->SetInterval(seconds);
    if (pugi::xml_attribute chance = element.attribute("showChance");
        chance && Numbers::TryParseInt(chance.value(), number))
        record->SetBalance(number);
    return record;
}

std::shared_ptr<Ads::AdPlacement> DefaultSettingsParser::ReadPlacement(pugi::xml_node element) const {
    std::string id = element.attribute("name").value();
    auto placement = std::make_shared<Ads::AdPlacement>(id, ReadRestrictions(element));
    if (pugi::xml_attribute tag = element.attribute("provider")) {
        if (Ads::AdProvider* provider = Ads::AdManager::GetAdProvider(tag.value()))
            placement->AddAdProvider(*provider, std::make_shared<Ads::AdPlacementRestrictions>());
        else
            Debug::LogWarningFormat("Unknown ad provider \"{0}\" in ad placement \"{1}\".", tag.value(), id);
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || AdPlacementElementName != child.name() ||
            !Tools::Xml::InNoNamespace(child))
            continue;
        pugi::xml_attribute tag = child.attribute("name");
        if (!tag) continue;
        if (Ads::AdProvider* provider = Ads::AdManager::GetAdProvider(tag.value()))
            placement->AddAdProvider(*provider, ReadRestrictions(child));
        else
            Debug::LogWarningFormat("Unknown ad provider \"{0}\" in ad placement \"{1}\".", tag.value(), id);
    }
    return placement;
}

bool DefaultSettingsParser::ParseAdPlacements() {
    pugi::xml_node list = Tools::Xml::FirstChild(Root, "AdPlacements");
    if (!list) {
        Debug::LogWarning("Unable to find ad placements root in settings file.");
        return false;
    }
    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element || !element.attribute("name")) continue;
        std::shared_ptr<Ads::AdPlacement> placement = ReadPlacement(element);
        if (placement->AdProviders().empty()) {
            Debug::LogWarningFormat("Ignoring ad placement \"{0}\" because it has no ad providers.", placement->Id);
            continue;
        }
        if (RemoteSettingsManager::IsLoggingEnabled())
            Debug::LogFormat("Adding ad placement \"{0}\"...", placement->Id);
        Container.AddAdPlacement(std::move(placement));
    }
    return true;
}

// ---- The older dialect -------------------------------------------------------------------------------------------

LegacySettingsParser::LegacySettingsParser(SettingsContainer& container)
    : SettingsParser(container, "settings", "properties", "prop") {}

std::string LegacySettingsParser::StripPrefixes(std::string_view id) {
    constexpr std::string_view prefix = "qk_";
    std::string out;
    out.reserve(id.size());
    for (std::size_t i = 0; i < id.size();) {
        if (id.substr(i, prefix.size()) == prefix) {
            i += prefix.size();
        } else {
            out += id[i++];
        }
    }
    return out;
}

void LegacySettingsParser::AddSetting(const std::string& id, const std::string& value) {
    SettingsParser::AddSetting(StripPrefixes(id), value);
}

bool LegacySettingsParser::ParseAdPlacements() {
    std::string rewarded;
    if (Container.TryGetSetting("rewarded_ads", rewarded)) {
        std::string compact;
        for (char c : rewarded) {
            if (c != ' ') compact += c;
        }
        // Empty pieces are kept; they match no placement id.
        for (std::size_t start = 0;;) {
            std::size_t semicolon = compact.find(';', start);
            hashedRewardedPlacements.insert(compact.substr(start, semicolon - start));
            if (semicolon == std::string::npos) break;
            start = semicolon + 1;
        }
    }
    for (long long n = 0;; ++n) {
        std::string id = Platform::Format("ad_{0}", n);
        std::string line;
        if (!Container.TryGetSetting(id, line)) return true;
        ReadPlacementLine(line);
        Container.RemoveSetting(id);
    }
}

void LegacySettingsParser::ReadPlacementLine(const std::string& line) {
    std::shared_ptr<Ads::AdPlacement> placement;
    if (!apsParser.TryParse(line, placement)) {
        Debug::LogWarningFormat("Failed to parse ad placement \"{0}\".", line);
        return;
    }
    if (placement->AdProviders().empty()) {
        Debug::LogWarningFormat("Ignoring ad placement \"{0}\" because it has no valid ad providers.", placement->Id);
        return;
    }
    placement->IsRewarded = hashedRewardedPlacements.contains(placement->Id);
    Container.AddAdPlacement(std::move(placement));
}

}  // namespace Vandor::Settings
