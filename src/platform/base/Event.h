#pragma once

// Event<Args...>: a list of subscribers that knows each subscriber's owner. Raise calls a snapshot in
// subscription order and skips owners that died or unsubscribed meanwhile, so a handler may unsubscribe, raise the
// event again or destroy its sender, also a plain object that holds the event itself: the raise then ends there.
// Unsubscribing is by owner and method, or by the token a lambda got.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Object.h"

namespace Platform {

/// Names one subscription made with a function; passing it to Unsubscribe removes that one.
struct EventToken {
    std::uint64_t Value = 0;
};

template <class... Args>
class Event {
public:
    Event() = default;
    /// Copying an object drops its subscribers: a copy starts with none.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): nothing to copy
    ~Event() {
        if (destroyedWhileRaising) *destroyedWhileRaising = true;
    }

    /// Subscribes a method of an owner; the owner's death ends the subscription.
    template <class Owner>
    void Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
        Add(owner, MethodKey(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// Subscribes a function that belongs to an owner (null for a free function that lives for the run).
    EventToken Subscribe(const Object* owner, std::function<void(Args...)> function) {
        return Add(owner, {}, std::move(function));
    }
    /// Subscribes a free function with no owner.
    EventToken Subscribe(std::function<void(Args...)> function) { return Add(nullptr, {}, std::move(function)); }

    template <class Owner>
    void Unsubscribe(const Owner* owner, void (Owner::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, Owner>);
        Key key = MethodKey(method);
        const void* address = static_cast<const Object*>(owner);
        RemoveIf([&](const Entry& entry) { return entry.Address == address && entry.Method == key; });
    }
    void Unsubscribe(EventToken token) {
        RemoveIf([&](const Entry& entry) { return entry.Token == token.Value; });
    }
    /// Removes every subscription of an owner.
    void UnsubscribeAll(const Object* owner) {
        const void* address = owner;
        RemoveIf([&](const Entry& entry) { return entry.Address == address; });
    }
    void Clear() {
        for (auto& entry : entries) entry->Removed = true;
        entries.clear();
    }

    /// True when a live subscriber exists.
    bool HasSubscribers() const {
        return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e->Alive(); });
    }
    int Count() const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e->Alive(); }));
    }

    void Raise(Args... args) {
        if (entries.empty()) return;
        // A handler may destroy this event; the flag on the stack tells, and an outer raise learns it in turn.
        bool destroyed = false;
        bool* outer = destroyedWhileRaising;
        destroyedWhileRaising = &destroyed;
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (!entry->Alive()) continue;
            // Keep the function alive while it runs, even if it unsubscribes itself.
            auto function = entry->Function;
            function(args...);
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
        }
        destroyedWhileRaising = outer;
        std::erase_if(entries, [](const auto& e) { return e->Owned && !e->Owner.Get()->Target; });
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Detail::AnchorPtr Owner;
        /// Compared, never followed: unsubscribing works also with an owner that died.
        const void* Address = nullptr;
        bool Owned = false;
        Key Method{};
        std::uint64_t Token = 0;
        bool Removed = false;
        std::function<void(Args...)> Function;

        bool Alive() const { return !Removed && (!Owned || Owner.Get()->Target); }
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    EventToken Add(const Object* owner, Key method, std::function<void(Args...)> function) {
        auto entry = std::make_shared<Entry>();
        if (owner) {
            entry->Owner = owner->AnchorHandle();
            entry->Address = owner;
            entry->Owned = true;
        }
        entry->Method = method;
        entry->Token = ++lastToken;
        entry->Function = std::move(function);
        entries.push_back(std::move(entry));
        return EventToken{lastToken};
    }

    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        for (auto& entry : entries) {
            if (predicate(*entry)) entry->Removed = true;
        }
        std::erase_if(entries, [](const auto& e) { return e->Removed; });
    }

    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t lastToken = 0;
    bool* destroyedWhileRaising = nullptr;  ///< the innermost raise's flag, while one runs
};

}  // namespace Platform
