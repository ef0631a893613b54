/*
 * Draws the left-hand panel of the band's songs as LCD-style rows, with arrows for paging when the
 * rows do not fit above the avatar, and a dialog of a clicked song's details. GUI_GetSongList
 * returns one panel, created on first use. Build rebuilds its rows from SIM_Song::All and pads
 * them with placeholder rows up to the number of songs needed to gig. Rows and the dialog hold raw
 * song pointers and look each one up in SIM_Song::All before use. From the dialog, Improve opens
 * the jigsaw for the song, and Retire retires it and rebuilds the panel.
 */
#include "windows/GUI_SongList.h"

#include "career/SIM_Song.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_ValueBar.h"
#include "shell/GUI_WindowBackground.h"
#include "sim/SIM_Band.h"

#include <algorithm>

namespace {

constexpr uint32_t kRowTextColour = VertexColor(0, 0, 0, 0xB6);

bool IsLive(const SIM_Song* song)
{
    // A pointer no longer found in SIM_Song::All counts as gone and is never dereferenced by the
    // callers.
    return song && std::find(SIM_Song::All.begin(), SIM_Song::All.end(), song) != SIM_Song::All.end();
}

// The sprite takes the skin's texture again when the skin has changed.
void UseSkinTexture(CTexturedSprite& sprite, SKINTEXTURE which)
{
    const std::string& name = GUI_GetBackdrop()->GetCurrentTexture(which);
    // The texture is set again only when the name differs, so a skin change shows without
    // reloading on every frame.
    if (sprite.GetTextureName() != name)
        sprite.SetTexture(name);
}

} // namespace

// ---- rows -------------------------------------------------------------------------

GUI_SongEntry::GUI_SongEntry(SIM_Song* song) : song_(song)
{
    // Names are cut to 12 characters with dots. A tooltip with the full name is made only when the
    // name was actually cut.
    name_ = song ? AddDots(song->GetName(), 12) : std::string();
    if (song && name_ != song->GetName())
        tooltip_ = std::make_unique<GUI_Tooltip>(song->GetName(), 20);
    for (CTexturedSprite* s : {&normal_, &highlight_}) {
        s->width = GUI_SongList::kWidth;
        s->height = GUI_SongList::kRowHeight;
    }
    UseSkinTexture(normal_, SKIN_LCD);
    UseSkinTexture(highlight_, SKIN_LCD_H);
    if (song && song->IsClassic()) {
        badge_.width = badge_.height = 24.0f;
        badge_.SetTexture("classic_song.jpg");
    }
}

GUI_SongEntry::~GUI_SongEntry() = default;

SIM_Song* GUI_SongEntry::GetSong() const { return IsLive(song_) ? song_ : nullptr; }

bool GUI_SongEntry::IsTinted() const
{
    const SIM_Song* song = GetSong();
    // A row turns red once the song's boredom passes kBoredTint.
    return song && song->GetBoredom() > kBoredTint;
}

void GUI_SongEntry::Draw()
{
    const SIM_Song* song = GetSong();
    if (!song)
        return;
    // The skin is checked on every draw, so a row that already exists picks up a new skin.
    UseSkinTexture(normal_, SKIN_LCD);
    UseSkinTexture(highlight_, SKIN_LCD_H);
    const uint32_t tint = IsTinted() ? PackColor(255, 166, 166, 255) : PackColor(255, 255, 255, 255);
    normal_.SetVertexColor(tint);
    highlight_.SetVertexColor(tint);
    normal_.PlaceLocal(GetCenterX(), GetCenterY());
    highlight_.PlaceLocal(GetCenterX(), GetCenterY());
    if (MouseInside())
        highlight_.Draw();
    else
        normal_.Draw();
    if (song->IsClassic()) {
        badge_.PlaceLocal(normal_.Right() - 12.0f, normal_.GetCenterY());
        badge_.Draw();
    }
    // This is only queued. The panel's Draw sets the font and processes the queue after all the
    // rows.
    GetTextEngine()->AddQueueString(name_, float(rect.left) + 6.0f, float(rect.top) + 2.0f, kRowTextColour);
    if (tooltip_) {
        if (MouseInside()) {
            // The tooltip is pinged and moved while the mouse is over the row, and drawn on every
            // frame so that it can fade by itself.
            tooltip_->Ping();
            // Beside the row, so the rows below stay readable.
            tooltip_->SetPosition(float(rect.right) + 6.0f, float(rect.top));
        }
        tooltip_->Draw();
    }
}

