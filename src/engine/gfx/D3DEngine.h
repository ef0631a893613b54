#pragma once
// The game's one renderer: display and GL context, the frame bracket, the texture cache by
// file name, and the immediate-mode drawing calls. Coordinates are screen pixels with the
// origin at the top left; packed colours have red in the low byte.
#include "engine/V2.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/FrameRecord.h"
#include "port/Rect.h"
#include "engine/gfx/MainWindow.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

class BaseSprite;
class SmartTexture;
struct IDirect3DVertexBuffer8;

// One cached texture: its decoded pixels (rows from the top, bytes red, green, blue,
// alpha), GL name (0 when it could not be decoded), size, requested name and file path.
struct GSurface {
    // A picture loaded from a file lets its pixels go once the driver holds its own copy;
    // they are read back from that copy when asked for (see D3DEngine::SurfacePixels).
    mutable std::vector<uint8_t> pixels;
    // A large picture no frame has bound for a while gives its texture's memory back and
    // is loaded again from its file when next bound (see D3DEngine::ReleaseIdleTextures).
    mutable bool resident = true;
    mutable unsigned lastUse = 0; // the frame it was last bound in
    unsigned glName = 0;
    int width = 0;
    int height = 0;
    std::string name;
    std::string path;
};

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
    int GetScreenWidth() const { return width_; }
    int GetScreenHeight() const { return height_; }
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
    void SetAdditiveBlend(bool additive) { additive_ = additive; }
    bool IsAdditiveBlend() const { return additive_; }
    // Clips what is drawn next to a rectangle of the screen (null: the whole screen again).
    // A software driver pays for every pixel it shades, so a layer that would be hidden
    // outside a rectangle is better not shaded there at all. Every frame starts unclipped.
    void SetClipRect(const tagRECT* rect);
    // Until ClearOccluder (or the next frame), quads and triangles leave out the inside of
    // a sprite's quad (top-left, top-right, bottom-left, bottom-right) that the caller
    // draws later in the frame, untinted and with normal blending, with the texture named:
    // its pixels would be shaded only to be painted over. False (nothing left out) unless
    // that texture is opaque in every texel and the quad is convex.
    bool SetOccluder(const _D3DTLVERTEX* corners, unsigned glName);
    void ClearOccluder() { occluderEdges_ = 0; }
    // Shortcuts that draw the same pixels for less work: an opaque picture shown texel for
    // pixel, untinted and upright, at the start of a frame is copied into it as memory
    // instead of being shaded pixel by pixel, and the driver is left its own faster ways
    // for shapes of one colour and pictures shown texel for pixel, primitives go to it as
    // vertex arrays (see FrameRecord), and frames that come back are copied from kept
    // pictures (see kKeptPictures). On unless turned off; tests draw a scene both ways and
    // compare the frames pixel for pixel.
    void SetShortcuts(bool on);
    bool GetShortcuts() const { return shortcuts_; }
    void ToGDI() {}
    void RestoreSurfaces() {}
    void ReleaseAllSurfaces() {}
    void DebugOut(const char* text);
    void SetLogStream(FILE* stream) { log_ = stream; }
    void D3DEngineError(int code, const char* text);
    void Release();
    static void SetDisplaySettingReader(DisplaySettingReader reader);

    unsigned GetSceneCount() const { return scenes_; }
    // Frames flipped that were the same as the picture on screen, so were neither drawn
    // nor presented again.
    unsigned GetUnchangedFrames() const { return unchangedFrames_; }
    // Frames presented by copying a kept picture of an earlier frame instead of drawing it
    // (see kKeptPictures).
    unsigned GetKeptFrames() const { return keptFrames_; }
    // Vertices recorded so far in this frame (kept layers apart): what the driver will shade.
    size_t GetRecordedVertices() const { return frame_.VertexCount(); }
    float GetRedundantBinds() const { return redundantBinds_; }

    // Pictures from files of kReleasableBytes and more in the driver (a full-screen
    // backdrop is 3 MB, a portrait a quarter of a megabyte) are kept only while in use:
    // one not bound for kIdleFrames is emptied, and filled again from its file, under the
    // same GL name, when next bound or looked at. Together they hold at most
    // kResidentBudget: loading one beyond it first lets go of those bound longest ago and
    // not in the last kRecentFrames (so never one the frame being drawn uses), so a screen
    // left quickly does not keep its pictures while the next one loads its own.
    static constexpr size_t kReleasableBytes = 1u << 16;
    static constexpr unsigned kIdleFrames = 300;
    static constexpr size_t kResidentBudget = 12u << 20;
    static constexpr unsigned kRecentFrames = 2;

    // A screen that goes back and forth between a few pictures (a blinking caret) would be
    // drawn afresh at every change. With the shortcuts, a frame that brings back the one
    // presented before the last is kept as a picture once drawn, up to kKeptPictures of
    // them; a later frame the same as a kept one (same drawing, same textures, same window
    // size) is copied from it whole instead of drawn again. A picture not used for
    // kIdleFrames is let go.
    static constexpr int kKeptPictures = 2;

    // Textures by name.
    void AddBitmapDirectory(const std::string& folder);
    void AddBitmapDirectories(const std::string& folder, bool inResources);
    const std::vector<std::string>& GetBitmapDirectories() const { return folders_; }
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
    unsigned GetPicturesRead() const { return picturesRead_; }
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
    size_t TextureCount() const { return surfaces_.size(); }
    // How many copies of opaque pictures laid out for copying into the frame it holds.
    size_t CopyCount() const { return copySources_.size(); }
    void ClearLastTexture() { currentName_.clear(); }
    const std::string& GetCurrentTextureName() const { return currentName_; }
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
    void ClearArea(const tagRECT& rect) { FillRect(rect, 0xFF000000u); }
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
    void SetOpaquePart(bool on) { opaquePart_ = on; }
    unsigned GetBoundTexture() const { return bound_; }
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
    static constexpr int kAnonymousStills = 4;
    // A still no frame has drawn for this many frames gives up its picture.
    static constexpr unsigned kIdleStillFrames = 64;
    // How many times the kept layer or still in the slot has been drawn into its picture.
    unsigned GetLayerDraws(int slot) const
    {
        const auto found = layers_.find(slot);
        return found == layers_.end() ? 0u : found->second.version;
    }
    // Vertex-buffer vertices (0xAARRGGBB colours) as triangles, through an index list or
    // in order when indices is null.
    void DrawTriangles(const _D3DTLVERTEX* vertices, int vertexCount, const uint16_t* indices, int count);

    // Of textures with a see-through margin: the part that has anything to show, grown
    // for the filter, as a box (0..1 across and down) and as a convex outline of at most
    // kOutlineEdges sides (texels: the part where a * x + b * y >= c for every side). Quads
    // of them are drawn over that part only, since the rest changes no pixel.
    static constexpr int kOutlineEdges = 8;
    struct ContentBox {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool boxed = false; // the box itself leaves out enough to be worth it
        int edges = 0;
        float edge[kOutlineEdges][3] = {};
    };

    static float W;
    static float H;
    static bool BInScene;
    static unsigned LastTexNum;

