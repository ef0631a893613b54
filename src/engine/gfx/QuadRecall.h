#pragma once
// A screen at rest draws the same quads frame after frame, and working out what each quad
// records (its texel for pixel, its content trim, its clip) costs far more than the
// recording itself. What each quad call of a frame recorded is kept, with the quads and the
// drawing state it was made from, and the call at the same place in the next frame that
// comes with the same quads and state records it again as it stands.
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/FrameRecord.h"
#include "engine/gfx/TextureCache.h"

#include <cstddef>
#include <vector>

struct RenderShortcuts;

// Everything a quad call's recording depends on besides its quads.
struct QuadCallState {
    float textureW = 1, textureH = 1; // the bound texture's size in texels
    DrawTextureState texture;         // the state its quads begin with
    bool trimmed = false;             // cut to the content box below
    TextureContentBox box;
    bool texelForPixel = false; // the TexelForPixel shortcut
    bool unscaled = false;      // the scene is drawn a pixel to a pixel
    bool operator==(const QuadCallState& other) const;
};

// What the quad calls of the last frame recorded, by their place in it.
class QuadRecall {
public:
    // Every frame counts its calls from the first again.
    void BeginFrame() { next_ = 0; }
    // Whether the call at the next place was made the last frame with these quads and
    // state: then what it recorded is added to the record (and its shortcuts' counts to
    // theirs) and true returned; else the caller records the quads itself, between Mark
    // and Keep.
    bool Recall(const QuadCallState& state, const _D3DTLVERTEX* quads, int count, FrameRecord& record,
                RenderShortcuts& shortcuts);
    // Notes where the record and the counts stand before the call records its quads.
    void Mark(const FrameRecord& record, const RenderShortcuts& shortcuts);
    // Keeps what the call recorded since Mark for the next frame.
    void Keep(const QuadCallState& state, const _D3DTLVERTEX* quads, int count, const FrameRecord& record,
              const RenderShortcuts& shortcuts);

private:
    // A run of vertices recorded into a batch begun with one state.
    struct Run {
        DrawTextureState state;
        size_t first = 0, count = 0; // in the call's vertices
    };
    struct Call {
        QuadCallState state;
        std::vector<_D3DTLVERTEX> quads;
        std::vector<Run> runs;
        std::vector<DrawVertex> vertices;
        unsigned trimHits = 0, trimSkipped = 0, texelHits = 0;
        bool kept = false;
    };
    std::vector<Call> calls_;
    size_t next_ = 0;
    // Where the record and the counts stood at Mark.
    size_t markBatches_ = 0, markVertices_ = 0;
    unsigned markTrimHits_ = 0, markTrimSkipped_ = 0, markTexelHits_ = 0;
};
