#include "shell/GUI_HintHelp.h"

#include "engine/CSpreadsheet.h"
#include "engine/FileFailureText.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "engine/ParseNumber.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/AtomicFile.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

#include <algorithm>
#include <functional>

std::vector<GUI_HintHelp::HintData*> GUI_HintHelp::All;
std::vector<GUI_HintHelp*> GUI_HintHelp::AllWindows;
std::vector<GUI_HintHelp::Waiting> GUI_HintHelp::WaitingTips;
bool GUI_HintHelp::BChainsHeld = false;
bool GUI_HintHelp::BTendHeld = false;
GUI_WindowSlot<GUI_HelpWindow> GUI_HelpWindow::PTheWindow;
const GUI_HintHelp::Form GUI_HintHelp::UsualForm {20, 16, 12, 20.0f, 15.0f, 25.0f, 6.0f, 24.0f};
// The compact body starts below the close button (its bottom is 34 px down).
const GUI_HintHelp::Form GUI_HintHelp::CompactForm {16, 14, 11, 12.0f, 8.0f, 26.0f, 4.0f, 17.0f};

namespace {

const char* const kHintTable = "data/simulation/hints.csv";
const float kHintWidth = 300.0f;
const float kHintHeight = 200.0f;

// A row's on-open and on-close hooks run through the game's named hooks; a name it does
// not know is reported, and the hint shows and closes normally.
void RunHook(const std::string& name)
{
    GUI_GetGameLink()->TriggerHook(name);
}

void ButtonClicked(const std::string& name)
{
    GUI_HintHelp::NotifyClick(name);
    GUI_GetTutHighlighter()->NotifyClick(name);
}

bool SameTip(const GUI_HintHelp::HintData* a, const GUI_HintHelp::HintData* b)
{
    return a == b || (a && b && a->text == b->text);
}

// A hint of that row, or of the same text, already up or waiting: the same tip is never
// shown twice.
bool AlreadyTaken(const GUI_HintHelp::HintData* row)
{
    for (const GUI_HintHelp* w : GUI_HintHelp::AllWindows)
        if (SameTip(w->GetRow(), row))
            return true;
    for (const GUI_HintHelp::Waiting& waiting : GUI_HintHelp::WaitingTips)
        if (SameTip(waiting.row, row))
            return true;
    return false;
}

bool IsOpen(const GUI_HintHelp* w)
{
    return std::find(GUI_HintHelp::AllWindows.begin(), GUI_HintHelp::AllWindows.end(), w) !=
           GUI_HintHelp::AllWindows.end();
}

// One window lies within the other (a screen and a panel of it).
bool Related(const GUI_WindowBase* a, const GUI_WindowBase* b)
{
    for (const GUI_WindowBase* w = a; w; w = w->GetParent())
        if (w == b)
            return true;
    for (const GUI_WindowBase* w = b; w; w = w->GetParent())
        if (w == a)
            return true;
    return false;
}

void CloseHintsOf(GUI_WindowBase* window) { GUI_HintHelp::CloseOwnedBy(window); }

// Whether what the timed hint tells is still true of the game as it stands now (its turn
// may have passed while it waited for the main screen).
bool StillDue(const std::string& key)
{
    const std::vector<std::string> due = GUI_GetGameLink()->TimedHintsStillTrue();
    return std::find(due.begin(), due.end(), key) != due.end();
}

// The room a tip keeps from the screen's edges.
constexpr float kEdge = 4.0f;

// Keeps a window wholly on the screen, clear of its edges (its top-left corner wins when
// it is too big).
void KeepOnScreen(GUI_WindowBase* w)
{
    const float left = std::max(kEdge, std::min(float(w->rect.left), D3DEngine::W - kEdge - float(w->GetWidth())));
    const float top = std::max(kEdge, std::min(float(w->rect.top), D3DEngine::H - kEdge - float(w->GetHeight())));
    w->SetPosition(left, top);
}

int Overlap(const tagRECT& a, const tagRECT& b)
{
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

int Covered(const tagRECT& at, const std::vector<tagRECT>& areas)
{
    int covered = 0;
    for (const tagRECT& a : areas)
        covered += Overlap(at, a);
    return covered;
}

// The widths a tip tries where its own place is not free: the usual form first, then the
// compact one, widest first, down to the narrow columns beside a screen's panels.
const float kUsualWidths[] = {240.0f, 380.0f, 480.0f, 600.0f, 760.0f};
const float kCompactWidths[] = {760.0f, 600.0f, 480.0f, 420.0f, 380.0f, 360.0f, 340.0f, 320.0f, 300.0f,
                                280.0f, 260.0f, 240.0f, 220.0f, 200.0f, 180.0f};

// The place for a tip that leaves its screen's text and controls free: at its usual width
// the free place nearest its own; where none is free, narrower and taller or wider and
// lower, then in the compact form; where nothing is free at all, the place that covers
// least. `heightFor` gives the tip's height in a form at a width.
struct Placed {
    tagRECT rect;
    const GUI_HintHelp::Form* form;
};
Placed PlaceClearOf(const tagRECT& own, const std::vector<tagRECT>& areas,
                    const std::function<float(const GUI_HintHelp::Form&, float)>& heightFor)
{
    const float W = D3DEngine::W, H = D3DEngine::H, margin = kEdge, step = 8.0f;
    Placed best {own, &GUI_HintHelp::UsualForm};
    int bestCovered = Covered(own, areas);
    if (bestCovered == 0)
        return best;
    std::vector<std::pair<const GUI_HintHelp::Form*, float>> tries;
    tries.emplace_back(&GUI_HintHelp::UsualForm, float(own.right - own.left));
    for (const float w : kUsualWidths)
        tries.emplace_back(&GUI_HintHelp::UsualForm, w);
    for (const float w : kCompactWidths)
        tries.emplace_back(&GUI_HintHelp::CompactForm, w);
    for (const auto& [form, w] : tries) {
        const float h = heightFor(*form, w);
        float bestDistance = -1.0f;
        tagRECT nearest {};
        for (float y = margin; y + h <= H - margin; y += step) {
            for (float x = margin; x + w <= W - margin; x += step) {
                const tagRECT at {int(x), int(y), int(x + w), int(y + h)};
                const int covered = Covered(at, areas);
                const float dx = x - float(own.left), dy = y - float(own.top);
                const float distance = dx * dx + dy * dy;
                if (covered == 0 && (bestDistance < 0.0f || distance < bestDistance)) {
                    bestDistance = distance;
                    nearest = at;
                }
                if (covered < bestCovered) {
                    bestCovered = covered;
                    best = {at, form};
                }
            }
        }
        if (bestDistance >= 0.0f)
            return {nearest, form};
    }
    return best;
}

int LineHeight(int size)
{
    GDIText::SetFont(kBoldFontName, size, false);
    return GDIText::GetTextHeight("Ag", 0.0f);
}

// Whether the player's file marks the hint as shown: a number other than 0. A value that is
// no number counts as not shown, and is noted in the log.
bool ShownBefore(const IniLoader& shown, const std::string& key)
{
    const std::string& value = shown.GetValue(key);
    int mark = 0;
    if (!value.empty() && !ParseNumber(value, mark)) {
        const std::string note = "hints.txt: \"" + value.substr(0, 24) + "\" for " + key + " is no number, read as not shown";
        GWarning(note.c_str(), __FILE__, __LINE__);
    }
    return mark != 0;
}

} // namespace

std::string GUI_HintHelp::HintsFilePath() { return GUI_GetApplication()->GetUserDir() + "/hints.txt"; }

void GUI_HintHelp::OpenData()
{
    GUI_ButtonBase::AddClickListener(ButtonClicked);
    GUI_WindowBase::AddDestroyListener(CloseHintsOf);
    GUI_WindowBase::AddHideListener(CloseHintsOf);
    CloseData();
    IniLoader shown;
    shown.LoadUserSection("hints", HintsFilePath()); // a damaged file is set aside, all hints unseen
    auto sheet = CSpreadsheet::Create(kHintTable);
    for (const std::string& line : *sheet) {
        CSV csv;
        csv.Initialise(line, ',');
        csv.GetNextToken();
        auto* row = new HintData;
        row->key = csv.GetNextString();
        row->text = csv.GetNextString();
        row->x = csv.GetNextFloat();
        row->y = csv.GetNextFloat();
        row->waitForMain = csv.GetNextInt() != 0;
        row->nextKey = csv.GetNextString();
        row->onOpen = csv.GetNextString();
        row->onClose = csv.GetNextString();
        row->closeOnButton = csv.GetNextString();
        row->shown = ShownBefore(shown, row->key);
        All.push_back(row);
    }
}

void GUI_HintHelp::CloseData()
{
    // A tip on screen reads its row: it goes with the rows, and the rest of its chain, never
    // seen, is not launched from rows that are going.
    const bool held = BChainsHeld;
    BChainsHeld = true;
    const std::vector<GUI_HintHelp*> open = AllWindows;
    for (GUI_HintHelp* w : open)
        if (IsOpen(w))
            delete w;
    BChainsHeld = held;
    WaitingTips.clear();
    for (HintData* row : All)
        delete row;
    All.clear();
}

GUI_HintHelp::HintData* GUI_HintHelp::Find(const std::string& key)
{
    for (HintData* row : All)
        if (row->key == key)
            return row;
    return nullptr;
}

bool GUI_HintHelp::Launch(const std::string& key, const GUI_WindowBase* owner)
{
    return LaunchFor(key, owner, nullptr);
}

bool GUI_HintHelp::Launch(const std::string& key, const GUI_GameModeBase* owner)
{
    return LaunchFor(key, nullptr, owner);
}

void GUI_HintHelp::CloseOwnedBy(const GUI_WindowBase* owner) { CloseOwned(owner, nullptr); }

void GUI_HintHelp::CloseOwnedBy(const GUI_GameModeBase* owner) { CloseOwned(nullptr, owner); }

bool GUI_HintHelp::LaunchFor(const std::string& key, const GUI_WindowBase* window, const GUI_GameModeBase* mode,
                             bool timed)
{
    HintData* row = Find(key);
    if (!row) {
        GError("Hint Help key not found", __FILE__, __LINE__);
        return false;
    }
    if (row->shown)
        return false;
    row->shown = true;
    if (row->waitForMain)
        window = nullptr, mode = nullptr;
    if (!AlreadyTaken(row)) {
        row->waiting = true;
        WaitingTips.push_back({row, window, mode, timed});
        Tend();
    }
    return true;
}

void GUI_HintHelp::CloseOwned(const GUI_WindowBase* window, const GUI_GameModeBase* mode)
{
    if (!window && !mode)
        return;
    const auto owned = [window, mode](const GUI_WindowBase* w, const GUI_GameModeBase* m) {
        return window ? w == window : m == mode;
    };
    // A chain launched as a tip closes must not open over the screen being closed: it waits,
    // and is dropped with the screen's other waiting tips below.
    const bool held = BTendHeld;
    BTendHeld = true;
    // What the screen had up or waiting (its chain too) and the player never saw is shown
    // another time; what was seen, even if a question covered it since, is not.
    bool unseen = false;
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot) {
        if (!IsOpen(w) || !owned(w->ownerWindow_, w->ownerMode_))
            continue;
        HintData* row = w->row_;
        delete w;
        if (row && !row->seen)
            row->shown = false, unseen = true;
    }
    BTendHeld = held;
    for (auto it = WaitingTips.begin(); it != WaitingTips.end();) {
        if (owned(it->window, it->mode)) {
            it->row->waiting = false;
            it->row->shown = it->row->seen;
            it = WaitingTips.erase(it);
        } else {
            ++it;
        }
    }
    if (unseen)
        WriteHint();
}

