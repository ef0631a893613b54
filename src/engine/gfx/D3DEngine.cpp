/*
 * Runs the game's renderer by handing each call to four parts: display_ (window, context, frame
 * count), textures_ (pictures by name), replay_ (frame record, kept layers, stills) and draw_
 * (draw calls into the record). Initialise reads the display settings, picks windowed or
 * full-screen mode and attaches the display. A frame runs from BeginRender to EndRender, then Flip
 * either replays the record and presents it or skips it as unchanged. Drawing calls that need a
 * scene open one through EnsureScene, and the nesting of scenes is tracked in the static BInScene
 * and the file-level sceneDepth. Reset destroys the parts and builds them again in place.
 */
#include "engine/gfx/D3DEngine.h"

#include "engine/GDebugEngine.h"
#include "engine/PrivateProfile.h"
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/GVertexBuffer.h"
#include "engine/gfx/SmartTexture.h"
#include "port/Report.h"
#include "port/sdl/FrameCapture.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cstdlib>

// W and H stay zero until Initialise sets them to the requested game size, which may differ from
// the size of the window.
float D3DEngine::W = 0.0f;
float D3DEngine::H = 0.0f;
// True from the outermost BeginRender to its EndRender; Initialise, Release and Reset also clear
// it.
bool D3DEngine::BInScene = false;
unsigned D3DEngine::LastTexNum = 0;

namespace {

// How many BeginRender calls the open scene has had; only the outermost begins and ends
// it. A scene begun afresh (BInScene false, also after a display restart) starts at 1.
int sceneDepth = 0;

// Null by default, so settings come from "data\config.muf" through GetPrivateProfileInt;
// SetDisplaySettingReader installs another reader, and passing null restores the profile file.
DisplaySettingReader settingReader = nullptr;

// Reads only the "config" section; ReadAnySetting below takes the section as well and is handed to
// the shortcuts so they can read their own section.
int ReadSetting(const char* key, int def)
{
    if (settingReader)
        return settingReader("config", key, def);
    return GetPrivateProfileInt("config", key, def, "data\\config.muf");
}

int ReadAnySetting(const char* section, const char* key, int def)
{
    if (settingReader)
        return settingReader(section, key, def);
    return GetPrivateProfileInt(section, key, def, "data\\config.muf");
}

} // namespace

D3DEngine::D3DEngine() = default;
D3DEngine::~D3DEngine() = default;

void D3DEngine::SetDisplaySettingReader(DisplaySettingReader reader)
{
    settingReader = reader;
}

// The unnamed bool is ignored. Returns false when there is no window, no GL context, or the window
// cannot be sized. A failed switch to full screen falls back to a window instead of failing.
bool D3DEngine::Initialise(MainWindowRef window, bool, int width, int height, int depth,
                           bool skipSafeMode, bool forceWindowed)
{
    DebugOut("Initialising Direct Draw");
    if (!window) {
        DebugOut("No window to open the display in");
        return false;
    }
    // Example: forceWindowed false, IsWindowed 0, SafeMode 1 and skipSafeMode false give windowed_
    // 0 here, which the safe-mode check below turns into 1.
    windowed_ = forceWindowed ? 1 : (ReadSetting("IsWindowed", 0) != 0 ? 1 : 0);
    if (!skipSafeMode && ReadSetting("SafeMode", 0) != 0) {
        windowed_ = 1;
        DebugOut("Forcing to safe mode, fullscreen not stable");
    }
    DebugOut(windowed_ ? "Attempting windowed mode" : "Attempting fullscreen mode");
    // The shortcuts are loaded before the display opens; getenv returns null when the variable is
    // unset, and that null is passed on unchanged.
    shortcuts_.Load(ReadAnySetting, std::getenv("AMP_SHORTCUTS_OFF"));
    // Both sides are replaced even if only one is bad: 0 x 480 becomes 800 x 600.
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
        // The window's ref con is 1 while full screen and 0 in a window; Release sets it back to
        // 0.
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
    // This step runs only once the mode is settled. A fresh scene starts with no current texture
    // name, and W and H copy the requested size.
    window->SetGameSize(width, height);
    display_.Attach(window, width, height);
    BInScene = false;
    textures_.ClearCurrentName();
    display_.ApplyFixedState();
    textures_.SetTextured(true);
    display_.SetProjection();
    W = float(width);
    H = float(height);
    return true;
}

