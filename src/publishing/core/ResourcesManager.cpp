/*
 * Prefixes resource paths with the root folder and gives out the content library only while an
 * application exists and has started.
 */
#include "publishing/core/ResourcesManager.h"

#include "platform/base/Format.h"

namespace Vandor::Tools {

std::string ResourcesManager::GetPath(std::string_view path) { return Platform::Format("{0}/{1}", RootPath, path); }

Platform::ContentLibrary* ResourcesManager::Content() {
    Platform::Application* app = Platform::Application::Current();
    return app && app->IsStarted() ? &app->Content() : nullptr;
}

}  // namespace Vandor::Tools
