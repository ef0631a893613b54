#pragma once
// The game's one renderer: display and GL context, the frame bracket, the texture cache by
// file name, and the immediate-mode drawing calls. Coordinates are screen pixels with the
// origin at the top left; packed colours have red in the low byte.
//
// D3DEngine keeps the drawing interface the screens use and hands each call to one of its
// parts, each owning its own state and caches:
//   RenderDisplay  the window, its GL context and the frame bracket (RenderDisplay.h)
//   TextureCache   pictures by file name: load, bind, release idle (TextureCache.h)
//   FrameReplay    the recording and replay of frames and every picture kept between
//                  frames (FrameReplay.h, FrameRecord.h)
//   DrawCalls      fills, lines, quads and triangles into the record (DrawCalls.h)
//
// The renderer's own words and the usual terms for them:
//   frame record     a display list: the frame's draw calls kept as data, replayed at Flip
//   unchanged frame  a frame whose record equals the one on screen: neither drawn nor
//                    presented again (damage tracking at the level of the whole frame)
//   kept picture     a retained copy of a whole presented frame, blitted back when the
//                    same frame comes again (a render-to-texture frame cache)
//   kept layer       a render-to-texture cache of a part of the frame, redrawn only when
//                    what is drawn into it changes
//   still            a retained frame: a window-sized render target holding a drawing
//                    that stands for many frames, from which its rectangles are blitted
//   anonymous still  a still found by what its drawing records, not by a slot number
//   window still     an anonymous still of a whole full-screen window, its contents and
//                    all, taken only where its drawing sets every pixel itself
//   copy source      a framebuffer blit source: an opaque picture laid out as the
//                    window's buffer so that drawing it is a memory copy, not shading
//   band             a run of whole rows of the window filled by a blit from a cleared
//                    picture instead of clearing the whole window
//   run              a batch of quads submitted together (a run of glyphs, QuadRun)
//   occluder         an opaque quad drawn later in the frame: what lies under it is cut
//                    out of earlier primitives (occlusion culling)
//   content box      the bounds (and convex outline) of a texture's non-transparent
//                    texels: quads are trimmed to it
//   shortcuts        the optimisations above that draw the same pixels for less work
//   idle release     evicting a cached GPU resource not used for a number of frames
#include "engine/V2.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/DrawCalls.h"
#include "engine/gfx/FrameRecord.h"
#include "engine/gfx/FrameReplay.h"
#include "engine/gfx/MainWindow.h"
#include "engine/gfx/RenderDisplay.h"
#include "engine/gfx/RenderShortcuts.h"
#include "engine/gfx/TextureCache.h"
#include "port/Rect.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseSprite;
class SmartTexture;
struct IDirect3DVertexBuffer8;

// Reads an int of a section of "data\config.muf"; by default the profile calls answer,
// tests install their own.
using DisplaySettingReader = int (*)(const char* section, const char* key, int defaultValue);

// The ".dds" rule: a name containing ".dds" is requested as ".png" from that point on.
std::string TextureRequestName(const std::string& name);

class D3DEngine {
public:
    D3DEngine();
    virtual ~D3DEngine();

