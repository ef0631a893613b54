#include "engine/gfx/FrameRecord.h"

#include "engine/gfx/GLHeaders.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <cstring>


void FrameRecord::Scene(const int viewport[4], int gameW, int gameH, int originX, int originY)
{
    DrawBatch b;
    b.op = DrawOp::Scene;
    std::copy(viewport, viewport + 4, b.viewport);
    b.gameW = gameW;
    b.gameH = gameH;
    b.origin[0] = originX;
    b.origin[1] = originY;
    // A scene begun with nothing drawn since the last one only replaces it: a game that
    // begins scenes without flipping (inactive, between loading steps) does not pile them up.
    if (!batches_.empty() && batches_.back().op == DrawOp::Scene)
        batches_.back() = b;
    else
        batches_.push_back(b);
}

void FrameRecord::Clear(uint32_t colour)
{
    // A clear covers the whole buffer: nothing drawn before it can show, so only the scene
    // state it is drawn in is kept.
    auto scene = std::find_if(batches_.rbegin(), batches_.rend(),
                              [](const DrawBatch& b) { return b.op == DrawOp::Scene; });
    DrawBatch lastScene;
    bool hadScene = scene != batches_.rend();
    if (hadScene)
        lastScene = *scene;
    batches_.clear();
    vertices_.clear();
    shaded_ = false;
    if (hadScene)
        batches_.push_back(lastScene);
    DrawBatch b;
    b.op = DrawOp::Clear;
    b.colour = colour;
    batches_.push_back(b);
}

void FrameRecord::Begin(DrawOp primitive, const DrawTextureState& state)
{
    shaded_ = true;
    // Quads and triangles are each drawn on their own: those that follow one another with
    // the same texture go to the driver as one draw, in the same order, for the same pixels.
    if (!batches_.empty() && (primitive == DrawOp::Quads || primitive == DrawOp::Triangles)) {
        const DrawBatch& last = batches_.back();
        // (Only a batch that ends with the vertices recorded last: one drawn again in
        // bands around a rectangle may end before them.)
        if (!sealed_ && last.op == primitive && size_t(last.first) + last.count == vertices_.size() && last.textured == state.textured && last.pointFilter == state.pointFilter &&
            last.texture == state.texture && last.opaqueTexture == state.opaqueTexture &&
            last.additive == state.additive && last.clipped == state.clipped && state.clip[0] == last.clip[0] &&
            state.clip[1] == last.clip[1] && state.clip[2] == last.clip[2] && state.clip[3] == last.clip[3])
            return;
    }
    DrawBatch b;
    b.op = primitive;
    b.textured = state.textured;
    b.pointFilter = state.pointFilter;
    b.texture = state.texture;
    b.opaqueTexture = state.opaqueTexture;
    b.additive = state.additive;
    b.clipped = state.clipped;
    std::copy(state.clip, state.clip + 4, b.clip);
    b.first = uint32_t(vertices_.size());
    batches_.push_back(b);
    sealed_ = false;
}

void FrameRecord::Blit(unsigned framebuffer, int sourceW, int sourceH, const int destination[4], uint32_t version,
                       int sourceLeft, int sourceTop)
{
    DrawBatch b;
    b.colour = version;
    b.source[0] = sourceLeft;
    b.source[1] = sourceTop;
    b.op = DrawOp::Blit;
    b.texture = framebuffer;
    b.rect[0] = sourceW;
    b.rect[1] = sourceH;
    b.rect[2] = destination[0];
    b.rect[3] = destination[1];
    b.size[0] = destination[2];
    b.size[1] = destination[3];
    batches_.push_back(b);
}

void FrameRecord::DropTrailingClear()
{
    if (!batches_.empty() && batches_.back().op == DrawOp::Clear)
        batches_.pop_back();
}

namespace {

bool IsPrimitive(DrawOp op) { return op != DrawOp::Scene && op != DrawOp::Clear && op != DrawOp::Blit; }

// The part two rectangles (left, top, right, bottom) share, into a; false when none.
bool Intersect(int a[4], const int b[4])
{
    a[0] = std::max(a[0], b[0]), a[1] = std::max(a[1], b[1]);
    a[2] = std::min(a[2], b[2]), a[3] = std::min(a[3], b[3]);
    return a[0] < a[2] && a[1] < a[3];
}

} // namespace

