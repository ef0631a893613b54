// The song-writing jigsaw inside the real in-game screen, opened for a new song as the
// control panel's write-song activity opens it: dragging post-its into sections, the
// song's quality as the simulation computes it, naming, and finishing once.
#include "MiniGameFixture.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Particles.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>

namespace {

class JigSawTest : public MiniGameTest {
protected:
    // Every element is on offer, so the pool holds more than the song's own; unless told
    // otherwise: then a new career's few unlocked elements.
    GUI_JigSaw* Open(bool checkClassic = true, bool oneElement = false, bool unlockAll = true)
    {
        if (unlockAll)
            for (SIM_SongElement* e : SIM_SongElement::All)
                SIM_SongElement::Unlock(e->GetName().c_str());
        song = SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration"));
        if (oneElement) {
            song->ClearElements();
            for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
                song->AddElement(SIM_SongElement::All.front(), SONG_SECTION(i));
        }
        return OpenFor(song, checkClassic);
    }
    GUI_JigSaw* OpenFor(SIM_Song* s, bool checkClassic)
    {
        song = s;
        GUI_JigSaw::Create(song, checkClassic);
        WaitFade();
        CloseHints();
        EXPECT_NE(GUI_JigSaw::PTheWindow.Get(), nullptr);
        return GUI_JigSaw::PTheWindow;
    }
    GUI_JigsawSection* Section(int i) { return GUI_JigsawSection::All[size_t(i)]; }
    V2 SlotCentre(int i)
    {
        const tagRECT& s = Section(i)->GetSlot();
        return V2(float(s.left + s.right) / 2.0f, float(s.top + s.bottom) / 2.0f);
    }
    // Drags the piece by its centre so that its centre ends at the point.
    void DragPiece(GUI_JigSawPiece* piece, V2 to)
    {
        Drag(piece->GetCenterX(), piece->GetCenterY(), to.x, to.y);
        Step();
        CloseHints();
    }
    // The song's quality for its present elements, as the simulation computes it.
    float Recomputed()
    {
        std::array<SIM_SongElement*, NUM_SONG_SECTIONS> e {};
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
            e[size_t(i)] = song->GetElement(SONG_SECTION(i));
        song->ClearElements();
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
            if (e[size_t(i)])
                song->AddElement(e[size_t(i)], SONG_SECTION(i));
        song->CalculateQuality();
        return song->GetQuality();
    }
    // Placed, or on offer in the pool.
    bool Reachable(const SIM_SongElement* e, const GUI_JigSaw* j)
    {
        return GUI_JigsawSection::InSection(e) || std::any_of(j->GetPool().begin(), j->GetPool().end(),
                                                             [e](const GUI_JigSawPiece* p) { return p->GetElement() == e; });
    }
    SIM_Song* song = nullptr;
};

TEST_F(JigSawTest, DroppingAPiecePlacesItsElementAndTheSongTakesTheComputedQuality)
{
    GUI_JigSaw* j = Open();
    ASSERT_EQ(GUI_JigsawSection::All.size(), size_t(NUM_SONG_SECTIONS));
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), j);
    // The new song's elements fill the sections; the pool offers the rest.
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
        ASSERT_NE(Section(i)->GetPiece(), nullptr);
        EXPECT_EQ(Section(i)->GetPiece()->GetElement(), song->GetElement(SONG_SECTION(i)));
    }
    ASSERT_FALSE(j->GetPool().empty());
    EXPECT_TRUE(j->GetFinishButton()->GetEnabled());
    for (const GUI_JigSawPiece* p : j->GetPool())
        EXPECT_FALSE(GUI_JigsawSection::InSection(p->GetElement()));

    // Drop a pool piece on the bridge: it replaces the piece there.
    GUI_JigSawPiece* piece = j->GetPool().front();
    SIM_SongElement* element = piece->GetElement();
    SIM_SongElement* replaced = song->GetElement(SONG_SECTION_BRIDGE);
    DragPiece(piece, SlotCentre(SONG_SECTION_BRIDGE));
    EXPECT_EQ(audio.Count("data/sounds/postit_grab.ogg"), 1);
    EXPECT_EQ(audio.Count("data/sounds/postit_place.ogg"), 1);
    EXPECT_EQ(Section(SONG_SECTION_BRIDGE)->GetPiece(), piece);
    EXPECT_EQ(song->GetElement(SONG_SECTION_BRIDGE), element);
    EXPECT_EQ(Section(SONG_SECTION_BRIDGE)->GetElementText(), "(" + element->GetGUIName() + ")");
    EXPECT_EQ(GUI_JigSawPiece::PDragged, nullptr);
    // The replaced element is offered again after the rebuild.
    Step();
    EXPECT_TRUE(std::any_of(j->GetPool().begin(), j->GetPool().end(),
                            [replaced](const GUI_JigSawPiece* p) { return p->GetElement() == replaced; }));
    const float shown = song->GetQuality();
    EXPECT_FLOAT_EQ(Recomputed(), shown);
    char percent[16];
    std::snprintf(percent, sizeof percent, "  %.0f%%", 100.0 * shown);
    EXPECT_NE(j->QualityText().find(percent), std::string::npos);
    SaveArtifact("jigsaw.png");
}

