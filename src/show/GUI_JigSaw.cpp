/*
 * The song-writing jigsaw screen: a row of sections, one per song section, each holding at most
 * one piece that stands for a song element, and a scrolling pool of candidate pieces below them.
 * Pieces are grabbed by a click, follow the pointer in the window's Draw and are placed on
 * release. A drop on a slot rebuilds the song from every section and lights links between
 * neighbours whose edge colours match. Sections, the dragged piece and the window are shared
 * through statics (All, PDragged, PTheWindow), and Draw runs deferred work at its end: deleting
 * discarded pieces, then rebuilding the pool. Finish writes the song; leaving restores it from the
 * snapshot the constructor took.
 */
#include "show/GUI_JigSaw.h"

#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Particles.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr uint32_t kBitmapBlack = 0xFF000000u; // bitmap text: alpha high, then red, green, blue
constexpr const char* kJournal = "Journal";
// Height of the link accents between neighbouring sections, just under the slots, which Populate
// places from y 297 to 374.
constexpr float kAccentY = 381.0f;

// Indexed by SONG_SECTION; the constructor clamps the index, so an out-of-range section takes the
// label at the nearer end.
const char* const kSectionLabels[NUM_SONG_SECTIONS] = {"JIGSAW_INTRO",  "JIGSAW_VERSE1", "JIGSAW_CHORUS1",
                                                       "JIGSAW_VERSE2", "JIGSAW_BRIDGE", "JIGSAW_CHORUS2",
                                                       "JIGSAW_OUTTRO"};

// The name field holds at most kMaxName characters, keeps case as typed, and its extra set adds
// space, hyphen, apostrophe, comma and full stop.
GUI_NameField::Rules SongNameRules()
{
    GUI_NameField::Rules rules;
    rules.capacity = GUI_JigSaw::kMaxName;
    rules.extra = " -',.";
    rules.caseRule = GUI_NameField::CASE_AS_TYPED;
    return rules;
}