unsigned FrameRecord::ClipAround(size_t fromBatch, size_t fromVertex, const int inside[4])
{
    if (fromBatch > batches_.size() || fromVertex > vertices_.size())
        return 0;
    // Primitives recorded since that went on in the batch before.
    if (fromBatch > 0 && IsPrimitive(batches_[fromBatch - 1].op) &&
        size_t(batches_[fromBatch - 1].first) + batches_[fromBatch - 1].count > fromVertex) {
        DrawBatch& head = batches_[fromBatch - 1];
        DrawBatch tail = head;
        tail.first = uint32_t(fromVertex);
        tail.count = head.first + head.count - tail.first;
        head.count = tail.first - head.first;
        batches_.insert(batches_.begin() + std::ptrdiff_t(fromBatch), tail);
    }
    if (fromBatch == batches_.size() ||
        !std::all_of(batches_.begin() + std::ptrdiff_t(fromBatch), batches_.end(),
                     [](const DrawBatch& b) { return IsPrimitive(b.op); }))
        return 0;
    const auto scene = std::find_if(batches_.rbegin() + std::ptrdiff_t(batches_.size() - fromBatch), batches_.rend(),
                                    [](const DrawBatch& b) { return b.op == DrawOp::Scene; });
    if (scene == batches_.rend())
        return 0;
    // The scene's whole picture, and the bands of it around the rectangle.
    const int outer[4] = {scene->origin[0], scene->origin[1], scene->origin[0] + scene->gameW,
                          scene->origin[1] + scene->gameH};
    const int bands[4][4] = {{outer[0], outer[1], outer[2], inside[1]},
                             {outer[0], inside[3], outer[2], outer[3]},
                             {outer[0], inside[1], inside[0], inside[3]},
                             {inside[2], inside[1], outer[2], inside[3]}};
    const std::vector<DrawBatch> drawn(batches_.begin() + std::ptrdiff_t(fromBatch), batches_.end());
    // Where each batch reaches: its vertices' bounds, two pixels wider for the scene's
    // nudge and lines' ends.
    std::vector<std::array<int, 4>> reach;
    for (const DrawBatch& b : drawn) {
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        for (uint32_t i = b.first; i < b.first + b.count && i < vertices_.size(); ++i) {
            const DrawVertex& v = vertices_[i];
            box[0] = std::min(box[0], v.x), box[1] = std::min(box[1], v.y);
            box[2] = std::max(box[2], v.x), box[3] = std::max(box[3], v.y);
        }
        reach.push_back(box[0] > box[2] ? std::array<int, 4> {0, 0, 0, 0}
                                        : std::array<int, 4> {int(std::floor(box[0])) - 2, int(std::floor(box[1])) - 2,
                                                              int(std::ceil(box[2])) + 2, int(std::ceil(box[3])) + 2});
    }
    batches_.resize(fromBatch);
    // Band after band, each batch in its order: the bands share no pixel, so each pixel is
    // drawn in the same order as before.
    for (const auto& band : bands)
        for (size_t i = 0; i < drawn.size(); ++i) {
            // The band itself (within the batch's clip) as its clip, so that batches alike
            // stay alike; left out where the batch does not reach.
            int clip[4], reached[4];
            std::copy(band, band + 4, clip);
            if (drawn[i].clipped && !Intersect(clip, drawn[i].clip))
                continue;
            std::copy(clip, clip + 4, reached);
            if (!Intersect(reached, reach[i].data()))
                continue;
            DrawBatch b = drawn[i];
            b.clipped = true;
            std::copy(clip, clip + 4, b.clip);
            batches_.push_back(b);
        }
    return unsigned(drawn.size());
}