// Example: BeginRender, BeginRender, EndRender, EndRender moves sceneDepth 1, 2, 1, 0, so only the
// last call ends the scene. scenes_ counts outermost scenes since the last Flip.
void D3DEngine::BeginRender()
{
    // A scene begun inside another (the loading screen drawn within a frame) only counts
    // its depth, so its EndRender does not end the frame's scene.
    if (BInScene) {
        ++sceneDepth;
        return;
    }
    sceneDepth = 1;
    display_.BeginFrame();
    textures_.Unbind();
    draw_.BeginFrame();
    replay_.BeginFrame();
    BInScene = true;
    ++scenes_;
}

// At a depth of 0 or 1 this ends the scene, so an extra EndRender is harmless. An open cached
// layer is closed before BInScene is cleared.
void D3DEngine::EndRender()
{
    if (sceneDepth > 1) {
        --sceneDepth;
        return;
    }
    sceneDepth = 0;
    EndCachedLayer(); // a layer left open ends with the frame
    BInScene = false;
    textures_.ClearCurrentName();
}

// Flip does its work in this order: adopt a still's record as the shown frame, then
// draw-and-present or skip, then per-frame bookkeeping, then the frame count. Without a window the
// record is only reset.
void D3DEngine::Flip()
{
    MainWindowRef window = display_.Window();
    // A window that settled into its still this frame: the picture on screen is this
    // frame's already, and is known by its new record from now on.
    if (window && replay_.SameAsDrawnPlainly(display_.Shown()))
        display_.Shown() = display_.Frame();
    if (!window) {
        display_.Frame().Reset();
    } else if (bool fresh = false;
               display_.FrameChanged(textures_.Changes(), HasBeforeFlipHook(), fresh) ||
               !shortcuts_.Use(Shortcut::SameFrame)) {
        if (!fresh)
            shortcuts_.Miss(Shortcut::SameFrame);
        // A frame asked to be presented again as it is (a damaged window, a capture) is
        // drawn afresh and leaves the pictures before it as they were.
        replay_.DrawFrame(fresh);
        display_.Present(fresh, textures_.Changes());
    } else {
        // The same picture is on screen already.
        display_.SkipUnchanged();
        shortcuts_.Hit(Shortcut::SameFrame);
    }
    // Runs after every Flip, whether the frame was presented, skipped, or had no window.
    textures_.AfterFrame();
    replay_.AfterFrame();
    scenes_ = 0;
    shortcuts_.EndFrame();
    display_.CountFrame();
    // Idle release runs every 64th frame: a count of 128 gives 128 & 63 = 0 and releases, while
    // 130 gives 2 and does not.
    if ((display_.Frames() & 63u) == 0) {
        textures_.ReleaseIdle();
        replay_.ReleaseIdle();
    }
}

// Nothing happens when the value does not change. Otherwise replay_ is told, so that kept layers
// are drawn again under the new setting.
void D3DEngine::SetShortcuts(bool on)
{
    if (shortcuts_.on == on)
        return;
    shortcuts_.on = on;
    // Kept layers are drawn again the new way too.
    replay_.ShortcutsChanged();
}

void D3DEngine::SetShortcut(Shortcut shortcut, bool on)
{
    // Values outside 0..kCount-1, and settings equal to the current one, are ignored.
    const int i = int(shortcut);
    if (i < 0 || i >= RenderShortcuts::kCount || shortcuts_.enabled[size_t(i)] == on)
        return;
    shortcuts_.enabled[size_t(i)] = on;
    replay_.ShortcutsChanged();
}

void D3DEngine::SetClipRect(const tagRECT* rect) { draw_.SetClipRect(rect); }

