// The renderer's texture cache: textures fetched by bare file name from the bitmap
// folders, decoded once, uploaded as rectangle textures and kept for the run.
#include "engine/gfx/D3DEngine.h"

#include "dds/DDSDecoder.h"
#include "engine/GDebugEngine.h"
#include "engine/gfx/GLHeaders.h"
#include "port/FileFind.h"
#include "port/MacFile.h"
#include "port/Report.h"
#include "port/sdl/ImageDecode.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

std::string TextureRequestName(const std::string& name)
{
    size_t at = name.find(".dds");
    if (at == std::string::npos)
        return name;
    return name.substr(0, at) + ".png";
}

namespace {

// The part two rectangles share (empty, right <= left or bottom <= top, when none).
tagRECT Intersection(const tagRECT& a, const tagRECT& b)
{
    return tagRECT {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const tagRECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A new rectangle texture, bound, clamped at its edges and sampled with the given filter.
GLuint NewRectangleTexture(GLint filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_RECTANGLE, name);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MAG_FILTER, filter);
    return name;
}

// Gives the bound texture storage laid out as the window's own buffer: four bytes a texel,
// blue first. Only then is a copy of it into the window a plain copy of memory in a
// software driver; any other layout (or rows in the other order) makes the copy a textured
// polygon shaded pixel by pixel. A sized internal format would let the driver choose its
// preferred order (Mesa keeps GL_RGBA8 red first); the unsized one with blue-first bytes
// keeps them in the order given.
void WindowLaidOutTexture(GLenum target, int width, int height, const void* pixels)
{
    glTexImage2D(target, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

bool ResourceFolder(const std::string& folder, std::string& out)
{
    char buffer[2048];
    if (!BuildMacResourceDirPath(buffer, sizeof buffer, folder.c_str()))
        return false;
    out = buffer;
    return true;
}

// Replaces the picture of a rectangle texture, then binds the given one again.
void FillRectangle(unsigned name, GLint internalFormat, int w, int h, GLenum format, const void* data, unsigned rebind)
{
    glBindTexture(GL_TEXTURE_RECTANGLE, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_RECTANGLE, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, data);
    glBindTexture(GL_TEXTURE_RECTANGLE, rebind);
}

// A picture file's pixels (rows from the top, RGBA): DDS, or PNG, JPEG and BMP; false (the
// failure logged) when it cannot be read.
bool DecodePicture(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba)
{
    if (path.find(".dds") != std::string::npos) {
        FILE* f = std::fopen(path.c_str(), "rb");
        DDSImage image;
        bool ok = f && loadDDS(f, nullptr, 0, image);
        if (f)
            std::fclose(f);
        if (!ok) {
            GetD3DEngine()->DebugOut("Couldn't load texture");
            GetDebug()->DebugOut("Couldn't load texture " + path);
            return false;
        }
        w = image.width;
        h = image.height;
        rgba = std::move(image.rgba);
        return true;
    }
    if (!DecodeImageFile(path, w, h, rgba)) {
        GetDebug()->DebugOut("Couldn't decode texture " + path);
        return false;
    }
    return true;
}

// Sub-folder names of a folder (given with its trailing "/"), in the port layer's listing
// order - case-insensitive, as for every other listing - without those beginning with ".".
std::vector<std::string> SubFolders(const std::string& dir)
{
    std::vector<std::string> names;
    CFileFind find;
    if (!find.FindFile(dir + "*.*"))
        return names;
    while (!find.IsDone())
        if (find.FindNextFile() && find.IsDirectory() && find.GetFileName()[0] != '.')
            names.push_back(find.GetFileName());
    return names;
}

} // namespace

void D3DEngine::AddBitmapDirectory(const std::string& folder)
{
    // A display restart registers the same folders again; searching them twice is waste.
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
    // A new folder may hold what was missing before.
    missing_.clear();
}

void D3DEngine::AddBitmapDirectories(const std::string& folder, bool inResources)
{
    AddBitmapDirectory(folder);
    std::string listed = folder + "/";
    if (inResources && !ResourceFolder(folder, listed))
        return;
    for (const std::string& sub : SubFolders(listed))
        AddBitmapDirectories(folder + "/" + sub, inResources);
}

const GSurface* D3DEngine::FindSurface(const std::string& exactName) const
{
    // Textures added by hand (the system fonts' glyph pictures) have no name: an empty name
    // must not find one of them.
    if (exactName.empty())
        return nullptr;
    auto found = firstByName_.find(exactName);
    return found == firstByName_.end() ? nullptr : surfaces_[found->second].get();
}

const GSurface* D3DEngine::SurfaceOf(unsigned glName) const
{
    auto found = firstByGlName_.find(glName);
    return glName == 0 || found == firstByGlName_.end() ? nullptr : surfaces_[found->second].get();
}

void D3DEngine::AddSurface(std::unique_ptr<GSurface> surface)
{
    const size_t at = surfaces_.size();
    if (surface->glName)
        firstByGlName_.try_emplace(surface->glName, at);
    if (!surface->name.empty())
        firstByName_.try_emplace(surface->name, at);
    surfaces_.push_back(std::move(surface));
}

void D3DEngine::IndexSurfaces()
{
    firstByGlName_.clear();
    firstByName_.clear();
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        if (surfaces_[i]->glName)
            firstByGlName_.try_emplace(surfaces_[i]->glName, i);
        if (!surfaces_[i]->name.empty())
            firstByName_.try_emplace(surfaces_[i]->name, i);
    }
}

void D3DEngine::ReportMissingTexture(const std::string& name)
{
    // Remembered, so the search, the log line and the alert happen once per name.
    missing_.insert(name);
    std::string text = "Failed to locate texture: " + name;
    GetDebug()->DebugOut(text);
    if (IsNonInteractive())
        DebugOut(text.c_str());
    else
        D3DEngineError(0, text.c_str());
}

const GSurface* D3DEngine::FindOrLoadSurface(const std::string& req)
{
    if (const GSurface* s = FindSurface(req))
        return s;
    if (req.empty() || missing_.count(req))
        return nullptr;
    if (CreateTextureOnDemand(req))
        if (const GSurface* s = FindSurface(req))
            return s;
    ReportMissingTexture(req);
    return nullptr;
}

unsigned D3DEngine::GetTexture(const std::string& name)
{
    const GSurface* s = FindOrLoadSurface(TextureRequestName(name));
    return s ? s->glName : 0;
}

bool D3DEngine::Preload(const std::string& name, bool copied)
{
    if (!window_)
        return false;
    const GSurface* s = FindOrLoadSurface(TextureRequestName(name));
    if (!s || !s->glName)
        return false;
    if (copied && opaqueTextures_.count(s->glName)) {
        // The copy is all that is drawn of it: with one made already, the picture itself
        // is not read again.
        if (auto found = copySources_.find(s->glName); found != copySources_.end()) {
            found->second.lastUse = unsigned(frames_);
            return true;
        }
        NoteTextureUse(s->glName);
        CopySource(*s, true);
        return true;
    }
    NoteTextureUse(s->glName); // read again if it had been let go
    return true;
}

unsigned D3DEngine::GetPermanentTexture(const std::string& name)
{
    const GSurface* s = FindOrLoadSurface(TextureRequestName(name));
    if (!s)
        return 0;
    MakeResident(*s);
    releasable_.erase(s->glName);
    return s->glName;
}

void D3DEngine::BindNamed(const GSurface& surface)
{
    SetTexture(0, surface.glName);
    currentName_ = surface.name.substr(0, 255);
}

bool D3DEngine::SetTexture(const std::string& name)
{
    std::string req = TextureRequestName(name);
    if (!BInScene)
        BeginRender();
    if (!currentName_.empty() && req == currentName_) {
        redundantBinds_ += 1.0f;
        return true;
    }
    const GSurface* s = FindOrLoadSurface(req);
    if (!s) {
        // Never leave the previous picture bound: the caller's quad is drawn untextured.
        SetTexture(0, 0u);
        return false;
    }
    BindNamed(*s);
    return true;
}

void D3DEngine::SetTexture(int, unsigned glName)
{
    currentName_.clear();
    // Recorded for the frame's primitives; GL sees it when the frame is drawn.
    texEnabled_ = glName != 0;
    if (glName) {
        bound_ = glName;
        LastTexNum = glName;
        NoteTextureUse(glName);
    }
}

void D3DEngine::NoteTextureUse(unsigned glName)
{
    // Bound again in the same frame, with no texture made or freed since: in place already.
    if (glName == notedTexture_ && unsigned(frames_) == notedFrame_ && textureChanges_ == notedTextures_)
        return;
    notedTexture_ = glName;
    notedFrame_ = unsigned(frames_);
    notedTextures_ = textureChanges_;
    auto found = releasable_.find(glName);
    if (found == releasable_.end())
        return;
    found->second->lastUse = unsigned(frames_);
    MakeResident(*found->second);
}

void D3DEngine::ReleaseIdleTextures()
{
    const unsigned now = unsigned(frames_);
    for (const auto& [glName, surface] : releasable_)
        if (surface->resident && now - surface->lastUse >= kIdleFrames)
            ReleaseTexture(*surface);
    std::vector<unsigned> idle;
    for (const auto& [glName, copy] : copySources_)
        if (now - copy.lastUse >= kIdleFrames)
            idle.push_back(glName);
    for (unsigned glName : idle)
        FreeCopySource(glName);
}

void D3DEngine::ReleaseTexture(const GSurface& surface)
{
    if (!surface.resident || !releasable_.count(surface.glName))
        return;
    // One texel in its place: the driver frees the storage of a replaced picture at
    // once, where an empty one would keep it until the texture is drawn again.
    const uint8_t clear[4] = {0, 0, 0, 0};
    FillRectangle(surface.glName, GL_RGBA, 1, 1, GL_RGBA, clear, bound_);
    partFacts_.erase(surface.glName);
    std::vector<uint8_t>().swap(surface.pixels);
    surface.resident = false;
}

void D3DEngine::KeepWithinBudget(const GSurface& loaded)
{
    const auto bytes = [](const GSurface& s) { return size_t(s.width) * size_t(s.height) * 4; };
    size_t held = 0;
    for (const auto& [glName, surface] : releasable_)
        if (surface->resident)
            held += bytes(*surface);
    const unsigned now = unsigned(frames_);
    while (held > kResidentBudget) {
        const GSurface* oldest = nullptr;
        for (const auto& [glName, surface] : releasable_)
            if (surface->resident && surface != &loaded && now - surface->lastUse >= kRecentFrames &&
                (!oldest || now - surface->lastUse > now - oldest->lastUse))
                oldest = surface;
        if (!oldest)
            return; // all in use by this frame: over the budget rather than drawn wrong
        held -= bytes(*oldest);
        ReleaseTexture(*oldest);
    }
}

void D3DEngine::MakeResident(const GSurface& surface)
{
    if (surface.resident)
        return;
    surface.resident = true;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Same size as before, or the texture stays empty: the callers laid out for that size.
    const bool read = DecodePicture(surface.path, w, h, rgba);
    picturesRead_ += read ? 1u : 0u;
    if (!read || w != surface.width || h != surface.height) {
        GetDebug()->DebugOut("Couldn't reload texture " + surface.path);
        return;
    }
    FillRectangle(surface.glName, GL_RGBA, w, h, GL_RGBA, rgba.data(), bound_);
    ++textureChanges_;
    partFacts_.erase(surface.glName);
    KeepWithinBudget(surface);
}

const D3DEngine::PartFacts& D3DEngine::BoundPart(float u0, float v0, float u1, float v1)
{
    PartFacts& facts = partFacts_[bound_][{u0, v0, u1, v1}];
    if (facts.known)
        return facts;
    facts.known = true;
    glBindTexture(GL_TEXTURE_RECTANGLE, bound_);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<uint8_t> rgba(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
    if (!rgba.empty())
        ReadTexture(bound_, rgba);
    // A filtered sample reads the texels whose centres lie within one texel of it: a
    // texel more on each side of the part, as far as the picture goes.
    const int x0 = std::max(0, int(std::floor(u0 * float(w))) - 1), x1 = std::min(w - 1, int(std::ceil(u1 * float(w))));
    const int y0 = std::max(0, int(std::floor(v0 * float(h))) - 1), y1 = std::min(h - 1, int(std::ceil(v1 * float(h))));
    if (rgba.empty() || x0 > x1 || y0 > y1)
        return facts;
    const auto texel = [&](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    facts.colour = texel(x0, y0);
    facts.oneColour = facts.opaque = true;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint32_t t = texel(x, y);
            facts.oneColour = facts.oneColour && t == facts.colour;
            facts.opaque = facts.opaque && (t >> 24) == 255;
        }
    return facts;
}

bool D3DEngine::BoundPartColour(float u0, float v0, float u1, float v1, uint32_t& colour)
{
    if (!window_ || !bound_ || !texEnabled_)
        return false;
    const PartFacts& facts = BoundPart(u0, v0, u1, v1);
    if (!facts.oneColour)
        return false;
    colour = facts.colour;
    return true;
}

bool D3DEngine::BoundPartOpaque(float u0, float v0, float u1, float v1)
{
    return window_ && bound_ && texEnabled_ && BoundPart(u0, v0, u1, v1).opaque;
}

bool D3DEngine::GetTextureData(const char* name, int* width, int* height, const uint8_t** pixels)
{
    const GSurface* match = nullptr;
    if (name) {
        match = FindSurface(TextureRequestName(name));
    } else {
        // The first surface either of the GL name bound last or of the name bound last.
        size_t first = surfaces_.size();
        if (auto found = firstByGlName_.find(LastTexNum); LastTexNum && found != firstByGlName_.end())
            first = found->second;
        if (auto found = firstByName_.find(currentName_); !currentName_.empty() && found != firstByName_.end())
            first = std::min(first, found->second);
        if (first < surfaces_.size())
            match = surfaces_[first].get();
    }
    if (!match)
        return false;
    if (width)
        *width = match->width;
    if (height)
        *height = match->height;
    if (pixels) {
        const std::vector<uint8_t>& data = SurfacePixels(*match);
        *pixels = data.empty() ? nullptr : data.data();
    }
    return true;
}

const std::vector<uint8_t>& D3DEngine::SurfacePixels(const GSurface& surface)
{
    MakeResident(surface);
    if (surface.pixels.empty() && surface.glName && !surface.path.empty() && surface.width > 0 &&
        surface.height > 0) {
        surface.pixels.resize(size_t(surface.width) * size_t(surface.height) * 4);
        ReadTexture(surface.glName, surface.pixels);
    }
    return surface.pixels;
}

void D3DEngine::ReadTexture(unsigned name, std::vector<uint8_t>& rgba)
{
    glBindTexture(GL_TEXTURE_RECTANGLE, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_RECTANGLE, bound_);
}

bool D3DEngine::CreateTextureOnDemand(const std::string& name)
{
    for (const std::string& folder : folders_)
        if (FindTexture(name, folder, true) || FindTexture(name, folder, false))
            return true;
    GetDebug()->DebugOut("Failed to create texture on demand");
    DebugOut("Failed to create texture on demand");
    return false;
}

bool D3DEngine::FindTexture(const std::string& name, const std::string& folder, bool inResources)
{
    // Textures are bare file names; anything with a path in it is not looked for.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    std::string dir = folder + "/";
    if (inResources && !ResourceFolder(folder, dir))
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(dir + name, ec))
        return false;
    auto surface = std::make_unique<GSurface>();
    surface->name = name;
    surface->path = dir + name;
    CreateTexture(*surface, surface->path);
    AddSurface(std::move(surface));
    DebugOut(name.c_str());
    return true;
}

void D3DEngine::CreateTexture(GSurface& surface, const std::string& path)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!DecodePicture(path, w, h, rgba))
        return;
    ++picturesRead_;
    surface.width = w;
    surface.height = h;
    surface.glName = UploadTexture(w, h, rgba.data());
    // The driver keeps its own copy: a second one here would double every picture's
    // memory for the few whose pixels are ever looked at again.
    if (surface.glName && rgba.size() >= kReleasableBytes) {
        surface.lastUse = unsigned(frames_);
        releasable_[surface.glName] = &surface;
        KeepWithinBudget(surface);
    }
    // An opaque picture may be copied into the window in this very frame: its pixels are
    // kept for that until the frame is drawn, rather than read back from the driver.
    if (surface.glName && opaqueTextures_.count(surface.glName))
        keptPixels_ = {surface.glName, textureChanges_, std::move(rgba)};
}

