/*
 * Every icon is kept in the static All list from construction to destruction. Each icon is placed
 * in one of three ways: a free slot of a fixed 54-point grid, the position remembered under its
 * key name, or the least overlapped of 50 random spots. Open must run before placing, because it
 * reloads the stored positions, rebuilds the slot points and clears every slot mark. Each drag end
 * merges every icon's position with the stored ones and writes them atomically to the user's
 * positions file. Clicks inside an icon, other than on its buttons, become Clicked().
 */
#include "shell/GUI_DesktopItem.h"

#include "engine/FileFailureText.h"
#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/ParseNumber.h"
#include "engine/gfx/D3DEngine.h"
#include "port/AtomicFile.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

std::vector<GUI_DesktopItem*> GUI_DesktopItem::All;
std::vector<GUI_DesktopItem::Position> GUI_DesktopItem::Positions;
V2 GUI_DesktopItem::SlotPositions[GUI_DesktopItem::NUM_SLOTS];
// A slot mark is set only by SetSlotPosition, and cleared by the holder's destructor, by a
// re-placement of the holder, or by Open.
bool GUI_DesktopItem::BSlotsFull[GUI_DesktopItem::NUM_SLOTS];
bool GUI_DesktopItem::BSmallIconMode = false;
bool GUI_DesktopItem::BPositionsFailureTold = false;

namespace {

// The free-placement area and its number of tries.
constexpr float kAreaLeft = 233.0f, kAreaTop = 70.0f, kAreaRight = 850.0f, kAreaBottom = 678.0f;
// This many random corners are scored in PlaceNew and the least overlapped one is kept.
constexpr int kPlacementTries = 50;
// Longer lines are skipped by ParsePositions without being split.
constexpr size_t kMaxLine = 1023;

// A number of the file: the whole field must read as a number within the screen's reach.
bool ReadNumber(const std::string& field, float& out)
{
    double v = 0.0;
    // Anything beyond 1e9 either way is refused, which also keeps the int conversion in
    // FormatPositions within range.
    if (!ParseNumber(field, v) || std::fabs(v) > 1e9)
        return false;
    out = float(v);
    return true;
}

} // namespace

// ---- The icon ----

GUI_DesktopItem::GUI_DesktopItem()
{
    // The icon is registered before anything else so that GetOverlap and SavePositions see it; it
    // starts as an empty rectangle at the origin with no slot.
    All.push_back(this);
    GUI_BaseElement::SetPosition(0.0f, 0.0f, 0.0f, 0.0f);
    // The tooltip is owned by the icon and deleted in the destructor.
    tooltip_ = new GUI_Tooltip(GTranslation::GetString("DESKTOP_ITEM_TOOLTIP"), 10);
    SetDraggable(true);
    AddToGUI();
}

GUI_DesktopItem::~GUI_DesktopItem()
{
    // Leaving All here is what CheckClick tests to learn whether a callback destroyed the icon.
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    delete tooltip_;
    tooltip_ = nullptr;
    // Only a slot the icon really held is freed; -1 means it held none.
    if (slot_ >= 0 && slot_ < NUM_SLOTS)
        BSlotsFull[slot_] = false;
}

void GUI_DesktopItem::Draw()
{
    if (tooltip_)
        tooltip_->Draw();
}

void GUI_DesktopItem::ProcessInput()
{
    if (!IsVisible())
        return;
    if (IsDraggable())
        ProcessDrag();
    // The loop walks a copy of the child list and checks that each child is still live, because a
    // child's input handling may remove itself or its siblings.
    std::vector<GUI_WindowBase*> snapshot = Children();
    for (GUI_WindowBase* c : snapshot) {
        const auto& live = Children();
        if (std::find(live.begin(), live.end(), c) != live.end())
            c->ProcessInput();
    }
    CInput* input = GetInput();
    // Eating the mouse moves keeps later handlers in the same pass from also treating the hover as
    // theirs.
    if (!input->IsMouseMovesEaten() && MouseInside()) {
        if (tooltip_) {
            tooltip_->Ping();
            tooltip_->AutoPosition();
        }
        input->EatMouseMoves();
    }
}

bool GUI_DesktopItem::CheckClick(float x, float y)
{
    // The base class gives buttons and children the click first.
    GUI_WindowBase::CheckClick(x, y);
    // A button or child may have closed the icon in its callback: nothing more of it then.
    if (std::find(All.begin(), All.end(), this) == All.end())
        return true;
    if (!PtInside(x, y))
        return false;
    // A press on one of its buttons is the button's, which acts when it is released.
    if (GUI_ButtonBase* armed = GetInput()->ArmedButton(); armed && HasButton(armed))
        return true;
    Clicked();
    return true;
}

