#include "engine/gfx/DrawCalls.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/FrameReplay.h"
#include "engine/gfx/RenderDisplay.h"
#include "engine/gfx/RenderShortcuts.h"
#include "engine/gfx/TextureCache.h"

#include "engine/Utilities.h"
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/GLHeaders.h"
#include "engine/gfx/GVertexBuffer.h"
#include "engine/gfx/SmartTexture.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void SetWin32Color(uint32_t c)
{
    glColor4ub(GLubyte(c & 255), GLubyte((c >> 8) & 255), GLubyte((c >> 16) & 255), GLubyte(c >> 24));
}

namespace {

// Vertex-buffer colours are 0xAARRGGBB; the renderer's are red in the low byte.
uint32_t FromVertexBufferColor(uint32_t c)
{
    return ((c >> 16) & 255) | (c & 0xFF00u) | ((c & 255) << 16) | (c & 0xFF000000u);
}

} // namespace

DrawCalls::DrawCalls(RenderDisplay& display, TextureCache& textures, FrameReplay& replay,
                     RenderShortcuts& shortcuts)
    : display_(display), textures_(textures), replay_(replay), shortcuts_(shortcuts)
{
}

void DrawCalls::BeginFrame()
{
    SetLinearFilter();
    additive_ = false; // every frame starts with normal blending, as the scene's state does
    opaquePart_ = false;
    clipped_ = false;
    occluding_ = false;
}

void DrawCalls::SetClipRect(const tagRECT* rect)
{
    clipped_ = rect != nullptr;
    clip_ = rect ? *rect : tagRECT {};
}

DrawTextureState DrawCalls::TextureState()
{
    const bool textured = textures_.Textured();
    const bool opaque = shortcuts_.Use(Shortcut::OpaqueDraw) &&
                        (textures_.Facts().opaque || (opaquePart_ && textured));
    return {textured, pointFilter_, textures_.Bound(), opaque, additive_, clipped_,
            {clip_.left, clip_.top, clip_.right, clip_.bottom}};
}

bool DrawCalls::RecordFull() const
{
    return replay_.RecordingFrame() && display_.Frame().VertexCount() > kMaxRecordedVertices;
}

void DrawCalls::BeginPrimitive(DrawOp primitive, const DrawTextureState& state)
{
    if (RecordFull()) { // drawn now, and the frame will be presented
        FrameRecord& frame = display_.Frame();
        if (display_.Window())
            frame.Replay(false, shortcuts_.Use(Shortcut::DriverPath), nullptr, shortcuts_.Use(Shortcut::Batch));
        frame.Reset();
        display_.MustPresent();
    }
    replay_.Record().Begin(primitive, state);
}

void DrawCalls::PictureQuad(unsigned texture, const tagRECT& r, uint32_t version)
{
    // Texels one to one, the nearest of them, replacing what is under the rectangle.
    DrawTextureState state = TextureState();
    state.textured = true;
    state.texture = texture;
    state.pointFilter = true;
    // Replacing is what it does, as the copy of memory it stands in for would: the alpha
    // that drawing into the picture left is no see-through part of it.
    state.opaqueTexture = true;
    state.additive = false;
    state.clipped = false;
    BeginPrimitive(DrawOp::Quads, state);
    replay_.Record().Tag(version);
    const float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
    const float w = rt - l, h = b - t;
    // The picture is kept top row first.
    AddVertex(l, t, 0.0f, 0.0f, 0xFFFFFFFFu);
    AddVertex(l, b, 0.0f, h, 0xFFFFFFFFu);
    AddVertex(rt, b, w, h, 0xFFFFFFFFu);
    AddVertex(rt, t, w, 0.0f, 0xFFFFFFFFu);
}

void DrawCalls::AddVertex(float x, float y, float u, float v, uint32_t c)
{
    replay_.Record().Vertex(DrawVertex {x, y, u, v, uint8_t(c & 255), uint8_t((c >> 8) & 255), uint8_t((c >> 16) & 255),
                              uint8_t(c >> 24)});
}

void DrawCalls::Strip(const float (*points)[2], int count, uint32_t colour)
{
    BeginPrimitive(DrawOp::LineStrip);
    for (int i = 0; i < count; ++i)
        AddVertex(points[i][0], points[i][1], 0.0f, 0.0f, colour);
}

void DrawCalls::FillRect(const tagRECT& r, uint32_t colour)
{
    textures_.BindName(0);
    BeginPrimitive(DrawOp::Quads);
    AddVertex(float(r.left), float(r.top), 0.0f, 0.0f, colour);
    AddVertex(float(r.left), float(r.bottom), 0.0f, 0.0f, colour);
    AddVertex(float(r.right), float(r.bottom), 0.0f, 0.0f, colour);
    AddVertex(float(r.right), float(r.top), 0.0f, 0.0f, colour);
}

