#pragma once
// The renderer's recording and replay of frames: where drawing is recorded, the pictures
// kept between frames (kept pictures of whole frames, kept layers and stills) and the copy
// sources that opaque pictures are copied into the frame from.
#include "engine/gfx/FrameRecord.h"
#include "engine/gfx/RenderDisplay.h"
#include "port/Rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct GSurface;
class DrawCalls;
class RenderDisplay;
class TextureCache;
struct RenderShortcuts;

// Records frames and replays them, owning every picture kept between frames.
class FrameReplay {
public:
    // A screen that goes back and forth between a few pictures (a blinking caret) would be
    // drawn afresh at every change. With the shortcuts, a frame that brings back the one
    // presented before the last is kept as a picture once drawn, up to kKeptPictures of
    // them; a later frame the same as a kept one (same drawing, same textures, same window
    // size) is copied from it whole instead of drawn again. A picture not used for
    // kIdleFrames is let go.
    static constexpr int kKeptPictures = 2;
    static constexpr unsigned kIdleFrames = 300;
    static constexpr int kAnonymousStills = 4;
    // Pictures of whole windows found by what they draw (a window that shows one of two
    // pictures in turn, a blinking caret, keeps both).
    static constexpr int kWindowStills = 2;
    // A still no frame has drawn for this many frames gives up its picture.
    static constexpr unsigned kIdleStillFrames = 64;

    FrameReplay(RenderDisplay& display, TextureCache& textures, DrawCalls& draw, RenderShortcuts& shortcuts);

    // Where drawing is recorded now: the frame, or a layer or kept drawing being recorded.
    FrameRecord& Record() { return *record_; }
    bool RecordingFrame() const { return record_ == &display_.Frame(); }
    // Whether drawing goes to the frame or to a window's drawing recorded apart: both are
    // drawn over the whole screen from their start, so a copy may begin them and a clear
    // leaves nothing before it to show.
    bool RecordingBase() const { return record_ == &display_.Frame() || record_ == &windowDrawing_; }
    // Every frame starts recording into itself, with no layer open.
    void BeginFrame();

    // Draws the frame into the back buffer: copied from a kept picture when one is the
    // same, else replayed (and kept, when it brought back the one before the last).
    void DrawFrame(bool fresh);
    // Once a frame is flipped: the drawings of this frame become the last frame's.
    void AfterFrame();
    // Whether the frame, with the window stills made in it drawn as they stand instead, is
    // the same as `shown`: the picture on screen is then already this frame's, and a
    // window settling into its still does not make the frame drawn and presented again.
    bool SameAsDrawnPlainly(const FrameRecord& shown);
    // Lets go of pictures of every kind not used for their idle time.
    void ReleaseIdle();
    // The shortcuts were turned on or off: kept layers are drawn again the new way.
    void ShortcutsChanged();
    unsigned KeptFrames() const { return keptFrames_; }
    // Frees every picture kept between frames (kept pictures, layers, stills, copies,
    // bands), as a renderer starting afresh has none.
    void FreeAll();

    // The framebuffer that holds a copy of an opaque surface for copying it into the frame
    // (made on first use), 0 when it cannot be made. Once it is made the picture itself may
    // be let go after the frame, when nothing but the copy is expected to draw it.
    unsigned CopySource(const GSurface& surface, bool letPictureGo);
    // Whether a copy of the picture is held; counted as used when it is.
    bool TouchCopySource(unsigned glName);
    void FreeCopySource(unsigned glName);
    size_t CopyCount() const { return copySources_.size(); }
    // Records a copy of the whole opaque surface into the rectangle; false when it cannot.
    bool CopyOpaque(const GSurface& surface, const tagRECT& destination);

    void BeginCachedLayer(int slot, const tagRECT& rect);
    void BeginStill(int slot, const tagRECT& rect);
    void EndCachedLayer();
    void DrawWithStill(int slot, const tagRECT& inside, const std::function<void()>& draw);
    void DrawKept(const tagRECT* parts, int count, const std::function<void()>& draw);
    void DrawWindow(const tagRECT& area, const std::function<void()>& draw);
    unsigned LayerDraws(int slot) const
    {
        const auto found = layers_.find(slot);
        return found == layers_.end() ? 0u : found->second.version;
    }

private:
    struct KeptPicture {
        FrameRecord record; // what was drawn into it
        unsigned textures = ~0u;
        unsigned framebuffer = 0, texture = 0;
        int width = 0, height = 0; // of the drawable
        uint64_t lastUse = 0;
    };
    // Copies the kept picture of the frame into the back buffer; false when none is kept.
    bool DrawKeptPicture();
    // Keeps the back buffer's picture of the frame just drawn.
    void KeepPicture();
    void FreeKeptPicture(KeptPicture& kept);

    // Paints the rows a frame's clear leaves uncovered by the copies after it (see
    // FrameRecord::Replay): copied from a picture of the clear's colour, let go when
    // unused for kIdleFrames.
    class WindowBands : public BandPainter {
    public:
        explicit WindowBands(FrameReplay& replay) : replay_(replay) {}
        void DrawableSize(int& w, int& h) const override;
        bool PaintBand(int top, int bottom, uint32_t colour) override;
        void FreeIfIdle();
        void Free();

