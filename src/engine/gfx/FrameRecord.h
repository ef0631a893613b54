#pragma once
// What the renderer draws in one frame, kept as plain records instead of being sent to GL
// at once. The software GL driver pays for every pixel of every layer, so a frame that is
// the same as the one on screen is not drawn and presented again; one that differs is
// replayed into the back buffer in the order it was drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

// One vertex in screen pixels with its texture coordinate (texels of a rectangle texture)
// and colour bytes.
struct DrawVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const DrawVertex&) const = default;
};
static_assert(sizeof(DrawVertex) == 20, "vertices are compared as their bytes: no padding");

// How far every scene moves what it draws, right and down, in pixels: integer coordinates
// fall on pixel corners, and this makes lines and fills cover exactly the pixels their
// coordinates name.
constexpr float kPixelNudge = 0.375f;

enum class DrawOp : uint8_t {
    Scene,         // viewport and projection of a scene, fixed blend and texture state
    Clear,         // the whole back buffer to one colour
    Quads,         // primitives of the batch's vertices
    LineStrip,
    Triangles,
    TriangleStrip,
    Blit,          // an opaque picture copied into a rectangle, no blending, no clip
};

// One step of the frame: a state change, a clear, or primitives drawn with one texture state.
struct DrawBatch {
    DrawOp op = DrawOp::Scene;
    bool textured = false;    // the rectangle texture target is enabled
    bool pointFilter = false; // the bound texture is sampled nearest, not linear
    bool opaqueTexture = false; // every texel of the texture has full alpha
    bool additive = false;    // blended (source alpha, one) instead of over what is under it
    unsigned texture = 0;     // GL name bound on the rectangle target (may be 0)
    bool clipped = false;     // drawn only inside clip (game pixels, right and bottom out)
    int clip[4] = {0, 0, 0, 0};
    uint32_t first = 0, count = 0; // vertices of a primitive batch
    uint32_t colour = 0;      // clear colour, red in the low byte
    int viewport[4] = {0, 0, 0, 0};
    int rect[4] = {0, 0, 0, 0};    // blit: source width, height; destination left, top (game pixels)
    int size[2] = {0, 0};          // blit: destination width and height
    int source[2] = {0, 0};        // blit: the source part's left and top (from the picture's top row)
    int gameW = 0, gameH = 0;
    int origin[2] = {0, 0}; // scene: the game pixel at the viewport's top left
    bool operator==(const DrawBatch&) const = default;
};

// The texture and blend state that primitives are drawn with.
struct DrawTextureState {
    bool textured = false;
    bool pointFilter = false;
    unsigned texture = 0;
    bool opaqueTexture = false;
    bool additive = false;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0}; // left, top, right, bottom in game pixels
};

// Clears the bound draw framebuffer to a packed colour (red in the low byte), as a frame's
// clear does; the clear colour is left white.
void ClearToColour(uint32_t colour);

// Paints whole rows of the window in one colour as a copy of memory: what a clear would
// leave there, for a frame whose copies cover everything else a clear would reach.
class BandPainter {
public:
    virtual ~BandPainter() = default;
    // The window's drawable size in pixels.
    virtual void DrawableSize(int& w, int& h) const = 0;
    // Paints rows top to bottom (from the window's top, bottom one out) across the whole
    // drawable; false when it cannot (what it painted is then cleared over anyway).
    virtual bool PaintBand(int top, int bottom, uint32_t colour) = 0;
};

