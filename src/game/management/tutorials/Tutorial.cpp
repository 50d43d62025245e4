/*
 * Holds a tutorial's ordered steps and loads its texts from XML. The constructor indexes the steps
 * by ID, then turns the file name into a text resource, which is remembered for reloading and
 * handed to ParseMessages. That method empties the message map before it reads, so a failed parse
 * leaves no old texts behind. Steps and messages are kept in separate maps, and a lookup that
 * finds nothing gives null.
 */
#include "game/management/tutorials/Tutorial.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/tools/ResourcesManager.h"
#include "game/management/tutorials/TutorialStep.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

using namespace Platform;

namespace {

/// An "x,y" attribute: blanks dropped, two invariant numbers (one that does not read is 0). The middle of the box
/// when the attribute is absent; the middle too, with a warning, when it does not have two parts.
Vector2 ReadVector2(const pugi::xml_node& element, const char* attributeName, const std::string& messageId,
                    bool& present) {
    Vector2 vector(0.5f, 0.5f);
    pugi::xml_attribute attribute = element.attribute(attributeName);
    // Here empty() means that the attribute is absent, not that its value is blank: a pivot
    // written as "" goes on to the comma check and is reported.
    present = !attribute.empty();
    if (!present) return vector;
    std::string value = attribute.value();
    std::erase_if(value, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    std::size_t comma = value.find(',');
    // Exactly one comma is accepted. "0.5, 1" has become "0.5,1" with the comma at index 3 and
    // gives (0.5, 1); "0.5" and "1,2,3" are both refused.
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
        Log::Warning(Format("Invalid {0} for message \"{1}\".", attributeName, messageId));
        present = false;
        return vector;
    }
    for (int axis = 0; axis < 2; ++axis) {
        std::string_view part =
            axis == 0 ? std::string_view(value).substr(0, comma) : std::string_view(value).substr(comma + 1);
        float number = 0.0f;
        vector[axis] = TryParseFloat(part, number) ? number : 0.0f;
    }
    return vector;
}

// Walks the children in document order and descends into nested elements, so a word wrapped in an
// inner tag keeps its place in the sentence and only the tag is lost.
void AppendText(const pugi::xml_node& node, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, text);
    }
}

/// All text inside the element, its leading spaces removed; line breaks and other characters kept.
std::string ElementText(const pugi::xml_node& element) {
    std::string text;
    AppendText(element, text);
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Drops a namespace prefix, so "t:message" and "message" are treated alike.
std::string LocalName(const char* name) {
    std::string_view full(name);
    std::size_t colon = full.find(':');
    return std::string(colon == std::string_view::npos ? full : full.substr(colon + 1));
}

}  // namespace

// Id is set first because the warnings given while loading name it.
Tutorial::Tutorial(std::string id, std::string_view tutorialMessagesFileName,
                   std::vector<std::shared_ptr<TutorialStep>> newSteps)
    : Id(std::move(id)) {
    SetSteps(std::move(newSteps));
    LoadMessages(tutorialMessagesFileName);
}

void Tutorial::OnEnded(bool isCompleted) {
    (void)isCompleted;
    SetCompleted(true, true);
}

// A null step keeps its place in the list, so indices stay as given, but it gets no ID entry. When
// two steps share an ID, GetStep finds the later one, while both remain in the run.
void Tutorial::SetSteps(std::vector<std::shared_ptr<TutorialStep>> newSteps) {
    steps = std::move(newSteps);
    stepsById.clear();
    for (const auto& step : steps) {
        if (step) stepsById[step->Id] = step;
    }
}

int Tutorial::IndexOf(const TutorialStep* step) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The check on step keeps a null argument from matching a null slot in the list.
        if (step && steps[i].get() == step) return static_cast<int>(i);
    }
    return -1;
}

TutorialStep* Tutorial::GetStep(std::string_view stepId) const {
    auto found = stepsById.find(stepId);
    return found == stepsById.end() ? nullptr : found->second.get();
}

// The pointer leads into the message map, so it is valid only until the messages are next loaded
// or parsed.
const TutorialMessage* Tutorial::GetMessage(std::string_view id) const {
    auto found = tutorialMessages.find(id);
    return found == tutorialMessages.end() ? nullptr : &found->second;
}

void Tutorial::LoadMessages(std::string_view fileName) {
    std::string path = Format("{0}/{1}", MessagesRootFolder, fileName);
    using TessaroEngine::Tools::ResourcesManager;
    auto* resource = ResourcesManager::Load<TextAsset>(path, ResourcesManager::LoadMode::PreferGameAssets);
    if (!resource) {
        Log::Warning(Format("Could not find tutorial messages at path \"{0}\" for tutorial \"{1}\".", path, Id));
        return;
    }
    LoadMessages(resource);
}

void Tutorial::LoadMessages(const TextAsset* resource) {
    // Remembered even if parsing then fails, so ReloadMessages can read the same resource again.
    TutorialMessages = resource;
    tutorialMessages.clear();
    if (resource) ParseMessages(resource->Text, resource->Name);
}

void Tutorial::ParseMessages(std::string_view xml, std::string_view sourceName) {
    tutorialMessages.clear();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        // Reported here, once; the tutorial goes on without texts rather than failing every scene's start.
        Log::Warning(
            Format("The tutorial messages file \"{0}\" of tutorial \"{1}\" is not valid XML ({2} at byte "
                   "{3}); the tutorial has no messages.",
                   sourceName, Id, parsed.description(), static_cast<std::int64_t>(parsed.offset)));
        return;
    }
    pugi::xml_node root = document.document_element();
    if (!root || LocalName(root.name()) != "messages") {
        Log::Warning("Could not find <messages> root in the tutorial messages file.");
        return;
    }
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element || LocalName(element.name()) != "message") continue;
        pugi::xml_attribute idAttribute = element.attribute("id");
        if (idAttribute.empty()) continue;
        std::string id = idAttribute.value();
        TutorialMessage message(id, ElementText(element));
        bool hasPivot = false;
        bool hasAnchor = false;
        bool hasPosition = false;
        message.Pivot = ReadVector2(element, "pivot", id, hasPivot);
        Vector2 anchor = ReadVector2(element, "anchor", id, hasAnchor);
        // A pivot of "0.5, 1" without an anchor makes the anchor (0.5, 1) too; a malformed anchor
        // falls back the same way.
        message.Anchor = hasAnchor ? anchor : message.Pivot;
        Vector2 position = ReadVector2(element, "position", id, hasPosition);
        // ReadVector2 answers an absent attribute with (0.5, 0.5), so the flag is needed to get a
        // zero offset instead.
        message.Position = hasPosition ? position : Vector2(0.0f);
        if (pugi::xml_attribute width = element.attribute("maxWidth"); !width.empty()) {
            float value = -1.0f;
            // A width that does not read as a number keeps the default of -1.
            if (TryParseFloat(width.value(), value)) message.MaxWidth = value;
        }
        // A repeated id replaces the earlier message.
        tutorialMessages.insert_or_assign(id, std::move(message));
    }
}

}  // namespace Velmora::Management
