#pragma once
// The renderer's texture cache: pictures fetched by bare file name from the bitmap folders,
// decoded once, uploaded as rectangle textures, bound by name or GL name, and let go again
// when large and idle; with what drawing asks of each (opaque, one colour, content box).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class D3DEngine;
class FrameReplay;
class RenderDisplay;

// One cached texture: its decoded pixels (rows from the top, bytes red, green, blue,
// alpha), GL name (0 when it could not be decoded), size, requested name and file path.
struct GSurface {
    // A picture loaded from a file lets its pixels go once the driver holds its own copy;
    // they are read back from that copy when asked for (see TextureCache::SurfacePixels).
    mutable std::vector<uint8_t> pixels;
    // A large picture no frame has bound for a while gives its texture's memory back and
    // is loaded again from its file when next bound (see TextureCache::ReleaseIdle).
    mutable bool resident = true;
    mutable uint64_t lastUse = 0; // the frame it was last bound in
    unsigned glName = 0;
    int width = 0;
    int height = 0;
    std::string name;
    std::string path;
};

// Of textures with a see-through margin: the part that has anything to show, grown for the
// filter, as a box (0..1 across and down) and as a convex outline of at most kEdges sides
// (texels: the part where a * x + b * y >= c for every side). Quads of them are drawn over
// that part only, since the rest changes no pixel.
struct TextureContentBox {
    static constexpr int kEdges = 8;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool boxed = false; // the box itself leaves out enough to be worth it
    int edges = 0;
    float edge[kEdges][3] = {};
    // The outline's corners in texels, edge[i] running from corner[i] to the next.
    float corner[kEdges][2] = {};
};

// The texture cache of the renderer: loads, binds and releases idle pictures.
class TextureCache {
public:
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

    TextureCache(D3DEngine& log, const RenderDisplay& display, FrameReplay& replay);

    // Folders searched for pictures.
    void AddBitmapDirectory(const std::string& folder);
    void AddBitmapDirectories(const std::string& folder, bool inResources);
    const std::vector<std::string>& Folders() const { return folders_; }

    // Surfaces by request name (".dds" already made ".png") and by GL name.
    const GSurface* FindSurface(const std::string& exactName) const;
    const GSurface* SurfaceOf(unsigned glName) const;
    // The surface of a request name, loaded from the bitmap folders on first use; null
    // (reported once) when it is nowhere.
    const GSurface* FindOrLoad(const std::string& req);
    bool CreateTextureOnDemand(const std::string& name);
    bool FindTexture(const std::string& name, const std::string& folder, bool inResources);
    void CreateTexture(GSurface& surface, const std::string& path);
    // Loads it for good: never let go when idle or over the budget.
    void MakePermanent(const GSurface& surface);
    size_t Count() const { return surfaces_.size(); }
    unsigned PicturesRead() const { return picturesRead_; }

    // Binding: by request name (false, unbound, when it is nowhere) or by GL name (0:
    // untextured).
    bool Bind(const std::string& req);
    void BindName(unsigned glName);
    unsigned Bound() const { return bound_; }
    bool Textured() const { return texEnabled_; }
    void SetTextured(bool on) { texEnabled_ = on; }
    void Unbind() { bound_ = 0; }
    void ClearCurrentName() { currentName_.clear(); }
    const std::string& CurrentName() const { return currentName_; }
    float RedundantBinds() const { return redundantBinds_; }
    // The size of the texture bound last, 1 x 1 when it has none.
    void BoundSize(float& w, float& h);

    // What every quad asks of the bound texture, looked up once while the same texture
    // stays bound and no texture is made or freed.
    struct BoundFacts {
        unsigned texture = 0;
        unsigned textures = ~0u;
        bool opaque = false;
        const TextureContentBox* box = nullptr; // its content box, if it has one
    };
    const BoundFacts& Facts()
    {
        if (boundFacts_.texture != bound_ || boundFacts_.textures != changes_) {
            boundFacts_.texture = bound_;
            boundFacts_.textures = changes_;
            boundFacts_.opaque = opaque_.count(bound_) != 0;
            auto found = contentBoxes_.find(bound_);
            boundFacts_.box = found == contentBoxes_.end() ? nullptr : &found->second;
        }
        return boundFacts_;
    }
    bool IsOpaque(unsigned glName) const { return opaque_.count(glName) != 0; }
    // A picture made elsewhere (a kept layer) that is opaque, or no longer is.
    void MarkOpaque(unsigned glName, bool opaque);
    bool BoundPartColour(float u0, float v0, float u1, float v1, uint32_t& colour);
    bool BoundPartOpaque(float u0, float v0, float u1, float v1);
    bool GetContentBox(unsigned glName, float box[4]) const;

