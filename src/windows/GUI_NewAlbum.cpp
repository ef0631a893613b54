/*
 * Builds the album-making screen from three kinds of widget: a button for each song row, a card
 * for each studio, and the screen that owns them. Populate rebuilds both song columns from scratch
 * and deletes every track button through GUI_AlbumTrack::All. A click would delete its own button
 * that way, so clicks and scrolling only call RequestPopulate and the next Draw does the rebuild.
 * The album is created together with the screen, and its title follows the name field. Finish or
 * Cancel sets committed_, which freezes all input; the fade then ends in Close, which deletes the
 * screen.
 */
#include "windows/GUI_NewAlbum.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Song.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Names.h"
#include "windows/GUI_CDMixer.h"

#include <algorithm>

namespace {

GUI_NameField::Rules AlbumNameRules()
{
    GUI_NameField::Rules rules;
    // The name holds at most kMaxNameLength (127) characters, may also use the listed punctuation,
    // and keeps the case it was typed in.
    rules.capacity = GUI_NewAlbum::kMaxNameLength;
    rules.extra = " '-!?.,&:;()\"";
    rules.caseRule = GUI_NameField::CASE_AS_TYPED;
    return rules;
}

// The quality bar of a track or a read-out: a black fill in a dark grey frame.
void DrawQualityBar(const tagRECT& frame, float value)
{
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    // The value is clamped so the fill never leaves the frame. For example, a frame 70 wide with a
    // value of 0.5 fills from left to left + 35.
    const float v = std::clamp(value, 0.0f, 1.0f);
    tagRECT fill = frame;
    fill.right = frame.left + int(float(frame.right - frame.left) * v);
    d3d->FillRect(fill, PackColor(0, 0, 0, 255));
    // The frame is drawn after the fill, so the outline stays on top of it.
    d3d->FrameRect(frame, PackColor(32, 32, 32, 255));
}

// These are the picture's full size; GUI_StudioButton::Draw keeps this aspect ratio when it
// shrinks a picture.
constexpr float kPictureWidth = 171.0f;
constexpr float kPictureHeight = 126.0f;

// A card's line in 18 points, or the largest smaller size that fits on one line of the card
// (with a margin: the wrap breaks a line a little before its measured width).
int FittingSize(const std::string& text, float width)
{
    for (int size : {18, 16, 14, 12}) {
        // The font is set before each measurement because GetStringWidth measures in the current
        // font. It is left set to the last size tried.
        GDIText::SetFont(kBoldFontName, size, false);
        if (GDIText::GetStringWidth(text) <= width)
            return size;
    }
    // Size 11 is returned without being measured.
    return 11;
}

} // namespace

// ---- track buttons ----------------------------------------------------------------

std::vector<GUI_AlbumTrack*> GUI_AlbumTrack::All;

GUI_AlbumTrack::GUI_AlbumTrack(SIM_Song* song, bool inAlbum) : inAlbum_(inAlbum), song_(song)
{
    // Registering here, and removing in the destructor, keeps All in step with the live track
    // buttons, which is what Clear relies on.
    All.push_back(this);
    // A null song gives an empty name. Draw fits the name to its row only when the row's room
    // changes.
    name_ = song ? song->GetName() : std::string(); // fitted to the row where it is drawn
    for (CTexturedSprite* s : {&normal_, &highlight_}) {
        s->width = 250.0f;
        s->height = 24.0f;
    }
    normal_.SetTexture("song_lcd_wide.bmp");
    highlight_.SetTexture("song_lcd_wide_h.bmp");
}

GUI_AlbumTrack::~GUI_AlbumTrack() { All.erase(std::remove(All.begin(), All.end(), this), All.end()); }

void GUI_AlbumTrack::Clear()
{
    // The loop runs over a copy because each delete erases the track from All.
    const std::vector<GUI_AlbumTrack*> tracks = All;
    for (GUI_AlbumTrack* track : tracks) {
        // Each track is taken off the screen's button list before it is deleted, so the screen
        // keeps no deleted pointer. With no screen open, the track is only deleted.
        if (GUI_NewAlbum::PTheWindow)
            GUI_NewAlbum::PTheWindow->RemoveButton(track);
        delete track;
    }
}

