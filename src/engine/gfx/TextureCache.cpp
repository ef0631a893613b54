#include "engine/gfx/TextureCache.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/FrameReplay.h"
#include "engine/gfx/RenderDisplay.h"
#include "engine/gfx/RenderTargets.h"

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
void TextureCache::AddBitmapDirectory(const std::string& folder)
{
    // A display restart registers the same folders again; searching them twice is waste.
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
    // A new folder may hold what was missing before.
    missing_.clear();
}

void TextureCache::AddBitmapDirectories(const std::string& folder, bool inResources)
{
    AddBitmapDirectory(folder);
    std::string listed = folder + "/";
    if (inResources && !ResourceFolder(folder, listed))
        return;
    for (const std::string& sub : SubFolders(listed))
        AddBitmapDirectories(folder + "/" + sub, inResources);
}

const GSurface* TextureCache::FindSurface(const std::string& exactName) const
{
    // Textures added by hand (the system fonts' glyph pictures) have no name: an empty name
    // must not find one of them.
    if (exactName.empty())
        return nullptr;
    auto found = firstByName_.find(exactName);
    return found == firstByName_.end() ? nullptr : surfaces_[found->second].get();
}

const GSurface* TextureCache::SurfaceOf(unsigned glName) const
{
    auto found = firstByGlName_.find(glName);
    return glName == 0 || found == firstByGlName_.end() ? nullptr : surfaces_[found->second].get();
}

void TextureCache::AddSurface(std::unique_ptr<GSurface> surface)
{
    const size_t at = surfaces_.size();
    if (surface->glName)
        firstByGlName_.try_emplace(surface->glName, at);
    if (!surface->name.empty())
        firstByName_.try_emplace(surface->name, at);
    surfaces_.push_back(std::move(surface));
}

void TextureCache::IndexSurfaces()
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

void TextureCache::ReportMissing(const std::string& name)
{
    // Remembered, so the search, the log line and the alert happen once per name.
    missing_.insert(name);
    std::string text = "Failed to locate texture: " + name;
    GetDebug()->DebugOut(text);
    if (IsNonInteractive())
        log_.DebugOut(text.c_str());
    else
        log_.D3DEngineError(0, text.c_str());
}

const GSurface* TextureCache::FindOrLoad(const std::string& req)
{
    if (const GSurface* s = FindSurface(req))
        return s;
    if (req.empty() || missing_.count(req))
        return nullptr;
    if (CreateTextureOnDemand(req))
        if (const GSurface* s = FindSurface(req))
            return s;
    ReportMissing(req);
    return nullptr;
}

TextureCache::TextureCache(D3DEngine& log, const RenderDisplay& display, FrameReplay& replay)
    : log_(log), display_(display), replay_(replay)
{
}

void TextureCache::MakePermanent(const GSurface& surface)
{
    MakeResident(surface);
    releasable_.erase(surface.glName);
}

void TextureCache::BindNamed(const GSurface& surface)
{
    BindName(surface.glName);
    currentName_ = surface.name.substr(0, 255);
}

bool TextureCache::Bind(const std::string& req)
{
    if (!currentName_.empty() && req == currentName_) {
        redundantBinds_ += 1.0f;
        return true;
    }
    const GSurface* s = FindOrLoad(req);
    if (!s) {
        // Never leave the previous picture bound: the caller's quad is drawn untextured.
        BindName(0);
        return false;
    }
    BindNamed(*s);
    return true;
}

void TextureCache::BindName(unsigned glName)
{
    currentName_.clear();
    // Recorded for the frame's primitives; GL sees it when the frame is drawn.
    texEnabled_ = glName != 0;
    if (glName) {
        bound_ = glName;
        D3DEngine::LastTexNum = glName;
        NoteUse(glName);
    }
}

