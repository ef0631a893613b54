/*
 * Shows the player's avatar in a frame at the screen's lower left and provides the window where
 * one is chosen. Avatars are folders of .jpg pictures (variants), gathered from the game's data
 * folder and the user's mods folder. The chooser keeps the folder list, the current folder and its
 * variants in static members, so the arrow callbacks, which are plain static functions, step the
 * indices and then update the open chooser through PTheWindow. Thumbnails of the current folder's
 * variants sit under the big picture, and a click on one selects its variant. The in-game avatar
 * looks up the name the game link reports and falls back to the first installed variant.
 */
#include "shell/GUI_Avatar.h"

#include "engine/GAssert.h"
#include "engine/GFileList.h"
#include "engine/gfx/D3DEngine.h"
#include "port/Paths.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const kGameAvatars = "data/bitmaps/avatars/";

constexpr float kAvatarFrameSize = 256.0f;
constexpr float kAvatarPictureSize = 233.0f;
constexpr float kAvatarAngle = 355.0f;
constexpr float kAvatarInset = 128.0f;
// Width of one thumbnail's place in the row: the thumbnail plus a 5-unit margin on each side.
constexpr float kThumbSlot = GUI_AvatarThumbnail::THUMBSIZE + 2.0f * 5.0f;

float Scale(float v) { return GUI_GetApplication()->AdjustForScreenRes(v); }

void DrawUntextured(BaseSprite& sprite)
{
    GetD3DEngine()->SetTexture(0, 0);
    sprite.DrawNoChecks();
}

void Size(BaseSprite& sprite, float side, float cx, float cy)
{
    sprite.width = side;
    sprite.height = side;
    sprite.PlaceLocal(cx, cy);
}

// Steps an index through n entries, wrapping at both ends.
int Wrap(int index, int step, int n)
{
    if (n <= 0)
        return 0;
    // Adding n before the second % keeps negative steps in range: index 0, step -1, n 4 gives -1 %
    // 4 = -1, then (-1 + 4) % 4 = 3, the last entry.
    return ((index + step) % n + n) % n;
}

} // namespace

std::vector<std::string> GUI_AvatarFolders()
{
    const std::string user = GetUserFolder() + "/mods/avatars/";
    std::vector<std::string> folders;
    std::vector<std::string> leaves;
    for (const std::string& base : {std::string(kGameAvatars), user}) {
        for (const std::string& leaf : GUI_ListFolders({base + "*.*"})) {
            // Game folders are listed first, so a user folder with the same name as a game one is
            // left out and the game's copy stands.
            if (std::find(leaves.begin(), leaves.end(), leaf) != leaves.end())
                continue;
            leaves.push_back(leaf);
            folders.push_back(base + leaf);
        }
    }
    return folders;
}

std::vector<std::string> GUI_AvatarVariants(const std::string& folder)
{
    GFileList list;
    list.AddFiles(folder + "/*.jpg");
    std::vector<std::string> names;
    for (auto it = list.Begin(); it != list.End(); ++it)
        if (!it->empty() && (*it)[0] != '.' && std::find(names.begin(), names.end(), *it) == names.end())
            names.push_back(*it);
    return names;
}

// ---------------------------------------------------------------------------------------

GUI_Avatar* GUI_GetAvatar()
{
    static GUI_Avatar* avatar = new GUI_Avatar;
    return avatar;
}

GUI_Avatar::GUI_Avatar()
{
    frame_.SetTextureWhenDrawn(kFrame);
    picture_.SetTextureWhenDrawn(texture_);
    picture_.Rotate(kAvatarAngle);
}

const std::string& GUI_Avatar::GetTexture()
{
    Follow();
    return texture_;
}

void GUI_Avatar::Show(const std::string& name)
{
    texture_ = name;
    // Resolved when next drawn: a new game names the picture before the display shows it.
    picture_.SetTextureWhenDrawn(name);
}

void GUI_Avatar::Follow()
{
    const std::string name = GUI_GetGameLink()->PlayerAvatar();
    // Once a name has been followed, only a change of the player's avatar name runs the folder
    // search again.
    if (following_ && name == followed_)
        return;
    following_ = true;
    followed_ = name;
    // No look chosen, or the "not set" picture, which is always there.
    if (name.empty() || name == kNotSet) {
        Show(kNotSet);
        return;
    }
    std::string first;
    // A variant matches by file name alone, in whichever folder it is found first; the first
    // variant seen anywhere is kept as the fallback.
    for (const std::string& folder : GUI_AvatarFolders()) {
        for (const std::string& variant : GUI_AvatarVariants(folder)) {
            if (variant == name) {
                Show(name);
                return;
            }
            if (first.empty())
                first = variant;
        }
    }
    if (first.empty()) {
        // Nothing installed to fall back to: the name stays, drawn as the renderer can.
        Show(name);
        return;
    }
    const std::string note = "Avatar not installed, using " + first + ": " + name;
    GWarning(note.c_str(), __FILE__, __LINE__);
    Show(first);
}

