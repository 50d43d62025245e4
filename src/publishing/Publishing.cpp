#include "publishing/Publishing.h"

namespace Vandor {

void RegisterPublishingTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line a folder.
}

}  // namespace Vandor
