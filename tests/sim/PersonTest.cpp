// Save/load ids, people and personalities.
#include "engine/GRandom.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Person.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_SLIDBase.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

// The id counter belongs to the process, and the player character lives with it from the
// start (it holds the first id): a test counts from above every living object.
class SLIDTest : public SandboxTest {
protected:
    // Counts the recorded reports that carry the lookup-failure phrase, so a test can check how
    // many failed lookups were reported (one report per unresolved id).
    int Errors() const
    {
        return int(std::count_if(screens.reports.begin(), screens.reports.end(), [](const std::string& r) {
            return r.find("Failure to find Save/Load ID") != std::string::npos;
        }));
    }
    // Scans every living id holder and returns one past the largest id, or 0 if none are alive;
    // living ids 1 and 4 give 5. A test starts the counter here so new ids never collide with the
    // player character or any other object still alive.
    int Free() const
    {
        int free = 0;
        for (const SIM_SLIDBase* living : SIM_SLIDBase::All)
            free = std::max(free, living->GetSLID() + 1);
        return free;
    }
    // Members are built in the order they are declared, so the recorder must come before the scope
    // that takes it by reference; the scope then ends before the recorder does.
    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};

// No faces to hand out: a person's gender takes no draw for a portrait.
class PersonTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Runs after the base SetUp, so the sandbox is in place when the database closes;
        // RandomGenderTakesOneDraw counts rand calls on the strength of this.
        SIM_GetPortraits()->Close();
    }
};

} // namespace

// The counter is set to first, so the two new objects take first and first + 1 and leave it at
// first + 2; lookup by id then finds the live object.
TEST_F(SLIDTest, IdsAreConsecutiveAndFoundWhileAlive)
{
    const int first = Free();
    SIM_SLIDBase::SetTopSLID(first);
    auto a = std::make_unique<SIM_SLIDBase>();
    auto b = std::make_unique<SIM_SLIDBase>();
    EXPECT_EQ(a->GetSLID(), first);
    EXPECT_EQ(b->GetSLID(), first + 1);
    EXPECT_EQ(SIM_SLIDBase::GetTopSLID(), first + 2);
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(first + 1), b.get());

    b->SetSLID(first); // a restored id equal to another: the one created first is found
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(first), a.get());
    // Destroying a removes it from the list, so the lookup of the shared id now falls to b.
    a.reset();
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(first), b.get());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SLIDTest, UnresolvedIdsAreReportedOncePerId)
{
    // Clears the set of ids already reported, so a report left over from an earlier test cannot
    // hide this test's first report.
    SIM_SLIDBase::ForgetUnresolved();
    int gone;
    {
        // The object takes a fresh id and is destroyed at the end of the block, so gone names no
        // living object.
        SIM_SLIDBase deleted;
        gone = deleted.GetSLID();
    }
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(gone), nullptr);
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(gone), nullptr); // the same damaged reference again
    // Two failed lookups of the same id give a single report.
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(-7), nullptr);   // another missing id
    EXPECT_EQ(Errors(), 2);
    SIM_SLIDBase::ForgetUnresolved();                  // the next load reports afresh
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(gone), nullptr);
    EXPECT_EQ(Errors(), 3);
}

TEST_F(SLIDTest, CounterOutsideItsRangeIsReportedAndGoesOn)
{
    // One below MaxSLID: the next id is handed out without a report, and the one after it (MaxSLID
    // itself) is handed out with one report.
    SIM_SLIDBase::SetTopSLID(SIM_SLIDBase::MaxSLID - 1);
    EXPECT_TRUE(screens.reports.empty());
    EXPECT_EQ(SIM_SLIDBase::CreateSLID(), SIM_SLIDBase::MaxSLID - 1);
    EXPECT_TRUE(screens.reports.empty());
    EXPECT_EQ(SIM_SLIDBase::CreateSLID(), SIM_SLIDBase::MaxSLID);
    EXPECT_EQ(screens.reports.size(), 1u);
    // Setting a negative counter is reported too, making two reports in all.
    SIM_SLIDBase::SetTopSLID(-1);
    EXPECT_EQ(screens.reports.size(), 2u);
    // Puts the counter back in range, because the counter is shared by the whole process and the
    // tests that follow use it.
    SIM_SLIDBase::SetTopSLID(0);
}

