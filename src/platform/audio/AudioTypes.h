#pragma once

namespace Platform {

/// Makes AudioSource and AudioListener known to content files.
void RegisterAudioTypes();

}  // namespace Platform