void FrameRecord::Append(const FrameRecord& from, const DrawBatch& batch)
{
    DrawBatch b = batch;
    b.first = uint32_t(vertices_.size());
    const size_t end = std::min(from.vertices_.size(), size_t(batch.first) + batch.count);
    for (size_t i = batch.first; i < end; ++i)
        vertices_.push_back(from.vertices_[i]);
    b.count = uint32_t(vertices_.size()) - b.first;
    batches_.push_back(b);
    shaded_ = shaded_ || (b.op != DrawOp::Scene && b.op != DrawOp::Clear && b.op != DrawOp::Blit);
}

bool FrameRecord::operator==(const FrameRecord& other) const
{
    // Compared every frame against the picture on screen: the vertices, by far the most of
    // a record, as one block of memory.
    return shaded_ == other.shaded_ && vertices_.size() == other.vertices_.size() && batches_ == other.batches_ &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0);
}

void FrameRecord::Reset()
{
    batches_.clear();
    vertices_.clear();
    shaded_ = false;
    sealed_ = false;
}

namespace {

GLenum Primitive(DrawOp op)
{
    switch (op) {
    case DrawOp::Quads: return GL_QUADS;
    case DrawOp::LineStrip: return GL_LINE_STRIP;
    case DrawOp::Triangles: return GL_TRIANGLES;
    default: return GL_TRIANGLE_STRIP;
    }
}

void ApplyScene(const DrawBatch& b, bool topRowFirst)
{
    // One unit per game pixel, y growing downward, letterboxed into the drawable. Top row
    // first, y grows upward in GL's terms instead: the same pixels, mirrored in memory.
    glViewport(b.viewport[0], b.viewport[1], b.viewport[2], b.viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double top = double(b.origin[1]), bottom = double(b.origin[1] + b.gameH);
    glOrtho(double(b.origin[0]), double(b.origin[0] + b.gameW), topRowFirst ? top : bottom,
            topRowFirst ? bottom : top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(kPixelNudge, kPixelNudge, 0.0f);
    glEnable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ApplyTexture(const DrawBatch& b)
{
    if (!b.textured) {
        glDisable(GL_TEXTURE_RECTANGLE);
        return;
    }
    glEnable(GL_TEXTURE_RECTANGLE);
    glBindTexture(GL_TEXTURE_RECTANGLE, b.texture);
    if (b.texture) {
        GLint f = b.pointFilter ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MAG_FILTER, f);
    }
}

// Whether the batch covers what is under it completely. Blending full-alpha pixels gives
// the pixels themselves, so such a batch is drawn without blending: the same picture for
// less work in a software driver.
bool Opaque(const DrawBatch& b, const std::vector<DrawVertex>& vertices)
{
    if (b.additive)
        return false;
    if (b.textured && !(b.texture && b.opaqueTexture))
        return false;
    for (uint32_t i = b.first; i < b.first + b.count && i < vertices.size(); ++i)
        if (vertices[i].a != 255)
            return false;
    return true;
}

// Whether a quad's texture runs straight across it: its fourth corner's texture
// coordinates are where the other three put them. The driver splits a quad into two
// triangles along one diagonal or the other depending on the shading; only such a quad
// looks the same both ways.
bool TextureRunsStraight(const DrawVertex* q)
{
    // The corner left out is predicted from the triangle of the other three.
    for (int skip : {3, 1}) {
        const DrawVertex &a = q[0], &b = q[skip == 3 ? 1 : 2], &c = q[skip == 3 ? 2 : 3], &d = q[skip];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-3f)
            continue;
        const float s = ((d.x - a.x) * (c.y - a.y) - (c.x - a.x) * (d.y - a.y)) / area;
        const float t = ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / area;
        const float u = a.u + s * (b.u - a.u) + t * (c.u - a.u), v = a.v + s * (b.v - a.v) + t * (c.v - a.v);
        return std::fabs(u - d.u) < 0.01f && std::fabs(v - d.v) < 0.01f;
    }
    return true; // no area at all
}

// Whether a quad (corners in drawing order: top left, bottom left, bottom right, top right)
// shows its texture upright, one texel to a pixel, at whole or half pixels and whole
// texels: every pixel's centre then samples well inside one texel, however the driver
// splits the quad or works out its texture coordinates.
bool TexelForPixel(const DrawVertex* q)
{
    const auto steps = [](float v, float step) {
        const float n = v / step;
        return std::fabs(n - std::round(n)) < 1e-3f;
    };
    const bool upright = q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[3].y && q[1].y == q[2].y &&
                         q[0].u == q[1].u && q[2].u == q[3].u && q[0].v == q[3].v && q[1].v == q[2].v;
    return upright && q[3].x > q[0].x && q[1].y > q[0].y && std::fabs((q[3].u - q[0].u) - (q[3].x - q[0].x)) < 1e-3f &&
           std::fabs((q[1].v - q[0].v) - (q[1].y - q[0].y)) < 1e-3f && steps(q[0].x, 0.5f) && steps(q[0].y, 0.5f) &&
           steps(q[0].u, 1.0f) && steps(q[0].v, 1.0f);
}

// Whether the batch is better drawn flat: every quad or triangle of it of one colour (and
// every quad's texture running straight across it), so that flat gives the same pixels
// without the driver working out the colour at each one. With the shortcuts, not when the
// driver has a faster way of its own for what it is given smooth: untextured shapes of
// one colour, and quads shown texel for pixel, where smooth cannot differ either.
bool DrawFlat(const DrawBatch& b, const std::vector<DrawVertex>& vertices, bool shortcuts)
{
    if (shortcuts && !b.textured)
        return false;
    const uint32_t corners = b.op == DrawOp::Quads ? 4 : b.op == DrawOp::Triangles ? 3 : 0;
    if (corners == 0 || b.count % corners != 0 || size_t(b.first) + b.count > vertices.size())
        return false;
    auto same = [](const DrawVertex& p, const DrawVertex& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    bool allTexelForPixel = corners == 4;
    for (uint32_t i = b.first; i < b.first + b.count; i += corners) {
        for (uint32_t k = 1; k < corners; ++k)
            if (!same(vertices[i], vertices[i + k]))
                return false;
        if (corners == 4 && b.textured && !TextureRunsStraight(&vertices[i]))
            return false;
        allTexelForPixel = allTexelForPixel && TexelForPixel(&vertices[i]);
    }
    return !(shortcuts && b.textured && allTexelForPixel);
}

// The scissor box of a batch's clip: game pixels through the scene's letterbox, origin at
// the drawable's bottom left (top left when drawn top row first).
void ApplyClip(const DrawBatch& b, const DrawBatch& scene, bool topRowFirst)
{
    const float sx = scene.gameW > 0 ? float(scene.viewport[2]) / float(scene.gameW) : 1.0f;
    const float sy = scene.gameH > 0 ? float(scene.viewport[3]) / float(scene.gameH) : 1.0f;
    const int ox = scene.origin[0], oy = scene.origin[1];
    const int left = scene.viewport[0] + int(float(b.clip[0] - ox) * sx);
    const int right = scene.viewport[0] + int(float(b.clip[2] - ox) * sx);
    int bottom = scene.viewport[1] + int(float(scene.gameH - (b.clip[3] - oy)) * sy);
    int top = scene.viewport[1] + int(float(scene.gameH - (b.clip[1] - oy)) * sy);
    if (topRowFirst) {
        bottom = scene.viewport[1] + int(float(b.clip[1] - oy) * sy);
        top = scene.viewport[1] + int(float(b.clip[3] - oy) * sy);
    }
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

// Copies a picture straight into the back buffer. Unscaled, this is a copy of memory in a
// software driver instead of a textured polygon shaded pixel by pixel, but only when the
// rows of both are in the same order in memory: the window's memory starts at its top row
// and so does a picture to copy, so into the window the copy is upside down in GL's terms
// (the picture's first row to the rectangle's top) and into a picture drawn top row first
// it is not.
// Where a copy lands in the target: its left and right columns, and the GL rows the
// picture's first and last rows go to.
struct BlitPlace {
    int x0, x1, first, last;
};

BlitPlace PlaceOfBlit(const DrawBatch& b, const DrawBatch& scene, bool topRowFirst)
{
    const float sx = scene.gameW > 0 ? float(scene.viewport[2]) / float(scene.gameW) : 1.0f;
    const float sy = scene.gameH > 0 ? float(scene.viewport[3]) / float(scene.gameH) : 1.0f;
    const int left = b.rect[2] - scene.origin[0], top = b.rect[3] - scene.origin[1];
    BlitPlace p;
    p.x0 = scene.viewport[0] + int(float(left) * sx);
    p.x1 = scene.viewport[0] + int(float(left + b.size[0]) * sx);
    p.first = scene.viewport[1] + int(float(scene.gameH - top) * sy);
    p.last = scene.viewport[1] + int(float(scene.gameH - (top + b.size[1])) * sy);
    if (topRowFirst) {
        p.first = scene.viewport[1] + int(float(top) * sy);
        p.last = scene.viewport[1] + int(float(top + b.size[1]) * sy);
    }
    return p;
}

void ApplyBlit(const DrawBatch& b, const DrawBatch& scene, bool topRowFirst)
{
    const BlitPlace p = PlaceOfBlit(b, scene, topRowFirst);
    const bool unscaled = p.x1 - p.x0 == b.rect[0] && std::abs(p.last - p.first) == b.rect[1];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.texture);
    glBlitFramebuffer(b.source[0], b.source[1], b.source[0] + b.rect[0], b.source[1] + b.rect[1], p.x0, p.first,
                      p.x1, p.last, GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// More bands than this and the clear is cheaper than telling them apart.
constexpr size_t kMaxPaintedBands = 2;

bool SameClip(const DrawBatch& a, const DrawBatch& b)
{
    return a.clipped == b.clipped && (!a.clipped || std::equal(a.clip, a.clip + 4, b.clip));
}

bool SameTexture(const DrawBatch& a, const DrawBatch& b)
{
    return a.textured == b.textured && (!a.textured || (a.texture == b.texture && a.pointFilter == b.pointFilter));
}

} // namespace

void ClearToColour(uint32_t colour)
{
    glClearColor(float(colour & 255) / 255.0f, float((colour >> 8) & 255) / 255.0f,
                 float((colour >> 16) & 255) / 255.0f, float((colour >> 24) & 255) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

bool FrameRecord::PaintClearAroundCopies(const std::vector<DrawBatch>& batches, size_t index, const DrawBatch& scene,
                                         BandPainter& bands) const
{
    int w = 0, h = 0;
    bands.DrawableSize(w, h);
    if (w <= 0 || h <= 0)
        return false;
    // Rows (from the window's top) that copies right after the clear cover across the
    // whole drawable. A copy that leaves a column out leaves that column to the clear.
    std::vector<std::pair<int, int>> covered;
    for (size_t i = index + 1; i < batches.size() && batches[i].op == DrawOp::Blit; ++i) {
        const BlitPlace p = PlaceOfBlit(batches[i], scene, false);
        if (std::min(p.x0, p.x1) <= 0 && std::max(p.x0, p.x1) >= w)
            covered.emplace_back(h - std::max(p.first, p.last), h - std::min(p.first, p.last));
    }
    if (covered.empty())
        return false;
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<int, int>> open;
    int row = 0;
    for (const auto& [top, bottom] : covered) {
        if (top > row)
            open.emplace_back(row, std::min(top, h));
        row = std::max(row, bottom);
    }
    if (row < h)
        open.emplace_back(row, h);
    if (open.size() > kMaxPaintedBands)
        return false;
    const uint32_t colour = batches[index].colour;
    for (const auto& [top, bottom] : open)
        if (top < bottom && !bands.PaintBand(std::max(top, 0), bottom, colour))
            return false;
    return true;
}

bool FrameRecord::DrawsOpaque() const
{
    return std::all_of(batches_.begin(), batches_.end(), [this](const DrawBatch& b) {
        return b.op == DrawOp::Scene || b.op == DrawOp::Clear || b.op == DrawOp::Blit || Opaque(b, vertices_);
    });
}

namespace {

// The screen box a batch's primitives can reach: their corners' bounds, grown by a pixel
// on every side for the nudge and for lines.
struct Reach {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const Reach& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    void Add(const Reach& o)
    {
        left = std::min(left, o.left), top = std::min(top, o.top);
        right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
    }
};

Reach ReachOf(const DrawBatch& b, const std::vector<DrawVertex>& vertices)
{
    const size_t end = std::min(vertices.size(), size_t(b.first) + b.count);
    if (end <= b.first)
        return {};
    Reach r {vertices[b.first].x, vertices[b.first].y, vertices[b.first].x, vertices[b.first].y};
    for (size_t i = b.first + 1; i < end; ++i) {
        const DrawVertex& v = vertices[i];
        r.left = std::min(r.left, v.x), r.top = std::min(r.top, v.y);
        r.right = std::max(r.right, v.x), r.bottom = std::max(r.bottom, v.y);
    }
    r.left -= 1.0f, r.top -= 1.0f, r.right += 1.0f, r.bottom += 1.0f;
    return r;
}

// Whether two batches of separate primitives draw with the same state (the version a
// batch is tagged with tells frames apart, and changes nothing drawn).
bool DrawnAlike(const DrawBatch& a, const DrawBatch& b)
{
    return a.op == b.op && (a.op == DrawOp::Quads || a.op == DrawOp::Triangles) && a.textured == b.textured &&
           a.pointFilter == b.pointFilter && a.texture == b.texture && a.opaqueTexture == b.opaqueTexture &&
           a.additive == b.additive && SameClip(a, b);
}

} // namespace

void FrameRecord::Gather(bool shortcuts, std::vector<DrawBatch>& batches, std::vector<DrawVertex>& vertices) const
{
    // Each draw: its state, where it reaches, how it is blended and shaded, and the first
    // and last of the record's batches it draws (each batch names the next of its draw).
    // Kept between replays, on the one thread that draws.
    struct Draw {
        size_t first, last;
        Reach reach;
        bool blend, flat;
    };
    constexpr size_t kNone = ~size_t(0);
    static thread_local std::vector<Draw> draws;
    static thread_local std::vector<size_t> next;
    draws.clear();
    next.assign(batches_.size(), kNone);
    size_t settled = 0; // draws before a clear, a copy or a scene: nothing moves past those
    for (size_t i = 0; i < batches_.size(); ++i) {
        const DrawBatch& b = batches_[i];
        if (b.op == DrawOp::Scene || b.op == DrawOp::Clear || b.op == DrawOp::Blit) {
            draws.push_back({i, i, {}, false, false});
            settled = draws.size();
            continue;
        }
        const Reach reach = ReachOf(b, vertices_);
        const bool blend = !Opaque(b, vertices_), flat = DrawFlat(b, vertices_, shortcuts);
        // The latest draw alike that nothing drawn since reaches over this batch.
        Draw* into = nullptr;
        for (size_t j = draws.size(); j > settled; --j) {
            Draw& d = draws[j - 1];
            if (DrawnAlike(batches_[d.first], b) && d.blend == blend && d.flat == flat) {
                into = &d;
                break;
            }
            if (d.reach.Meets(reach))
                break;
        }
        if (into) {
            next[into->last] = i;
            into->last = i;
            into->reach.Add(reach);
            continue;
        }
        draws.push_back({i, i, reach, blend, flat});
    }
    batches.clear();
    vertices.clear();
    for (const Draw& d : draws) {
        DrawBatch draw = batches_[d.first];
        draw.first = uint32_t(vertices.size());
        for (size_t i = d.first; i != kNone; i = next[i]) {
            const DrawBatch& part = batches_[i];
            const size_t end = std::min(vertices_.size(), size_t(part.first) + part.count);
            if (end > part.first)
                vertices.insert(vertices.end(), vertices_.begin() + part.first, vertices_.begin() + end);
        }
        draw.count = uint32_t(vertices.size()) - draw.first;
        batches.push_back(draw);
    }
}

unsigned FrameRecord::Replay(bool topRowFirst, bool shortcuts, BandPainter* bands, bool batch) const
{
    // Batched, the draws are gathered afresh (kept between replays, on the one thread that
    // draws, so as not to be made at each).
    static thread_local std::vector<DrawBatch> gatheredBatches;
    static thread_local std::vector<DrawVertex> gatheredVertices;
    const bool gather = shortcuts && batch && !vertices_.empty();
    if (gather)
        Gather(shortcuts, gatheredBatches, gatheredVertices);
    const std::vector<DrawBatch>& batches = gather ? gatheredBatches : batches_;
    const std::vector<DrawVertex>& vertices = gather ? gatheredVertices : vertices_;
    const DrawBatch* lastTexture = nullptr; // texture state unknown at the start
    bool blending = true;
    bool additive = false;
    bool flat = false;
    DrawBatch scene;
    DrawBatch noClip;
    const DrawBatch* lastClip = &noClip; // no scissor at the start
    glDisable(GL_SCISSOR_TEST);
    // With the shortcuts, primitives are drawn from arrays over the record's own vertices
    // rather than vertex by vertex.
    const bool arrays = shortcuts && !vertices.empty();
    // Colours as the driver makes them of glColor4ub's bytes (byte / 255): its own
    // conversion of an array of bytes may round a colour the other way.
    static thread_local std::vector<float> colours;
    if (arrays) {
        colours.resize(vertices.size() * 4);
        for (size_t i = 0; i < vertices.size(); ++i) {
            const DrawVertex& v = vertices[i];
            float* c = &colours[i * 4];
            c[0] = float(v.r) / 255.0f;
            c[1] = float(v.g) / 255.0f;
            c[2] = float(v.b) / 255.0f;
            c[3] = float(v.a) / 255.0f;
        }
        const DrawVertex* v = vertices.data();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(DrawVertex), &v->x);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(DrawVertex), &v->u);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colours.data());
    }
    for (size_t index = 0; index < batches.size(); ++index) {
        const DrawBatch& b = batches[index];
        switch (b.op) {
        case DrawOp::Scene:
            ApplyScene(b, topRowFirst);
            scene = b;
            blending = true;
            additive = false;
            flat = false;
            break;
        case DrawOp::Clear:
        case DrawOp::Blit:
            // Clears and copies reach their whole rectangle whatever the last clip was.
            if (lastClip->clipped)
                glDisable(GL_SCISSOR_TEST);
            lastClip = &noClip;
            if (b.op == DrawOp::Blit) {
                ApplyBlit(b, scene, topRowFirst);
                break;
            }
            if (bands && shortcuts && !topRowFirst && PaintClearAroundCopies(batches, index, scene, *bands))
                break;
            ClearToColour(b.colour);
            break;
        default:
            if (!lastTexture || !SameTexture(*lastTexture, b))
                ApplyTexture(b);
            lastTexture = &b;
            if (!SameClip(*lastClip, b)) {
                if (b.clipped) {
                    glEnable(GL_SCISSOR_TEST);
                    ApplyClip(b, scene, topRowFirst);
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
            lastClip = &b;
            if (bool blend = !Opaque(b, vertices); blend != blending) {
                if (blend)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
                blending = blend;
            }
            if (b.additive != additive) {
                glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                additive = b.additive;
            }
            if (bool uniform = DrawFlat(b, vertices, shortcuts); uniform != flat) {
                glShadeModel(uniform ? GL_FLAT : GL_SMOOTH);
                flat = uniform;
            }
            if (arrays) {
                // The batch's vertices straight from the record: one call instead of three a
                // vertex, the same vertices for the driver to assemble.
                const size_t end = std::min(vertices.size(), size_t(b.first) + b.count);
                if (end > b.first)
                    glDrawArrays(Primitive(b.op), GLint(b.first), GLsizei(end - b.first));
                break;
            }
            glBegin(Primitive(b.op));
            for (uint32_t i = b.first; i < b.first + b.count && i < vertices.size(); ++i) {
                const DrawVertex& v = vertices[i];
                glColor4ub(v.r, v.g, v.b, v.a);
                glTexCoord2f(v.u, v.v);
                glVertex2f(v.x, v.y);
            }
            glEnd();
            break;
        }
    }
    if (arrays) {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return gather ? unsigned(batches_.size() - batches.size()) : 0u;
}
