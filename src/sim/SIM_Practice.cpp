/*
 * Holds the practice state in a singleton, with per-instrument tempos and beaten-melody lists
 * indexed 0..4 in the order of kSections. Every method that takes an instrument index checks it
 * with Valid and falls back on a default rather than indexing out of range.
 */
#include "sim/SIM_Practice.h"

#include "sim/SIM_Band.h"

#include <algorithm>

namespace {
struct PracticeSections {
    const char* instrument;
    const char* melodies;
};
const PracticeSections kSections[SIM_Practice::NumInstruments] = {
    {"piano", "piano melodies"},   {"bass", "bass melodies"},    {"organ", "organ melodies"},
    {"guitar", "guitar melodies"}, {"drums", "drum melodies"},
};
// An empty list that outlives every call, so GetBeaten can return it by reference for an index
// outside 0..4.
const std::vector<int> kNone;
}

SIM_Practice* SIM_GetPractice()
{
    static SIM_Practice* practice = new SIM_Practice;
    return practice;
}

void SIM_Practice::Clear()
{
    instrument = 0;
    for (int i = 0; i < NumInstruments; ++i) {
        bpm[i] = StartBPM;
        beaten[i].clear();
    }
}

int SIM_Practice::GetBPM() const
{
    return GetBPM(instrument);
}

void SIM_Practice::RaiseBPM()
{
    // For example, 248 goes to 250 and 250 stays at 250; starting from 100 it takes 75 melodies to
    // reach the top.
    if (Valid(instrument))
        bpm[instrument] = std::min(bpm[instrument] + BPMStep, MaxBPM);
}

std::string SIM_Practice::GetInstrumentSection() const
{
    return GetInstrumentSection(instrument);
}

std::string SIM_Practice::GetMelodiesSection() const
{
    return GetMelodiesSection(instrument);
}

std::string SIM_Practice::GetInstrumentSection(int i)
{
    return Valid(i) ? kSections[i].instrument : "";
}

std::string SIM_Practice::GetMelodiesSection(int i)
{
    return Valid(i) ? kSections[i].melodies : "";
}

void SIM_Practice::GotoNextInstrument()
{
    // After instrument 4, Valid(5) fails and the practice wraps back to 0.
    instrument = Valid(instrument + 1) ? instrument + 1 : 0;
}

bool SIM_Practice::IsMelodyBeaten(int id) const
{
    const std::vector<int>& list = GetBeaten(instrument);
    return std::find(list.begin(), list.end(), id) != list.end();
}

int SIM_Practice::GetNextMelodyID() const
{
    int id = 0;
    // The loop ends because the list is finite; for example, beaten ids {0, 1, 3} give 2.
    while (IsMelodyBeaten(id))
        ++id;
    return id;
}

void SIM_Practice::FinishMelody(int id)
{
    AddBeaten(instrument, id);
}

void SIM_Practice::MelodyPlayed(int id)
{
    SIM_GetBand()->PracticeInstruments(PracticeAmount);
    RaiseBPM();
    FinishMelody(id);
}

void SIM_Practice::SetInstrument(int i)
{
    // A damaged save must not leave the practice screen on no instrument at all.
    instrument = Valid(i) ? i : 0;
}

int SIM_Practice::GetBPM(int i) const
{
    return Valid(i) ? bpm[i] : StartBPM;
}

void SIM_Practice::SetBPM(int i, int value)
{
    // A saved tempo of 300 loads as 250, and 50 loads as 100.
    if (Valid(i))
        bpm[i] = std::clamp(value, StartBPM, MaxBPM);
}

const std::vector<int>& SIM_Practice::GetBeaten(int i) const
{
    return Valid(i) ? beaten[i] : kNone;
}

void SIM_Practice::AddBeaten(int i, int id)
{
    // Duplicate ids are kept, since IsMelodyBeaten only asks whether an id occurs.
    if (Valid(i))
        beaten[i].push_back(id);
}
