#pragma once
// What a load must give back that the file does not spell out: the day's page, the faces
// in use and ids that name one object each.
#include "career/SIM_Album.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_SLIDBase.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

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

// Every id two living objects share, and every id outside the id space: the people's,
// songs' and albums' ids and the albums' own ids share one space.
inline std::vector<std::string> IdClashes()
{
    std::vector<std::string> clashes;
    std::unordered_map<int, int> seen;
    const auto claim = [&](int id, const char* what) {
        if (id < 0 || id >= SIM_SLIDBase::MaxSLID)
            clashes.push_back(std::string(what) + " id " + std::to_string(id) + " is outside the id space");
        else if (++seen[id] == 2)
            clashes.push_back(std::string(what) + " id " + std::to_string(id) + " is shared");
    };
    for (const SIM_SLIDBase* object : SIM_SLIDBase::All)
        claim(object->GetSLID(), "object");
    for (const SIM_Album* album : SIM_Album::All)
        claim(album->GetAlbumID(), "album's own");
    return clashes;
}