void TextureCache::NoteUse(unsigned glName)
{
    // Bound again in the same frame, with no texture made or freed since: in place already.
    const uint64_t now = display_.Frames();
    if (glName == notedTexture_ && now == notedFrame_ && changes_ == notedTextures_)
        return;
    notedTexture_ = glName;
    notedFrame_ = now;
    notedTextures_ = changes_;
    auto found = releasable_.find(glName);
    if (found == releasable_.end())
        return;
    found->second->lastUse = now;
    MakeResident(*found->second);
}

void TextureCache::ReleaseIdle()
{
    const uint64_t now = display_.Frames();
    for (const auto& [glName, surface] : releasable_)
        if (surface->resident && now - surface->lastUse >= kIdleFrames)
            Release(*surface);
}

void TextureCache::AfterFrame()
{
    FreePending();
    for (unsigned glName : releaseAfterFrame_)
        if (auto found = releasable_.find(glName); found != releasable_.end())
            Release(*found->second);
    releaseAfterFrame_.clear();
    loaded_ = {};
}

void TextureCache::Release(const GSurface& surface)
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

void TextureCache::KeepWithinBudget(const GSurface& loaded)
{
    const auto bytes = [](const GSurface& s) { return size_t(s.width) * size_t(s.height) * 4; };
    size_t held = 0;
    for (const auto& [glName, surface] : releasable_)
        if (surface->resident)
            held += bytes(*surface);
    const uint64_t now = display_.Frames();
    while (held > kResidentBudget) {
        const GSurface* oldest = nullptr;
        for (const auto& [glName, surface] : releasable_)
            if (surface->resident && surface != &loaded && now - surface->lastUse >= kRecentFrames &&
                (!oldest || now - surface->lastUse > now - oldest->lastUse))
                oldest = surface;
        if (!oldest)
            return; // all in use by this frame: over the budget rather than drawn wrong
        held -= bytes(*oldest);
        Release(*oldest);
    }
}

void TextureCache::MakeResident(const GSurface& surface)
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
    ++changes_;
    partFacts_.erase(surface.glName);
    KeepWithinBudget(surface);
}

const TextureCache::PartFacts& TextureCache::BoundPart(float u0, float v0, float u1, float v1)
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

bool TextureCache::BoundPartColour(float u0, float v0, float u1, float v1, uint32_t& colour)
{
    if (!display_.Window() || !bound_ || !texEnabled_)
        return false;
    const PartFacts& facts = BoundPart(u0, v0, u1, v1);
    if (!facts.oneColour)
        return false;
    colour = facts.colour;
    return true;
}

bool TextureCache::BoundPartOpaque(float u0, float v0, float u1, float v1)
{
    return display_.Window() && bound_ && texEnabled_ && BoundPart(u0, v0, u1, v1).opaque;
}

bool TextureCache::GetTextureData(const char* name, int* width, int* height, const uint8_t** pixels)
{
    const GSurface* match = nullptr;
    if (name) {
        match = FindSurface(TextureRequestName(name));
    } else {
        // The first surface either of the GL name bound last or of the name bound last.
        size_t first = surfaces_.size();
        const unsigned last = D3DEngine::LastTexNum;
        if (auto found = firstByGlName_.find(last); last && found != firstByGlName_.end())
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

const std::vector<uint8_t>& TextureCache::SurfacePixels(const GSurface& surface)
{
    MakeResident(surface);
    if (surface.pixels.empty() && surface.glName && !surface.path.empty() && surface.width > 0 &&
        surface.height > 0) {
        surface.pixels.resize(size_t(surface.width) * size_t(surface.height) * 4);
        ReadTexture(surface.glName, surface.pixels);
    }
    return surface.pixels;
}

void TextureCache::ReadTexture(unsigned name, std::vector<uint8_t>& rgba)
{
    glBindTexture(GL_TEXTURE_RECTANGLE, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_RECTANGLE, bound_);
}

bool TextureCache::CreateTextureOnDemand(const std::string& name)
{
    for (const std::string& folder : folders_)
        if (FindTexture(name, folder, true) || FindTexture(name, folder, false))
            return true;
    GetDebug()->DebugOut("Failed to create texture on demand");
    log_.DebugOut("Failed to create texture on demand");
    return false;
}

bool TextureCache::FindTexture(const std::string& name, const std::string& folder, bool inResources)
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
    log_.DebugOut(name.c_str());
    return true;
}

void TextureCache::CreateTexture(GSurface& surface, const std::string& path)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!DecodePicture(path, w, h, rgba))
        return;
    ++picturesRead_;
    surface.width = w;
    surface.height = h;
    surface.glName = Upload(w, h, rgba.data());
    // The driver keeps its own copy: a second one here would double every picture's
    // memory for the few whose pixels are ever looked at again.
    if (surface.glName && rgba.size() >= kReleasableBytes) {
        surface.lastUse = display_.Frames();
        releasable_[surface.glName] = &surface;
        KeepWithinBudget(surface);
    }
    // An opaque picture may be copied into the window in this very frame: its pixels are
    // kept for that until the frame is drawn, rather than read back from the driver.
    if (surface.glName && opaque_.count(surface.glName))
        loaded_ = {surface.glName, changes_, std::move(rgba)};
}