private:
    void ApplyFixedState();
    void SetProjection();
    // The scene's viewport in the drawable, origin bottom left.
    void CurrentViewport(int viewport[4]) const;
    DrawTextureState TextureState()
    {
        const bool opaque = BoundFacts().opaque || (opaquePart_ && texEnabled_ && shortcuts_);
        return {texEnabled_, pointFilter_, bound_, opaque, additive_, clipped_,
                {clip_.left, clip_.top, clip_.right, clip_.bottom}};
    }
    // What every quad asks of the bound texture, looked up once while the same texture
    // stays bound and no texture is made or freed (textureChanges_).
    struct BoundTextureFacts {
        unsigned texture = 0;
        unsigned textures = ~0u;
        bool opaque = false;
        const ContentBox* box = nullptr; // its content box, if it has one
    };
    BoundTextureFacts boundFacts_;
    const BoundTextureFacts& BoundFacts()
    {
        if (boundFacts_.texture != bound_ || boundFacts_.textures != textureChanges_) {
            boundFacts_.texture = bound_;
            boundFacts_.textures = textureChanges_;
            boundFacts_.opaque = opaqueTextures_.count(bound_) != 0;
            auto found = contentBoxes_.find(bound_);
            boundFacts_.box = found == contentBoxes_.end() ? nullptr : &found->second;
        }
        return boundFacts_;
    }
    // The size TextureSize answers, kept for the texture and name bound last.
    struct SizeLookup {
        unsigned glName = 0;
        std::string name;
        size_t surfaces = 0;
        unsigned textures = ~0u;
        size_t first = ~size_t(0);
    };
    SizeLookup sizeLookup_;
    // Frame and texture of the last NoteTextureUse that found the texture in place.
    unsigned notedTexture_ = 0, notedFrame_ = ~0u, notedTextures_ = ~0u;
    void BeginPrimitive(DrawOp primitive);
    // A frame that is never flipped (a long loading step) must not hold its vertices for
    // ever: past this many, the next primitive begun draws them now.
    static constexpr size_t kMaxRecordedVertices = size_t(1) << 22;
    bool RecordFull() const { return record_ == &frame_ && frame_.VertexCount() > kMaxRecordedVertices; }
    void FillScreenWithBound();
    void AddVertex(float x, float y, float u, float v, uint32_t colour);
    void Strip(const float (*points)[2], int count, uint32_t colour);
    // A convex polygon (corners in order) as quads or triangles of the open primitive,
    // less what the occluder hides.
    void AddPolygon(const _D3DTLVERTEX* corners, int count, bool quads, float tw, float th);
    void AddConvex(const _D3DTLVERTEX* corners, int count, bool quads, float tw, float th);
    // Whether the frame drawn since the last flip must be drawn and presented; fresh tells
    // whether its picture differs from the one on screen.
    bool FrameChanged(bool& fresh);
    void FreePendingTextures();
    void ReportMissingTexture(const std::string& name);
    // The surface of a request name, loaded from the bitmap folders on first use; null
    // (reported once) when it is nowhere.
    const GSurface* FindOrLoadSurface(const std::string& req);
    void BindNamed(const GSurface& surface);
    // The framebuffer that holds a copy of an opaque surface for copying it into the frame
    // (made on first use), 0 when it cannot be made. Once it is made the picture itself may
    // be let go after the frame, when nothing but the copy is expected to draw it.
    unsigned CopySource(const GSurface& surface, bool letPictureGo);
    void FreeCopySource(unsigned glName);
    // Whether a frame or layer kept for comparison copies from the framebuffer.
    bool CopiesFrom(unsigned framebuffer) const;
    // A quad (corners as DrawQuad's) recorded as a copy of its picture's part when that
    // gives the same pixels as shading it; false when it does not or cannot.
    bool CopyQuad(const _D3DTLVERTEX* corners, float tw, float th);
    // A surface's pixels (rows from the top, RGBA), read back from its texture if they
    // were let go; empty when it has none (no texture, or registered by hand).
    const std::vector<uint8_t>& SurfacePixels(const GSurface& surface);
    // The whole picture of a texture, into rgba (sized for it by the caller); the bound
    // texture stays bound.
    void ReadTexture(unsigned name, std::vector<uint8_t>& rgba);
    void TextureSize(float& w, float& h);
    // Large pictures' comings and goings (see kReleasableBytes).
    void NoteTextureUse(unsigned glName);
    void ReleaseIdleTextures();
    void ReleaseTexture(const GSurface& surface);
    void KeepWithinBudget(const GSurface& loaded);
    void MakeResident(const GSurface& surface);
    std::map<unsigned, const GSurface*> releasable_; // large file pictures by GL name

    unsigned scenes_ = 0;
    std::vector<std::string> folders_;
    FILE* log_ = nullptr;
    int windowed_ = 1;
    std::vector<std::unique_ptr<GSurface>> surfaces_;
    // Where the first surface of each GL name and of each name is in surfaces_: looked up
    // by every draw, so kept beside the list rather than searched for.
    std::unordered_map<unsigned, size_t> firstByGlName_;
    std::unordered_map<std::string, size_t> firstByName_;
    void AddSurface(std::unique_ptr<GSurface> surface);
    void IndexSurfaces();
    // The surface of a GL name (the first of that name), or null.
    const GSurface* SurfaceOf(unsigned glName) const;
    std::set<std::string> missing_;
    std::string currentName_;
    int width_ = 0;
    int height_ = 0;
    float redundantBinds_ = 0.0f;
    float frames_ = 0.0f;
    bool pointFilter_ = false;
    bool additive_ = false;
    bool clipped_ = false;
    tagRECT clip_ {};
    // The occluder's sides, each keeping a * x + b * y >= c inside, and its bounds.
    float occluder_[4][3] = {};
    int occluderEdges_ = 0;
    float occluderBox_[4] = {}; // left, top, right, bottom
    unsigned bound_ = 0;     // GL name bound on the rectangle target now
    bool texEnabled_ = true; // the rectangle target is enabled
    MainWindowRef window_ = nullptr;
    FrameRecord frame_;             // drawn since the last flip
    FrameRecord shown_;             // the picture on screen
    FrameRecord before_;            // the picture presented before it
    struct KeptPicture {
        FrameRecord record; // what was drawn into it
        unsigned textures = ~0u;
        unsigned framebuffer = 0, texture = 0;
        int width = 0, height = 0; // of the drawable
        unsigned lastUse = 0;
    };
    std::array<KeptPicture, kKeptPictures> kept_;
    unsigned keptFrames_ = 0;
    unsigned picturesRead_ = 0;
    // Copies the kept picture of the frame into the back buffer; false when none is kept.
    bool DrawKeptPicture();
    // Keeps the back buffer's picture of the frame just drawn.
    void KeepPicture();
    void FreeKeptPicture(KeptPicture& kept);
    // A rectangle texture laid out as the window's buffer (w x h, blank) with a framebuffer
    // drawing into it; left bound. False, with nothing made, when the driver cannot draw there.
    static bool NewWindowLaidOutTarget(int w, int h, unsigned& texture, unsigned& framebuffer);
    // Deletes such a texture and framebuffer (either may be 0) and zeroes both names.
    static void DeleteTarget(unsigned& texture, unsigned& framebuffer);
    void ReleaseIdleKeptPictures();
    // Paints the rows a frame's clear leaves uncovered by the copies after it (see
    // FrameRecord::Replay): copied from a picture of the clear's colour, let go when
    // unused for kIdleFrames.
    class WindowBands : public BandPainter {
    public:
        explicit WindowBands(D3DEngine& engine) : engine_(engine) {}
        void DrawableSize(int& w, int& h) const override;
        bool PaintBand(int top, int bottom, uint32_t colour) override;
        void FreeIfIdle();

    private:
        bool Prepare(int width, int rows, uint32_t colour);
        void Free();
        D3DEngine& engine_;
        unsigned framebuffer_ = 0, texture_ = 0;
        int width_ = 0, height_ = 0;
        uint32_t colour_ = 0;
        unsigned lastUse_ = 0;
    };
    WindowBands bands_ {*this};
    unsigned textureChanges_ = 0;   // textures made or freed, ever
    unsigned shownTextures_ = ~0u;  // textureChanges_ when shown_ was presented
    bool mustPresent_ = true;       // the screen no longer shows shown_
    unsigned unchangedFrames_ = 0;
    std::vector<unsigned> pendingFrees_; // textures freed while the frame still uses them
    std::vector<unsigned> releaseAfterFrame_; // large pictures to let go once it is drawn
    std::set<unsigned> opaqueTextures_;  // textures with full alpha in every texel
    // What the texels a part of a texture can give have in common: one colour, full alpha.
    struct PartFacts {
        bool known = false;
        bool oneColour = false;
        bool opaque = false;
        uint32_t colour = 0;
    };
    // By texture and part, kept until that texture's picture changes.
    std::map<unsigned, std::map<std::array<float, 4>, PartFacts>> partFacts_;
    const PartFacts& BoundPart(float u0, float v0, float u1, float v1);
    bool opaquePart_ = false;
    std::map<unsigned, ContentBox> contentBoxes_;
    void NoteContentBox(unsigned name, int width, int height, const uint8_t* rgba);
    // Copies of opaque pictures laid out for copying into the window, by the picture's GL
    // name; like large pictures, a copy no frame has drawn for kIdleFrames is freed.
    struct CopySourceRecord {
        unsigned framebuffer = 0, texture = 0;
        size_t bytes = 0;
        unsigned lastUse = 0;
    };
    std::map<unsigned, CopySourceRecord> copySources_;
    // The decoded pixels of the opaque picture loaded last, kept until the frame is drawn:
    // a copy of it made in that frame (a full-screen picture is copied the frame it is
    // first shown) is laid out from them instead of read back from the driver. Valid while
    // no texture has changed since (textureChanges_ then was `changes`).
    struct KeptPixels {
        unsigned glName = 0;
        unsigned changes = 0;
        std::vector<uint8_t> rgba;
    };
    KeptPixels keptPixels_;
    // The picture's pixels laid out as the window's buffer (see CopySource); empty when
    // it has none.
    std::vector<uint8_t> WindowLaidOutPixels(const GSurface& surface);
    bool shortcuts_ = true;
    // A picture kept between frames: what was drawn into it, its texture and framebuffer.
    struct CachedLayer {
        FrameRecord drawn;     // what the picture shows
        FrameRecord recording; // what is being drawn into it this frame
        tagRECT rect {};
        unsigned texture = 0, framebuffer = 0;
        int width = 0, height = 0;
        unsigned textures = ~0u; // textureChanges_ when it was drawn
        uint32_t version = 0;
        bool still = false;     // kept at its place in a picture of the whole window
        unsigned lastUse = 0;   // frames_ when it was last drawn in a frame
    };
    std::map<int, CachedLayer> layers_;
    CachedLayer* openLayer_ = nullptr;
    FrameRecord* record_ = &frame_; // where drawing is recorded now
    void OpenLayer(int slot, const tagRECT& rect, bool still);
    void DrawLayer(CachedLayer& layer);
    // Whether a still's picture of the drawing gives exactly the pixels the frame would.
    bool StillExact(const FrameRecord& drawing) const;
    // What the frame shows of a rectangle: the part of it on screen and inside the clip.
    tagRECT Shown(const tagRECT& rect) const;
    // Starts a recording apart, from black, with the frame's own scene (a still's picture).
    void StartWindowRecord(FrameRecord& record) const;
    // Adds what a drawing recorded apart draws to the frame.
    void AppendToFrame(const FrameRecord& drawing);
    // Adds a copy of the parts of a still's picture to the frame.
    void CopyStillParts(CachedLayer& still, const tagRECT* parts, int count);
    // What DrawKept records, and the drawings it was given this frame and the last that
    // no still holds.
    FrameRecord keptDrawing_;
    bool recordingKept_ = false;
    std::vector<FrameRecord> unkeptNow_, unkeptBefore_;
    CachedLayer* StillFor(const FrameRecord& drawing);
    // Frees the window-sized pictures of stills not drawn for a while.
    void ReleaseIdleStills();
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