bool GUI_SongEntry::CheckClick(float x, float y)
{
    SIM_Song* song = GetSong();
    // A removed song, or a click outside the row, is passed on to the next row.
    if (!song || !PtInside(x, y))
        return false;
    // Create closes any details dialog already open.
    GUI_SongDetails::Create(song);
    return true;
}

GUI_DummySongEntry::GUI_DummySongEntry() : text_(GTranslation::GetString("DUMMY_SONG_TEXT"))
{
    sprite_.width = GUI_SongList::kWidth;
    sprite_.height = GUI_SongList::kRowHeight;
    UseSkinTexture(sprite_, SKIN_LCD);
}

void GUI_DummySongEntry::Draw()
{
    UseSkinTexture(sprite_, SKIN_LCD);
    sprite_.PlaceLocal(GetCenterX(), GetCenterY());
    sprite_.Draw();
    GetTextEngine()->AddQueueString(text_, float(rect.left) + 6.0f, float(rect.top) + 2.0f, kRowTextColour);
}

// ---- the panel --------------------------------------------------------------------

GUI_SongList* GUI_GetSongList()
{
    // The panel is made on the first call and kept for the rest of the run.
    static GUI_SongList* list = new GUI_SongList;
    return list;
}

GUI_SongList::GUI_SongList()
{
    // This position holds only until Build resizes the panel.
    SetPosition(0.0f, 110.0f, 150.0f, D3DEngine::H - 110.0f);
    SetEatsMouse(false);
    AddToGUI();
    SetCloseOnRestart(false);
    up_ = new GUI_IconButton("up.dds", PageUp, 0);
    up_->SetHighlightTexture("up_h.dds");
    down_ = new GUI_IconButton("down.dds", PageDown, 0);
    down_->SetHighlightTexture("down_h.dds");
    AddButton(up_);
    AddButton(down_);
    up_->SetStepper(true);
    down_->SetStepper(true);
    // The arrows stay hidden until Build finds more rows than fit.
    up_->SetVisible(false);
    down_->SetVisible(false);
}

float GUI_SongList::Floor()
{
    // The avatar fills the bottom-left corner: rows and arrows stop above it.
    GUI_Avatar* avatar = GUI_GetAvatar();
    // The avatar is initialised first, so its frame is valid to read. The panel's floor is the top
    // of that frame, capped at the screen height.
    avatar->Initialise();
    return std::min(D3DEngine::H, avatar->GetFrame().Top());
}

int GUI_SongList::RowsThatFit() const
{
    // Room is kept below the last row for the page arrows.
    return std::max(2, int((Floor() - kTop - kArrowRoom) / kRowHeight));
}

void GUI_SongList::Initialise()
{
    first_ = 0;
    Refresh();
}

void GUI_SongList::Refresh() { Build(); }

void GUI_SongList::Build()
{
    const std::vector<SIM_Song*> songs = SIM_Song::All;
    const int required = SIM_Song::SongsNeededToGig();
    // There are never fewer rows than the songs needed to gig. Rows past the real songs become
    // placeholders.
    rowCount_ = std::max(int(songs.size()), required);
    const int fit = RowsThatFit();
    const bool paged = rowCount_ > fit;
    // Everything fits: every row from the first, as the panel always showed them.
    const int shown = paged ? fit : rowCount_;
    // first_ is clamped so the last page is full. For example, with 12 rows and 5 that fit, first_
    // is at most 7, so PageDown from 5 lands on 7.
    first_ = paged ? std::clamp(first_, 0, rowCount_ - shown) : 0;

    // The panel's own rect is sized from the song count, clamped to 2 to 15 rows, and not from the
    // rows shown.
    const int n = std::clamp(int(songs.size()), 2, 15);
    SetPosition(0.0f, kTop, kWidth, kTop + kRowHeight * float(n));
    KillChildren();
    float y = float(rect.top);
    for (int i = first_; i < first_ + shown; ++i) {
        // An index past the real songs gets a placeholder row.
        GUI_WindowBase* row = i < int(songs.size()) ? static_cast<GUI_WindowBase*>(new GUI_SongEntry(songs[i]))
                                                    : new GUI_DummySongEntry;
        AddChild(row);
        row->SetPosition(float(rect.left), y, float(rect.right), y + kRowHeight);
        y += kRowHeight;
    }
    up_->SetVisible(paged && first_ > 0);
    down_->SetVisible(paged && first_ + shown < rowCount_);
    // The arrows sit 4 pixels below the last row shown.
    up_->SetPosition(float(rect.left) + 30.0f, y + 4.0f, float(rect.left) + 54.0f, y + 28.0f);
    down_->SetPosition(float(rect.left) + 90.0f, y + 4.0f, float(rect.left) + 114.0f, y + 28.0f);
    up_->PlaceSprite();
    down_->PlaceSprite();
}