bool D3DEngine::SetOccluder(const _D3DTLVERTEX* corners, unsigned glName) { return draw_.SetOccluder(corners, glName); }

void D3DEngine::ClearScreen()
{
    ClearScreen(0xFF000000u);
}

void D3DEngine::ClearScreen(uint32_t c)
{
    replay_.Record().Clear(c);
}

// The filter is the bound texture's: it is set on the texture when the frame is drawn.
void D3DEngine::SetLinearFilter() { draw_.SetLinearFilter(); }

void D3DEngine::SetPointFilter() { draw_.SetPointFilter(); }

// Textures.

void D3DEngine::AddBitmapDirectory(const std::string& folder) { textures_.AddBitmapDirectory(folder); }

void D3DEngine::AddBitmapDirectories(const std::string& folder, bool inResources)
{
    textures_.AddBitmapDirectories(folder, inResources);
}

unsigned D3DEngine::GetTexture(const std::string& name)
{
    // Returns GL name 0 when the picture cannot be found or loaded.
    const GSurface* s = textures_.FindOrLoad(TextureRequestName(name));
    return s ? s->glName : 0;
}

unsigned D3DEngine::GetPermanentTexture(const std::string& name)
{
    const GSurface* s = textures_.FindOrLoad(TextureRequestName(name));
    if (!s)
        return 0;
    textures_.MakePermanent(*s);
    return s->glName;
}

// Returns false when there is no window, or when the picture is missing or has no GL name.
bool D3DEngine::Preload(const std::string& name, bool copied)
{
    if (!display_.Window())
        return false;
    const GSurface* s = textures_.FindOrLoad(TextureRequestName(name));
    if (!s || !s->glName)
        return false;
    // For an opaque picture meant to be copied, an existing copy only needs touching. Otherwise
    // the picture's use is noted and a copy is made from it.
    if (copied && textures_.IsOpaque(s->glName)) {
        // The copy is all that is drawn of it: with one made already, the picture itself
        // is not read again.
        if (replay_.TouchCopySource(s->glName))
            return true;
        textures_.NoteUse(s->glName);
        replay_.CopySource(*s, true);
        return true;
    }
    textures_.NoteUse(s->glName); // read again if it had been let go
    return true;
}

// Binding opens the frame's scene first when none is open, so a bind before BeginRender begins the
// frame.
bool D3DEngine::SetTexture(const std::string& name)
{
    std::string req = TextureRequestName(name);
    EnsureScene();
    return textures_.Bind(req);
}

void D3DEngine::SetTexture(int, unsigned glName) { textures_.BindName(glName); }

bool D3DEngine::GetTextureData(const char* name, int* width, int* height, const uint8_t** pixels)
{
    return textures_.GetTextureData(name, width, height, pixels);
}

bool D3DEngine::CreateTextureOnDemand(const std::string& name) { return textures_.CreateTextureOnDemand(name); }

bool D3DEngine::FindTexture(const std::string& name, const std::string& folder, bool inResources)
{
    return textures_.FindTexture(name, folder, inResources);
}

void D3DEngine::CreateTexture(GSurface& surface, const std::string& path) { textures_.CreateTexture(surface, path); }

void D3DEngine::AddTextureManually(unsigned glName, int width, int height)
{
    textures_.AddManually(glName, width, height);
}

void D3DEngine::RemoveTextureManually(unsigned glName) { textures_.RemoveManually(glName); }

const GSurface* D3DEngine::FindSurface(const std::string& exactName) const { return textures_.FindSurface(exactName); }

unsigned D3DEngine::UploadTexture(int width, int height, const uint8_t* rgba) { return textures_.Upload(width, height, rgba); }

unsigned D3DEngine::UploadAlphaTexture(int width, int height, const uint8_t* alpha)
{
    return textures_.UploadAlpha(width, height, alpha);
}

bool D3DEngine::BoundPartColour(float u0, float v0, float u1, float v1, uint32_t& colour)
{
    return textures_.BoundPartColour(u0, v0, u1, v1, colour);
}

