// Assets: what is owned and assigned, the music listened to, the order assets came in,
// and the endorsements offered.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Asset.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_Endorsement.h"
#include "career/SIM_EndorsementManager.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Screens.h"

#include <set>

using namespace SaveFormat;
using namespace SaveDomains;

// Writes three lists inside the assets block: every asset with its owned and assigned flags, the
// music that has been listened to, and the names in the order they were acquired. LoadAssets reads
// the same three lists.
void SIM_SaveGame::SaveAssets()
{
    Open(Tag::Assets);
    for (const SIM_Asset* a : SIM_Asset::All) {
        Open(Tag::Asset);
        Value(Key::Name, a->GetName());
        Value(Key::Owned, a->IsOwned());
        Value(Key::Assigned, a->IsAssigned());
        Close(Tag::Asset);
    }
    Open(Tag::AssetMusic);
    for (const SIM_AssetMusic* m : SIM_AssetMusic::All) {
        // Music never listened to is not written, so the loader sets a count only for the music
        // that appears here.
        if (m->GetTracksListenedTo() <= 0)
            continue;
        Open(Tag::Music);
        Value(Key::Name, m->GetName());
        Value(Key::Listened, m->GetTracksListenedTo());
        Close(Tag::Music);
    }
    Close(Tag::AssetMusic);
    // The desktop lays the assets out in the order they came.
    Open(Tag::Acquired);
    for (const SIM_Asset* a : SIM_Asset::OwnedAssets) {
        Open(Tag::Asset);
        Value(Key::Name, a->GetName());
        Close(Tag::Asset);
    }
    Close(Tag::Acquired);
    Close(Tag::Assets);
}

void SIM_SaveGame::SaveEndorsements()
{
    Open(Tag::Endorsements);
    for (const SIM_Endorsement* e : SIM_Endorsement::Offered) {
        Open(Tag::Endorsement);
        Value(Key::Name, e->GetName());
        Close(Tag::Endorsement);
    }
    // Days since the last offer: a trailing line readers of the described layout pass over.
    Value(Key::EndorsementDays, SIM_GetEndorsements()->GetDays());
    Close(Tag::Endorsements);
}

// Unknown asset names and repeated names are logged through Drop and skipped. Only the first block
// for a name is applied: for two blocks named "van", the second is dropped.
void SIM_LoadGame::LoadAssets(const Record& r)
{
    std::set<std::string> seen;
    for (const Record& item : r.Blocks(Tag::Asset)) {
        const std::string name = item.Str(Key::Name);
        SIM_Asset* a = FindAsset(name);
        if (!a || !seen.insert(name).second) {
            Drop("asset", "asset skipped: " + name);
            continue;
        }
        a->SetAssigned(item.Bool(Key::Assigned));
        if (item.Bool(Key::Owned))
            a->LoadAsOwned();
    }
    for (const Record& item : r.Items(Tag::AssetMusic, Tag::Music)) {
        const std::string name = item.Str(Key::Name);
        auto* music = dynamic_cast<SIM_AssetMusic*>(FindAsset(name));
        if (!music) {
            Drop("asset", "recorded music skipped: " + name);
            continue;
        }
        // The count is read within 0 to 100000, whatever the file holds.
        music->SetTracksListenedTo(item.Int(Key::Listened, 0, 100000));
    }
    // Names in the acquired list that match no asset are skipped without a log line. The list is
    // handed over whole so that the owned order is restored in one step.
    std::vector<SIM_Asset*> order;
    for (const Record& item : r.Items(Tag::Acquired, Tag::Asset))
        if (SIM_Asset* a = FindAsset(item.Str(Key::Name)))
            order.push_back(a);
    SIM_Asset::RestoreOwnedOrder(order);
    SIM_GetScreens()->RefreshAssets();
}

void SIM_LoadGame::LoadEndorsements(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Endorsement))
        if (!SIM_Endorsement::MarkOffered(item.Str(Key::Name)))
            Drop("endorsement", "endorsement skipped: " + item.Str(Key::Name));
    // Older files lack the days line and keep the current count. Otherwise the count is held to 0
    // through careerDays.
    if (r.Has(Key::EndorsementDays))
        SIM_GetEndorsements()->SetDays(r.Int(Key::EndorsementDays, 0, careerDays));
}