// Constructing a person appends it to All, and destroying it removes it again; a new person has
// empty names and is male.
TEST_F(PersonTest, NamesAndTheListOfPeople)
{
    size_t before = SIM_Person::All.size();
    auto person = std::make_unique<SIM_Person>();
    EXPECT_EQ(SIM_Person::All.size(), before + 1);
    EXPECT_EQ(SIM_Person::All.back(), person.get());
    EXPECT_EQ(person->GetFullName(), "");
    EXPECT_EQ(person->GetGender(), SIM_GENDER_MALE);
    person->SetName("Ann", "");
    // The fore and surname are joined with one space even when the surname is empty, giving "Ann
    // ".
    EXPECT_EQ(person->GetFullName(), "Ann ");
    person->SetName("Ann", "Kestrel");
    EXPECT_EQ(person->GetForeName(), "Ann");
    EXPECT_EQ(person->GetSurName(), "Kestrel");
    EXPECT_EQ(person->GetFullName(), "Ann Kestrel");
    // A person gets a save/load id and can be found by it like any other id holder.
    EXPECT_EQ(SIM_SLIDBase::GetBySLID(person->GetSLID()), person.get());
    person.reset();
    EXPECT_EQ(SIM_Person::All.size(), before);
}

TEST_F(PersonTest, RandomGenderTakesOneDraw)
{
    // For each seed, the expected gender comes from one RandUnitFloat, and the rand value that
    // follows it is recorded. The test then reseeds, lets the person choose, and requires both the
    // same gender and the same next rand value, so the choice consumes exactly as many rand calls
    // as one RandUnitFloat.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::srand(seed);
        // Values below 0.5 mean male; 0.5 and above mean female.
        SIM_GENDER expected = GRandom::RandUnitFloat() < 0.5f ? SIM_GENDER_MALE : SIM_GENDER_FEMALE;
        int next = std::rand();
        std::srand(seed);
        SIM_Person person;
        person.ChooseRandomGender();
        EXPECT_EQ(person.GetGender(), expected);
        EXPECT_EQ(std::rand(), next);
    }
}

// People are owned by their lists; their reference count can never release them.
template <class T>
concept CanBeReleasedByCount = requires(T& t) { t.RemoveRefcount(); };
// These fail to compile if RemoveRefcount ever becomes callable on a person or a musician.
static_assert(!CanBeReleasedByCount<SIM_Person>);
static_assert(!CanBeReleasedByCount<SIM_Musician>);

namespace {

class PersonalityTest : public SandboxTest {
protected:
    // Closes the personality table and shuts down the debug log before the base teardown, so the
    // next test starts with an empty table and a closed log.
    void TearDown() override
    {
        SIM_Personality::Close();
        GetDebug()->Shutdown();
        SandboxTest::TearDown();
    }
    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};

} // namespace

TEST_F(PersonalityTest, TableIsReadAndNamesMatchExactly)
{
    // The header line is skipped, and rows must begin with '#' in the first column; the last row
    // starts with blanks and is not read. Columns are name, display name and description. Trailing
    // blanks and the carriage return after a name are dropped, but a leading blank is kept. A
    // quoted field may hold a comma, and blanks after the closing quote are dropped.
    resources.Write("data/simulation/personalities.csv",
                    "name,display name,description\n"
                    "#,Lazy,Lazy (capital),first\n"
                    "#,lazy  ,Lazy,second\r\n"
                    "#, optimistic,Optimistic,\"Cheerful, always\"  \r\n"
                    "  #,skipped,Skipped,not a row\n");
    SIM_Personality::Open();
    // Three rows are read: "Lazy", "lazy" and " optimistic".
    ASSERT_EQ(SIM_Personality::All.size(), 3u);
    SIM_Personality* lazy = SIM_Personality::GetByName("lazy");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->GetDescription(), "second"); // not the capitalised row
    EXPECT_EQ(SIM_Personality::GetByName("Lazy")->GetGUIName(), "Lazy (capital)");
    EXPECT_EQ(SIM_Personality::GetByName("optimistic"), nullptr); // the leading blank stays
    SIM_Personality* optimistic = SIM_Personality::GetByName(" optimistic");
    ASSERT_NE(optimistic, nullptr);
    EXPECT_EQ(optimistic->GetDescription(), "Cheerful, always");
    EXPECT_TRUE(screens.reports.empty());

    SIM_Personality::Open(); // opening again replaces the table
    // If the second Open appended instead of replacing, the count would be 6.
    EXPECT_EQ(SIM_Personality::All.size(), 3u);
}