// The edge colours by suitability: red, blue, green.
uint32_t EdgeColour(int suitability)
{
    // Any value other than 1 or 2 falls to red; the piece constructor clamps suitability to 0..2
    // first.
    switch (suitability) {
    case 1: return 0xFF9B0000u;  // blue 155
    case 2: return 0xFF008000u;  // green 128
    default: return 0xFF000080u; // red 128
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// Sections

std::vector<GUI_JigsawSection*> GUI_JigsawSection::All;

GUI_JigsawSection::GUI_JigsawSection(SONG_SECTION section) : section_(section)
{
    label_ = GTranslation::GetString(kSectionLabels[std::clamp(int(section), 0, NUM_SONG_SECTIONS - 1)]);
    // Linked and CheckForParticles treat a section's index in All as its place in the row, so
    // sections must be built in section order, as Populate does.
    All.push_back(this);
}

GUI_JigsawSection::~GUI_JigsawSection()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

// Splits the rect into a 20-high title band, an element-name band and the slot; with top 250 these
// are 250..270, 273..294 and 297..374.
void GUI_JigsawSection::SetPosition(float l, float t, float r, float b)
{
    GUI_WindowBase::SetPosition(l, t, r, b);
    SetRect(&title_, rect.left, rect.top, rect.right, rect.top + 20);
    SetRect(&element_, rect.left, rect.top + 23, rect.right, rect.top + 44);
    SetRect(&slot_, rect.left + 1, rect.top + 47, rect.right - 1, rect.top + 124);
}

// The piece is set to 128 by 128 around the slot's centre, the size its Draw reads as placed; for
// a slot 297..374 the centre is 335, so the piece spans 271..399. Another section still holding it
// is not cleared here.
void GUI_JigsawSection::SetPiece(GUI_JigSawPiece* piece)
{
    GAssert(piece != nullptr, __FILE__, __LINE__);
    if (!piece)
        return;
    piece_ = piece;
    elementText_ = "(" + piece->GetElement()->GetGUIName() + ")";
    const int cx = (slot_.left + slot_.right) / 2, cy = (slot_.top + slot_.bottom) / 2;
    piece->SetPosition(float(cx - 64), float(cy - 64), float(cx + 64), float(cy + 64));
}

// Only forgets the piece; it is neither moved nor deleted.
void GUI_JigsawSection::Empty()
{
    piece_ = nullptr;
    elementText_.clear();
}

GUI_JigsawSection* GUI_JigsawSection::GetSection(SONG_SECTION section)
{
    for (GUI_JigsawSection* s : All)
        if (s->section_ == section)
            return s;
    GError("Failed to find jigsaw section", __FILE__, __LINE__);
    return nullptr;
}

// An empty All counts as no song, so Finish cannot go ahead before Populate.
bool GUI_JigsawSection::ValidSong()
{
    if (All.empty())
        return false;
    return std::all_of(All.begin(), All.end(), [](const GUI_JigsawSection* s) { return s->piece_ != nullptr; });
}

// Empty sections are skipped, so a partly filled row yields a song with fewer elements; the
// quality is recomputed every time.
void GUI_JigsawSection::UpdateSong()
{
    GUI_JigSaw* jigsaw = GUI_JigSaw::PTheWindow;
    SIM_Song* song = jigsaw ? jigsaw->GetSong() : nullptr;
    if (!song)
        return;
    song->ClearElements();
    for (GUI_JigsawSection* s : All)
        if (s->piece_)
            song->AddElement(s->piece_->GetElement(), s->section_);
    song->CalculateQuality();
}

bool GUI_JigsawSection::InSection(const SIM_SongElement* element)
{
    return std::any_of(All.begin(), All.end(),
                       [element](const GUI_JigsawSection* s) { return s->piece_ && s->piece_->GetElement() == element; });
}

// Normally at most one section holds a given piece, since CheckDropped clears the piece before
// setting it.
void GUI_JigsawSection::ClearSection(const GUI_JigSawPiece* piece)
{
    for (GUI_JigsawSection* s : All)
        if (s->piece_ == piece)
            s->Empty();
}

// Section i links to i+1 when both hold pieces and the right colour of the first equals the left
// colour of the second; an i past the end, such as 6 of 7, gives false.
bool GUI_JigsawSection::Linked(int i)
{
    if (i < 0 || i + 1 >= int(All.size()))
        return false;
    const GUI_JigSawPiece* a = All[size_t(i)]->piece_;
    const GUI_JigSawPiece* b = All[size_t(i) + 1]->piece_;
    return a && b && a->GetRightColor() == b->GetLeftColor();
}

// The piece's centre is tested against each slot, edges included. A miss returns false after
// asking for a rebuild, and DropDragged sends the piece home.
bool GUI_JigsawSection::CheckDropped(GUI_JigSawPiece* piece)
{
    GUI_JigSaw* jigsaw = GUI_JigSaw::PTheWindow;
    if (!piece || !jigsaw)
        return false;
    const int x = int(piece->GetCenterX()), y = int(piece->GetCenterY());
    GUI_JigsawSection* found = nullptr;
    for (GUI_JigsawSection* s : All)
        if (x >= s->slot_.left && x <= s->slot_.right && y >= s->slot_.top && y <= s->slot_.bottom) {
            found = s;
            break;
        }
    if (!found) {
        jigsaw->SetRebuildPieces();
        return false;
    }
    // A piece already there is discarded: hidden and kept alive until the end of the window's
    // Draw, not deleted mid-drop.
    if (found->piece_ && found->piece_ != piece) {
        GUI_JigSawPiece* replaced = found->piece_;
        found->Empty();
        jigsaw->Discard(replaced);
    }
    // Clears the section the piece came from, so moving a piece between sections leaves no copy;
    // dropping it back on its own section just sets it again.
    ClearSection(piece);
    found->SetPiece(piece);
    GUI_GetSounds()->PlaySound("data/sounds/postit_place.ogg", false);
    UpdateSong();
    found->CheckForParticles();
    // The piece now belongs to the section, so it leaves the pool, and the pool is rebuilt at the
    // end of Draw.
    jigsaw->RemovePiece(piece);
    return true;
}

// Sprays notes toward each linked neighbour, at that neighbour's x and this section's y; the
// dropped hint shows on every drop, the accent hint only when a link exists.
void GUI_JigsawSection::CheckForParticles()
{
    GUI_JigSaw* jigsaw = GUI_JigSaw::PTheWindow;
    const auto it = std::find(All.begin(), All.end(), this);
    if (!jigsaw || it == All.end())
        return;
    const int s = int(it - All.begin());
    const bool before = s != 0 && Linked(s - 1);
    const bool after = s != NUM_SONG_SECTIONS - 1 && Linked(s);
    if (before)
        jigsaw->Emitters().Start("songnotes", V2(All[size_t(s) - 1]->GetCenterX(), GetCenterY()), 0.0f);
    if (after)
        jigsaw->Emitters().Start("songnotes", V2(All[size_t(s) + 1]->GetCenterX(), GetCenterY()), 0.0f);
    GUI_HintHelp::Launch("jigsaw dropped", jigsaw);
    if (before || after) {
        jigsaw->Emitters().Start("songnotes", V2(GetCenterX(), GetCenterY()), 0.0f);
        char sound[64];
        // Picks song_match_0, _1 or _2.
        std::snprintf(sound, sizeof sound, "data/sounds/song_match_%d.ogg", std::rand() % 3);
        GUI_GetSounds()->PlaySound(sound, false);
        GUI_HintHelp::Launch("jigsaw accent", jigsaw);
    }
}

// Text is only queued here; the window's ProcessTextQueue draws it.
void GUI_JigsawSection::Draw()
{
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont("verdana14_i.dds", 14.0f);
    text->AddQueueString(label_, float(rect.left), float(rect.top) + 6.0f, kBitmapBlack, float(GetWidth()),
                         LibTextEngine::ALIGN_CENTRE);
    if (piece_)
        text->AddQueueString(elementText_, float(rect.left), float(rect.top) + 26.0f, kBitmapBlack, float(GetWidth()),
                             LibTextEngine::ALIGN_CENTRE);
}

// ---------------------------------------------------------------------------------------
// Pieces

GUI_JigSawPiece* GUI_JigSawPiece::PDragged = nullptr;
V2 GUI_JigSawPiece::DragOffset;

// Quality 0 gives 2 notes, 0.5 gives int(4.5) = 4, 1 gives 7; values outside are clamped to 2..7.
int GUI_JigSawPiece::NotesFor(float quality)
{
    return std::clamp(int(2.0f + 5.0f * quality), 2, 7);
}

GUI_JigSawPiece::GUI_JigSawPiece(SIM_SongElement* element) : element_(element)
{
    GAssert(element != nullptr, __FILE__, __LINE__);
    SIM_Song* song = GUI_JigSaw::PTheWindow ? GUI_JigSaw::PTheWindow->GetSong() : nullptr;
    char texture[32];
    std::snprintf(texture, sizeof texture, "postit%d.dds", (element ? element->GetPostitID() : 0) + 1);
    postit_.SetTexture(texture);
    // Without a window, a song or a suitability entry, the edges and note count keep their initial
    // values.
    if (song && element) {
        if (const SIM_Song::ElementSuitability* s = song->GetElementSuitability(element)) {
            left_ = std::clamp(s->left, 0, 2);
            right_ = std::clamp(s->right, 0, 2);
        }
        notes_ = NotesFor(song->GetElementQuality(element));
    }
    // One texture is cut three ways: the left quarter, the right quarter and the middle half; the
    // shadow uses it whole at half alpha.
    std::snprintf(texture, sizeof texture, "jigsaw_%dnotes1.dds", notes_);
    for (CTexturedSprite* s : {&left_edge_, &right_edge_, &middle_, &shadow_})
        s->SetTexture(texture);
    left_edge_.SetUV(0.0f, 0.0f, 0.25f, 1.0f);
    right_edge_.SetUV(0.75f, 0.0f, 1.0f, 1.0f);
    middle_.SetUV(0.25f, 0.0f, 0.75f, 1.0f);
    middle_.SetVertexColor(0, 0, 0, 255);
    shadow_.SetVertexColor(0, 0, 0, 128);
    left_edge_.SetVertexColor(EdgeColour(left_));
    right_edge_.SetVertexColor(EdgeColour(right_));
    name_ = element ? AddDots(element->GetGUIName(), 10) : "";
    // Pool size; SetPiece enlarges a placed piece to 128, which Draw tells apart.
    SetSize(90.0f, 90.0f);
}

// Deleting a piece leaves no dangling drag or section pointer, which is why ArrangePieces and
// DeleteDiscarded can delete pieces outright.
GUI_JigSawPiece::~GUI_JigSawPiece()
{
    if (PDragged == this)
        PDragged = nullptr;
    GUI_JigsawSection::ClearSection(this);
}

// When the window reports committed, a hit is still consumed but starts no drag. Otherwise any
// piece already held is dropped first, and the current rect is kept as the home a failed drop
// returns to.
bool GUI_JigSawPiece::CheckClick(float x, float y)
{
    if (!IsVisible() || !PtInside(x, y))
        return false;
    GUI_JigSaw* jigsaw = GUI_JigSaw::PTheWindow;
    if (jigsaw && jigsaw->IsCommitted())
        return true;
    DropDragged();
    PDragged = this;
    homeTopLeft_ = V2(float(rect.left), float(rect.top));
    homeBottomRight_ = V2(float(rect.right), float(rect.bottom));
    DragOffset = V2(x - float(rect.left), y - float(rect.top));
    GUI_GetSounds()->PlaySound("data/sounds/postit_grab.ogg", false);
    return true;
}

// Keeps the size and moves the grab point under the pointer: grabbed at (30, 20) inside the piece
// with the pointer at (400, 300), the left edge goes to 370 and the top to 280.
void GUI_JigSawPiece::FollowPointer(float x, float y)
{
    const float w = float(GetWidth()), h = float(GetHeight());
    const float l = x - DragOffset.x, t = y - DragOffset.y;
    SetPosition(l, t, l + w, t + h);
}

// Called last in the window's Draw, so the held piece covers everything else.
void GUI_JigSawPiece::DrawDragged()
{
    if (PDragged)
        PDragged->Draw();
}

// PDragged is cleared before the drop is tested, so a placed piece draws as placed and a second
// call does nothing.
void GUI_JigSawPiece::DropDragged()
{
    GUI_JigSawPiece* piece = PDragged;
    if (!piece)
        return;
    PDragged = nullptr;
    if (!GUI_JigsawSection::CheckDropped(piece))
        piece->SetPosition(piece->homeTopLeft_.x, piece->homeTopLeft_.y, piece->homeBottomRight_.x,
                           piece->homeBottomRight_.y);
}

void GUI_JigSawPiece::Draw()
{
    // A 128-wide piece that is not held is in a section: it drops the sticky note and name and
    // shows only its jigsaw shape.
    const bool placed = GetWidth() == 128 && PDragged != this;
    const float w = float(GetWidth()), h = float(GetHeight());
    const float cx = GetCenterX(), cy = GetCenterY();
    if (!placed) {
        postit_.width = w;
        postit_.height = h;
        postit_.PlaceLocal(cx, cy);
        postit_.SetVertexColor(0xFFFFFFFFu);
        postit_.Draw();
    }
    const float y = cy + 12.0f;
    shadow_.width = w;
    shadow_.height = h;
    shadow_.PlaceLocal(cx + 1.0f, y + 1.0f);
    shadow_.Draw();
    // At width 128 the quarter is 32 and the eighth 16, so the edges centre at left+16 and
    // right-16 and the 64-wide middle fills between them.
    const float quarter = float(GetWidth() / 4);
    left_edge_.width = right_edge_.width = quarter;
    left_edge_.height = right_edge_.height = middle_.height = h;
    left_edge_.PlaceLocal(float(rect.left) + float(GetWidth() / 8), y);
    right_edge_.PlaceLocal(float(rect.right) - float(GetWidth() / 8), y);
    middle_.width = w / 2.0f;
    middle_.PlaceLocal(cx, y);
    middle_.Draw();
    left_edge_.Draw();
    right_edge_.Draw();
    if (!placed) {
        LibTextEngine* text = GetTextEngine();
        text->SetCurrentFont("verdana14_i.dds", 14.0f);
        text->AddQueueString(name_, float(rect.left), float(rect.top) + 6.0f, kBitmapBlack, w,
                             LibTextEngine::ALIGN_CENTRE);
    }
}

// ---------------------------------------------------------------------------------------
// The jigsaw

GUI_WindowSlot<GUI_JigSaw> GUI_JigSaw::PTheWindow;
int GUI_JigSaw::ConsecutiveDefaultNames = 0;

// Any open window is deleted first; checkClassic_ is set only after construction, so nothing in
// the constructor may rely on it.
void GUI_JigSaw::Create(SIM_Song* song, bool checkClassic)
{
    delete PTheWindow.Get();
    new GUI_JigSaw(song);
    if (PTheWindow)
        PTheWindow->checkClassic_ = checkClassic;
}

GUI_JigSaw::GUI_JigSaw(SIM_Song* song) : song_(song), name_(SongNameRules()), page_(this, &GUI_JigSaw::Close)
{
    GAssert(song != nullptr, __FILE__, __LINE__);
    PTheWindow = this;
    // The opening elements, name and quality are the snapshot RestoreSong puts back on leaving;
    // the elements also decide which pieces are candidates.
    if (song) {
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
            openingElements_[size_t(i)] = song->GetElement(SONG_SECTION(i));
        openingName_ = song->GetName();
        openingQuality_ = song->GetQuality();
    }
    background_.SetTexture("writesong.bmp");
    MakeFullScreenWindow();
    AddToGUI();
    page_.Open();

    const float w = D3DEngine::W, h = D3DEngine::H;
    finish_ = new GUI_ButtonText("SONGWRITING_FINISH", Finish, 0);
    finish_->SetTooltip("SONGWRITING_FINISH_TOOLTIP", 0);
    finish_->SetPosition(w - 140.0f, h - 40.0f, w - 10.0f, h - 10.0f);
    leave_ = new GUI_ButtonText("JIGSAW_LEAVE", AskToLeave, 0);
    leave_->SetTooltip("JIGSAW_LEAVE_TOOLTIP", 0);
    leave_->SetPosition(10.0f, h - 40.0f, 140.0f, h - 10.0f);
    random_ = new GUI_IconButton("random.dds", RandomName, 0);
    random_->SetTooltip("JIGSAW_RANDOMNAME_TOOLTIP", 0);
    random_->SetPosition(w / 2.0f - 15.0f, 183.0f, w / 2.0f + 15.0f, 213.0f);
    name_.SetRefusalPlace(0.0f, 215.0f, w); // under the name and its dice
    left_ = new GUI_IconButton("postit_scroll_left.dds", ScrollLeft, 0);
    left_->SetTooltip("JIGSAW_SCROLLLEFT_TOOLTIP", 0);
    left_->SetPosition(16.0f, 544.0f, 76.0f, 608.0f);
    right_ = new GUI_IconButton("postit_scroll_right.dds", ScrollRight, 0);
    right_->SetTooltip("JIGSAW_SCROLLRIGHT_TOOLTIP", 0);
    right_->SetPosition(w - 76.0f, 544.0f, w - 16.0f, 608.0f);
    left_->SetStepper(true);
    right_->SetStepper(true);
    for (GUI_IconButton* b : {random_, left_, right_})
        b->PlaceSprite();
    AddButton(finish_);
    AddButton(leave_);
    AddButton(random_);
    AddButton(left_);
    AddButton(right_);

    title_ = GTranslation::GetString("JIGSAW_TITLE");
    qualityLabel_ = GTranslation::GetString("JIGSAW_QUALITY");
    accent_.width = accent_.height = 32.0f;
    Populate();
    name_.RestartCaret();
    nameLabel_ = GTranslation::GetString("JIGSAW_NAME");
    // The name is held to its line on this screen.
    name_.SetWidthLimit([this](const std::string& text) { return GUI_TextFits(NameLine(text), GUI_NameRooms::SongLine()); });
    name_.SetText(song ? song->GetName() : "");
    GUI_HintHelp::Launch("songwriting", this);
    // Makes the first Draw build the name line.
    nameDirty_ = true;
    // The count goes up each time a window closes with randomName_ false; the hint shows only when
    // it is exactly 2.
    if (ConsecutiveDefaultNames == 2)
        GUI_HintHelp::Launch("song edit name", this);
}

GUI_JigSaw::~GUI_JigSaw()
{
    emitters_.Clear();
    GUI_GetWindowManager()->RemoveFullscreen(this);
    // Dice names do not count toward ConsecutiveDefaultNames.
    if (!randomName_)
        ++ConsecutiveDefaultNames;
    // The pieces and sections go with the children; a discarded piece is no child.
    DeleteDiscarded();
    KillChildren();
    GUI_JigSawPiece::PDragged = nullptr;
}

void GUI_JigSaw::Populate()
{
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
        auto* section = new GUI_JigsawSection(SONG_SECTION(i));
        // Sections are 128 wide from x 90: section 0 spans 90..218 and section 6 spans 858..986.
        section->SetPosition(90.0f + 128.0f * float(i), 250.0f, 218.0f + 128.0f * float(i), 450.0f);
        AddChild(section);
        sections_[i] = section;
    }
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
        SIM_SongElement* element = song_ ? song_->GetElement(SONG_SECTION(i)) : nullptr;
        // A section with no element stays empty, and ValidSong then blocks Finish until it is
        // filled.
        GAssert(element != nullptr, __FILE__, __LINE__);
        if (!element)
            continue;
        auto* piece = new GUI_JigSawPiece(element);
        AddChild(piece);
        sections_[i]->SetPiece(piece);
    }
    ArrangePieces();
}