bool GUI_HintHelp::CloseTop()
{
    if (AllWindows.empty())
        return false;
    delete AllWindows.back();
    return true;
}

bool GUI_HintHelp::ScreenInFront(const GUI_WindowBase* window, const GUI_GameModeBase* mode)
{
    GUI_GameModeBase* current = GUI_GetApplication() ? GUI_GetApplication()->GetCurrentMode() : nullptr;
    if (mode)
        return current == mode;
    GUI_GUI* game = GUI_GetGUI();
    const GUI_WindowBase* front = game->TopScreen();
    if (!window)
        return current == game && !front;
    return window->IsVisible() && (!front || Related(front, window));
}

void GUI_HintHelp::Tend()
{
    static bool tending = false;
    if (tending || BTendHeld)
        return; // a hook or chain of the tip being opened or closed
    tending = true;
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot) {
        if (!IsOpen(w) || ScreenInFront(w->ownerWindow_, w->ownerMode_))
            continue;
        // A question or a message over its screen only interrupts it; a tip the player has
        // had and left for another screen is done with, and does not come back after it.
        const GUI_WindowBase* front = GUI_GetGUI()->TopScreen();
        if (w->row_ && w->row_->seen && !(front && front->IsModal()))
            delete w;
        else
            w->StepBack();
    }
    for (size_t i = 0; AllWindows.empty() && i < WaitingTips.size();) {
        const Waiting next = WaitingTips[i];
        if (!ScreenInFront(next.window, next.mode)) {
            ++i;
            continue;
        }
        WaitingTips.erase(WaitingTips.begin() + std::ptrdiff_t(i));
        next.row->waiting = false;
        // The game's state moved on while it waited (the cash came back up): it does not
        // show, and is not used up, so it comes again should the state call for it again.
        if (next.timed && !next.row->seen && !StillDue(next.row->key)) {
            next.row->shown = false;
            continue;
        }
        new GUI_HintHelp(next.row, next.window, next.mode);
    }
    tending = false;
}