TEST_F(PersonalityTest, UnknownNameIsLoggedAndAnswersNone)
{
    OpenSandboxDebugLog();
    resources.Write("data/simulation/personalities.csv", "#,lazy,Lazy,x\n");
    SIM_Personality::Open();
    EXPECT_EQ(SIM_Personality::GetByName("grumpy"), nullptr);
    // An unknown name goes to the debug log, not to the screens.
    EXPECT_NE(SandboxDebugLog().find("failed to find personality: (grumpy)"), std::string::npos);
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PersonalityTest, EmptyTableAnswersNoneAfterItsAssertion)
{
    SIM_Personality::Open(); // no file: an empty table
    EXPECT_TRUE(SIM_Personality::All.empty());
    EXPECT_EQ(SIM_Personality::GetByName("lazy"), nullptr);
    EXPECT_EQ(SIM_Personality::GetRandom(), nullptr);
    // With an empty table, GetByName and GetRandom each raise one assertion report before
    // returning null.
    EXPECT_EQ(screens.reports.size(), 2u);
}

TEST_F(PersonalityTest, RandomPicksByPosition)
{
    resources.Write("data/simulation/personalities.csv", "#,a,A,x\n#,b,B,x\n#,c,C,x\n");
    SIM_Personality::Open();
    for (unsigned seed : {7u, 8u, 9u}) {
        std::srand(seed);
        // GetRandom picks rand() % size, so reseeding predicts the index; a rand value of 10 would
        // give 10 % 3 = 1, the row "b".
        int expected = std::rand() % 3;
        std::srand(seed);
        EXPECT_EQ(SIM_Personality::GetRandom(), SIM_Personality::All[expected]);
    }
}

TEST_F(PersonalityTest, BandCountsMembersWithATrait)
{
    resources.Write("data/simulation/personalities.csv", "#,lazy,Lazy,x\n#,peacemaker,Peacemaker,x\n");
    SIM_Personality::Open();
    SIM_Musician a, b, c;
    a.AddPersonality(SIM_Personality::GetByName("lazy"));
    b.AddPersonality(SIM_Personality::GetByName("lazy"));
    b.AddPersonality(SIM_Personality::GetByName("peacemaker"));
    c.AddPersonality(SIM_Personality::GetByName("peacemaker"));
    EXPECT_TRUE(b.HasPersonality("peacemaker"));
    // Trait names match case-sensitively, so "Lazy" does not match "lazy".
    EXPECT_FALSE(a.HasPersonality("Lazy"));
    SIM_Band* band = SIM_GetBand();
    // The band is global and these musicians live on the stack, so it is emptied before use and
    // again before they are destroyed.
    band->ClearMembers();
    band->AddMusician(&a);
    band->AddMusician(&b);
    EXPECT_EQ(band->CountPersonalities("lazy"), 2);
    EXPECT_EQ(band->CountPersonalities("peacemaker"), 1); // c is not in the band
    EXPECT_EQ(band->CountPersonalities("disruptor"), 0);
    band->ClearMembers();
}

TEST_F(PersonalityTest, ShippedTableHasEveryTraitTheRulesTest)
{
    CopyShippedData();
    SIM_Personality::Open();
    // Each of these names must exist in the shipped table.
    for (const char* name : {"ambitious", "egotistical", "optimistic", "pessimistic", "lazy", "energetic",
                             "imaginitive", "charismatic", "peacemaker", "disruptor", "businessman",
                             "destructive"})
        EXPECT_NE(SIM_Personality::GetByName(name), nullptr) << name;
    std::set<std::string> names;
    for (const SIM_Personality* p : SIM_Personality::All) {
        // insert returns false in second when the name is already in the set, which marks a
        // duplicate row.
        EXPECT_TRUE(names.insert(p->GetName()).second) << "twice: " << p->GetName();
        EXPECT_FALSE(p->GetGUIName().empty()) << p->GetName();
        EXPECT_FALSE(p->GetDescription().empty()) << p->GetName();
        for (const std::string* text : {&p->GetName(), &p->GetGUIName(), &p->GetDescription()})
            for (char ch : *text)
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << p->GetName();
    }
    // The table must hold more rows than the twelve names checked above.
    EXPECT_GT(SIM_Personality::All.size(), 12u);
    EXPECT_TRUE(screens.reports.empty());
}
