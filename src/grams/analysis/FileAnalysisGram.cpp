/*
 * Each handler here runs its Valid version first, returns at once on a nonzero result, and only
 * then touches the other areas' grams or the viewer in use. A save copies the label text and, for
 * some file types, the file name into the trace's records. Function 3 reaches ExecuteSave through
 * its base handler, so its marker step comes after a finished save. The class adds no fields;
 * grams and viewers are looked up through the owner on each call and may be null.
 */
#include "grams/analysis/FileAnalysisGram.h"

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

namespace {

constexpr uint16_t kFileScheduleMenu = 14;
constexpr uint16_t kFileEventMapType = 21;
constexpr int32_t kFileUnsetMarker = -1;
constexpr int32_t kFileStartMarkerPoint = 0;
constexpr int32_t kFileEventMarkerPoint = 3;
constexpr int32_t kFileNameTextSize = 257;

bool FileTypeNamesTrace(uint16_t type)
{
    return type == 6 || type == 8 || type == 19 || type == 20;
}

} // namespace

int32_t CFileAnalysisGram::ExecuteSave()
{
    if (const int32_t base = CFileValidGram::ExecuteSave(); base != 0) {
        return base;
    }
    CGram& gram = *GetOwner();
    // Reads the label back from the Label gram and hands it to function 18, which stores it in the
    // trace records; in the multi-trace view that means every entry's record.
    if (CLabelBaseGram* label = gram.GetLabelGram()) {
        char text[kLabelTextSize] = {};
        label->GetLabel(text, sizeof text);
        label->SetFunction18Text(text);
    }
    if (FileTypeNamesTrace(GetFileType())) {
        IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
        if (CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr) {
            char name[kFileNameTextSize] = {};
            GetFunction35(name, sizeof name);
            // Forces a terminator in the last byte, so a name that fills the buffer still ends
            // inside it.
            name[sizeof name - 1] = '\0';
            information->SetFileName(name);
        }
    }
    return 0;
}

// Needs a marker and at least one event, otherwise nothing moves. With 5 events the last one is
// index 4. Point 0 is set even when that last event has no marker; point 3 then stays as it was.
void CFileAnalysisGram::PlaceMarkersOnEvents()
{
    CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    IEventList* table = viewer != nullptr ? viewer->GetEventList() : nullptr;
    IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    const int32_t count = table != nullptr ? table->GetEventCount() : 0;
    if (marker == nullptr || count < 1) {
        return;
    }
    CEventItem* last = table->GetEvent(count - 1);
    const CStandardEventMarker* lastMarker = last != nullptr ? last->GetMarker() : nullptr;
    marker->SetMarkerPoint(kFileStartMarkerPoint, table->GetStartPoint());
    if (lastMarker != nullptr) {
        marker->SetMarkerPoint(kFileEventMarkerPoint, lastMarker->GetMarkerPoint(kFileEventMarkerPoint));
    }
}

int32_t CFileAnalysisGram::SetFunction3()
{
    // The base handler runs this gram's save.
    if (const int32_t base = CFileValidGram::SetFunction3(); base != 0) {
        return base;
    }
    CGram& gram = *GetOwner();
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    // Markers are completed only when points 0 and 3 are both unset, so a single marker already
    // placed keeps the pair untouched.
    if (ReadAnalysisMenuFunction(gram) != kFileScheduleMenu || analysis == nullptr ||
        analysis->GetFreeMarkerPosition(kFileStartMarkerPoint) != kFileUnsetMarker ||
        analysis->GetFreeMarkerPosition(kFileEventMarkerPoint) != kFileUnsetMarker) {
        return 0;
    }
    // Reanalysis comes before the placement because the placement reads the event table. Only the
    // analysis task's own gram type offers it, hence the cast.
    if (auto* reanalysis = dynamic_cast<CAnalysisAnalysisGram*>(analysis)) {
        reanalysis->ReanalyzeTraces();
    }
    PlaceMarkersOnEvents();
    return 0;
}

int32_t CFileAnalysisGram::SetDrive(uint16_t value)
{
    if (const int32_t base = CFileValidGram::SetDrive(value); base != 0) {
        return base;
    }
    CGram& gram = *GetOwner();
    CMultiFiberBaseGram* multiFiber = gram.GetMultiFiberGram();
    // Function 34 reading 1 means the project is still being prepared. The project's answer
    // becomes the result, so a refusal there is reported although the base handler accepted the
    // drive.
    if (ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiFiber && multiFiber != nullptr &&
        multiFiber->GetFunction34() == 1) {
        return multiFiber->SetFunction29(value);
    }
    return 0;
}

int32_t CFileAnalysisGram::RunFunction66()
{
    if (const int32_t base = CFileValidGram::RunFunction66(); base != 0) {
        return base;
    }
    CGram& gram = *GetOwner();
    CMenuBaseGram* menu = gram.GetMenuGram();
    // Skipped when the multi-trace view is already on, so the menu handler runs only for a real
    // change of view.
    if (GetFileType() == kFileEventMapType && menu != nullptr &&
        ReadAnalysisMenuFunction(gram) != kAnalysisMenuMultiTrace) {
        menu->SetMenuFunction(kAnalysisMenuMultiTrace);
    }
    return 0;
}