void GUI_HintHelp::StepBack()
{
    WaitingTips.insert(WaitingTips.begin(), {row_, ownerWindow_, ownerMode_});
    row_->waiting = true;
    steppingBack_ = true;
    delete this;
}

void GUI_HintHelp::NotifyClick(const std::string& buttonName)
{
    // The player did what a waiting tip asks for: it is not needed any more.
    for (auto it = WaitingTips.begin(); it != WaitingTips.end();) {
        if (!it->row->closeOnButton.empty() && it->row->closeOnButton == buttonName) {
            it->row->waiting = false;
            it = WaitingTips.erase(it);
        } else {
            ++it;
        }
    }
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot) {
        if (!IsOpen(w))
            continue; // closed by an earlier one's chain
        if (!w->row_->closeOnButton.empty() && w->row_->closeOnButton == buttonName)
            delete w;
    }
}

void GUI_HintHelp::CheckTimedHints()
{
    for (const std::string& key : GUI_GetGameLink()->TimedHintsDue())
        LaunchFor(key, nullptr, nullptr, true);
}

void GUI_HintHelp::DrawAll()
{
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot)
        w->Draw();
}

bool GUI_HintHelp::CheckClickAll()
{
    const float x = GetInput()->MouseX();
    const float y = GetInput()->MouseY();
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot) {
        if (std::find(AllWindows.begin(), AllWindows.end(), w) == AllWindows.end())
            continue;
        if (w->CheckClick(x, y))
            return true; // the window may be gone now
    }
    return false;
}

