#pragma once
// The confirmation gate in front of the multi-fibre project's condition
// setters. A change in a project whose fibres carry individual settings, or
// whose folder already holds measurements, is asked about first; the alert's
// answer then runs the remembered action. Three actions can be remembered
// (a setter through the reopening gate, a setter through the plain gate, a
// name action); "yes" runs the first one set, every answer forgets all
// three. Menu task only.

#include "menus/callbacks/ProjectConditionSetters.h"

#include <cstdint>

using ProjectValueSetter = void (*)(int32_t value);
using ProjectNameAction = void (*)(const char* name);

// An analysis condition re-runs the event search on every trace; any other
// invalidates the measured traces.
enum class ProjectSettingKind : uint8_t { Measurement, Analysis };

// Remembers the setter and value, then asks the question the project needs
// (with reopen the active view is closed while the alert opens and opened
// again behind it) or, when none is needed, runs the "yes" answer at once.
void ConfirmProjectSettingChange(ProjectValueSetter setter, int32_t value, bool reopen,
                                 ProjectSettingKind kind = ProjectSettingKind::Measurement);
// Remembers the name action with a copy of the name (the third action).
void RememberProjectNameAction(ProjectNameAction action, const char* name);
// The receiver of the project alerts: 0 clears individual fibre settings
// (copying the first fibre's onto all) and runs the first remembered action;
// every answer forgets all three.
void AnswerProjectSettingChange(uint16_t answer);
// The project question with its title and text (message ids) on the shared
// confirmation alert, answered by AnswerProjectSettingChange; with reopen
// the active view is closed while it opens and opened again over it.
void AskProjectQuestion(uint32_t title, uint32_t text, bool reopen);
// True while any action is remembered.
bool IsProjectSettingRemembered();

// The control callbacks of the project conditions: a value equal to the
// setting's current one does nothing; another goes through the gate to the
// setter (an Analysis-area condition as an analysis change).
void ChangeProjectCondition(int32_t area, int32_t function, int32_t index, ProjectValueSetter setter,
                            int32_t value, bool reopen);
template <int32_t Area, int32_t Function, int32_t Index = 0>
void ApplyProjectConditionOf(int32_t value)
{
    SetProjectCondition(Area, Function, value, Index);
}
template <int32_t Area, int32_t Function, int32_t Index = 0, bool Reopen = true>
void ChangeProjectConditionOf(int32_t value)
{
    ChangeProjectCondition(Area, Function, Index, &ApplyProjectConditionOf<Area, Function, Index>, value, Reopen);
}