void GUI_Avatar::Initialise()
{
    // The frame is centred kAvatarInset units in from the left and bottom edges: at scale 1 on a
    // 768-high screen the centre is (128, 640), so the 256-unit frame reaches the left and bottom
    // edges, with the 233-unit picture inside it.
    const float s = GUI_GetApplication()->AdjustForScreenRes(1.0f);
    const float cx = kAvatarInset * s;
    const float cy = float(GetD3DEngine()->GetScreenHeight()) - kAvatarInset * s;
    Size(frame_, kAvatarFrameSize * s, cx, cy);
    Size(picture_, kAvatarPictureSize * s, cx, cy);
}

void GUI_Avatar::Draw()
{
    Follow();
    // Sizes are worked out again each frame from the current scale and screen height.
    Initialise();
    picture_.SetVertexColor(255, 255, 255, 255);
    picture_.Draw();
    frame_.Draw();
}

// ---------------------------------------------------------------------------------------

GUI_WindowSlot<GUI_AvatarChooser> GUI_AvatarChooser::PTheWindow;
std::vector<std::string> GUI_AvatarChooser::AvatarDirectories;
int GUI_AvatarChooser::CurrentDirectory = 0;
std::vector<std::string> GUI_AvatarChooser::AvatarVariants;
int GUI_AvatarChooser::CurrentVariant = 0;

GUI_AvatarChooser::GUI_AvatarChooser()
{
    // The static arrow and thumbnail callbacks reach the open chooser through this slot.
    PTheWindow = this;
    D3DEngine* d3d = GetD3DEngine();
    const float cx = float(d3d->GetScreenWidth()) / 2.0f;
    const float cy = float(d3d->GetScreenHeight()) / 2.0f;
    auto arrow = [this](const char* texture, const char* highlight, GUI_Callback callback, float l,
                        float t, float r, float b) {
        auto* button = new GUI_IconButton(texture, callback, 0);
        button->SetHighlightTexture(highlight);
        button->SetPosition(l, t, r, b);
        AddButton(button);
        return button;
    };
    nextAvatar_ = arrow("right.dds", "right_h.dds", NextAvatar, cx + Scale(160), cy - Scale(200),
                        cx + Scale(205), cy - Scale(140));
    nextVariant_ = arrow("right.dds", "right_h.dds", NextVariant, cx + Scale(170), cy - Scale(110),
                         cx + Scale(200), cy - Scale(70));
    prevAvatar_ = arrow("left.dds", "left_h.dds", PrevAvatar, cx - Scale(205), cy - Scale(200),
                        cx - Scale(160), cy - Scale(140));
    prevVariant_ = arrow("left.dds", "left_h.dds", PrevVariant, cx - Scale(200), cy - Scale(110),
                         cx - Scale(170), cy - Scale(70));
    Size(picture_, kPictureSize, cx, cy - 180.0f);
    Size(backing_, kPictureSize * kBackingScale, cx, cy - 180.0f);
    backing_.SetVertexColor(235, 235, 235, 255);
    EnumerateFiles();
}

GUI_AvatarChooser::~GUI_AvatarChooser() = default;

void GUI_AvatarChooser::EnumerateFiles()
{
    AvatarDirectories = GUI_AvatarFolders();
    GAssert(!AvatarDirectories.empty(), __FILE__, __LINE__);
    // The chooser opens on a random avatar folder; with none found the index stays 0 and
    // OnNewAvatar finds no variants.
    CurrentDirectory = AvatarDirectories.empty() ? 0 : std::rand() % int(AvatarDirectories.size());
    OnNewAvatar();
}

void GUI_AvatarChooser::OnNewAvatar()
{
    AvatarVariants.clear();
    if (CurrentDirectory >= 0 && CurrentDirectory < int(AvatarDirectories.size()))
        AvatarVariants = GUI_AvatarVariants(AvatarDirectories[size_t(CurrentDirectory)]);
    GAssert(!AvatarVariants.empty(), __FILE__, __LINE__);
    CurrentVariant = 0;
    // The variant arrows and the full-brightness picture are kept unless the folder has exactly
    // one picture.
    hasVariants_ = AvatarVariants.size() != 1;
    OnNewVariant();
    CreateThumbnails();
}

void GUI_AvatarChooser::OnNewVariant()
{
    // An avatar folder without pictures shows the "not set" picture rather than nothing.
    picture_.SetTexture(AvatarVariants.empty() ? std::string(GUI_Avatar::kNotSet) : GetCurrentVariant());
}

