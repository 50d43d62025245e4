// One placement line, in the one-line syntax and in the bracketed one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "publishing/ads/ApsParser.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velmora::Fuzzing::EnsureGame();
    // The bytes are viewed in place and carry no terminating null, so only the view's length marks
    // the end.
    std::string_view line(reinterpret_cast<const char*>(data), size);
    Vandor::Ads::Aps1Parser oneLine;
    std::shared_ptr<Vandor::Ads::AdPlacement> placement;
    if (oneLine.TryParse(line, placement)) Velmora::Fuzzing::Exercise(*placement);
    Vandor::Ads::ApsParser bracketed;
    // Both parsers get the same bytes, whichever syntax they hold. The pointer is tested first
    // because the placement is built by dereferencing it.
    if (const Vandor::Ads::ApsParseResult* result = bracketed.Parse(line)) {
        Vandor::Ads::AdPlacement fromResult(*result);
        Velmora::Fuzzing::Exercise(fromResult);
    }
    return 0;
}