void GUI_AlbumTrack::Click()
{
    GUI_NewAlbum* screen = GUI_NewAlbum::PTheWindow;
    SIM_Album* album = GUI_NewAlbum::GetAlbum();
    // No change is made after the album is committed, for a button without a song, or by a button
    // that has already acted.
    if (!screen || !album || screen->IsCommitted() || !song_ || used_)
        return;
    // used_ is set even when CanAddTrack refuses the song, so a refused button stays spent until
    // the rebuild.
    used_ = true;
    if (inAlbum_) {
        album->RemoveTrack(song_);
        inAlbum_ = false;
    } else if (album->CanAddTrack(song_)) {
        // A song goes on one album once.
        album->AddTrack(song_);
    }
    // This button is deleted by the rebuild, so the rebuild waits for the click to end.
    screen->RequestPopulate();
}

std::string GUI_AlbumTrack::FitName(const std::string& text, float width)
{
    // This uses the same font and size as Draw, so the fitted text matches what is drawn.
    return GUI_FitText(text, kLCDFontName, 16, width);
}

void GUI_AlbumTrack::Draw()
{
    if (!IsVisible())
        return;
    CTexturedSprite& sprite = GetInput()->MouseInRect(&rect) ? highlight_ : normal_;
    sprite.PlaceLocal(GetCenterX(), GetCenterY());
    sprite.Draw();
    // The bar sits 10 to 80 px in from the right and 6 px in from top and bottom. A 250 x 24 row
    // at left 100 gets a frame from 270 to 340, 12 px high.
    barFrame_ = {rect.right - 80, rect.top + 6, rect.right - 10, rect.bottom - 6};
    // The name stops short of the quality bar.
    const float room = float(barFrame_.left - 6 - (rect.left + 9));
    // shownWidth_ starts at -1, so the first draw always fits the name; after that it is refitted
    // only when the room changes.
    if (room != shownWidth_) {
        shownWidth_ = room;
        shownName_ = FitName(name_, room);
    }
    GDIText::AddChunk(float(rect.left) + 9.0f, float(rect.top) + 4.0f, shownName_, kLCDFontName, 16, 0.0f,
                      GTEXTALIGN_LEFT, 0, 0, 0);
    const float quality = song_ ? song_->GetQuality() : 0.0f;
    barFill_ = barFrame_;
    // barFill_ records the same fill that DrawQualityBar computes for the frame.
    barFill_.right = barFrame_.left + int(std::clamp(quality, 0.0f, 1.0f) * float(barFrame_.right - barFrame_.left));
    DrawQualityBar(barFrame_, quality);
    GUI_ButtonBase::Draw();
}

// ---- studio cards -----------------------------------------------------------------

GUI_StudioButton::GUI_StudioButton(SIM_RecordingStudio* studio) : studio_(studio)
{
    picture_.width = kPictureWidth;
    picture_.height = kPictureHeight;
    if (studio) {
        picture_.SetTexture(studio->GetTexture());
        cost_ = std::string(GTranslation::GetString("STUDIO_COST")) + " " + FormatMoney(studio->GetDailyCost());
        // A studio out of reach is greyed, and says why.
        const SIM_Permit may = studio->MayHire();
        affordable_ = may.ok;
        Follow(may);
    }
}

void GUI_StudioButton::Click()
{
    // Clicks on a card the band may not hire, or on a card without a studio, do nothing.
    if (!affordable_ || !studio_)
        return;
    GUI_GetSounds()->PlaySound(GUI_Sounds::SOUNDID(0));
    // The choice is global. Every card's Draw compares its studio with the current one to decide
    // which card shows the green highlight.
    SIM_RecordingStudio::SetCurrentStudio(studio_);
}