    // Display and frame.
    bool Initialise(MainWindowRef window, bool reserved, int width, int height, int depth,
                    bool skipSafeMode, bool forceWindowed);
    int GetScreenWidth() const { return display_.Width(); }
    int GetScreenHeight() const { return display_.Height(); }
    bool GetIsWindowed() const { return windowed_ != 0; }
    bool InScene() const { return BInScene; }
    void BeginRender();
    void EndRender();
    void Flip();
    void ClearScreen();
    void ClearScreen(uint32_t colour);
    void SetLinearFilter();
    void SetPointFilter();
    // Additive blending (source alpha, one) for what is drawn next, or back to the normal
    // (source alpha, one minus source alpha).
    void SetAdditiveBlend(bool additive) { draw_.SetAdditiveBlend(additive); }
    bool IsAdditiveBlend() const { return draw_.IsAdditiveBlend(); }
    // Clips what is drawn next to a rectangle of the screen (null: the whole screen again).
    // A software driver pays for every pixel it shades, so a layer that would be hidden
    // outside a rectangle is better not shaded there at all. Every frame starts unclipped.
    void SetClipRect(const tagRECT* rect);
    // What is drawn from here to ClearOccluder leaves out the inside of a sprite's quad
    // (top-left, top-right, bottom-left, bottom-right) that the caller draws later in the
    // frame, untinted and with normal blending, with the texture named: its pixels would be
    // shaded only to be painted over. It is drawn clipped around a rectangle the quad
    // surely covers, so every pixel outside is as without it. False (nothing left out)
    // unless that texture is opaque in every texel and the quad is convex and upright
    // enough to hold such a rectangle; a frame that ends first leaves nothing out.
    bool SetOccluder(const _D3DTLVERTEX* corners, unsigned glName);
    void ClearOccluder() { draw_.ClearOccluder(); }
    // Shortcuts that draw the same pixels for less work: an opaque picture shown texel for
    // pixel, untinted and upright, at the start of a frame is copied into it as memory
    // instead of being shaded pixel by pixel, and the driver is left its own faster ways
    // for shapes of one colour and pictures shown texel for pixel, primitives go to it as
    // vertex arrays (see FrameRecord), and frames that come back are copied from kept
    // pictures (see kKeptPictures); every one of them is listed in Shortcut. On unless
    // turned off; off turns every one of them off at once, whatever SetShortcut says, and
    // the frame is drawn the plain way: tests draw a scene both ways and compare the frames
    // pixel for pixel.
    void SetShortcuts(bool on);
    // Each shortcut on its own (the display section of "data\\config.muf" and the
    // environment's AMP_SHORTCUTS_OFF set them when the display opens; see RenderShortcuts).
    // Taken only while SetShortcuts leaves them on.
    void SetShortcut(Shortcut shortcut, bool on);
    bool GetShortcut(Shortcut shortcut) const { return shortcuts_.Use(shortcut); }
    // What each shortcut saved in the last frame flipped, and the lines the debug overlay
    // shows of it.
    const ShortcutSavings& GetShortcutSavings(Shortcut shortcut) const { return shortcuts_.last[size_t(shortcut)]; }
    std::vector<std::string> GetShortcutLines() const { return shortcuts_.Lines(); }
    // Whether the display settings ask for that overlay over every frame (read when the
    // display opens).
    bool OverlayWanted() const { return shortcuts_.overlay; }
    void RestoreSurfaces() {}
    void ReleaseAllSurfaces() {}
    void DebugOut(const char* text);
    void SetLogStream(FILE* stream) { log_ = stream; }
    void D3DEngineError(int code, const char* text);
    void Release();
    // Forgets all a sitting left behind, as a renderer freshly made: frees every picture
    // loaded from a file and every picture kept between frames, the bitmap folders, the
    // frame on screen and the counts. Textures registered by hand stay registered. The
    // display stays open; sprites and smart textures look their textures up again
    // (CTexturedSprite::ClearTextures, SmartTexture::RebuildAll) once folders are added.
    void Reset();
    static void SetDisplaySettingReader(DisplaySettingReader reader);

    unsigned GetSceneCount() const { return scenes_; }
    // Frames flipped that were the same as the picture on screen, so were neither drawn
    // nor presented again.
    unsigned GetUnchangedFrames() const { return display_.UnchangedFrames(); }
    // Frames presented by copying a kept picture of an earlier frame instead of drawing it
    // (see kKeptPictures).
    unsigned GetKeptFrames() const { return replay_.KeptFrames(); }
    // Vertices recorded so far in this frame (kept layers apart): what the driver will shade.
    size_t GetRecordedVertices() const { return display_.Frame().VertexCount(); }
    float GetRedundantBinds() const { return textures_.RedundantBinds(); }

