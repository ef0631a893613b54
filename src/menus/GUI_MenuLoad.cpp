/*
 * Lists the save folder as pages of five strips, reading each save's summary into a per-visit
 * cache and building a cross beside every filled strip. A strip click only records the file;
 * RunPendingLoad loads it after the click has been handled, and on refusal a notice explains why.
 * The cross opens a confirm dialog whose static callback deletes the recorded file, drops its
 * cached summary and asks for a refresh. Scrolling and deleting only set a flag; Draw rebuilds the
 * list at its end. While a notice or dialog is up, it gets keys, clicks and input before the menu
 * does.
 */
#include "menus/GUI_MenuLoad.h"

#include "engine/FileFailureText.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "menus/GUI_SaveList.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_Application.h"
#include "shell/Input.h"

#include <algorithm>
#include <cmath>

namespace {

// Point size of the save's name on a strip.
constexpr int kNameSize = 20;
// Point size of the date, band, fame and cash lines.
constexpr int kLineSize = 18;

// Joins the translated label, one space and the value, so the key LOADCONFIG_BAND with the band
// name gives the label followed by that name.
std::string Line(const char* key, const std::string& value)
{
    return std::string(GTranslation::GetString(key)) + " " + value;
}

} // namespace

// One instance, which the static button callbacks and the strips reach through this function.
GUI_MenuLoad* GUI_GetMenuLoad()
{
    static GUI_MenuLoad* menu = new GUI_MenuLoad;
    return menu;
}

// ---- strips ----

GUI_LoadGameSlot::GUI_LoadGameSlot(const std::string& fileName, const SIM_LoadConfig* summary)
    : fileName_(fileName), name_(GUI_SaveNameOf(fileName))
{
    // The thumbnail is a square of 90 - 20 = 70 units, inside the strip's left end.
    const float side = GUI_MenuLoad::STRIPHEIGHT - 20.0f;
    thumbnail_.width = thumbnail_.height = side;
    // A row past the end of the list: the arrow texture is set but Draw returns before using it,
    // since the strip is empty.
    if (fileName_.empty()) {
        thumbnail_.SetTexture("arrow.dds");
        return;
    }
    // Refusal stays None, so Draw treats this as a good save with blank lines; the texture name
    // stays empty, so only the thumbnail's frame is drawn.
    if (!summary)
        return; // the name alone; the reader has logged why
    // On a refused save, date_ holds the heading and band_ the whole reason; Draw reads refusal_
    // to choose this layout.
    if (summary->Refused()) {
        // No picture: the row says the save cannot be loaded here, and why.
        refusal_ = summary->refusal;
        date_ = GTranslation::GetString(summary->Newer() ? "LOADGAME_NEWER" : "LOADGAME_DAMAGED");
        band_ = summary->Reason();
        return;
    }
    // An edited or older save may name no picture, or one that is no plain file name.
    const bool usable = !summary->avatarTexture.empty() && SaveFormat::IsSafeTextureName(summary->avatarTexture);
    thumbnail_.SetTexture(usable ? summary->avatarTexture : std::string("notset.dds"));
    date_ = GUI_SaveDateText(summary->date);
    band_ = Line("LOADCONFIG_BAND", summary->bandName);
    // Fame and cash as the read-outs in the game show them; the list has no colour for a
    // debt, so it keeps the sign.
    fame_ = Line("LOADCONFIG_FAME", std::to_string(WholeNumber(summary->fame)));
    // A read-out of "-1200" becomes " -$1200" after the label, while "1200" becomes " $1200"; the
    // dollar sign goes after the minus.
    const std::string cash = FormatMoneyReadOut(summary->cash);
    const bool debt = !cash.empty() && cash[0] == '-';
    cash_ = std::string(GTranslation::GetString("LOADCONFIG_CASH")) + (debt ? " -$" + cash.substr(1) : " $" + cash);
}

void GUI_LoadGameSlot::SetPosition(float l, float t, float r, float b)
{
    GUI_ButtonBase::SetPosition(l, t, r, b);
    // The thumbnail is centred 45 units in from the strip's left edge and halfway down it.
    thumbnail_.PlaceLocal(l + GUI_MenuLoad::STRIPHEIGHT / 2.0f, (t + b) / 2.0f);
}

