/*
 * Reads the billing switch from a small XML text: Read fetches it from the content library and
 * ReadText parses it. Each early return leaves the switch as it was, which is on unless something
 * changed it before.
 */
#include "publishing/core/BuildInfo.h"

#include <pugixml.hpp>

#include "platform/content/ContentLibrary.h"
#include "publishing/core/Debug.h"
#include "publishing/core/Numbers.h"
#include "publishing/core/ResourcesManager.h"
#include "publishing/core/VandorCore.h"
#include "publishing/core/Xml.h"

namespace Vandor::Core {

using Tools::Debug;

BuildInfo* BuildInfo::Instance() { return VandorCore::BuildInfo(); }

void BuildInfo::Read() {
    Platform::ContentLibrary* content = Tools::ResourcesManager::Content();
    // At the resource root itself, not in the framework's folder.
    Platform::TextAsset* asset = content ? content->Load<Platform::TextAsset>(XmlFileName) : nullptr;
    if (!asset) {
        Debug::LogWarning("No build info found.");
        return;
    }
    ReadText(asset->Text);
}

void BuildInfo::ReadText(std::string_view text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    // A text with no element at all is let through, so that it is reported below as a missing root
    // and not as a syntax error.
    if (!parsed && parsed.status != pugi::status_no_document_element) {
        Debug::LogError("There was an unexpected exception whilst parsing the build metadata.");
        Debug::LogErrorFormat("XML error: {0} at character {1}.", std::string_view(parsed.description()),
                              static_cast<long long>(parsed.offset));
        return;
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        Debug::LogError("Failed to deserialize build meta: root could not be found.");
        return;
    }
    // The first direct child of that name, in no namespace.
    pugi::xml_node element = Tools::Xml::FirstChild(root, XmlNameUseBilling);
    // A missing element is not an error and logs nothing.
    if (!element) return;
    int value = 0;
    // An empty element or a text such as "yes" or "1.0" is no integer and leaves the switch alone.
    if (!Tools::Numbers::TryParseInt(element.text().get(), value)) return;
    // "1" and " +1 " turn billing on; "0" and "2" turn it off.
    useBilling = value == 1;
}

}  // namespace Vandor::Core
