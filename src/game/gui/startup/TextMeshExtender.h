#pragma once

#include <string>
#include <vector>

#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Gui {

/// Word-wraps the 3D text beside it to a width in world units. Lines break only at blanks, measured with the text
/// itself, so its font, size and scale decide where; a word wider than the width stands on a line of its own.
class TextMeshExtender : public Platform::Component {
public:
    static constexpr char LineSeparator = '\n';

    bool WrapLines = false;
    float MaxWidth = 2.0f;  ///< world units

    static void Describe(Platform::Fields<TextMeshExtender>& fields);

    std::string Text() const;
    /// Writes the text, then wraps it when WrapLines is on.
    void SetText(const std::string& text);
    virtual void OnTextChanged();
    /// The text split at the line separator, empty lines kept.
    static std::vector<std::string> GetLines(const std::string& text);

protected:
    void OnCreate() override;

private:
    void WrapText();
    std::string WrapLine(const std::string& line);
    float MeasureWidth();
    Platform::TextMesh* Mesh();

    Platform::Ref<Platform::TextMesh> textMesh;
};

}  // namespace Velmora::Gui
