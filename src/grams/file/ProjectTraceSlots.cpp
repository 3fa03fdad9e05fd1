// Interim body until the multi-fibre project loader provides this one: it
// loads nothing and answers true, so the presentations show what the slots
// already hold.

#include "grams/file/ProjectTraceSlots.h"

bool LoadProjectTracesIntoSlots(int32_t, CGram&, CSorVer2&)
{
    return true;
}
