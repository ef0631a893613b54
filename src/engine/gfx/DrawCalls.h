#pragma once
// The renderer's drawing calls: fills, frames, lines, sprite quads, sprite lines and
// vertex-buffer triangles, recorded (with the drawing state they are made in) into the
// record the frame replay gives, less what is hidden or changes no pixel.
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/FrameRecord.h"
#include "port/Rect.h"

#include <string>

class BaseSprite;
class FrameReplay;
class RenderDisplay;
class TextureCache;
struct RenderShortcuts;
struct V2;

// Turns drawing calls into recorded primitives under the current drawing state.
class DrawCalls {
public:
    DrawCalls(RenderDisplay& display, TextureCache& textures, FrameReplay& replay, RenderShortcuts& shortcuts);

    // Every frame starts with normal blending, linear filtering, no clip and no occluder.
    void BeginFrame();

    void SetLinearFilter() { pointFilter_ = false; }
    void SetPointFilter() { pointFilter_ = true; }
    void SetAdditiveBlend(bool additive) { additive_ = additive; }
    bool IsAdditiveBlend() const { return additive_; }
    void SetClipRect(const tagRECT* rect);
    bool Clipped() const { return clipped_; }
    const tagRECT& Clip() const { return clip_; }
    bool SetOccluder(const _D3DTLVERTEX* corners, unsigned glName);
    // What was drawn since the occluder was set is left out of its inside.
    void ClearOccluder();
    void SetOpaquePart(bool on) { opaquePart_ = on; }

    void FillRect(const tagRECT& rect, uint32_t colour);
    void FillRectGradient(const tagRECT& rect, uint32_t colourLeft, uint32_t colourRight);
    void RenderLine(float x1, float y1, float x2, float y2, uint32_t colour);
    void FrameRect(const tagRECT& rect, uint32_t colour);
    void FrameRect(const BaseSprite& sprite, uint32_t colour);
    void FrameRectRounded(const tagRECT& rect, uint32_t colour);
    // The bound picture stretched over the whole screen.
    void FillScreenWithBound();
    void RenderSpriteLine(const V2* points, int count, uint32_t colour, float width);
    void DrawQuads(const _D3DTLVERTEX* corners, int count);
    void DrawTriangles(const _D3DTLVERTEX* vertices, int vertexCount, const uint16_t* indices, int count);
    // A kept picture's texels drawn one to one over its rectangle, replacing what is under
    // it, tagged with its version.
    void PictureQuad(unsigned texture, const tagRECT& rect, uint32_t version);

private:
    DrawTextureState TextureState();
    void BeginPrimitive(DrawOp primitive) { BeginPrimitive(primitive, TextureState()); }
    void BeginPrimitive(DrawOp primitive, const DrawTextureState& state);
    // A frame that is never flipped (a long loading step) must not hold its vertices for
    // ever: past this many, the next primitive begun draws them now.
    static constexpr size_t kMaxRecordedVertices = size_t(1) << 22;
    bool RecordFull() const;
    void AddVertex(float x, float y, float u, float v, uint32_t colour);
    void Strip(const float (*points)[2], int count, uint32_t colour);
    // A convex polygon (corners in order) as quads or triangles of the open primitive.
    void AddConvex(const _D3DTLVERTEX* corners, int count, bool quads, float tw, float th);
    // A quad (corners as DrawQuad's) recorded as a copy of its picture's part when that
    // gives the same pixels as shading it; false when it does not or cannot.
    bool CopyQuad(const _D3DTLVERTEX* corners, float tw, float th);

    RenderDisplay& display_;
    TextureCache& textures_;
    FrameReplay& replay_;
    RenderShortcuts& shortcuts_;
    bool pointFilter_ = false;
    bool additive_ = false;
    bool opaquePart_ = false;
    bool clipped_ = false;
    tagRECT clip_ {};
    // The occluder: the rectangle of pixels it surely covers, and where in which record
    // what it hides began.
    bool occluding_ = false;
    tagRECT occluded_ {};
    FrameRecord* occluderRecord_ = nullptr;
    size_t occluderBatches_ = 0, occluderVertices_ = 0;
};