    // Pictures from files of kReleasableBytes and more in the driver (a full-screen
    // backdrop is 3 MB, a portrait a quarter of a megabyte) are kept only while in use:
    // one not bound for kIdleFrames is emptied, and filled again from its file, under the
    // same GL name, when next bound or looked at. Together they hold at most
    // kResidentBudget: loading one beyond it first lets go of those bound longest ago and
    // not in the last kRecentFrames (so never one the frame being drawn uses), so a screen
    // left quickly does not keep its pictures while the next one loads its own.
    static constexpr size_t kReleasableBytes = TextureCache::kReleasableBytes;
    static constexpr unsigned kIdleFrames = TextureCache::kIdleFrames;
    static constexpr size_t kResidentBudget = TextureCache::kResidentBudget;
    static constexpr unsigned kRecentFrames = TextureCache::kRecentFrames;

    // A screen that goes back and forth between a few pictures (a blinking caret) would be
    // drawn afresh at every change. With the shortcuts, a frame that brings back the one
    // presented before the last is kept as a picture once drawn, up to kKeptPictures of
    // them; a later frame the same as a kept one (same drawing, same textures, same window
    // size) is copied from it whole instead of drawn again. A picture not used for
    // kIdleFrames is let go.
    static constexpr int kKeptPictures = FrameReplay::kKeptPictures;

    // Textures by name.
    void AddBitmapDirectory(const std::string& folder);
    void AddBitmapDirectories(const std::string& folder, bool inResources);
    const std::vector<std::string>& GetBitmapDirectories() const { return textures_.Folders(); }
    unsigned GetTexture(const std::string& name);
    // Loads the texture and keeps it on the card for good: never let go when idle or
    // over the budget (a font, which any frame may need at once).
    unsigned GetPermanentTexture(const std::string& name);
    // Reads a picture a scene will show later, so that the frame that first shows it does
    // not pay for reading it (a large one costs more than a whole frame). One the scene
    // copies into place as it stands (see CopyOpaqueTexture) is made ready for that too.
    // Counts as used now, so it is let go only if still unused kIdleFrames later. False
    // when it cannot be found or there is no window to draw it in.
    bool Preload(const std::string& name, bool copied = false);
    // Pictures read from their files so far, first loads and loads after being let go.
    unsigned GetPicturesRead() const { return textures_.PicturesRead(); }
    bool SetTexture(const std::string& name);
    bool SetTexture(const char* name) { return SetTexture(std::string(name ? name : "")); }
    void SetTexture(int stage, unsigned glName);
    bool GetTextureData(const char* name, int* width, int* height, const uint8_t** pixels = nullptr);
    bool CreateTextureOnDemand(const std::string& name);
    bool FindTexture(const std::string& name, const std::string& folder, bool inResources);
    void CreateTexture(GSurface& surface, const std::string& path);
    void AddTextureManually(unsigned glName, int width, int height);
    // Frees a texture registered with AddTextureManually (its GL name and its record).
    void RemoveTextureManually(unsigned glName);
    // How many textures the renderer holds (named and manual): for diagnostics and tests.
    size_t TextureCount() const { return textures_.Count(); }
    // How many copies of opaque pictures laid out for copying into the frame it holds.
    size_t CopyCount() const { return replay_.CopyCount(); }
    const std::string& GetCurrentTextureName() const { return textures_.CurrentName(); }
    const GSurface* FindSurface(const std::string& exactName) const;
    // Uploads pixels (rows from the top, red, green, blue, alpha) as a new rectangle
    // texture; its GL name.
    unsigned UploadTexture(int width, int height, const uint8_t* rgba);
    // Uploads coverage only (one byte a texel) as a new rectangle texture: drawn, it is
    // white with that alpha, as an RGBA picture of white texels would be, in a quarter of
    // the memory. For glyph pictures.
    unsigned UploadAlphaTexture(int width, int height, const uint8_t* alpha);

