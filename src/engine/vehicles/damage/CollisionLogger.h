#pragma once

#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {

/// Remembers which vehicle hit which in the last moment, so that one crash is not counted several times. Pairs are
/// directional: (receiver, inflicter). Entries are cleaned only when a query comes and a cleanup is due, so a quiet
/// log costs one comparison per query. Times are the world's scaled game time.
class CollisionLogger {
public:
    struct CollisionLogEntry {
        Platform::Ref<Platform::SceneObject> Obj1;  ///< the vehicle that took the hit
        Platform::Ref<Platform::SceneObject> Obj2;  ///< the vehicle that dealt it
        double Time = 0.0;                          ///< s, game time when registered
    };

    float CleanupInterval = 1.0f;   ///< s between cleanups
    float LogEntryLifetime = 0.5f;  ///< s an entry counts as recent

    CollisionLogger();
    CollisionLogger(float cleanupInterval, float logEntryLifetime);

    void RegisterCollision(Platform::SceneObject& obj1, Platform::SceneObject& obj2);
    /// True when (obj1, obj2) was registered within the lifetime; also (obj2, obj1) unless preserveOrder.
    bool HasRecentCollision(const Platform::SceneObject& obj1, const Platform::SceneObject& obj2, bool preserveOrder);
    /// Cleans when a cleanup is due (just after a registration, or an interval after the last cleanup).
    void UpdateCleanup();
    /// Removes every entry at least a lifetime old.
    void Cleanup();
    /// Makes the next query clean first.
    void ResetCleanupTime();

    const std::vector<CollisionLogEntry>& Entries() const { return collisionLog; }

private:
    static constexpr std::size_t InitialCapacity = 15;
    static double Now();

    std::vector<CollisionLogEntry> collisionLog;
    double lastCleanupTime = 0.0;  ///< s; the negated interval while a cleanup is due
};

}  // namespace TessaroEngine::Vehicles