std::string GUI_AvatarChooser::GetCurrentVariant()
{
    if (CurrentVariant < 0 || CurrentVariant >= int(AvatarVariants.size()))
        return "";
    return AvatarVariants[size_t(CurrentVariant)];
}

void GUI_AvatarChooser::NextAvatar(intptr_t)
{
    CurrentDirectory = Wrap(CurrentDirectory, 1, int(AvatarDirectories.size()));
    // The intptr_t argument is unused; with no chooser open only the index moves.
    if (PTheWindow)
        PTheWindow->OnNewAvatar();
}

void GUI_AvatarChooser::PrevAvatar(intptr_t)
{
    CurrentDirectory = Wrap(CurrentDirectory, -1, int(AvatarDirectories.size()));
    if (PTheWindow)
        PTheWindow->OnNewAvatar();
}

void GUI_AvatarChooser::NextVariant(intptr_t)
{
    CurrentVariant = Wrap(CurrentVariant, 1, int(AvatarVariants.size()));
    if (PTheWindow)
        PTheWindow->OnNewVariant();
}

void GUI_AvatarChooser::PrevVariant(intptr_t)
{
    CurrentVariant = Wrap(CurrentVariant, -1, int(AvatarVariants.size()));
    if (PTheWindow)
        PTheWindow->OnNewVariant();
}

void GUI_AvatarChooser::SetVariant(const std::string& name)
{
    auto it = std::find(AvatarVariants.begin(), AvatarVariants.end(), name);
    // A name not among the current folder's variants leaves the choice as it was.
    if (it == AvatarVariants.end())
        return;
    CurrentVariant = int(it - AvatarVariants.begin());
    OnNewVariant();
}

void GUI_AvatarChooser::CreateThumbnails()
{
    KillChildren();
    const float total = float(AvatarVariants.size()) * kThumbSlot;
    // The row is centred on the screen: with 3 variants it starts 1.5 slots left of the centre,
    // plus the 5-unit margin that puts each thumbnail inside its slot.
    float x = float(GetD3DEngine()->GetScreenWidth()) / 2.0f - total / 2.0f + 5.0f;
    const float top = backing_.Bottom() + 20.0f;
    for (const std::string& name : AvatarVariants) {
        auto* thumb = new GUI_AvatarThumbnail(name);
        thumb->SetPosition(x, top, x + GUI_AvatarThumbnail::THUMBSIZE, top + 75.0f);
        AddChild(thumb);
        x += kThumbSlot;
    }
}

void GUI_AvatarChooser::Draw()
{
    if (!IsVisible())
        return;
    // A folder with a single picture shows it dimmed to 168 of 255 and hides the variant arrows,
    // as there is nothing to step to.
    const int tint = hasVariants_ ? 255 : 168;
    picture_.SetVertexColor(tint, tint, tint, 255);
    nextVariant_->SetVisible(hasVariants_);
    prevVariant_->SetVisible(hasVariants_);
    tagRECT shadow {int(backing_.Left()), int(backing_.Top()), int(backing_.Right()), int(backing_.Bottom())};
    GUI_WindowBackground::DrawDropShadow(shadow, 30.0f, 6);
    DrawUntextured(backing_);
    picture_.Draw();
    DrawChildren();
    DrawButtons();
}

// ---------------------------------------------------------------------------------------

GUI_AvatarThumbnail::GUI_AvatarThumbnail(const std::string& fileName) : fileName_(fileName)
{
    picture_.SetTexture(fileName);
    SetSize(THUMBSIZE, THUMBSIZE);
    backing_.SetVertexColor(235, 235, 235, 255);
}

void GUI_AvatarThumbnail::Draw()
{
    // A thumbnail under the mouse is drawn at its full THUMBSIZE and the others at 55 units, both
    // centred on the same point with a backing kBackingScale times larger.
    const float side = MouseInside() ? THUMBSIZE : 55.0f;
    const float cx = GetCenterX(), cy = GetCenterY();
    Size(backing_, side * GUI_AvatarChooser::kBackingScale, cx, cy);
    Size(picture_, side, cx, cy);
    DrawUntextured(backing_);
    picture_.SetVertexColor(255, 255, 255, 255);
    picture_.Draw();
}

bool GUI_AvatarThumbnail::CheckClick(float x, float y)
{
    // The hit square is the full-size backing whatever size the thumbnail is drawn at, and a hit
    // returns true even when no chooser is open.
    const float side = THUMBSIZE * GUI_AvatarChooser::kBackingScale;
    const float cx = GetCenterX(), cy = GetCenterY();
    if (x < cx - side / 2.0f || x > cx + side / 2.0f || y < cy - side / 2.0f || y > cy + side / 2.0f)
        return false;
    if (GUI_AvatarChooser::PTheWindow)
        GUI_AvatarChooser::PTheWindow->SetVariant(fileName_);
    return true;
}