void GUI_SongList::PageUp(intptr_t)
{
    GUI_SongList* list = GUI_GetSongList();
    // PageUp stops at 0. PageDown is not bounded here, because Build clamps first_.
    list->first_ = std::max(0, list->first_ - list->RowsThatFit());
    list->Build();
}

void GUI_SongList::PageDown(intptr_t)
{
    GUI_SongList* list = GUI_GetSongList();
    list->first_ += list->RowsThatFit();
    list->Build();
}

bool GUI_SongList::CheckClick(float x, float y)
{
    // Only the rows and the arrows take clicks; the panel's own rectangle is not a window
    // to raise or drag.
    auto offer = [x, y](GUI_WindowBase* c) { return c->CheckClick(x, y); };
    std::vector<GUI_WindowBase*> rows = Children();
    for (GUI_WindowBase* row : rows)
        if (offer(row))
            return true;
    // The arrows are checked only after no row took the click.
    return CheckButtonsAt(x, y);
}

void GUI_SongList::Draw()
{
    if (!IsVisible())
        return;
    LibTextEngine* text = GetTextEngine();
    // The font is set before the rows queue their text, and the queue is drawn after them.
    text->SetCurrentFont("LCD16.dds", 24.0f);
    DrawChildren();
    DrawButtons();
    text->ProcessTextQueue(-1);
    GDIText::RenderChunks(-1);
}

// ---- details ----------------------------------------------------------------------

GUI_WindowSlot<GUI_SongDetails> GUI_SongDetails::PTheWindow;

void GUI_SongDetails::Create(SIM_Song* song)
{
    delete PTheWindow.Get();
    new GUI_SongDetails(song);
}

GUI_SongDetails::GUI_SongDetails(SIM_Song* song) : GUI_Dialog(true), song_(song)
{
    PTheWindow = this;
    GAssert(song != nullptr, __FILE__, __LINE__);
    SetSize(550.0f, 290.0f);
    PlaceCentral();
    UpdateClientArea();
    SetTitle(song ? song->GetName() : std::string());
    AddToGUI();
    // The close button sits 24 by 24 pixels in the top-right corner, 10 pixels in.
    if (GUI_CloseButton* close = GetCloseButton())
        close->SetPosition(float(rect.right) - 34.0f, float(rect.top) + 10.0f, float(rect.right) - 10.0f,
                           float(rect.top) + 34.0f);

    quality_ = GTranslation::GetString("SONGDETAILS_QUALITY");
    boredom_ = GTranslation::GetString("SONGDETAILS_BOREDOM");
    inspiration_ = GTranslation::GetString("SONGDETAILS_INSPIRATION");

    const float cx = GetCenterX();
    const float b = float(GetClientArea().bottom);
    improve_ = new GUI_ButtonText("SONGDETAILS_IMPROVE", Improve, 0);
    improve_->SetTooltip("SONGDETAILS_IMPROVE_TOOLTIP", 0);
    improve_->SetPosition(cx + 10.0f, b - 30.0f, cx + 130.0f, b - 10.0f);
    AddButton(improve_);
    retire_ = new GUI_ButtonText("SONGDETAILS_RETIRE", Retire, 0);
    retire_->SetTooltip("SONGDETAILS_RETIRE_TOOLTIP", 0);
    retire_->SetPosition(cx - 130.0f, b - 30.0f, cx - 10.0f, b - 10.0f);
    AddButton(retire_);

    // With no song both buttons are greyed with an empty reason, and the text fields stay empty.
    if (!song) {
        improve_->Follow(Permit::No(""));
        retire_->Follow(Permit::No(""));
        return;
    }
    description_ = song->GetDescription();
    // The song's rules grey the two buttons and say why.
    improve_->Follow(song->MayImprove());
    retire_->Follow(song->MayRetire());
    classic_ = song->IsClassic();
    if (classic_) {
        badge_.width = badge_.height = 80.0f;
        badge_.SetTexture("classic_song.jpg");
    }
    if (song->IsCover()) {
        writer_ = GTranslation::GetString("SONG_WRITER_COVER");
    } else {
        // The translated text is cut to 1023 characters before the band name is put in.
        writer_ = std::string(GTranslation::GetString("SONG_WRITER_ORIGINAL")).substr(0, 1023);
        GTranslation::ReplaceToken(writer_, "<BANDNAME>", SIM_GetBand()->GetName());
    }
    GUI_HintHelp::Launch("song details", this);
}

