/*
 * Keeps a list of timed object pairs and answers whether a pair met within the entry lifetime.
 * Registering marks a cleanup as due, so the next query drops old entries before it searches;
 * later queries clean again only after CleanupInterval.
 */
#include "engine/vehicles/damage/CollisionLogger.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace TessaroEngine::Vehicles {

CollisionLogger::CollisionLogger() { collisionLog.reserve(InitialCapacity); }

CollisionLogger::CollisionLogger(float cleanupInterval, float logEntryLifetime) : CollisionLogger() {
    CleanupInterval = cleanupInterval;
    LogEntryLifetime = logEntryLifetime;
}

double CollisionLogger::Now() {
    const Platform::World* world = Platform::World::Current();
    // Without a current world every time reads 0.
    return world ? world->Time.Time() : 0.0;
}

void CollisionLogger::RegisterCollision(Platform::SceneObject& obj1, Platform::SceneObject& obj2) {
    collisionLog.push_back(
        {Platform::Ref<Platform::SceneObject>(obj1), Platform::Ref<Platform::SceneObject>(obj2), Now()});
    ResetCleanupTime();
}

void CollisionLogger::UpdateCleanup() {
    if (collisionLog.empty()) {
        ResetCleanupTime();
        return;
    }
    if (Now() - lastCleanupTime > CleanupInterval) Cleanup();
}

void CollisionLogger::Cleanup() {
    const double now = Now();
    std::erase_if(collisionLog, [&](const CollisionLogEntry& entry) { return now - entry.Time >= LogEntryLifetime; });
    lastCleanupTime = Now();
}

// At time 12 with an interval of 1, the check in UpdateCleanup sees 12 - (-1) = 13 > 1 and cleans.
void CollisionLogger::ResetCleanupTime() { lastCleanupTime = -static_cast<double>(CleanupInterval); }

bool CollisionLogger::HasRecentCollision(const Platform::SceneObject& obj1, const Platform::SceneObject& obj2,
                                         bool preserveOrder) {
    UpdateCleanup();
    const double now = Now();
    for (const CollisionLogEntry& entry : collisionLog) {
        const bool sameOrder = entry.Obj1 == &obj1 && entry.Obj2 == &obj2;
        const bool swapped = !preserveOrder && entry.Obj1 == &obj2 && entry.Obj2 == &obj1;
        // Age is tested again because cleanups are spaced out: with the default times, an entry
        // from 10.0 survives a cleanup at 10.1 and is still listed at 10.9.
        if ((sameOrder || swapped) && now - entry.Time <= LogEntryLifetime) return true;
    }
    return false;
}

}  // namespace TessaroEngine::Vehicles