void DrawCalls::FillRectGradient(const tagRECT& r, uint32_t colourLeft, uint32_t colourRight)
{
    textures_.BindName(0);
    BeginPrimitive(DrawOp::Quads);
    AddVertex(float(r.left), float(r.top), 0.0f, 0.0f, colourLeft);
    AddVertex(float(r.left), float(r.bottom), 0.0f, 0.0f, colourLeft);
    AddVertex(float(r.right), float(r.bottom), 0.0f, 0.0f, colourRight);
    AddVertex(float(r.right), float(r.top), 0.0f, 0.0f, colourRight);
}

void DrawCalls::RenderLine(float x1, float y1, float x2, float y2, uint32_t colour)
{
    textures_.BindName(0);
    const float p[2][2] = {{x1, y1}, {x2, y2}};
    Strip(p, 2, colour);
}

void DrawCalls::FrameRect(const tagRECT& r, uint32_t colour)
{
    textures_.BindName(0);
    float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
    const float p[5][2] = {{l, t}, {l, b}, {rt, b}, {rt, t}, {l, t}};
    Strip(p, 5, colour);
}

void DrawCalls::FrameRect(const BaseSprite& s, uint32_t colour)
{
    textures_.BindName(0);
    const _D3DTLVERTEX* v = s.vertices;
    const float p[5][2] = {{v[0].x, v[0].y}, {v[2].x, v[2].y}, {v[3].x, v[3].y}, {v[1].x, v[1].y},
                           {v[0].x, v[0].y}};
    Strip(p, 5, colour);
}

void DrawCalls::FrameRectRounded(const tagRECT& r, uint32_t colour)
{
    textures_.BindName(0);
    float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
    const float p[9][2] = {{l, t + 2}, {l, b - 2}, {l + 2, b}, {rt - 2, b}, {rt, b - 2},
                           {rt, t + 2}, {rt - 2, t}, {l + 2, t}, {l, t + 2}};
    Strip(p, 9, colour);
}

void DrawCalls::FillScreenWithBound()
{
    const bool coversAll = D3DEngine::BInScene && replay_.RecordingBase() && !clipped_ && !additive_ &&
                           !occluding_ && textures_.Textured() && textures_.Facts().opaque;
    if (coversAll && shortcuts_.Use(Shortcut::HiddenDrop)) {
        FrameRecord& frame = replay_.Record();
        shortcuts_.Hit(Shortcut::HiddenDrop, unsigned(frame.VertexCount() / 4));
        frame.Clear(0xFF000000u);
    }
    BaseSprite s;
    s.width = D3DEngine::W;
    s.height = D3DEngine::H;
    s.PlaceLocal(D3DEngine::W / 2.0f, D3DEngine::H / 2.0f);
    s.DrawNoChecks();
}

void DrawCalls::RenderSpriteLine(const V2* points, int count, uint32_t colour, float width)
{
    if (!points || count < 2)
        return;
    std::vector<_D3DTLVERTEX> verts;
    static const float corner[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i + 1 < count; ++i) {
        float x1 = points[i].x, y1 = points[i].y, x2 = points[i + 1].x, y2 = points[i + 1].y;
        float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
        float length = GetDist(x1, y1, x2, y2);
        float a = (AngleToObject(x1, y1, x2, y2) - 90.0f) * kEnginePi / 180.0f;
        float s = std::sin(a), c = std::cos(a);
        for (int k = 0; k < 4; ++k) {
            float dx = corner[k][0] * length / 2.0f, dy = corner[k][1] * width / 2.0f;
            verts.emplace_back(cx + dx * c - dy * s, cy + dx * s + dy * c, 0.0f, 1.0f, colour, colour,
                               uv[k][0], uv[k][1]);
        }
    }
    float tw = 1, th = 1;
    textures_.BoundSize(tw, th);
    BeginPrimitive(DrawOp::TriangleStrip);
    for (const _D3DTLVERTEX& v : verts)
        AddVertex(v.x, v.y, v.tu * tw, v.tv * th, colour);
}