void GUI_HintHelp::HandleKeyAll(unsigned key)
{
    const std::vector<GUI_HintHelp*> snapshot = AllWindows;
    for (GUI_HintHelp* w : snapshot)
        w->HandleKey(key);
}

FileFailure GUI_HintHelp::WriteHint()
{
    std::string text = "[hints]\n";
    for (const HintData* row : All)
        text += row->key + " = " + ((row->shown && (!row->waiting || row->seen)) ? "1" : "0") + "\n";
    FileFailure failure;
    if (!WriteFileAtomically(HintsFilePath(), text, &failure))
        GetDebug()->DebugOut("failed to write hint: " + failure.detail);
    return failure;
}

GUI_HintHelp::GUI_HintHelp(HintData* row, const GUI_WindowBase* window, const GUI_GameModeBase* mode)
    : row_(row), ownerWindow_(window), ownerMode_(mode)
{
    GAssert(row != nullptr, __FILE__, __LINE__);
    const FileFailure notNoted = WriteHint();
    // Positions are design pixels: scaled to the screen and kept on it.
    const float left = row ? GUI_GetApplication()->AdjustForScreenRes(row->x) : 0.0f;
    const float top = row ? GUI_GetApplication()->AdjustForScreenRes(row->y) : 0.0f;
    SetPosition(left, top, left + kHintWidth, top + kHintHeight);
    KeepOnScreen(this);
    {
        // A tip that comes up in the frame of a click lets that click act.
        const CInput::SameScreen sameScreen(GetInput());
        AddToGUI();
        // A hint is never modal: it tells, it does not hold up whatever screen is in front (a
        // screen under it, or hidden by the verdict, would wait for a click nobody sees).
        if (!row || row->closeOnButton.empty()) {
            closeButton_ = new GUI_CloseButton;
            AddButton(closeButton_);
        }
    }
    AllWindows.push_back(this);
    // Which tip the player saw, for a report of what led to a fault.
    DebugOutF("hint up: %s", row ? row->key.c_str() : "");
    title_ = GTranslation::GetString("HINT_TITLE");
    // "Only once" would not be true of a tip that could not be noted: the tip itself says
    // so and why, in its own footer, rather than a message over every tip.
    footer_ = notNoted ? FileFailureMessage("HINT_NOT_NOTED", notNoted) : GTranslation::GetString("HINT_DISCLAIMER");
    // Words that follow the game are taken as the tip comes up, and stay while it is read.
    body_ = row ? GUI_GetGameLink()->HintText(row->key) : std::string();
    if (body_.empty() && row)
        body_ = GTranslation::GetString(row->text);
    if (row && !row->highlightTarget.empty())
        GUI_GetTutHighlighter()->SetHighlight(row->highlightTarget);
    if (row && !row->onOpen.empty())
        RunHook(row->onOpen);
}