TEST_F(JigSawTest, MovingAPieceBetweenSectionsEmptiesTheFirstAndDropsOutsideGoHome)
{
    GUI_JigSaw* j = Open();
    GUI_JigSawPiece* intro = Section(SONG_SECTION_INTRO)->GetPiece();
    SIM_SongElement* verse = Section(SONG_SECTION_VERSE1)->GetPiece()->GetElement();
    // Onto its own section: kept there, placed again with its sound.
    DragPiece(intro, SlotCentre(SONG_SECTION_INTRO));
    EXPECT_EQ(Section(SONG_SECTION_INTRO)->GetPiece(), intro);
    EXPECT_EQ(audio.Count("data/sounds/postit_place.ogg"), 1);

    // A drop with the centre exactly on a slot's edge counts as inside.
    const tagRECT& slot = Section(SONG_SECTION_VERSE1)->GetSlot();
    DragPiece(intro, V2(float(slot.left), float(slot.top)));
    EXPECT_EQ(Section(SONG_SECTION_VERSE1)->GetPiece(), intro);
    EXPECT_EQ(Section(SONG_SECTION_INTRO)->GetPiece(), nullptr);
    EXPECT_EQ(song->GetElement(SONG_SECTION_INTRO), nullptr);
    Step();
    EXPECT_FALSE(j->GetFinishButton()->GetEnabled());
    // The verse's old piece is gone and its element is back in the pool.
    EXPECT_TRUE(std::any_of(j->GetPool().begin(), j->GetPool().end(),
                            [verse](const GUI_JigSawPiece* p) { return p->GetElement() == verse; }));

    // Dropped in no slot: back home, nothing changes.
    GUI_JigSawPiece* pooled = j->GetPool().front();
    SIM_SongElement* element = pooled->GetElement();
    DragPiece(pooled, V2(500.0f, 60.0f));
    Step();
    EXPECT_FALSE(GUI_JigsawSection::InSection(element));
    EXPECT_EQ(j->GetPool().front()->GetElement(), element);
    EXPECT_EQ(j->GetPool().front()->GetRect().left, 100);

    // Filling the intro again enables finishing.
    DragPiece(j->GetPool().front(), SlotCentre(SONG_SECTION_INTRO));
    Step();
    EXPECT_TRUE(j->GetFinishButton()->GetEnabled());
    EXPECT_TRUE(GUI_JigsawSection::ValidSong());
}

TEST_F(JigSawTest, TypedNameFinishingEndsTheDayOnceAndRemovesTheNameFromTheList)
{
    GUI_JigSaw* j = Open();
    const int days = Days();
    ClearField();
    Step();
    TypeText("Night Bus");
    EXPECT_EQ(j->GetName(), "Night Bus");
    EXPECT_EQ(song->GetName(), "Night Bus");
    PressKey(kKeyBackspace);
    Step();
    EXPECT_EQ(song->GetName(), "Night Bu");
    // A digit typed is the digit; a symbol the name does not take changes nothing.
    TypeText("2@");
    Step();
    EXPECT_EQ(song->GetName(), "Night Bu2");
    // Escape types nothing: it asks whether to leave, and a second Escape stays.
    PressKey(kKeyEscape);
    Step();
    EXPECT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    PressKey(kKeyEscape);
    Step();
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_JigSaw::PTheWindow.Get(), j);
    EXPECT_EQ(song->GetName(), "Night Bu2");
    SaveArtifact("jigsaw_named.png");

    ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
    // During the fade: no key renames the song, no second click ends another day.
    TypeText("x");
    Click(j->GetFinishButton()->GetCenterX(), j->GetFinishButton()->GetCenterY());
    WaitFade();
    Step();
    EXPECT_EQ(GUI_JigSaw::PTheWindow.Get(), nullptr);
    EXPECT_EQ(song->GetName(), "Night Bu2");
    EXPECT_EQ(Days(), days + 1);
    EXPECT_FALSE(song->GetDescription().empty());
    EXPECT_TRUE(GUI_JigsawSection::All.empty());
    PutAwayDaysPage(); // the new day's page greets the player first
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->Fullscreens().empty());
}

