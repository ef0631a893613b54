#include "shell/GUI_WindowBackground.h"

#include "engine/gfx/D3DEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

BaseSprite GUI_WindowBackground::BGSprite;

namespace {

BaseSprite& S() { return GUI_WindowBackground::BGSprite; }

// A whole cell, w x h pixels centred on (cx, cy), added to a run of the frame's pieces: the
// pieces of one frame that follow one another with nothing changed between them go to the
// renderer in one call, which records them as it would one by one.
void Piece(QuadRun& run, float w, float h, int cell, float cx, float cy)
{
    // A rectangle smaller than two cells leaves its edge pieces no room: a piece of no
    // size (or a mirrored one) is never drawn.
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    S().width = w;
    S().height = h;
    S().SetUV(16, cell);
    S().PlaceLocal(cx, cy);
    std::copy(std::begin(S().vertices), std::end(S().vertices), run.Next());
}

// A piece showing only the top-left part of a cell, added to a run of the frame's pieces:
// fw and fh are the fractions (0..1] of the cell's width and height that it shows. Upright
// (the frame's sprite is never turned here), so its corners are worked out directly, as
// the sprite would place them, with the sprite's colours.
void PartPiece(QuadRun& run, float w, float h, int cell, float fw, float fh, float cx, float cy)
{
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    const float u0 = 0.25f * float(cell % 4);
    const float v0 = 0.25f * float(cell / 4);
    const float u1 = u0 + 0.25f * fw, v1 = v0 + 0.25f * fh;
    const float hw = w / 2.0f, hh = h / 2.0f;
    const float left = cx + -hw, right = cx + hw, top = cy + -hh, bottom = cy + hh;
    _D3DTLVERTEX* v = run.Next();
    std::copy(std::begin(S().vertices), std::end(S().vertices), v);
    v[0].x = left, v[0].y = top, v[0].tu = u0, v[0].tv = v0;
    v[1].x = right, v[1].y = top, v[1].tu = u1, v[1].tv = v0;
    v[2].x = left, v[2].y = bottom, v[2].tu = u0, v[2].tv = v1;
    v[3].x = right, v[3].y = bottom, v[3].tu = u1, v[3].tv = v1;
}

// Tiles a horizontal edge from x0 over `span` pixels: full cells, then one cut piece.
void TileRow(QuadRun& run, int cell, float x0, float span, float cy, float P)
{
    float x = x0;
    float left = span;
    while (left > 0.0f) {
        float w = std::min(P, left);
        PartPiece(run, w, P, cell, w / P, 1.0f, x + w / 2.0f, cy);
        x += w;
        left -= w;
    }
}

void TileColumn(QuadRun& run, int cell, float y0, float span, float cx, float P)
{
    float y = y0;
    float left = span;
    while (left > 0.0f) {
        float h = std::min(P, left);
        PartPiece(run, P, h, cell, 1.0f, h / P, cx, y + h / 2.0f);
        y += h;
        left -= h;
    }
}

// The inside of a window is tiled with its middle cell. When that cell is of one colour
// the tiles make one plain rectangle: filled at once, the same pixels for far less work.
bool FillInside(float left, float top, float right, float bottom, float opacity)
{
    D3DEngine* d3d = GetD3DEngine();
    uint32_t texel = 0;
    const auto whole = [](float v) { return v == std::floor(v); };
    if (!(left < right) || !(top < bottom) || !whole(left) || !whole(top) || !whole(right) || !whole(bottom) ||
        !d3d->BoundPartColour(0.25f, 0.25f, 0.5f, 0.5f, texel))
        return false;
    const int alpha = int(255.0f * opacity);
    // Tinted by the tiles' colour (white at that alpha): exact only when one of the two
    // alphas is whole, as the driver would round the product otherwise.
    const uint32_t texelAlpha = texel >> 24;
    if (texelAlpha != 255 && alpha != 255)
        return false;
    const uint32_t a = texelAlpha == 255 ? uint32_t(std::clamp(alpha, 0, 255)) : texelAlpha;
    const unsigned texture = d3d->GetBoundTexture();
    d3d->FillRect(tagRECT {int(left), int(top), int(right), int(bottom)}, (texel & 0xFFFFFFu) | a << 24);
    d3d->SetTexture(0, texture);
    return true;
}
} // namespace

