// Feeds arbitrary bytes to the readers of the session kit's JSON replies (the session, a promotion set, a single
// promotion) and checks what they promise: no crash, a bounded weight and display time for every item read, and no
// header with a control character among what a read item would send.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "publishing/crosspromo/CrossPromoItem.h"
#include "publishing/crosspromo/CrossPromoService.h"
#include "publishing/crosspromo/HxRequest.h"
#include "publishing/crosspromo/HxSession.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckItem(const Halvex::CrossPromoItem& item) {
    Require(item.Weight() >= 1 && item.Weight() <= Halvex::CrossPromoItem::MaxInstances);
    float seconds = item.DisplayDuration();
    Require(seconds >= Halvex::CrossPromoItem::MinDuration && seconds <= Halvex::CrossPromoItem::MaxDuration);
    Halvex::HxParameters parameters;
    Halvex::CrossPromoService::AddCpParameters(item, parameters);
    Platform::HttpOptions options = Halvex::RequestOptions(parameters, 1024, 1.0f);
    for (const Platform::HttpHeader& header : options.Headers) {
        Require(header.Sensitive && !header.Value.empty());
        for (char c : header.Value) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused headers are reported as warnings; the fuzzer's output stays readable without them.
    Platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    Halvex::HxSessionSettings session;
    if (Halvex::ReadJson(text, session, error)) {
        Require(error.empty());
    } else {
        Require(!error.empty() && session.services.empty());
    }

    error.clear();
    Halvex::CrossPromoSet set;
    if (Halvex::ReadJson(text, set, error)) {
        for (const auto& item : set.items) {
            Require(item != nullptr);
            CheckItem(*item);
        }
    } else {
        Require(!error.empty());
    }

    error.clear();
    Halvex::CrossPromoItem item;
    if (Halvex::ReadJson(text, item, error)) CheckItem(item);
    return 0;
}