unsigned D3DEngine::UploadTexture(int width, int height, const uint8_t* rgba)
{
    GLuint name = NewRectangleTexture(GL_LINEAR);
    FillRectangle(name, GL_RGBA, width, height, GL_RGBA, rgba, bound_);
    // A name may come back after being freed: the picture behind it is new.
    ++textureChanges_;
    partFacts_.erase(name);
    bool opaque = rgba != nullptr;
    for (size_t i = 3; opaque && i < size_t(width) * size_t(height) * 4; i += 4)
        opaque = rgba[i] == 255;
    FreeCopySource(name); // a name come back is a new picture
    if (opaque)
        opaqueTextures_.insert(name);
    else
        opaqueTextures_.erase(name);
    NoteContentBox(name, width, height, opaque ? nullptr : rgba);
    return name;
}

unsigned D3DEngine::UploadAlphaTexture(int width, int height, const uint8_t* alpha)
{
    GLuint name = NewRectangleTexture(GL_LINEAR);
    FillRectangle(name, GL_ALPHA8, width, height, GL_ALPHA, alpha, bound_);
    ++textureChanges_; // a name come back is a new picture
    partFacts_.erase(name);
    FreeCopySource(name);
    opaqueTextures_.erase(name);
    contentBoxes_.erase(name);
    return name;
}