void GUI_WindowBackground::DrawTiled(const tagRECT& rect, const char* texture, float P, float opacity)
{
    GetD3DEngine()->SetTexture(texture);
    DrawTiledBase(rect, P, opacity);
}

void GUI_WindowBackground::DrawTiled(const tagRECT& rect, int textureId, float P, float opacity)
{
    GUI_GetTextureCache()->SetTexture(textureId);
    DrawTiledBase(rect, P, opacity);
}

namespace {

// A frame's edges and inside: all of it but its corners.
void DrawEdgesAndInside(float L, float T, float R, float B, float P, float opacity)
{
    const float W = R - L, H = B - T, h = P / 2.0f;
    // Edges of full alpha (a frame's are, its corners round off) cover what is under them:
    // drawn so, unfaded, they are not blended with it.
    D3DEngine* d3d = GetD3DEngine();
    const auto opaque = [d3d](int cell) {
        const float u = 0.25f * float(cell % 4), v = 0.25f * float(cell / 4);
        return d3d->BoundPartOpaque(u, v, u + 0.25f, v + 0.25f);
    };
    const bool solid = opacity >= 1.0f;
    QuadRun edges;
    d3d->SetOpaquePart(solid && opaque(1) && opaque(13));
    TileRow(edges, 1, L + P, W - 2 * P, T + h, P);
    TileRow(edges, 13, L + P, W - 2 * P, B - h, P);
    edges.Draw();
    d3d->SetOpaquePart(solid && opaque(4) && opaque(7));
    TileColumn(edges, 4, T + P, H - 2 * P, L + h, P);
    TileColumn(edges, 7, T + P, H - 2 * P, R - h, P);
    edges.Draw();
    d3d->SetOpaquePart(false);
    if (!(P < H))
        return;
    if (FillInside(L + P, T + P, R - P, B - P, opacity))
        return;
    QuadRun run;
    float y = T + P;
    for (float rowsLeft = H - 2 * P; rowsLeft > 0.0f;) {
        float rh = std::min(P, rowsLeft);
        float x = L + P;
        for (float colsLeft = W - 2 * P; colsLeft > 0.0f;) {
            float cw = std::min(P, colsLeft);
            PartPiece(run, cw, rh, 5, std::min(1.0f, cw / P), std::min(1.0f, rh / P), x + cw / 2.0f,
                      y + rh / 2.0f);
            x += cw;
            colsLeft -= cw;
        }
        y += rh;
        rowsLeft -= rh;
    }
    run.Draw();
}

// Frames smaller than this (buttons, tips) are not worth a picture of the window's size.
constexpr int kKeptFrameArea = 256 * 256;

} // namespace

void GUI_WindowBackground::DrawTiledBase(const tagRECT& r, float P, float opacity)
{
    float L = float(r.left), T = float(r.top), R = float(r.right), B = float(r.bottom);
    float h = P / 2.0f;
    S().angle = 0.0f;
    S().SetVertexColor(255, 255, 255, int(255.0f * opacity));
    QuadRun corners;
    Piece(corners, P, P, 0, L + h, T + h);
    Piece(corners, P, P, 3, R - h, T + h);
    Piece(corners, P, P, 12, L + h, B - h);
    Piece(corners, P, P, 15, R - h, B - h);
    corners.Draw();
    const auto rest = [=] { DrawEdgesAndInside(L, T, R, B, P, opacity); };
    // A large, unfaded frame at whole pixels covers everything but its corners with pixels
    // that do not depend on what is under them: the renderer keeps them while the frame
    // stands and copies them in, instead of shading every edge again.
    const int p = int(P);
    const int w = r.right - r.left, hh = r.bottom - r.top;
    if (opacity >= 1.0f && float(p) == P && w > 2 * p && hh > 2 * p && w * hh >= kKeptFrameArea) {
        const tagRECT parts[] = {
            {r.left, r.top + p, r.right, r.bottom - p},
            {r.left + p, r.top, r.right - p, r.top + p},
            {r.left + p, r.bottom - p, r.right - p, r.bottom},
        };
        GetD3DEngine()->DrawKept(parts, 3, rest);
        return;
    }
    rest();
}

void GUI_WindowBackground::DrawDropShadow(const char* texture, const tagRECT& rect, float P, int offset)
{
    GetD3DEngine()->SetTexture(texture);
    DrawDropShadowBase(rect, P, offset);
}

