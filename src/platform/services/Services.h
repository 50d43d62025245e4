#pragma once

// Services: what a phone would give the game from outside its own code (device facts, an ad network, the phone's
// bridge to other apps, links to open), as the platform offers it on a desktop. Where nothing real exists, a small
// local stand-in takes its place, says on screen what it is, answers on later frames and can be made to fail in tests.

namespace Platform {

/// Registers the services' components by name, once.
void RegisterServiceTypes();

}  // namespace Platform
