// Money and fame: the cash, the fame effects and the career stage with its record deal.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_RecordingStudio.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GameMode.h"

using namespace SaveFormat;
using namespace SaveDomains;

namespace SaveDomains {

std::span<const SaveChecks::Field> MoneyRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        {"finances", "cash", {SIM_Finances::MinCash, SIM_Finances::MaxCash}},
        {"effect", "degrade", {0.0f, 1.0f}},
        {"effect", "effect", {-2.0f * SaveChecks::kMaxFame, 2.0f * SaveChecks::kMaxFame}},
        {"gamemode", "deal_royalty", {0.0f, 1.0f}},
        {"gamemode", "deal_marketing", {0.0f, 1.0f}},
    };
    return fields;
}

}

void SIM_SaveGame::SaveFinances()
{
    Open(Tag::Finances);
    Value(Key::Cash, SIM_GetFinances()->GetCash());
    Close(Tag::Finances);
}

void SIM_SaveGame::SaveFame()
{
    Open(Tag::Fame);
    for (const SIM_Effect* e : SIM_GetFame()->GetEffects()) {
        Open(Tag::FameEffect);
        Value(Key::Degrade, e->GetDegrade());
        Value(Key::Effect, FormatEffectValue(e->GetEffect()));
        Value(Key::DebugName, e->GetDebugName());
        Close(Tag::FameEffect);
    }
    Close(Tag::Fame);
}

void SIM_SaveGame::SaveGameMode()
{
    const SIM_RecordCompany* company = SIM_GetRecordCompany();
    Open(Tag::GameMode);
    Value(Key::Mode, SIM_GetGameMode()->GetCurrentMode());
    // The record deal: not part of the described layout, so readers of that layout pass
    // over these lines; without them a loaded game would lose its deal.
    Value(Key::DealSigned, company->IsSigned());
    Value(Key::DealLabel, company->GetGUIName());
    Value(Key::DealRoyalty, company->GetRoyalty());
    Value(Key::DealMarketing, company->GetMarketing());
    Close(Tag::GameMode);
}

void SIM_LoadGame::LoadFinances(const Record& r)
{
    SIM_GetFinances()->Reset();
    SIM_GetFinances()->SetCash(r.Float(Key::Cash));
}

void SIM_LoadGame::LoadFame(const Record& r)
{
    SIM_Fame* fame = SIM_GetFame();
    fame->Clear();
    for (const Record& e : r.Blocks(Tag::FameEffect))
        fame->AddEffect(e.Float(Key::Effect), e.Float(Key::Degrade), e.Str(Key::DebugName));
    fame->CalculateValue();
}

void SIM_LoadGame::LoadGameMode(const Record& r)
{
    SIM_GetGameMode()->SetCurrentMode(r.Int(Key::Mode, 0, 3));
    if (r.Has(Key::DealSigned))
        SIM_GetRecordCompany()->Restore(r.Str(Key::DealLabel), r.Bool(Key::DealSigned), r.Float(Key::DealRoyalty),
                                        r.Float(Key::DealMarketing));
}
