// A tutorial's messages file, as a tutorial reads it when it starts, and every message that it finds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/management/tutorials/Tutorial.h"
#include "support/FuzzGame.h"

namespace {

class FuzzTutorial final : public Velmora::Management::Tutorial {
public:
    FuzzTutorial() : Tutorial("FUZZ", "FuzzMessages", {}) {}
    bool HasBeenCompleted() const override { return false; }
    void SetCompleted(bool, bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velmora::Fuzzing::EnsureGame();
    static FuzzTutorial tutorial;
    tutorial.ParseMessages(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (const auto& [id, message] : tutorial.Messages()) {
        const auto* found = tutorial.GetMessage(id);
        if (!found || found->Text.size() != message.Text.size()) __builtin_trap();
    }
    return 0;
}