void GUI_WindowBackground::DrawDropShadow(TEXTUREID id, const tagRECT& rect, float P, int offset)
{
    GUI_GetTextureCache()->SetTexture(id);
    DrawDropShadowBase(rect, P, offset);
}

void GUI_WindowBackground::DrawDropShadow(const tagRECT& rect, float P, int offset)
{
    DrawDropShadow(TEX_DROPSHADOW, rect, P, offset);
}

void GUI_WindowBackground::DrawDropShadowBase(const tagRECT& rect, float P, int offset)
{
    int l = rect.left + offset, t = rect.top + offset, r = rect.right + offset,
        b = rect.bottom + offset;
    float h = P / 2.0f;
    S().angle = 0.0f;
    S().SetVertexColor(255, 255, 255, 192);
    QuadRun run;
    Piece(run, P, P, 3, r - h, t + h);
    Piece(run, P, P, 15, r - h, b - h);
    Piece(run, P, P, 12, l + h, b - h);
    float W = float(r - l), H = float(b - t);
    Piece(run, W - 2 * P, P, 14, float((l + r) / 2), b - h);
    Piece(run, P, H - 2 * P, 7, r - h, float((t + b) / 2));
    run.Draw();
}

void GUI_WindowBackground::DrawAngledDropShadow(const char* texture, const tagRECT& rect, float P,
                                                float angle, int offset)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    GetD3DEngine()->SetTexture(texture);
    float cx = float((rect.left + rect.right) / 2);
    float cy = float((rect.top + rect.bottom) / 2);
    float W = float(rect.right - rect.left), H = float(rect.bottom - rect.top);
    float h = P / 2.0f;
    S().SetVertexColor(255, 255, 255, 192);
    S().angle = angle;
    QuadRun run;
    auto place = [&](float w, float ht, int cell, float dirDeg, float dist) {
        float a = dirDeg * kPi / 180.0f;
        Piece(run, w, ht, cell, cx + dist * std::sin(a) + offset, cy - dist * std::cos(a) + offset);
    };
    struct Corner { float x, y; int cell; };
    const Corner corners[4] = {{rect.left + h, rect.bottom - h, 12},
                               {rect.right - h, rect.bottom - h, 15},
                               {rect.right - h, rect.top + h, 3},
                               {rect.left + h, rect.top + h, 0}};
    float d = std::hypot(corners[0].x - cx, corners[0].y - cy);
    for (const Corner& c : corners) {
        // The corner's own direction from the centre, in degrees, 0 up and clockwise.
        float own = std::atan2(c.x - cx, -(c.y - cy)) * 180.0f / kPi;
        place(P, P, c.cell, own + angle, d);
    }
    place(W - 2 * P, P, 14, angle + 180.0f, H / 2 - h);
    place(P, H - 2 * P, 7, angle + 90.0f, W / 2 - h);
    place(P, H - 2 * P, 4, angle + 270.0f, W / 2 - h);
    place(W - 2 * P, P, 1, angle, H / 2 - h);
    run.Draw();
    S().angle = 0.0f;
}

void GUI_WindowBackground::DrawTabButton(const tagRECT& rect, TEXTUREID id, float P, bool flipped)
{
    GUI_GetTextureCache()->SetTexture(id);
    S().angle = 0.0f;
    S().SetVertexColor(255, 255, 255, 255);
    float W = float(rect.right - rect.left);
    float X1 = rect.left + P / 2, X2 = rect.right - P / 2;
    float XC = float((rect.left + rect.right) / 2);
    float B = float(rect.bottom - rect.top) - P;
    // The mirrored tab is the same shape turned upside down: its rounded corners at the
    // bottom, joining a page above it.
    float rowY = flipped ? rect.bottom - P / 2 : rect.top + P / 2;
    float bodyY = flipped ? rect.top + B / 2 : rect.bottom - B / 2;
    int c0 = flipped ? 12 : 0, c1 = flipped ? 13 : 1, c3 = flipped ? 15 : 3;
    QuadRun run;
    Piece(run, P, P, c0, X1, rowY);
    Piece(run, P, P, c3, X2, rowY);
    Piece(run, W - 2 * P, P, c1, XC, rowY);
    Piece(run, P, B, 4, X1, bodyY);
    Piece(run, P, B, 7, X2, bodyY);
    Piece(run, W - 2 * P, B, 5, XC, bodyY);
    run.Draw();
}
