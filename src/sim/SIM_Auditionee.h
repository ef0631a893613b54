#pragma once
// The candidates the auditions offer: one row of "data/simulation/auditionees.csv" each,
// with the instrument, gender, song element, ability factor, possession and personalities
// it fixes, and the names drawn for it when the row is read.
#include "sim/SIM_InstrumentType.h"
#include "sim/SIM_Permit.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SIM_Musician;

// A pair of a band member and a candidate whose chemistry is worth a word at an audition:
// far enough apart to clash, or near enough to match.
struct SIM_PotentialChemistryAdvice {
    SIM_Musician* member = nullptr;
    SIM_Musician* candidate = nullptr;
    float strength = 0.0f; // a clash: the distance; a match: 1 - the distance
    // The member's quoted advice about the candidate; empty for an empty pair.
    std::string GetAdvice() const;
    // The strongest and second strongest advice the members give on the candidates, each
    // empty when there is none; ties keep the earlier pair (members in order, then
    // candidates).
    static std::pair<SIM_PotentialChemistryAdvice, SIM_PotentialChemistryAdvice>
    Choose(const std::vector<SIM_Musician*>& members, const std::vector<SIM_Musician*>& candidates);
};

class SIM_Auditionee {
public:
    static constexpr const char* File = "data/simulation/auditionees.csv";
    // A candidate's ability is the row's factor times the band's musicianship, taken as at
    // least this much, so that a band without members still finds musicians.
    static constexpr float MinMusicianship = 0.1f;

    SIM_Auditionee() = default;
    SIM_Auditionee(const SIM_Auditionee&) = delete;
    SIM_Auditionee& operator=(const SIM_Auditionee&) = delete;
    virtual ~SIM_Auditionee() = default;

    // Reads every row into Available (after Close); asserts that there is at least one.
    static void Open();
    // Deletes every row of Available.
    static void Close();
    // A random row of that instrument still available; when none is left, every row is
    // read again first. Null after an assertion when the file has no row of it at all.
    // The row stays owned by Available.
    static SIM_Auditionee* ChooseRandomly(int instrument);
    // A new candidate (owned by the caller) from a random row of that instrument: names,
    // gender, a portrait from the database, the row's known personalities, song element,
    // ability and possession. The row is used up. The song element and the possession are
    // looked up by name now, in the tables as they are when the candidate is made. Null
    // after an assertion when the file has no row of that instrument.
    static SIM_Musician* CreateFromAvailable(INSTRUMENT instrument);
    // An audition: what it costs ("AUDITION_COST"), whether one can be held for the
    // instrument (a real instrument no member plays, and the band can pay the cost), and
    // holding it: three new candidates (owned by the caller; a slot is null when the table
    // has no row of the instrument), the cost paid when at least one came. An audition that
    // cannot be held brings no one and costs nothing.
    static constexpr int CandidatesPerAudition = 3;
    using Candidates = std::array<SIM_Musician*, CandidatesPerAudition>;
    static float GetAuditionCost();
    // Whether the band can pay for an audition; when not, the words that say so.
    static SIM_Permit MayHoldAuditions();
    // Whether auditions may be held for a part: one the player character does not sing,
    // that nobody in the band plays yet, with the cash for them; when not, why.
    static SIM_Permit MayAudition(INSTRUMENT instrument);
    static bool CanAudition(INSTRUMENT instrument) { return MayAudition(instrument).ok; }
    static Candidates HoldAudition(INSTRUMENT instrument);
    // Whether the candidate's card may say that he brings a new song skill: one the band
    // cannot write with yet, that no member brings already, and that no card shown
    // before his on the same page offered.
    static bool BringsNewSkill(const SIM_Musician* candidate, const std::vector<const SIM_Musician*>& shownBefore);
    // Deletes one row (it leaves Available).
    static void Remove(SIM_Auditionee* row);

    // The instrument a row's word names: "GUITAR" 3, "BASS" 2, "KEYBOARD" 0, "DRUMS" 1,
    // "SAXOPHONE" 4, and vocals (5) for any other word.
    static int InstrumentFromWord(const std::string& word);

    const std::vector<std::string>& GetPersonalities() const { return personalities; }
    const std::string& GetPossession() const { return possession; }
    const std::string& GetForename() const { return forename; }
    const std::string& GetSurname() const { return surname; }
    const std::string& GetPortrait() const { return portrait; }
    int GetInstrument() const { return instrument; }
    float GetAbilityFactor() const { return abilityFactor; }
    float GetPotential() const { return potential; }
    int GetGender() const { return gender; }
    const std::string& GetSongElement() const { return songElement; }

    // Every row not yet taken, in file order.
    static std::list<std::unique_ptr<SIM_Auditionee>> Available;
    // Scratch list of the rows of one instrument.
    static std::vector<SIM_Auditionee*> Potentials;

private:
    void ReadRow(const std::string& row);

    std::vector<std::string> personalities;
    std::string possession;
    std::string forename;
    std::string surname;
    std::string portrait;
    int instrument = 5;
    float abilityFactor = 0.0f;
    float potential = 0.0f;
    int gender = 0;
    std::string songElement;
};
