/*
 * Keeps the musicians' spoken lines as heap objects in the shared list All, which owns them. Every
 * removal path erases the pointer from All and deletes the message, so no deleted message stays
 * listed.
 */
#include "sim/SIM_Message.h"

#include "engine/GAssert.h"
#include "sim/SIM_Musician.h"

#include <algorithm>

std::vector<SIM_Message*> SIM_Message::All;

SIM_Message::SIM_Message(SIM_Musician* musician_, const std::string& text_)
    : musician(musician_), text(text_)
{
}

void SIM_Message::AddMessage(const std::string& text, SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    // The stored text carries the quotes, so GetMessageText returns it quoted.
    All.push_back(new SIM_Message(musician, "\"" + text + "\""));
}

bool SIM_Message::RemoveMessage(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    // Only the earliest message of that musician goes; any later ones stay.
    auto it = std::find_if(All.begin(), All.end(),
                           [musician](const SIM_Message* m) { return m->musician == musician; });
    if (it == All.end())
        return false;
    SIM_Message* message = *it;
    All.erase(it);
    delete message;
    return true;
}

void SIM_Message::ClearMine(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (musician)
        ForgetSpeaker(musician);
}

void SIM_Message::ClearMessages()
{
    std::vector<SIM_Message*> doomed;
    // All is already empty while the messages are deleted.
    doomed.swap(All);
    for (SIM_Message* message : doomed)
        delete message;
}

void SIM_Message::ForgetSpeaker(const SIM_Person* person)
{
    auto spoken = [person](const SIM_Message* m) {
        // Compares through the SIM_Person base, so a person passed in that is not a musician
        // matches no message.
        return static_cast<const SIM_Person*>(m->musician) == person;
    };
    // The stable partition keeps the remaining messages in creation order and moves the deleted
    // speaker's messages to the tail, which is then deleted and erased.
    auto first = std::stable_partition(All.begin(), All.end(), [&](const SIM_Message* m) { return !spoken(m); });
    for (auto it = first; it != All.end(); ++it)
        delete *it;
    All.erase(first, All.end());
}