void GUI_StudioButton::Draw()
{
    if (!studio_)
        return;
    // The inset of 3 px is both the area of the green highlight and the area tested for hovering.
    inner_ = {rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    // The picture frame is 64 grey by default, 128 when the mouse is over an affordable card, and
    // 255 on the chosen studio.
    unsigned brightness = 64;
    if (SIM_RecordingStudio::GetCurrentStudio() == studio_) {
        GUI_WindowBackground::DrawTiled(inner_, "window_green.dds", 20.0f, 1.0f);
        brightness = 255;
    } else if (affordable_ && GetInput()->MouseInRect(&inner_)) {
        brightness = 128;
    }
    const float w = float(inner_.right - inner_.left);
    // Five cards share the strip: a picture wider than its card is shrunk to fit it, so
    // neighbouring cards never overlap.
    picture_.width = std::min(kPictureWidth, std::max(0.0f, w - 6.0f));
    picture_.height = picture_.width * kPictureHeight / kPictureWidth;
    picture_.PlaceLocal(GetCenterX(), float(rect.top) + picture_.height / 2.0f + 34.0f);
    picture_.Draw();
    GetD3DEngine()->SetTexture(0, 0);
    picture_.Frame(PackColor(brightness, brightness, brightness, 255));
    // Each line is fitted to w - 12 but laid out in the full width w, leaving the margin that the
    // wrap needs.
    GDIText::AddChunk(float(inner_.left), float(inner_.top) + 6.0f, studio_->GetGUIName(), kBoldFontName,
                      FittingSize(studio_->GetGUIName(), w - 12.0f), w, GTEXTALIGN_CENTRE, 255, 255, 255);
    // The cost line is placed 22 px below the picture, whatever size the picture was shrunk to.
    GDIText::AddChunk(float(inner_.left), picture_.Bottom() + 22.0f, cost_, kBoldFontName, FittingSize(cost_, w - 12.0f), w,
                      GTEXTALIGN_CENTRE, 255, 255, 255);
    GUI_ButtonBase::Draw();
}

GUI_StudioSelector::GUI_StudioSelector()
{
    // A snapshot: building a card never changes the studios.
    const std::vector<SIM_RecordingStudio*> studios = SIM_RecordingStudio::All;
    for (SIM_RecordingStudio* studio : studios) {
        auto* button = new GUI_StudioButton(studio);
        studios_.push_back(button);
        AddButton(button);
    }
}

void GUI_StudioSelector::Layout()
{
    if (studios_.empty())
        return;
    // The division is in whole pixels. A strip 683 wide with five studios gives cards 136 wide,
    // and the 3 px left over stay empty at the right.
    const int each = GetWidth() / int(studios_.size());
    int x = rect.left;
    for (GUI_StudioButton* button : studios_) {
        button->SetPosition(float(x), float(rect.top), float(x + each), float(rect.bottom));
        x += each;
    }
}

void GUI_StudioSelector::Draw()
{
    GetD3DEngine()->SetTexture(0, 0);
    GetD3DEngine()->FrameRect(rect, PackColor(128, 128, 128, 255));
    // Layout runs on each draw, so the cards follow the strip's current size.
    Layout();
    DrawButtons();
    GDIText::RenderChunks(-1);
}

// ---- the screen -------------------------------------------------------------------

GUI_WindowSlot<GUI_NewAlbum> GUI_NewAlbum::PTheWindow;

void GUI_NewAlbum::Create()
{
    if (GUI_NewAlbum* open = PTheWindow) {
        // An album still being put together goes back: its songs are free again.
        if (!open->committed_ && open->album_)
            open->album_->Cancel();
        // album_ is cleared before the delete; the destructor never frees the album itself.
        open->album_ = nullptr;
        delete open;
    }
    new GUI_NewAlbum;
}

SIM_Album* GUI_NewAlbum::GetAlbum() { return PTheWindow ? PTheWindow->album_ : nullptr; }

std::string GUI_NewAlbum::NameLine(const std::string& name) const { return albumTitle_ + " \"" + name + "\""; }

GUI_NewAlbum::GUI_NewAlbum() : name_(AlbumNameRules())
{
    MakeFullScreenWindow();
    // PTheWindow must be set before Populate, because GUI_AlbumTrack::Clear removes buttons
    // through it.
    PTheWindow = this;
    GUI_GetGUI()->SetInputHandler(this);
    // Registered as a window too, so a new game or a load closes it with the other screens.
    AddToGUI();

    title_ = GTranslation::GetString("NEWALBUM_TITLE");
    albumTitle_ = GTranslation::GetString("NEWALBUM_ALBUMTITLE");
    trackListing_ = GTranslation::GetString("NEWALBUM_TRACKLISTING");
    availableLabel_ = GTranslation::GetString("NEWALBUM_AVAILABLE");
    // The name is held to its line here and to the title of the album's details.
    name_.SetWidthLimit([this](const std::string& text) {
        return GUI_TextFits(NameLine(text), GUI_NameRooms::AlbumLine()) &&
               GUI_TextFits(text, GUI_NameRooms::AlbumDetailsTitle());
    });
    name_.SetText(SIM_NamesList::AlbumNames.GetRandom());
    // A refused character is explained under the name, above the studio cards.
    name_.SetRefusalPlace(0.0f, 177.0f, D3DEngine::W);

    const float w = D3DEngine::W, h = D3DEngine::H;
    finish_ = new GUI_ButtonText("NEWALBUM_FINISH", Finish, 0);
    finish_->SetTooltip("NEWALBUM_FINISH_TOOLTIP", 0);
    finish_->SetPosition(w - 180.0f, h - 30.0f, w - 40.0f, h - 8.0f);
    AddButton(finish_);
    cancel_ = new GUI_ButtonText("NEWALBUM_CANCEL", Cancel, 0);
    cancel_->SetTooltip("NEWALBUM_CANCEL_TOOLTIP", 0);
    cancel_->SetPosition(40.0f, h - 30.0f, 180.0f, h - 8.0f);
    AddButton(cancel_);
    random_ = new GUI_IconButton("random_white.dds", RandomName, 0);
    random_->SetTooltip("JIGSAW_RANDOMNAME_TOOLTIP", 0);
    AddButton(random_);
    up_ = new GUI_IconButton("up.dds", ScrollUp, 0);
    up_->SetHighlightTexture("up_h.dds");
    AddButton(up_);
    down_ = new GUI_IconButton("down.dds", ScrollDown, 0);
    down_->SetHighlightTexture("down_h.dds");
    AddButton(down_);
    up_->SetStepper(true);
    down_->SetStepper(true);

    album_ = SIM_Album::Create();
    // From here on, HandleTyped and RandomName copy each change of the name into the album's
    // title.
    album_->SetTitle(name_.GetText());

    name_.RestartCaret();
    // On a screen 1024 wide the box spans 162 to 822 and 430 to 710. It holds eight rows 30 px
    // apart from y 460, the last ending at 694.
    box_ = {int(w / 2.0f) - 350, 430, int(w / 2.0f) + 310, 710};
    Populate();

    // With a signed record company the best studio is chosen and no cards are shown. Otherwise the
    // card strip fills the gap from 200 down to 10 px above the box.
    if (SIM_GetRecordCompany()->IsSigned()) {
        SIM_RecordingStudio::ChooseBestStudio();
    } else {
        selector_ = new GUI_StudioSelector;
        AddChild(selector_);
        selector_->SetPosition(float(box_.left), 200.0f, float(box_.right), float(box_.top) - 10.0f);
        selector_->Layout();
        SIM_RecordingStudio::ValidateStudio();
    }
    SetButtonStates();
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    GUI_HintHelp::Launch("new album", this);
}

GUI_NewAlbum::~GUI_NewAlbum()
{
    // The track buttons are deleted while PTheWindow still refers to this screen, so Clear takes
    // them off its button list.
    GUI_AlbumTrack::Clear();
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetGUI()->RemoveInputHandler(this);
    SIM_Song::UpdateSongsForStudio();
}

void GUI_NewAlbum::Populate()
{
    // The flag is cleared first, so one request causes exactly one rebuild.
    repopulate_ = false;
    available_.clear();
    for (SIM_Song* song : SIM_Song::All)
        if (!song->GetAlbum())
            available_.push_back(song);
    GUI_AlbumTrack::Clear();
    for (GUI_IconButton* placeholder : placeholders_) {
        RemoveButton(placeholder);
        delete placeholder;
    }
    placeholders_.clear();

    // An empty row says what would fill it.
    auto addPlaceholder = [this](float x, float y, const char* reason) {
        auto* filler = new GUI_IconButton("song_lcd_wide.bmp", nullptr, 0);
        filler->SetPosition(x, y, x + 250.0f, y + 24.0f);
        filler->PlaceSprite();
        filler->Follow(Permit::No(GTranslation::GetString(reason)));
        AddButton(filler);
        placeholders_.push_back(filler);
    };
    const float w = D3DEngine::W;
    float x = w / 2.0f - 300.0f, y = 460.0f;
    int shown = 0;
    // The first scroll_ songs are skipped, and at most kRows buttons are made. With 12 songs and a
    // scroll of 2, songs 2 to 9 are shown.
    for (size_t i = 0; i < available_.size(); ++i) {
        if (shown >= kRows || int(i) < scroll_)
            continue;
        auto* track = new GUI_AlbumTrack(available_[i], false);
        track->SetPosition(x, y, x + 250.0f, y + 24.0f);
        AddButton(track);
        y += 30.0f;
        ++shown;
    }
    // Rows left empty, in either column, are filled with inert placeholders that explain why they
    // are empty.
    for (; shown < kRows; ++shown, y += 30.0f)
        addPlaceholder(x, y, "NEWALBUM_NOMORESONGS_TOOLTIP");

    x = w / 2.0f + 50.0f;
    y = 460.0f;
    int tracks = 0;
    if (album_) {
        const std::vector<SIM_Song*> listing = album_->GetTracks();
        // The album's tracks are listed in its own order, starting at the top of the right column.
        for (SIM_Song* song : listing) {
            auto* track = new GUI_AlbumTrack(song, true);
            track->SetPosition(x, y, x + 250.0f, y + 24.0f);
            AddButton(track);
            y += 30.0f;
            ++tracks;
        }
    }
    for (; tracks < kRows; ++tracks, y += 30.0f)
        addPlaceholder(x, y, "NEWALBUM_FREETRACK_TOOLTIP");
}

Permit GUI_NewAlbum::MayFinish() const
{
    // The album's own rule, its title being the one typed here; on the way out, or with no
    // album, nothing to say.
    return committed_ || !album_ ? Permit::No("") : album_->MayRecord();
}

void GUI_NewAlbum::SetButtonStates()
{
    finish_->Follow(MayFinish());
    // The down arrow shows only while songs lie below the window. With 12 songs and a scroll of 4,
    // 12 > 12 is false, so it is hidden.
    up_->SetVisible(scroll_ >= 1);
    down_->SetVisible(int(available_.size()) > scroll_ + kRows);
}

void GUI_NewAlbum::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int W = int(D3DEngine::W);
    out.push_back(CentredLineArea(title_, kBoldFontName, 32, 60));
    const GUI_TextRoom room = GUI_NameRooms::AlbumLine();
    GDIText::SetFont(room.font, room.size, false);
    // The name line's clear area is its full room, centred on the screen, not the current text.
    const int line = int(room.width / 2.0f);
    out.push_back({W / 2 - line, 110, W / 2 + line, 110 + GDIText::GetLineHeight()});
    out.push_back(box_);
}

