/*
 * Turns one line of ad placement text into restriction records, in two dialects. Aps1Parser drops
 * the spaces, then walks the text with one index its readers share: each reader stops on the
 * separator that ended its token, and the caller decides whether to step over it. It looks
 * providers up as it reads and builds the AdPlacement itself. ApsParser works on views of the text
 * it is given, hands each number to the parser registered for the symbol behind it, and keeps
 * provider tags as plain text without a lookup.
 */
#include "publishing/ads/ApsParser.h"

#include <algorithm>

#include "publishing/ads/AdManager.h"
#include "publishing/ads/AdProvider.h"
#include "publishing/core/Debug.h"
#include "publishing/core/Numbers.h"

namespace Vandor::Ads {

using Tools::Debug;
using Tools::Numbers;

namespace {
bool IsSeparator(char c) { return c == ',' || c == ';' || c == '|'; }
/// A word character of the bracketed syntax: letters, digits and the underscore.
bool IsWord(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
}  // namespace

// ---- The one-line syntax -----------------------------------------------------------------------------------------

void Aps1Parser::Reset() {
    aps.clear();
    charIndex = 0;
    charStartIndex = 0;
    adPlacement.reset();
}

// In "main_menu=iron_source,3#,60*;test|10#,120*" the "=" is at 9, so reading starts at 10. The
// first entry takes its tag and both restrictions and stops on the ";" at 28; the second stops on
// the "|" at 33, and the rest fills the global record.
bool Aps1Parser::TryParse(std::string_view text, std::shared_ptr<AdPlacement>& placement) {
    Reset();
    placement.reset();
    aps.reserve(text.size());
    for (char c : text) {
        // Spaces go even from inside a token, so "iron_source , 3 #" reads like "iron_source,3#".
        if (c != ' ') aps += c;
    }
    std::size_t equals = aps.find('=');
    if (equals == std::string::npos) return false;
    adPlacement = std::make_shared<AdPlacement>(aps.substr(0, equals), std::make_shared<AdPlacementRestrictions>());
    charIndex = equals + 1;

    ReadProviderEntry();
    // Peek gives '\0' at the end of the text, so this loop and the test for "|" need no bounds
    // check of their own.
    while (Peek() == ';') {
        ++charIndex;
        ReadProviderEntry();
    }
    if (Peek() == '|') {
        ++charIndex;
        auto global = std::make_shared<AdPlacementRestrictions>();
        ReadRestrictionList(*global);
        adPlacement->GlobalRestrictions = global;
    }
    // Whatever follows the global restrictions is not read.
    placement = std::move(adPlacement);
    Reset();
    return true;
}

// Leaves the index on the separator, not behind it. The token is empty when the index already
// stands on a separator or at the end.
std::string Aps1Parser::ReadToken() {
    charStartIndex = charIndex;
    while (!AtEnd() && !IsSeparator(aps[charIndex])) ++charIndex;
    return aps.substr(charStartIndex, charIndex - charStartIndex);
}

void Aps1Parser::ReadProviderEntry() {
    std::string tag = ReadToken();
    // An empty entry adds nothing and leaves the index where it is, so "a;;b" still reaches "b".
    if (tag.empty()) return;
    auto record = std::make_shared<AdPlacementRestrictions>();
    if (Peek() == ',') {
        ++charIndex;
        ReadRestrictionList(*record);
    }
    // The lookup comes after the restrictions have been read: an unknown tag then drops the whole
    // entry, and the index already stands behind its list, ready for the next provider.
    AdProvider* provider = AdManager::GetAdProvider(tag);
    if (!provider) {
        Debug::LogWarningFormat("Unknown ad provider \"{0}\" for ad placement \"{1}\".", tag, adPlacement->Id);
        return;
    }
    adPlacement->AddAdProvider(*provider, record);
}

void Aps1Parser::ReadRestrictionList(AdPlacementRestrictions& record) {
    ReadRestriction(record);
    while (Peek() == ',') {
        ++charIndex;
        ReadRestriction(record);
    }
}

// The last character picks the kind and all before it is the number: "60*" gives an interval of
// 60. A token without a number, such as "#", or with another last character is ignored silently; a
// number that does not parse is logged and leaves the record unchanged.
void Aps1Parser::ReadRestriction(AdPlacementRestrictions& record) {
    std::string token = ReadToken();
    if (token.size() < 2) return;
    std::string_view value(token.data(), token.size() - 1);
    switch (token.back()) {
        case '#': {
            int cap = 0;
            if (Numbers::TryParseInt(value, cap))
                record.SetCap(cap);
            else
                Debug::LogWarningFormat("Failed to parse cap for ad placement \"{0}\".", adPlacement->Id);
            break;
        }
        case '%': {
            int balance = 0;
            if (Numbers::TryParseInt(value, balance))
                record.SetBalance(balance);
            else
                Debug::LogWarningFormat("Failed to parse balance for ad placement \"{0}\".", adPlacement->Id);
            break;
        }
        case '*': {
            float interval = 0.0f;
            if (Numbers::TryParseFloat(value, interval))
                record.SetInterval(interval);
            else
                Debug::LogWarningFormat("Failed to parse interval for ad placement \"{0}\".", adPlacement->Id);
            break;
        }
        default:
            break;
    }
}

// ---- The bracketed syntax ----------------------------------------------------------------------------------------

void IntervalParser::Parse(std::string_view value, AdPlacementRestrictions& restrictions) const {
    // A number that does not parse is passed over without a warning here, and likewise for caps
    // and balances, unlike in Aps1Parser.
    float interval = 0.0f;
    if (Numbers::TryParseFloat(value, interval)) restrictions.SetInterval(interval);
}

void CapParser::Parse(std::string_view value, AdPlacementRestrictions& restrictions) const {
    int cap = 0;
    if (Numbers::TryParseInt(value, cap)) restrictions.SetCap(cap);
}

void BalanceParser::Parse(std::string_view value, AdPlacementRestrictions& restrictions) const {
    int balance = 0;
    if (Numbers::TryParseInt(value, balance)) restrictions.SetBalance(balance);
}

ApsParser::ApsParser() {
    AddParameterParser(std::make_unique<IntervalParser>());
    AddParameterParser(std::make_unique<CapParser>());
    AddParameterParser(std::make_unique<BalanceParser>());
}

void ApsParser::AddParameterParser(std::unique_ptr<ParameterParser> parser) {
    if (!parser) return;
    char symbol = parser->ParameterSymbol();
    parameterParsers[symbol] = std::move(parser);
}

// For "3#60*" the run "3" takes the "#" and sets a cap of 3, then "60" takes the "*" and sets an
// interval of 60. Characters between parameters that are not word characters are skipped, so "3#,
// 60*" gives the same.
void ApsParser::ParseParameters(std::string_view list, AdPlacementRestrictions& restrictions) const {
    // Each parameter is a run of word characters and the one character after it (not a line break); at the end of
    // the text, or before a line break, the run's own last character is that character.
    std::size_t i = 0;
    while (i < list.size()) {
        if (!IsWord(list[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < list.size() && IsWord(list[i])) ++i;
        std::size_t end = 0;
        if (i < list.size() && list[i] != '\n') {
            end = i + 1;
        } else if (i - start >= 2) {
            // A final "60" becomes the number "6" with the symbol '0', which has no parser unless
            // one was added for it, so it changes nothing.
            end = i;
        } else {
            continue;  // a lone word character with nothing after it on its line
        }
        std::string_view parameter = list.substr(start, end - start);
        i = end;
        if (parameter.size() < 2) {
            Debug::LogWarningFormat("Unable to parse APS parameter syntax: {0}", parameter);
            continue;
        }
        auto parser = parameterParsers.find(parameter.back());
        if (parser != parameterParsers.end())
            parser->second->Parse(parameter.substr(0, parameter.size() - 1), restrictions);
    }
}

// Each call replaces ParseResult, so a pointer returned by an earlier call is no longer valid.
// After a line without "=" the function returns null, but ParseResult holds a new, empty result.
const ApsParseResult* ApsParser::Parse(std::string_view text) {
    ParseResult = std::make_unique<ApsParseResult>();
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        Debug::LogWarningFormat("Invalid placement syntax: \"{0}\". Ignoring placement.", text);
        return nullptr;
    }
    ParseResult->PlacementId = std::string(Numbers::Trim(text.substr(0, equals)));
    std::string_view rest = text.substr(equals + 1);

    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t bar = rest.find('|', start);
        pieces.push_back(rest.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Global restrictions are read only when the text has exactly one "|". The split yields at
    // least one piece, even for an empty text, so pieces[0] exists.
    if (pieces.size() == 2) ParseParameters(pieces[1], ParseResult->GlobalRestrictions);

    std::string_view providers = pieces[0];
    std::size_t i = 0;
    while (i < providers.size()) {
        if (!IsWord(providers[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < providers.size() && IsWord(providers[i])) ++i;
        AdProviderParseResult entry;
        entry.ProviderTag = std::string(providers.substr(start, i - start));
        while (i < providers.size() && providers[i] == ' ') ++i;
        if (i < providers.size() && providers[i] == '[') {
            // The list ends at the first "]" on the same line; without one there is no list.
            std::size_t close = i + 1;
            while (close < providers.size() && providers[close] != ']' && providers[close] != '\n') ++close;
            if (close < providers.size() && providers[close] == ']') {
                std::string_view list = providers.substr(i + 1, close - i - 1);
                if (!list.empty()) ParseParameters(list, entry.Restrictions);
                i = close + 1;
            }
        }
        // Entries keep the order of the text, and a repeated tag gives a second entry. A provider
        // without a list keeps default restrictions.
        ParseResult->AdProviders.push_back(std::move(entry));
    }
    return ParseResult.get();
}

}  // namespace Vandor::Ads
