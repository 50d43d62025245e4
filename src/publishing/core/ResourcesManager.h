#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"

namespace Vandor::Tools {

/// The publishing framework's resources: everything under the folder "Vandor" of the game's resource root (or the
/// framework's, when the game has none of that name). Outside a started application nothing is found.
class ResourcesManager {
public:
    static constexpr std::string_view RootPath = "Vandor";

    /// "Vandor/" followed by the path.
    static std::string GetPath(std::string_view path);

    /// One resource of the type at the path, or null. For a component type, the template's root component.
    template <class T>
    static T* Load(std::string_view path) {
        Platform::ContentLibrary* content = Content();
        return content ? content->Load<T>(GetPath(path)) : nullptr;
    }
    /// Every resource of the type in the folder and below, in path order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view path) {
        Platform::ContentLibrary* content = Content();
        return content ? content->LoadAll<T>(GetPath(path)) : std::vector<T*>();
    }

    /// The running application's content; null outside a started one.
    static Platform::ContentLibrary* Content();
};

}  // namespace Vandor::Tools
