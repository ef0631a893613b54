/*
 * Loads publicity event types from rows of a spreadsheet, turns the ones triggered each day into
 * publicity events, and resolves an event when it is processed. Open validates each row with
 * CheckRow before ReadRow parses it, so ReadRow only sees rows that passed. GenerateEvents clears
 * the day's events, loads types if none are loaded, and creates one event per triggered type. Each
 * event offers itself as a daily option. Process scores every member and Riza through the type's
 * inputs and turns that score into band hype, scaled by reach. Types and events each register
 * themselves on their own All list and remove themselves on destruction.
 */
#include "career/SIM_Publicity.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Gig.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"

#include <algorithm>

std::vector<SIM_PublicityEventType*> SIM_PublicityEventType::All;
// Holds a replaceable callable; IsTriggered treats an empty one as no gig booked.
std::function<bool()> SIM_PublicityEventType::HasBookedGig = [] {
    return SIM_Gig::DaysTillNextGig() != SIM_Gig::NoGigBooked;
};
std::vector<SIM_PublicityEvent*> SIM_PublicityEvent::All;

namespace {
// The columns before the inputs: marker, name, class, title, image, text, sound,
// description, six numbers and one spare.
const size_t kFirstInput = 15;
// Cells 8 to 13 hold the six numbers in ReadRow's order, and cell 14 is the spare.
const size_t kFirstNumber = 8;
// The longest modifier text a row may give.
const size_t kMaxModifier = 127;

// The row's cells, or an empty list when its quotes do not close (the cell reader would
// stop the program on such a row).
std::vector<std::string> Cells(const std::string& row)
{
    // An odd count of quote characters means a quote is left open. The empty list this returns is
    // what CheckRow reports as an unclosed quote.
    if (std::count(row.begin(), row.end(), '"') % 2 != 0)
        return {};
    std::vector<std::string> cells;
    CSV csv;
    csv.Initialise(row, ',');
    while (!csv.Finished())
        cells.push_back(csv.GetNextString());
    return cells;
}

// An input text split into its parts; false when it is not one.
bool ParseInput(const std::string& text, SIM_PublicityEventType::InputVar& input)
{
    // Worked example: "lazy, 0.2" gives the name lazy, a = 0.2 and b = 0. "random, 0.1, 0.3" gives
    // a draw range of 0.1 to 0.3. Four parts, or a missing number, fail.
    const std::vector<std::string> parts = SIM_Asset::SplitAtCommas(text);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    input.name = parts[0];
    while (!input.name.empty() && input.name.front() == ' ')
        input.name.erase(0, 1);
    input.b = 0.0f;
    return !input.name.empty() && ParseNumber(parts[1], input.a) &&
           (parts.size() == 2 || ParseNumber(parts[2], input.b));
}

bool IsPersonalityInput(const std::string& name)
{
    // Any name other than "random" that contains no "riza_" must match a personality for CheckRow
    // to accept the row.
    return name != "random" && name.find("riza_") == std::string::npos;
}

size_t EndCell(const std::vector<std::string>& cells)
{
    // The search starts at the first input column, so a "#" among the fixed columns is not taken
    // as the end marker.
    for (size_t i = kFirstInput; i < cells.size(); ++i)
        if (cells[i] == "#")
            return i;
    return cells.size();
}
} // namespace

// ---- event types ----

SIM_PublicityEventType::SIM_PublicityEventType()
{
    All.push_back(this);
}

SIM_PublicityEventType::~SIM_PublicityEventType()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_PublicityEventType::Open()
{
    Close();
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (size_t i = 0; i < sheet->size(); ++i) {
        const std::string& row = (*sheet)[i];
        // An empty fault string means the row is valid. A bad row is skipped with a warning that
        // gives its spreadsheet line, and loading continues.
        const std::string fault = CheckRow(row);
        if (fault.empty()) {
            (new SIM_PublicityEventType)->ReadRow(row);
            continue;
        }
        const std::string report = std::string(File) + " line " + std::to_string(sheet->GetLineNumber(i)) +
                                   ": " + fault + "; the row is skipped";
        GWarning(report.c_str(), __FILE__, __LINE__);
    }
}