namespace {

// How far to move a quad's texture coordinates, in texels (du, dv), for every pixel's
// centre to sample the centre of a texel, when the quad is upright with its texture laid
// straight along it, one texel to a pixel; false when it is not. Then the texel a pixel
// shows is the picture itself: sampled nearest (a fraction of the cost of filtering four
// in a software driver) or filtered at texel centres, the same texel. Filtered where it
// stands, the scene's nudge would put each pixel's centre between two texels and mix them.
bool OneTexelPerPixel(const _D3DTLVERTEX* c, float tw, float th, float& du, float& dv)
{
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
    const bool straight = c[1].tv == c[0].tv && c[2].tu == c[0].tu && c[3].tu == c[1].tu && c[3].tv == c[2].tv;
    if (!upright || !straight)
        return false;
    const float texelsW = (c[1].tu - c[0].tu) * tw, texelsH = (c[2].tv - c[0].tv) * th;
    const float pixelsW = c[1].x - c[0].x, pixelsH = c[2].y - c[0].y;
    // One to one each way, mirrored or not.
    const float sx = pixelsW > 0.0f ? 1.0f : -1.0f, sy = pixelsH > 0.0f ? 1.0f : -1.0f;
    const float su = texelsW > 0.0f ? 1.0f : -1.0f, sv = texelsH > 0.0f ? 1.0f : -1.0f;
    constexpr float kNear = 1e-3f;
    if (pixelsW == 0.0f || pixelsH == 0.0f || std::fabs(texelsW * su - pixelsW * sx) > kNear ||
        std::fabs(texelsH * sv - pixelsH * sy) > kNear)
        return false;
    // The texture coordinate at the centre of a pixel near the first corner; the others
    // are whole texels on from it.
    const float px = std::round(c[0].x), py = std::round(c[0].y);
    const float u = c[0].tu * tw + su * sx * (px + 0.5f - kPixelNudge - c[0].x);
    const float v = c[0].tv * th + sv * sy * (py + 0.5f - kPixelNudge - c[0].y);
    du = std::floor(u) + 0.5f - u;
    dv = std::floor(v) + 0.5f - v;
    return true;
}

// The part of a convex polygon where a * x + b * y >= c, written to out (at most capacity
// corners); its corner count. A corner made where an edge crosses the line is
// between(p, q, t), t the fraction of the way from p to q.
template <class Corner, class Between>
int KeepSide(const Corner* in, int n, float a, float b, float c, Between between, Corner* out, int capacity)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner &p = in[i], &q = in[(i + 1) % n];
        const float dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
        if (dp >= 0.0f && m < capacity)
            out[m++] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f) && m < capacity)
            out[m++] = between(p, q, dp / (dp - dq));
    }
    return m;
}