bool GUI_DesktopItem::CheckRightClick(float x, float y)
{
    // A right click needs no button check and leads to the same Clicked() as a left click.
    if (!PtInside(x, y))
        return false;
    Clicked();
    return true;
}

void GUI_DesktopItem::UpdatePosition()
{
    // Dropped half off the screen it could never be picked up again.
    PlaceAt(V2(float(rect.left), float(rect.top)));
    // Positions are saved after every drop, not only at exit.
    SavePositions();
}

void GUI_DesktopItem::KeepClearAreas(std::vector<tagRECT>& out) const
{
    // The 8 px margins above and below cover the name plate, which DrawNameTag draws from 7 px
    // above to 7 px below the bottom edge.
    tagRECT drawn {rect.left, rect.top - 8, rect.right, rect.bottom + 8};
    if (!name_.empty()) {
        LibTextEngine* text_engine = GetTextEngine();
        text_engine->SetCurrentFont("verdana12.dds", 12.0f);
        // This is the same width rule as DrawNameTag: the string's length plus 8 px, centred on
        // the icon.
        const int room = int(text_engine->GetStringLength(name_.c_str())) + 8;
        const int centre = (rect.left + rect.right) / 2;
        drawn.left = std::min(drawn.left, centre - room / 2);
        drawn.right = std::max(drawn.right, centre - room / 2 + room);
    }
    out.push_back(drawn);
}

void GUI_DesktopItem::DrawNameTag(std::string text)
{
    if (name_.empty())
        return;
    // The plate is 14 px tall and inset 8 px at each side, so a 120 px icon gets a 104 px plate.
    tagRECT tag {rect.left + 8, rect.bottom - 7, rect.right - 8, rect.bottom + 7};
    LibTextEngine* text_engine = GetTextEngine();
    text_engine->SetCurrentFont("verdana12.dds", 12.0f);
    // A name wider than the plate widens it, both ways about the item's centre, so that
    // no letter falls off its ends.
    const int room = int(text_engine->GetStringLength(text.c_str())) + 8;
    // For example, a name 122 px long needs 130 px, so the plate runs from centre - 65 to centre +
    // 65.
    if (room > tag.right - tag.left) {
        const int centre = (rect.left + rect.right) / 2;
        tag.left = centre - room / 2;
        tag.right = tag.left + room;
    }
    D3DEngine* engine = GetD3DEngine();
    engine->FillRect(tag, PackColor(224, 224, 224, 255));
    engine->FrameRect(tag, PackColor(64, 64, 64, 255));
    text_engine->AddQueueString(text, float(tag.left), float(tag.top + 1), VertexColor(0, 0, 0, 255),
                                float(tag.right - tag.left), LibTextEngine::ALIGN_CENTRE);
    // Drawn now, over its plate: text still queued when the frame ends is dropped, and an
    // icon drawn later must be able to cover it.
    text_engine->ProcessTextQueue(-1);
}

void GUI_DesktopItem::DrawMouseover()
{
    // The glow reaches 9 px beyond each edge of the icon.
    tagRECT glow {rect.left - 9, rect.top - 9, rect.right + 9, rect.bottom + 9};
    GUI_WindowBackground::DrawTiled(glow, "window_hilite.dds", 32.0f, 0.7f);
}

void GUI_DesktopItem::PlaceAt(V2 topLeft)
{
    // Clamped as floats first: a stored position far off the screen must not overflow
    // the rectangle's ints.
    float w = float(GetWidth()), h = float(GetHeight());
    // The largest corner keeps the whole icon on screen, so a 120 px icon may lie from 0 to W -
    // 120; an icon larger than the screen is pinned at 0.
    float maxX = std::max(0.0f, D3DEngine::W - w);
    float maxY = std::max(0.0f, D3DEngine::H - h);
    float x = std::isfinite(topLeft.x) ? std::clamp(topLeft.x, 0.0f, maxX) : 0.0f;
    float y = std::isfinite(topLeft.y) ? std::clamp(topLeft.y, 0.0f, maxY) : 0.0f;
    GUI_BaseElement::SetPosition(x, y, x + w, y + h);
}

// ---- Placement ----

