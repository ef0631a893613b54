// Song elements: the table, finding by name, unlocking and relocking, and what goes when
// an element is deleted.
#include "career/CareerFixture.h"

#include <algorithm>
#include <cstdlib>

TEST_F(CareerTest, ElementRowsReadEveryColumnInFileOrder)
{
    // Cells padded with spaces are read trimmed. Availability is any number, and the type and
    // quality columns follow in file order.
    UseElements({"riff  ,Big riff  ,1  ,MUSIC  ,0.8", "words,Some words,0,LYRICS,0.5", "low,Low,7,music,0.25",
                 "odd,Odd,0,lyrics,1"});
    ASSERT_EQ(SIM_SongElement::All.size(), 4u);
    const SIM_SongElement* riff = SIM_SongElement::All[0];
    EXPECT_EQ(riff->GetName(), "riff");
    EXPECT_EQ(riff->GetGUIName(), "Big riff");
    EXPECT_TRUE(riff->IsAvailable());
    EXPECT_EQ(riff->GetType(), SIM_SongElement::MUSIC);
    EXPECT_FLOAT_EQ(riff->GetBaseQuality(), 0.8f);
    EXPECT_EQ(SIM_SongElement::All[1]->GetType(), SIM_SongElement::LYRICS);
    EXPECT_FALSE(SIM_SongElement::All[1]->IsAvailable());
    // A non-zero availability such as 7 reads as available, just as 1 does.
    EXPECT_TRUE(SIM_SongElement::All[2]->IsAvailable()) << "any non-zero number is available";
    // Type words are exact: lower-case words read as music.
    EXPECT_EQ(SIM_SongElement::All[2]->GetType(), SIM_SongElement::MUSIC);
    // Lower-case "lyrics" is not the exact word either, so this row reads as music.
    EXPECT_EQ(SIM_SongElement::All[3]->GetType(), SIM_SongElement::MUSIC);
    for (const SIM_SongElement* e : SIM_SongElement::All) {
        // Every element's postit ID lies from 0 to 2, and no element starts with an unlocker.
        EXPECT_GE(e->GetPostitID(), 0);
        EXPECT_LE(e->GetPostitID(), 2);
        EXPECT_EQ(e->GetUnlocker(), nullptr);
    }
    EXPECT_TRUE(screens.reports.empty());

    // A new game reads the table afresh rather than adding to it.
    SIM_SongElement::All[0]->UnlockElement(nullptr);
    SIM_SongElement::All[1]->UnlockElement(nullptr);
    // Open reads the table again. The count stays 4, and the element locked in the file is locked
    // again.
    SIM_SongElement::Open();
    ASSERT_EQ(SIM_SongElement::All.size(), 4u);
    EXPECT_FALSE(SIM_SongElement::All[1]->IsAvailable());
}

TEST_F(CareerTest, NamesFindTheFirstElementAndUnknownNamesAreReported)
{
    // Both rows share the name twin, so lookups by name can only reach the first.
    UseElements({"twin,First,0,MUSIC,0.5", "twin,Second,0,MUSIC,0.5"});
    SIM_SongElement* first = SIM_SongElement::All[0];
    EXPECT_EQ(Element("twin"), first);
    // Unlock by name reaches only the first element, and leaves the second locked.
    SIM_SongElement::Unlock("twin");
    EXPECT_TRUE(first->IsAvailable());
    EXPECT_FALSE(SIM_SongElement::All[1]->IsAvailable());
    EXPECT_TRUE(screens.reports.empty());

    EXPECT_EQ(Element("nothing"), nullptr);
    SIM_SongElement::Unlock("nothing");
    SIM_SongElement::Unlock(nullptr);
    // Each unknown lookup or unlock leaves one report, in call order. The lookup reports a
    // warning; the Unlock by unknown name and the Unlock by null each report an error.
    EXPECT_EQ(screens.reports, (std::vector<std::string> {"GWarning Song element not found",
                                                          "GError Song Element not found",
                                                          "GError Song Element not found"}));
}

TEST_F(CareerTest, ChoosingFromAnEmptyTableGivesNoneInsteadOfDividingByZero)
{
    UseElements({"only,Only,1,MUSIC,0.5"});
    // With a single element, the random choice can only be that element.
    EXPECT_EQ(SIM_SongElement::ChooseRandom(), SIM_SongElement::All[0]);
    SIM_SongElement::Close();
    // After Close the table is empty. ChooseRandom returns null and raises one alert.
    EXPECT_EQ(SIM_SongElement::ChooseRandom(), nullptr);
    EXPECT_EQ(screens.Alerts().size(), 1u);
}