    // Textures made or freed, ever: a frame recorded with other pictures behind the same
    // names is not the same frame.
    unsigned Changes() const { return changes_; }
    void NoteChange() { ++changes_; }

    unsigned Upload(int width, int height, const uint8_t* rgba);
    unsigned UploadAlpha(int width, int height, const uint8_t* alpha);
    void AddManually(unsigned glName, int width, int height);
    void RemoveManually(unsigned glName);
    // Frees every picture loaded from a file (those registered by hand belong to their
    // makers); the records of those registered by hand, to register again.
    std::vector<GSurface> FreeFilePictures();

    bool GetTextureData(const char* name, int* width, int* height, const uint8_t** pixels);
    // A surface's pixels (rows from the top, RGBA), read back from its texture if they
    // were let go; empty when it has none (no texture, or registered by hand).
    const std::vector<uint8_t>& SurfacePixels(const GSurface& surface);
    // The decoded pixels the surface was made from in this frame, handed over (empty when
    // they are not kept).
    std::vector<uint8_t> TakeLoadedPixels(const GSurface& surface);
    // The copy is all that is drawn of it from now on: its pixels go now, its picture once
    // the frame is drawn.
    void LetPictureGoAfterFrame(const GSurface& surface, bool copied);

    // Bound now (or preloaded): loaded again if it had been let go, and counted as used.
    void NoteUse(unsigned glName);
    // Once a frame is drawn: frees what waited for it.
    void AfterFrame();
    // Lets go of large pictures not bound for kIdleFrames.
    void ReleaseIdle();

private:
    void AddSurface(std::unique_ptr<GSurface> surface);
    void IndexSurfaces();
    void ReportMissing(const std::string& name);
    void BindNamed(const GSurface& surface);
    void FreePending();
    void ReadTexture(unsigned name, std::vector<uint8_t>& rgba);
    void Release(const GSurface& surface);
    void KeepWithinBudget(const GSurface& loaded);
    void MakeResident(const GSurface& surface);
    void NoteContentBox(unsigned name, int width, int height, const uint8_t* rgba);
    // What the texels a part of a texture can give have in common: one colour, full alpha.
    struct PartFacts {
        bool known = false;
        bool oneColour = false;
        bool opaque = false;
        uint32_t colour = 0;
    };
    const PartFacts& BoundPart(float u0, float v0, float u1, float v1);

    D3DEngine& log_;
    const RenderDisplay& display_;
    FrameReplay& replay_;
    std::vector<std::string> folders_;
    std::vector<std::unique_ptr<GSurface>> surfaces_;
    // Where the first surface of each GL name and of each name is in surfaces_: looked up
    // by every draw, so kept beside the list rather than searched for.
    std::unordered_map<unsigned, size_t> firstByGlName_;
    std::unordered_map<std::string, size_t> firstByName_;
    std::set<std::string> missing_;
    std::map<unsigned, const GSurface*> releasable_; // large file pictures by GL name
    std::string currentName_;
    unsigned bound_ = 0;     // GL name bound on the rectangle target now
    bool texEnabled_ = true; // the rectangle target is enabled
    float redundantBinds_ = 0.0f;
    unsigned changes_ = 0;
    unsigned picturesRead_ = 0;
    BoundFacts boundFacts_;
    // The size BoundSize answers, kept for the texture and name bound last.
    struct SizeLookup {
        unsigned glName = 0;
        std::string name;
        size_t surfaces = 0;
        unsigned textures = ~0u;
        size_t first = ~size_t(0);
    };
    SizeLookup sizeLookup_;
    // Frame and texture of the last NoteUse that found the texture in place.
    unsigned notedTexture_ = 0, notedTextures_ = ~0u;
    uint64_t notedFrame_ = ~uint64_t(0);
    std::vector<unsigned> pendingFrees_;      // textures freed while the frame still uses them
    std::vector<unsigned> releaseAfterFrame_; // large pictures to let go once it is drawn
    std::set<unsigned> opaque_;               // textures with full alpha in every texel
    // By texture and part, kept until that texture's picture changes.
    std::map<unsigned, std::map<std::array<float, 4>, PartFacts>> partFacts_;
    std::map<unsigned, TextureContentBox> contentBoxes_;
    // The decoded pixels of the opaque picture loaded last, kept until the frame is drawn:
    // a copy of it made in that frame (a full-screen picture is copied the frame it is
    // first shown) is laid out from them instead of read back from the driver. Valid while
    // no texture has changed since (changes_ then was `changes`).
    struct LoadedPixels {
        unsigned glName = 0;
        unsigned changes = 0;
        std::vector<uint8_t> rgba;
    };
    LoadedPixels loaded_;
};