V2 GUI_DesktopItem::SlotPoint(int slot)
{
    // An out-of-range slot gives the origin.
    if (slot < 0 || slot >= NUM_SLOTS)
        return V2(0.0f, 0.0f);
    // Slots 0 to 13 form the large grid, in rows of 5, 5 and 4 at 135 px spacing (slot 7 gives
    // (422, 365)). Slots 14 to 53 form the small grid at 67 px spacing, in rows of 10, 10, 8, 8
    // and 4 (slot 30 gives (554, 432)).
    if (slot < 5)
        return V2(152.0f + 135.0f * float(slot), 225.0f);
    if (slot < 10)
        return V2(152.0f + 135.0f * float(slot - 5), 365.0f);
    if (slot < 14)
        return V2(287.0f + 135.0f * float(slot - 10), 505.0f);
    if (slot < 24)
        return V2(152.0f + 67.0f * float(slot - 14), 365.0f);
    if (slot < 34)
        return V2(152.0f + 67.0f * float(slot - 24), 432.0f);
    if (slot < 42)
        return V2(286.0f + 67.0f * float(slot - 34), 499.0f);
    if (slot < 50)
        return V2(286.0f + 67.0f * float(slot - 42), 566.0f);
    return V2(286.0f + 67.0f * float(slot - 50), 633.0f);
}

void GUI_DesktopItem::Open()
{
    // This is reset so that a failed write is told again once after each Open.
    BPositionsFailureTold = false;
    LoadPositions();
    for (int i = 0; i < NUM_SLOTS; ++i) {
        SlotPositions[i] = SlotPoint(i);
        // Every mark is cleared, including those of icons still alive, so icons must be placed
        // again after Open.
        BSlotsFull[i] = false;
    }
}

bool GUI_DesktopItem::FoundStoredPosition(GUI_DesktopItem* icon)
{
    if (!icon)
        return false;
    // The first stored entry with the icon's name wins, and PlaceAt clamps it onto the screen.
    for (const Position& p : Positions)
        if (p.name == icon->name_) {
            icon->PlaceAt(p.point);
            return true;
        }
    return false;
}

void GUI_DesktopItem::SetSlotPosition(GUI_DesktopItem* icon, int first, int last)
{
    if (!icon)
        return;
    // Placed again (a refresh), the icon gives up the slot it held, so slots never leak.
    if (icon->slot_ >= 0 && icon->slot_ < NUM_SLOTS)
        BSlotsFull[icon->slot_] = false;
    icon->slot_ = -1;
    // The range is half-open, [first, last); last is capped at NUM_SLOTS and first is raised to 0
    // if it is negative.
    last = std::min(last, NUM_SLOTS);
    // In small-icon mode, any range starting past the merchandise slots 0 to 2 moves to the small
    // grid (first 3 becomes 14), while last still bounds it; a range ending at or before 14 then
    // finds no slot.
    if (first > 2 && BSmallIconMode)
        first = FIRST_SMALL_SLOT;
    first = std::max(first, 0);
    for (int i = first; i < last; ++i) {
        if (BSlotsFull[i])
            continue;
        icon->PlaceAt(SlotPositions[i]);
        icon->slot_ = i;
        BSlotsFull[i] = true;
        return;
    }
    // With no free slot, the icon goes to its stored position or the random search, which is sized
    // for a large icon even in small-icon mode.
    PlaceNew(icon, LARGE_ICON);
}

void GUI_DesktopItem::PlaceNew(GUI_DesktopItem* icon, float size)
{
    // A stored position takes precedence over the random search.
    if (!icon || FoundStoredPosition(icon))
        return;
    // Only a strictly lower score replaces the best, so among equal scores the earliest try is
    // kept.
    float best = 99999.0f;
    V2 corner(0.0f, 0.0f);
    for (int i = 0; i < kPlacementTries; ++i) {
        // The corner is drawn so that a square of the given size stays inside the free-placement
        // area.
        float x = GRandom::RandReal(kAreaLeft, kAreaRight - size);
        float y = GRandom::RandReal(kAreaTop, kAreaBottom - size);
        // The icon being placed is in All too, so its own current rectangle counts toward the
        // score.
        float score = GetOverlap(V2(x, y), size);
        if (score < best) {
            best = score;
            corner = V2(x, y);
        }
    }
    icon->PlaceAt(corner);
}

float GUI_DesktopItem::GetOverlap(V2 corner, float size)
{
    // The corners are held in long long so that far-off corners do not overflow when intersected
    // with each rectangle's ints. For example, a 120 px square at (100, 100) against an icon at
    // (150, 150)-(270, 270) overlaps by 70 × 70 = 4900.
    const long long l = (long long)corner.x, t = (long long)corner.y;
    const long long r = (long long)(corner.x + size), b = (long long)(corner.y + size);
    double total = 0.0;
    for (const GUI_DesktopItem* icon : All) {
        long long il = std::max<long long>(l, icon->rect.left), it = std::max<long long>(t, icon->rect.top);
        long long ir = std::min<long long>(r, icon->rect.right), ib = std::min<long long>(b, icon->rect.bottom);
        if (ir > il && ib > it)
            total += double(ir - il) * double(ib - it);
    }
    return float(total);
}

