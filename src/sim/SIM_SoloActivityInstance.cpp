/*
 * Solo activities are kept as types in a static list and looked up by name. Choosing a type (its
 * ProcessChunk) creates an instance, and the instance processes itself at once. It logs the
 * choice, runs the type's action, spends the cost, applies the modifiers and, unless a hook ran,
 * ends the day through the time-chunk base. Instances join a static list when created and leave it
 * in their destructor, so Close can delete them all. The hook runner can be replaced with
 * SetHookTrigger.
 */
#include "sim/SIM_SoloActivityInstance.h"

#include "engine/GAssert.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_PlayLog.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cstdio>

std::vector<SIM_SoloActivityType*> SIM_SoloActivityType::All;
std::vector<SIM_SoloActivityInstance*> SIM_SoloActivityInstance::All;

namespace {

// Runs a named hook through the game's table of named functions (an unknown name is a line
// in the debug log there).
void TriggerNamedHook(const std::string& name)
{
    SIM_GetFunctionTable()->Trigger(name);
}

// The default runner goes through the named-function table; SetHookTrigger swaps it, and passing
// null puts this default back.
SIM_SoloActivityInstance::HookTrigger hookTrigger = TriggerNamedHook;

} // namespace

void SIM_SoloActivityType::Open()
{
    Close();
}

void SIM_SoloActivityType::Close()
{
}

void SIM_SoloActivityType::LoadTypes()
{
}

void SIM_SoloActivityType::CheckForNewFriends()
{
}

SIM_SoloActivityType* SIM_SoloActivityType::GetByName(const char* name)
{
    // A null name is searched as an empty string. The match is exact, and a miss reports an error
    // and returns nullptr.
    const std::string wanted = name ? name : "";
    for (SIM_SoloActivityType* type : All)
        if (type->GetName() == wanted)
            return type;
    GError("SIM_SoloActivityType not found", __FILE__, __LINE__);
    return nullptr;
}

bool SIM_SoloActivityType::IsAffordable() const
{
    // A free activity is affordable even with no cash. Otherwise cost 50 with cash 40 gives false,
    // and with cash 50 gives true.
    return cost <= 0.0f || cost <= SIM_GetFinances()->GetCash();
}

void SIM_SoloActivityType::ProcessChunk()
{
    SIM_SoloActivityInstance::Create(this);
}

void SIM_SoloActivityInstance::SetHookTrigger(HookTrigger trigger)
{
    hookTrigger = trigger ? trigger : TriggerNamedHook;
}

void SIM_SoloActivityInstance::Create(SIM_SoloActivityType* type)
{
    auto* instance = new SIM_SoloActivityInstance;
    // The instance is listed before it processes itself, so a hook that starts a new game can find
    // it through Close and delete it.
    All.push_back(instance);
    instance->type = type;
    instance->ProcessChunk();
}

void SIM_SoloActivityInstance::Open()
{
    Close();
}

void SIM_SoloActivityInstance::Close()
{
    // The destructor takes each off the list; delete from a copy.
    const std::vector<SIM_SoloActivityInstance*> instances = All;
    for (SIM_SoloActivityInstance* instance : instances)
        delete instance;
    All.clear();
}

SIM_SoloActivityInstance::~SIM_SoloActivityInstance()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_SoloActivityInstance::ProcessChunk()
{
    // A hook may start a new game, which deletes this instance: only locals after it.
    SIM_SoloActivityType* chosen = type;
    GAssert(chosen != nullptr, __FILE__, __LINE__);
    if (!chosen) {
        SIM_TimeChunk::ProcessChunk();
        return;
    }
    char line[1024];
    std::snprintf(line, sizeof line, "Solo activity chosen: %s", chosen->GetGUIName().c_str());
    SIM_PlayLog::Output(line);

    bool hookCalled = false;
    // The action splits at the first blank: "call a b" gives verb "call" and argument "a b". With
    // no blank the argument is empty, and any other verb does nothing.
    const std::string action = chosen->GetAction();
    if (!action.empty()) {
        const size_t blank = action.find(' ');
        const std::string verb = action.substr(0, blank);
        const std::string argument = blank == std::string::npos ? std::string() : action.substr(blank + 1);
        if (verb == "call") {
            hookTrigger(argument);
            hookCalled = true;
        } else if (verb == "play") {
            SIM_GetScreens()->PlaySound("data/sounds/" + argument);
        }
    }
    // The cost and modifiers are applied after the hook too, through the local type pointer,
    // because this instance may already be gone.
    SIM_GetFinances()->SpendCash(chosen->GetCost(), SIM_Finances::SOLO);
    chosen->ApplyModifiers(1.0f);
    // When a hook ran, the day is not ended here.
    if (!hookCalled)
        SIM_TimeChunk::ProcessChunk();
}