bool D3DEngine::BoundPartOpaque(float u0, float v0, float u1, float v1)
{
    return textures_.BoundPartOpaque(u0, v0, u1, v1);
}

bool D3DEngine::GetContentBox(unsigned glName, float box[4]) const { return textures_.GetContentBox(glName, box); }

// Drawing.

void D3DEngine::FillRect(const tagRECT& rect, uint32_t colour) { draw_.FillRect(rect, colour); }

// Uses corner 0 (top-left) and corner 3 (bottom-right) of the sprite's quad, truncated to ints, so
// a rotated sprite fills its axis-aligned span between those two corners only.
void D3DEngine::FillRect(const BaseSprite& sprite, uint32_t colour)
{
    tagRECT r {int(sprite.vertices[0].x), int(sprite.vertices[0].y), int(sprite.vertices[3].x),
               int(sprite.vertices[3].y)};
    FillRect(r, colour);
}

void D3DEngine::FillRectGradient(const tagRECT& rect, uint32_t colourLeft, uint32_t colourRight)
{
    draw_.FillRectGradient(rect, colourLeft, colourRight);
}

void D3DEngine::RenderLine(float x1, float y1, float x2, float y2, uint32_t colour)
{
    draw_.RenderLine(x1, y1, x2, y2, colour);
}

void D3DEngine::FrameRect(const tagRECT& rect, uint32_t colour) { draw_.FrameRect(rect, colour); }

void D3DEngine::FrameRect(const BaseSprite& sprite, uint32_t colour) { draw_.FrameRect(sprite, colour); }

void D3DEngine::FrameRectRounded(const tagRECT& rect, uint32_t colour) { draw_.FrameRectRounded(rect, colour); }

// Binding by name goes through SetTexture, so it opens a scene; the SmartTexture overload binds
// through texture.Set.
void D3DEngine::FillScreen(const std::string& name)
{
    SetTexture(name);
    draw_.FillScreenWithBound();
}

void D3DEngine::FillScreen(SmartTexture& texture)
{
    texture.Set();
    draw_.FillScreenWithBound();
}

void D3DEngine::RenderSpriteLine(const V2* points, int count, uint32_t colour, float width)
{
    draw_.RenderSpriteLine(points, count, colour, width);
}

void D3DEngine::DrawQuads(const _D3DTLVERTEX* corners, int count) { draw_.DrawQuads(corners, count); }

void D3DEngine::DrawTriangles(const _D3DTLVERTEX* vertices, int vertexCount, const uint16_t* indices, int count)
{
    draw_.DrawTriangles(vertices, vertexCount, indices, count);
}

// Returns false when the picture is not found or replay_ refuses the copy.
bool D3DEngine::CopyOpaqueTexture(const std::string& name, const tagRECT& destination)
{
    EnsureScene();
    const GSurface* s = textures_.FindOrLoad(TextureRequestName(name));
    return s && replay_.CopyOpaque(*s, destination);
}

// Kept layers and stills.

void D3DEngine::BeginCachedLayer(int slot, const tagRECT& rect)
{
    EnsureScene();
    replay_.BeginCachedLayer(slot, rect);
}

void D3DEngine::BeginStill(int slot, const tagRECT& rect)
{
    EnsureScene();
    replay_.BeginStill(slot, rect);
}

void D3DEngine::EndCachedLayer() { replay_.EndCachedLayer(); }

void D3DEngine::DrawWithStill(int slot, const tagRECT& inside, const std::function<void()>& draw)
{
    EnsureScene();
    replay_.DrawWithStill(slot, inside, draw);
}

void D3DEngine::DrawKept(const tagRECT* parts, int count, const std::function<void()>& draw)
{
    EnsureScene();
    replay_.DrawKept(parts, count, draw);
}

void D3DEngine::DrawWindow(const tagRECT& area, const std::function<void()>& draw)
{
    EnsureScene();
    replay_.DrawWindow(area, draw);
}

