// The operations of CWaveformViewer that reach the objects linked to the
// trace: initialising, resetting, clearing and copying them with the view.

#include "trace/view/WaveformViewer.h"

#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformOverview.h"
#include "trace/view/ZoomTable.h"

#include "platform/values/MeasurementMath.h"

// Sets back everything that is linked, including the acquisition settings and misc information
// that Reset leaves alone. Absent companions are skipped, so a partly linked viewer can be
// initialised too.
void CWaveformViewer::Initialise()
{
    if (waveform_ != nullptr) {
        waveform_->Initialise();
    }
    if (eventList_ != nullptr) {
        eventList_->Initialise(true);
    }
    if (marker_ != nullptr) {
        marker_->Initialise();
    }
    if (acquisitionParameter_ != nullptr) {
        acquisitionParameter_->Initialise();
    }
    if (miscInformation_ != nullptr) {
        miscInformation_->Clear();
    }
    if (systemInformation_ != nullptr) {
        systemInformation_->Initialise();
    }
    if (overview_ != nullptr) {
        overview_->Initialise();
    }
    if (intervalMarker_ != nullptr) {
        intervalMarker_->Initialise();
    }
    if (autoSearchAdapter_ != nullptr) {
        autoSearchAdapter_->SetDefaults();
    }
    // Runs even when nothing is linked, so the view is always set back.
    ResetView();
}

// The acquisition settings and the misc information (operator, cable and
// label texts) have no reset or clear of their own: they survive a new
// measurement and are only set back by Initialise.
void CWaveformViewer::Reset()
{
    if (waveform_ != nullptr) {
        waveform_->Reset();
    }
    if (eventList_ != nullptr) {
        eventList_->Reset(true);
    }
    // Only the points of the marker are reset here; Initialise is the call that sets up the marker
    // as a whole.
    if (marker_ != nullptr) {
        marker_->ResetPoints();
    }
    if (systemInformation_ != nullptr) {
        systemInformation_->Reset();
    }
    if (overview_ != nullptr) {
        overview_->Reset();
    }
    if (intervalMarker_ != nullptr) {
        intervalMarker_->Reset();
    }
    if (autoSearchAdapter_ != nullptr) {
        autoSearchAdapter_->Reset();
    }
    ResetView();
}

// Goes further than Reset for the waveform, system information and overview, which get Clear
// instead. The event list, marker, interval marker and search adapter receive the same calls as in
// Reset, and acquisition settings and misc information are again left alone.
void CWaveformViewer::Clear()
{
    // The flag belongs to the viewer and not to a linked object, so it has to be dropped here
    // explicitly.
    dummyFiber_ = 0;
    if (waveform_ != nullptr) {
        waveform_->Clear();
    }
    if (eventList_ != nullptr) {
        eventList_->Reset(true);
    }
    if (marker_ != nullptr) {
        marker_->ResetPoints();
    }
    if (systemInformation_ != nullptr) {
        systemInformation_->Clear();
    }
    if (overview_ != nullptr) {
        overview_->Clear();
    }
    if (intervalMarker_ != nullptr) {
        intervalMarker_->Reset();
    }
    if (autoSearchAdapter_ != nullptr) {
        autoSearchAdapter_->Reset();
    }
    // Calls InvalidateColumns directly where Initialise and Reset call ResetView.
    InvalidateColumns();
}

// Works on the analysis companions only. The waveform, overview and view are not touched, so the
// trace stays as it is.
void CWaveformViewer::ResetAnalysisObjects()
{
    // The event list gets its default thresholds back but no Reset, unlike in Reset and Clear.
    if (eventList_ != nullptr) {
        eventList_->RestoreThresholdDefaults();
    }
    if (marker_ != nullptr) {
        marker_->ResetPoints();
    }
    if (intervalMarker_ != nullptr) {
        intervalMarker_->Reset();
    }
    if (autoSearchAdapter_ != nullptr) {
        autoSearchAdapter_->Reset();
    }
}

// Copies view state first, then the contents of each companion that both viewers have. If either
// side lacks one, the target's object keeps its old contents. The withEvents flag matters only to
// the event list.
void CWaveformViewer::CopyFrom(const IWaveformViewer* other, bool withEvents)
{
    // The view fields can only be read from this class, so the cast gives null for another
    // implementation as well as for a null argument. Both cases, and copying onto itself, return
    // silently without any change.
    const auto* viewer = dynamic_cast<const CWaveformViewer*>(other);
    if (viewer == nullptr || viewer == this) {
        return;
    }
    CopyViewFrom(*viewer);
    if (waveform_ != nullptr && viewer->waveform_ != nullptr) {
        waveform_->CopyFrom(viewer->waveform_);
    }
    if (eventList_ != nullptr && viewer->eventList_ != nullptr) {
        eventList_->CopyFrom(viewer->eventList_, withEvents);
    }
    if (marker_ != nullptr && viewer->marker_ != nullptr) {
        marker_->CopyFrom(viewer->marker_);
    }
    // Two viewers may share one settings object; comparing the pointers avoids assigning it to
    // itself.
    if (acquisitionParameter_ != nullptr && viewer->acquisitionParameter_ != nullptr &&
        acquisitionParameter_ != viewer->acquisitionParameter_) {
        *acquisitionParameter_ = *viewer->acquisitionParameter_;
    }
    CopyMiscInformationFrom(viewer);
    if (systemInformation_ != nullptr && viewer->systemInformation_ != nullptr) {
        *systemInformation_ = *viewer->systemInformation_;
    }
    if (overview_ != nullptr && viewer->overview_ != nullptr) {
        overview_->CopyFrom(viewer->overview_);
    }
    if (intervalMarker_ != nullptr && viewer->intervalMarker_ != nullptr) {
        intervalMarker_->CopyFrom(viewer->intervalMarker_);
    }
    if (autoSearchAdapter_ != nullptr && viewer->autoSearchAdapter_ != nullptr) {
        autoSearchAdapter_->CopyFrom(viewer->autoSearchAdapter_);
    }
}

// Needs only the interface getter, so it accepts any viewer implementation, whereas CopyFrom
// requires this class. Nothing happens if either side has no object or both share the same one.
void CWaveformViewer::CopyMiscInformationFrom(const IWaveformViewer* viewer)
{
    if (viewer == nullptr || viewer == this) {
        return;
    }
    CMiscInformation* source = viewer->GetMiscInformation();
    if (miscInformation_ != nullptr && source != nullptr && source != miscInformation_) {
        *miscInformation_ = *source;
    }
}

// The mode is kept by the marker, not by the viewer. Without a marker the call has no effect, and
// a marker linked later does not receive the mode.
void CWaveformViewer::SetMarkerMode(uint16_t mode)
{
    if (marker_ != nullptr) {
        marker_->SetPlacementMode(mode);
    }
}

void CWaveformViewer::SetLabelText(const char* text)
{
    // Null becomes the empty string and so removes the label. The sizeof gives the full buffer
    // size because labelText_ is an array member, not a pointer.
    lumidoc::values::CopyStringBounded(labelText_, text != nullptr ? text : "", sizeof labelText_);
}

// Depends only on its arguments, not on the current zoom: a span of 500 over 800 columns gives
// 625.
double CWaveformViewer::GetColumnDistance(int32_t span, int32_t columns) const
{
    return CZoomTable::GetColumnDistance(span, columns);
}