void GUI_DesktopItem::KeepAllOnScreen()
{
    // Each icon's current corner is clamped again to the new screen size.
    for (GUI_DesktopItem* icon : All)
        icon->PlaceAt(V2(float(icon->rect.left), float(icon->rect.top)));
}

// ---- The positions file ----

std::string GUI_DesktopItem::PositionsFilePath() { return GUI_GetApplication()->GetUserDir() + "/icon_positions.txt"; }

bool GUI_DesktopItem::IsStorableName(const std::string& name)
{
    // The explicit length of 4 keeps the NUL character in the set; built from the literal alone,
    // the set would stop at that NUL.
    static const std::string forbidden(",\r\n\0", 4); // each would cut the line or the name
    return !name.empty() && name.find_first_of(forbidden) == std::string::npos;
}

std::vector<GUI_DesktopItem::Position> GUI_DesktopItem::ParsePositions(const std::string& text)
{
    std::vector<Position> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A trailing carriage return, from CRLF line endings, is dropped before the length check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 3 || line.size() > kMaxLine)
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        // getline yields no empty last field after a trailing comma, so "a,1," splits into two
        // fields and the line is skipped.
        for (std::string f; std::getline(split, f, ',');)
            fields.push_back(f);
        // A key name with a comma would be read back cut: such a line belongs to no icon.
        if (fields.size() != 3 || !IsStorableName(fields[0]))
            continue;
        Position p;
        p.name = fields[0];
        // A line whose second number fails to read is dropped whole, even if the first one was
        // read.
        if (!ReadNumber(fields[1], p.point.x) || !ReadNumber(fields[2], p.point.y))
            continue;
        out.push_back(p);
    }
    return out;
}

std::string GUI_DesktopItem::FormatPositions(const std::vector<Position>& positions)
{
    std::string text;
    char line[1100];
    for (const Position& p : positions) {
        // Names over 1000 characters are skipped so that the name, two ints, the commas and the
        // newline fit the 1100-byte buffer.
        if (!IsStorableName(p.name) || p.name.size() > 1000)
            continue;
        // Coordinates are truncated toward zero, so an x of 12.7 is stored as 12.
        std::snprintf(line, sizeof line, "%s,%d,%d\n", p.name.c_str(), int(p.point.x), int(p.point.y));
        text += line;
    }
    return text;
}

std::vector<GUI_DesktopItem::Position> GUI_DesktopItem::MergePositions(const std::vector<Position>& current,
                                                                       const std::vector<Position>& stored)
{
    std::vector<Position> merged;
    // The set records names already taken, so a name's first occurrence, current icons before
    // stored entries, is the one kept.
    std::set<std::string> names;
    for (const Position& p : current)
        if (IsStorableName(p.name) && names.insert(p.name).second)
            merged.push_back(p);
    for (const Position& p : stored)
        if (IsStorableName(p.name) && names.insert(p.name).second)
            merged.push_back(p);
    return merged;
}

void GUI_DesktopItem::LoadPositions()
{
    Positions.clear();
    // The file is opened in binary so that carriage returns reach the parser, which strips them; a
    // missing file leaves Positions empty.
    std::ifstream file(PositionsFilePath(), std::ios::binary);
    if (!file)
        return;
    std::stringstream text;
    text << file.rdbuf();
    Positions = ParsePositions(text.str());
}

void GUI_DesktopItem::SavePositions()
{
    std::vector<Position> current;
    for (const GUI_DesktopItem* icon : All)
        current.push_back(Position {icon->name_, V2(float(icon->rect.left), float(icon->rect.top))});
    // The merged list replaces Positions, so later placements in this run see the new corners.
    Positions = MergePositions(current, Positions);
    FileFailure failure;
    if (WriteFileAtomically(PositionsFilePath(), FormatPositions(Positions), &failure))
        return;
    // A full disk or a locked folder is the player's to mend, not a fault of the game: it
    // is said once a sitting, with its cause, and every later drop tries again.
    DebugOutF("Icon positions not kept: %s", failure.detail.c_str());
    if (BPositionsFailureTold)
        return;
    BPositionsFailureTold = true;
    GUI_TextureMessage::Create("notset.dds", FileFailureMessage("ICONS_FAILED_TEXT", failure),
                               GTranslation::GetString("WRITE_FAILED_TITLE"));
}