// Rebuilds the pool from scratch. candidates_ counts every offered element not in a section, while
// the pool keeps at most kPoolSize of them, starting at candidate number scroll_.
void GUI_JigSaw::ArrangePieces()
{
    for (GUI_JigSawPiece* piece : pool_)
        delete piece; // leaves the children and any section by its destructor
    pool_.clear();
    candidates_ = 0;
    for (SIM_SongElement* element : SIM_SongElement::All) {
        if (!IsCandidate(element) || GUI_JigsawSection::InSection(element))
            continue;
        const int number = candidates_++;
        if (number >= scroll_ && pool_.size() < kPoolSize) {
            auto* piece = new GUI_JigSawPiece(element);
            AddChild(piece);
            pool_.push_back(piece);
        }
    }
    const float h = D3DEngine::H;
    for (size_t i = 0; i < pool_.size(); ++i) {
        // Pieces sit in rows of kPoolRow, 95 apart across and 90 down; piece 0 is at (100, H-230).
        const float x = 100.0f + 95.0f * float(i % kPoolRow);
        const float y = h - 230.0f + 90.0f * float(i / kPoolRow);
        pool_[i]->SetPosition(x, y, x + 90.0f, y + 90.0f);
    }
    rebuild_ = false;
}

bool GUI_JigSaw::IsCandidate(const SIM_SongElement* element) const
{
    return SIM_SongElement::IsOffered(element, openingElements_);
}

