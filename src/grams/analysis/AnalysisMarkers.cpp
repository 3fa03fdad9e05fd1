// The cursor, free-marker and section handlers of the Analysis gram.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/TouchedColumn.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/markers/IMarker.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/IntervalAnalysisMarker.h"

#include <algorithm>
#include <initializer_list>

namespace {

void ClearMarkerPoints(IMarker& marker, std::initializer_list<int32_t> kinds)
{
    for (const int32_t kind : kinds) {
        // -1 is the value that marks a point as unset; MoveCursorToMarkerPoint relies on this when
        // it leaves the cursor alone for negative points.
        marker.SetMarkerPoint(kind, -1);
    }
}

// Marker point kinds 0, 2, 3, 4 and 5 address those points; kind 1 (and any
// other) addresses none.
bool IsMarkerPointKind(int32_t kind)
{
    return kind >= 0 && kind < IMarker::kPointKinds && kind != 1;
}

// The cursor of the viewer onto a set marker point.
void MoveCursorToMarkerPoint(IWaveformViewer& viewer, const IMarker& marker, int32_t kind)
{
    const int32_t point = marker.GetMarkerPoint(kind);
    if (point >= 0) {
        viewer.SetCursorPoint(point);
    }
}

// Null without a viewer, which callers treat as nothing to do.
CIntervalAnalysisMarker* FindSectionInUse(const CGram& gram)
{
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    return viewer != nullptr ? viewer->GetIntervalMarker() : nullptr;
}

} // namespace

int32_t CAnalysisAnalysisGram::GetPointerPoint(const IWaveformViewer& viewer)
{
    // Loaded once into a local, so the test and the column lookup work on the same value even if
    // it changes in between. A touched column takes precedence over the cursor.
    const int32_t column = TouchedColumn.load();
    return column != kNoTouchedColumn ? viewer.GetColumnPoint(column) : viewer.GetCursorPoint();
}

