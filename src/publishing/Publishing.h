#pragma once

// Vandor: the publishing framework. It reads the build information and the settings resource, runs advertisements
// through providers, sells through a billing layer and waits in the splash scene; Halvex, beside it, fetches
// cross-promotions and keeps a session with the publisher's web service. It knows the platform and nothing of the
// game or of the engine framework.

namespace Vandor {

/// Registers every publishing type by name, once, so that content files can use them.
void RegisterPublishingTypes();

}  // namespace Vandor
