/*
 * Builds a racing path's node collection from the component's owner on the first request and hands
 * back that same collection afterwards.
 */
#include "game/ai/agents/derby/racing/Path.h"

#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::Derby::Racing {

void Path::Describe(Platform::Fields<Path>& fields) { (void)fields; }

TessaroEngine::Tools::TransformCollection& Path::Nodes() {
    if (!nodes) nodes = std::make_unique<TessaroEngine::Tools::TransformCollection>(Owner());
    return *nodes;
}

}  // namespace Velmora::AI::Agents::Derby::Racing