// A convex polygon in texels of a texture, clipped by straight lines.
class TexelPolygon {
public:
    static constexpr int kMax = 4 + TextureContentBox::kEdges; // four sides and the outline's
    // The rectangle between two texel corners, from (x0, y0) down to (x0, y1) first.
    TexelPolygon(float x0, float y0, float x1, float y1) : corners_ {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, count_(4) {}
    // Keeps the part where a * x + b * y >= c; whether anything was cut.
    bool Keep(float a, float b, float c)
    {
        int inside = 0;
        for (int i = 0; i < count_; ++i)
            inside += a * corners_[i].x + b * corners_[i].y >= c;
        if (inside == count_)
            return false;
        Texel kept[kMax];
        auto between = [](const Texel& p, const Texel& q, float t) {
            return Texel {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        count_ = KeepSide(corners_, count_, a, b, c, between, kept, kMax);
        std::copy(kept, kept + count_, corners_);
        return true;
    }
    int Count() const { return count_; }
    float X(int i) const { return corners_[i].x; }
    float Y(int i) const { return corners_[i].y; }

private:
    struct Texel {
        float x, y;
    };
    Texel corners_[kMax];
    int count_;
};

// Below this many pixels a quad is cut to its texture's box only, not to its outline: the
// extra triangles would cost the driver more than the few pixels they spare.
constexpr float kCutCornersFromArea = 128.0f * 128.0f;

// The part of a quad (corners top-left, top-right, bottom-left, bottom-right) whose texture
// coordinates fall inside the texture's content outline, as a convex polygon of up to
// TexelPolygon::kMax corners in drawing order, when the quad is a parallelogram of one
// colour with the texture laid straight along its edges (mirrored or not). -1: the quad is
// drawn as it is; 0: nothing of it shows.
int TrimToContent(const _D3DTLVERTEX* c, float tw, float th, const TextureContentBox& box, _D3DTLVERTEX* out)
{
    const float eps = 0.01f;
    const bool parallelogram = std::fabs(c[3].x - (c[1].x + c[2].x - c[0].x)) < eps &&
                               std::fabs(c[3].y - (c[1].y + c[2].y - c[0].y)) < eps;
    const bool straight = c[1].tv == c[0].tv && c[2].tu == c[0].tu && c[3].tu == c[1].tu && c[3].tv == c[2].tv &&
                          c[1].tu != c[0].tu && c[2].tv != c[0].tv;
    const bool oneColour = c[1].diffuse == c[0].diffuse && c[2].diffuse == c[0].diffuse && c[3].diffuse == c[0].diffuse;
    if (!parallelogram || !straight || !oneColour)
        return -1;
    const float u0 = c[0].tu * tw, u1 = c[1].tu * tw, v0 = c[0].tv * th, v1 = c[2].tv * th;
    TexelPolygon p(u0, v0, u1, v1);
    bool cut = p.Keep(1, 0, box.u0 * tw);
    cut = p.Keep(-1, 0, -box.u1 * tw) || cut;
    cut = p.Keep(0, 1, box.v0 * th) || cut;
    cut = p.Keep(0, -1, -box.v1 * th) || cut;
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, dx = c[2].x - c[0].x, dy = c[2].y - c[0].y;
    if (std::fabs(ex * dy - ey * dx) >= kCutCornersFromArea) {
        for (int e = 0; e < box.edges; ++e)
            cut = p.Keep(box.edge[e][0], box.edge[e][1], box.edge[e][2]) || cut;
    }
    if (!cut)
        return -1;
    if (p.Count() < 3)
        return 0;
    for (int k = 0; k < p.Count(); ++k) {
        // Where the corner falls along the quad's two edges, as fractions of them.
        const float s = (p.X(k) - u0) / (u1 - u0), t = (p.Y(k) - v0) / (v1 - v0);
        out[k] = c[0];
        out[k].x = c[0].x + s * ex + t * dx;
        out[k].y = c[0].y + s * ey + t * dy;
        out[k].tu = p.X(k) / tw;
        out[k].tv = p.Y(k) / th;
    }
    return p.Count();
}

// Below this many pixels spared a quad is not clipped to its content: a clip of its own
// keeps it out of the batch around it (the batch is split in two around it), and those
// draws cost the driver about as much. A turned one, filtered, pays from fewer (measured on
// the particles; upright pictures, as a window's, were made dearer by it). A turned one
// sampled nearest (the stage's beams and pyrotechnics) costs the driver less a pixel: its
// clip was measured to cost more than it spares, so it is drawn whole.
constexpr float kClipToContentFrom = 64.0f * 64.0f;
constexpr float kClipTurnedToContentFrom = 32.0f * 32.0f;

// The area of a convex polygon of screen points.
template <class Point>
float PolygonArea(const Point* p, int n)
{
    float twice = 0.0f;
    for (int i = 0; i < n; ++i)
        twice += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return std::fabs(twice) / 2.0f;
}

// The rectangle (game pixels, right and bottom out) that holds every pixel of a quad
// (corners as DrawQuad's: a parallelogram, upright or turned, the texture laid straight
// along its edges, mirrored or not) whose texture coordinate falls in its texture's content
// box and outline, a pixel to spare each way, when it spares at least kClipToContentFrom
// (kClipTurnedToContentFrom) of the quad's pixels; false otherwise or when the texture
// range leaves the picture. An empty rectangle when nothing of it shows. Clipped
// to that rectangle, the quad keeps its corners and so its texel for every pixel it still
// shades; those left out read only see-through texels and would leave what is under them
// as it was.
bool ContentClip(const _D3DTLVERTEX* c, float tw, float th, const TextureContentBox& box, bool nearest, int out[4])
{
    const float eps = 0.01f;
    const bool parallelogram = std::fabs(c[3].x - (c[1].x + c[2].x - c[0].x)) < eps &&
                               std::fabs(c[3].y - (c[1].y + c[2].y - c[0].y)) < eps;
    const bool straight = c[1].tv == c[0].tv && c[2].tu == c[0].tu && c[3].tu == c[1].tu && c[3].tv == c[2].tv;
    if (!parallelogram || !straight)
        return false;
    const float u0 = c[0].tu * tw, u1 = c[1].tu * tw, v0 = c[0].tv * th, v1 = c[2].tv * th;
    // Beyond the picture a sample reads its edge texels, which may show.
    const auto within = [](float a, float b, float size) {
        return a != b && std::min(a, b) >= 0.0f && std::max(a, b) <= size;
    };
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, dx = c[2].x - c[0].x, dy = c[2].y - c[0].y;
    const float whole = std::fabs(ex * dy - ey * dx);
    const bool upright = ey == 0.0f && dx == 0.0f;
    const float from = upright ? kClipToContentFrom : kClipTurnedToContentFrom;
    if ((nearest && !upright) || whole < from || !within(u0, u1, tw) || !within(v0, v1, th))
        return false;
    if (upright) { // the content box's edges on the screen, within the quad
        const float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[2].y;
        const auto along = [](float t, float t0, float t1, float p0, float p1) {
            return p0 + (t - t0) / (t1 - t0) * (p1 - p0);
        };
        const float xa = along(box.u0 * tw, u0, u1, x0, x1), xb = along(box.u1 * tw, u0, u1, x0, x1);
        const float ya = along(box.v0 * th, v0, v1, y0, y1), yb = along(box.v1 * th, v0, v1, y0, y1);
        const float left = std::max(std::min(xa, xb), std::min(x0, x1));
        const float right = std::min(std::max(xa, xb), std::max(x0, x1));
        const float top = std::max(std::min(ya, yb), std::min(y0, y1));
        const float bottom = std::min(std::max(ya, yb), std::max(y0, y1));
        constexpr float kFar = 1e6f; // beyond any screen: no rectangle worth a clip
        if (!(std::fabs(left) < kFar && std::fabs(right) < kFar && std::fabs(top) < kFar && std::fabs(bottom) < kFar) ||
            whole - std::max(0.0f, right - left + 2.0f) * std::max(0.0f, bottom - top + 2.0f) < from)
            return false;
        out[0] = int(std::floor(left)) - 1;
        out[1] = int(std::floor(top)) - 1;
        out[2] = int(std::ceil(right)) + 1;
        out[3] = int(std::ceil(bottom)) + 1;
        return true;
    }
    // The screen box of texel points: where they fall along the quad's two edges.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        void Add(float x, float y)
        {
            left = any ? std::min(left, x) : x, right = any ? std::max(right, x) : x;
            top = any ? std::min(top, y) : y, bottom = any ? std::max(bottom, y) : y;
            any = true;
        }
    };
    const auto onScreen = [&](Box& b, float u, float v) {
        const float s = (u - u0) / (u1 - u0), t = (v - v0) / (v1 - v0);
        b.Add(c[0].x + s * ex + t * dx, c[0].y + s * ey + t * dy);
    };
    // The texels of the quad within the content box, cut by the content's outline.
    const float cu0 = std::max(std::min(u0, u1), box.u0 * tw), cu1 = std::min(std::max(u0, u1), box.u1 * tw);
    const float cv0 = std::max(std::min(v0, v1), box.v0 * th), cv1 = std::min(std::max(v0, v1), box.v1 * th);
    Box shown;
    bool empty = !(cu0 < cu1 && cv0 < cv1);
    const bool wholeBox = cu0 == box.u0 * tw && cu1 == box.u1 * tw && cv0 == box.v0 * th && cv1 == box.v1 * th;
    if (!empty && wholeBox) {
        // The whole content within the quad (a sprite of the whole picture): inside both the
        // box's screen box and the outline's.
        Box outline;
        for (const float u : {cu0, cu1})
            for (const float v : {cv0, cv1})
                onScreen(shown, u, v);
        for (int k = 0; k < box.edges; ++k)
            onScreen(outline, box.corner[k][0], box.corner[k][1]);
        if (outline.any) {
            shown.left = std::max(shown.left, outline.left), shown.right = std::min(shown.right, outline.right);
            shown.top = std::max(shown.top, outline.top), shown.bottom = std::min(shown.bottom, outline.bottom);
        }
        empty = !(shown.left <= shown.right && shown.top <= shown.bottom);
    } else if (!empty) {
        TexelPolygon content(cu0, cv0, cu1, cv1);
        for (int e = 0; e < box.edges; ++e)
            content.Keep(box.edge[e][0], box.edge[e][1], box.edge[e][2]);
        empty = content.Count() < 3;
        for (int k = 0; k < content.Count() && !empty; ++k)
            onScreen(shown, content.X(k), content.Y(k));
    }
    float left = shown.left, right = shown.right, top = shown.top, bottom = shown.bottom;
    constexpr float kFar = 1e6f; // beyond any screen: no rectangle worth a clip
    if (!(std::fabs(left) < kFar && std::fabs(right) < kFar && std::fabs(top) < kFar && std::fabs(bottom) < kFar))
        return false;
    if (empty) { // nothing of it shows: an empty rectangle where it is
        left = right = c[0].x, top = bottom = c[0].y;
    }
    out[0] = int(std::floor(left)) - 1;
    out[1] = int(std::floor(top)) - 1;
    out[2] = int(std::ceil(right)) + 1;
    out[3] = int(std::ceil(bottom)) + 1;
    if (empty)
        out[2] = out[0], out[3] = out[1];
    // The quad's pixels outside the rectangle: its area less that of its part inside.
    struct Point {
        float x, y;
    };
    auto between = [](const Point& p, const Point& q, float t) { return Point {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}; };
    Point quad[8] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[3].x, c[3].y}, {c[2].x, c[2].y}}, cut[8];
    int n = 4;
    const float sides[4][3] = {{1, 0, float(out[0])}, {-1, 0, -float(out[2])}, {0, 1, float(out[1])}, {0, -1, -float(out[3])}};
    for (const auto& [a, b, k] : sides) {
        n = KeepSide(quad, n, a, b, k, between, cut, 8);
        std::copy(cut, cut + n, quad);
    }
    return whole - (n >= 3 ? PolygonArea(quad, n) : 0.0f) >= from;
}