// Tiles are laid column by column from the top-left, and the last row and column are trimmed.
// Example: a 100-wide rectangle with a 64-wide texture gets widths 64 and 36. Tiles are drawn with
// point filtering, and the call always leaves linear filtering set, whatever was set before.
void D3DEngine::TileRect(const tagRECT& r, const std::string& name, uint32_t colour)
{
    SetTexture(name);
    // Looked up by the name it was loaded under ("x.dds" is kept as "x.png").
    const GSurface* surface = textures_.FindSurface(TextureRequestName(name));
    // A texture without a size (not decoded) would never step across the rectangle.
    if (!surface || surface->width <= 0 || surface->height <= 0)
        return;
    SetPointFilter();
    BaseSprite s;
    s.SetVertexColor(colour);
    for (int x = r.left; x < r.right; x += surface->width)
        for (int y = r.top; y < r.bottom; y += surface->height) {
            s.width = float(std::min(surface->width, r.right - x));
            s.height = float(std::min(surface->height, r.bottom - y));
            s.PlaceLocal(float(x) + s.width / 2.0f, float(y) + s.height / 2.0f);
            s.DrawNoChecks();
        }
    SetLinearFilter();
}

// A non-positive count returns false and leaves store untouched; otherwise any buffer already in
// store is replaced.
bool D3DEngine::InitVertexBuffer(int vertexCount, std::unique_ptr<IDirect3DVertexBuffer8>& store,
                                 unsigned format)
{
    if (vertexCount <= 0)
        return false;
    store = std::make_unique<IDirect3DVertexBuffer8>(vertexCount, format);
    return true;
}


// Writes nothing until SetLogStream gives a stream. Null text writes an empty line, and each line
// is flushed at once.
void D3DEngine::DebugOut(const char* text)
{
    if (!log_)
        return;
    std::fputs(text ? text : "", log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

// The code is ignored. The message is cut to 255 characters, logged, then shown as an alert.
void D3DEngine::D3DEngineError(int, const char* text)
{
    std::string message = text ? text : "";
    if (message.size() > 255)
        message.resize(255);
    DebugOut(message.c_str());
    ShowAlert(AlertRequest {"Error", message, {}, 0});
}

// Logs the average number of redundant binds per flipped frame: 300 over 100 frames logs 3.0. A
// full-screen display is put back into a window of the game size, though windowed_ keeps its
// value.
void D3DEngine::Release()
{
    if (display_.Frames() > 0) {
        char line[64];
        std::snprintf(line, sizeof line, "Redundant calls/frame = %f",
                      double(textures_.RedundantBinds()) / double(display_.Frames()));
        DebugOut(line);
    }
    if (MainWindowRef window = display_.Window(); window && !windowed_) {
        window->SetRefCon(0);
        window->SetWindowed(display_.Width(), display_.Height());
    }
    BInScene = false;
}

// The hand-registered textures, the window and the size are saved before the parts are destroyed.
// Parts are destroyed in reverse order of declaration and rebuilt in declaration order, with the
// same references the member initialisers use. shortcuts_ is not rebuilt, so the shortcut settings
// survive, and the display is attached again only when there was a window.
void D3DEngine::Reset()
{
    if (display_.Window())
        replay_.FreeAll();
    std::vector<GSurface> manual = textures_.FreeFilePictures();
    const MainWindowRef window = display_.Window();
    const int width = display_.Width(), height = display_.Height();
    std::destroy_at(&draw_);
    std::destroy_at(&replay_);
    std::destroy_at(&textures_);
    std::destroy_at(&display_);
    std::construct_at(&display_);
    std::construct_at(&textures_, *this, display_, replay_);
    std::construct_at(&replay_, display_, textures_, draw_, shortcuts_);
    std::construct_at(&draw_, display_, textures_, replay_, shortcuts_);
    for (const GSurface& surface : manual)
        textures_.AddManually(surface.glName, surface.width, surface.height);
    if (window)
        display_.Attach(window, width, height);
    BInScene = false;
    sceneDepth = 0;
    LastTexNum = 0;
    scenes_ = 0;
}

// Made on the first call and never deleted.
D3DEngine* GetD3DEngine()
{
    static D3DEngine* engine = new D3DEngine;
    return engine;
}
