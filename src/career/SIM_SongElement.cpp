/*
 * Keeps the registry of song pieces: each element adds itself to the static All list when built
 * and leaves it when destroyed, so All owns them and Close empties it by deleting. Open rebuilds
 * the list from the shared table, one element per row through ReadRow. Unlock state moves through
 * UnlockElement, RestoreUnlock and RelockElement, with unlockedBy tying a piece to the person who
 * made it available; ForgetUnlocker clears that link before a person goes. The destructor also
 * strips the element from every song and musician that refers to it.
 */
#include "career/SIM_SongElement.h"

#include "career/SIM_Song.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "sim/SIM_Musician.h"

#include <algorithm>
#include <cstdlib>

std::vector<SIM_SongElement*> SIM_SongElement::All;

SIM_SongElement::SIM_SongElement() : postitID(std::rand() % 3)
{
    All.push_back(this);
}

SIM_SongElement::SIM_SongElement(const std::string& n) : SIM_SongElement()
{
    name = n;
}

SIM_SongElement::~SIM_SongElement()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    // Songs in both All and Retired are told, since a retired song can still hold the piece in a
    // section.
    for (SIM_Song* song : SIM_Song::All)
        song->ForgetElement(this);
    for (SIM_Song* song : SIM_Song::Retired)
        song->ForgetElement(this);
    for (SIM_Musician* m : SIM_Musician::All)
        if (m->GetSongElement() == this)
            m->SetSongElement(nullptr);
}

void SIM_SongElement::Open()
{
    Close();
    // Read again at every new game and load; the rows are kept while the file is unchanged.
    const std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Shared(File);
    if (!sheet) {
        GError("Song elements not found", __FILE__, __LINE__);
        return;
    }
    for (const std::string& row : *sheet)
        (new SIM_SongElement)->ReadRow(row);
}

void SIM_SongElement::ReadRow(const std::string& row)
{
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    name = csv.GetNextString();
    guiname = csv.GetNextString();
    // One column sets both flags, so RelockElement can later tell a starting piece from one
    // unlocked in play.
    available = availableAtStart = csv.GetNextInt() != 0;
    type = csv.GetNextString() == "LYRICS" ? LYRICS : MUSIC;
    baseQuality = csv.GetNextFloat();
}

void SIM_SongElement::Close()
{
    // The destructor erases the element from All, so the front is deleted until none remain; a
    // range loop over All would be invalidated by those erasures.
    while (!All.empty())
        delete All.front();
}

SIM_SongElement* SIM_SongElement::GetByName(const std::string& n)
{
    // With duplicate names the first in file order wins.
    for (SIM_SongElement* e : All)
        if (e->name == n)
            return e;
    GWarning("Song element not found", __FILE__, __LINE__);
    return nullptr;
}

void SIM_SongElement::Unlock(const char* n)
{
    const std::string wanted = n ? n : "";
    for (SIM_SongElement* e : All)
        if (e->name == wanted) {
            e->available = true;
            return;
        }
    GError("Song Element not found", __FILE__, __LINE__);
}

SIM_SongElement* SIM_SongElement::ChooseRandom()
{
    if (All.empty()) {
        GAssert(false, __FILE__, __LINE__);
        return nullptr;
    }
    return All[GRandom::RandIndex(All.size())];
}

void SIM_SongElement::ForgetUnlocker(const SIM_Person* person)
{
    for (SIM_SongElement* e : All)
        if (person && e->unlockedBy == person)
            e->unlockedBy = nullptr;
}

void SIM_SongElement::UnlockElement(SIM_Person* person)
{
    // Only a locked piece records its unlocker; unlocking one already available, such as a
    // starting piece, leaves unlockedBy as it was, so that person's leaving relocks nothing.
    if (!available)
        unlockedBy = person;
    available = true;
}

void SIM_SongElement::RestoreUnlock(SIM_Person* person)
{
    available = true;
    unlockedBy = person;
}

void SIM_SongElement::RelockElement(SIM_Person* person)
{
    if (!person || unlockedBy != person)
        return;
    unlockedBy = nullptr;
    // A saved game may name a musician as the unlocker of a piece the table now gives
    // from the start; his leaving takes nothing away.
    if (!availableAtStart)
        available = false;
}

bool SIM_SongElement::IsOffered(const SIM_SongElement* element, std::span<SIM_SongElement* const> held)
{
    return element && (element->IsAvailable() || std::find(held.begin(), held.end(), element) != held.end());
}