void SIM_PublicityEventType::Close()
{
    while (!All.empty())
        delete All.front();
}

std::string SIM_PublicityEventType::CheckRow(const std::string& row)
{
    const std::vector<std::string> cells = Cells(row);
    if (cells.empty())
        return "a quote is not closed";
    if (cells.size() < kFirstInput)
        return "too few cells";
    // Checks run in order and only the first fault is reported; cell numbers in the messages count
    // from 1.
    if (cells[1].empty())
        return "no name";
    for (size_t i = kFirstNumber; i < kFirstNumber + 6; ++i) {
        float value = 0.0f;
        if (!ParseNumber(cells[i], value))
            return "cell " + std::to_string(i + 1) + " is not a number: \"" + cells[i] + "\"";
    }
    const size_t end = EndCell(cells);
    if (end == cells.size())
        return "no \"#\" cell after the inputs";
    for (size_t i = kFirstInput; i < end; ++i) {
        // Empty input cells are allowed between inputs; AddInput skips them too.
        if (cells[i].empty())
            continue;
        InputVar input;
        if (!ParseInput(cells[i], input))
            return "bad input \"" + cells[i] + "\"";
        if (IsPersonalityInput(input.name) && !SIM_Personality::GetByName(input.name))
            return "input names no personality: \"" + input.name + "\"";
    }
    return {};
}

void SIM_PublicityEventType::ReadRow(const std::string& row)
{
    const std::vector<std::string> cells = Cells(row);
    // CheckRow has already guaranteed enough cells, so this guard should not trigger for rows
    // loaded through Open.
    if (cells.size() < kFirstInput) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    name = cells[1];
    debugname = name;
    SetClass(cells[2]);
    title = cells[3];
    image = cells[4];
    text = cells[5];
    sound = cells[6];
    description = cells[7];
    float* numbers[] = {&minimumFame, &reach, &minimumChance, &maximumChance, &hypeEffect, &hypeDegrade};
    // Parse results are ignored because CheckRow already rejected any row whose number cells fail
    // to parse.
    for (size_t i = 0; i < 6; ++i)
        ParseNumber(cells[kFirstNumber + i], *numbers[i]);
    const size_t end = EndCell(cells);
    for (size_t i = kFirstInput; i < end; ++i)
        AddInput(cells[i]);
    // Cells after the "#" are modifiers, each cut to at most 127 characters.
    for (size_t i = end + 1; i < cells.size(); ++i)
        AddModifier(cells[i].substr(0, kMaxModifier).c_str());
}

void SIM_PublicityEventType::SetClass(const std::string& classText)
{
    // Any text other than the three known classes, including an empty one, makes the type
    // ordinary.
    if (classText == "signed")
        eventClass = SIGNED;
    else if (classText == "booked")
        eventClass = BOOKED;
    else if (classText == "flyers")
        eventClass = FLYERS;
    else
        eventClass = ORDINARY;
}

bool SIM_PublicityEventType::AddInput(const std::string& inputText)
{
    if (inputText.empty())
        return true;
    InputVar input;
    if (!ParseInput(inputText, input))
        return false;
    inputs.push_back(input);
    return true;
}