bool D3DEngine::GetContentBox(unsigned glName, float box[4]) const
{
    auto found = contentBoxes_.find(glName);
    if (found == contentBoxes_.end() || !found->second.boxed)
        return false;
    const ContentBox& b = found->second;
    box[0] = b.u0, box[1] = b.v0, box[2] = b.u1, box[3] = b.v1;
    return true;
}

namespace {

struct Point {
    double x, y;
};

double Cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise (x right, y up), no three in a line.
std::vector<Point> Hull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3)
        return points;
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Where the lines through a-b and c-d cross; false when they run parallel.
bool Meet(const Point& a, const Point& b, const Point& c, const Point& d, Point& at)
{
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (std::fabs(den) < 1e-9)
        return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    at = {a.x + t * rx, a.y + t * ry};
    return true;
}

// Fewer sides for a convex polygon that still holds it: the side whose two neighbours,
// run on until they meet, add the least area is dropped, until at most `most` are left.
void DropSides(std::vector<Point>& poly, size_t most)
{
    while (poly.size() > most) {
        const size_t n = poly.size();
        size_t best = n;
        double bestArea = 0;
        Point bestAt {};
        for (size_t i = 0; i < n; ++i) {
            const Point &p0 = poly[(i + n - 1) % n], &p1 = poly[i], &p2 = poly[(i + 1) % n], &p3 = poly[(i + 2) % n];
            Point at;
            // The neighbours must meet beyond the side, not behind it.
            if (!Meet(p0, p1, p2, p3, at) || Cross(p1, p2, at) > 0)
                continue;
            const double area = std::fabs(Cross(p1, p2, at)) / 2.0;
            if (best == n || area < bestArea)
                best = i, bestArea = area, bestAt = at;
        }
        if (best == n)
            return; // nothing can go: the polygon stays as it is
        poly[best] = bestAt;
        poly.erase(poly.begin() + std::ptrdiff_t((best + 1) % n));
    }
}

