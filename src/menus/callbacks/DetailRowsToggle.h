#pragma once
// The action of the analysis setup dialogs' open/close button: opens or
// closes the detail rows (Acquisition function 84) and keeps the focus on the
// button in both forms of the PON analysis setup dialog.

struct ButtonDescriptor;

// Writes Acquisition function 84 as 1 when it read 0, else 0; then, in both
// registered PON analysis setup dialogs, focuses the registered open/close
// button on every page that lists it, the page shown staying.
void ToggleDetailRows(ButtonDescriptor* descriptor);