// The piece is not deleted and stays a child; only the pool forgets it.
void GUI_JigSaw::RemovePiece(GUI_JigSawPiece* piece)
{
    pool_.erase(std::remove(pool_.begin(), pool_.end(), piece), pool_.end());
    rebuild_ = true;
}

// The piece leaves the pool, its section and the children, and is hidden; it is freed by
// DeleteDiscarded.
void GUI_JigSaw::Discard(GUI_JigSawPiece* piece)
{
    if (!piece)
        return;
    RemovePiece(piece);
    GUI_JigsawSection::ClearSection(piece);
    RemoveChild(piece);
    piece->SetVisible(false);
    discarded_.push_back(piece);
}

// The member list is emptied before any destructor runs.
void GUI_JigSaw::DeleteDiscarded()
{
    std::vector<GUI_JigSawPiece*> gone;
    gone.swap(discarded_);
    for (GUI_JigSawPiece* piece : gone)
        delete piece;
}

// Scroll moves by one candidate; the pool is only rebuilt at the end of Draw.
void GUI_JigSaw::ScrollLeft(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j || j->page_.IsLeaving())
        return;
    if (j->scroll_ > 0)
        --j->scroll_;
    j->rebuild_ = true;
}

void GUI_JigSaw::ScrollRight(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j || j->page_.IsLeaving())
        return;
    // Stops once no more than kPoolRow candidates remain from scroll_ onward.
    if (j->candidates_ > j->scroll_ + int(kPoolRow))
        ++j->scroll_;
    j->rebuild_ = true;
}