double Area(const std::vector<Point>& poly)
{
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        twice += Cross({0, 0}, poly[i], poly[(i + 1) % poly.size()]);
    return std::fabs(twice) / 2.0;
}

} // namespace

void D3DEngine::NoteContentBox(unsigned name, int width, int height, const uint8_t* rgba)
{
    contentBoxes_.erase(name);
    if (!rgba || width <= 0 || height <= 0)
        return;
    int left = width, right = -1, top = height, bottom = -1;
    // A sample at texel position (x, y) reads the texels whose centres lie within one texel
    // of it each way: outside the square of each shown texel grown by a texel and a half
    // (half a texel to spare) it reads none of them. The hull of those squares' corners.
    std::vector<Point> corners;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3] != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
        for (double cy : {y - 1.0, y + 2.0})
            corners.insert(corners.end(), {{first - 1.0, cy}, {last + 2.0, cy}});
    }
    if (right < 0)
        return; // nothing shows at all: drawn as it is, rare enough not to matter
    // A texel more on each side, so a filtered sample at the edge reads only see-through
    // texels outside the box.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width, right + 2);
    bottom = std::min(height, bottom + 2);
    ContentBox b {float(left) / float(width), float(top) / float(height), float(right) / float(width),
                  float(bottom) / float(height)};
    // Worth it only when the margin is a real part of the picture.
    const double whole = double(width) * double(height);
    b.boxed = double(right - left) * double(bottom - top) <= 0.9 * whole;
    std::vector<Point> outline = Hull(std::move(corners));
    DropSides(outline, kOutlineEdges);
    if (outline.size() >= 3 && outline.size() <= size_t(kOutlineEdges) && Area(outline) <= 0.9 * whole) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Point &p = outline[i], &q = outline[(i + 1) % outline.size()];
            // Counter-clockwise: the inside is on the left of each side.
            const double a = p.y - q.y, bb = q.x - p.x;
            b.edge[i][0] = float(a), b.edge[i][1] = float(bb), b.edge[i][2] = float(a * p.x + bb * p.y);
        }
        b.edges = int(outline.size());
    }
    if (b.boxed || b.edges > 0)
        contentBoxes_[name] = b;
}