bool SIM_PublicityEventType::IsTriggered() const
{
    const float fame = SIM_GetFame()->GetFame();
    if (fame < minimumFame)
        return false;
    if (eventClass == SIGNED && !SIM_GetRecordCompany()->IsSigned())
        return false;
    const bool gigBooked = HasBookedGig && HasBookedGig();
    if (eventClass == FLYERS) {
        if (!gigBooked)
            return false;
        // Without a present day the weekday reads 0, which takes the random-chance path below. On
        // days 4 to 6 a flyers type with a booked gig always triggers; on other days it falls back
        // to the chance.
        const int weekday = SIM_Date::PPresentDay ? SIM_Date::PPresentDay->GetDayOfWeek() : 0;
        if (weekday >= 4 && weekday <= 6)
            return true;
    }
    if (eventClass == BOOKED)
        return gigBooked;
    // Chance grows linearly from minimum to maximum as fame goes to 10000. With minimum 0.1,
    // maximum 0.5 and fame 5000 the chance is 0.3, or 0.375 with a publicist.
    float chance = minimumChance + (maximumChance - minimumChance) * std::clamp(fame / 10000.0f, 0.0f, 1.0f);
    if (SIM_NamedValueList::Globals().IsTrue("publicist"))
        chance *= 1.25f;
    return GRandom::IsChance(chance);
}

float SIM_PublicityEventType::CalculateEffectiveness(SIM_Musician* member, SIM_PublicityEvent* event) const
{
    SIM_PublicityEvent::Contribution c;
    c.person = member;
    c.member = member;
    float e = 0.0f;
    // A random input draws once per member here, and draws again in GetRizaEffect.
    for (const InputVar& input : inputs) {
        if (input.name == "random") {
            e += GRandom::RandReal(input.a, input.b);
        } else if (member->HasPersonality(input.name)) {
            e += input.a;
            const SIM_Personality* personality = SIM_Personality::GetByName(input.name);
            GAssert(personality != nullptr, __FILE__, __LINE__);
            if (personality)
                c.personalities.push_back(personality->GetGUIName());
        }
    }
    // Input sums are scaled by motivation before clamping. A member above the stress limit scores
    // 0 but is still recorded, flagged as too stressed.
    e = std::clamp(e * member->GetMotivation(), 0.0f, 1.0f);
    if (member->GetStress()->GetValue() > SIM_GetGlobalVariables()->Get("RS_PUBLICITY_TOOSTRESSED")) {
        e = 0.0f;
        c.tooStressed = true;
    }
    c.effectiveness = e;
    event->AddContribution(std::move(c));
    return e;
}

float SIM_PublicityEventType::GetRizaEffect() const
{
    float m = 0.0f;
    for (const InputVar& input : inputs) {
        if (input.name.find("riza_") != std::string::npos) {
            // The Riza value's name is the text after the first underscore, and its input weight
            // multiplies that value. The sum is not clamped.
            const std::string valueName = input.name.substr(input.name.find('_') + 1);
            m += input.a * SIM_GetRiza()->GetValue(valueName);
        } else if (input.name == "random") {
            m += GRandom::RandReal(input.a, input.b);
        }
    }
    return m;
}

void SIM_PublicityEventType::ApplyOutputs() const
{
    ApplyModifiers(1.0f);
    SIM_GetBand()->ApplyToAttribute("band_boredom", SIM_GetGlobalVariables()->Get("RS_BOREDOM_REDUCT_PR"), 0.0f,
                                    "pr");
}

// ---- events ----

SIM_PublicityEvent::SIM_PublicityEvent(SIM_PublicityEventType* type_) : type(type_)
{
    All.push_back(this);
    GAssert(type != nullptr, __FILE__, __LINE__);
    if (type)
        SIM_DailyOption::Create(SIM_DailyOption::PUBLICITY, this, type->GetTitle(), type->GetText(),
                                type->GetImage(), SIM_Permit::Yes());
}

SIM_PublicityEvent::~SIM_PublicityEvent()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_PublicityEvent::ClearEvents()
{
    while (!All.empty())
        delete All.front();
}