void GUI_JigSaw::RandomName(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j || j->page_.IsLeaving() || !j->song_)
        return;
    // Marks the name as the dice's, so closing the window does not count toward
    // ConsecutiveDefaultNames.
    j->randomName_ = true;
    j->name_.SetText(SIM_Song::RandomUnusedName());
    j->song_->SetName(j->name_.GetText());
    j->nameDirty_ = true;
}

void GUI_JigSaw::HandleKey(unsigned int key)
{
    // The screen has every key while it is up; its song's name arrives as typed
    // (HandleTyped). Escape asks whether to leave without the song; the question, a modal
    // box, then has the keys itself.
    if (key == kKeyEscape && !page_.IsLeaving() && !GUI_ConfirmDialog::PTheWindow)
        AskToLeave(0);
}

void GUI_JigSaw::HandleTyped(const CBaseInputManager::Typed& typed)
{
    if (page_.IsLeaving() || !song_)
        return;
    // No key names the song under the question about leaving.
    if (GUI_ConfirmDialog::PTheWindow)
        return;
    // The song's name follows the field on every typed input; randomName_ is cleared only when the
    // text changed.
    const bool changed = name_.HandleTyped(typed);
    song_->SetName(name_.GetText());
    nameDirty_ = true;
    if (changed)
        randomName_ = false;
}