unsigned TextureCache::Upload(int width, int height, const uint8_t* rgba)
{
    GLuint name = NewRectangleTexture(GL_LINEAR);
    FillRectangle(name, GL_RGBA, width, height, GL_RGBA, rgba, bound_);
    // A name may come back after being freed: the picture behind it is new.
    ++changes_;
    partFacts_.erase(name);
    bool opaque = rgba != nullptr;
    for (size_t i = 3; opaque && i < size_t(width) * size_t(height) * 4; i += 4)
        opaque = rgba[i] == 255;
    replay_.FreeCopySource(name); // a name come back is a new picture
    if (opaque)
        opaque_.insert(name);
    else
        opaque_.erase(name);
    NoteContentBox(name, width, height, opaque ? nullptr : rgba);
    return name;
}

unsigned TextureCache::UploadAlpha(int width, int height, const uint8_t* alpha)
{
    GLuint name = NewRectangleTexture(GL_LINEAR);
    FillRectangle(name, GL_ALPHA8, width, height, GL_ALPHA, alpha, bound_);
    ++changes_; // a name come back is a new picture
    partFacts_.erase(name);
    replay_.FreeCopySource(name);
    opaque_.erase(name);
    contentBoxes_.erase(name);
    return name;
}

bool TextureCache::GetContentBox(unsigned glName, float box[4]) const
{
    auto found = contentBoxes_.find(glName);
    if (found == contentBoxes_.end() || !found->second.boxed)
        return false;
    const TextureContentBox& b = found->second;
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

void TextureCache::NoteContentBox(unsigned name, int width, int height, const uint8_t* rgba)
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
    TextureContentBox b {float(left) / float(width), float(top) / float(height), float(right) / float(width),
                  float(bottom) / float(height)};
    // Worth it only when the margin is a real part of the picture.
    const double whole = double(width) * double(height);
    b.boxed = double(right - left) * double(bottom - top) <= 0.9 * whole;
    std::vector<Point> outline = Hull(std::move(corners));
    DropSides(outline, TextureContentBox::kEdges);
    if (outline.size() >= 3 && outline.size() <= size_t(TextureContentBox::kEdges) && Area(outline) <= 0.9 * whole) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Point &p = outline[i], &q = outline[(i + 1) % outline.size()];
            // Counter-clockwise: the inside is on the left of each side.
            const double a = p.y - q.y, bb = q.x - p.x;
            b.edge[i][0] = float(a), b.edge[i][1] = float(bb), b.edge[i][2] = float(a * p.x + bb * p.y);
            b.corner[i][0] = float(p.x), b.corner[i][1] = float(p.y);
        }
        b.edges = int(outline.size());
    }
    if (b.boxed || b.edges > 0)
        contentBoxes_[name] = b;
}

void TextureCache::AddManually(unsigned glName, int width, int height)
{
    auto surface = std::make_unique<GSurface>();
    surface->glName = glName;
    surface->width = width;
    surface->height = height;
    AddSurface(std::move(surface));
}

