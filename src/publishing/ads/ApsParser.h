#pragma once

// The ad placement syntax: one placement on one line. Blanks are dropped first; then
//     id=provider[,restriction...][;provider[,restriction...]...][|restriction[,restriction...]]
// where a restriction is a number with its kind as the last character: "3#" caps at three shows a run, "60*" asks
// for 60 s between shows, "25%" weighs a provider at 25 in the random pick. Restrictions after a provider are that
// provider's; those after "|" are the whole placement's. For example
//     main_menu=iron_source,3#,60*;test|10#,120*
// Aps1Parser reads it into an AdPlacement and is what the older settings dialect uses. ApsParser reads a bracketed
// variant, "id = iron_source [3#60*] test | 10#120*", into a neutral parse result. Both find providers by tag
// through the AdManager, so its providers must be loaded first. Numbers read the same in every locale.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "publishing/ads/AdPlacement.h"

namespace Vandor::Ads {

class Aps1Parser {
public:
    /// A new placement when the line has an "="; false (and no placement) otherwise.
    bool TryParse(std::string_view text, std::shared_ptr<AdPlacement>& placement);
    void Reset();

private:
    void ReadProviderEntry();
    void ReadRestrictionList(AdPlacementRestrictions& record);
    void ReadRestriction(AdPlacementRestrictions& record);
    std::string ReadToken();
    char Peek() const { return charIndex < aps.size() ? aps[charIndex] : '\0'; }
    bool AtEnd() const { return charIndex >= aps.size(); }

    std::string aps;  ///< the line without blanks
    std::size_t charIndex = 0;
    std::size_t charStartIndex = 0;
    std::shared_ptr<AdPlacement> adPlacement;
};

struct AdProviderParseResult {
    std::string ProviderTag;
    AdPlacementRestrictions Restrictions;
};

struct ApsParseResult {
    std::string PlacementId;
    AdType PlacementType = AdType::Interstitial;  ///< never set by the reader
    AdPlacementRestrictions GlobalRestrictions;
    std::vector<AdProviderParseResult> AdProviders;
};

/// Reads one kind of parameter of the bracketed syntax into a restriction record.
class ParameterParser {
public:
    virtual ~ParameterParser() = default;
    char ParameterSymbol() const { return GetParameterSymbol(); }
    virtual char GetParameterSymbol() const = 0;
    /// Sets the restriction when the value reads; leaves the record as it was otherwise.
    virtual void Parse(std::string_view value, AdPlacementRestrictions& restrictions) const = 0;
};

class IntervalParser final : public ParameterParser {
public:
    char GetParameterSymbol() const override { return '*'; }
    void Parse(std::string_view value, AdPlacementRestrictions& restrictions) const override;
};

class CapParser final : public ParameterParser {
public:
    char GetParameterSymbol() const override { return '#'; }
    void Parse(std::string_view value, AdPlacementRestrictions& restrictions) const override;
};

class BalanceParser final : public ParameterParser {
public:
    char GetParameterSymbol() const override { return '%'; }
    void Parse(std::string_view value, AdPlacementRestrictions& restrictions) const override;
};

class ApsParser {
public:
    ApsParser();

    /// The result of the last Parse.
    std::unique_ptr<ApsParseResult> ParseResult;

    /// The filled result (also kept in ParseResult), or null when the line has no "=".
    const ApsParseResult* Parse(std::string_view text);
    /// Registers a parser under its symbol, replacing one with the same symbol.
    void AddParameterParser(std::unique_ptr<ParameterParser> parser);

private:
    void ParseParameters(std::string_view list, AdPlacementRestrictions& restrictions) const;

    std::map<char, std::unique_ptr<ParameterParser>> parameterParsers;
};

}  // namespace Vandor::Ads