// Trims spaces at both ends only: "  Rain  " becomes "Rain", and an empty or all-space name
// becomes "Untitled".
std::string GUI_JigSaw::FinalName(const std::string& typed)
{
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return "Untitled";
    const size_t last = typed.find_last_not_of(' ');
    return typed.substr(first, last - first + 1);
}

void GUI_JigSaw::Finish(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    // Refused until every section holds a piece.
    if (!j || j->page_.IsLeaving() || !GUI_JigsawSection::ValidSong())
        return;
    // From here the song is written: no key, drag or second click changes it.
    GUI_JigSawPiece::DropDragged();
    if (j->song_)
        j->song_->SetName(FinalName(j->name_.GetText()));
    j->finish_->Follow(GUI_LeavingPermit());
    // leaving_ stays false, so Close writes the song once the page has left.
    j->page_.Leave();
}

void GUI_JigSaw::AskToLeave(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j || j->page_.IsLeaving())
        return;
    GUI_JigSawPiece::DropDragged();
    const bool newSong = j->checkClassic_;
    // Confirming calls Leave; the wording depends on checkClassic_.
    GUI_ConfirmDialog::Create(GTranslation::GetString(newSong ? "JIGSAW_LEAVE_NEW_TEXT" : "JIGSAW_LEAVE_OLD_TEXT"),
                              GTranslation::GetString("JIGSAW_LEAVE_TITLE"), Leave);
}

