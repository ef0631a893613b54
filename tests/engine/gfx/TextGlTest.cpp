// Both text engines drawn through the real renderer: the baked bitmap font and a system
// font, checked pixel by pixel.
#include "GlTestFixture.h"

#include "engine/LibTextEngine.h"
#include "engine/gfx/GDIText.h"
#include "engine/gfx/TextRenderGL.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TextGlTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        CopyShippedData();
        GetD3DEngine()->AddBitmapDirectories("data/bitmaps", true);
        ConnectTextToRenderer();
        GetTextEngine()->Initialise();
    }
    // Pixels in the rectangle for which the test holds.
    template <class Test> static int Count(const RgbaImage& img, int l, int t, int r, int b, Test test)
    {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += test(img.At(x, y)) ? 1 : 0;
        return n;
    }
};

TEST_F(TextGlTest, BakedFontWidthsMatchTheirTexture)
{
    LibFont* font = GetTextEngine()->AddFont("data/fonts/verdana14.dds.dat", "verdana14.dds", 14, 14);
    int w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    ASSERT_TRUE(GetD3DEngine()->GetTextureData("verdana14.dds", &w, &h, &pixels));
    EXPECT_EQ(w, 140);
    EXPECT_EQ(h, 140);
    int32_t widths[100];
    LibFont::CalculateCharWidths(pixels, w, h, 14, widths);
    for (int g = 0; g < 100; ++g)
        EXPECT_EQ(font->GetWidth(g), widths[g]) << "glyph " << g;
    EXPECT_GT(font->GetWidth(LibTextEngine::CharToID('W')), font->GetWidth(LibTextEngine::CharToID('i')));
}

TEST_F(TextGlTest, BitmapAndSystemTextReachTheScreen)
{
    LibTextEngine* text = GetTextEngine();
    text->AddFont("data/fonts/verdana14.dds.dat", "verdana14.dds", 14, 14)->SetSpacing(1);
    text->SetCurrentFont("verdana14.dds", 28);
    BeginFrame();
    text->DrawString("HELLO", 100, 100, 0xFFFF0000u); // opaque red, 0xAARRGGBB
    GDIText::AddChunk(100, 300, "Amplivance", "tahoma", 24, 400, GTEXTALIGN_LEFT, 0, 255, 0);
    GDIText::RenderChunks(-1);
    RgbaImage img = EndFrame();
    Save(img, "text.png");

    auto red = [](uint32_t c) { return Red(c) > 150 && Green(c) < 80 && Blue(c) < 80; };
    auto green = [](uint32_t c) { return Green(c) > 150 && Red(c) < 80 && Blue(c) < 80; };
    auto lit = [](uint32_t c) { return Red(c) + Green(c) + Blue(c) > 60; };
    const int hello = text->GetStringLength("HELLO");
    EXPECT_GT(Count(img, 100, 100, 100 + hello + 2, 130, red), 100);
    EXPECT_EQ(Count(img, 100 + hello + 30, 100, 400, 130, lit), 0); // nothing past the text
    GDIText::SetFont("tahoma", 24, false);
    const int width = int(GDIText::GetStringWidth("Amplivance"));
    EXPECT_GT(Count(img, 100, 300, 100 + width, 330, green), 100);
    EXPECT_EQ(Count(img, 0, 0, 90, 768, lit), 0);
}

} // namespace

// The read-outs' every character, in each LCD font at the size the game draws it and in the
// system LCD face, on one sheet kept beside the runnable tree for a person to read; every
// character leaves ink.
TEST_F(TextGlTest, SheetOfEveryReadOutCharacter)
{
    LibTextEngine* text = GetTextEngine();
    struct Lcd {
        const char* data;
        const char* texture;
        int cell;
        float size;
    };
    const Lcd fonts[] = {{"data/fonts/LCD18.dds.dat", "LCD18.dds", 24, 24.0f},
                         {"data/fonts/LCD16.dds.dat", "LCD16.dds", 24, 24.0f},
                         {"data/fonts/LCD10.dds.dat", "LCD10.dds", 12, 12.0f}};
    std::string all;
    for (int c = 33; c <= 124; ++c)
        all += char(c);
    all += "\xA3\xE7\xF6\xE4\xFC\xDF";
    const std::string lines[] = {all.substr(0, 32), all.substr(32, 32), all.substr(64)};
    auto lit = [](uint32_t c) { return Red(c) + Green(c) + Blue(c) > 150; };
    BeginFrame(0xFF202020u);
    float y = 20;
    std::vector<std::pair<float, float>> rows; // each bitmap row's top and height
    for (const Lcd& f : fonts) {
        text->AddFont(f.data, f.texture, f.cell, f.cell)->SetSpacing(1);
        text->SetCurrentFont(f.texture, f.size);
        for (const std::string& line : lines) {
            // Spaced out, one character a column, so that each can be found.
            for (size_t i = 0; i < line.size(); ++i)
                text->DrawString(std::string(1, line[i]).c_str(), 20 + float(i) * 28, y, 0xFFFFFFFFu);
            rows.emplace_back(y, f.size);
            y += f.size + 8;
        }
    }
    for (int size : {16, 22}) {
        for (size_t k = 0; k < 3; ++k)
            GDIText::AddChunk(20, y + float(k) * (float(size) + 8), lines[k].c_str(), "LCD Bold", size, 1000,
                              GTEXTALIGN_LEFT, 255, 200, 80);
        y += 3 * (float(size) + 8);
    }
    GDIText::RenderChunks(-1);
    RgbaImage img = EndFrame();
    GDIText::DeleteFonts(); // the faces' atlases go with this test
    const std::filesystem::path out = std::filesystem::path(GameDir()).parent_path() / "artifacts";
    std::filesystem::create_directories(out);
    WritePng((out / "lcd_font_sheet.png").string(), img);

    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& line = lines[r % 3];
        const int top = int(rows[r].first), bottom = int(rows[r].first + rows[r].second);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_GT(Count(img, 20 + int(i) * 28, top, 20 + int(i) * 28 + 26, bottom, lit), 3)
                << "row " << r << " character '" << line[i] << "'";
    }
}

TEST_F(TextGlTest, DeletingSystemFontsFreesTheirGlyphTextures)
{
    // The context survives a display restart, so fonts deleted for it must free their atlas.
    D3DEngine* engine = GetD3DEngine();
    GDIText::DeleteFonts(); // none of an earlier test's fonts
    const size_t before = engine->TextureCount();
    BeginFrame();
    GDIText::SetFont("tahoma", 18, false);
    GDIText::RenderText(10, 10, "Atlas", 0);
    EndFrame();
    const size_t withAtlas = engine->TextureCount();
    EXPECT_GT(withAtlas, before);
    GDIText::DeleteFonts();
    EXPECT_EQ(engine->TextureCount(), before);
}