void GUI_LoadGameSlot::Draw()
{
    // Only a filled strip under the mouse is highlighted.
    const bool highlighted = !IsEmpty() && PtInside(GetInput()->MouseX(), GetInput()->MouseY());
    // An empty strip is drawn at half strength.
    GUI_WindowBackground::DrawTiled(rect, highlighted ? 0 : 1, 20.0f, IsEmpty() ? 0.5f : 1.0f);
    if (IsEmpty())
        return; // a dimmed strip and nothing on it: there is nothing here to click

    const float left = float(rect.left), top = float(rect.top);
    // The name takes the strip's width less its 90-unit left end, and is fitted 10 units narrower
    // still.
    const float textWidth = float(width) - GUI_MenuLoad::STRIPHEIGHT;
    GDIText::AddChunk(left + GUI_MenuLoad::STRIPHEIGHT, top + 5.0f,
                      GUI_FitText(name_, kBoldFontName, kNameSize, textWidth - 10.0f), kBoldFontName, kNameSize,
                      textWidth, 1, 255, 255, 255);
    if (!IsDamaged()) {
        // With no texture, the thumbnail is not drawn but its frame still is, so every good save
        // shows a box.
        if (!thumbnail_.GetTextureName().empty())
            thumbnail_.Draw();
        GetD3DEngine()->FrameRect(thumbnail_, 0xFF808080u);
    }
    // The text column runs from 10 units right of the thumbnail to 8 units short of the strip's
    // right edge; ReasonWidth repeats this sum and must stay in step.
    const float x = thumbnail_.Right() + 10.0f;
    const float right = float(rect.right) - 8.0f;
    auto line = [&](const std::string& text, float lx, float y, float w) {
        GDIText::AddChunk(lx, top + y, GUI_FitText(text, kBoldFontName, kLineSize, w), kBoldFontName, kLineSize, w,
                          0, 255, 255, 255);
    };
    if (IsDamaged()) {
        // The heading says whether the save is damaged or newer, in a tinted colour rather than
        // white.
        GDIText::AddChunk(x, top + 27.0f, GUI_FitText(date_, kBoldFontName, kLineSize, right - x), kBoldFontName,
                          kLineSize, right - x, 0, 255, 160, 96);
        // The reason takes the two lines the figures take on a good save; what does not fit
        // them is read whole in the strip's tip.
        const std::string reason = DamagedReasonShown(right - x);
        GDIText::AddChunk(x, top + 45.0f, reason, kBoldFontName, kLineSize, right - x, 0, 255, 255, 255);
        // The tip is set only when the two lines shown cut the reason short, and only once,
        // although Draw runs every frame.
        if (reason != band_ && !tipped_) {
            SetRawTooltip(band_, 0);
            tipped_ = true;
        }
        return;
    }
    line(date_, x, 27.0f, right - x);
    line(band_, x, 45.0f, right - x);
    // Fame and cash share the third line: fame gets 195 units, and cash starts 210 units in and
    // takes the rest.
    line(fame_, x, 63.0f, 195.0f);
    line(cash_, x + 210.0f, 63.0f, right - x - 210.0f);
}

std::string GUI_LoadGameSlot::DamagedReasonShown(float width) const
{
    // The reason is fitted into at most two lines of the given width.
    return GUI_FitLines(band_, GUI_TextRoom {kBoldFontName, kLineSize, width}, 2);
}

float GUI_LoadGameSlot::ReasonWidth() const
{
    return float(rect.right) - 8.0f - (thumbnail_.Right() + 10.0f);
}

void GUI_LoadGameSlot::Click()
{
    // A click on an empty strip does nothing; otherwise the load waits for RunPendingLoad.
    if (!IsEmpty())
        GUI_GetMenuLoad()->RequestLoad(fileName_);
}

// No callback: Click is overridden, so the cross only asks before deleting.
GUI_DeleteGameButton::GUI_DeleteGameButton(const std::string& fileName)
    : GUI_IconButton("button_close.dds", nullptr, 0), fileName_(fileName)
{
    SetHighlightTexture("button_close_h.dds");
    SetTooltip("DELETESAVEGAME_TOOLTIP", 0);
}

