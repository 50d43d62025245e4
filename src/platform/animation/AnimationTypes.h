#pragma once

namespace Platform {

/// Registers the keyframe clip, the clip player and the state animator.
void RegisterAnimationTypes();

}  // namespace Platform