TEST_F(JigSawTest, BlankNamesBecomeUntitledAndARandomNameIsTakenFromTheList)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case {"", "Untitled"}, Case {"   ", "Untitled"}, Case {"  Low Tide ", "Low Tide"},
                          Case {"Echo", "Echo"}})
        EXPECT_EQ(GUI_JigSaw::FinalName(c.typed), c.kept) << '"' << c.typed << '"';

    GUI_JigSaw* j = Open(false);
    ClickCentre(static_cast<GUI_ButtonBase*>(j->GetRandomButton()));
    Step();
    const std::string random = song->GetName();
    EXPECT_EQ(j->GetName(), random);
    EXPECT_FALSE(random.empty());
    ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
    WaitFade();
    Step();
    // A name handed out once is not handed out again.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(SIM_NamesList::SongNames.GetRandom(), random);

    // Cleared to nothing and finished: stored as "Untitled".
    j = Open(false);
    ClearField();
    Step();
    ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
    WaitFade();
    EXPECT_EQ(song->GetName(), "Untitled");
}

TEST_F(JigSawTest, TheNamingHintFollowsTwoJigsawsClosedWithoutARandomName)
{
    GUI_JigSaw::ConsecutiveDefaultNames = 0;
    for (int i = 0; i < 2; ++i) {
        Open();
        EXPECT_FALSE(GUI_HintHelp::Find("song edit name")->shown) << i;
        ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
        WaitFade();
    }
    EXPECT_EQ(GUI_JigSaw::ConsecutiveDefaultNames, 2);
    Open();
    EXPECT_TRUE(GUI_HintHelp::Find("song edit name")->shown);
}

TEST_F(JigSawTest, ScrollingShiftsThePoolOneElementAtATime)
{
    // A song of one element in every section leaves every other element on offer.
    GUI_JigSaw* j = Open(true, true);
    Step();
    const int candidates = j->GetCandidates();
    ASSERT_GT(candidates, 18) << "the shipped elements no longer fill two rows";
    EXPECT_EQ(j->GetPool().size(), 18u);
    EXPECT_FALSE(j->GetScrollLeftButton()->IsVisible());
    EXPECT_TRUE(j->GetScrollRightButton()->IsVisible());
    SIM_SongElement* second = j->GetPool()[1]->GetElement();
    ClickCentre(static_cast<GUI_ButtonBase*>(j->GetScrollRightButton()));
    Step();
    EXPECT_EQ(j->GetScrollOffset(), 1);
    EXPECT_EQ(j->GetPool().front()->GetElement(), second);
    EXPECT_TRUE(j->GetScrollLeftButton()->IsVisible());
    SaveArtifact("jigsaw_scrolled.png");
    ClickCentre(static_cast<GUI_ButtonBase*>(j->GetScrollLeftButton()));
    Step();
    EXPECT_EQ(j->GetScrollOffset(), 0);
}

TEST_F(JigSawTest, ALinkingDropSoundsAndTheNotesStopWhenTheScreenCloses)
{
    GUI_JigSaw* j = Open();
    // A pool piece whose left edge matches the right edge of the intro's piece links the
    // intro to the first verse.
    const int introRight = Section(SONG_SECTION_INTRO)->GetPiece()->GetRightColor();
    GUI_JigSawPiece* linking = nullptr;
    for (GUI_JigSawPiece* p : j->GetPool())
        if (p->GetLeftColor() == introRight)
            linking = p;
    if (!linking)
        GTEST_SKIP() << "no pool piece matches this song's intro";
    DragPiece(linking, SlotCentre(SONG_SECTION_VERSE1));
    EXPECT_TRUE(GUI_JigsawSection::Linked(SONG_SECTION_INTRO));
    int matches = 0;
    for (int i = 0; i < 3; ++i)
        matches += audio.Count("data/sounds/song_match_" + std::to_string(i) + ".ogg");
    EXPECT_EQ(matches, 1);
    const auto notes = [] {
        return std::count_if(GUI_ParticleManager::Emmiters.begin(), GUI_ParticleManager::Emmiters.end(),
                             [](const GUI_ParticleEmmiter* e) { return e->GetConfigName() == "songnotes"; });
    };
    EXPECT_GE(notes(), 2);
    ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
    WaitFade();
    EXPECT_EQ(notes(), 0);
}

