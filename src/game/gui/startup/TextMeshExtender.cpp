/*
 * Wraps text by trial: words are written into the real text mesh one after another and its width
 * is measured after each. SetText stores the text and calls OnTextChanged, which wraps only when
 * WrapLines is on. WrapText splits the text into lines, has WrapLine break each, and writes the
 * joined result back. The mesh is scratch space meanwhile, so its content is copied out first.
 */
#include "game/gui/startup/TextMeshExtender.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

void TextMeshExtender::Describe(Fields<TextMeshExtender>& fields) {
    fields.Add("WrapLines", &TextMeshExtender::WrapLines).Add("MaxWidth", &TextMeshExtender::MaxWidth);
}

void TextMeshExtender::OnCreate() { textMesh = GetComponent<TextMesh>(); }

TextMesh* TextMeshExtender::Mesh() {
    // Looked up on demand, so SetText also works before OnCreate has run.
    if (!textMesh) textMesh = GetComponent<TextMesh>();
    return textMesh.Get();
}

std::string TextMeshExtender::Text() const {
    // A const method cannot store the lookup, so it searches again while the reference is empty.
    // After wrapping, the result includes the inserted line breaks.
    const TextMesh* mesh = textMesh ? textMesh.Get() : GetComponent<TextMesh>();
    return mesh ? mesh->Text : std::string();
}

void TextMeshExtender::SetText(const std::string& text) {
    if (TextMesh* mesh = Mesh()) mesh->Text = text;
    OnTextChanged();
}

void TextMeshExtender::OnTextChanged() {
    if (WrapLines) WrapText();
}

std::vector<std::string> TextMeshExtender::GetLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(LineSeparator, start);
        // "a\n\nb" gives "a", "" and "b"; an empty text gives one empty line.
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Extents are half sizes, hence the doubling; abs keeps a mirrored object's width positive.
// Extents.x of 0.5 at scale -2 measures 2.0.
float TextMeshExtender::MeasureWidth() {
    TextMesh* mesh = Mesh();
    if (!mesh) return 0.0f;
    // The block as rendered in the world: the object's scale counts.
    return mesh->GetBounds().Extents.x * 2.0f * std::abs(Owner().LossyScale().x);
}

void TextMeshExtender::WrapText() {
    TextMesh* mesh = Mesh();
    if (!mesh || mesh->Text.empty()) return;
    if (MeasureWidth() < MaxWidth) return;
    std::vector<std::string> lines = GetLines(mesh->Text);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += LineSeparator;
        joined += WrapLine(lines[i]);
    }
    mesh->Text = joined;
}

std::string TextMeshExtender::WrapLine(const std::string& line) {
    // Needs a mesh, which WrapText has checked before calling.
    TextMesh& mesh = *Mesh();
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        std::size_t blank = line.find(' ', start);
        words.push_back(line.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    std::string result;
    mesh.Text.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Each word but the last keeps its blank, so runs of blanks survive.
        std::string piece = i + 1 < words.size() ? words[i] + ' ' : words[i];
        std::string previous = mesh.Text;
        mesh.Text = previous + piece;
        // If "aa bb" fits but "aa bb cc" does not, result takes "aa bb " and a break, and "cc"
        // starts the next line.
        if (MeasureWidth() > MaxWidth) {
            result += previous;
            result += LineSeparator;
            mesh.Text = piece;
        }
    }
    // The last line never overflowed, so it is still in the mesh and must be added here.
    result += mesh.Text;
    return result;
}

}  // namespace Velmora::Gui