void GUI_JigSaw::Leave(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j || j->page_.IsLeaving())
        return;
    // Tells Close to restore the song instead of writing it.
    j->leaving_ = true;
    GUI_JigSawPiece::DropDragged();
    j->finish_->Follow(GUI_LeavingPermit());
    j->leave_->Follow(GUI_LeavingPermit());
    j->page_.Leave();
}

void GUI_JigSaw::RestoreSong()
{
    if (!song_)
        return;
    // With checkClassic_ the song is handed back through TakeBack and the window forgets it, so
    // Close writes nothing.
    if (checkClassic_) {
        SIM_Song::TakeBack(song_);
        song_ = nullptr;
        return;
    }
    song_->ClearElements();
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
        if (openingElements_[size_t(i)])
            song_->AddElement(openingElements_[size_t(i)], SONG_SECTION(i));
    song_->SetName(openingName_);
    // The opening quality is put back directly, not recomputed from the restored elements.
    song_->SetQuality(openingQuality_);
}

// Runs when the page has finished leaving, through the callback page_ was built with.
void GUI_JigSaw::Close(intptr_t)
{
    GUI_JigSaw* j = PTheWindow;
    if (!j)
        return; // put away by a new game or a load: no day to end
    if (j->leaving_) {
        // Nothing written, but the day went on it all the same.
        j->RestoreSong();
        GUI_GetGameLink()->RefreshSongList();
        GUI_Page::Close(j);
        return;
    }
    if (SIM_Song* song = j->song_)
        song->FinishWriting(j->checkClassic_);
    GUI_GetGameLink()->RefreshSongList();
    GUI_Page::Close(j);
    GUI_HintHelp::Launch("song entry");
}

// A label "Name" and the name Rain give Name "Rain".
std::string GUI_JigSaw::NameLine(const std::string& name) const { return nameLabel_ + " \"" + name + "\""; }

void GUI_JigSaw::RefreshNameLine()
{
    const GUI_TextRoom room = GUI_NameRooms::SongLine();
    nameLine_ = GUI_FitText(NameLine(name_.GetText()), room);
    // Draw places the caret at half this width right of the screen's centre, just after the
    // centred text.
    nameWidth_ = GUI_TextWidth(nameLine_, room);
    nameDirty_ = false;
}