void GUI_NewAlbum::Draw()
{
    // The rebuild happens at the start of a frame, after the click that asked for it has ended.
    if (repopulate_)
        Populate();
    const float w = D3DEngine::W;
    D3DEngine* d3d = GetD3DEngine();
    d3d->ClearScreen();
    SetButtonStates();
    // The icon buttons are placed again on every frame.
    random_->SetPosition(800.0f, 120.0f, 830.0f, 150.0f);
    random_->PlaceSprite();
    up_->SetPosition(w / 2.0f - 340.0f, 460.0f, w / 2.0f - 310.0f, 490.0f);
    up_->PlaceSprite();
    down_->SetPosition(w / 2.0f - 340.0f, 670.0f, w / 2.0f - 310.0f, 700.0f);
    down_->PlaceSprite();
    GUI_WindowBase::Draw();
    DrawChildren();

    const GUI_TextRoom room = GUI_NameRooms::AlbumLine();
    const std::string line = GUI_FitText(NameLine(name_.GetText()), room);
    // The fitted line's width places the caret. Because the line is centred, its right end lies at
    // w / 2 + nameWidth_ / 2.
    nameWidth_ = GUI_TextWidth(line, room);

    const float boxW = float(box_.right - box_.left);
    GDIText::AddChunk(0.0f, 60.0f, title_, kBoldFontName, 32, w, GTEXTALIGN_CENTRE, 255, 255, 255);
    GDIText::AddChunk((w - room.width) / 2.0f, 110.0f, line, room.font, room.size, room.width, GTEXTALIGN_CENTRE, 255,
                      255, 255);
    GDIText::AddChunk(float(box_.left), float(box_.top) + 6.0f, trackListing_, kBoldFontName, 20, boxW - 10.0f,
                      GTEXTALIGN_RIGHT, 255, 255, 255);
    GDIText::AddChunk(float(box_.left) + 10.0f, float(box_.top) + 6.0f, availableLabel_, kBoldFontName, 20, 0.0f,
                      GTEXTALIGN_LEFT, 255, 255, 255);
    GDIText::RenderChunks(-1);

    d3d->SetTexture(0, 0);
    d3d->FrameRect(box_, PackColor(128, 128, 128, 255));
    name_.DrawCaret(w / 2.0f + nameWidth_ / 2.0f, 159.0f, 16.0f, PackColor(0, 0, 0, 0xF4));
}