void GUI_DeleteGameButton::Click() { GUI_GetMenuLoad()->AskDelete(fileName_); }

// ---- the menu ----

GUI_MenuLoad::GUI_MenuLoad()
{
    // The main-menu button and the arrows are built once; strips and crosses are rebuilt for each
    // page by AssignSlots.
    const float w = D3DEngine::W, h = D3DEngine::H;
    mainMenu_ = new GUI_ButtonText("MENU_MAINMENU", MainMenu, 0);
    mainMenu_->SetTooltip("TOOLTIP_MENU_MAINMENU", 0);
    mainMenu_->SetPosition(w - 200.0f, h - 65.0f, w - 20.0f, h - 40.0f);
    AddButton(mainMenu_);
    // The arrows stand right of the list, which spans the centre ± 240, leaving a 20-unit gap.
    const float x = w / 2.0f + 260.0f, y = h / 2.0f - 180.0f;
    up_ = new GUI_IconButton("up.dds", ScrollUp, 0);
    up_->SetHighlightTexture("up_h.dds");
    up_->SetPosition(x, y, x + 30.0f, y + 30.0f);
    AddButton(up_);
    // Five rows of 90 + 4 units put the bottom 470 below the top, so the down arrow ends level
    // with the last strip's gap.
    const float bottom = y + kRows * (STRIPHEIGHT + 4.0f);
    down_ = new GUI_IconButton("down.dds", ScrollDown, 0);
    down_->SetHighlightTexture("down_h.dds");
    down_->SetPosition(x, bottom - 30.0f, x + 30.0f, bottom);
    AddButton(down_);
    // The arrows' tips stand beside them, clear of the list and of Main Menu below.
    for (GUI_IconButton* arrow : {up_, down_}) {
        arrow->SetStepper(true);
        arrow->SetTooltipPlace(GUI_ButtonBase::TIP_RIGHT);
    }
}

void GUI_MenuLoad::Activate()
{
    // Any notice from an earlier visit is closed, and the summary cache is emptied, so a save
    // changed since then is read again.
    delete notice_.Get();
    summaries_.clear();
    first_ = 0;
    ReadList();
}

void GUI_MenuLoad::ReadList()
{
    files_ = GUI_ListSaveGames();
    // No page past the end: after a deletion the last page still shows saves.
    first_ = std::clamp(first_, 0, std::max(0, int(files_.size()) - kRows));
    AssignSlots();
}

const SIM_LoadConfig* GUI_MenuLoad::Summary(const std::string& fileName)
{
    auto found = summaries_.find(fileName);
    if (found == summaries_.end())
        found = summaries_.emplace(fileName, SIM_GetLoadGame()->GetLoadConfig(GUI_SaveNameOf(fileName))).first;
    return found->second.get();
}

// The strips are owned by slots_ alone and are not in the button list, so clearing the vector
// frees them.
void GUI_MenuLoad::KillSlots() { slots_.clear(); }

void GUI_MenuLoad::KillDeleteButtons()
{
    for (GUI_DeleteGameButton* b : deleteButtons_) {
        // Each cross is taken out of the button list before it is freed, so the list never holds a
        // freed button.
        RemoveButton(b);
        delete b;
    }
    deleteButtons_.clear();
}

void GUI_MenuLoad::AssignSlots()
{
    KillSlots();
    KillDeleteButtons();
    const float x = D3DEngine::W / 2.0f - 240.0f;
    float y = D3DEngine::H / 2.0f - 180.0f;
    // Always five strips, each 94 units below the last; rows past the end of the list get empty
    // strips and no cross.
    for (int row = 0; row < kRows; ++row, y += STRIPHEIGHT + 4.0f) {
        const size_t index = size_t(first_ + row);
        const std::string name = index < files_.size() ? files_[index] : std::string();
        auto slot = std::make_unique<GUI_LoadGameSlot>(name, name.empty() ? nullptr : Summary(name));
        slot->SetPosition(x, y, x + 480.0f, y + STRIPHEIGHT);
        slots_.push_back(std::move(slot));
        if (name.empty())
            continue;
        auto* button = new GUI_DeleteGameButton(name);
        // The cross is a 25-unit square just left of its strip.
        button->SetPosition(x - 30.0f, y + 5.0f, x - 5.0f, y + 30.0f);
        AddButton(button);
        deleteButtons_.push_back(button);
    }
}

