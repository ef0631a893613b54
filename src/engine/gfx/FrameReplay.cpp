#include "engine/gfx/FrameReplay.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/DrawCalls.h"
#include "engine/gfx/GLHeaders.h"
#include "engine/gfx/RenderShortcuts.h"
#include "engine/gfx/RenderTargets.h"
#include "engine/gfx/TextureCache.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The part two rectangles share (empty, right <= left or bottom <= top, when none).
tagRECT Intersection(const tagRECT& a, const tagRECT& b)
{
    return tagRECT {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const tagRECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Within(const tagRECT& inner, const tagRECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Window stills take the slots from here down, below the anonymous ones.
constexpr int kFirstWindowSlot = -100;
// A window copied in more parts than this is not worth keeping.
constexpr size_t kMaxWindowParts = 8;

} // namespace

FrameReplay::FrameReplay(RenderDisplay& display, TextureCache& textures, DrawCalls& draw,
                         RenderShortcuts& shortcuts)
    : display_(display), textures_(textures), draw_(draw), shortcuts_(shortcuts), record_(&display.Frame())
{
}

bool FrameReplay::DrawKeptPicture()
{
    if (!shortcuts_.Use(Shortcut::KeptPicture))
        return false;
    int w = 0, h = 0;
    display_.Window()->DrawableSize(w, h);
    for (KeptPicture& kept : kept_) {
        if (!kept.framebuffer || kept.width != w || kept.height != h || kept.textures != textures_.Changes() ||
            !(kept.record == display_.Frame()))
            continue;
        // Kept with its rows in the window's order, so the copy is one of plain memory.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer);
        glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        kept.lastUse = display_.Frames();
        shortcuts_.Hit(Shortcut::KeptPicture);
        ++keptFrames_;
        return true;
    }
    return false;
}

void FrameReplay::KeepPicture()
{
    int w = 0, h = 0;
    display_.Window()->DrawableSize(w, h);
    if (w <= 0 || h <= 0)
        return;
    KeptPicture* slot = &kept_[0];
    for (KeptPicture& kept : kept_)
        if (!kept.framebuffer || kept.lastUse < slot->lastUse)
            slot = &kept;
    if (slot->framebuffer && (slot->width != w || slot->height != h))
        FreeKeptPicture(*slot);
    if (!slot->framebuffer) {
        GLuint texture = 0, fbo = 0;
        // The window's own layout, so keeping and bringing back a picture copy plain memory.
        const bool made = NewWindowLaidOutTarget(w, h, texture, fbo);
        glBindTexture(GL_TEXTURE_RECTANGLE, 0);
        if (!made)
            return;
        slot->framebuffer = fbo;
        slot->texture = texture;
        slot->width = w;
        slot->height = h;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot->framebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    slot->record = display_.Frame();
    slot->textures = textures_.Changes();
    slot->lastUse = display_.Frames();
}

void FrameReplay::FreeKeptPicture(KeptPicture& kept)
{
    DeleteTarget(kept.texture, kept.framebuffer);
    kept = KeptPicture {};
}

void FrameReplay::FreeAll()
{
    for (KeptPicture& kept : kept_)
        FreeKeptPicture(kept);
    for (auto& [slot, layer] : layers_) {
        textures_.MarkOpaque(layer.texture, false);
        DeleteTarget(layer.texture, layer.framebuffer);
    }
    layers_.clear();
    openLayer_ = nullptr;
    // Drawings that stood name pictures just freed: none of them stands any more.
    unkeptNow_.clear();
    unkeptBefore_.clear();
    windowsNow_.clear();
    windowsBefore_.clear();
    for (auto& [name, copy] : copySources_)
        DeleteTarget(copy.texture, copy.framebuffer);
    copySources_.clear();
    bands_.Free();
}

void FrameReplay::ReleaseIdleKeptPictures()
{
    for (KeptPicture& kept : kept_)
        if (kept.framebuffer && display_.Frames() - kept.lastUse >= kIdleFrames)
            FreeKeptPicture(kept);
}

void FrameReplay::WindowBands::DrawableSize(int& w, int& h) const
{
    w = h = 0;
    if (MainWindowRef window = replay_.display_.Window())
        window->DrawableSize(w, h);
}

bool FrameReplay::WindowBands::Prepare(int width, int rows, uint32_t colour)
{
    if (framebuffer_ && width_ == width && height_ >= rows && colour_ == colour)
        return true;
    if (framebuffer_ && (width_ != width || height_ < rows))
        Free();
    if (!framebuffer_) {
        GLuint texture = 0, fbo = 0;
        const bool made = NewWindowLaidOutTarget(width, rows, texture, fbo);
        glBindTexture(GL_TEXTURE_RECTANGLE, replay_.textures_.Bound());
        if (!made)
            return false;
        framebuffer_ = fbo;
        texture_ = texture;
        width_ = width;
        height_ = rows;
    }
    // Filled by a clear of that colour: the very bytes a clear of the window would write.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    ClearToColour(colour);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    colour_ = colour;
    return true;
}

bool FrameReplay::WindowBands::PaintBand(int top, int bottom, uint32_t colour)
{
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (w <= 0 || top < 0 || bottom > h || bottom <= top || !Prepare(w, bottom - top, colour))
        return false;
    lastUse_ = replay_.display_.Frames();
    // Upside down in GL's terms, as every copy into the window is, so that it is a copy of
    // memory (see FrameRecord's ApplyBlit).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, w, bottom - top, 0, h - top, w, h - bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void FrameReplay::WindowBands::FreeIfIdle()
{
    if (framebuffer_ && replay_.display_.Frames() - lastUse_ >= kIdleFrames)
        Free();
}

void FrameReplay::WindowBands::Free()
{
    DeleteTarget(texture_, framebuffer_);
    width_ = height_ = 0;
}

unsigned FrameReplay::CopySource(const GSurface& surface, bool letPictureGo)
{
    if (auto found = copySources_.find(surface.glName); found != copySources_.end()) {
        found->second.lastUse = display_.Frames();
        return found->second.framebuffer;
    }
    CopySourceRecord copy;
    copy.lastUse = display_.Frames();
    const size_t w = size_t(surface.width), h = size_t(surface.height);
    std::vector<uint8_t> rows;
    if (display_.Window() && w > 0 && h > 0)
        rows = WindowLaidOutPixels(surface);
    if (!rows.empty()) {
        GLuint texture = 0, fbo = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        WindowLaidOutTexture(GL_TEXTURE_2D, int(w), int(h), rows.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        if (complete) {
            copy.framebuffer = fbo;
            copy.texture = texture;
            copy.bytes = w * h * 4;
            textures_.NoteChange(); // a framebuffer name may come back with another picture
        } else {
            DeleteTarget(texture, fbo);
        }
    }
    // Remembered either way: a driver that cannot do it is not asked every frame.
    copySources_[surface.glName] = copy;
    // The copy is all that is drawn from now on: the pixels read back for it, and the
    // picture itself once this frame (which may draw it too) is drawn, are let go; a
    // picture drawn again later is loaded again.
    if (letPictureGo)
        textures_.LetPictureGoAfterFrame(surface, copy.framebuffer != 0);
    return copy.framebuffer;
}

std::vector<uint8_t> FrameReplay::WindowLaidOutPixels(const GSurface& surface)
{
    // Top row first and blue first, as the window's own buffer is laid out, so the copy
    // is a plain copy of memory (see WindowLaidOutTexture).
    const size_t bytes = size_t(surface.width) * size_t(surface.height) * 4;
    // The pixels the texture was just made from are laid out where they are.
    std::vector<uint8_t> rows = textures_.TakeLoadedPixels(surface);
    const uint8_t* from = rows.data();
    if (rows.empty()) {
        const std::vector<uint8_t>& pixels = textures_.SurfacePixels(surface);
        if (pixels.size() < bytes)
            return {};
        rows.resize(bytes);
        from = pixels.data();
    }
    for (uint8_t *to = rows.data(), *end = to + bytes; to != end; from += 4, to += 4) {
        const uint8_t red = from[0], green = from[1], blue = from[2], alpha = from[3];
        to[0] = blue;
        to[1] = green;
        to[2] = red;
        to[3] = alpha;
    }
    return rows;
}

void FrameReplay::FreeCopySource(unsigned glName)
{
    auto found = copySources_.find(glName);
    if (found == copySources_.end())
        return;
    if (display_.Window() && found->second.framebuffer) {
        const unsigned fbo = found->second.framebuffer;
        DeleteTarget(found->second.texture, found->second.framebuffer);
        // Only a frame that copied from it could be taken for a later one whose copy
        // source comes back under the same name with another picture.
        if (CopiesFrom(fbo))
            textures_.NoteChange();
    }
    copySources_.erase(found);
}

bool FrameReplay::CopiesFrom(unsigned framebuffer) const
{
    auto copies = [framebuffer](const FrameRecord& record) {
        const std::vector<DrawBatch>& batches = record.Batches();
        return std::any_of(batches.begin(), batches.end(),
                           [framebuffer](const DrawBatch& b) { return b.op == DrawOp::Blit && b.texture == framebuffer; });
    };
    if (copies(display_.Frame()) || copies(display_.Shown()) || copies(display_.Before()))
        return true;
    for (const KeptPicture& kept : kept_)
        if (copies(kept.record))
            return true;
    for (const auto& [slot, layer] : layers_)
        if (copies(layer.drawn) || copies(layer.recording))
            return true;
    return copies(keptDrawing_) || std::any_of(unkeptNow_.begin(), unkeptNow_.end(), copies) ||
           std::any_of(unkeptBefore_.begin(), unkeptBefore_.end(), copies) || copies(windowDrawing_) ||
           std::any_of(windowsNow_.begin(), windowsNow_.end(), copies) ||
           std::any_of(windowsBefore_.begin(), windowsBefore_.end(), copies);
}

bool FrameReplay::CopyOpaque(const GSurface& surface, const tagRECT& destination)
{
    const GSurface* s = &surface;
    if (!shortcuts_.Use(Shortcut::Copy) || !s->glName || !textures_.IsOpaque(s->glName))
        return false;
    const unsigned framebuffer = CopySource(*s, true);
    if (!framebuffer)
        return false;
    const int rect[4] = {destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top};
    record_->Blit(framebuffer, s->width, s->height, rect);
    return true;
}

void FrameReplay::BeginCachedLayer(int slot, const tagRECT& rect)
{
    OpenLayer(slot, rect, false);
}

void FrameReplay::BeginStill(int slot, const tagRECT& rect)
{
    // Only what the frame would show of rect is taken from the picture: the rest of it
    // was never drawn there.
    OpenLayer(slot, Shown(rect), true);
}

void FrameReplay::OpenLayer(int slot, const tagRECT& rect, bool still)
{
    if (openLayer_ || recordingKept_)
        return; // layers do not nest: the inner one is part of the outer
    CachedLayer& layer = layers_[slot];
    if (still) {
        StartWindowRecord(layer.recording);
    } else {
        layer.recording.Reset();
        const int viewport[4] = {0, 0, std::max(1, rect.right - rect.left), std::max(1, rect.bottom - rect.top)};
        layer.recording.Scene(viewport, viewport[2], viewport[3], rect.left, rect.top);
        layer.recording.Clear(0xFF000000u);
    }
    layer.rect = rect;
    layer.still = still;
    openLayer_ = &layer;
    layerOuter_ = record_;
    record_ = &layer.recording;
}

void FrameReplay::DrawLayer(CachedLayer& layer)
{
    int w = layer.rect.right - layer.rect.left, h = layer.rect.bottom - layer.rect.top;
    if (layer.still)
        display_.Window()->DrawableSize(w, h);
    if (layer.framebuffer && (layer.width != w || layer.height != h))
        DeleteTarget(layer.texture, layer.framebuffer);
    if (!layer.framebuffer) {
        GLuint texture = 0, fbo = 0;
        // Laid out as the window's own buffer and drawn top row first, so the frame's copy
        // of it is a copy of memory.
        const bool made = NewWindowLaidOutTarget(w, h, texture, fbo);
        glBindTexture(GL_TEXTURE_RECTANGLE, textures_.Bound());
        if (!made)
            return;
        layer.texture = texture;
        textures_.MarkOpaque(texture, true); // the layer starts from black and is copied whole
        // A texture made. A still's copies carry its version, and a name it reuses was
        // counted when it was freed: making one leaves the other stills standing.
        if (!layer.still)
            textures_.NoteChange();
        layer.framebuffer = fbo;
        layer.width = w;
        layer.height = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    if (const unsigned spared =
            layer.recording.Replay(true, shortcuts_.Use(Shortcut::DriverPath), nullptr, shortcuts_.Use(Shortcut::Batch)))
        shortcuts_.Hit(Shortcut::Batch, spared);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::swap(layer.drawn, layer.recording);
    layer.textures = textures_.Changes();
    ++layer.version;
}

void FrameReplay::DrawWithStill(int slot, const tagRECT& inside, const std::function<void()>& draw)
{
    // Inside a layer or a kept drawing it is part of that: drawn whole, once.
    if (openLayer_ || recordingKept_ || IsEmpty(inside)) {
        draw();
        return;
    }
    BeginStill(slot, inside);
    draw();
    EndCachedLayer();
    // Clipping leaves each pixel as the whole drawing shades it: the rim is drawn again
    // inside each band around the still, within the clip the drawing had.
    const bool wasClipped = draw_.Clipped();
    const tagRECT outer = wasClipped ? draw_.Clip() : tagRECT {0, 0, display_.Width(), display_.Height()};
    const tagRECT bands[] = {
        {outer.left, outer.top, outer.right, inside.top},
        {outer.left, inside.bottom, outer.right, outer.bottom},
        {outer.left, std::max(inside.top, outer.top), inside.left, std::min(inside.bottom, outer.bottom)},
        {inside.right, std::max(inside.top, outer.top), outer.right, std::min(inside.bottom, outer.bottom)},
    };
    for (const tagRECT& band : bands) {
        const tagRECT clip = Intersection(band, outer);
        if (IsEmpty(clip))
            continue;
        draw_.SetClipRect(&clip);
        draw();
    }
    draw_.SetClipRect(wasClipped ? &outer : nullptr);
}

bool FrameReplay::StillExact(const FrameRecord& drawing) const
{
    // Scaled, a texel of the picture is not a pixel of the frame; the drawing is then
    // drawn as it stands. So it is when anything in it would show what is under it.
    return shortcuts_.Use(Shortcut::Still) && display_.Unscaled() && drawing.DrawsOpaque();
}

void FrameReplay::EndCachedLayer()
{
    if (!openLayer_)
        return;
    CachedLayer& layer = *openLayer_;
    openLayer_ = nullptr;
    FrameRecord& outer = layerOuter_ ? *layerOuter_ : display_.Frame();
    record_ = &outer;
    if (!display_.Window())
        return;
    const Shortcut kind = layer.still ? Shortcut::Still : Shortcut::KeptLayer;
    // A layer is shown through its picture, its own way of drawing (from black, cut to its
    // rectangle); the shortcut is keeping the picture from frame to frame. A still is the
    // frame's own drawing, kept only where its picture gives exactly the frame's pixels.
    const bool drawn = !layer.still || (!IsEmpty(layer.rect) && StillExact(layer.recording));
    const bool kept = layer.still || shortcuts_.Use(kind);
    if (drawn && (!kept || !layer.framebuffer || layer.textures != textures_.Changes() ||
                  !(layer.recording == layer.drawn))) {
        DrawLayer(layer);
        if (kept)
            shortcuts_.Miss(kind);
    } else if (drawn) {
        shortcuts_.Hit(kind, unsigned(layer.drawn.VertexCount() / 4));
    }
    if (!drawn || !layer.framebuffer) {
        // No picture could be made (or none would give the same pixels): what was drawn
        // goes to the frame itself.
        AppendTo(outer, layer.recording);
        return;
    }
    layer.lastUse = display_.Frames();
    const tagRECT& r = layer.rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // At the start of a frame the picture is copied into place as memory; later it is
    // drawn as an opaque quad of its texels one to one (no blending, the nearest texel),
    // since a copy then would make the driver finish what the frame has drawn so far. A
    // still is copied all the same: in a software driver that costs far less than shading
    // its rectangle again.
    if (outer.OnlyCopiesSoFar() || layer.still) {
        // A still's picture is of the whole window: the rectangle is at its own place in it.
        const int destination[4] = {r.left, r.top, w, h};
        outer.Blit(layer.framebuffer, w, h, destination, layer.version, layer.still ? r.left : 0,
                    layer.still ? r.top : 0);
        return;
    }
    draw_.PictureQuad(layer.texture, r, layer.version);
}

void FrameReplay::DrawKept(const tagRECT* parts, int count, const std::function<void()>& draw)
{
    if (openLayer_ || recordingKept_ || !display_.Window() || count <= 0) {
        draw();
        return;
    }
    // Recorded apart, to be looked for among the stills.
    FrameRecord& outer = *record_;
    StartWindowRecord(keptDrawing_);
    record_ = &keptDrawing_;
    recordingKept_ = true;
    draw();
    recordingKept_ = false;
    record_ = &outer;
    CachedLayer* still = StillExact(keptDrawing_)
                             ? StillFor(keptDrawing_, -1, kAnonymousStills, unkeptNow_, unkeptBefore_)
                             : nullptr;
    if (still) {
        shortcuts_.Hit(Shortcut::Still, unsigned(keptDrawing_.VertexCount() / 4));
        CopyStillParts(*still, parts, count, outer);
        return;
    }
    AppendTo(outer, keptDrawing_);
}

void FrameReplay::DrawWindow(const tagRECT& area, const std::function<void()>& draw)
{
    if (openLayer_ || recordingKept_ || recordingWindow_ || !display_.Window() ||
        !shortcuts_.Use(Shortcut::WindowStill)) {
        draw();
        return;
    }
    const tagRECT shown = Shown(area);
    // Recorded apart over the frame's own scene (no clear: what it covers is all that is
    // taken from its picture), to be looked for among the window stills.
    windowDrawing_.Reset();
    int viewport[4];
    display_.CurrentViewport(viewport);
    windowDrawing_.Scene(viewport, display_.Width(), display_.Height());
    record_ = &windowDrawing_;
    recordingWindow_ = true;
    draw();
    if (openLayer_ && layerOuter_ == &windowDrawing_)
        EndCachedLayer(); // a layer left open ends with the window
    recordingWindow_ = false;
    record_ = &display_.Frame();
    // A still found holds a drawing found exact when it was made (over the same area);
    // only one to be made is looked over.
    CachedLayer* still = nullptr;
    for (int slot = kFirstWindowSlot - 1; slot >= kFirstWindowSlot - kWindowStills && !still; --slot) {
        CachedLayer& kept = layers_[slot];
        if (kept.framebuffer && kept.textures == textures_.Changes() && kept.drawn == windowDrawing_ &&
            std::memcmp(&kept.rect, &shown, sizeof shown) == 0 && display_.Unscaled())
            still = &kept;
    }
    static thread_local std::vector<tagRECT> parts;
    bool made = false;
    if (!still && WindowExact(windowDrawing_, shown, parts))
        if ((still = StillFor(windowDrawing_, kFirstWindowSlot - 1, kWindowStills, windowsNow_, windowsBefore_))) {
            still->rect = shown;
            still->parts = parts;
            made = true;
        }
    if (!still) {
        shortcuts_.Miss(Shortcut::WindowStill);
        AppendWindow(display_.Frame(), windowDrawing_);
        return;
    }
    if (made && !hasPlain_) {
        // The frame as the window drawn into it gives it, to tell whether the screen shows
        // it already (see SameAsDrawnPlainly).
        plainFrame_ = display_.Frame();
        AppendWindow(plainFrame_, windowDrawing_);
        hasPlain_ = true;
    }
    shortcuts_.Hit(Shortcut::WindowStill, unsigned(windowDrawing_.VertexCount() / 4));
    // The window's clear clears the frame as it would have drawn into it: what is under
    // the window is hidden by its picture, which covers the whole screen then.
    FrameRecord& frame = display_.Frame();
    const std::vector<DrawBatch>& batches = windowDrawing_.Batches();
    const auto clear = std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.op == DrawOp::Clear; });
    if (clear != batches.end()) {
        frame.Clear(clear->colour);
        if (CoversDrawable(shown))
            frame.DropTrailingClear();
    }
    CopyStillParts(*still, still->parts.data(), int(still->parts.size()), frame);
    frame.Seal();
    if (made && hasPlain_)
        plainFrom_ = frame.Batches().size();
}

bool FrameReplay::SameAsDrawnPlainly(const FrameRecord& shown)
{
    if (!hasPlain_)
        return false;
    hasPlain_ = false;
    // What the frame drew after the still's copies, as it would have followed the window
    // drawn plainly (the window's end is sealed either way, so batches begin alike). A
    // clear among them would have dropped what was before.
    const FrameRecord& frame = display_.Frame();
    const std::vector<DrawBatch>& batches = frame.Batches();
    for (size_t i = plainFrom_; i < batches.size(); ++i) {
        if (batches[i].op == DrawOp::Clear || batches[i].op == DrawOp::Scene)
            return false;
        plainFrame_.Append(frame, batches[i]);
    }
    return plainFrame_ == shown;
}

bool FrameReplay::WindowExact(const FrameRecord& drawing, const tagRECT& area, std::vector<tagRECT>& covered) const
{
    // Scaled, a texel of the picture is not a pixel of the frame.
    covered.clear();
    if (!display_.Unscaled() || IsEmpty(area))
        return false;
    const tagRECT screen {0, 0, display_.Width(), display_.Height()};
    const std::vector<DrawBatch>& batches = drawing.Batches();
    const std::vector<DrawVertex>& vertices = drawing.Vertices();
    if (batches.empty() || batches.front().op != DrawOp::Scene)
        return false;
    // The rectangles drawn so far whose pixels no longer depend on what was under them:
    // where the clear or opaque copies put them. Everything else the window draws must fall
    // inside one of them, so that its pixels come out the same over any frame.
    for (const DrawBatch& b : batches) {
        switch (b.op) {
        case DrawOp::Scene:
            if (!(b == batches.front()))
                return false;
            break;
        case DrawOp::Clear:
            // It clears the whole frame: the picture must replace all of it.
            if (!(area.left == screen.left && area.top == screen.top && area.right == screen.right &&
                  area.bottom == screen.bottom))
                return false;
            covered.assign(1, screen);
            break;
        case DrawOp::Blit: {
            const tagRECT to {b.rect[2], b.rect[3], b.rect[2] + b.size[0], b.rect[3] + b.size[1]};
            if (!Within(to, area))
                return false;
            // Each pixel is copied from the picture once: a part within another adds
            // nothing, and one around others stands for them.
            if (std::any_of(covered.begin(), covered.end(), [&](const tagRECT& c) { return Within(to, c); }))
                break;
            covered.erase(std::remove_if(covered.begin(), covered.end(), [&](const tagRECT& c) { return Within(c, to); }),
                          covered.end());
            if (covered.size() >= kMaxWindowParts)
                return false;
            covered.push_back(to);
            break;
        }
        default: {
            // Each primitive (a strip as a whole) where it can reach: its corners' bounds,
            // two pixels wider for the scene's nudge and lines' ends, within the clip and
            // the screen.
            const size_t end = std::min(vertices.size(), size_t(b.first) + b.count);
            const size_t step = b.op == DrawOp::Quads ? 4 : b.op == DrawOp::Triangles ? 3 : std::max<size_t>(1, end - b.first);
            for (size_t first = b.first; first < end; first += step) {
                float box[4] = {vertices[first].x, vertices[first].y, vertices[first].x, vertices[first].y};
                for (size_t i = first + 1; i < std::min(end, first + step); ++i) {
                    box[0] = std::min(box[0], vertices[i].x), box[1] = std::min(box[1], vertices[i].y);
                    box[2] = std::max(box[2], vertices[i].x), box[3] = std::max(box[3], vertices[i].y);
                }
                if (!(std::fabs(box[0]) < 1e6f && std::fabs(box[1]) < 1e6f && std::fabs(box[2]) < 1e6f &&
                      std::fabs(box[3]) < 1e6f))
                    return false;
                tagRECT reach = Intersection(tagRECT {int(std::floor(box[0])) - 2, int(std::floor(box[1])) - 2,
                                                      int(std::ceil(box[2])) + 2, int(std::ceil(box[3])) + 2},
                                             screen);
                if (b.clipped)
                    reach = Intersection(reach, tagRECT {b.clip[0], b.clip[1], b.clip[2], b.clip[3]});
                if (!IsEmpty(reach) &&
                    std::none_of(covered.begin(), covered.end(), [&](const tagRECT& c) { return Within(reach, c); }))
                    return false;
            }
            break;
        }
        }
    }
    return !covered.empty();
}

bool FrameReplay::CoversDrawable(const tagRECT& r) const
{
    int viewport[4];
    display_.CurrentViewport(viewport);
    int w = 0, h = 0;
    display_.Window()->DrawableSize(w, h);
    return r.left <= 0 && r.top <= 0 && r.right >= display_.Width() && r.bottom >= display_.Height() &&
           viewport[0] == 0 && viewport[1] == 0 && w == display_.Width() && h == display_.Height();
}

void FrameReplay::AppendWindow(FrameRecord& frame, const FrameRecord& drawing)
{
    for (const DrawBatch& b : drawing.Batches()) {
        if (b.op == DrawOp::Scene)
            continue; // the frame's own
        if (b.op == DrawOp::Clear) {
            frame.Clear(b.colour);
            continue;
        }
        // A copy over the whole drawable leaves nothing of a clear before it to show.
        if (b.op == DrawOp::Blit && CoversDrawable(tagRECT {b.rect[2], b.rect[3], b.rect[2] + b.size[0], b.rect[3] + b.size[1]}))
            frame.DropTrailingClear();
        frame.Append(drawing, b);
    }
    frame.Seal();
}

void FrameReplay::StartWindowRecord(FrameRecord& record) const
{
    // The frame's own scene: every pixel lands where, and as, the frame would put it.
    record.Reset();
    int viewport[4];
    display_.CurrentViewport(viewport);
    record.Scene(viewport, display_.Width(), display_.Height());
    record.Clear(0xFF000000u);
}

void FrameReplay::AppendTo(FrameRecord& target, const FrameRecord& drawing)
{
    for (const DrawBatch& b : drawing.Batches())
        if (b.op != DrawOp::Scene && b.op != DrawOp::Clear)
            target.Append(drawing, b);
}

tagRECT FrameReplay::Shown(const tagRECT& rect) const
{
    const tagRECT onScreen = Intersection(rect, tagRECT {0, 0, display_.Width(), display_.Height()});
    return draw_.Clipped() ? Intersection(onScreen, draw_.Clip()) : onScreen;
}

FrameReplay::CachedLayer* FrameReplay::StillFor(const FrameRecord& drawing, int firstSlot, int count,
                                               std::vector<FrameRecord>& unkeptNow,
                                               const std::vector<FrameRecord>& unkeptBefore)
{
    // Stills found by their drawing take slots below zero.
    CachedLayer* free = nullptr;
    for (int slot = firstSlot; slot > firstSlot - count; --slot) {
        CachedLayer& still = layers_[slot];
        if (still.framebuffer && still.textures == textures_.Changes() && still.drawn == drawing)
            return &still;
        // One a frame used this frame or the last is not taken from it: two drawings
        // taking turns would make each other's picture again at every frame.
        if (!still.framebuffer || display_.Frames() - still.lastUse > 1)
            if (!free || !still.framebuffer || (free->framebuffer && still.lastUse < free->lastUse))
                free = &still;
    }
    const bool stood = std::find(unkeptBefore.begin(), unkeptBefore.end(), drawing) != unkeptBefore.end();
    if (!free || !stood) {
        if (unkeptNow.size() < size_t(count))
            unkeptNow.push_back(drawing);
        return nullptr;
    }
    free->still = true;
    free->recording = drawing;
    DrawLayer(*free);
    return free->framebuffer ? free : nullptr;
}

void FrameReplay::CopyStillParts(CachedLayer& still, const tagRECT* parts, int count, FrameRecord& target)
{
    still.lastUse = display_.Frames();
    for (int i = 0; i < count; ++i) {
        const tagRECT r = Shown(parts[i]);
        if (IsEmpty(r))
            continue;
        const int destination[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        target.Blit(still.framebuffer, destination[2], destination[3], destination, still.version, r.left, r.top);
    }
}

void FrameReplay::ReleaseIdleStills()
{
    // A still's picture is as large as the window: not kept once its part of the screen is
    // gone (the show over), as pictures are not.
    for (auto& [slot, layer] : layers_)
        if (layer.still && layer.framebuffer && display_.Frames() - layer.lastUse > kIdleStillFrames) {
            textures_.MarkOpaque(layer.texture, false);
            DeleteTarget(layer.texture, layer.framebuffer);
            layer.drawn.Reset();
            layer.width = layer.height = 0;
        }
}

void FrameReplay::BeginFrame()
{
    hasPlain_ = false;
    openLayer_ = nullptr;
    layerOuter_ = nullptr;
    recordingWindow_ = false;
    record_ = &display_.Frame();
}

void FrameReplay::DrawFrame(bool fresh)
{
    if (fresh && DrawKeptPicture())
        return;
    const FrameRecord& frame = display_.Frame();
    if (const unsigned spared = frame.Replay(false, shortcuts_.Use(Shortcut::DriverPath),
                                             shortcuts_.Use(Shortcut::Band) ? &bands_ : nullptr,
                                             shortcuts_.Use(Shortcut::Batch)))
        shortcuts_.Hit(Shortcut::Batch, spared);
    if (fresh && shortcuts_.Use(Shortcut::KeptPicture))
        shortcuts_.Miss(Shortcut::KeptPicture);
    // The frame before the last one back again: it is likely to come back once more. (Its
    // picture is kept with today's textures, whatever they were then.)
    if (fresh && shortcuts_.Use(Shortcut::KeptPicture) && frame == display_.Before())
        KeepPicture();
}

void FrameReplay::AfterFrame()
{
    std::swap(unkeptBefore_, unkeptNow_);
    unkeptNow_.clear();
    std::swap(windowsBefore_, windowsNow_);
    windowsNow_.clear();
    hasPlain_ = false;
}

void FrameReplay::ReleaseIdle()
{
    ReleaseIdleCopySources();
    ReleaseIdleKeptPictures();
    bands_.FreeIfIdle();
    ReleaseIdleStills();
}

void FrameReplay::ReleaseIdleCopySources()
{
    const uint64_t now = display_.Frames();
    std::vector<unsigned> idle;
    for (const auto& [glName, copy] : copySources_)
        if (now - copy.lastUse >= kIdleFrames)
            idle.push_back(glName);
    for (unsigned glName : idle)
        FreeCopySource(glName);
}

bool FrameReplay::TouchCopySource(unsigned glName)
{
    auto found = copySources_.find(glName);
    if (found == copySources_.end())
        return false;
    found->second.lastUse = display_.Frames();
    return true;
}

void FrameReplay::ShortcutsChanged()
{
    for (auto& [slot, layer] : layers_)
        layer.textures = ~0u;
}
