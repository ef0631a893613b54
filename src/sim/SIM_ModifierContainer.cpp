/*
 * Parses modifier texts into SIM_Modifier records and applies them. AddModifier splits a text on
 * commas, reads the value and degrade cells as numbers or as balance-value keys, clamps them with
 * Verify and appends the record. ApplyModifiers sends each record down one of three routes chosen
 * by substrings of its name: the global named values, the band's attributes or the player
 * character's attributes. Warnings about player targets that are not attributes are kept once per
 * name, in a set that ForgetWarnedTargets clears.
 */
#include "sim/SIM_ModifierContainer.h"

#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Riza.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

namespace {

// The targets that are no attribute, warned of this sitting.
std::set<std::string>& WarnedTargets()
{
    // Lives for the whole program unless ForgetWarnedTargets clears it.
    static std::set<std::string> targets;
    return targets;
}

std::vector<std::string> SplitCells(const std::string& text)
{
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // Every comma starts a new cell, so "a,,b" gives "a", "" and "b", a trailing comma gives
        // an empty last cell, and text without a comma gives one cell.
        cells.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return cells;
        start = comma + 1;
    }
}

// A number cell, or a balance value when the cell names one. NaN marks a cell that is
// no number.
float ReadCell(const std::string& cell, bool letterNamesKey)
{
    unsigned char first = cell.empty() ? 0 : static_cast<unsigned char>(cell[0]);
    // '_' always names a key. A leading letter names one only when the caller allows it, so "RS_X"
    // is a key in a degrade cell but not in a value cell.
    if (first == '_' || (letterNamesKey && std::isalpha(first)))
        return SIM_GetGlobalVariables()->Get(cell);
    return LeadingFloat(cell);
}

void WarnAbout(const char* problem, const std::string& text)
{
    std::string note = std::string(problem) + ": \"" + text + "\"";
    GWarning(note.c_str(), __FILE__, __LINE__);
}

// Whether the player character has a target of that name (an attribute, or fame).
bool PlayerHasTarget(const std::string& name)
{
    // "fame" counts even though it is not an attribute; anything else must be a SIM_Attribute held
    // by the player character.
    return name == "fame" || dynamic_cast<SIM_Attribute*>(SIM_GetRiza()->GetNamedValue(name, false)) != nullptr;
}

} // namespace

void SIM_Modifier::Verify()
{
    // degrade ends up in 0..1 and value in -1..1, whatever the cells held.
    degrade = SIM_ClampValue(degrade, 0.0f, 1.0f);
    value = SIM_ClampValue(value, -1.0f, 1.0f);
}

void SIM_Modifier::ForgetWarnedTargets()
{
    WarnedTargets().clear();
}

void SIM_Modifier::Apply(float scale) const
{
    float v = value * scale;
    // The test is for the substring anywhere in the name, and "glob_" is checked first, so a name
    // holding both goes to the globals.
    if (name.find("glob_") != std::string::npos) {
        SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
        if (SIM_NamedValue* global = globals.GetNamedValue(name))
            global->ProcOperator("+=", v);
        else
            globals.AddValue(new SIM_NamedValue(name, guiname, v));
    } else if (name.find("band_") != std::string::npos) {
        SIM_GetBand()->ApplyToAttribute(name, v, degrade, debugname);
    } else {
        // An unknown target is warned about once per name, but the effect is still passed on.
        if (!PlayerHasTarget(name)) {
            if (WarnedTargets().insert(name).second) {
                std::string note = "Modifier target is no attribute: " + name + " (from " + debugname + ")";
                GWarning(note.c_str(), __FILE__, __LINE__);
            }
        }
        SIM_GetRiza()->ApplyEffect(name, v, degrade, debugname);
    }
}

void SIM_ModifierContainer::AddModifier(const char* text)
{
    // Null and one-character texts are ignored silently, without a warning.
    if (!text || std::strlen(text) < 2)
        return;
    unsigned char first = static_cast<unsigned char>(text[0]);
    // Rows whose text starts with any other character, such as '#', add nothing.
    if (!std::isalnum(first) && first != '_')
        return;

    std::vector<std::string> cells = SplitCells(text);
    if (cells.size() < 3)
        WarnAbout("Modifier has fewer than three cells", text);
    // Padding to three cells lets the value and degrade reads below index safely.
    cells.resize(std::max<size_t>(cells.size(), 3));

    SIM_Modifier modifier;
    modifier.name = cells[0];
    // The shown name comes from the translation key "nv_" plus the target name.
    modifier.guiname = GTranslation::GetString("nv_" + modifier.name);
    modifier.value = ReadCell(TrimEnd(cells[1]), false);
    // "band_skill,0.1,_RS_D" goes to the band's attributes, with value 0.1 and the balance value
    // "_RS_D" as its degrade.
    modifier.degrade = ReadCell(TrimEnd(cells[2]), true);
    if (std::isnan(modifier.value) || std::isnan(modifier.degrade))
        WarnAbout("Modifier value is no number, read as 0", text);
    modifier.debugname = debugname;
    modifier.Verify(); // NaN reads as 0 here
    modifiers.push_back(modifier);
}

void SIM_ModifierContainer::ApplyModifiers(float scale) const
{
    for (const SIM_Modifier& modifier : modifiers)
        modifier.Apply(scale);
}

float SIM_ModifierContainer::GetModifierValue(const std::string& name) const
{
    for (const SIM_Modifier& modifier : modifiers)
        if (modifier.name == name)
            return modifier.GetValue();
    // The warning does not name which modifier was asked for.
    GWarning("Failed to get modifier value", __FILE__, __LINE__);
    return 0.0f;
}
