// The renderer's shortcuts draw the same pixels for less work: each case is drawn with them
// and without them and the frames must match exactly, and the shortcut must be taken only
// where it is meant to be.
#include "GlTestFixture.h"

#include "engine/gfx/BaseSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A picture whose every texel differs from its neighbours, so that a copy one texel out of
// place shows; opaque unless one texel is made see-through, or a margin of that many texels
// all round.
void WriteNoise(const std::filesystem::path& folder, const std::string& name, int w, int h, bool seeThrough,
                int margin = 0)
{
    std::filesystem::create_directories(folder);
    RgbaImage img;
    img.width = w;
    img.height = h;
    std::srand(7);
    for (int i = 0; i < w * h; ++i) {
        const int x = i % w, y = i / w;
        const bool inMargin = x < margin || y < margin || x >= w - margin || y >= h - margin;
        img.pixels.insert(img.pixels.end(), {uint8_t(std::rand()), uint8_t(std::rand()), uint8_t(std::rand()),
                                             uint8_t(inMargin ? 0 : seeThrough && i == w * h / 2 ? 254 : 255)});
    }
    WritePng((folder / name).string(), img);
}

class ShortcutsGlTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        WriteNoise(resources.Path() / "data/bitmaps", "noise.png", 64, 48, false);
        WriteNoise(resources.Path() / "data/bitmaps", "noise_see_through.png", 64, 48, true);
        WriteNoise(resources.Path() / "data/bitmaps", "noise_margin.png", 64, 48, false, 12);
        GetD3DEngine()->AddBitmapDirectory("data/bitmaps");
    }
    void TearDown() override
    {
        GetD3DEngine()->SetShortcuts(true);
        for (int i = 0; i < RenderShortcuts::kCount; ++i)
            GetD3DEngine()->SetShortcut(Shortcut(i), true);
        GlTest::TearDown();
    }

    // The frame drawn by `draw` over a grey clear, and the vertices it recorded.
    RgbaImage Draw(const std::function<void()>& draw, bool shortcuts, size_t& vertices)
    {
        D3DEngine* e = GetD3DEngine();
        e->SetShortcuts(shortcuts);
        BeginFrame(0xFF605850u);
        draw();
        vertices = e->GetRecordedVertices();
        return EndFrame();
    }

    // How many pixels of two frames differ in colour.
    static int Differing(const RgbaImage& a, const RgbaImage& b)
    {
        int differ = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                differ += (a.At(x, y) & 0xFFFFFFu) != (b.At(x, y) & 0xFFFFFFu);
        return differ;
    }

    // Draws both ways; whether the shortcuts left fewer vertices to shade. The frames must
    // match pixel for pixel.
    bool SameBothWays(const std::function<void()>& draw, const std::string& what)
    {
        size_t fast = 0, plain = 0;
        const RgbaImage a = Draw(draw, true, fast);
        const RgbaImage b = Draw(draw, false, plain);
        const int differ = Differing(a, b);
        EXPECT_EQ(differ, 0) << what;
        if (differ) {
            Save(a, "shortcut.png");
            Save(b, "plain.png");
        }
        return fast < plain;
    }

    // Draws with every shortcut and with one of them off; whether it was taken. The frames
    // must match pixel for pixel.
    bool SameWithout(Shortcut shortcut, const std::function<void()>& draw, const std::string& what)
    {
        D3DEngine* e = GetD3DEngine();
        size_t vertices = 0;
        const RgbaImage a = Draw(draw, true, vertices);
        const bool taken = e->GetShortcutSavings(shortcut).hits > 0;
        e->SetShortcut(shortcut, false);
        const RgbaImage b = Draw(draw, true, vertices);
        e->SetShortcut(shortcut, true);
        const int differ = Differing(a, b);
        EXPECT_EQ(differ, 0) << what << " without " << RenderShortcuts::Key(shortcut);
        if (differ) {
            Save(a, "shortcut.png");
            Save(b, "without.png");
        }
        return taken;
    }
};

