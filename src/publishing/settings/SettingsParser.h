#pragma once

// The settings resource comes in two XML dialects, each with its reader:
//
// The current one (DefaultSettingsParser), with structured placements:
//     <Drennic>
//       <Settings><Setting name="gmg_link" value="https://..."/></Settings>
//       <AdPlacements>
//         <Placement name="main_menu" maxShows="10" interval="300">
//           <AdPlacement name="iron_source" maxShows="3" showChance="75"/>
//         </Placement>
//       </AdPlacements>
//     </Drennic>
// The older one (LegacySettingsParser), with flat properties, one placement a line of the placement syntax (see
// ads/ApsParser.h) under "ad_0", "ad_1" and on, and the rewarded placements listed in "rewarded_ads":
//     <settings><properties>
//       <prop name="ad_0" value="earn_money=iron_source|30*"/>
//       <prop name="rewarded_ads" value="earn_money; earn_diamonds"/>
//     </properties></settings>
// Only the older one can mark a placement as rewarded. Names compare exactly; elements in an XML namespace are not
// ours, and only the root is compared by its local name. Unknown elements and attributes are ignored.

#include <set>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "publishing/ads/ApsParser.h"
#include "publishing/core/Debug.h"
#include "publishing/settings/SettingsContainer.h"

namespace Vandor::Settings {

class SettingsParser {
public:
    SettingsParser(SettingsContainer& container, std::string rootElementName, std::string settingsElementName,
                   std::string settingElementName);
    virtual ~SettingsParser();

    const std::string RootElementName;
    const std::string SettingsElementName;
    const std::string SettingElementName;
    /// The container to fill.
    SettingsContainer& Container;
    /// The document's root while reading.
    pugi::xml_node Root;

    /// The document has a root whose local name is this dialect's.
    bool IsCompatible(const pugi::xml_document& document) const;
    /// Reads the document into the container; what was added before a failure stays there.
    bool TryParse(const pugi::xml_document& document);

    virtual bool ParseSettings();
    virtual bool ParseAdPlacements() = 0;
    virtual void AddSetting(const std::string& id, const std::string& value);

    template <class... Args>
    static void LogParseError(std::string_view format, const Args&... args) {
        Tools::Debug::LogErrorFormat(format, args...);
    }
};

class DefaultSettingsParser final : public SettingsParser {
public:
    static constexpr std::string_view AdPlacementElementName = "AdPlacement";

    explicit DefaultSettingsParser(SettingsContainer& container);
    bool ParseAdPlacements() override;

private:
    std::shared_ptr<Ads::AdPlacement> ReadPlacement(pugi::xml_node element) const;
    static std::shared_ptr<Ads::AdPlacementRestrictions> ReadRestrictions(pugi::xml_node element);
};

class LegacySettingsParser final : public SettingsParser {
public:
    explicit LegacySettingsParser(SettingsContainer& container);
    bool ParseAdPlacements() override;
    /// Stores the setting with every "qk_" taken out of its id.
    void AddSetting(const std::string& id, const std::string& value) override;

    /// Every "qk_" taken out, in one pass from the left.
    static std::string StripPrefixes(std::string_view id);

private:
    void ReadPlacementLine(const std::string& line);

    Ads::Aps1Parser apsParser;
    std::set<std::string, std::less<>> hashedRewardedPlacements;
};

}  // namespace Vandor::Settings