GUI_HintHelp::~GUI_HintHelp()
{
    AllWindows.erase(std::remove(AllWindows.begin(), AllWindows.end(), this), AllWindows.end());
    RemoveFromGUI();
    DebugOutF("hint down: %s", row_ ? row_->key.c_str() : "");
    if (row_ && !BChainsHeld) {
        if (!row_->onClose.empty())
            RunHook(row_->onClose);
        // The next of the chain belongs to the same screen.
        if (!steppingBack_ && !row_->nextKey.empty())
            LaunchFor(row_->nextKey, ownerWindow_, ownerMode_);
    }
}

GUI_HintHelp::Layout GUI_HintHelp::LayOut(const Form& form, float width, const std::string& title,
                                           const std::string& body, const std::string& footer, bool closeButton)
{
    // The close button stands 10..34 px in from the right: a centred title keeps 38 px
    // clear on both sides.
    const float titleRoom = width - 2.0f * (closeButton ? 38.0f : form.margin);
    const float textRoom = width - 2.0f * form.margin;
    Layout layout;
    layout.form = &form;
    layout.width = width;
    layout.title = GUI_WrapLines(title, {kBoldFontName, form.titleSize, titleRoom});
    layout.footer = GUI_WrapLines(footer, {kBoldFontName, form.footerSize, textRoom});
    layout.bodyTop = form.titleTop + form.bodyGap + float(layout.title.size() - 1) * float(LineHeight(form.titleSize));
    GDIText::SetFont(kBoldFontName, form.bodySize, false);
    const float bodyHeight = float(GDIText::GetTextHeight(body.c_str(), textRoom));
    layout.footerTop = layout.bodyTop + bodyHeight + form.footerGap;
    layout.height =
        layout.footerTop + form.footerRoom + float(layout.footer.size() - 1) * float(LineHeight(form.footerSize));
    return layout;
}

void GUI_HintHelp::Place(const std::string& body)
{
    const auto layOut = [&](const Form& form, float width) {
        return LayOut(form, width, title_, body, footer_, closeButton_ != nullptr);
    };
    if (!measured_) {
        layout_ = layOut(UsualForm, float(GetWidth()));
        SetPosition(float(rect.left), float(rect.top), float(rect.right), float(rect.top) + layout_.height);
        KeepOnScreen(this);
        own_ = rect;
    }
    // Placed again only when the screen's controls changed (another page, a list that
    // grew) and now lie under the tip.
    std::vector<tagRECT> areas;
    if (ownerWindow_) {
        ownerWindow_->ControlAreas(areas);
        // A dialog over the main screen has its text all over it: the tip stands beside it.
        const tagRECT& owner = ownerWindow_->GetRect();
        const bool fullScreen = owner.left <= 0 && owner.top <= 0 && owner.right >= int(D3DEngine::W) &&
                                owner.bottom >= int(D3DEngine::H);
        if (ownerWindow_->IsVisible() && !fullScreen)
            areas.push_back(owner);
    } else if (!ownerMode_) {
        // The main screen's tip: it shows only while the main screen is in front, and the
        // main screen is every window up on it (read-outs, lists, panels, the band's icons).
        for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows()) {
            if (window == this || dynamic_cast<const GUI_HintHelp*>(window) || !window->IsVisible())
                continue;
            areas.push_back(window->GetRect());
            window->ControlAreas(areas);
        }
    }
    const bool same = measured_ && areas.size() == clearOf_.size() &&
                      std::equal(areas.begin(), areas.end(), clearOf_.begin(), [](const tagRECT& a, const tagRECT& b) {
                          return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                      });
    if (same)
        return;
    if (!measured_ || Covered(rect, areas) > 0) {
        const Placed place =
            PlaceClearOf(own_, areas, [&](const Form& form, float width) { return layOut(form, width).height; });
        layout_ = layOut(*place.form, float(place.rect.right - place.rect.left));
        SetPosition(float(place.rect.left), float(place.rect.top), float(place.rect.right), float(place.rect.bottom));
    }
    clearOf_ = std::move(areas);
    measured_ = true;
}