std::vector<GSurface> TextureCache::FreeFilePictures()
{
    std::vector<GSurface> manual;
    std::set<unsigned> freed;
    for (const auto& surface : surfaces_) {
        if (surface->path.empty() && surface->name.empty()) {
            manual.push_back(GSurface {{}, true, 0, surface->glName, surface->width, surface->height, {}, {}});
            continue;
        }
        if (surface->glName && freed.insert(surface->glName).second && display_.Window()) {
            GLuint name = surface->glName;
            glDeleteTextures(1, &name);
        }
    }
    if (display_.Window())
        FreePending();
    return manual;
}

void TextureCache::RemoveManually(unsigned glName)
{
    if (glName == 0)
        return;
    releasable_.erase(glName); // its record goes with it
    std::erase_if(surfaces_, [glName](const std::unique_ptr<GSurface>& s) { return s->glName == glName; });
    IndexSurfaces();
    if (!display_.Window())
        return; // no context was ever made: there is no GL texture to free
    if (bound_ == glName)
        bound_ = 0;
    if (D3DEngine::LastTexNum == glName)
        D3DEngine::LastTexNum = 0;
    ++changes_;
    partFacts_.erase(glName);
    opaque_.erase(glName);
    contentBoxes_.erase(glName);
    replay_.FreeCopySource(glName);
    // The frame being recorded may still draw with it: freed once the frame is drawn.
    pendingFrees_.push_back(glName);
    if (display_.Frame().Empty())
        FreePending();
}

void TextureCache::FreePending()
{
    for (unsigned glName : pendingFrees_) {
        GLuint name = glName;
        glDeleteTextures(1, &name);
    }
    pendingFrees_.clear();
}

void TextureCache::MarkOpaque(unsigned glName, bool opaque)
{
    if (opaque)
        opaque_.insert(glName);
    else
        opaque_.erase(glName);
}

void TextureCache::BoundSize(float& w, float& h)
{
    // GetTextureData's answer for the texture bound last, kept while the same texture and
    // name stay bound and no surface comes or goes.
    SizeLookup& k = sizeLookup_;
    const unsigned last = D3DEngine::LastTexNum;
    // Most quads are drawn with no name bound (glyphs, tiles): the names are then not compared.
    const bool sameName = k.name.size() == currentName_.size() && (k.name.empty() || k.name == currentName_);
    if (k.glName != last || k.surfaces != surfaces_.size() || k.textures != changes_ || !sameName) {
        k.glName = last;
        k.name = currentName_;
        k.surfaces = surfaces_.size();
        k.textures = changes_;
        k.first = surfaces_.size();
        if (auto found = firstByGlName_.find(last); last && found != firstByGlName_.end())
            k.first = found->second;
        if (auto found = firstByName_.find(currentName_); !currentName_.empty() && found != firstByName_.end())
            k.first = std::min(k.first, found->second);
    }
    int tw = 0, th = 0;
    if (k.first < surfaces_.size()) {
        tw = surfaces_[k.first]->width;
        th = surfaces_[k.first]->height;
    }
    if (tw > 0 && th > 0) {
        w = float(tw);
        h = float(th);
    } else {
        w = h = 1.0f;
    }
}

std::vector<uint8_t> TextureCache::TakeLoadedPixels(const GSurface& surface)
{
    const size_t bytes = size_t(surface.width) * size_t(surface.height) * 4;
    if (!surface.pixels.empty() || !surface.resident || loaded_.glName != surface.glName ||
        loaded_.changes != changes_ || loaded_.rgba.size() != bytes)
        return {};
    std::vector<uint8_t> rgba = std::move(loaded_.rgba);
    loaded_ = {};
    return rgba;
}

void TextureCache::LetPictureGoAfterFrame(const GSurface& surface, bool copied)
{
    std::vector<uint8_t>().swap(surface.pixels);
    if (copied)
        releaseAfterFrame_.push_back(surface.glName);
}