TEST_F(CareerTest, OnlyTheFirstUnlockerLocksAnElementAgain)
{
    UseElements({"riff,Riff,0,MUSIC,0.5"});
    SIM_SongElement* riff = Element("riff");
    SIM_Musician* a = Make(INSTRUMENT_GUITAR);
    SIM_Musician* b = Make(INSTRUMENT_BASS);

    struct Step {
        const char* what;
        bool unlock;
        SIM_Person* person;
        bool availableAfter;
        SIM_Person* unlockerAfter;
    };
    // The unlocker is set only by an unlock of a locked element, and only that person can relock.
    // An unlock by null, as by a rival band, leaves no unlocker. A later unlock of an element that
    // is already available changes nothing, so nobody can relock it.
    const Step steps[] = {
        {"a unlocks", true, a, true, a},
        {"b unlocks too: a stays the unlocker", true, b, true, a},
        {"b cannot relock", false, b, true, a},
        {"nobody cannot relock", false, nullptr, true, a},
        {"a relocks", false, a, false, nullptr},
        {"a relocks again: nothing", false, a, false, nullptr},
        {"a rival band unlocks", true, nullptr, true, nullptr},
        {"a musician bringing it later does not own it", true, b, true, nullptr},
        {"so he cannot lock it", false, b, true, nullptr},
        {"and nobody can", false, nullptr, true, nullptr},
    };
    // Steps run in order on the one element, each checked after it acts.
    for (const Step& s : steps) {
        if (s.unlock)
            riff->UnlockElement(s.person);
        else
            riff->RelockElement(s.person);
        EXPECT_EQ(riff->IsAvailable(), s.availableAfter) << s.what;
        EXPECT_EQ(riff->GetUnlocker(), s.unlockerAfter) << s.what;
    }
}

TEST_F(CareerTest, JoiningTheBandUnlocksTheMusiciansElementAndLeavingLocksIt)
{
    UseElements({"riff,Riff,0,MUSIC,0.5", "start,Start,1,MUSIC,0.5"});
    SIM_Musician* guitarist = Make(INSTRUMENT_GUITAR);
    guitarist->SetSongElement(Element("riff"));
    SIM_Musician* drummer = Make(INSTRUMENT_DRUMS);
    drummer->SetSongElement(Element("start"));

    SIM_GetBand()->AddMusician(guitarist);
    SIM_GetBand()->AddMusician(drummer);
    // Adding the guitarist unlocks his locked element and makes him its unlocker.
    EXPECT_TRUE(Element("riff")->IsAvailable());
    EXPECT_EQ(Element("riff")->GetUnlocker(), guitarist);
    // The drummer's element was already available, so adding him sets no unlocker.
    EXPECT_EQ(Element("start")->GetUnlocker(), nullptr) << "available from the start: nobody unlocked it";
    // A game saved while the table still had it locked names the drummer as its unlocker.
    Element("start")->RestoreUnlock(drummer);

    // The drummer was set as unlocker, yet the start element stays available and its unlocker is
    // cleared.
    SIM_GetBand()->RemoveMusician(drummer);
    EXPECT_TRUE(Element("start")->IsAvailable()) << "every new song starts with such pieces";
    EXPECT_EQ(Element("start")->GetUnlocker(), nullptr);
    SIM_GetBand()->RemoveMusician(guitarist);
    // The guitarist was the riff's unlocker, so his leaving locks the riff again.
    EXPECT_FALSE(Element("riff")->IsAvailable());
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(CareerTest, ADeletedElementLeavesNoSongSectionOrMusicianPointingAtIt)
{
    UseElements({"riff,Riff,1,MUSIC,0.5", "words,Words,1,LYRICS,0.5"});
    // The riff is used in two sections and the words in one, so the deletion below must clear both
    // riff sections and leave the verse alone.
    SIM_Song* song = SongWith({{"riff", 0.5f, 0, 0}, {"words", 0.5f, 0, 0}});
    song->AddElement(Element("riff"), SONG_SECTION_INTRO);
    song->AddElement(Element("words"), SONG_SECTION_VERSE1);
    song->AddElement(Element("riff"), SONG_SECTION_OUTTRO);
    SIM_Musician* m = Hire(INSTRUMENT_GUITAR);
    m->SetSongElement(Element("riff"));

    // Deleting the element clears each song section and musician that pointed at it, and takes it
    // out of the table.
    delete Element("riff");
    EXPECT_EQ(song->GetElement(SONG_SECTION_INTRO), nullptr);
    EXPECT_EQ(song->GetElement(SONG_SECTION_OUTTRO), nullptr);
    EXPECT_EQ(song->GetElement(SONG_SECTION_VERSE1), Element("words"));
    EXPECT_EQ(m->GetSongElement(), nullptr);
    // Only the words element is left in the table.
    EXPECT_EQ(SIM_SongElement::All.size(), 1u);
}

TEST_F(CareerTest, ADeletedMusicianIsForgottenAsAnUnlocker)
{
    UseElements({"riff,Riff,0,MUSIC,0.5"});
    SIM_Musician* m = Hire(INSTRUMENT_GUITAR);
    // The musician becomes the riff's unlocker before being deleted.
    Element("riff")->UnlockElement(m);
    delete m;
    // The element stays available after its unlocker is deleted, and the unlocker is cleared to
    // null.
    EXPECT_TRUE(Element("riff")->IsAvailable());
    EXPECT_EQ(Element("riff")->GetUnlocker(), nullptr);
}