SIM_Song* GUI_SongDetails::LiveSong() const { return IsLive(song_) ? song_ : nullptr; }

void GUI_SongDetails::Improve(intptr_t)
{
    if (!PTheWindow)
        return;
    SIM_Song* song = PTheWindow->LiveSong();
    // The song is looked up before the dialog is deleted, and the jigsaw opens only for a song
    // still in the list.
    delete PTheWindow.Get();
    if (song)
        GUI_GetGameLink()->OpenJigSaw(song->GetSLID(), false);
}

void GUI_SongDetails::Retire(intptr_t)
{
    if (!PTheWindow)
        return;
    SIM_Song* song = PTheWindow->LiveSong();
    delete PTheWindow.Get();
    // CanRetire is checked again, because the dialog may have stayed open while the song changed.
    if (song && song->CanRetire())
        song->Retire();
    // The panel is rebuilt so a retired song's row goes.
    GUI_GetSongList()->Refresh();
}

void GUI_SongDetails::Draw()
{
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right);
    const float w = float(GetWidth());
    if (GUI_CloseButton* close = GetCloseButton())
        close->SetPosition(r - 34.0f, t + 10.0f, r - 10.0f, t + 34.0f);
    // The black stats box is inset 75 pixels at each side and spans 120 to 216 pixels below the
    // top. It is recomputed from rect on every draw.
    stats_ = {int(l) + 75, int(t) + 120, int(r) - 75, int(t) + 216};

    GUI_WindowBackground::DrawDropShadow(rect, 30.0f, 6);
    GUI_WindowBackground::DrawTiled(rect, TEX_WINDOW, 30.0f, 1.0f);
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    d3d->FillRect(stats_, PackColor(0, 0, 0, 255));
    if (classic_) {
        badge_.PlaceLocal(float(stats_.right) - 50.0f, float(stats_.top + stats_.bottom) / 2.0f);
        badge_.Draw();
    }
    DrawButtons();

    // The song's name on one line, clear of the close button on either side.
    GDIText::AddChunk(l + 40.0f, t + 10.0f, GUI_FitText(GetTitle(), kBoldFontName, 32, w - 80.0f), kBoldFontName, 32,
                      w - 80.0f, GTEXTALIGN_CENTRE, 255, 255, 255);
    GDIText::AddChunk(l + 30.0f, t + 50.0f, description_, kBoldFontName, 18, w - 60.0f, GTEXTALIGN_LEFT, 255, 255,
                      255);
    GDIText::AddChunk(l, float(stats_.bottom) + 7.0f, writer_, kBoldFontName, 18, w, GTEXTALIGN_CENTRE, 255, 255,
                      255);
    const SIM_Song* song = LiveSong();
    // A song that has gone shows all three bars at zero.
    const float values[3] = {song ? song->GetQuality() : 0.0f, song ? song->GetBoredom() : 0.0f,
                             song ? song->GetInitialInspiration() : 0.0f};
    const std::string* labels[3] = {&quality_, &boredom_, &inspiration_};
    float y = float(GetClientArea().bottom) - 150.0f;
    // Three label-and-bar rows are drawn 26 pixels apart, starting 150 pixels above the client
    // area's bottom. The right-aligned labels are 200 wide, and the bars start 10 pixels after
    // them.
    for (int i = 0; i < 3; ++i, y += 26.0f) {
        GDIText::AddChunk(l, y, *labels[i], kBoldFontName, 18, 200.0f, GTEXTALIGN_RIGHT, 255, 255, 255);
        GUI_ValueBar::DrawSmallBar(l + 210.0f, y + 3.0f, values[i]);
    }
    GDIText::RenderChunks(-1);
}
