/*
 * Turns a string into placed glyph quads inside a box. Text is first decoded into characters that
 * each carry a colour and an em, then measured into lines, then aligned and placed. Best fit
 * repeats the measuring at different sizes before the final pass. Measuring and placing add up the
 * same kerning and advances, so a change to one must be made in the other, or lines will no longer
 * match their measured widths. The font is not const here because looking up a glyph may draw it
 * into the atlas.
 */
#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/render/text/Font.h"

namespace Platform {
namespace {

constexpr float fitSlack = 0.001f;  ///< units a line may overhang its box and still fit

/// Decodes one UTF-8 sequence at i; malformed bytes read as the replacement character, one byte each.
std::uint32_t ReadUtf8(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits tell how many bytes follow: 0xC3 >> 5 is 6, so one. A continuation
    // byte in lead position matches nothing and gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // Catches a sequence cut off by the end of the text. The added 1 lets a plain ASCII last byte
    // through.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? lead : 0xFFFD;
    }
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Steps over the lead alone, so the byte that broke the sequence is read again as a
            // start of its own.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool ParseNumber(std::string_view text, float& value) {
    // Quotes are stripped only as a matching pair. The number must then use up the whole text, so
    // "12px" fails, and it must be above zero, since a StyledChar size of 0 means no size of its
    // own.
    if (!text.empty() && (text.front() == '"' || text.front() == '\'') && text.size() >= 2 &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0.0f;
}

// Begin and End index the parsed characters, not the bytes of the string.
struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;  ///< one past the last character shown
    float Width = 0.0f;
    float Size = 0.0f;  ///< the largest em on the line
};

struct Measured {
    std::vector<Line> Lines;
    // One em per character, with the same indices as the parsed characters.
    std::vector<float> Sizes;
    float Widest = 0.0f;
};

bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t'; }

/// Breaks the characters into lines at one base size.
Measured Measure(Font& font, const std::vector<StyledChar>& chars, const TextSettings& settings, float size,
                 float wrapWidth) {
    Measured m;
    // Tagged ems shrink along with the text: with a set size of 32 measured at 16, a <size=20>
    // character gets 10, times TagScale. Untagged characters take the measured size directly.
    float scale = (settings.Size > 0.0f ? size / settings.Size : 1.0f) * settings.TagScale;
    m.Sizes.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) m.Sizes[i] = chars[i].Size > 0.0f ? chars[i].Size * scale : size;

    bool wrap = settings.Wrap && wrapWidth > 0.0f;
    Line line;
    float pen = 0.0f;
    std::uint32_t previous = 0;
    std::size_t lastSpace = SIZE_MAX;
    // Closes a line and resets the state for the next. The width is summed afresh from Begin,
    // because after a word break the pen has already run past the line's end. Trailing spaces
    // advance x but do not count toward Width, so they don't shift centred or right-aligned lines.
    auto finish = [&](std::size_t end, std::size_t nextBegin) {
        line.End = end;
        line.Width = 0.0f;
        line.Size = 0.0f;
        float x = 0.0f;
        std::uint32_t prev = 0;
        for (std::size_t k = line.Begin; k < end; ++k) {
            const Glyph& g = font.GetGlyph(chars[k].Codepoint);
            x += font.Kerning(prev, g.Index) * m.Sizes[k] + g.Advance * m.Sizes[k];
            prev = g.Index;
            if (!IsSpace(chars[k].Codepoint)) line.Width = x;
            line.Size = std::max(line.Size, m.Sizes[k]);
        }
        // A line without characters still needs a height, so it takes the em of the character
        // before the next line, such as the newline that ended it.
        if (line.Size == 0.0f)
            line.Size = nextBegin > 0 && nextBegin - 1 < chars.size() ? m.Sizes[nextBegin - 1] : size;
        m.Widest = std::max(m.Widest, line.Width);
        m.Lines.push_back(line);
        line = Line{};
        line.Begin = nextBegin;
        pen = 0.0f;
        previous = 0;
        lastSpace = SIZE_MAX;
    };

    std::size_t i = 0;
    while (i < chars.size()) {
        std::uint32_t cp = chars[i].Codepoint;
        if (cp == '\n') {
            finish(i, i + 1);
            ++i;
            continue;
        }
        const Glyph& g = font.GetGlyph(cp);
        float advance = font.Kerning(previous, g.Index) * m.Sizes[i] + g.Advance * m.Sizes[i];
        // The test on line.Begin puts at least one character on every line. Without it, a glyph
        // wider than the box would break forever at the same index. Spaces never cause a break;
        // they hang over the edge instead.
        if (wrap && !IsSpace(cp) && pen + advance > wrapWidth + fitSlack && i > line.Begin) {
            if (lastSpace != SIZE_MAX) {
                // Break after the last space and lay the word that overflowed out again on the next line.
                std::size_t next = lastSpace + 1;
                // With "ab cd" overflowing at 'd', the first line is [0, 2) and the scan resumes
                // at index 3, the 'c'. The next index is worked out beforehand because finish
                // clears lastSpace.
                finish(lastSpace, next);
                i = next;
            } else {
                // A word longer than the line is split between characters. The same character is
                // then measured again at the start of the new line, without kerning.
                finish(i, i);
            }
            continue;
        }
        if (IsSpace(cp)) lastSpace = i;
        pen += advance;
        previous = g.Index;
        ++i;
    }
    // Text ending in a newline gets a last, empty line here.
    if (!chars.empty()) finish(chars.size(), chars.size());
    return m;
}