    private:
        bool Prepare(int width, int rows, uint32_t colour);
        FrameReplay& replay_;
        unsigned framebuffer_ = 0, texture_ = 0;
        int width_ = 0, height_ = 0;
        uint32_t colour_ = 0;
        uint64_t lastUse_ = 0;
    };

    // A picture kept between frames: what was drawn into it, its texture and framebuffer.
    struct CachedLayer {
        FrameRecord drawn;     // what the picture shows
        FrameRecord recording; // what is being drawn into it this frame
        tagRECT rect {};
        unsigned texture = 0, framebuffer = 0;
        int width = 0, height = 0;
        unsigned textures = ~0u; // the texture cache's change count when it was drawn
        uint32_t version = 0;
        bool still = false;   // kept at its place in a picture of the whole window
        std::vector<tagRECT> parts; // a window's: where its drawing sets every pixel
        uint64_t lastUse = 0; // the frame it was last drawn in
    };
    void OpenLayer(int slot, const tagRECT& rect, bool still);
    void DrawLayer(CachedLayer& layer);
    // Whether a still's picture of the drawing gives exactly the pixels the frame would.
    bool StillExact(const FrameRecord& drawing) const;
    // What the frame shows of a rectangle: the part of it on screen and inside the clip.
    tagRECT Shown(const tagRECT& rect) const;
    // Starts a recording apart, from black, with the frame's own scene (a still's picture).
    void StartWindowRecord(FrameRecord& record) const;
    // Adds what a drawing recorded apart draws to a record (its start apart).
    void AppendTo(FrameRecord& target, const FrameRecord& drawing);
    // Adds a copy of the parts of a still's picture to a record.
    void CopyStillParts(CachedLayer& still, const tagRECT* parts, int count, FrameRecord& target);
    // The still (one of the count slots from firstSlot down) that holds the drawing, made
    // when the drawing stood in the frame before; null when none does.
    CachedLayer* StillFor(const FrameRecord& drawing, int firstSlot, int count, std::vector<FrameRecord>& unkeptNow,
                          const std::vector<FrameRecord>& unkeptBefore);
    // Whether a window's picture gives exactly the pixels its drawing gives drawn into the
    // frame, whatever the frame holds under it: the drawing draws nothing outside the parts
    // (inside area) where it first sets every pixel with a clear or opaque copies; those
    // parts, to be copied from the picture.
    bool WindowExact(const FrameRecord& drawing, const tagRECT& area, std::vector<tagRECT>& parts) const;
    // Whether a copy into the rectangle fills the whole drawable (the window unscaled).
    bool CoversDrawable(const tagRECT& r) const;
    // Adds a window's drawing to a record as drawn into it: its clear clears the record.
    void AppendWindow(FrameRecord& target, const FrameRecord& drawing);
    // Frees the window-sized pictures of stills not drawn for a while.
    void ReleaseIdleStills();
    void ReleaseIdleCopySources();
    void ReleaseIdleKeptPictures();
    // Whether a frame or layer kept for comparison copies from the framebuffer.
    bool CopiesFrom(unsigned framebuffer) const;
    // The picture's pixels laid out as the window's buffer (see CopySource); empty when
    // it has none.
    std::vector<uint8_t> WindowLaidOutPixels(const GSurface& surface);

    RenderDisplay& display_;
    TextureCache& textures_;
    DrawCalls& draw_;
    RenderShortcuts& shortcuts_;
    FrameRecord* record_;
    std::array<KeptPicture, kKeptPictures> kept_;
    unsigned keptFrames_ = 0;
    WindowBands bands_ {*this};
    std::map<int, CachedLayer> layers_;
    CachedLayer* openLayer_ = nullptr;
    FrameRecord* layerOuter_ = nullptr; // where the open layer's picture goes
    // What DrawKept records, and the drawings it was given this frame and the last that
    // no still holds.
    FrameRecord keptDrawing_;
    bool recordingKept_ = false;
    std::vector<FrameRecord> unkeptNow_, unkeptBefore_;
    // What DrawWindow records, and the windows' drawings of this frame and the last that
    // no still holds.
    FrameRecord windowDrawing_;
    bool recordingWindow_ = false;
    std::vector<FrameRecord> windowsNow_, windowsBefore_;
    // This frame as it would stand with the window still made in it drawn as it stands, up
    // to that still's copies, and where the frame goes on after them.
    FrameRecord plainFrame_;
    bool hasPlain_ = false;
    size_t plainFrom_ = 0;
    // Copies of opaque pictures laid out for copying into the window, by the picture's GL
    // name; like large pictures, a copy no frame has drawn for kIdleFrames is freed.
    struct CopySourceRecord {
        unsigned framebuffer = 0, texture = 0;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    std::map<unsigned, CopySourceRecord> copySources_;
};
