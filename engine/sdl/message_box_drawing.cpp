// The message box as the player sees it: the scene dimmed, a panel with the title, the text
// wrapped to the panel's width, and the OK button.
#include "engine/sdl/frame.h"

#include "engine/message_box.h"
#include "engine/painter.h"
#include "engine/resources.h"
#include "engine/scene_runner.h"

#include <vector>

namespace engine::sdl {

namespace {

// Draws the box from back to front: a dimming layer, the panel, the title, the wrapped text and
// the button. The panel and button rectangles come from the caller; the text positions are worked
// out from measured sizes, in coordinates where y grows upwards. Wrapping and drawing measure with
// the same font and size, so a line that was found to fit is drawn at that width.
constexpr const char* kTitleFont = "fonts/bongothic_bold.ttf";
constexpr const char* kTextFont = "fonts/bongothic-Normal.ttf";
constexpr float kTitleSize = 26;
constexpr float kTextSize = 22;
constexpr float kMargin = 20;
constexpr float kBorder = 3;

Affine at(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Length of the UTF-8 character starting at `c`.
std::size_t charLength(unsigned char c) {
    // Tested from the highest lead byte down: a Korean syllable starts between 0xE0 and 0xEF and
    // takes 3 bytes. A stray continuation byte counts as 1, so the caller still moves on.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Breaks at spaces where it can and inside a word (Korean runs have few spaces) where it must.
std::vector<std::string> wrap(const std::string& text, float width) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [width](const std::string& s) { return measureText(kTextFont, kTextSize, s).width <= width; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
            continue;
        }
        // A character cut off at the end of the text counts only the bytes that are left.
        std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string candidate = line + text.substr(i, n);
        // An empty line takes its character even if that is wider than the panel; otherwise the
        // loop would never advance.
        if (line.empty() || fits(candidate)) {
            line = std::move(candidate);
            i += n;
            continue;
        }
        // The character that did not fit is not consumed but tried again on the shortened line. If
        // "l" does not fit after "hello wor", "hello" is finished and "wor" stays to receive it. A
        // space at index 0 is no break point, as it would give an empty line.
        std::size_t space = line.rfind(' ');
        if (space != std::string::npos && space > 0) {
            lines.push_back(line.substr(0, space));
            line = line.substr(space + 1);
        } else {
            lines.push_back(line);
            line.clear();
        }
        // The space at which a line broke is dropped and does not indent the next one.
        if (text[i] == ' ' && line.empty()) ++i;
    }
    // Blank lines inside the text are kept, but a newline at the very end adds none.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void centredText(Painter& painter, const char* font, float size, const std::string& text, Color4 color, float centreX,
                 float bottom) {
    Size measured = measureText(font, size, text);
    painter.text(font, size, text, color, at(centreX - measured.width / 2, bottom), measured);
}

}  // namespace

void drawMessageBox(Painter& painter, const MessageBoxView& box) {
    Size visible = SceneRunner::instance().visibleSize();
    painter.rect(at(0, 0), visible, {0, 0, 0, 140});

    const Rect& p = box.panel;
    painter.rect(at(p.x, p.y), {p.width, p.height}, {92, 64, 38, 255});
    // Drawn over the larger brown rectangle, leaving 3 units of it visible on each side as the
    // border.
    painter.rect(at(p.x + kBorder, p.y + kBorder), {p.width - 2 * kBorder, p.height - 2 * kBorder},
                 {250, 243, 228, 255});

    float centreX = p.x + p.width / 2;
    float titleHeight = measureText(kTitleFont, kTitleSize, box.title).height;
    float titleBottom = p.maxY() - kMargin - titleHeight;
    centredText(painter, kTitleFont, kTitleSize, box.title, {70, 45, 20, 255}, centreX, titleBottom);

    // The text sits centred between the title and the button.
    std::vector<std::string> lines = wrap(box.text, p.width - 2 * kMargin);
    // One height for all lines keeps the spacing even, whatever letters a line has.
    float lineHeight = measureText(kTextFont, kTextSize, "Ag").height;
    float space = titleBottom - box.okButton.maxY();
    // The upper edge of the text block. With 200 units of space and three lines of 30 it lies (200
    // + 90) / 2 = 145 above the button, which leaves 55 free above and below. Text taller than the
    // space runs over equally at both ends.
    float top = box.okButton.maxY() + (space + lines.size() * lineHeight) / 2;
    for (const std::string& line : lines) {
        // Lowered before drawing, since the text is placed by its bottom edge.
        top -= lineHeight;
        centredText(painter, kTextFont, kTextSize, line, {40, 40, 40, 255}, centreX, top);
    }

    const Rect& ok = box.okButton;
    painter.rect(at(ok.x, ok.y), {ok.width, ok.height}, {150, 98, 48, 255});
    float okHeight = measureText(kTitleFont, kTextSize, "OK").height;
    centredText(painter, kTitleFont, kTextSize, "OK", {255, 255, 255, 255}, ok.x + ok.width / 2,
                ok.y + (ok.height - okHeight) / 2);
}

}  // namespace engine::sdl
