#pragma once

// PerRun<T> is a static that belongs to one run: each World starts it afresh from T's default and destroys it with
// itself, so managers' cached instances, static events and counters never leak from one game (or test) into the
// next. Outside any world it falls back to one process-wide value.
//
//     static PerRun<Event<>> OnScreenSizeChanged;
//     OnScreenSizeChanged->Subscribe(this, &Widget::Relayout);

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Platform {

/// The per-run values of one world, by the address of their PerRun declaration.
class RunStatics {
public:
    template <class T>
    T& Get(const void* key) {
        auto it = slots.find(key);
        if (it == slots.end()) it = slots.emplace(key, std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }
    void Clear() { slots.clear(); }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> slots;
};

/// The statics of the current world, or the process-wide ones outside a world.
RunStatics& CurrentRunStatics();

template <class T>
class PerRun {
public:
    T& Get() const { return CurrentRunStatics().template Get<T>(this); }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }
    PerRun& operator=(const T& value) {
        Get() = value;
        return *this;
    }
};

}  // namespace Platform
