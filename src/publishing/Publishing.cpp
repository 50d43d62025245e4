#include "publishing/Publishing.h"

#include "publishing/crosspromo/Halvex.h"

namespace Vandor {

void RegisterPublishingTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line a folder.
    Halvex::RegisterHalvexTypes();
}

}  // namespace Vandor