// The most corners of a polygon recorded: a quad cut to its content.
constexpr int kMaxPolygon = TexelPolygon::kMax;

// A corner as the frame records it: texture coordinates in texels, colour as bytes.
DrawVertex Recorded(const _D3DTLVERTEX& p, float tw, float th, uint32_t c)
{
    return DrawVertex {p.x, p.y, p.tu * tw, p.tv * th, uint8_t(c & 255), uint8_t((c >> 8) & 255),
                       uint8_t((c >> 16) & 255), uint8_t(c >> 24)};
}

DrawVertex Recorded(const _D3DTLVERTEX& p, float tw, float th) { return Recorded(p, tw, th, p.diffuse); }

} // namespace

bool DrawCalls::SetOccluder(const _D3DTLVERTEX* corners, unsigned glName)
{
    ClearOccluder();
    if (!shortcuts_.Use(Shortcut::Occluder) || !corners || !glName || !textures_.IsOpaque(glName))
        return false;
    const _D3DTLVERTEX* ring[4] = {&corners[0], &corners[1], &corners[3], &corners[2]};
    float cx = 0.0f, cy = 0.0f;
    for (const _D3DTLVERTEX* v : ring) {
        if ((v->diffuse >> 24) != 255)
            return false;
        cx += v->x / 4.0f, cy += v->y / 4.0f;
    }
    // The quad's sides, each keeping a * x + b * y >= c inside, a pixel in from the edge:
    // what is left out is surely painted over, whichever of two shapes meeting on the
    // edge the driver gives its pixels to.
    float side[4][3];
    for (int i = 0; i < 4; ++i) {
        const _D3DTLVERTEX &p = *ring[i], &q = *ring[(i + 1) % 4];
        float a = p.y - q.y, b = q.x - p.x;
        const float length = std::hypot(a, b);
        if (length < 1.0f)
            return false;
        a /= length, b /= length;
        float c = a * p.x + b * p.y;
        if (a * cx + b * cy < c)
            a = -a, b = -b, c = -c;
        side[i][0] = a, side[i][1] = b, side[i][2] = c + 1.0f;
    }
    for (const auto& [a, b, c] : side) // convex: every corner inside every side
        for (const _D3DTLVERTEX* v : ring)
            if (a * v->x + b * v->y < c - 1.01f)
                return false;
    // The rectangle of whole pixels between the quad's sides, another pixel in (for a
    // scaled screen's rounding of clips), checked corner by corner against every side.
    const int left = int(std::ceil(std::max(corners[0].x, corners[2].x))) + 1;
    const int right = int(std::floor(std::min(corners[1].x, corners[3].x))) - 1;
    const int top = int(std::ceil(std::max(corners[0].y, corners[1].y))) + 1;
    const int bottom = int(std::floor(std::min(corners[2].y, corners[3].y))) - 1;
    if (right <= left || bottom <= top)
        return false;
    for (const auto& [a, b, c] : side)
        for (const int x : {left, right})
            for (const int y : {top, bottom})
                if (a * float(x) + b * float(y) < c)
                    return false;
    occluded_ = {left, top, right, bottom};
    occluderRecord_ = &replay_.Record();
    occluderBatches_ = occluderRecord_->Batches().size();
    occluderVertices_ = occluderRecord_->VertexCount();
    occluding_ = true;
    return true;
}