float LineBoxHeight(const Font& font, const Line& line, float spacing) {
    return font.LineHeight() * line.Size * spacing;
}

float BlockHeight(const Font& font, const Measured& m, float spacing, std::size_t count) {
    float h = 0.0f;
    for (std::size_t i = 0; i < count && i < m.Lines.size(); ++i) h += LineBoxHeight(font, m.Lines[i], spacing);
    return h;
}

// A box side of zero sets no limit. With wrapping on, lines are already cut to the width, so it
// fails only when a single glyph is wider than the box, and height usually decides.
bool Fits(const Font& font, const Measured& m, const TextSettings& settings, const Rect& box) {
    if (box.Height > 0.0f && BlockHeight(font, m, settings.LineSpacing, m.Lines.size()) > box.Height + fitSlack)
        return false;
    if (box.Width > 0.0f && m.Widest > box.Width + fitSlack) return false;
    return true;
}

// These tables have static storage, so the spans handed out by Values stay valid for the whole
// run.
constexpr std::array<std::pair<std::string_view, HorizontalAlignment>, 3> horizontalNames{{
    {"Left", HorizontalAlignment::Left},
    {"Center", HorizontalAlignment::Center},
    {"Right", HorizontalAlignment::Right},
}};
constexpr std::array<std::pair<std::string_view, VerticalAlignment>, 3> verticalNames{{
    {"Top", VerticalAlignment::Top},
    {"Middle", VerticalAlignment::Middle},
    {"Bottom", VerticalAlignment::Bottom},
}};
constexpr std::array<std::pair<std::string_view, Placement>, 9> placementNames{{
    {"TopLeft", Placement::TopLeft},
    {"Top", Placement::Top},
    {"TopRight", Placement::TopRight},
    {"Left", Placement::Left},
    {"Center", Placement::Center},
    {"Right", Placement::Right},
    {"BottomLeft", Placement::BottomLeft},
    {"Bottom", Placement::Bottom},
    {"BottomRight", Placement::BottomRight},
}};

}  // namespace

std::span<const std::pair<std::string_view, HorizontalAlignment>> EnumNames<HorizontalAlignment>::Values() {
    return horizontalNames;
}
std::span<const std::pair<std::string_view, VerticalAlignment>> EnumNames<VerticalAlignment>::Values() {
    return verticalNames;
}
std::span<const std::pair<std::string_view, Placement>> EnumNames<Placement>::Values() { return placementNames; }

// Relies on Placement listing its values row by row from the top, three to a row. Right is 5:
// column 2, row 1, giving (1, 0.5). BottomLeft is 6: column 0, row 2, giving (0, 0).
Vector2 PlacementPoint(Placement placement) {
    int index = static_cast<int>(placement);
    const int column = index % 3, row = index / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}
// The casts here and in PlacementVertical hold only while the alignment enums keep the order of
// the columns and rows of Placement.
HorizontalAlignment PlacementHorizontal(Placement placement) {
    return static_cast<HorizontalAlignment>(static_cast<int>(placement) % 3);
}
VerticalAlignment PlacementVertical(Placement placement) {
    return static_cast<VerticalAlignment>(static_cast<int>(placement) / 3);
}

