/*
 * Keeps one pointer for each run to the active platform, without owning what it points to.
 */
#include "game/social/SocialPlatform.h"

#include "platform/scene/PerRun.h"

namespace Velmora::Social {

namespace {
Platform::PerRun<SocialPlatform*> active;
}

SocialPlatform* SocialPlatform::Active() { return *active; }

void SocialPlatform::SetActive(SocialPlatform* platform) { *active = platform; }

}  // namespace Velmora::Social
