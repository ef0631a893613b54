#pragma once
// What a load must give back that the file does not spell out: the day's page and the
// faces in use.
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_PortraitDatabase.h"

#include <algorithm>
#include <sstream>
#include <string>

// The day's page as the simulation holds it: one line per option, in order, then what
// the band said.
inline std::string DaysPage()
{
    std::ostringstream page;
    for (const SIM_DailyOption* o : SIM_DailyOption::All)
        page << o->GetType() << " " << o->GetTitle() << (o->IsDone() ? " done" : "") << "\n";
    for (const SIM_Message* m : SIM_Message::All)
        page << m->GetMusician()->GetFullName() << ": " << m->GetMessageText() << "\n";
    return page.str();
}

// Whether the portrait database would still hand this face out.
inline bool FaceIsFree(const std::string& portrait)
{
    const SIM_PortraitDatabase* db = SIM_GetPortraits();
    for (const auto* list : {&db->GetFreeMale(), &db->GetFreeFemale()})
        if (std::find(list->begin(), list->end(), portrait) != list->end())
            return true;
    return false;
}

// The face a musician's mood pictures are drawn from: "male07" of "male07_happy.jpg".
inline std::string FaceOf(const std::string& happyPortrait)
{
    const std::string suffix = "_happy.jpg";
    return happyPortrait.size() > suffix.size() ? happyPortrait.substr(0, happyPortrait.size() - suffix.size())
                                                : happyPortrait;
}
