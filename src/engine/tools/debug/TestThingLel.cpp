/*
 * Starts a chain of routines, each awaiting the next, and logs as it unwinds.
 */
#include "engine/tools/debug/TestThingLel.h"

#include "platform/base/Log.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Tools {

void TestThingLel::Describe(Platform::Fields<TestThingLel>& fields) { fields.Message("Test", &TestThingLel::Test); }

void TestThingLel::Test() { StartRoutine(Nested(0)); }

Platform::Routine TestThingLel::Nested(int depth) {
    // With Depth 500 the routine at depth 499 ends the chain, so 500 are open together.
    if (depth + 1 >= Depth) {
        Platform::Log::Info("Done. Returning");
        co_return;
    }
    co_await Nested(depth + 1);
    if (depth == 0) Platform::Log::Info("Done.");
}

}  // namespace TessaroEngine::Tools
