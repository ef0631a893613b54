#include "engine/gfx/D3DEngine.h"

#include "engine/GDebugEngine.h"
#include "engine/PrivateProfile.h"
#include "engine/gfx/GLHeaders.h"
#include "port/Report.h"
#include "port/sdl/FrameCapture.h"
#include "port/sdl/PortWindow.h"

#include <cstdarg>
#include <malloc.h>

float D3DEngine::W = 0.0f;
float D3DEngine::H = 0.0f;
bool D3DEngine::BInScene = false;
unsigned D3DEngine::LastTexNum = 0;

namespace {

// How many BeginRender calls the open scene has had; only the outermost begins and ends
// it. A scene begun afresh (BInScene false, also after a display restart) starts at 1.
int sceneDepth = 0;

DisplaySettingReader settingReader = nullptr;

int ReadSetting(const char* key, int def)
{
    if (settingReader)
        return settingReader("config", key, def);
    return GetPrivateProfileInt("config", key, def, "data\\config.muf");
}

} // namespace

D3DEngine::D3DEngine() = default;
D3DEngine::~D3DEngine() = default;

void D3DEngine::SetDisplaySettingReader(DisplaySettingReader reader)
{
    settingReader = reader;
}

bool D3DEngine::Initialise(MainWindowRef window, bool, int width, int height, int depth,
                           bool skipSafeMode, bool forceWindowed)
{
    DebugOut("Initialising Direct Draw");
    if (!window) {
        DebugOut("No window to open the display in");
        return false;
    }
    window_ = window;
    windowed_ = forceWindowed ? 1 : (ReadSetting("IsWindowed", 0) != 0 ? 1 : 0);
    if (!skipSafeMode && ReadSetting("SafeMode", 0) != 0) {
        windowed_ = 1;
        DebugOut("Forcing to safe mode, fullscreen not stable");
    }
    DebugOut(windowed_ ? "Attempting windowed mode" : "Attempting fullscreen mode");
    if (width <= 0 || height <= 0) {
        width = 800;
        height = 600;
    }
    char line[96];
    std::snprintf(line, sizeof line, "Creating Context at %d %d %d", width, height, depth);
    DebugOut(line);
    if (!window->EnsureContext()) {
        DebugOut("Could not create the GL context");
        return false;
    }
    if (!windowed_) {
        window->SetRefCon(1);
        if (!window->SetFullscreen()) {
            // The display stays as it was: carry on in a window rather than not at all.
            DebugOut("Full screen failed, staying in a window");
            GetDebug()->DebugOut("Full screen failed, staying in a window");
            windowed_ = 1;
        }
    }
    if (windowed_) {
        // The picture keeps the size asked for; a display with no room for it gets a
        // smaller window with the picture scaled down into it.
        window->SetRefCon(0);
        if (!window->SetWindowed(width, height)) {
            DebugOut("Could not size the window");
            return false;
        }
    }
    window->SetGameSize(width, height);
    width_ = width;
    height_ = height;
    BInScene = false;
    currentName_.clear();
    ApplyFixedState();
    SetProjection();
    W = float(width);
    H = float(height);
    return true;
}

void D3DEngine::ApplyFixedState()
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_RECTANGLE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window_->Swap();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    texEnabled_ = true;
    // The screen is black now, whatever was presented before.
    mustPresent_ = true;
}

void D3DEngine::CurrentViewport(int viewport[4]) const
{
    PortViewport v = window_ ? window_->Viewport() : PortViewport {0, 0, width_, height_};
    viewport[0] = v.x;
    viewport[1] = v.y;
    viewport[2] = v.w;
    viewport[3] = v.h;
}

