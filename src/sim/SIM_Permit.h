#pragma once
// The simulation's rules answer with a permit: whether the player may do something now
// and, when not, why. The same type the controls follow, so a greyed control shows the
// reason of the very rule that greyed it.
#include "engine/Permit.h"

using SIM_Permit = Permit;
