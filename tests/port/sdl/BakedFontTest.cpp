// The shipped bitmap fonts as baked: a glyph cell taller than its glyphs keeps its top and
// bottom rows clear, so text drawn smaller than the cell (filtered) picks up no line of
// the glyph above or below it; and every character a read-out can show reads as itself.
#include "port/sdl/ImageDecode.h"
#include "port/sdl/TTFFont.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

TEST(BakedFontTest, CellsWithRoomKeepTheirTopAndBottomRowsClear)
{
    std::ifstream list(SourceDir() + "/art/fonts.txt");
    ASSERT_TRUE(list) << "art/fonts.txt";
    int checked = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string name, face;
        int cell = 0, glyph = 0;
        if (line.empty() || line[0] == '#' || !(fields >> name >> face >> cell >> glyph))
            continue;
        if (cell < glyph + 2)
            continue; // no room: the glyphs fill their cells
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(DecodeImageFile(GameDir() + "/data/bitmaps/" + name + ".png", width, height, rgba)) << name;
        ASSERT_EQ(width, 10 * cell) << name;
        int inked = 0;
        for (int y = 0; y < height; ++y) {
            const int row = y % cell;
            for (int x = 0; x < width; ++x) {
                const uint8_t alpha = rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
                inked += alpha != 0;
                if (alpha != 0 && (row == 0 || row == cell - 1)) {
                    ADD_FAILURE() << name << ": ink on row " << row << " of the cell at " << x / cell << ", "
                                  << y / cell;
                    return;
                }
            }
        }
        EXPECT_GT(inked, 0) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no font with room in its cells";
}

namespace {

struct FontLine {
    std::string name, face;
    int cell = 0, glyph = 0;
    bool caps = false;
};

std::vector<FontLine> ShippedFonts()
{
    std::vector<FontLine> fonts;
    std::ifstream list(SourceDir() + "/art/fonts.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        FontLine f;
        if (line.empty() || line[0] == '#' || !(fields >> f.name >> f.face >> f.cell >> f.glyph))
            continue;
        for (std::string extra; fields >> extra;)
            f.caps = f.caps || extra == "caps";
        fonts.push_back(f);
    }
    return fonts;
}

// A glyph reduced to what tells letters apart: its ink averaged over a grid that spans the
// line's height and a fixed width about the ink's centre, so that size, place in the line
// and shape all count.
struct Shape {
    static constexpr int W = 10, H = 15;
    std::array<float, W * H> grid {};
    bool empty = true;
};

// `coverage` is w x h; `lineTop` the row of the line's top and `lineHeight` its height.
Shape Reduce(const std::vector<uint8_t>& coverage, int w, int h, float lineTop, float lineHeight)
{
    Shape s;
    int left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (coverage[size_t(y) * size_t(w) + size_t(x)] > 64) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < 0)
        return s;
    s.empty = false;
    const float centre = float(left + right + 1) / 2;
    const float x0 = centre - 0.4f * lineHeight, y0 = lineTop - 0.1f * lineHeight;
    const float step = 0.8f * lineHeight / Shape::W; // the grid's squares are square
    constexpr int kSub = 6;
    for (int gy = 0; gy < Shape::H; ++gy)
        for (int gx = 0; gx < Shape::W; ++gx) {
            float sum = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const int x = int(std::floor(x0 + (float(gx) + (float(sx) + 0.5f) / kSub) * step));
                    const int y = int(std::floor(y0 + (float(gy) + (float(sy) + 0.5f) / kSub) * step));
                    if (x >= 0 && x < w && y >= 0 && y < h)
                        sum += coverage[size_t(y) * size_t(w) + size_t(x)] / 255.0f;
                }
            s.grid[size_t(gy * Shape::W + gx)] = sum / (kSub * kSub);
        }
    return s;
}

float Distance(const Shape& a, const Shape& b)
{
    float d = 0;
    for (size_t i = 0; i < a.grid.size(); ++i)
        d += (a.grid[i] - b.grid[i]) * (a.grid[i] - b.grid[i]);
    return d;
}

// What a character must read as: lower case reads as its capital on a face in capitals.
unsigned char Meant(unsigned char c, bool caps)
{
    return caps && c < 0x80 ? static_cast<unsigned char>(std::toupper(c)) : c;
}

} // namespace