void GUI_MenuLoad::Draw()
{
    // The arrows are enabled only when there is somewhere to scroll; for example, 7 files shown
    // from 2 leaves 7 - 2 = 5, not more than 5, so down is off with its end tip.
    up_->Follow(Permit::When(first_ >= 1, GTranslation::GetString("LIST_TOP_TOOLTIP")));
    down_->Follow(Permit::When(int(files_.size()) - first_ > kRows, GTranslation::GetString("LIST_END_TOOLTIP")));
    const float w = D3DEngine::W;
    GetD3DEngine()->FillScreen("leather.jpg");
    DrawButtons();
    // The strips are drawn here since they are not in the button list.
    for (const auto& slot : slots_)
        slot->Draw();
    GDIText::AddChunk(80.0f, GUI_GetApplication()->AdjustForScreenRes(64.0f), GTranslation::GetString("LOADGAME_TITLE"),
                      kBoldFontName, 24, w - 160.0f, 1, 255, 255, 255);
    GDIText::AddChunk(80.0f, GUI_GetApplication()->AdjustForScreenRes(164.0f), GTranslation::GetString("LOADGAME_HELP"),
                      kBoldFontName, 18, w - 160.0f, 1, 255, 255, 255);
    GDIText::RenderChunks(-1);
    // The dialog and the notice are drawn after the list text so they cover it, and the tooltips
    // last of all.
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OnScreen())
        question->Draw();
    if (notice_)
        notice_->Draw();
    GUI_Tooltip::DrawAll();
    // The rebuild waits until the frame is drawn, so no strip or cross is freed during the click
    // or the draw that asked for it.
    if (refreshPending_) {
        refreshPending_ = false;
        ReadList();
    }
}

void GUI_MenuLoad::HandleKey(unsigned int key)
{
    // While a notice is up it takes every key; only Escape and Return close it.
    if (notice_) {
        if (key == kKeyEscape || key == kKeyReturn)
            delete notice_.Get();
        return;
    }
    // An open dialog takes the key before Escape can leave the menu.
    if (GUI_ConfirmDialog::AnswerKey(key)) // Escape answers the question with no, Return yes
        return;
    if (key == kKeyEscape)
        MainMenu(0);
}

void GUI_MenuLoad::ProcessInput()
{
    // Input goes to the notice first, then to a dialog, and only without either to the menu's own
    // buttons.
    if (notice_)
        notice_->ProcessInput();
    else if (GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow)
        dialog->ProcessInput();
    else
        GUI_MenuBase::ProcessInput();
}

void GUI_MenuLoad::CheckClick()
{
    const float x = GetInput()->MouseX(), y = GetInput()->MouseY();
    if (notice_) {
        notice_->CheckClick(x, y);
        return;
    }
    if (GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow) {
        dialog->CheckClick(x, y);
        return;
    }
    // The strips are tried first, as they are not in the button list; a strip that takes the click
    // keeps it from the buttons beneath.
    bool taken = false;
    for (const auto& slot : slots_)
        if (slot->CheckClick(x, y)) {
            taken = true;
            break;
        }
    if (!taken)
        GUI_MenuBase::CheckClick();
    // The load runs only after every button has been tried, since a load rebuilds the game and
    // leaves the menu.
    RunPendingLoad();
}

void GUI_MenuLoad::RunReleasedClick(const std::function<void()>& click)
{
    // A click run on release may also have picked a strip, so its load runs straight after it.
    click();
    RunPendingLoad();
}

void GUI_MenuLoad::RunPendingLoad()
{
    if (pendingLoad_.empty())
        return;
    // Loaded outside the walk over the strips: a load rebuilds the game and leaves the menu.
    // A damaged save is refused, the menu stays as it was and says why in plain words.
    const std::string name = GUI_SaveNameOf(pendingLoad_);
    // The request is cleared before loading, so a refused save is not tried again on the next
    // click.
    pendingLoad_.clear();
    if (SIM_GetLoadGame()->LoadGame(name))
        GUI_GetApplication()->NoteGameSaved();
    else
        ShowDamaged(SIM_GetLoadGame()->GetFailure(), SIM_GetLoadGame()->FailedAsNewer());
}