// A quality of 0.73 with label "Quality" gives "Quality  73%": the number carries its own leading
// space.
std::string GUI_JigSaw::QualityText() const
{
    char number[32];
    std::snprintf(number, sizeof number, " %.0f%%", 100.0 * (song_ ? song_->GetQuality() : 0.0f));
    return qualityLabel_ + " " + number;
}

void GUI_JigSaw::DrawAccents()
{
    // One accent per neighbouring pair, at the midpoint of their centres: sections 0 and 1
    // (centres 154 and 282) give x 218. It is fully lit when linked, faint at alpha 16 otherwise.
    for (int i = 0; i + 1 < NUM_SONG_SECTIONS; ++i) {
        if (!sections_[i] || !sections_[i + 1])
            continue;
        const float x = (sections_[i]->GetCenterX() + sections_[i + 1]->GetCenterX()) / 2.0f;
        accent_.PlaceLocal(x, kAccentY);
        accent_.SetVertexColor(255, 255, 255, GUI_JigsawSection::Linked(i) ? 255 : 16);
        GUI_GetTextureCache()->SetTexture(TEX_ACCENT);
        accent_.Draw();
    }
}

// The bands the title and name line, and the quality line, occupy.
void GUI_JigSaw::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int W = int(D3DEngine::W);
    out.push_back({0, 70, W, 175}); // the title and the name line under it
    out.push_back({0, 450, W, 510});
}

void GUI_JigSaw::Draw()
{
    // A released piece is placed here, outside every walk over the children.
    if (GUI_JigSawPiece* dragged = GUI_JigSawPiece::PDragged) {
        // Release is found by polling here: when the button is up, or the page is leaving, the
        // held piece is dropped.
        CInput* input = GetInput();
        if (input->IsLeftButtonDown() && !page_.IsLeaving())
            dragged->FollowPointer(input->MouseX(), input->MouseY());
        else
            GUI_JigSawPiece::DropDragged();
    }

    const float w = D3DEngine::W;
    left_->SetVisible(scroll_ >= 1);
    // Shown only while more candidates lie beyond scroll_ than the pool holds.
    right_->SetVisible(candidates_ > scroll_ + int(kPoolSize));
    if (page_.IsLeaving()) {
        finish_->Follow(GUI_LeavingPermit());
        leave_->Follow(GUI_LeavingPermit());
    } else {
        std::string emptySections = GTranslation::GetString("SONGWRITING_FINISH_EMPTY_TOOLTIP");
        // <COUNT> becomes the number of empty sections, shown when Finish is refused.
        GTranslation::ReplaceToken(emptySections, "<COUNT>",
                                   std::to_string(std::count_if(GUI_JigsawSection::All.begin(), GUI_JigsawSection::All.end(),
                                                                [](const GUI_JigsawSection* s) { return !s->GetPiece(); })));
        finish_->Follow(Permit::When(GUI_JigsawSection::ValidSong(), emptySections));
        leave_->Follow(Permit::Yes());
    }
    GetD3DEngine()->FillScreen(background_);
    if (nameDirty_)
        RefreshNameLine();
    if (!page_.IsLeaving())
        name_.DrawCaret(w / 2.0f + nameWidth_ / 2.0f, 159.0f, 16.0f, 0xF4000000u);
    GUI_ParticleManager::Draw();
    DrawButtons();
    DrawAccents();
    GDIText::AddChunk(0.0f, 450.0f, QualityText(), kJournal, 50, w, 1, 0, 0, 0);
    DrawChildren();
    GetTextEngine()->ProcessTextQueue(-1);
    const GUI_TextRoom line = GUI_NameRooms::SongLine();
    GDIText::AddChunk((w - line.width) / 2.0f, 135.0f, nameLine_, line.font, line.size, line.width, 1, 0, 0, 0);
    GDIText::AddChunk(0.0f, 70.0f, title_, kJournal, 48, w, 1, 0, 0, 0);
    GDIText::RenderChunks(-1);
    // The held piece's name is queued after the first ProcessTextQueue, hence the second one.
    GUI_JigSawPiece::DrawDragged();
    GetTextEngine()->ProcessTextQueue(-1);
    // Deferred work runs after everything is drawn, so no piece is freed while a walk over the
    // children or a drop still uses it.
    DeleteDiscarded();
    if (rebuild_)
        ArrangePieces();
}
