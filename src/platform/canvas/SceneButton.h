#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// Loads a scene when the button on the same object is clicked.
class SceneButton : public Component {
public:
    std::string Scene;  ///< the scene to load

    static void Describe(Fields<SceneButton>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clicked();
};

}  // namespace Platform
