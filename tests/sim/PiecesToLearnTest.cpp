// What the shipped records and audition candidates teach, at a new game: a piece the
// song-writing page does not offer yet, called new on the record's card and window and on
// the candidate's card exactly then, and offered by the page once taught.
#include "career/SIM_AssetMusic.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "sim/BandFixture.h"
#include "sim/SIM_Auditionee.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

class PiecesToLearnTest : public BandTest {};

} // namespace

TEST_F(PiecesToLearnTest, EveryRecordAndCandidateTeachesAPieceANewSongLacks)
{
    // The page as it opens on a new song: its sections hold the song's pieces, the pool
    // offers the rest of what the band knows.
    SIM_Song* song = SIM_Song::CreateNew(0.5f);
    ASSERT_NE(song, nullptr);
    std::array<SIM_SongElement*, NUM_SONG_SECTIONS> held {};
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
        held[size_t(i)] = song->GetElement(SONG_SECTION(i));
    const auto offered = [&held](const SIM_SongElement* e) { return SIM_SongElement::IsOffered(e, held); };
    const auto inSong = [&held](const SIM_SongElement* e) {
        return std::find(held.begin(), held.end(), e) != held.end();
    };

    struct Case {
        std::string who;
        const SIM_SongElement* piece;
        bool record;
        bool saysNew; // read at the new game, before anything is taught
        std::function<void()> teach;
        std::function<void()> forget; // what the game itself undoes, if anything
    };
    std::vector<Case> cases;
    for (SIM_AssetMusic* r : SIM_AssetMusic::All) {
        const bool card = std::string(r->CardIdeaKey()) == "RS_LISTEN_ALBUM_UNLOCKED";
        const bool window = std::string(r->UnlockLabelKey()) == "ASSETMUSIC_UNLOCKS";
        EXPECT_EQ(card, window) << r->GetName() << ": the card and the window disagree";
        cases.push_back({"record " + r->GetName(), r->GetUnlock(), true, card,
                         [r] { r->SetTracksListenedTo(int(r->GetTrackTitles().size())); }, nullptr});
    }
    const size_t records = cases.size();
    SIM_Auditionee::Open();
    for (const auto& row : SIM_Auditionee::Available) {
        SIM_Musician* m = Make(INSTRUMENT(row->GetInstrument()));
        m->SetSongElement(SIM_SongElement::GetByName(row->GetSongElement()));
        cases.push_back({"candidate bringing " + row->GetSongElement(), m->GetSongElement(), false,
                         SIM_Auditionee::BringsNewSkill(m, {}), [m] { SIM_GetBand()->AddMusician(m); },
                         [m] { SIM_GetBand()->RemoveMusician(m); }});
    }
    ASSERT_GE(records, 4u);
    ASSERT_GT(cases.size(), records);

    // Candidates first: each leaves again, and the records' pieces stay taught.
    std::stable_partition(cases.begin(), cases.end(), [](const Case& c) { return !c.record; });
    int taught = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_NE(c.piece, nullptr);
        const bool before = offered(c.piece);
        EXPECT_EQ(c.saysNew, !before);
        // A record is bought for its piece: none teaches what the band writes with already.
        if (c.record) {
            EXPECT_TRUE(c.saysNew);
        }
        // The pieces a new song holds are offered from its first day.
        if (inSong(c.piece)) {
            EXPECT_TRUE(before);
        }
        taught += c.saysNew ? 1 : 0;
        c.teach();
        EXPECT_TRUE(offered(c.piece));
        EXPECT_TRUE(c.piece->IsAvailable()) << "the pool of every later song offers it too";
        if (c.forget) {
            c.forget();
            EXPECT_EQ(offered(c.piece), before) << "a member takes his piece when he leaves, and only his";
        }
    }
    EXPECT_GT(taught, int(records)) << "candidates teach pieces too";
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}
