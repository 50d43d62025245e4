/*
 * Ties each object to an anchor that outlives it while handles exist; the destructor clears the
 * target, so those handles read as dead.
 */
#include "platform/base/Object.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : anchor(new Detail::Anchor{this, nextId.fetch_add(1), 0}) {}

Object::~Object() { anchor.Get()->Target = nullptr; }

const TypeInfo& Object::Type() const { return Detail::TypeFor(typeid(*this)); }

std::string Object::DebugName() const { return Type().Name(); }

}  // namespace Platform