void GUI_NewAlbum::HandleKey(unsigned int)
{
    // The screen has every key while it is up: Escape never reaches the quit question.
    // Its name arrives as typed (HandleTyped).
}

void GUI_NewAlbum::HandleTyped(const CBaseInputManager::Typed& typed)
{
    // Typing is ignored once the album is committed or gone.
    if (committed_ || !album_)
        return;
    name_.HandleTyped(typed);
    album_->SetTitle(name_.GetText());
}

void GUI_NewAlbum::RandomName(intptr_t)
{
    GUI_NewAlbum* screen = PTheWindow;
    if (!screen || screen->committed_ || !screen->album_)
        return;
    screen->name_.SetText(SIM_NamesList::AlbumNames.GetRandom());
    screen->album_->SetTitle(screen->name_.GetText());
}

void GUI_NewAlbum::ScrollUp(intptr_t)
{
    GUI_NewAlbum* screen = PTheWindow;
    if (!screen || screen->committed_)
        return;
    if (screen->scroll_ > 0)
        --screen->scroll_;
    screen->RequestPopulate();
}

void GUI_NewAlbum::ScrollDown(intptr_t)
{
    GUI_NewAlbum* screen = PTheWindow;
    if (!screen || screen->committed_)
        return;
    // SetButtonStates hides the down arrow once the last song is in view.
    ++screen->scroll_;
    screen->RequestPopulate();
}