void GUI_MenuLoad::ShowDamaged(const std::string& reason, bool newer)
{
    // Any notice already up is replaced by this one.
    delete notice_.Get();
    // A newer version's save is sound: the reason says which version made it, and where
    // it loads.
    const std::string text = newer ? reason + " " + GTranslation::GetString("LOADGAME_NEWER_TEXT")
                                   : GTranslation::GetString("LOADGAME_DAMAGED_TEXT") + (" " + reason);
    // The message is either the reason followed by the newer-version text, or the damaged text
    // followed by the reason, and in both cases ends by saying nothing was changed.
    notice_ = GUI_TextureMessage::Create("notset.dds", text + " " + GTranslation::GetString("LOADGAME_NOTHING_CHANGED"),
                                         GTranslation::GetString(newer ? "LOADGAME_NEWER_TITLE" : "LOADGAME_DAMAGED_TITLE"));
}

void GUI_MenuLoad::AskDelete(const std::string& fileName)
{
    // The dialog's callback is static and gets only an integer, so the file to delete is kept here
    // until the answer.
    pendingDelete_ = fileName;
    // The question names the save it deletes.
    const std::string text =
        std::string(GTranslation::GetString("CONFIRM_DELETESAVE_TEXT")) + " \"" + GUI_SaveNameOf(fileName) + "\"";
    GUI_ConfirmDialog::Create(text,
                              GTranslation::GetString("CONFIRM_DELETESAVE_TITLE"), DeleteConfirmed);
}

void GUI_MenuLoad::DeleteConfirmed(intptr_t)
{
    GUI_MenuLoad* menu = GUI_GetMenuLoad();
    const std::string fileName = menu->pendingDelete_;
    // Cleared before acting, so a second callback finds an empty name and returns.
    menu->pendingDelete_.clear();
    if (fileName.empty())
        return;
    FileFailure failure;
    // Even on failure the summary is dropped and the list refreshed, so the page shows the folder
    // as it is now.
    if (!GUI_RemoveSaveGame(fileName, &failure)) {
        // The question promised the save was gone for good: the player is told at once
        // that it is not, and why, or the list would look as if OK did nothing.
        GWarning(("Delete failed: " + failure.detail).c_str(), __FILE__, __LINE__);
        menu->ShowDeleteFailed(fileName, failure);
    }
    menu->summaries_.erase(fileName);
    menu->Refresh();
}

void GUI_MenuLoad::ShowDeleteFailed(const std::string& fileName, const FileFailure& failure)
{
    delete notice_.Get();
    std::string text = GTranslation::GetString("DELETESAVE_FAILED_TEXT");
    // The translated text carries <NAME> and <CAUSE> tokens, filled with the quoted save name and
    // the failure's wording.
    GTranslation::ReplaceToken(text, "<NAME>", "\"" + GUI_SaveNameOf(fileName) + "\"");
    GTranslation::ReplaceToken(text, "<CAUSE>", FileFailureText(failure));
    notice_ = GUI_TextureMessage::Create("notset.dds", text, GTranslation::GetString("DELETESAVE_FAILED_TITLE"));
}

void GUI_MenuLoad::MainMenu(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_MAINMENU); }

void GUI_MenuLoad::ScrollUp(intptr_t)
{
    GUI_MenuLoad* menu = GUI_GetMenuLoad();
    // Moves up one row, never above the first save.
    if (menu->first_ >= 1) {
        --menu->first_;
        menu->Refresh();
    }
}

void GUI_MenuLoad::ScrollDown(intptr_t)
{
    GUI_MenuLoad* menu = GUI_GetMenuLoad();
    // Moves down one row while more than five files remain from first_; for example, with 7 files,
    // first_ goes from 1 to 2 and then stops, since 7 - 2 = 5.
    if (int(menu->files_.size()) - menu->first_ > kRows) {
        ++menu->first_;
        menu->Refresh();
    }
}