// Every character a read-out can be asked to show (the printable ASCII the engine maps to
// its own glyph, and the accented letters it keeps) must read as that character: its baked
// glyph, set beside a large, clear rendering of every such character in a plain monospaced
// face, is nearest to its own. A segment face that draws Y as a raised mark, D as "]]" or
// B as a 3 fails here, and so does a glyph cut by its cell or baked into the wrong slot.
TEST(BakedFontTest, EveryReadOutCharacterReadsAsItself)
{
    const std::string reference = FindFontFile("DejaVuSansMono-Bold.ttf");
    ASSERT_FALSE(reference.empty());
    std::string chars;
    for (int c = 33; c <= 124; ++c)
        chars += char(c);
    chars += "\xA3\xE7\xF6\xE4\xFC\xDF";
    // Pairs no plain face tells apart by shape alone at a read-out's size.
    auto alike = [](unsigned char a, unsigned char b) {
        static const std::vector<std::string> groups = {"0O", "1Il|", "'`", "({", ")}"};
        for (const std::string& g : groups)
            if (g.find(char(a)) != std::string::npos && g.find(char(b)) != std::string::npos)
                return true;
        return false;
    };
    int checked = 0;
    for (const FontLine& f : ShippedFonts()) {
        if (f.name.rfind("LCD", 0) != 0)
            continue;
        SCOPED_TRACE(f.name);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(DecodeImageFile(GameDir() + "/data/bitmaps/" + f.name + ".png", width, height, rgba));
        ASSERT_EQ(width, 10 * f.cell);
        // The baker sizes the face so that its line fits the glyph height and centres that
        // line in the cell.
        std::unique_ptr<TTFFont> baked;
        for (int size = f.glyph * 2; size > 2 && !baked; --size) {
            baked = TTFFont::Open(FindFontFile(f.face), size);
            ASSERT_NE(baked, nullptr) << f.face;
            if (baked->GetAscent() + baked->GetDescent() > f.glyph)
                baked.reset();
        }
        ASSERT_NE(baked, nullptr);
        const float lineHeight = float(baked->GetAscent() + baked->GetDescent());
        const float lineTop = float((f.cell - f.glyph) / 2) + float((f.glyph - int(lineHeight)) / 2);
        // The reference at the same line height, where this font's glyphs have as few
        // pixels to show themselves as the baked ones.
        std::unique_ptr<TTFFont> ref;
        for (int size = f.glyph * 2; size > 2 && !ref; --size) {
            ref = TTFFont::Open(reference, size);
            if (ref && ref->GetAscent() + ref->GetDescent() > f.glyph)
                ref.reset();
        }
        ASSERT_NE(ref, nullptr);
        std::vector<std::pair<unsigned char, Shape>> refs;
        for (unsigned char c : chars) {
            if (Meant(c, f.caps) != c)
                continue;
            TTFGlyphBitmap g;
            ASSERT_TRUE(ref->RenderGlyph(c, g)) << c;
            refs.emplace_back(c, Reduce(g.coverage, g.width, g.height, 0.0f, float(ref->GetAscent() + ref->GetDescent())));
        }
        for (unsigned char c : chars) {
            int slot = c == '%' ? 93 : c >= 33 && c <= 127 ? c - 33 : -1;
            for (auto [ch, id] : {std::pair{0xA3, 92}, {0xE7, 94}, {0xF6, 95}, {0xE4, 96}, {0xFC, 97}, {0xDF, 98}})
                if (c == ch)
                    slot = id;
            ASSERT_GE(slot, 0);
            std::vector<uint8_t> cellCoverage(size_t(f.cell) * size_t(f.cell));
            for (int y = 0; y < f.cell; ++y)
                for (int x = 0; x < f.cell; ++x)
                    cellCoverage[size_t(y * f.cell + x)] =
                        rgba[((size_t((slot / 10) * f.cell + y) * size_t(width)) + size_t((slot % 10) * f.cell + x)) * 4 + 3];
            const Shape shape = Reduce(cellCoverage, f.cell, f.cell, lineTop, lineHeight);
            ASSERT_FALSE(shape.empty) << "no glyph for '" << c << "'";
            unsigned char best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (const auto& [rc, rs] : refs) {
                const float d = Distance(shape, rs);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = rc;
                }
            }
            const unsigned char meant = Meant(c, f.caps);
            EXPECT_TRUE(best == meant || alike(best, meant)) << f.name << ": '" << c << "' reads as '" << best << "'";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no LCD font in art/fonts.txt";
}