unsigned D3DEngine::CopySource(const GSurface& surface, bool letPictureGo)
{
    if (auto found = copySources_.find(surface.glName); found != copySources_.end()) {
        found->second.lastUse = unsigned(frames_);
        return found->second.framebuffer;
    }
    CopySourceRecord copy;
    copy.lastUse = unsigned(frames_);
    const size_t w = size_t(surface.width), h = size_t(surface.height);
    std::vector<uint8_t> rows;
    if (window_ && w > 0 && h > 0)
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
            ++textureChanges_; // a framebuffer name may come back with another picture
        } else {
            DeleteTarget(texture, fbo);
        }
    }
    // Remembered either way: a driver that cannot do it is not asked every frame.
    copySources_[surface.glName] = copy;
    // The copy is all that is drawn from now on: the pixels read back for it, and the
    // picture itself once this frame (which may draw it too) is drawn, are let go; a
    // picture drawn again later is loaded again.
    if (letPictureGo) {
        std::vector<uint8_t>().swap(surface.pixels);
        if (copy.framebuffer)
            releaseAfterFrame_.push_back(surface.glName);
    }
    return copy.framebuffer;
}

std::vector<uint8_t> D3DEngine::WindowLaidOutPixels(const GSurface& surface)
{
    // Top row first and blue first, as the window's own buffer is laid out, so the copy
    // is a plain copy of memory (see WindowLaidOutTexture).
    const size_t bytes = size_t(surface.width) * size_t(surface.height) * 4;
    std::vector<uint8_t> rows;
    const uint8_t* from = nullptr;
    if (surface.pixels.empty() && surface.resident && keptPixels_.glName == surface.glName &&
        keptPixels_.changes == textureChanges_ &&
        keptPixels_.rgba.size() == bytes) {
        // The pixels the texture was just made from: laid out where they are.
        rows = std::move(keptPixels_.rgba);
        keptPixels_ = {};
        from = rows.data();
    } else {
        const std::vector<uint8_t>& pixels = SurfacePixels(surface);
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

void D3DEngine::FreeCopySource(unsigned glName)
{
    auto found = copySources_.find(glName);
    if (found == copySources_.end())
        return;
    if (window_ && found->second.framebuffer) {
        const unsigned fbo = found->second.framebuffer;
        DeleteTarget(found->second.texture, found->second.framebuffer);
        // Only a frame that copied from it could be taken for a later one whose copy
        // source comes back under the same name with another picture.
        if (CopiesFrom(fbo))
            ++textureChanges_;
    }
    copySources_.erase(found);
}

bool D3DEngine::CopiesFrom(unsigned framebuffer) const
{
    auto copies = [framebuffer](const FrameRecord& record) {
        const std::vector<DrawBatch>& batches = record.Batches();
        return std::any_of(batches.begin(), batches.end(),
                           [framebuffer](const DrawBatch& b) { return b.op == DrawOp::Blit && b.texture == framebuffer; });
    };
    if (copies(frame_) || copies(shown_) || copies(before_))
        return true;
    for (const KeptPicture& kept : kept_)
        if (copies(kept.record))
            return true;
    for (const auto& [slot, layer] : layers_)
        if (copies(layer.drawn) || copies(layer.recording))
            return true;
    return copies(keptDrawing_) || std::any_of(unkeptNow_.begin(), unkeptNow_.end(), copies) ||
           std::any_of(unkeptBefore_.begin(), unkeptBefore_.end(), copies);
}

bool D3DEngine::CopyOpaqueTexture(const std::string& name, const tagRECT& destination)
{
    if (!BInScene)
        BeginRender();
    const GSurface* s = FindOrLoadSurface(TextureRequestName(name));
    if (!s || !s->glName || !opaqueTextures_.count(s->glName))
        return false;
    const unsigned framebuffer = CopySource(*s, true);
    if (!framebuffer)
        return false;
    const int rect[4] = {destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top};
    record_->Blit(framebuffer, s->width, s->height, rect);
    return true;
}

void D3DEngine::BeginCachedLayer(int slot, const tagRECT& rect)
{
    OpenLayer(slot, rect, false);
}

void D3DEngine::BeginStill(int slot, const tagRECT& rect)
{
    // Only what the frame would show of rect is taken from the picture: the rest of it
    // was never drawn there.
    OpenLayer(slot, Shown(rect), true);
}

void D3DEngine::OpenLayer(int slot, const tagRECT& rect, bool still)
{
    if (!BInScene)
        BeginRender();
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
    record_ = &layer.recording;
}

void D3DEngine::DrawLayer(CachedLayer& layer)
{
    int w = layer.rect.right - layer.rect.left, h = layer.rect.bottom - layer.rect.top;
    if (layer.still)
        window_->DrawableSize(w, h);
    if (layer.framebuffer && (layer.width != w || layer.height != h))
        DeleteTarget(layer.texture, layer.framebuffer);
    if (!layer.framebuffer) {
        GLuint texture = 0, fbo = 0;
        // Laid out as the window's own buffer and drawn top row first, so the frame's copy
        // of it is a copy of memory.
        const bool made = NewWindowLaidOutTarget(w, h, texture, fbo);
        glBindTexture(GL_TEXTURE_RECTANGLE, bound_);
        if (!made)
            return;
        layer.texture = texture;
        opaqueTextures_.insert(texture); // the layer starts from black and is copied whole
        // A texture made. A still's copies carry its version, and a name it reuses was
        // counted when it was freed: making one leaves the other stills standing.
        if (!layer.still)
            ++textureChanges_;
        layer.framebuffer = fbo;
        layer.width = w;
        layer.height = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    layer.recording.Replay(true, shortcuts_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::swap(layer.drawn, layer.recording);
    layer.textures = textureChanges_;
    ++layer.version;
}

void D3DEngine::DrawWithStill(int slot, const tagRECT& inside, const std::function<void()>& draw)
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
    const bool wasClipped = clipped_;
    const tagRECT outer = wasClipped ? clip_ : tagRECT {0, 0, width_, height_};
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
        SetClipRect(&clip);
        draw();
    }
    SetClipRect(wasClipped ? &outer : nullptr);
}

bool D3DEngine::StillExact(const FrameRecord& drawing) const
{
    int viewport[4];
    CurrentViewport(viewport);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // Scaled, a texel of the picture is not a pixel of the frame; the drawing is then
    // drawn as it stands. So it is when anything in it would show what is under it.
    return shortcuts_ && viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width_ && viewport[3] == height_ &&
           w == width_ && h == height_ && drawing.DrawsOpaque();
}

void D3DEngine::EndCachedLayer()
{
    if (!openLayer_)
        return;
    CachedLayer& layer = *openLayer_;
    openLayer_ = nullptr;
    record_ = &frame_;
    if (!window_)
        return;
    const bool drawn = !layer.still || (!IsEmpty(layer.rect) && StillExact(layer.recording));
    if (drawn && (!layer.framebuffer || layer.textures != textureChanges_ || !(layer.recording == layer.drawn)))
        DrawLayer(layer);
    if (!drawn || !layer.framebuffer) {
        // No picture could be made (or none would give the same pixels): what was drawn
        // goes to the frame itself.
        AppendToFrame(layer.recording);
        return;
    }
    layer.lastUse = unsigned(frames_);
    const tagRECT& r = layer.rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // At the start of a frame the picture is copied into place as memory; later it is
    // drawn as an opaque quad of its texels one to one (no blending, the nearest texel),
    // since a copy then would make the driver finish what the frame has drawn so far. A
    // still is copied all the same: in a software driver that costs far less than shading
    // its rectangle again.
    if (frame_.OnlyCopiesSoFar() || layer.still) {
        // A still's picture is of the whole window: the rectangle is at its own place in it.
        const int destination[4] = {r.left, r.top, w, h};
        frame_.Blit(layer.framebuffer, w, h, destination, layer.version, layer.still ? r.left : 0,
                    layer.still ? r.top : 0);
        return;
    }
    const DrawTextureState saved = TextureState();
    texEnabled_ = true;
    bound_ = layer.texture;
    pointFilter_ = true;
    additive_ = false;
    clipped_ = false;
    BeginPrimitive(DrawOp::Quads);
    frame_.Tag(layer.version);
    const float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
    // The picture is kept top row first.
    AddVertex(l, t, 0.0f, 0.0f, 0xFFFFFFFFu);
    AddVertex(l, b, 0.0f, float(h), 0xFFFFFFFFu);
    AddVertex(rt, b, float(w), float(h), 0xFFFFFFFFu);
    AddVertex(rt, t, float(w), 0.0f, 0xFFFFFFFFu);
    texEnabled_ = saved.textured;
    bound_ = saved.texture;
    pointFilter_ = saved.pointFilter;
    additive_ = saved.additive;
    clipped_ = saved.clipped;
}

void D3DEngine::DrawKept(const tagRECT* parts, int count, const std::function<void()>& draw)
{
    if (!BInScene)
        BeginRender();
    if (openLayer_ || recordingKept_ || !window_ || count <= 0) {
        draw();
        return;
    }
    // Recorded apart, to be looked for among the stills.
    StartWindowRecord(keptDrawing_);
    record_ = &keptDrawing_;
    recordingKept_ = true;
    draw();
    recordingKept_ = false;
    record_ = &frame_;
    if (CachedLayer* still = StillFor(keptDrawing_)) {
        CopyStillParts(*still, parts, count);
        return;
    }
    AppendToFrame(keptDrawing_);
}

void D3DEngine::StartWindowRecord(FrameRecord& record) const
{
    // The frame's own scene: every pixel lands where, and as, the frame would put it.
    record.Reset();
    int viewport[4];
    CurrentViewport(viewport);
    record.Scene(viewport, width_, height_);
    record.Clear(0xFF000000u);
}

void D3DEngine::AppendToFrame(const FrameRecord& drawing)
{
    for (const DrawBatch& b : drawing.Batches())
        if (b.op != DrawOp::Scene && b.op != DrawOp::Clear)
            frame_.Append(drawing, b);
}

tagRECT D3DEngine::Shown(const tagRECT& rect) const
{
    const tagRECT onScreen = Intersection(rect, tagRECT {0, 0, width_, height_});
    return clipped_ ? Intersection(onScreen, clip_) : onScreen;
}

D3DEngine::CachedLayer* D3DEngine::StillFor(const FrameRecord& drawing)
{
    if (!StillExact(drawing))
        return nullptr;
    // Anonymous stills take the slots below zero.
    CachedLayer* free = nullptr;
    for (int slot = -1; slot >= -kAnonymousStills; --slot) {
        CachedLayer& still = layers_[slot];
        if (still.framebuffer && still.textures == textureChanges_ && still.drawn == drawing)
            return &still;
        // One a frame used this frame or the last is not taken from it: two drawings
        // taking turns would make each other's picture again at every frame.
        if (!still.framebuffer || unsigned(frames_) - still.lastUse > 1)
            if (!free || !still.framebuffer || (free->framebuffer && still.lastUse < free->lastUse))
                free = &still;
    }
    const bool stood = std::find(unkeptBefore_.begin(), unkeptBefore_.end(), drawing) != unkeptBefore_.end();
    if (!free || !stood) {
        if (unkeptNow_.size() < size_t(kAnonymousStills))
            unkeptNow_.push_back(drawing);
        return nullptr;
    }
    free->still = true;
    free->recording = drawing;
    DrawLayer(*free);
    return free->framebuffer ? free : nullptr;
}

void D3DEngine::CopyStillParts(CachedLayer& still, const tagRECT* parts, int count)
{
    still.lastUse = unsigned(frames_);
    for (int i = 0; i < count; ++i) {
        const tagRECT r = Shown(parts[i]);
        if (IsEmpty(r))
            continue;
        const int destination[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        frame_.Blit(still.framebuffer, destination[2], destination[3], destination, still.version, r.left, r.top);
    }
}

void D3DEngine::ReleaseIdleStills()
{
    // A still's picture is as large as the window: not kept once its part of the screen is
    // gone (the show over), as pictures are not.
    for (auto& [slot, layer] : layers_)
        if (layer.still && layer.framebuffer && unsigned(frames_) - layer.lastUse > kIdleStillFrames) {
            opaqueTextures_.erase(layer.texture);
            DeleteTarget(layer.texture, layer.framebuffer);
            layer.drawn.Reset();
            layer.width = layer.height = 0;
        }
}

void D3DEngine::AddTextureManually(unsigned glName, int width, int height)
{
    auto surface = std::make_unique<GSurface>();
    surface->glName = glName;
    surface->width = width;
    surface->height = height;
    AddSurface(std::move(surface));
}

void D3DEngine::RemoveTextureManually(unsigned glName)
{
    if (glName == 0)
        return;
    releasable_.erase(glName); // its record goes with it
    std::erase_if(surfaces_, [glName](const std::unique_ptr<GSurface>& s) { return s->glName == glName; });
    IndexSurfaces();
    if (!window_)
        return; // no context was ever made: there is no GL texture to free
    if (bound_ == glName)
        bound_ = 0;
    if (LastTexNum == glName)
        LastTexNum = 0;
    ++textureChanges_;
    partFacts_.erase(glName);
    opaqueTextures_.erase(glName);
    contentBoxes_.erase(glName);
    FreeCopySource(glName);
    // The frame being recorded may still draw with it: freed once the frame is drawn.
    pendingFrees_.push_back(glName);
    if (frame_.Empty())
        FreePendingTextures();
}

void D3DEngine::FreePendingTextures()
{
    for (unsigned glName : pendingFrees_) {
        GLuint name = glName;
        glDeleteTextures(1, &name);
    }
    pendingFrees_.clear();
}

bool D3DEngine::NewWindowLaidOutTarget(int w, int h, unsigned& texture, unsigned& framebuffer)
{
    texture = NewRectangleTexture(GL_NEAREST);
    WindowLaidOutTexture(GL_TEXTURE_RECTANGLE, w, h, nullptr);
    framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_RECTANGLE, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete)
        return true;
    DeleteTarget(texture, framebuffer);
    return false;
}

void D3DEngine::DeleteTarget(unsigned& texture, unsigned& framebuffer)
{
    if (framebuffer) {
        GLuint name = framebuffer;
        glDeleteFramebuffers(1, &name);
    }
    if (texture) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
    }
    texture = framebuffer = 0;
}