void SIM_PublicityEvent::Process()
{
    if (!type) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    contributions.clear();
    // A copy: a contribution never changes the line-up, but the walk must not depend on it.
    const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
    float total = 0.0f;
    for (SIM_Musician* member : members)
        total += type->CalculateEffectiveness(member, this);
    const float riza = type->GetRizaEffect();
    total += riza;
    // Riza counts as one more participant. Members scoring 0.6 and 0.4 with Riza at 0.2 give 1.2/3
    // = 0.4. With no members, the effectiveness is 0 and Riza's part is dropped.
    effectiveness = members.empty() ? 0.0f : total / float(members.size() + 1);

    Contribution player;
    player.person = SIM_GetRiza();
    player.effectiveness = riza;
    // Riza's contribution is appended after the members' contributions and keeps the raw,
    // unclamped value.
    contributions.push_back(std::move(player));

    effectiveness = std::clamp(effectiveness, 0.0f, 1.0f);
    effect = effectiveness * type->GetHypeEffect();
    const float audience = SIM_GetFame()->GetPotentialAudience();
    // Reach is the type's reach as a share of the potential audience. A reach of 500 against an
    // audience of 2000 is 0.25, which quarters the hype and prompts the poor-reach comment. With
    // no audience the reach counts as full.
    effectiveReach = audience > 0.0f ? std::clamp(type->GetReach() / audience, 0.0f, 1.0f) : 1.0f;
    effect *= effectiveReach;
    if (SIM_Date::PPresentDay)
        SIM_GetBand()->NotePublicity(SIM_Date::PPresentDay->DayCount());
    SIM_GetBand()->ApplyToAttribute("band_hype", effect, type->GetHypeDegrade(), type->GetName());
    type->ApplyOutputs();
    SIM_Relationship::ResolveMeeting(SIM_GetGlobalVariables()->Get("RS_MEETSCALAR_PUBLICITY"));

    if (effectiveReach < 0.5f && !members.empty()) {
        SIM_Musician* speaker = members[GRandom::RandIndex(members.size())];
        if (SIM_Commenter* commenter = speaker->GetCommenter())
            commenter->AddTimedComment(SIM_Commenter::PUBLICITY_POOR_REACH, GRandom::RandUnitFloat());
    }
}

// ---- daily generation ----

void SIM_Publicity::GenerateEvents()
{
    SIM_PublicityEvent::ClearEvents();
    if (SIM_PublicityEventType::All.empty())
        SIM_PublicityEventType::Open();
    // Iterates a copy of the list, so the walk does not depend on All while events are created.
    const std::vector<SIM_PublicityEventType*> types = SIM_PublicityEventType::All;
    for (SIM_PublicityEventType* type : types)
        if (type->IsTriggered())
            CreateEvent(type);
}

SIM_PublicityEvent* SIM_Publicity::CreateEvent(SIM_PublicityEventType* type)
{
    return new SIM_PublicityEvent(type);
}

std::string SIM_PublicityEvent::Description() const
{
    if (!type)
        return {};
    std::string text = type->GetDescription();
    if (text.find("<PEOPLE>") == std::string::npos)
        return text;
    std::vector<std::string> names;
    // Non-members, such as Riza, are named first, then members. Contributions without a person or
    // with an empty full name are skipped.
    for (bool members : {false, true})
        for (const Contribution& c : contributions)
            if ((c.member != nullptr) == members && c.person && !c.person->GetFullName().empty())
                names.push_back(c.person->GetFullName());
    GTranslation::ReplaceToken(text, "<PEOPLE>", SIM_Band::JoinNames(names));
    return text;
}

std::string SIM_PublicityEvent::ReachText(float effectiveReach)
{
    // Rounding happens before the checks, so 0.004 reads as no reach and 0.996 as all.
    const int percent = PercentOf(double(effectiveReach), PercentRounding::Nearest);
    if (percent >= 100)
        return GTranslation::GetString("PUBLICITY_REACH_ALL");
    if (percent <= 0)
        return GTranslation::GetString("PUBLICITY_REACH_NONE");
    std::string text = GTranslation::GetString("PUBLICITY_REACH");
    GTranslation::ReplaceToken(text, "<AMOUNT>", percent);
    return text;
}
