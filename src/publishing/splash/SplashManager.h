#pragma once

// The splash scene is the first scene of the game. Its SplashManager waits until the ad providers and the active
// biller have initialised, or a longest wait of real time has passed, and then loads the next scene. Asking the ad
// and billing managers is what makes the publishing core, unless a VandorKickstarter made it before.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Routine.h"

namespace Vandor::Splash {

class SplashManager : public Platform::Component {
public:
    float MaxWaitTime = 10.0f;  ///< seconds of real time, after the first StartDelay
    std::string ContinueScene;  ///< the scene loaded next
    bool WaitForAdProviders = true;
    bool WaitForBillers = true;

    /// Seconds of game time before the wait begins.
    static constexpr float StartDelay = 0.1f;

    static void Describe(Platform::Fields<SplashManager>& fields);

    /// Real time since the wait began, in seconds.
    float GetElapsedTime() const;
    /// Ends the wait and loads the next scene; a wait that timed out says so.
    void OnReady(bool wasInitSuccessful);
    /// Loads the named scene in place of the current one.
    static void ChangeScene(const std::string& scene);
    bool HasFinished() const { return finished; }

protected:
    void OnCreate() override;

private:
    Platform::Routine WaitForRedirect();
    bool TimedOut();

    double waitStartTime = 0.0;  ///< seconds of real time
    bool finished = false;
};

/// Registers the splash types by name.
void RegisterSplashTypes();

}  // namespace Vandor::Splash