void GUI_NewAlbum::Finish(intptr_t)
{
    GUI_NewAlbum* screen = PTheWindow;
    // MayFinish also refuses a screen that is already committed, so Finish acts only once.
    if (!screen || !screen->MayFinish().ok)
        return;
    screen->committed_ = true;
    // The argument 1 tells Close that the album was finished.
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Close, 1);
}

void GUI_NewAlbum::Cancel(intptr_t)
{
    GUI_NewAlbum* screen = PTheWindow;
    if (!screen || screen->committed_)
        return;
    // Setting committed_ freezes the screen and lets Close act when the fade ends.
    screen->committed_ = true;
    // The album's class frees its songs and deletes it.
    if (screen->album_)
        screen->album_->Cancel();
    screen->album_ = nullptr;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Close, 0);
}

void GUI_NewAlbum::Close(intptr_t finished)
{
    GUI_NewAlbum* screen = PTheWindow;
    // Only the screen that finished or cancelled is closed by its fade.
    if (!screen || !screen->committed_)
        return;
    SIM_Album* album = screen->album_;
    // The album pointer is taken out before the screen is deleted and then handed to the CD mixer.
    screen->album_ = nullptr;
    delete screen;
    // Only a finish, with its album still present, opens the CD mixer.
    if (finished == 1 && album)
        GUI_CDMixer::Create(album);
}