    // Drawing (each leaves the drawing colour white).
    void FillRect(const tagRECT& rect, uint32_t colour);
    void FillRect(const tagRECT* rect, uint32_t colour) { if (rect) FillRect(*rect, colour); }
    void FillRect(const BaseSprite& sprite, uint32_t colour);
    void FillRectGradient(const tagRECT& rect, uint32_t colourLeft, uint32_t colourRight);
    void RenderLine(float x1, float y1, float x2, float y2, uint32_t colour);
    void FrameRect(const tagRECT& rect, uint32_t colour);
    void FrameRect(const tagRECT* rect, uint32_t colour) { if (rect) FrameRect(*rect, colour); }
    void FrameRect(const BaseSprite& sprite, uint32_t colour);
    void FrameRectRounded(const tagRECT& rect, uint32_t colour);
    // Whether every texel that drawing the bound texture's part (u0, v0)-(u1, v1) (0..1
    // across the picture) can sample, filtered or not, has one colour; that colour, packed
    // (red in the low byte), when it has. A part of one colour is filled for far less work
    // than sampling it texel by texel.
    bool BoundPartColour(float u0, float v0, float u1, float v1, uint32_t& colour);
    // Whether every texel drawing that part can sample, filtered or not, has full alpha.
    bool BoundPartOpaque(float u0, float v0, float u1, float v1);
    // The quads drawn next (until said otherwise, or the next frame) sample only texels of
    // full alpha, as BoundPartOpaque tells of their parts: drawn untinted and unfaded, they
    // replace what is under them, for less work than blending it (the same pixels; one of
    // the shortcuts).
    void SetOpaquePart(bool on) { draw_.SetOpaquePart(on); }
    unsigned GetBoundTexture() const { return textures_.Bound(); }
    // The picture stretched over the whole screen. An opaque one, drawn untinted over the
    // frame itself (no clip, no adding, no kept layer open), hides all drawn before it:
    // that is dropped rather than shaded and painted over.
    void FillScreen(const std::string& name);
    void FillScreen(SmartTexture& texture);
    void TileRect(const tagRECT& rect, const std::string& name, uint32_t colour);
    // A textured band of the given width along a polyline of count points.
    void RenderSpriteLine(const V2* points, int count, uint32_t colour, float width);
    bool InitVertexBuffer(int vertexCount, std::unique_ptr<IDirect3DVertexBuffer8>& store, unsigned format);

    // The quad of a sprite (top-left, top-right, bottom-left, bottom-right), textured with
    // the texture bound last.
    void DrawQuad(const _D3DTLVERTEX* corners) { DrawQuads(corners, 1); }
    // Quads of four such corners each, one after another, all with the same texture: the
    // same as drawing each on its own, for one look-up of the texture.
    void DrawQuads(const _D3DTLVERTEX* corners, int count);
    // Copies a named picture whose every texel is opaque into a rectangle of the screen, as
    // an untinted quad of it would draw it but without shading each pixel; false (nothing
    // drawn) when the picture has any transparency or cannot be copied.
    bool CopyOpaqueTexture(const std::string& name, const tagRECT& destination);
    // The box of a texture its quads are drawn within (0..1 across and down: left, top,
    // right, bottom); false when the box is the whole texture or near it.
    bool GetContentBox(unsigned glName, float box[4]) const;
    // What is drawn from BeginCachedLayer to EndCachedLayer becomes a picture of the
    // rectangle, kept between frames in the numbered slot and drawn again only when what
    // was drawn into it differs from the last time; the frame then draws the picture,
    // replacing what is under the rectangle. For layers that change now and then (a lit
    // stage), not every frame. The layer starts from black.
    void BeginCachedLayer(int slot, const tagRECT& rect);
    // A kept part of the frame that is drawn over what is under it, for a picture that
    // stands for seconds (a video screen): what is drawn from BeginStill to EndCachedLayer
    // must cover rect and replace what is under it there (opaque, untinted). It is kept as
    // the frame itself would draw it (a picture the size of the window, drawn with the
    // frame's own scene: the same pixels to the last bit) and drawn again only when what
    // was drawn differs; the frame takes rect from it, texel for pixel. What is drawn
    // outside rect (or its clip) is not shown: the caller draws that itself, clipped.
    // Drawn into the frame as it stands when the window is scaled, the shortcuts are off
    // or anything drawn would blend with what is under it.
    void BeginStill(int slot, const tagRECT& rect);
    void EndCachedLayer();
    // Draws what `draw` draws (a picture that covers `inside` opaquely) with `inside` kept
    // as a still in the slot and the rest of it drawn in every frame, clipped to the bands
    // around `inside` (and to the clip in force): each pixel as drawing it whole gives it.
    void DrawWithStill(int slot, const tagRECT& inside, const std::function<void()>& draw);
    // Draws a drawing that covers `parts` (count rectangles) opaquely and draws nothing
    // outside them (a window's frame, its rounded corners apart), with no place of its own
    // on screen: once the same drawing has stood for two frames in a row it is kept as a
    // still (see BeginStill) in one of kAnonymousStills pictures, found again by what it
    // draws, and the frame takes the parts from it. Drawn as it stands otherwise.
    void DrawKept(const tagRECT* parts, int count, const std::function<void()>& draw);
    static constexpr int kAnonymousStills = FrameReplay::kAnonymousStills;
    // Draws what `draw` draws for a window over `area` (a full-screen window: the screen):
    // once the same drawing has stood for two frames in a row it is kept as a picture in one
    // of kWindowStills, found again by what it draws, and the frame copies the area from it
    // instead of drawing it. Only a drawing whose pixels cannot depend on what is under it
    // is kept so: one that first covers the area with a clear or opaque copies and draws
    // everything else within them. Drawn as it stands otherwise.
    void DrawWindow(const tagRECT& area, const std::function<void()>& draw);
    static constexpr int kWindowStills = FrameReplay::kWindowStills;
    // A still no frame has drawn for this many frames gives up its picture.
    static constexpr unsigned kIdleStillFrames = FrameReplay::kIdleStillFrames;
    // How many times the kept layer or still in the slot has been drawn into its picture.
    unsigned GetLayerDraws(int slot) const { return replay_.LayerDraws(slot); }
    // Vertex-buffer vertices (0xAARRGGBB colours) as triangles, through an index list or
    // in order when indices is null.
    void DrawTriangles(const _D3DTLVERTEX* vertices, int vertexCount, const uint16_t* indices, int count);