void DrawCalls::ClearOccluder()
{
    if (!occluding_)
        return;
    occluding_ = false;
    // Only where it was drawn from: a frame begun since has nothing of it.
    if (occluderRecord_ != &replay_.Record())
        return;
    const int inside[4] = {occluded_.left, occluded_.top, occluded_.right, occluded_.bottom};
    if (const unsigned banded = occluderRecord_->ClipAround(occluderBatches_, occluderVertices_, inside))
        shortcuts_.Hit(Shortcut::Occluder, banded);
}

void DrawCalls::AddConvex(const _D3DTLVERTEX* p, int n, bool quads, float tw, float th)
{
    // Made up here and recorded as one block: most polygons are a sprite's one quad. Kept
    // between calls (the renderer draws on one thread) so as not to be set up at each.
    static DrawVertex made[3 * kMaxPolygon];
    if (quads && n == 4) { // a quad as it is: its corners go straight into the record
        replay_.Record().Corners<4>(
            {Recorded(p[0], tw, th), Recorded(p[1], tw, th), Recorded(p[2], tw, th), Recorded(p[3], tw, th)});
        return;
    }
    if (!quads && n == 3) {
        replay_.Record().Corners<3>({Recorded(p[0], tw, th), Recorded(p[1], tw, th), Recorded(p[2], tw, th)});
        return;
    }
    int count = 0;
    auto add = [&](int i) {
        if (count == int(std::size(made))) { // a larger polygon than any sprite makes
            replay_.Record().Vertices(made, count);
            count = 0;
        }
        made[count++] = Recorded(p[i], tw, th);
    };
    if (quads) {
        for (int k = 1; k + 1 < n; k += 2)
            for (int i : {0, k, k + 1, std::min(k + 2, n - 1)})
                add(i);
    } else {
        for (int k = 1; k + 1 < n; ++k)
            for (int i : {0, k, k + 1})
                add(i);
    }
    replay_.Record().Vertices(made, count);
}

