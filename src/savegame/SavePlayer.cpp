// The player character: his attributes with their effects (the musicians' and the band's
// attribute blocks are written and read the same way), and his skills.
#include "savegame/SIM_LoadGame.h"

#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"

#include <set>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// The most attributes or skills a file may give the player character, far above the game's own.
constexpr size_t MaxAttributes = 256;
}

namespace SaveDomains {

std::span<const SaveChecks::Field> PlayerRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        {"attribute", "basevalue", {0.0f, 1.0f}},
        {"attribute", "warnlimit", {0.0f, 1.0f}},
        {"attribute", "value", {0.0f, 1.0f}},
        {"skill", "value", {0.0f, 1.5f}},
        {"sim_effect", "degrade", {0.0f, 1.0f}},
        {"sim_effect", "effect", {-1.0f, 1.0f}},
    };
    return fields;
}

}

void SIM_SaveGame::SaveRiza()
{
    SIM_Riza* riza = SIM_GetRiza();
    Open(Tag::Riza);
    Value(Key::SLIDUpper, riza->GetSLID());
    Value(Key::Forename, riza->GetForeName());
    // The player character's own attributes: those of the musicians and the band are
    // saved with them.
    Open(Tag::Attributes);
    for (const SIM_NamedValue* v : riza->GetAttributes().GetRawList())
        if (const auto* a = dynamic_cast<const SIM_Attribute*>(v))
            SaveAttribute(a);
    Close(Tag::Attributes);
    Open(Tag::Skills);
    for (const SIM_NamedValue* v : riza->GetSkills().GetRawList()) {
        Open(Tag::Skill);
        Value(Key::Name, v->GetName());
        Value(Key::GuiName, v->GetGUIName());
        Value(Key::Value, v->GetValue());
        Close(Tag::Skill);
    }
    Close(Tag::Skills);
    // Written twice (here and in the load summary) as saves have always held it.
    Value(Key::AvatarTexture, riza->GetPortraitTexture());
    Close(Tag::Riza);
}

void SIM_SaveGame::SaveAttribute(const SIM_Attribute* a)
{
    Open(Tag::Attribute);
    Value(Key::Name, a->GetName());
    Value(Key::GuiName, a->GetGUIName());
    Value(Key::Description, a->GetDescription());
    Value(Key::BaseValue, a->GetBaseValue());
    Value(Key::AlwaysShow, a->IsAlwaysShown());
    Value(Key::HighIsGood, a->IsHighGood());
    Value(Key::Criteria, static_cast<int>(a->GetWarnDirection()));
    Value(Key::WarnLimit, a->GetWarnLimit());
    for (const SIM_Effect* e : a->GetEffects()) {
        Open(Tag::Effect);
        Value(Key::DebugName, e->GetDebugName());
        Value(Key::Degrade, e->GetDegrade());
        Value(Key::Effect, FormatEffectValue(e->GetEffect()));
        Close(Tag::Effect);
    }
    Close(Tag::Attribute);
}

void SIM_SaveGame::SaveAttributeData(const SIM_Attribute* a)
{
    Open(Tag::Attribute);
    if (a) {
        for (const SIM_Effect* e : a->GetEffects()) {
            Open(Tag::Effect);
            Value(Key::DebugName, e->GetDebugName());
            Value(Key::Degrade, e->GetDegrade());
            Value(Key::Effect, FormatEffectValue(e->GetEffect()));
            Close(Tag::Effect);
        }
        // The value as the screens show it, which is not always the sum of the effects: a
        // band figure is worked out from the members, a musician's live experience keeps
        // the value its last effect gave it.
        Value(Key::Value, a->GetValue());
    }
    Close(Tag::Attribute);
}

void SIM_LoadGame::LoadRiza(const Record& r)
{
    SIM_Riza* riza = SIM_GetRiza();
    savedRizaSLID = r.Int(Key::SLIDUpper);
    if (ClaimId(savedRizaSLID, "player character", false))
        riza->SetSLID(savedRizaSLID);
    riza->SetForename(r.Str(Key::Forename));
    // The attribute rows give each attribute its parent; the file gives the rest.
    riza->LoadAttributes();
    std::set<std::string> seen;
    for (const Record& a : Record::Capped(r.Items(Tag::Attributes, Tag::Attribute), MaxAttributes, "attributes")) {
        const std::string name = a.Str(Key::Name);
        if (name.empty() || name == "none" || !seen.insert(name).second)
            continue;
        LoadAttribute(a);
    }
    riza->GetSkills().Clear();
    seen.clear();
    for (const Record& s : Record::Capped(r.Items(Tag::Skills, Tag::Skill), MaxAttributes, "skills")) {
        const std::string name = s.Str(Key::Name);
        if (name.empty() || !seen.insert(name).second)
            continue;
        riza->GetSkills().AddValue(new SIM_NamedValue(name, s.Str(Key::GuiName), s.Float(Key::Value)));
    }
    std::string avatar = r.Str(Key::AvatarTexture);
    if (!IsSafeTextureName(avatar)) {
        Problem("unsafe avatar texture: the default is used");
        avatar = SIM_GetGameConfig()->GetAvatarTexture();
    }
    riza->SetAvatarTexture(avatar);
    SIM_GetPortraits()->MakeUsed(avatar);
    riza->SelectInstrument();
    if (!avatar.empty() && (avatar[0] == 'm' || avatar[0] == 'f'))
        riza->GetGenderFromTexture(avatar);
    // The attributes the player panel showed were replaced.
    SIM_GetScreens()->PlayerCharacterLoaded();
}

void SIM_LoadGame::LoadAttribute(const Record& r)
{
    SIM_Riza* riza = SIM_GetRiza();
    const std::string name = r.Str(Key::Name);
    SIM_Attribute* a = riza->GetAttribute(name);
    if (!a) {
        a = new SIM_Attribute(name, r.Str(Key::GuiName), 0.0f);
        riza->GetAttributes().AddValue(a);
    }
    a->SetDescription(r.Str(Key::Description));
    a->SetBaseValue(r.Float(Key::BaseValue));
    a->SetAlwaysShown(r.Bool(Key::AlwaysShow));
    a->SetHighGood(r.Bool(Key::HighIsGood));
    a->SetWarning(r.Int(Key::Criteria, 0, 2), r.Float(Key::WarnLimit));
    LoadAttributeData(r, a);
}

void SIM_LoadGame::LoadAttributeData(const Record& r, SIM_Attribute* a)
{
    if (!a)
        return;
    a->ClearEffects();
    for (const Record& e : r.Blocks(Tag::Effect))
        a->RestoreEffect(e.Float(Key::Effect), e.Float(Key::Degrade), e.Str(Key::DebugName));
    a->CalculateValue();
    if (r.Has(Key::Value))
        savedValues.emplace_back(a, r.Float(Key::Value));
}