    // Of textures with a see-through margin: the part that has anything to show, grown
    // for the filter, as a box (0..1 across and down) and as a convex outline of at most
    // kOutlineEdges sides (texels: the part where a * x + b * y >= c for every side). Quads
    // of them are drawn over that part only, since the rest changes no pixel.
    static constexpr int kOutlineEdges = TextureContentBox::kEdges;
    using ContentBox = TextureContentBox;

    // Frames flipped since the start, the clock of every idle rule; set by tests that run
    // the renderer for a very long time.
    uint64_t GetFrameCount() const { return display_.Frames(); }
    void SetFrameCount(uint64_t frames) { display_.SetFrames(frames); }

    static float W;
    static float H;
    static bool BInScene;
    static unsigned LastTexNum;

private:
    // Drawing into the frame begins its scene when none is open.
    void EnsureScene()
    {
        if (!BInScene)
            BeginRender();
    }

    unsigned scenes_ = 0;
    FILE* log_ = nullptr;
    int windowed_ = 1;
    RenderShortcuts shortcuts_;
    // The parts refer to each other: each is made before any of them is used.
    RenderDisplay display_;
    TextureCache textures_ {*this, display_, replay_};
    FrameReplay replay_ {display_, textures_, draw_, shortcuts_};
    DrawCalls draw_ {display_, textures_, replay_, shortcuts_};
};

// The renderer, for the life of the process.
D3DEngine* GetD3DEngine();

// Quads gathered to go to the renderer together, in the order they are added (a run of
// glyphs, a row of a window's frame): drawn as each would be alone (see DrawQuads), with
// the texture bound when the run is drawn. One run is filled at a time.
class QuadRun {
public:
    // The next quad's four corners (top-left, top-right, bottom-left, bottom-right), to be
    // filled in; a full run is drawn first.
    _D3DTLVERTEX* Next()
    {
        if (count_ == kMax)
            Draw();
        return quads_ + 4 * count_++;
    }
    // Draws the quads gathered so far and empties the run.
    void Draw()
    {
        if (count_ > 0)
            GetD3DEngine()->DrawQuads(quads_, count_);
        count_ = 0;
    }

private:
    static constexpr int kMax = 64;
    // Kept between runs (one at a time, on the one thread that draws): not cleared at each.
    static inline _D3DTLVERTEX quads_[4 * kMax];
    int count_ = 0;
};