void GUI_HintHelp::Draw()
{
    GUI_GetWindowManager()->NoteDrawn(this);
    // Read from now on, whatever becomes of this window (hints.txt says so since it opened).
    if (row_)
        row_->seen = true;
    const std::string& body = body_;
    Place(body);
    if (closeButton_)
        closeButton_->SetPosition(float(rect.right - 34), float(rect.top + 10), float(rect.right - 10),
                                  float(rect.top + 34));
    GUI_WindowBackground::DrawTiled(rect, "window_hint.dds", 30.0f, 1.0f);
    DrawButtons();
    const Form& form = *layout_.form;
    const float w = float(GetWidth()), left = float(rect.left), top = float(rect.top);
    // Centred rows one by one: a wrapped chunk is not centred row by row.
    const auto rows = [&](const std::vector<std::string>& lines, float y, int size) {
        const float step = float(LineHeight(size));
        for (const std::string& line : lines) {
            GDIText::AddChunk(left, y, line, kBoldFontName, size, w, GTEXTALIGN_CENTRE, 255, 255, 255);
            y += step;
        }
    };
    rows(layout_.title, top + form.titleTop, form.titleSize);
    GDIText::AddChunk(left + form.margin, top + layout_.bodyTop, body, kBoldFontName, form.bodySize,
                      w - 2.0f * form.margin, GTEXTALIGN_LEFT, 255, 255, 255);
    rows(layout_.footer, top + layout_.footerTop, form.footerSize);
    GDIText::RenderChunks(-1);
}

void GUI_HelpWindow::Create(const char* textKey, V2 point)
{
    Close();
    new GUI_HelpWindow(textKey, point);
}

void GUI_HelpWindow::Close()
{
    delete PTheWindow; // the destructor clears it
}

GUI_HelpWindow::GUI_HelpWindow(const char* textKey, V2 point)
{
    text_ = GTranslation::GetString(textKey ? textKey : "");
    PTheWindow = this;
    float left = point.x < D3DEngine::W / 2 ? point.x + 20 : point.x - 320;
    float top = point.y < D3DEngine::H / 2 ? point.y + 20 : point.y - 120;
    left = std::max(0.0f, std::min(left, D3DEngine::W - 300));
    top = std::max(0.0f, std::min(top, D3DEngine::H - 300));
    SetPosition(left, top, left + 300, top + 300);
    auto* close = new GUI_CloseButton;
    close->SetPosition(float(rect.right - 30), float(rect.top + 10), float(rect.right - 10), float(rect.top + 30));
    AddButton(close);
    AddToGUI();
    GUI_GetWindowManager()->AddModal(this);
}

GUI_HelpWindow::~GUI_HelpWindow()
{
    GUI_GetWindowManager()->RemoveModal(this);
}

void GUI_HelpWindow::Draw()
{
    GUI_GetWindowManager()->NoteDrawn(this);
    if (!measured_) {
        GDIText::SetFont("tahoma", 14, false);
        const int h = GDIText::GetTextHeight(text_.c_str(), float(GetWidth() - 40));
        SetPosition(float(rect.left), float(rect.top), float(rect.right), float(rect.top + 50 + h));
        measured_ = true;
    }
    GUI_WindowBackground::DrawTiled(rect, "window_help.dds", 20.0f, 1.0f);
    DrawButtons();
    GDIText::SetFont("tahoma", 14, false);
    GDIText::RenderText(float(rect.left + 20), float(rect.top + 30), text_, float(GetWidth() - 40));
}

GUI_TutHighlighter* GUI_GetTutHighlighter()
{
    static GUI_TutHighlighter* marker = new GUI_TutHighlighter;
    return marker;
}

void GUI_TutHighlighter::SetHighlight(const std::string& target)
{
    target_ = target;
    active_ = true;
    timer_.StartTimer();
}

void GUI_TutHighlighter::NotifyClick(const std::string& name)
{
    if (name == target_)
        active_ = false;
}

void GUI_TutHighlighter::Draw()
{
    if (!active_)
        return;
    timer_.Update();
    // Left by 20 px over 400 ms and back over the next 400 ms.
    const float phase = float(int(timer_.GetElapsed()) % 800) / 400.0f;
    const float shift = 20.0f * (phase < 1.0f ? phase : 2.0f - phase);
    tagRECT arrow;
    SetRect(&arrow, int(x_ - 40 - shift), int(y_ - 10), int(x_ - shift), int(y_ + 10));
    GetD3DEngine()->FillRect(arrow, 0xD03AA9F2u);
}
