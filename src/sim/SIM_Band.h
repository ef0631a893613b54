#pragma once
// The band as a whole: its members, its named attributes, its name and sponsored name,
// the years it has played and the assets it owns in common. It recomputes its attributes
// from the members and the player character, spreads changes of band attributes over the
// members, runs their daily step, and keeps relationships, song elements and the player's
// inspiration in step as musicians join and leave.
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"

#include <string>
#include <vector>

class SIM_Asset;

class SIM_Band {
public:
    // Empty: a new game and a load read the band table (InitialiseData), from the data of
    // the game they start.
    SIM_Band() = default;
    SIM_Band(const SIM_Band&) = delete;
    SIM_Band& operator=(const SIM_Band&) = delete;

    // (Re)loads the attributes from the band table and resets the names and year count.
    void InitialiseData();
    // Every member, then the band's figures from them and the player character.
    void Recalculate();
    // The band's figures (rehearsal, stress, chemistry, musicianship, live experience,
    // motivation; hype from its effects) from the members and the player character as
    // they stand, changing nothing else.
    void UpdateFigures();
    // Every member's figures brought up to date without a day's step (Musician::Refresh),
    // then the band's.
    void Refresh();
    // A change of a band attribute, spread over the members for all but "band_hype".
    void ApplyToAttribute(const std::string& name, float value, float degrade,
                          const std::string& debugName);
    // Every member's day over a copy of the line-up; at most one resignation a day.
    void NextDay();

    // Takes the musician in (and asks the screens for its icon).
    void AddMusician(SIM_Musician* musician);
    // A member read back from a saved game: appended to the line-up and paired with every
    // member already there, without what joining does (no recalculation, no unlocked song
    // element, inspiration or personality effects, no portrait taken, no screen update).
    void AddLoadedMember(SIM_Musician* musician);
    void RemoveMusician(SIM_Musician* musician);
    // The player fires a member (no day is used): he leaves as by LetGo. False, and nothing
    // done, for a musician who is not in the band.
    bool Fire(SIM_Musician* musician);
    // A member leaves for good, fired or resigned: out of the line-up and inactive (so the
    // saved game keeps him out), his possessions freed, his messages and icon gone, and a
    // fame effect of -(fame x "RS_RESIGN_FAME_REDUCTION_PERCENTAGE") fading by
    // "RS_RESIGN_FAME_DEGRADE". Returns the fame lost.
    float LetGo(SIM_Musician* musician);
    // Empties the line-up without deleting anyone.
    void ClearMembers() { members.clear(); }
    // Drops a musician that is being deleted from the line-up, with nothing else.
    void ForgetMusician(SIM_Musician* musician);
    const std::vector<SIM_Musician*>& GetMembers() const { return members; }
    bool IsMember(const SIM_Musician* musician) const;

    // A band attribute's value by name; "band_stress" falls back to the members' mean;
    // any other missing name is reported and reads 0.
    float GetValue(const std::string& name) const;
    SIM_NamedValueList& GetAttributes() { return attributes; }
    // Whether the line-up can play: drums, bass, and saxophone, guitar or keyboard.
    bool Valid() const;
    SIM_Musician* GetFirstMember(INSTRUMENT instrument) const;
    bool HasInstrument(INSTRUMENT instrument) const;
    // The member whose business sense the band trades on: the last with the "businessman"
    // personality; null without one.
    const SIM_Musician* GetBusinessman() const;
    int CountPersonalities(const std::string& name) const;
    float GetCharisma() const;
    // How much the band's hype swells the crowd its fame could draw: 0.5 + 1.5 x hype
    // (hype taken within 0..1).
    float GetHypeDraw() const;
    // The most able member; none (after an assertion) for an empty band.
    SIM_Musician* GetMostTalented() const;
    // A member at random; none (after an assertion) for an empty band.
    SIM_Musician* GetRandomMember() const;
    float GetExpectations() const;
    bool HasRoadie() const;
    void PracticeInstruments(float amount);
    void RechooseDesiredAssets();
    // Takes the asset's effects off every member's attributes and every band attribute,
    // then brings the figures up to date.
    void RemoveModifiers(SIM_Asset* asset);
    void CalculateRehearsal();
    void RecalculateStress();

    // Assets owned by the band as a whole; they count towards every member's satisfaction.
    void AddCommunalAsset(SIM_Asset* asset);
    void RemoveCommunalAsset(SIM_Asset* asset);
    const std::vector<SIM_Asset*>& GetCommunalAssets() const { return communalAssets; }

    const std::string& GetName() const { return name; }
    void SetName(const std::string& n) { name = n; }
    const std::string& GetSponsoredName() const { return sponsoredName; }
    void SetSponsoredname(const std::string& n) { sponsoredName = n; }
    int GetYearCount() const { return yearcount; }
    // The day (a date's day count) of the band's last publicity event, for the members'
    // remarks about getting the word out; kept for the sitting, not in the save.
    void NotePublicity(int day) { lastPublicityDay = day; }
    // Days from that event to this day; kNoPublicity when there has been none.
    static constexpr int kNoPublicity = 1 << 20;
    int DaysSincePublicity(int today) const
    {
        return lastPublicityDay < 0 ? kNoPublicity : today - lastPublicityDay;
    }
    void SetYearCount(int years) { yearcount = years; }
    void IncrementYearCount() { ++yearcount; }

    // A member who walked out in the night's pass, told on the morning's page.
    struct Departure {
        std::string name;
        INSTRUMENT instrument = INSTRUMENT_NONE;
    };
    void NoteDeparture(const SIM_Musician* musician);
    // Each pass of a day starts with none, and so do a new game and a load.
    void ClearDepartures() { departures.clear(); }
    const std::vector<Departure>& GetDepartures() const { return departures; }
    // What the morning's page says of the night's departures: who left, what the band now
    // lacks to rehearse and play, and what becomes of a gig already booked. Empty when
    // nobody left.
    std::string DepartureNotice() const;
    // What the line-up lacks before the band may rehearse and play ("a drummer and a bass
    // player"); empty when it lacks nothing.
    std::string LineUpShortfall() const;
    // A text of the string table with its <MISSING> replaced by the shortfall.
    std::string ShortfallText(const char* key) const;
    // Names in a sentence: "A", "A and B", "A, B and C"; empty for none.
    static std::string JoinNames(const std::vector<std::string>& names);

private:
    // Sets a band attribute's value directly (no clamp); nothing when it is missing.
    void SetAttribute(const char* attribute, float value);
    // Appends a musician not yet a member; false (after an assertion) for none or a member.
    bool Append(SIM_Musician* musician);
    // A relationship between the newcomer and every other member, on both their lists.
    void PairWithMembers(SIM_Musician* newcomer);
    float MeanStress() const;

    std::vector<SIM_Musician*> members;
    SIM_NamedValueList attributes;
    std::vector<SIM_Asset*> communalAssets;
    std::string name;
    std::string sponsoredName;
    int yearcount = 0;
    int lastPublicityDay = -1;
    std::vector<Departure> departures;
};

SIM_Band* SIM_GetBand();
