#include "engine/gfx/D3DEngine.h"

#include "engine/GDebugEngine.h"
#include "engine/PrivateProfile.h"
#include "engine/gfx/GLHeaders.h"
#include "port/Report.h"
#include "port/sdl/FrameCapture.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>
#include <malloc.h>

float D3DEngine::W = 0.0f;
float D3DEngine::H = 0.0f;
bool D3DEngine::BInScene = false;
unsigned D3DEngine::LastTexNum = 0;

namespace {

bool IsSoftwareRenderer()
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer)
        return false;
    const std::string name = renderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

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
    // Only the software renderer is worth drawing a part for, and there a part shown is
    // the same as the whole; a graphics card draws the whole and swaps, with its sync.
    regions_ = window->CanPresentRegions() && IsSoftwareRenderer();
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
    // The screen is black now, whatever was presented before, and the back buffer unknown.
    mustPresent_ = true;
    backHoldsShown_ = false;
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

bool D3DEngine::FrameChanged()
{
    // Asked every time: a damaged window is answered by this frame.
    windowDamaged_ = window_->TakeDamage();
    return windowDamaged_ || mustPresent_ || HasBeforeFlipHook() || shownTextures_ != textureChanges_ ||
           !(frame_ == shown_);
}

bool D3DEngine::FrameDamage(int dw, int dh, ReplayDamage& damage, bool& none) const
{
    // Every scene of both frames alike: one way from game pixels to the drawable's.
    const DrawBatch* scene = nullptr;
    for (const FrameRecord* record : {&shown_, &frame_})
        for (const DrawBatch& b : record->Batches())
            if (b.op == DrawOp::Scene) {
                if (!scene)
                    scene = &b;
                else if (!std::equal(b.viewport, b.viewport + 4, scene->viewport) || b.gameW != scene->gameW ||
                         b.gameH != scene->gameH || b.origin[0] != scene->origin[0] || b.origin[1] != scene->origin[1])
                    return false;
            }
    if (!scene || scene->gameW <= 0 || scene->gameH <= 0)
        return false;
    // The batches both frames begin and end with alike draw the same wherever the others
    // do not reach.
    const size_t na = shown_.Batches().size(), nb = frame_.Batches().size();
    size_t first = 0;
    while (first < na && first < nb && shown_.SameBatch(first, frame_, first))
        ++first;
    size_t endA = na, endB = nb;
    while (endA > first && endB > first && shown_.SameBatch(endA - 1, frame_, endB - 1))
        --endA, --endB;
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t i = first; i < endA; ++i)
        if (!shown_.Footprint(i, box))
            return false;
    for (size_t i = first; i < endB; ++i)
        if (!frame_.Footprint(i, box))
            return false;
    none = !(box[0] <= box[2] && box[1] <= box[3]);
    if (none)
        return true;
    // Two pixels around for the edges the driver gives a shape and what filtering reaches.
    const int* v = scene->viewport;
    const float sx = float(v[2]) / float(scene->gameW), sy = float(v[3]) / float(scene->gameH);
    const float pad = 2.0f;
    const float l = std::floor(box[0]) - pad, t = std::floor(box[1]) - pad;
    const float r = std::ceil(box[2]) + pad, b = std::ceil(box[3]) + pad;
    const float x0 = float(v[0]) + (l - float(scene->origin[0])) * sx - pad;
    const float x1 = float(v[0]) + (r - float(scene->origin[0])) * sx + pad;
    const float y0 = float(v[1]) + (float(scene->gameH) - (b - float(scene->origin[1]))) * sy - pad;
    const float y1 = float(v[1]) + (float(scene->gameH) - (t - float(scene->origin[1]))) * sy + pad;
    const int left = std::clamp(int(std::floor(x0)), 0, dw), right = std::clamp(int(std::ceil(x1)), 0, dw);
    const int bottom = std::clamp(int(std::floor(y0)), 0, dh), top = std::clamp(int(std::ceil(y1)), 0, dh);
    damage.drawable[0] = left, damage.drawable[1] = bottom;
    damage.drawable[2] = right - left, damage.drawable[3] = top - bottom;
    none = right <= left || top <= bottom;
    // What is sent is what can reach any pixel of that part of the drawable: the part back
    // in game pixels, a pixel more around.
    damage.game[0] = int(std::floor(float(scene->origin[0]) + float(left - v[0]) / sx)) - 1;
    damage.game[2] = int(std::ceil(float(scene->origin[0]) + float(right - v[0]) / sx)) + 1;
    damage.game[1] = int(std::floor(float(scene->origin[1]) + float(scene->gameH) - float(top - v[1]) / sy)) - 1;
    damage.game[3] = int(std::ceil(float(scene->origin[1]) + float(scene->gameH) - float(bottom - v[1]) / sy)) + 1;
    return true;
}

void D3DEngine::Present()
{
    int dw = 0, dh = 0;
    window_->DrawableSize(dw, dh);
    lastDrawnPixels_ = long(dw) * long(dh);
    if (!regions_ || !shortcuts_) {
        frame_.Replay(false, shortcuts_);
        window_->Swap();
        backHoldsShown_ = false;
        return;
    }
    // The back buffer is kept between frames: only what differs from the picture on screen
    // is drawn again, and, when the screen still shows that picture, only that is shown.
    ReplayDamage damage;
    bool none = false;
    const bool partial = backHoldsShown_ && dw == backW_ && dh == backH_ && shownTextures_ == textureChanges_ &&
                         FrameDamage(dw, dh, damage, none);
    if (!partial)
        frame_.Replay(false, shortcuts_);
    else if (!none)
        frame_.Replay(false, shortcuts_, &damage);
    if (partial)
        lastDrawnPixels_ = none ? 0 : long(damage.drawable[2]) * long(damage.drawable[3]);
    const bool wholeShown = !partial || mustPresent_ || windowDamaged_;
    PortViewport region {0, 0, dw, dh};
    if (!wholeShown)
        region = none ? PortViewport {0, 0, 0, 0}
                      : PortViewport {damage.drawable[0], damage.drawable[1], damage.drawable[2], damage.drawable[3]};
    if (window_->PresentRegion(region)) {
        backHoldsShown_ = true;
        backW_ = dw;
        backH_ = dh;
        return;
    }
    // The server would not show a part: a swap shows the whole, and keeps nothing.
    regions_ = false;
    window_->Swap();
    backHoldsShown_ = false;
}

void D3DEngine::Flip()
{
    if (!window_) {
        frame_.Reset();
    } else if (FrameChanged()) {
        Present();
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
    scenes_ = 0;
    frames_ += 1.0f;
    if ((unsigned(frames_) & 63u) == 0) {
        ReleaseIdleTextures();
        // What the driver and the game freed in the middle of the heap (pictures let go,
        // the shader compiler's scratch) goes back to the system too, not only its top.
        malloc_trim(0);
    }
}

void D3DEngine::SetShortcuts(bool on)
{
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
