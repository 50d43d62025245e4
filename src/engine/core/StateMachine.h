#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Object.h"
#include "platform/base/TypeInfo.h"

namespace TessaroEngine::Core {

/// One state of an owner's behaviour. States are plain objects, shared between whoever keeps them for re-use; the
/// machine that enters a state hands it its owner. The owner is an Object (a component, as a computer driver).
template <class T>
class State {
public:
    virtual ~State() = default;

    /// Set each time the state is entered.
    Platform::Ref<T> Owner;

    /// The state's class name, as "ApproachState".
    virtual std::string ToString() const { return Platform::Detail::TypeFor(typeid(*this)).Name(); }
    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
    /// Entered again by going back to the previous state, coming from that one.
    virtual void OnReEnter(State<T>& previousState) { (void)previousState; }
};

/// Holds an owner's current and previous state and forwards the owner's update to the current one.
template <class T>
class StateMachine {
public:
    using StatePointer = std::shared_ptr<State<T>>;

    explicit StateMachine(T* owner) : Owner(owner) {}
    /// Enters the initial state at once.
    StateMachine(T* owner, StatePointer initialState) : Owner(owner) { ChangeState(std::move(initialState)); }

    Platform::Ref<T> Owner;
    StatePointer PreviousState;
    StatePointer CurrentState;

    /// Exits the current state (which becomes the previous one) and enters the new one. Changing to the current
    /// state exits and enters it again.
    void ChangeState(StatePointer newState) {
        if (!newState) {
            Platform::Log::Warning("A state machine was asked to change to no state. Ignoring.");
            return;
        }
        if (CurrentState) {
            CurrentState->Exit();
            PreviousState = CurrentState;
        }
        CurrentState = std::move(newState);
        CurrentState->Owner = Owner;
        CurrentState->Enter();
    }

    /// Goes back to the previous state and tells it where it came from; without one the current state is dropped,
    /// without being exited.
    void ChangeToPreviousState() {
        if (!PreviousState) {
            CurrentState.reset();
            return;
        }
        StatePointer left = CurrentState;
        ChangeState(PreviousState);
        if (left && CurrentState) CurrentState->OnReEnter(*left);
    }

    void Update() {
        if (CurrentState) CurrentState->Update();
    }
};

}  // namespace TessaroEngine::Core