TEST_F(JigSawTest, APoolRebuiltUnderADragLetsGoOfTheDraggedPiece)
{
    GUI_JigSaw* j = Open();
    GUI_JigSawPiece* piece = j->GetPool().front();
    SIM_SongElement* element = piece->GetElement();
    MouseDown(piece->GetCenterX(), piece->GetCenterY());
    Step();
    ASSERT_EQ(GUI_JigSawPiece::PDragged, piece);
    MoveMouse(300.0f, 330.0f);
    Step();
    // The pool is made anew while the piece is held: the held piece goes with it.
    j->SetRebuildPieces();
    Step();
    EXPECT_EQ(GUI_JigSawPiece::PDragged, nullptr);
    MouseUp(300.0f, 330.0f);
    Step(2);
    EXPECT_FALSE(GUI_JigsawSection::InSection(element));
    EXPECT_EQ(j->GetPool().front()->GetElement(), element);
}

// What the page offers: on a new career's first song every piece the song holds is one
// the band knows (the pool is empty: the band knows no more yet), a record heard through
// adds its piece to the pool, and an old song that holds a piece locked again since its
// writing (the member who brought it left) keeps that piece reachable. In each, no piece
// moved or replaced vanishes, and the song can be finished.
TEST_F(JigSawTest, EveryPieceTheSongHoldsOrTheBandKnowsStaysReachable)
{
    struct Case {
        const char* what;
        bool recordHeard;
        bool lockedSinceWriting;
    };
    for (const Case c : {Case {"a new career's first song", false, false}, Case {"a record heard", true, false},
                         Case {"a piece locked since the writing", false, true}}) {
        SCOPED_TRACE(c.what);
        GetGame()->StartNewGame();
        WaitFade();
        PutAwayDaysPage();
        CloseHints();
        SIM_SongElement* taught = nullptr;
        if (c.recordHeard) {
            ASSERT_FALSE(SIM_AssetMusic::All.empty());
            SIM_AssetMusic* record = SIM_AssetMusic::All.front();
            taught = record->GetUnlock();
            record->SetTracksListenedTo(int(record->GetTrackTitles().size()));
        }
        SIM_SongElement* locked = nullptr;
        for (SIM_SongElement* e : SIM_SongElement::All)
            if (!locked && !e->IsAvailable())
                locked = e;
        ASSERT_NE(locked, nullptr);
        GUI_JigSaw* j = nullptr;
        if (c.lockedSinceWriting) {
            SIM_Song* old = SIM_Song::All.front();
            old->AddElement(locked, SONG_SECTION_CHORUS1);
            old->AddElement(locked, SONG_SECTION_OUTTRO);
            j = OpenFor(old, false);
        } else {
            j = Open(true, false, false);
        }
        ASSERT_NE(j, nullptr);
        std::vector<SIM_SongElement*> opening;
        std::vector<int> targets;
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
            opening.push_back(song->GetElement(SONG_SECTION(i)));
            if (!opening.back()->IsAvailable())
                targets.push_back(i);
        }
        if (!c.lockedSinceWriting) {
            EXPECT_TRUE(targets.empty()) << "a new song holds a piece the band does not know";
            std::vector<SIM_SongElement*> pool;
            for (const GUI_JigSawPiece* p : j->GetPool())
                pool.push_back(p->GetElement());
            EXPECT_EQ(pool, taught ? std::vector<SIM_SongElement*> {taught} : std::vector<SIM_SongElement*> {});
            targets = {SONG_SECTION_BRIDGE, SONG_SECTION_CHORUS2, SONG_SECTION_OUTTRO};
        }
        const auto allReachable = [&] {
            for (SIM_SongElement* e : opening)
                if (!Reachable(e, j))
                    return false;
            return !taught || Reachable(taught, j);
        };
        // A section's piece moved over each target: the piece there comes back to the pool.
        for (int i : targets) {
            const int from = i == 0 ? 1 : i - 1;
            if (!Section(from)->GetPiece())
                continue;
            DragPiece(Section(from)->GetPiece(), SlotCentre(i));
            Step();
            EXPECT_TRUE(allReachable()) << "onto section " << i;
        }
        // Then pieces taken from the pool and two sections swapped over each other:
        // nothing vanishes.
        for (int i = 0; i < NUM_SONG_SECTIONS && !j->GetPool().empty(); i += 3) {
            DragPiece(j->GetPool().front(), SlotCentre(i));
            Step();
            EXPECT_TRUE(allReachable()) << "pool piece onto section " << i;
        }
        for (auto [from, to] : {std::pair {targets.back(), 0}, std::pair {0, NUM_SONG_SECTIONS - 1}}) {
            if (from == to || !Section(from)->GetPiece())
                continue;
            DragPiece(Section(from)->GetPiece(), SlotCentre(to));
            Step();
            EXPECT_TRUE(allReachable()) << from << " onto " << to;
        }
        // Every empty section can be filled from the pool, and the song finished.
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
            if (!Section(i)->GetPiece()) {
                ASSERT_FALSE(j->GetPool().empty()) << "nothing left for section " << i;
                DragPiece(j->GetPool().front(), SlotCentre(i));
                Step();
            }
        const char* shown = c.recordHeard ? "record" : c.lockedSinceWriting ? "locked" : "new";
        SaveArtifact(std::string("jigsaw_reachable_") + shown + ".png");
        const int days = Days();
        ASSERT_TRUE(ClickButton("SONGWRITING_FINISH"));
        WaitFade();
        Step();
        EXPECT_EQ(GUI_JigSaw::PTheWindow.Get(), nullptr);
        EXPECT_EQ(Days(), days + 1);
        PutAwayDaysPage();
        CloseHints();
    }
}

