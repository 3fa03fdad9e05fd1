/*
 * Looks up the current fibre of the multi-fibre viewer and paints its badge. The lookup returns
 * the project's entry and sets the fibre and core numbers, and the drawing function takes all
 * three. A null entry leaves just the empty box, so a screen can pass on a failed lookup as it is.
 */
#include "screens/tools/ToolFibreBadge.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/MultiFiberFunction.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <cstdio>

CMulticoreFiber* FindToolCurrentFibre(int32_t& fibre, int32_t& coreIndex)
{
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    if (gram == nullptr || gram->GetMulticoreTraceRecord() == nullptr || gram->GetMulticoreProjectDataBase() == nullptr) {
        return nullptr;
    }
    fibre = gram->GetMulticoreTraceRecord()->GetSelectedFiber();
    coreIndex = gram->GetMulticoreTraceRecord()->GetSelectedCore();
    return gram->GetMulticoreProjectDataBase()->GetFiberEntry(fibre, coreIndex);
}

void DrawToolFibreBadge(cGTComponent& root, const ColourScheme* scheme, int32_t fibre, int32_t coreIndex,
                        CMulticoreFiber* record)
{
    root.FillRectIn(690, 490, 80, 30, ToolSchemeWord(scheme, SchemeEntry::LabelFill), 0);
    root.DrawRectIn(690, 490, 80, 30, ToolSchemeWord(scheme, SchemeEntry::ValueOutline), 0, 0);
    if (record == nullptr) {
        return;
    }
    char text[16];
    // Core 0 becomes 'a' and core 7 becomes 'h', so fibre 12 with core 2 reads "12c". A core
    // outside that range gets the bare fibre number.
    if (ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::TapeType) != 0 && coreIndex >= 0 && coreIndex < 8) {
        std::snprintf(text, sizeof text, "%d%c", fibre, static_cast<char>('a' + coreIndex));
    } else {
        std::snprintf(text, sizeof text, "%d", fibre);
    }
    root.DrawTextIn(730, 505, text, 1, 1, kGtColourBlack, kGtColourNone, 0);
    if (record->GetMeasured() != 0) {
        // Lines shrinking from 16 pixels to 1 fill a triangle in the upper left corner, two pixels
        // inside the box.
        for (int32_t t = 0; t < 16; ++t) {
            root.DrawLineIn(692, 492 + t, 707 - t, 492 + t, 0x10004, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
    const CMulticorePowerMeterData* first = record->GetPowerMeterData(0);
    if (first != nullptr && first->GetDataFlag() != 0) {
        // The matching triangle in the lower right corner, shrinking from y 517 up to 502.
        for (int32_t t = 0; t < 16; ++t) {
            root.DrawLineIn(752 + t, 517 - t, 767, 517 - t, kGtColourLast, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
}