void D3DEngine::SetProjection()
{
    // One unit per game pixel, y growing downward, letterboxed into the drawable.
    PortViewport v = window_ ? window_->Viewport() : PortViewport {0, 0, width_, height_};
    glViewport(v.x, v.y, v.w, v.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, double(width_), double(height_), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Integer coordinates fall on pixel corners; this nudge makes lines and fills cover
    // exactly the pixels their coordinates name.
    glTranslatef(0.375f, 0.375f, 0.0f);
}

void D3DEngine::BeginRender()
{
    // A scene begun inside another (the loading screen drawn within a frame) only counts
    // its depth, so its EndRender does not end the frame's scene.
    if (BInScene) {
        ++sceneDepth;
        return;
    }
    sceneDepth = 1;
    // The drawable may have changed size (full screen settles after the switch).
    int viewport[4];
    CurrentViewport(viewport);
    frame_.Scene(viewport, width_, height_);
    bound_ = 0;
    SetLinearFilter();
    additive_ = false; // every frame starts with normal blending, as the scene's state does
    opaquePart_ = false;
    clipped_ = false;
    occluderEdges_ = 0;
    openLayer_ = nullptr;
    record_ = &frame_;
    BInScene = true;
    ++scenes_;
}

void D3DEngine::EndRender()
{
    if (sceneDepth > 1) {
        --sceneDepth;
        return;
    }
    sceneDepth = 0;
    EndCachedLayer(); // a layer left open ends with the frame
    BInScene = false;
    currentName_.clear();
}

bool D3DEngine::FrameChanged(bool& fresh)
{
    // Asked every time: a damaged window is answered by this frame.
    bool damaged = window_->TakeDamage();
    fresh = shownTextures_ != textureChanges_ || !(frame_ == shown_);
    return damaged || mustPresent_ || HasBeforeFlipHook() || fresh;
}

void D3DEngine::Flip()
{
    if (!window_) {
        frame_.Reset();
    } else if (bool fresh = false; FrameChanged(fresh)) {
        // A frame asked to be presented again as it is (a damaged window, a capture) is
        // drawn afresh and leaves the pictures before it as they were.
        if (!(fresh && DrawKeptPicture())) {
            frame_.Replay(false, shortcuts_, &bands_);
            // The frame before the last one back again: it is likely to come back once
            // more. (Its picture is kept with today's textures, whatever they were then.)
            if (fresh && shortcuts_ && frame_ == before_)
                KeepPicture();
        }
        window_->Swap();
        if (fresh)
            std::swap(before_, shown_);
        std::swap(shown_, frame_);
        shownTextures_ = textureChanges_;
        mustPresent_ = false;
        frame_.Reset();
    } else {
        // The same picture is on screen already.
        ++unchangedFrames_;
        frame_.Reset();
    }
    FreePendingTextures();
    for (unsigned glName : releaseAfterFrame_)
        if (auto found = releasable_.find(glName); found != releasable_.end())
            ReleaseTexture(*found->second);
    releaseAfterFrame_.clear();
    keptPixels_ = {};
    std::swap(unkeptBefore_, unkeptNow_);
    unkeptNow_.clear();
    scenes_ = 0;
    frames_ += 1.0f;
    if ((unsigned(frames_) & 63u) == 0) {
        ReleaseIdleTextures();
        ReleaseIdleKeptPictures();
        bands_.FreeIfIdle();
        ReleaseIdleStills();
        // What the driver and the game freed in the middle of the heap (pictures let go,
        // the shader compiler's scratch) goes back to the system too, not only its top.
        malloc_trim(0);
    }
}

bool D3DEngine::DrawKeptPicture()
{
    if (!shortcuts_)
        return false;
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    for (KeptPicture& kept : kept_) {
        if (!kept.framebuffer || kept.width != w || kept.height != h || kept.textures != textureChanges_ ||
            !(kept.record == frame_))
            continue;
        // Kept with its rows in the window's order, so the copy is one of plain memory.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer);
        glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        kept.lastUse = unsigned(frames_);
        ++keptFrames_;
        return true;
    }
    return false;
}

void D3DEngine::KeepPicture()
{
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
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
    slot->record = frame_;
    slot->textures = textureChanges_;
    slot->lastUse = unsigned(frames_);
}

void D3DEngine::FreeKeptPicture(KeptPicture& kept)
{
    DeleteTarget(kept.texture, kept.framebuffer);
    kept = KeptPicture {};
}

void D3DEngine::ReleaseIdleKeptPictures()
{
    for (KeptPicture& kept : kept_)
        if (kept.framebuffer && unsigned(frames_) - kept.lastUse >= kIdleFrames)
            FreeKeptPicture(kept);
}

void D3DEngine::WindowBands::DrawableSize(int& w, int& h) const
{
    w = h = 0;
    if (engine_.window_)
        engine_.window_->DrawableSize(w, h);
}

bool D3DEngine::WindowBands::Prepare(int width, int rows, uint32_t colour)
{
    if (framebuffer_ && width_ == width && height_ >= rows && colour_ == colour)
        return true;
    if (framebuffer_ && (width_ != width || height_ < rows))
        Free();
    if (!framebuffer_) {
        GLuint texture = 0, fbo = 0;
        const bool made = NewWindowLaidOutTarget(width, rows, texture, fbo);
        glBindTexture(GL_TEXTURE_RECTANGLE, engine_.bound_);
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

bool D3DEngine::WindowBands::PaintBand(int top, int bottom, uint32_t colour)
{
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (w <= 0 || top < 0 || bottom > h || bottom <= top || !Prepare(w, bottom - top, colour))
        return false;
    lastUse_ = unsigned(engine_.frames_);
    // Upside down in GL's terms, as every copy into the window is, so that it is a copy of
    // memory (see FrameRecord's ApplyBlit).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, w, bottom - top, 0, h - top, w, h - bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void D3DEngine::WindowBands::FreeIfIdle()
{
    if (framebuffer_ && unsigned(engine_.frames_) - lastUse_ >= kIdleFrames)
        Free();
}

void D3DEngine::WindowBands::Free()
{
    DeleteTarget(texture_, framebuffer_);
    width_ = height_ = 0;
}

void D3DEngine::SetShortcuts(bool on)
{
    if (shortcuts_ == on)
        return;
    shortcuts_ = on;
    // Kept layers are drawn again the new way too.
    for (auto& [slot, layer] : layers_)
        layer.textures = ~0u;
}

void D3DEngine::SetClipRect(const tagRECT* rect)
{
    clipped_ = rect != nullptr;
    clip_ = rect ? *rect : tagRECT {};
}

void D3DEngine::ClearScreen()
{
    ClearScreen(0xFF000000u);
}

void D3DEngine::ClearScreen(uint32_t c)
{
    record_->Clear(c);
}

// The filter is the bound texture's: it is set on the texture when the frame is drawn.
void D3DEngine::SetLinearFilter()
{
    pointFilter_ = false;
}

void D3DEngine::SetPointFilter()
{
    pointFilter_ = true;
}

void D3DEngine::DebugOut(const char* text)
{
    if (!log_)
        return;
    std::fputs(text ? text : "", log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

void D3DEngine::D3DEngineError(int, const char* text)
{
    std::string message = text ? text : "";
    if (message.size() > 255)
        message.resize(255);
    DebugOut(message.c_str());
    ShowAlert(AlertRequest {"Error", message, {}, 0});
}

void D3DEngine::Release()
{
    if (frames_ > 0.0f) {
        char line[64];
        std::snprintf(line, sizeof line, "Redundant calls/frame = %f", double(redundantBinds_ / frames_));
        DebugOut(line);
    }
    if (window_ && !windowed_) {
        window_->SetRefCon(0);
        window_->SetWindowed(width_, height_);
    }
    BInScene = false;
}

D3DEngine* GetD3DEngine()
{
    static D3DEngine* engine = new D3DEngine;
    return engine;
}