class FrameRecord {
public:
    void Scene(const int viewport[4], int gameW, int gameH, int originX = 0, int originY = 0);
    void Clear(uint32_t colour);
    // Starts primitives of one kind; vertices follow until the next Begin, Clear or Scene.
    void Begin(DrawOp primitive, const DrawTextureState& state);
    void Vertices(const DrawVertex* v, int count)
    {
        vertices_.insert(vertices_.end(), v, v + count);
        if (!batches_.empty())
            batches_.back().count += uint32_t(count);
    }
    // The corners of a quad or a triangle, in the order they are drawn.
    template <int N>
    [[gnu::flatten]] void Corners(const DrawVertex (&v)[N])
    {
        for (const DrawVertex& corner : v)
            vertices_.push_back(corner);
        if (!batches_.empty())
            batches_.back().count += N;
    }
    void Vertex(const DrawVertex& v)
    {
        vertices_.push_back(v);
        if (!batches_.empty())
            ++batches_.back().count;
    }
    // Marks the last batch with a version of its texture's picture, so that frames drawing
    // the same quads over a changed picture differ.
    void Tag(uint32_t version)
    {
        if (!batches_.empty())
            batches_.back().colour = version;
    }
    // Adds a batch of another record with its vertices.
    void Append(const FrameRecord& from, const DrawBatch& batch);
    // Copies the picture of a framebuffer (sourceW x sourceH, top row first) into the
    // destination rectangle, replacing what is there.
    // A version that changes with the framebuffer's picture tells frames apart. A part of
    // the picture alone is copied when the source's left and top are given.
    void Blit(unsigned framebuffer, int sourceW, int sourceH, const int destination[4], uint32_t version = 0,
              int sourceLeft = 0, int sourceTop = 0);
    // Leaves out a clear recorded last: what follows covers every pixel it would clear.
    void DropTrailingClear();
    // What is begun next starts a batch of its own, whatever the last one was: the record
    // then comes out batch for batch the same however the part before was made.
    void Seal() { sealed_ = true; }
    // Leaves the inside of a rectangle (game pixels: left, top, right, bottom) out of what
    // was recorded from the given batch and vertex on, which something drawn later covers:
    // each batch is drawn again clipped to each band around it that it reaches, so every
    // pixel outside is shaded from the same vertices as before, and none inside. How many
    // batches were clipped so; 0 (nothing changed) when anything but primitives was
    // recorded since.
    unsigned ClipAround(size_t fromBatch, size_t fromVertex, const int inside[4]);

    bool Empty() const { return batches_.empty(); }
    // Whether every primitive recorded replaces what is under it (is drawn without
    // blending): what it leaves does not depend on what was there.
    bool DrawsOpaque() const;
    // Whether nothing but scenes, clears and copies has been recorded: a copy made now
    // does not wait for anything shaded before it.
    bool OnlyCopiesSoFar() const { return !shaded_; }
    size_t VertexCount() const { return vertices_.size(); }
    void Reset();
    // The same batches over the same vertices, byte for byte (a vertex that differs only in
    // the sign of a zero counts as different: the frame is then drawn again, never wrongly
    // left as it was).
    bool operator==(const FrameRecord& other) const;

    // Sends the frame to the current GL context. Top row first draws the picture upside down
    // in GL's terms, its top row at the target's first row: the order a kept picture needs
    // to be copied into the window as plain memory (the window's memory starts at its top).
    // With the shortcuts, primitives go to the driver as arrays over the record's vertices;
    // without them, every batch is sent vertex by vertex as the renderer first did (see
    // D3DEngine::SetShortcuts).
    // With the shortcuts and a band painter, a clear whose rows the copies after it cover
    // but for a band or two leaves those to the painter instead of clearing the whole
    // window first (the driver would clear every pixel and wait for that before copying).
    // With the shortcuts and batching, a batch drawn with the same state as one before it
    // goes to the driver with that one when what is drawn between them does not reach it:
    // each draw costs the driver far more than a few more primitives in a draw, and
    // primitives that share no pixel come out the same in either order. The draws that
    // batching spared.
    unsigned Replay(bool topRowFirst = false, bool shortcuts = true, BandPainter* bands = nullptr,
                    bool batch = false) const;

    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }

private:
    // Paints what the clear at batch `index` would leave uncovered by the copies right
    // after it; false (nothing done that matters) when it is not worth it or not possible.
    bool PaintClearAroundCopies(const std::vector<DrawBatch>& batches, size_t index, const DrawBatch& scene,
                                BandPainter& bands) const;
    // The batches gathered into as few draws as give the same pixels (see Replay), into
    // batches and vertices.
    void Gather(bool shortcuts, std::vector<DrawBatch>& batches, std::vector<DrawVertex>& vertices) const;
    std::vector<DrawBatch> batches_;
    std::vector<DrawVertex> vertices_;
    bool shaded_ = false; // a batch other than scenes, clears and copies was recorded
    bool sealed_ = false; // the next primitives begin a batch of their own
};