TEST_F(JigSawTest, LeavingKeepsNoNewSongLeavesAnImprovedOneAsItWasAndSpendsTheDayOnce)
{
    struct Case {
        bool newSong;
        bool byKeys;
    };
    for (const Case c : {Case {true, false}, Case {true, true}, Case {false, false}, Case {false, true}}) {
        SCOPED_TRACE(std::string(c.newSong ? "new song" : "old song") + (c.byKeys ? ", keys" : ", buttons"));
        const int written = SIM_GetStatistics()->GetIntCounter(SIM_Statistics::SONGS_WRITTEN);
        const size_t songs = SIM_Song::All.size();
        SIM_Song* old = SIM_Song::All.front();
        const std::string oldName = old->GetName();
        const float oldQuality = old->GetQuality();
        const SIM_SongElement* oldIntro = old->GetElement(SONG_SECTION_INTRO);
        GUI_JigSaw* j = c.newSong ? Open(true, false, false) : OpenFor(old, false);
        // Work done before leaving: a piece moved, the name typed over.
        DragPiece(Section(SONG_SECTION_INTRO)->GetPiece(), SlotCentre(SONG_SECTION_VERSE1));
        ClearField();
        TypeText("Gone");
        const int days = Days();
        if (c.byKeys) {
            PressKey(kKeyEscape);
            Step();
            ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
            SaveArtifact("jigsaw_leave.png");
            PressKey(kKeyReturn);
        } else {
            ASSERT_TRUE(ClickButton("JIGSAW_LEAVE"));
            Step();
            ASSERT_TRUE(ClickButton("CONFIRM_OK"));
        }
        // During the fade: neither Finish nor Leave ends another day.
        Click(j->GetLeaveButton()->GetCenterX(), j->GetLeaveButton()->GetCenterY());
        WaitFade();
        Step();
        EXPECT_EQ(GUI_JigSaw::PTheWindow.Get(), nullptr);
        EXPECT_EQ(Days(), days + 1);
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
        EXPECT_EQ(SIM_Song::All.size(), songs);
        EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::SONGS_WRITTEN), written);
        EXPECT_EQ(old->GetName(), oldName);
        EXPECT_EQ(old->GetQuality(), oldQuality);
        EXPECT_EQ(old->GetElement(SONG_SECTION_INTRO), oldIntro);
        PutAwayDaysPage();
        CloseHints();
    }
}

} // namespace