int32_t CAnalysisAnalysisGram::SetCursorDistance(int32_t value)
{
    const int32_t result = Valid::SetCursorDistance(value);
    if (result != 0) {
        return result;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    // Converted only after the Valid handler has accepted the value. A distance that falls outside
    // the trace gives -1: the handler still answers 0, but the cursor stays where it is.
    const int32_t point = DistanceToTracePoint(gram, value);
    if (viewer != nullptr && point >= 0) {
        viewer->SetCursorPoint(point);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::DeleteCursor()
{
    const int32_t result = Valid::DeleteCursor();
    if (result != 0) {
        return result;
    }
    if (IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer()) {
        viewer->ClearCursor();
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::DeleteFreeMarker()
{
    const int32_t result = Valid::DeleteFreeMarker();
    if (result != 0) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    // Only the points are reset; the marker object stays with its viewer and can take new points
    // afterwards.
    if (IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr) {
        marker->ResetPoints();
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::SetFunction35(uint16_t value)
{
    const int32_t result = Valid::SetFunction35(value);
    if (result != 0) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    if (marker == nullptr) {
        return 0;
    }
    // Value 1 unsets points 1 and 2, and value 0 unsets points 4 and 5 as well. Another value that
    // the Valid handler accepts leaves the marker as it is.
    if (value == 1) {
        ClearMarkerPoints(*marker, {1, 2});
    } else if (value == 0) {
        ClearMarkerPoints(*marker, {5, 4, 1, 2});
    }
    return 0;
}

// Takes the point from the caller and not from the touched column or cursor, and runs no Valid
// handler. Outside marker mode 1, or for a kind that addresses no point, the call does nothing and
// reports nothing.
void CAnalysisAnalysisGram::PlaceMarkerPoint(IMarker& marker, int32_t position, int32_t kind)
{
    CMenuBaseGram* menu = GetOwner()->GetMenuGram();
    if (menu != nullptr && menu->GetMarkerMode() == 1 && IsMarkerPointKind(kind)) {
        marker.SetMarkerPoint(kind, position);
    }
}

int32_t CAnalysisAnalysisGram::SetFunction11(uint16_t value)
{
    const int32_t result = Valid::SetFunction11(value);
    // A kind that addresses no point, such as 1, ends here with the Valid handler's answer: the
    // setting can be accepted while the cursor stays put.
    if (result != 0 || !IsMarkerPointKind(value)) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    if (const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr) {
        MoveCursorToMarkerPoint(*viewer, *marker, value);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::RunFunction12(uint16_t kind)
{
    const int32_t result = Valid::RunFunction12(kind);
    if (result != 0) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    // The touched column or the cursor supplies the point. A negative result stops the handler,
    // since writing it would unset the marker point instead of placing it.
    const int32_t point = viewer != nullptr ? GetPointerPoint(*viewer) : -1;
    if (marker == nullptr || point < 0) {
        return 0;
    }
    // With function 56 at 0 this one write goes in with edit checking off. Checking is switched on
    // afterwards in either case, so the marker is left with it on whatever its state was before.
    if (GetFunction56() == 0) {
        marker->SetEditChecking(false);
    }
    marker->SetMarkerPoint(kind, point);
    marker->SetEditChecking(true);
    return 0;
}

int32_t CAnalysisAnalysisGram::SetFunction22(uint16_t value)
{
    const int32_t result = Valid::SetFunction22(value);
    if (result != 0 || !IsMarkerPointKind(value)) {
        return result;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    // Works like SetFunction11, but on the container's current analysis event marker and not the
    // viewer's free marker. The viewer is still needed, because its cursor is what moves.
    const IMarker* marker = gram.GetCurrentAnalysisEventMarker();
    if (viewer != nullptr && marker != nullptr) {
        MoveCursorToMarkerPoint(*viewer, *marker, value);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::RunFunction23(uint16_t kind)
{
    const int32_t result = Valid::RunFunction23(kind);
    if (result != 0) {
        return result;
    }
    const CGram& gram = *GetOwner();
    const IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    IMarker* marker = gram.GetCurrentAnalysisEventMarker();
    const int32_t point = viewer != nullptr ? GetPointerPoint(*viewer) : -1;
    if (marker != nullptr && point >= 0) {
        // Unlike RunFunction12, this leaves the marker's edit checking as it finds it.
        marker->SetMarkerPoint(kind, point);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::SetSectionReference()
{
    const int32_t result = Valid::SetSectionReference();
    if (result != 0) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    CIntervalAnalysisMarker* section = viewer != nullptr ? viewer->GetIntervalMarker() : nullptr;
    const int32_t point = viewer != nullptr ? GetPointerPoint(*viewer) : -1;
    // Without a section or a pointer point the handler still answers 0 and the origin stays as it
    // was.
    if (section != nullptr && point >= 0) {
        section->SetOrigin(point);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::DeleteSection()
{
    const int32_t result = Valid::DeleteSection();
    if (result != 0) {
        return result;
    }
    if (CIntervalAnalysisMarker* section = FindSectionInUse(*GetOwner())) {
        section->Reset();
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::RunFunction29(uint16_t value)
{
    const int32_t result = Valid::RunFunction29(value);
    if (result != 0) {
        return result;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    CIntervalAnalysisMarker* section = viewer != nullptr ? viewer->GetIntervalMarker() : nullptr;
    const int32_t point = viewer != nullptr ? GetPointerPoint(*viewer) : -1;
    if (section == nullptr || point < 0) {
        return 0;
    }
    // Value 0 places the start of the section and every other accepted value its end; the opposite
    // end is not written here.
    if (value == 0) {
        section->SetStart(point);
    } else {
        section->SetEnd(point);
    }
    return 0;
}

int32_t CAnalysisAnalysisGram::RunFunction30(uint16_t value)
{
    const int32_t result = Valid::RunFunction30(value);
    if (result != 0) {
        return result;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    CIntervalAnalysisMarker* section = viewer != nullptr ? viewer->GetIntervalMarker() : nullptr;
    if (marker == nullptr || section == nullptr) {
        return 0;
    }
    // The section is built from points 0 and 3 of the free marker, so both must be set. This
    // refusal comes after the Valid handler has accepted the call and before the old section is
    // reset, which therefore survives it.
    if (!marker->IsMarkerPointSet(0) || !marker->IsMarkerPointSet(3)) {
        // The condition is the same in both cases; the Menu setting only chooses which of the two
        // refusal codes reports it.
        return ReadAreaWord(gram, kAreaMenu, MenuFunction::SectionEndNaming) == 1 ? kSectionEndNotSet
                                                                              : kSectionPointsNotSet;
    }
    const int32_t outer = marker->GetMarkerPoint(0);
    const int32_t event = marker->GetMarkerPoint(3);
    // The former section is dropped before the new ends go in. The smaller point becomes the start
    // whichever side point 0 lies on: with point 0 at 800 and point 3 at 650, the section runs
    // from 650 to 800.
    section->Reset();
    section->SetStart(std::min(outer, event));
    section->SetEnd(std::max(outer, event));
    return 0;
}

int32_t CAnalysisAnalysisGram::SetSectionTechnique(uint16_t value)
{
    const int32_t result = Valid::SetSectionTechnique(value);
    if (result != 0) {
        return result;
    }
    // Only the section of the viewer in use takes the new method; without one the accepted setting
    // still answers 0.
    if (CIntervalAnalysisMarker* section = FindSectionInUse(*GetOwner())) {
        section->SetApproximationMethod(value);
    }
    return 0;
}
