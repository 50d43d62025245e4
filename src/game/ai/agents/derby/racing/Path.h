#pragma once

#include <memory>

#include "engine/tools/Extensions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::AI::Agents::Derby::Racing {

/// A loop of nodes a racing driver follows: the direct children of its object, in child order. The node after the
/// last is the first.
class Path : public Platform::Component {
public:
    static void Describe(Platform::Fields<Path>& fields);

    /// The nodes, made on first use.
    TessaroEngine::Tools::TransformCollection& Nodes();

private:
    std::unique_ptr<TessaroEngine::Tools::TransformCollection> nodes;
};

}  // namespace Velmora::AI::Agents::Derby::Racing
