#pragma once
// The code-to-text table of a setting, as the label set asks for it: the
// table that turns the area function's codes into the message ids of their
// texts (CodeTextTables.h). The display manager hands it to BuildLabelSet.

#include "platform/messages/TextIdTable.h"

#include <cstdint>

// Null for a setting without a table.
const lumidoc::messages::CodeTextRecord* FindLabelCodeTable(int32_t area, int32_t function);
