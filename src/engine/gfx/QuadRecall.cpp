/*
 * Replays what a quad call recorded in the previous frame when the call at the same position in
 * this frame brings bit-identical quads and state. Each frame starts at slot 0 with BeginFrame,
 * and each call tries Recall first. On a miss the caller runs Mark, records the quads itself, then
 * calls Keep, which copies the record's new tail into that same slot if it is a clean run of quad
 * batches. Shortcut counters are stored as differences between Mark and Keep and added back on a
 * replay.
 */
#include "engine/gfx/QuadRecall.h"

#include "engine/gfx/RenderShortcuts.h"

#include <algorithm>
#include <cstring>

namespace {

// Floats the same to the bit: a zero of the other sign or a NaN is a change.
bool SameBits(const void* a, const void* b, size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

bool SameFloat(float a, float b) { return SameBits(&a, &b, sizeof a); }

bool SameTexture(const DrawTextureState& a, const DrawTextureState& b)
{
    return a.textured == b.textured && a.pointFilter == b.pointFilter && a.texture == b.texture &&
           a.opaqueTexture == b.opaqueTexture && a.additive == b.additive && a.clipped == b.clipped &&
           std::equal(a.clip, a.clip + 4, b.clip);
}

// A field added to the box must be compared here too.
static_assert(sizeof(TextureContentBox) == 184, "every field of the content box is compared");

bool SameBox(const TextureContentBox& a, const TextureContentBox& b)
{
    // Each coordinate is compared bit for bit, and the edge and corner arrays as raw bytes, so any
    // change at all is a miss.
    return SameFloat(a.u0, b.u0) && SameFloat(a.v0, b.v0) && SameFloat(a.u1, b.u1) && SameFloat(a.v1, b.v1) &&
           a.boxed == b.boxed && a.edges == b.edges && SameBits(a.edge, b.edge, sizeof a.edge) &&
           SameBits(a.corner, b.corner, sizeof a.corner);
}

// Copies only the texture-state fields of a batch, so a replayed run can begin its batch with the
// same state.
DrawTextureState StateOf(const DrawBatch& b)
{
    DrawTextureState s;
    s.textured = b.textured;
    s.pointFilter = b.pointFilter;
    s.texture = b.texture;
    s.opaqueTexture = b.opaqueTexture;
    s.additive = b.additive;
    s.clipped = b.clipped;
    std::copy(b.clip, b.clip + 4, s.clip);
    return s;
}

} // namespace

bool QuadCallState::operator==(const QuadCallState& other) const
{
    // The box counts only when trimmed, so two untrimmed calls match whatever their boxes hold.
    return SameFloat(textureW, other.textureW) && SameFloat(textureH, other.textureH) &&
           SameTexture(texture, other.texture) && trimmed == other.trimmed && (!trimmed || SameBox(box, other.box)) &&
           texelForPixel == other.texelForPixel && unscaled == other.unscaled;
}

bool QuadRecall::Recall(const QuadCallState& state, const _D3DTLVERTEX* quads, int count, FrameRecord& record,
                        RenderShortcuts& shortcuts)
{
    // A frame with more calls than the last has no slot here yet, so it misses.
    if (next_ >= calls_.size())
        return false;
    const Call& call = calls_[next_];
    // A slot whose Keep gave up never replays. The stored quads must be exactly four vertices a
    // quad (a count of 3 needs 12) and match byte for byte.
    if (!call.kept || call.quads.size() != size_t(count) * 4 || !(call.state == state) ||
        !SameBits(call.quads.data(), quads, call.quads.size() * sizeof(_D3DTLVERTEX)))
        return false;
    // Advances only on a hit; after a miss the caller's Keep fills this same slot.
    ++next_;
    for (const Run& run : call.runs) {
        record.Begin(DrawOp::Quads, run.state);
        // A run of zero vertices still begins its batch, so its state change is replayed.
        if (run.count > 0)
            record.Vertices(call.vertices.data() + run.first, int(run.count));
    }
    ShortcutSavings& trim = shortcuts.frame[size_t(Shortcut::ContentTrim)];
    // Adding the deltas saved at Keep makes the frame's counters read as if the quads had been
    // recorded.
    trim.hits += call.trimHits;
    trim.quadsSkipped += call.trimSkipped;
    shortcuts.frame[size_t(Shortcut::TexelForPixel)].hits += call.texelHits;
    shortcuts.Hit(Shortcut::Recall, unsigned(count));
    return true;
}

void QuadRecall::Mark(const FrameRecord& record, const RenderShortcuts& shortcuts)
{
    markBatches_ = record.Batches().size();
    markVertices_ = record.VertexCount();
    const ShortcutSavings& trim = shortcuts.frame[size_t(Shortcut::ContentTrim)];
    markTrimHits_ = trim.hits;
    markTrimSkipped_ = trim.quadsSkipped;
    markTexelHits_ = shortcuts.frame[size_t(Shortcut::TexelForPixel)].hits;
}

void QuadRecall::Keep(const QuadCallState& state, const _D3DTLVERTEX* quads, int count, const FrameRecord& record,
                      const RenderShortcuts& shortcuts)
{
    if (next_ == calls_.size())
        calls_.emplace_back();
    Call& call = calls_[next_++];
    // Cleared first, so any early return below leaves the slot unusable for Recall.
    call.kept = false;
    const std::vector<DrawBatch>& batches = record.Batches();
    const std::vector<DrawVertex>& vertices = record.Vertices();
    // Only what was added at the record's end, into the batch open before or new ones.
    if (batches.size() < markBatches_ || vertices.size() < markVertices_ ||
        (markBatches_ == 0 && vertices.size() > markVertices_))
        return;
    call.runs.clear();
    // A new batch starting below the mark means earlier vertices were rewritten, which a replay
    // cannot reproduce.
    if (markBatches_ < batches.size() && batches[markBatches_].first < markVertices_)
        return;
    // Vertices between the mark and the first new batch (or the end) went into the batch open at
    // Mark: mark 40 and a first new batch at 46 gives 6.
    const size_t intoOpen =
        (markBatches_ < batches.size() ? size_t(batches[markBatches_].first) : vertices.size()) - markVertices_;
    if (intoOpen > 0) {
        const DrawBatch& open = batches[markBatches_ - 1];
        // The open batch must be a quad batch ending exactly where those vertices end.
        if (open.op != DrawOp::Quads || size_t(open.first) + open.count != markVertices_ + intoOpen)
            return;
        call.runs.push_back({StateOf(open), 0, intoOpen});
    }
    // The new batches take the vertices after those one after the other.
    size_t next = intoOpen;
    for (size_t i = markBatches_; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        // Each new batch must be quads and start where the last one ended; any gap drops the call.
        if (b.op != DrawOp::Quads || b.first != markVertices_ + next)
            return;
        call.runs.push_back({StateOf(b), next, b.count});
        next += b.count;
    }
    // Vertices left after the last batch would belong to no run.
    if (markVertices_ + next != vertices.size())
        return;
    // Only vertices since the mark are kept, and the run offsets count from there.
    call.vertices.assign(vertices.begin() + std::ptrdiff_t(markVertices_), vertices.end());
    call.quads.assign(quads, quads + size_t(count) * 4);
    call.state = state;
    const ShortcutSavings& trim = shortcuts.frame[size_t(Shortcut::ContentTrim)];
    call.trimHits = trim.hits - markTrimHits_;
    call.trimSkipped = trim.quadsSkipped - markTrimSkipped_;
    call.texelHits = shortcuts.frame[size_t(Shortcut::TexelForPixel)].hits - markTexelHits_;
    // Set last, so only a complete copy is ever replayed.
    call.kept = true;
}