std::vector<StyledChar> TextLayout::Parse(std::string_view text, bool richText, Color tint) {
    std::vector<StyledChar> chars;
    chars.reserve(text.size());
    // Open tags form two separate stacks, so colour and size tags may overlap without nesting. The
    // bottom entries, the tint and 0 for the text's own size, are never popped, so back() always
    // has a value.
    std::vector<Color> colours{tint};
    std::vector<float> sizes{0.0f};
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = false;
                if (tag.starts_with("color=")) {
                    Color c;
                    if (Color::TryParse(tag.substr(6), c)) {
                        colours.push_back(c);
                        known = true;
                    }
                } else if (tag.starts_with("size=")) {
                    float s = 0.0f;
                    if (ParseNumber(tag.substr(5), s)) {
                        sizes.push_back(s);
                        known = true;
                    }
                } else if (tag == "/color" && colours.size() > 1) {
                    colours.pop_back();
                    known = true;
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                    known = true;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that starts no known tag ends up here as an ordinary character, and the rest of
        // the tag follows as text. A closing tag with nothing open is shown the same way.
        std::uint32_t cp = ReadUtf8(text, i);
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp == '\r') continue;
        chars.push_back({cp, colours.back(), sizes.back()});
    }
    return chars;
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings, const Rect& box) {
    TextLayoutResult result;
    result.Size = settings.Size;
    result.Bounds = {box.X, box.Y, 0.0f, 0.0f};
    // Without a font or text there are no glyphs, and Bounds is an empty rectangle at the box's
    // corner.
    if (!settings.Font || text.empty()) return result;
    Font& font = *settings.Font;
    std::vector<StyledChar> chars = Parse(text, settings.RichText, settings.Tint);

    float size = settings.Size;
    Measured m;
    if (settings.BestFit && (box.Width > 0.0f || box.Height > 0.0f)) {
        // The largest whole size that fits, by bisection between the two limits.
        int low = std::max(1, static_cast<int>(settings.MinSize));
        int high = std::max(low, static_cast<int>(settings.MaxSize));
        // When no size fits, the smallest one is used. For limits 10 and 40 and a largest fit of
        // 30, the sizes tried are 25, 33, 29, 31 and 30. Each try measures the whole text again.
        int best = low;
        while (low <= high) {
            int mid = (low + high) / 2;
            if (Fits(font, Measure(font, chars, settings, static_cast<float>(mid), box.Width), settings, box)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Measured once more because the last size tried need not be the one chosen.
    m = Measure(font, chars, settings, size, box.Width);
    result.Size = size;

    std::size_t kept = m.Lines.size();
    if (settings.Truncate && box.Height > 0.0f) {
        float h = 0.0f;
        // On a break, kept is the index of the first line that overflows, which is also the number
        // of lines that fit.
        for (kept = 0; kept < m.Lines.size(); ++kept) {
            h += LineBoxHeight(font, m.Lines[kept], settings.LineSpacing);
            if (h > box.Height + fitSlack) break;
        }
    }
    // Returning here also keeps the infinite starting values of lo and hi out of Bounds.
    if (kept == 0) return result;
    float widest = 0.0f;
    // Only kept lines count, so a dropped wide line does not affect the alignment.
    for (std::size_t l = 0; l < kept; ++l) widest = std::max(widest, m.Lines[l].Width);
    float height = BlockHeight(font, m, settings.LineSpacing, kept);
    float alignWidth = box.Width > 0.0f ? box.Width : widest;
    float alignHeight = box.Height > 0.0f ? box.Height : height;

    // Y points up, so layout starts at the block's top edge and moves down. For a box of height
    // 100 at Y 0 and a block of 40, the top is 100 for Top, 70 for Middle and 40 for Bottom.
    float top = box.Y + alignHeight;
    if (settings.Vertical == VerticalAlignment::Middle) top = box.Y + (alignHeight + height) * 0.5f;
    if (settings.Vertical == VerticalAlignment::Bottom) top = box.Y + height;

    Vector2 lo(Math::Infinity), hi(-Math::Infinity);
    float lineTop = top;
    for (std::size_t l = 0; l < kept; ++l) {
        const Line& line = m.Lines[l];
        float boxHeight = LineBoxHeight(font, line, settings.LineSpacing);
        float x = box.X;
        if (settings.Alignment == HorizontalAlignment::Center) x += (alignWidth - line.Width) * 0.5f;
        if (settings.Alignment == HorizontalAlignment::Right) x += alignWidth - line.Width;
        // The ascender-to-descender span sits in the middle of the line's box.
        float content = (font.Ascender() - font.Descender()) * line.Size;
        // With ascender 0.8, descender -0.2, line height 1.2, em 10 and lineTop 100, the box is 12
        // and the content 10, so the baseline lies at 100 - 1 - 8 = 91.
        float baseline = lineTop - (boxHeight - content) * 0.5f - font.Ascender() * line.Size;
        lo = glm::min(lo, Vector2(x, lineTop - boxHeight));
        hi = glm::max(hi, Vector2(x + line.Width, lineTop));

        float pen = x;
        std::uint32_t previous = 0;
        for (std::size_t k = line.Begin; k < line.End; ++k) {
            const Glyph& g = font.GetGlyph(chars[k].Codepoint);
            float s = m.Sizes[k];
            pen += font.Kerning(previous, g.Index) * s;
            previous = g.Index;
            if (g.Visible) {
                result.Glyphs.push_back({Vector2(pen, baseline) + g.QuadMin * s, Vector2(pen, baseline) + g.QuadMax * s,
                                         g.Uv, chars[k].Tint, s});
            }
            // Spaces and undrawn glyphs advance the pen too, so what follows them keeps its
            // measured place.
            pen += g.Advance * s;
        }
        lineTop -= boxHeight;
    }
    result.LineCount = static_cast<int>(kept);
    result.Bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return result;
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float wrapWidth) {
    // Works on a copy, with best fit and truncation off so that neither changes the answer. The
    // text is built twice, because the width is wanted without wrapping and the height with it.
    // Newlines in the text still break lines in both.
    TextSettings loose = settings;
    loose.BestFit = false;
    loose.Truncate = false;
    loose.Wrap = false;
    float width = Build(text, loose, {}).Bounds.Width;
    loose.Wrap = settings.Wrap && wrapWidth > 0.0f;
    float height = Build(text, loose, {0.0f, 0.0f, loose.Wrap ? wrapWidth : 0.0f, 0.0f}).Bounds.Height;
    return {width, height};
}

}  // namespace Platform