namespace {

// Whether a value is a whole number, as near as float corners and texture coordinates come.
bool Whole(float v, int& whole)
{
    whole = int(std::lround(v));
    return std::fabs(v - float(whole)) < 1e-3f;
}

} // namespace

bool DrawCalls::CopyQuad(const _D3DTLVERTEX* c, float tw, float th)
{
    // Only where nothing can differ: the first thing shaded in the frame itself or in a
    // window's drawing recorded apart (a copy after shading would make the driver finish
    // what was drawn so far), an opaque picture
    // drawn untinted with normal blending and nothing cut away, on a scene drawn unscaled.
    FrameRecord& frame = replay_.Record();
    if (!shortcuts_.Use(Shortcut::Copy) || !replay_.RecordingBase() || !frame.OnlyCopiesSoFar() || !textures_.Textured() ||
        !textures_.Bound() || additive_ || clipped_ || occluding_ || !textures_.Facts().opaque)
        return false;
    for (int k = 0; k < 4; ++k)
        if (c[k].diffuse != 0xFFFFFFFFu)
            return false;
    // Upright, not mirrored, at whole pixels and whole texels, one texel to a pixel: each
    // pixel's centre then samples the texel the copy puts there, whatever the filter.
    int x0, y0, x1, y1, u0, v0, u1, v1;
    if (!Whole(c[0].x, x0) || !Whole(c[0].y, y0) || !Whole(c[3].x, x1) || !Whole(c[3].y, y1) ||
        !Whole(c[0].tu * tw, u0) || !Whole(c[0].tv * th, v0) || !Whole(c[3].tu * tw, u1) || !Whole(c[3].tv * th, v1))
        return false;
    const bool upright = c[1].y == c[0].y && c[2].x == c[0].x && c[1].x == c[3].x && c[2].y == c[3].y &&
                         c[1].tv == c[0].tv && c[2].tu == c[0].tu && c[1].tu == c[3].tu && c[2].tv == c[3].tv;
    if (!upright || x1 <= x0 || y1 <= y0 || u1 - u0 != x1 - x0 || v1 - v0 != y1 - y0 || u0 < 0 || v0 < 0 ||
        float(u1) > tw || float(v1) > th)
        return false;
    int viewport[4];
    display_.CurrentViewport(viewport);
    const int width = display_.Width(), height = display_.Height();
    if (viewport[2] != width || viewport[3] != height)
        return false;
    // What falls outside the screen is not copied, as it would not be shaded.
    const int left = std::max(x0, 0), top = std::max(y0, 0);
    const int right = std::min(x1, width), bottom = std::min(y1, height);
    if (right <= left || bottom <= top)
        return true; // nothing of it shows
    const GSurface* surface = textures_.SurfaceOf(textures_.Bound());
    if (!surface || surface->width != int(tw) || surface->height != int(th))
        return false;
    const unsigned framebuffer = replay_.CopySource(*surface, false);
    if (!framebuffer)
        return false;
    // A copy over the whole drawable leaves nothing of a clear before it to show.
    int drawableW = 0, drawableH = 0;
    display_.Window()->DrawableSize(drawableW, drawableH);
    if (replay_.RecordingFrame() && left == 0 && top == 0 && right == width && bottom == height && viewport[0] == 0 &&
        viewport[1] == 0 && drawableW == width && drawableH == height)
        frame.DropTrailingClear();
    const int destination[4] = {left, top, right - left, bottom - top};
    frame.Blit(framebuffer, right - left, bottom - top, destination, 0, u0 + left - x0, v0 + top - y0);
    return true;
}

