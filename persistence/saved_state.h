#pragma once
// The calculator state kept in the profile section "ZoqRPN8".

#include "engine/calculator.h"
#include "persistence/profile.h"

namespace rpn {

inline constexpr const char* kProfileSection = "ZoqRPN8";

// ResetState, then the values in their read order, stopping at the first that
// is missing or holds what keys and menus cannot make (keyable_values.h); the
// display text is rebuilt only when Brightness was present.
void ReadSavedState(Calculator& calc, Profile& profile);

// Every value, in the writing order.
void WriteSavedState(const Calculator& calc, Profile& profile);

}  // namespace rpn
