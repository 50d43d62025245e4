#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Tools {

/// A developer's check of deep routine nesting: Test runs a chain of routines, each starting the next and waiting
/// for it, and logs when the innermost returns and when the outermost resumes.
class TestThingLel : public Platform::Component {
public:
    static constexpr int Depth = 500;

    static void Describe(Platform::Fields<TestThingLel>& fields);

    void Test();

private:
    Platform::Routine Nested(int depth);
};

}  // namespace TessaroEngine::Tools