void DrawCalls::DrawQuads(const _D3DTLVERTEX* quads, int count)
{
    float tw = 1, th = 1;
    textures_.BoundSize(tw, th);
    const bool textured = textures_.Textured();
    const TextureContentBox* box =
        textured && shortcuts_.Use(Shortcut::ContentTrim) ? textures_.Facts().box : nullptr;
    const bool texelForPixel = shortcuts_.Use(Shortcut::TexelForPixel);
    // Kept between calls, as the renderer draws on one thread: vertices are cleared when
    // made, which would cost more than the rest of a small quad.
    static _D3DTLVERTEX trimmed[TexelPolygon::kMax], centred[4];
    const bool filtered = !pointFilter_;
    // On a scaled screen a texel is not a pixel (asked once a call, when it matters).
    int unscaled = -1;
    auto onePixelPerPixel = [&] {
        if (unscaled < 0)
            unscaled = display_.Unscaled() ? 1 : 0;
        return unscaled == 1;
    };
    // The quads of one call differ in their state by their filter alone: one begun with the
    // same filter as the quad before it would go on in that quad's batch anyway.
    int begunFilter = -1;
    for (int q = 0; q < count; ++q) {
        const _D3DTLVERTEX* corners = quads + 4 * q;
        if (replay_.RecordingBase() && replay_.Record().OnlyCopiesSoFar() && CopyQuad(corners, tw, th)) {
            shortcuts_.Hit(Shortcut::Copy, 1);
            begunFilter = -1; // what follows the copy is a batch of its own
            continue;
        }
        float du = 0.0f, dv = 0.0f;
        const bool oneToOne = textured && OneTexelPerPixel(corners, tw, th, du, dv) && onePixelPerPixel();
        if (filtered && oneToOne) {
            if (texelForPixel) {
                pointFilter_ = true;
                shortcuts_.Hit(Shortcut::TexelForPixel);
            } else {
                for (int k = 0; k < 4; ++k) {
                    centred[k] = corners[k];
                    centred[k].tu += du / tw;
                    centred[k].tv += dv / th;
                }
                corners = centred;
            }
        }
        // A scaled or turned picture is not cut (see below) but clipped to its content
        // where that spares enough: a batch of its own, as the clip is its own.
        int clip[4];
        const bool clipToContent = box && !oneToOne && onePixelPerPixel() && ContentClip(corners, tw, th, *box, !filtered, clip);
        if (clipToContent) {
            DrawTextureState state = TextureState();
            if (!state.opaqueTexture) { // drawn unblended, a see-through texel would show
                state.clipped = true;
                const int own[4] = {clip[0], clip[1], clip[2], clip[3]};
                const int outer[4] = {clip_.left, clip_.top, clip_.right, clip_.bottom};
                for (int k = 0; k < 4; ++k) // within the clip already set, if any
                    state.clip[k] = !clipped_ ? own[k]
                                    : k < 2   ? std::max(own[k], outer[k])
                                              : std::min(own[k], outer[k]);
                if (state.clip[2] <= state.clip[0] || state.clip[3] <= state.clip[1]) {
                    shortcuts_.Hit(Shortcut::ContentTrim, 1); // nothing of it shows
                    pointFilter_ = !filtered;
                    continue;
                }
                BeginPrimitive(DrawOp::Quads, state);
                begunFilter = -1; // the next quad is not clipped so
                shortcuts_.Hit(Shortcut::ContentTrim);
                replay_.Record().Corners<4>({Recorded(corners[0], tw, th), Recorded(corners[2], tw, th),
                                             Recorded(corners[3], tw, th), Recorded(corners[1], tw, th)});
                pointFilter_ = !filtered;
                continue;
            }
        }
        if (int(pointFilter_) != begunFilter || RecordFull()) {
            BeginPrimitive(DrawOp::Quads);
            begunFilter = int(pointFilter_);
        }
        pointFilter_ = !filtered;
        // A sprite with a see-through margin is drawn over its content only: the same
        // pixels for less fill. A polygon of more than four corners goes as a fan of quads.
        // Only one shown texel for pixel: the driver works out the texel each pixel shows
        // from the corners of the triangle it falls in, and other corners may round it the
        // other way, where a scaled or turned picture samples near a texel's edge.
        const int n = box && oneToOne ? TrimToContent(corners, tw, th, *box, trimmed) : -1;
        if (n >= 0)
            shortcuts_.Hit(Shortcut::ContentTrim, n == 0 ? 1u : 0u);
        if (n < 0) { // as it is
            replay_.Record().Corners<4>({Recorded(corners[0], tw, th), Recorded(corners[2], tw, th),
                                 Recorded(corners[3], tw, th), Recorded(corners[1], tw, th)});
            continue;
        }
        AddConvex(trimmed, n, true, tw, th);
    }
}

void DrawCalls::DrawTriangles(const _D3DTLVERTEX* vertices, int vertexCount, const uint16_t* indices,
                              int count)
{
    float tw = 1, th = 1;
    textures_.BoundSize(tw, th);
    BeginPrimitive(DrawOp::Triangles);
    for (int t = 0; t + 2 < count; t += 3) {
        int at[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            at[k] = indices ? indices[t + k] : t + k;
            inside = inside && at[k] < vertexCount;
        }
        if (!inside) // a triangle naming a vertex past the store is skipped, never read
            continue;
        const _D3DTLVERTEX &a = vertices[at[0]], &b = vertices[at[1]], &c = vertices[at[2]];
        replay_.Record().Corners<3>({Recorded(a, tw, th, FromVertexBufferColor(a.diffuse)),
                             Recorded(b, tw, th, FromVertexBufferColor(b.diffuse)),
                             Recorded(c, tw, th, FromVertexBufferColor(c.diffuse))});
    }
}