// A sprite of the noise picture (64 x 48) with its top left corner at (x, y), scale times
// its size, showing the texels from (u0, v0) to (u1, v1) of it.
void Sprite(const char* picture, float x, float y, float scale, float u0 = 0, float v0 = 0, float u1 = 64, float v1 = 48,
            uint32_t colour = 0xFFFFFFFFu)
{
    D3DEngine* e = GetD3DEngine();
    e->SetTexture(picture);
    BaseSprite s;
    s.width = (u1 - u0) * scale;
    s.height = (v1 - v0) * scale;
    s.SetUV(u0 / 64.0f, v0 / 48.0f, u1 / 64.0f, v1 / 48.0f);
    s.SetVertexColor(colour);
    s.PlaceLocal(x + s.width / 2.0f, y + s.height / 2.0f);
    s.DrawNoChecks();
}

TEST_F(ShortcutsGlTest, AnOpaquePictureShownTexelForPixelFirstInTheFrameIsCopiedAndLooksTheSame)
{
    D3DEngine* e = GetD3DEngine();
    const tagRECT clip {0, 0, 500, 500};
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool copied;
    };
    const Case cases[] = {
        {"whole picture at whole pixels", [] { Sprite("noise.png", 100, 120, 1); }, true},
        {"a part of it", [] { Sprite("noise.png", 300, 40, 1, 8, 4, 40, 30); }, true},
        {"over the screen's top left edge", [] { Sprite("noise.png", -10, -7, 1); }, true},
        {"over the screen's bottom right edge", [] { Sprite("noise.png", 1000, 750, 1); }, true},
        {"wholly off the screen", [] { Sprite("noise.png", 1100, 100, 1); }, true},
        {"two in a row", [] { Sprite("noise.png", 10, 10, 1), Sprite("noise.png", 30, 20, 1); }, true},
        {"at half pixels", [] { Sprite("noise.png", 100.5f, 120, 1); }, false},
        {"stretched", [] { Sprite("noise.png", 100, 120, 2); }, false},
        {"tinted", [] { Sprite("noise.png", 100, 120, 1, 0, 0, 64, 48, 0xFFFFFFFEu); }, false},
        {"faded", [] { Sprite("noise.png", 100, 120, 1, 0, 0, 64, 48, 0xF0FFFFFFu); }, false},
        {"mirrored", [] { Sprite("noise.png", 100, 120, 1, 64, 0, 0, 48); }, false},
        {"with a see-through texel", [] { Sprite("noise_see_through.png", 100, 120, 1); }, false},
        {"after something shaded", [e] { e->FillRect(tagRECT {0, 0, 4, 4}, 0xFF00FF00u), Sprite("noise.png", 100, 120, 1); }, false},
        {"clipped", [e, &clip] { e->SetClipRect(&clip), Sprite("noise.png", 480, 120, 1), e->SetClipRect(nullptr); }, false},
        {"added", [e] { e->SetAdditiveBlend(true), Sprite("noise.png", 100, 120, 1), e->SetAdditiveBlend(false); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameBothWays(c.draw, c.what), c.copied) << c.what;
}

// Each copy is kept while frames draw it and given up like an idle picture; drawn again, it
// is made again, right.
TEST_F(ShortcutsGlTest, ACopyNoFrameDrawsIsGivenUpAndMadeAgainWhenDrawn)
{
    D3DEngine* e = GetD3DEngine();
    const auto draw = [] { Sprite("noise.png", 100, 120, 1); };
    ASSERT_TRUE(SameBothWays(draw, "first"));
    EXPECT_EQ(e->CopyCount(), 1u);
    for (unsigned i = 0; i <= D3DEngine::kIdleFrames + 64; ++i)
        e->Flip(); // nothing drawn
    EXPECT_EQ(e->CopyCount(), 0u);
    EXPECT_TRUE(SameBothWays(draw, "made again"));
    EXPECT_EQ(e->CopyCount(), 1u);
}

// Shapes of one colour and pictures shown texel for pixel are left to the driver's own ways
// (smooth rather than flat): the same pixels, translucent or not, quads or triangles.
TEST_F(ShortcutsGlTest, ShapesOfOneColourAndPicturesShownTexelForPixelLookTheSameEitherWay)
{
    D3DEngine* e = GetD3DEngine();
    const auto draw = [e] {
        e->FillRect(tagRECT {10, 10, 300, 200}, 0xFF2040F0u);
        e->FillRect(tagRECT {150, 100, 500, 400}, 0x80F04020u);
        _D3DTLVERTEX triangle[3];
        for (int k = 0; k < 3; ++k)
            triangle[k] = _D3DTLVERTEX(float(600 + 150 * (k == 1)), float(50 + 200 * (k == 2)), 0, 1, 0x9040C0A0u, 0,
                                       0, 0);
        e->SetTexture(0, 0u);
        e->DrawTriangles(triangle, 3, nullptr, 3);
        // Upright at whole and half pixels, tinted and faded, and one scaled among them.
        for (int i = 0; i < 8; ++i)
            Sprite("noise_see_through.png", 40.0f + 70.0f * float(i) + 0.5f * float(i % 2), 450.0f + 0.5f * float(i / 4),
                   1, 0, 0, 64, 48, i % 3 ? 0xC0FFE0D0u : 0xFFFFFFFFu);
        Sprite("noise_see_through.png", 600, 600, 1.5f);
    };
    SameBothWays(draw, "shapes and pictures");
}

// A picture shown one texel to a pixel is sampled nearest; without the shortcut it is
// filtered at its texels' centres, which gives the same texels wherever it stands (the
// scene's nudge must not mix neighbours). Anything else is filtered either way.
TEST_F(ShortcutsGlTest, APictureShownTexelForPixelLooksTheSameSampledNearestOrFiltered)
{
    D3DEngine* e = GetD3DEngine();
    // A see-through texel keeps the pictures from being copied as memory.
    const char* noise = "noise_see_through.png";
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool taken;
    };
    const Case cases[] = {
        {"at whole pixels", [=] { Sprite(noise, 100, 120, 1); }, true},
        {"at half pixels", [=] { Sprite(noise, 100.5f, 120.5f, 1); }, true},
        {"at odd fractions", [=] { Sprite(noise, 100.3f, 120.8f, 1); }, true},
        {"a part of it", [=] { Sprite(noise, 300, 40, 1, 8, 4, 40, 30); }, true},
        {"mirrored", [=] { Sprite(noise, 100, 120, 1, 64, 48, 0, 0); }, true},
        {"tinted and faded", [=] { Sprite(noise, 100, 120, 1, 0, 0, 64, 48, 0xC0FFE0D0u); }, true},
        {"inside a kept layer",
         [=] {
             e->BeginCachedLayer(50, tagRECT {90, 110, 300, 300});
             Sprite(noise, 100, 120, 1);
             e->EndCachedLayer();
         },
         true},
        {"stretched", [=] { Sprite(noise, 100, 120, 1.5f); }, false},
        {"a third of a pixel wider than its texels", [=] { Sprite(noise, 100, 120, 1.005f); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameWithout(Shortcut::TexelForPixel, c.draw, c.what), c.taken) << c.what;
}

// The noise picture (64 x 48) over a rectangle w x h centred at (cx, cy) turned by degrees
// (clockwise on the screen), showing the texels from (u0, v0) to (u1, v1) of it.
void Turned(const char* picture, float cx, float cy, float w, float h, float degrees, uint32_t colour = 0xFFFFFFFFu,
            float u0 = 0, float v0 = 0, float u1 = 64, float v1 = 48)
{
    D3DEngine* e = GetD3DEngine();
    e->SetTexture(picture);
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float corner[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    _D3DTLVERTEX corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = _D3DTLVERTEX(cx + corner[k][0] * c - corner[k][1] * s, cy + corner[k][0] * s + corner[k][1] * c, 0,
                                  1, colour, 0, uv[k][0] / 64.0f, uv[k][1] / 48.0f);
    e->DrawQuad(corners);
}

// A picture with a see-through margin shown one texel to a pixel is drawn over its content
// only. Scaled or turned it is not cut (the driver works out each pixel's texel from the
// corners of its triangle, and a cut one may round it the other way) but clipped to the
// screen box of its content when that spares enough pixels (turned: only when filtered).
TEST_F(ShortcutsGlTest, APictureIsCutToItsContentOnlyWhereThatLooksTheSame)
{
    D3DEngine* e = GetD3DEngine();
    const char* margin = "noise_margin.png";
    const tagRECT clip {0, 0, 260, 500};
    const auto keystone = [e, margin] {
        e->SetTexture(margin);
        const _D3DTLVERTEX corners[4] = {
            {300, 100, 0, 1, 0xFFFFFFFFu, 0, 0, 0},
            {400, 160, 0, 1, 0xFFFFFFFFu, 0, 1, 0},
            {240, 200, 0, 1, 0xFFFFFFFFu, 0, 0, 1},
            {360, 280, 0, 1, 0xFFFFFFFFu, 0, 1, 1},
        };
        e->DrawQuad(corners);
    };
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool taken;
    };
    const Case cases[] = {
        {"at whole pixels", [=] { Sprite(margin, 100, 120, 1); }, true},
        {"at odd fractions", [=] { Sprite(margin, 100.3f, 120.8f, 1); }, true},
        {"mirrored", [=] { Sprite(margin, 100, 120, 1, 64, 48, 0, 0); }, true},
        {"stretched", [=] { Sprite(margin, 100, 120, 2.7f); }, true},
        {"stretched at odd fractions", [=] { Sprite(margin, 100.3f, 120.8f, 2.35f); }, true},
        {"stretched and mirrored", [=] { Sprite(margin, 100, 120, 2.7f, 64, 48, 0, 0); }, true},
        {"stretched across a clip",
         [=, &clip] { e->SetClipRect(&clip), Sprite(margin, 100, 120, 2.7f), e->SetClipRect(nullptr); }, true},
        {"stretched over the screen's edge", [=] { Sprite(margin, -90, -60, 3.1f); }, true},
        {"too small to pay", [=] { Sprite(margin, 100, 120, 0.6f); }, false},
        {"a stretched part of it within the content", [=] { Sprite(margin, 100, 120, 6, 14, 14, 50, 34); }, false},
        {"turned a little", [=] { Turned(margin, 300, 250, 230, 170, 7.3f); }, true},
        {"turned a quarter", [=] { Turned(margin, 300, 250, 230, 170, 90); }, true},
        {"turned at odd fractions, faded", [=] { Turned(margin, 300.3f, 250.7f, 210.6f, 150.2f, 131, 0x90FFFFFFu); }, true},
        {"turned and mirrored", [=] { Turned(margin, 300, 250, 230, 170, 33, 0xFFFFFFFFu, 64, 0, 0, 48); }, true},
        {"turned and added",
         [=] { e->SetAdditiveBlend(true), Turned(margin, 300, 250, 230, 170, 61), e->SetAdditiveBlend(false); }, true},
        {"turned across a clip",
         [=, &clip] { e->SetClipRect(&clip), Turned(margin, 250, 250, 230, 170, 20), e->SetClipRect(nullptr); }, true},
        {"turned over the screen's edge", [=] { Turned(margin, 10, 5, 230, 170, 45); }, true},
        {"turned, only its margin", [=] { Turned(margin, 300, 250, 230, 170, 45, 0xFFFFFFFFu, 0, 0, 64, 10); }, true},
        {"turned too small to pay", [=] { Turned(margin, 300, 250, 32, 24, 45); }, false},
        {"turned, small", [=] { Turned(margin, 300, 250, 90, 68, 30); }, true},
        // Sampled nearest a pixel costs the driver less: a turned one's clip does not pay.
        {"turned, sampled nearest",
         [=] { e->SetPointFilter(), Turned(margin, 300, 250, 230, 170, 30), e->SetLinearFilter(); }, false},
        {"stretched, sampled nearest",
         [=] { e->SetPointFilter(), Sprite(margin, 100, 120, 2.7f), e->SetLinearFilter(); }, true},
        {"not a parallelogram", keystone, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameWithout(Shortcut::ContentTrim, c.draw, c.what), c.taken) << c.what;
}

// The noise picture shrunk into a keystone narrower at the bottom (a video screen's shape),
// from (left, top) to (right, bottom), its bottom corners `inset` in, tinted by colour.
void Keystone(const char* picture, float left, float top, float right, float bottom, float inset,
              uint32_t colour = 0xFFFFFFFFu)
{
    D3DEngine* e = GetD3DEngine();
    e->SetTexture(picture);
    const _D3DTLVERTEX corners[4] = {
        {left, top, 0, 1, colour, 0, 0, 0},
        {right, top, 0, 1, colour, 0, 1, 0},
        {left + inset, bottom, 0, 1, colour, 0, 0, 1},
        {right - inset, bottom, 0, 1, colour, 0, 1, 1},
    };
    e->DrawQuad(corners);
}

// A picture that stands for a while is kept as the frame itself draws it: taken from the
// still, its inside is the same to the last bit wherever the frame stands (first in it or
// after shading, clipped or not), and it is drawn again only when what is drawn changes.
// A see-through picture is never kept: what is under it would be lost.
TEST_F(ShortcutsGlTest, AStillLooksAsTheFrameDrawsItAndIsDrawnAgainOnlyWhenItChanges)
{
    D3DEngine* e = GetD3DEngine();
    constexpr int kSlot = 40;
    const tagRECT inside {282, 192, 668, 408}; // a pixel in from the keystone's sides
    const tagRECT clip {0, 250, 1024, 768};
    struct Case {
        const char* what;
        const char* picture;
        bool shadedFirst, clipped;
        uint32_t colour;
        bool kept;
    };
    const Case cases[] = {
        {"first in the frame", "noise.png", false, false, 0xFFFFFFFFu, true},
        {"after something shaded", "noise.png", true, false, 0xFFFFFFFFu, true},
        {"clipped across it", "noise.png", true, true, 0xFFFFFFFFu, true},
        {"tinted", "noise.png", true, false, 0xFF8090A0u, true},
        {"faded", "noise.png", true, false, 0xF0FFFFFFu, false},
        {"with a see-through texel", "noise_see_through.png", true, false, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float right = 700;
        const auto draw = [&] {
            if (c.shadedFirst)
                e->FillRect(tagRECT {200, 150, 760, 420}, 0xFF20A0F0u);
            if (c.clipped)
                e->SetClipRect(&clip);
            e->DrawWithStill(kSlot, inside, [&] { Keystone(c.picture, 250, 190, right, 410, 30, c.colour); });
            e->SetClipRect(nullptr);
        };
        EXPECT_EQ(SameBothWays(draw, c.what), c.kept);
        size_t vertices = 0;
        Draw(draw, true, vertices);
        const unsigned before = e->GetLayerDraws(kSlot);
        Draw(draw, true, vertices);
        EXPECT_EQ(e->GetLayerDraws(kSlot) - before, 0u) << "drawn again, unchanged";
        right = 701; // the picture moves: the still is drawn again, and right
        Draw(draw, true, vertices);
        EXPECT_EQ(e->GetLayerDraws(kSlot) - before, c.kept ? 1u : 0u) << "moved";
        EXPECT_EQ(SameBothWays(draw, "moved"), c.kept);
    }
    // Within a kept layer a still is part of the layer: drawn whole into it, not kept apart.
    const unsigned stillDraws = e->GetLayerDraws(kSlot);
    SameBothWays(
        [&] {
            e->BeginCachedLayer(kSlot + 1, tagRECT {200, 150, 760, 420});
            e->DrawWithStill(kSlot, inside, [] { Keystone("noise.png", 250, 190, 700, 410, 30); });
            e->EndCachedLayer();
        },
        "inside a layer");
    EXPECT_EQ(e->GetLayerDraws(kSlot), stillDraws);
}

// A still's picture is as large as the window: once no frame draws it, it is given up, and
// made again, right, when it is drawn again.
TEST_F(ShortcutsGlTest, AStillNoFrameDrawsGivesUpItsPictureAndIsMadeAgainWhenDrawn)
{
    D3DEngine* e = GetD3DEngine();
    constexpr int kSlot = 41;
    const auto draw = [e] {
        e->DrawWithStill(kSlot, tagRECT {282, 192, 668, 408}, [] { Keystone("noise.png", 250, 190, 700, 410, 30); });
    };
    size_t vertices = 0;
    Draw(draw, true, vertices);
    const unsigned before = e->GetLayerDraws(kSlot);
    for (unsigned i = 0; i <= D3DEngine::kIdleStillFrames + 64; ++i)
        e->Flip(); // nothing drawn
    EXPECT_TRUE(SameBothWays(draw, "made again"));
    EXPECT_EQ(e->GetLayerDraws(kSlot) - before, 1u);
}

// Drawings with no place of their own (a window's frame) are kept once they have stood for
// two frames in a row, found again by what they draw, and look as the frame draws them;
// more of them than there are stills leave the kept ones kept and are drawn as they stand,
// as is one that would blend with what is under it.
TEST_F(ShortcutsGlTest, DrawingsThatStandAreKeptByWhatTheyDrawAndLookTheSame)
{
    D3DEngine* e = GetD3DEngine();
    // Two opaque bars and the noise stretched between them: the parts it covers.
    const auto drawing = [e](int at, const char* picture) {
        return [e, at, picture] {
            e->FillRect(tagRECT {at, 100, at + 120, 110}, 0xFF3060F0u);
            e->FillRect(tagRECT {at, 300, at + 120, 310}, 0xFF3060F0u);
            Sprite(picture, float(at + 12), 122, 1.5f);
        };
    };
    const auto parts = [](int at) {
        return std::vector<tagRECT> {{at, 100, at + 120, 110}, {at, 300, at + 120, 310}, {at + 12, 122, at + 108, 194}};
    };
    const auto kept = [&](int at, const char* picture) {
        return [=] {
            const std::vector<tagRECT> p = parts(at);
            e->DrawKept(p.data(), int(p.size()), drawing(at, picture));
        };
    };
    // Frames in a row with the shortcuts, then one without: the last of the first and the
    // one without must match pixel for pixel. The vertices each frame with them recorded.
    const auto frames = [&](const std::function<void()>& draw, int count, const std::string& what) {
        std::vector<size_t> vertices(size_t(count) + 1);
        RgbaImage fast;
        for (int i = 0; i < count; ++i)
            fast = Draw(draw, true, vertices[size_t(i)]);
        const RgbaImage plain = Draw(draw, false, vertices.back());
        e->SetShortcuts(true);
        EXPECT_EQ(Differing(fast, plain), 0) << what;
        return vertices;
    };
    // One drawing: drawn as it stands the first time, kept from the second.
    const std::vector<size_t> one = frames(kept(100, "noise.png"), 3, "one");
    const size_t plain = one.back();
    EXPECT_EQ(one[0], plain);
    EXPECT_LT(one[1], plain);
    EXPECT_LT(one[2], plain);
    // More drawings than stills, all standing: as many are kept as there are stills, and
    // they stay kept.
    const auto many = [&] {
        for (int i = 0; i <= D3DEngine::kAnonymousStills; ++i)
            kept(20 + 160 * i, "noise.png")();
    };
    const std::vector<size_t> all = frames(many, 4, "many");
    EXPECT_EQ(all[2], plain) << "all but one kept";
    EXPECT_EQ(all[3], plain) << "all but one kept";
    // See-through: never kept.
    const std::vector<size_t> seeThrough = frames(kept(100, "noise_see_through.png"), 3, "see-through");
    EXPECT_EQ(seeThrough[2], seeThrough.back());
}

} // namespace

// A window that stands is copied from its picture only where its drawing sets every pixel
// whatever is under it (a clear, opaque copies) and draws nothing else outside those: the
// frame under it changes at every frame here, and the last frame must match the one drawn
// without the shortcuts pixel for pixel.
TEST_F(ShortcutsGlTest, AStandingWindowIsCopiedFromItsPictureOnlyWhereNothingUnderItShows)
{
    D3DEngine* e = GetD3DEngine();
    const tagRECT screen {0, 0, 1024, 768};
    const tagRECT clip {0, 0, 500, 500};
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool kept;
    };
    const Case cases[] = {
        {"a picture over the whole screen, a see-through one on it",
         [e] { e->FillScreen("noise.png"), Sprite("noise_see_through.png", 110, 130, 0.5f, 0, 0, 64, 48, 0x80FFFFFFu); },
         true},
        {"a clear, a see-through picture on it",
         [e] { e->ClearScreen(0xFF203040u), Sprite("noise_see_through.png", 110, 130, 2, 0, 0, 64, 48, 0x80FFFFFFu); },
         true},
        {"a copy, a see-through picture within it",
         [] { Sprite("noise.png", 100, 120, 1), Sprite("noise_see_through.png", 110, 130, 0.5f, 0, 0, 64, 48, 0x80FFFFFFu); },
         true},
        {"two copies, a picture within each",
         [] {
             Sprite("noise.png", 100, 120, 1), Sprite("noise.png", 300, 120, 1);
             Sprite("noise_see_through.png", 110, 130, 0.5f), Sprite("noise_see_through.png", 310, 130, 0.5f);
         },
         true},
        {"a see-through picture alone", [] { Sprite("noise_see_through.png", 110, 130, 1, 0, 0, 64, 48, 0x80FFFFFFu); },
         false},
        {"a copy, a picture reaching out of it",
         [] { Sprite("noise.png", 100, 120, 1), Sprite("noise_see_through.png", 140, 130, 1, 0, 0, 64, 48, 0x80FFFFFFu); },
         false},
        {"a copy, a picture reaching out of it but clipped to it",
         [e] {
             Sprite("noise.png", 100, 120, 1);
             const tagRECT inside {100, 120, 164, 168};
             e->SetClipRect(&inside), Sprite("noise_see_through.png", 140, 130, 1), e->SetClipRect(nullptr);
         },
         true},
        {"a copy, then a line out of it",
         [e] { Sprite("noise.png", 100, 120, 1), e->RenderLine(110, 130, 200, 130, 0xFFFFFFFFu); }, false},
        {"a picture over the whole screen, clipped",
         [e, &clip] { e->SetClipRect(&clip), e->FillScreen("noise.png"), e->SetClipRect(nullptr); }, false},
    };
    for (const Case& c : cases) {
        // What is under the window: a box of another colour at every frame, over the place
        // where the window draws.
        const auto frame = [&](int i) {
            BeginFrame(0xFF605850u);
            e->FillRect(tagRECT {90, 110, 400, 300}, 0xFF000000u | uint32_t(40 * i) << 8 | uint32_t(200 - 30 * i));
            e->DrawWindow(screen, c.draw);
        };
        RgbaImage fast;
        unsigned hits = 0;
        for (int i = 0; i < 4; ++i) {
            frame(i);
            fast = EndFrame();
            hits = e->GetShortcutSavings(Shortcut::WindowStill).hits;
        }
        e->SetShortcuts(false);
        frame(3);
        const RgbaImage plain = EndFrame();
        e->SetShortcuts(true);
        EXPECT_EQ(Differing(fast, plain), 0) << c.what;
        EXPECT_EQ(hits > 0, c.kept) << c.what;
        if (Differing(fast, plain)) {
            Save(fast, "window_shortcut.png");
            Save(plain, "window_plain.png");
        }
    }
}

// A window that settles into its still shows the picture already on screen: the frame that
// makes the still is not presented again for it, nor are the frames after it, and the
// frame still looks as drawn without the shortcuts.
TEST_F(ShortcutsGlTest, AWindowSettlingIntoItsStillIsNotPresentedAgain)
{
    D3DEngine* e = GetD3DEngine();
    const tagRECT screen {0, 0, 1024, 768};
    // Each case's own window, so that no still of another case is found.
    const auto window = [e, &screen](float at) {
        e->DrawWindow(screen, [e, at] { e->FillScreen("noise.png"), Sprite("noise_see_through.png", at, 130, 0.5f); });
    };
    struct Case {
        const char* what;
        std::function<void(int)> draw; // frame i
        bool presentedAgain;
    };
    const Case cases[] = {
        {"the window alone", [&](int) { window(110); }, false},
        {"the window, a picture over it",
         [&](int) { window(120), Sprite("noise_see_through.png", 600, 400, 1, 0, 0, 64, 48, 0x80FFFFFFu); }, false},
        {"the window, a picture over it that moves",
         [&](int i) { window(130), Sprite("noise_see_through.png", float(600 + i), 400, 1); }, true},
    };
    for (const Case& c : cases) {
        bool presented[3] = {};
        for (int i = 0; i < 3; ++i) {
            e->BeginRender();
            e->ClearScreen(0xFF605850u);
            c.draw(i);
            e->EndRender();
            const unsigned unchanged = e->GetUnchangedFrames();
            e->Flip();
            presented[i] = e->GetUnchangedFrames() == unchanged;
        }
        EXPECT_TRUE(presented[0]) << c.what;
        EXPECT_EQ(presented[1], c.presentedAgain) << c.what << ": the frame that makes the still";
        EXPECT_EQ(presented[2], c.presentedAgain) << c.what << ": the frame after it";
        // What the screen shows is what the frame draws, with the shortcuts or without.
        size_t vertices = 0;
        const RgbaImage fast = Draw([&] { c.draw(2); }, true, vertices);
        const RgbaImage plain = Draw([&] { c.draw(2); }, false, vertices);
        e->SetShortcuts(true);
        EXPECT_EQ(Differing(fast, plain), 0) << c.what;
    }
}

// A kept layer starts from black and replaces what is under its rectangle, whether its
// picture is kept or drawn afresh at every frame, and drawn over the frame with blending or
// without: one that covers only part of its rectangle, with a see-through texel, looks the
// same with either shortcut off.
TEST_F(ShortcutsGlTest, AKeptLayerLooksTheSameWithItsShortcutsOff)
{
    D3DEngine* e = GetD3DEngine();
    const auto layer = [e] {
        e->FillRect(tagRECT {0, 0, 4, 4}, 0xFF00FF00u); // the layer's picture is drawn, not copied
        e->BeginCachedLayer(62, tagRECT {560, 40, 700, 140});
        Sprite("noise_see_through.png", 580, 60, 1);
        e->EndCachedLayer();
    };
    for (Shortcut s : {Shortcut::KeptLayer, Shortcut::OpaqueDraw})
        SameWithout(s, layer, RenderShortcuts::Key(s));
}

// With the shortcuts off (SetShortcuts(false), how a scene is drawn the plain way to compare
// with), not one of them is taken, whatever each one's own switch says: a scene that takes
// many of them frame after frame takes none, and looks the same.
TEST_F(ShortcutsGlTest, WithTheShortcutsOffNotOneIsTaken)
{
    D3DEngine* e = GetD3DEngine();
    const tagRECT screen {0, 0, 1024, 768};
    const auto scene = [e, &screen] {
        Sprite("noise.png", 100, 120, 1);           // first in the frame: copied
        Sprite("noise_margin.png", 300, 100, 2.7f); // drawn over its content only
        e->BeginCachedLayer(60, tagRECT {560, 40, 700, 140});
        Sprite("noise_see_through.png", 580, 60, 1); // texel for pixel, in a kept layer
        e->EndCachedLayer();
        e->DrawWithStill(61, tagRECT {282, 452, 668, 668}, [] { Keystone("noise.png", 250, 450, 700, 670, 30); });
        // Two fills apart, a line between them: one draw.
        e->FillRect(tagRECT {760, 300, 790, 330}, 0xFF30A040u);
        e->RenderLine(760, 360, 900, 360, 0xFFFFFFFFu);
        e->FillRect(tagRECT {760, 400, 790, 430}, 0xFF3040A0u);
        // A fill behind an opaque picture drawn later: left out under it.
        _D3DTLVERTEX cover[4];
        for (int k = 0; k < 4; ++k)
            cover[k] = _D3DTLVERTEX(float(60 + 200 * (k % 2)), float(300 + 120 * (k / 2)), 0, 1, 0xFFFFFFFFu, 0,
                                    float(k % 2), float(k / 2));
        const bool occluding = e->SetOccluder(cover, e->GetTexture("noise.png"));
        e->FillRect(tagRECT {40, 280, 280, 440}, 0xFF2020C0u);
        if (occluding)
            e->ClearOccluder();
        e->SetTexture("noise.png");
        e->DrawQuad(cover);
        // A window that stands, nothing under it showing: copied from its picture.
        e->DrawWindow(screen, [] { Sprite("noise.png", 820, 80, 1), Sprite("noise_see_through.png", 830, 90, 0.5f); });
    };
    // Frames of the scene; the shortcuts taken in any of them, and the last frame.
    const auto frames = [&](bool shortcuts, std::set<Shortcut>& taken) {
        e->SetShortcuts(shortcuts);
        RgbaImage last;
        for (int i = 0; i < 5; ++i) {
            BeginFrame(0xFF605850u);
            scene();
            if (i == 4) {
                last = EndFrame();
            } else {
                e->EndRender();
                e->Flip();
            }
            for (int s = 0; s < RenderShortcuts::kCount; ++s)
                if (e->GetShortcutSavings(Shortcut(s)).hits > 0)
                    taken.insert(Shortcut(s));
        }
        return last;
    };
    std::set<Shortcut> withThem, without;
    const RgbaImage fast = frames(true, withThem);
    const RgbaImage plain = frames(false, without);
    e->SetShortcuts(true);
    for (Shortcut s : {Shortcut::SameFrame, Shortcut::KeptLayer, Shortcut::Still, Shortcut::Copy, Shortcut::ContentTrim,
                       Shortcut::Occluder, Shortcut::TexelForPixel, Shortcut::Batch, Shortcut::WindowStill})
        EXPECT_TRUE(withThem.count(s)) << RenderShortcuts::Key(s) << " not taken even with the shortcuts on";
    for (Shortcut s : without)
        ADD_FAILURE() << RenderShortcuts::Key(s) << " taken with the shortcuts off";
    EXPECT_EQ(Differing(fast, plain), 0);
    if (Differing(fast, plain)) {
        Save(fast, "shortcut.png");
        Save(plain, "plain.png");
    }
}
