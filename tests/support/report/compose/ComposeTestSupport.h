/*
 * Lets a composer run against values that a test writes into plain public fields. The fake grams
 * override getters of the base grams and return those fields at the moment of the call, so a value
 * can change right up to the step that reads it. ComposeTest wires the pieces together, and tests
 * reach the grams through its typed accessors. TraceOverride is global state shared with the code
 * under test, and it decides which event values the analysis fake finds. ComposerProbe and the
 * cell helpers then read back what was laid out.
 */
#pragma once
// Fixtures of the composer tests: a gram container with the areas the
// sections read (the Analysis, Acquisition, Label and Misc values that the
// validation grams compute answered by fakes), one current trace with its
// information records, the English texts of the report's message ids, and a
// composer whose job fields the tests may set.

#include "support/params/values/ValueTextWorld.h"
#include "support/report/PdfTestSupport.h"

#include "params/ApplicationObjects.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "report/compose/PdfPageManager.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"
#include "report/pdf/PdfEventTypeIcon.h"
#include "report/pdf/PdfFontCode.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventList.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/model/Waveform.h"
#include "trace/view/NormalWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumidoc::report::test {

// What the Analysis area answers for one event (functions 101 to 108).
struct ComposeEventValues {
    // Fields start at zero, so a test fills in just those it looks at. ComposeAnalysisGram selects
    // one through a pointer to member, so a further int32_t field needs a getter that hands it to
    // ValueOf.
    int32_t number = 0;
    int32_t distance = 0;
    int32_t spliceLoss = 0;
    int32_t returnLoss = 0;
    int32_t cumulativeLoss = 0;
    int32_t attenuation = 0;
    int32_t type = 0;
    int32_t groupIndex = 0;
};

// The key of an event's values: the index, or (trace + 1) x 1000 + index
// while the trace selector points at a trace.
inline int32_t ComposeEventKey(int32_t trace, int32_t event)
{
    // With no trace selected, event 3 has the key 3. With trace 0 it is (0 + 1) x 1000 + 3 = 1003,
    // and with trace 1 it is 2003. Adding one keeps trace 0 apart from the unselected case. Keys
    // stay distinct as long as event indexes lie between 0 and 999.
    return trace == kNoTraceOverride ? event : (trace + 1) * 1000 + event;
}

// The Analysis values of the judgement and the event table.
class ComposeAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;

    // Two sets of limits live side by side: searchSpliceLoss, searchReturnLoss and
    // searchSplitterLoss are separate from spliceLoss, returnLoss and splitterLoss. Setting one
    // leaves its partner unchanged, so a test that needs both sets both.
    int32_t GetSpliceLossThreshold() override { return searchSpliceLoss; }        // 37
    int32_t GetReturnLossThreshold() override { return searchReturnLoss; }        // 38
    int32_t GetEndOfFiberThreshold() override { return searchEndOfFiber; }        // 39
    uint16_t GetFailEventDetection() override { return judgement; }               // 40
    int32_t GetFesLossThreshold() override { return spliceLoss; }                 // 41
    int32_t GetFerLossThreshold() override { return returnLoss; }                 // 42
    int32_t GetFunction75() override { return totalReturnLoss; }                  // 75
    int32_t GetTotalLoss() override { return totalLoss; }                         // 76
    // Not derived from eventValues: adding entries to the map does not raise this count, so a test
    // that fills the event table sets events as well.
    int32_t GetAutoSearchEventCount() override { return events; }                 // 77
    uint16_t GetDistanceUnit() override { return distanceUnit; }                  // 78
    // Also a plain field, independent of the failed sets in ComposeMergedQueries.
    int32_t GetFailedEventCount() override { return failedEvents; }               // 94
    uint16_t GetMacrobendingDisplay() override { return macroBending; }           // 96
    int32_t GetMacrobendingThreshold() override { return macroBendingThreshold; } // 97
    int32_t GetSplitterLossThreshold() override { return searchSplitterLoss; }    // 128
    uint16_t GetSplitterState() override { return splitter; }                     // 129
    int32_t GetFespLossThreshold() override { return splitterLoss; }              // 130
    int32_t GetFeuLossThreshold() override { return lossPerKm; }                  // 146
    int32_t GetFetLossThreshold() override { return totalLossThreshold; }         // 151
    int32_t GetFecLossThreshold() override { return connectorLoss; }              // 162
    // 102: the event's distance, and the trace selector it was read under.
    int32_t GetEventMarkerM2(int32_t event) override
    {
        // Both notes are taken before the lookup, so they are updated even for an event without
        // values. Keeping the selector as it stood during the call lets a test check it after the
        // caller has put TraceOverride back.
        lastDistanceEvent = event;
        distanceTrace = TraceOverride;
        const ComposeEventValues* values = EventValues(event);
        // An event without an entry answers eventDistance, so one value can serve the events a
        // test does not list. The getters built on ValueOf answer zero in that case.
        return values != nullptr ? values->distance : eventDistance;
    }
    int32_t GetFunction101(int32_t event) override { return ValueOf(event, &ComposeEventValues::number); }
    int32_t GetEventLoss(int32_t event) override { return ValueOf(event, &ComposeEventValues::spliceLoss); }
    int32_t GetEventReturnLoss(int32_t event) override { return ValueOf(event, &ComposeEventValues::returnLoss); }
    int32_t GetEventCumulativeLoss(int32_t event) override
    {
        return ValueOf(event, &ComposeEventValues::cumulativeLoss);
    }
    int32_t GetEventUnitLoss(int32_t event) override { return ValueOf(event, &ComposeEventValues::attenuation); }
    int32_t GetEventType(int32_t event) override { return ValueOf(event, &ComposeEventValues::type); }
    int32_t GetFunction108(int32_t event) override { return ValueOf(event, &ComposeEventValues::groupIndex); }
    // 66 to 74: the marker readings.
    int32_t GetFreeMarkerLoss() override { return markerReadings[0]; }
    int32_t GetFreeMarkerReturnLoss() override { return markerReadings[1]; }
    int32_t GetFreeMarkerReflection() override { return markerReadings[2]; }
    int32_t GetFreeMarkerLeftDistance() override { return markerReadings[3]; }
    int32_t GetFreeMarkerLeftLoss() override { return markerReadings[4]; }
    int32_t GetFreeMarkerLeftUnitLoss() override { return markerReadings[5]; }
    int32_t GetFreeMarkerRightDistance() override { return markerReadings[6]; }
    int32_t GetFreeMarkerRightLoss() override { return markerReadings[7]; }
    int32_t GetFreeMarkerRightUnitLoss() override { return markerReadings[8]; }

    // The values of the event under the current trace selector; null when none were set.
    const ComposeEventValues* EventValues(int32_t event) const
    {
        // The selector is read on each call and there is no fallback: values stored under 3 are
        // not found while trace 0 is selected, because the lookup then asks for 1003.
        const auto found = eventValues.find(ComposeEventKey(TraceOverride, event));
        // The address stays valid while other entries are added, since a std::map does not move
        // its elements; erasing this entry ends it.
        return found != eventValues.end() ? &found->second : nullptr;
    }
    int32_t ValueOf(int32_t event, int32_t ComposeEventValues::*field) const
    {
        const ComposeEventValues* values = EventValues(event);
        // Zero stands both for a missing event and for a field left at its default, so a test that
        // must tell them apart uses EventValues.
        return values != nullptr ? values->*field : 0;
    }

    int32_t searchSpliceLoss = 0;
    int32_t searchReturnLoss = 0;
    int32_t searchEndOfFiber = 0;
    uint16_t judgement = 0;
    int32_t spliceLoss = 0;
    int32_t returnLoss = 0;
    // Starts at -1 while totalLoss starts at 0, so a test that leaves both alone gets a negative
    // reading from one and zero from the other.
    int32_t totalReturnLoss = -1;
    int32_t totalLoss = 0;
    int32_t events = 0;
    uint16_t distanceUnit = 0;
    int32_t failedEvents = 0;
    uint16_t macroBending = 0;
    int32_t macroBendingThreshold = 0;
    int32_t searchSplitterLoss = 0;
    uint16_t splitter = 0;
    int32_t splitterLoss = 0;
    int32_t lossPerKm = 0;
    int32_t totalLossThreshold = 0;
    int32_t connectorLoss = 0;
    int32_t eventDistance = -1;
    // Both records hold -100 until GetEventMarkerM2 runs, which lets a test see that no distance
    // was asked for. A later call overwrites an earlier one.
    int32_t lastDistanceEvent = -100;
    int32_t distanceTrace = -100;
    std::map<int32_t, ComposeEventValues> eventValues; // by ComposeEventKey
    int32_t markerReadings[9] = {};                     // functions 66 to 74
};

// The distance scale of the Display area, which the base gram does not keep.
class ComposeDisplayGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;
    int32_t GetDistanceLeft() override { return distanceLeft; }        // 14
    int32_t GetFunction16() override { return distanceRight; }         // 16
    int32_t GetDivideDistance() override { return distancePerDivision; } // 17

    // The three values are independent and nothing computes the division from the two ends, so a
    // test that wants a consistent scale sets them together.
    int32_t distanceLeft = 0;
    int32_t distanceRight = 0;
    int32_t distancePerDivision = 0;
};

// The Menu area's marker style, which the base gram does not keep.
class ComposeMenuGram : public CMenuBaseGram {
public:
    using CMenuBaseGram::CMenuBaseGram;
    uint16_t GetMarkerMode() override { return markerMode; } // 28

    uint16_t markerMode = 0;
};

// The Acquisition settings and the values of the trace in use.
class ComposeAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;

    // rangeSetting, pulseSetting and attenuationSetting are kept apart from range, pulseWidth and
    // attenuation, which answer functions 52 to 54. A test can give the two groups different
    // values and see which one a section prints.
    uint16_t GetDistanceRange() override { return rangeSetting; }           // 20
    uint16_t GetPulseWidth() override { return pulseSetting; }              // 21
    uint16_t GetAttenuation() override { return attenuationSetting; }       // 22
    uint16_t GetAverageType() override { return averageType; }              // 25
    uint16_t GetAverageIndex() override { return averageCode; }             // 26
    uint16_t GetAverageTime() override { return averageTimeCode; }          // 27
    int32_t GetBackscatterCoefficient() override { return backscatter; }    // 35
    int32_t GetIndexOfRefraction() override { return groupIndex; }          // 40
    int32_t GetCurrentTraceWavelength() override { return wavelength; }     // 51
    int32_t GetAutoDistanceRange() override { return range; }               // 52
    int32_t GetAutoPulseWidth() override { return pulseWidth; }             // 53
    int32_t GetAutoAttenuation() override { return attenuation; }           // 54
    int32_t GetSamplingIntervalValue() override { return samplingInterval; } // 55
    uint16_t GetStepRun() override { return stepRun; }                      // 96
    uint16_t GetStepPulseWidth(uint16_t index) override                     // 97
    {
        // An index at or past the end answers 0xFFFF instead of reading outside the vector. With
        // the widths 5 and 7 stored, index 1 gives 7 and index 2 gives 0xFFFF.
        return index < stepPulseWidths.size() ? stepPulseWidths[index] : 0xFFFF;
    }
    // Taken from the vector itself, so the count and the widths cannot disagree. The default is
    // zero steps.
    int32_t GetStepCount() override { return static_cast<int32_t>(stepPulseWidths.size()); } // 105

    uint16_t rangeSetting = 0;
    uint16_t pulseSetting = 0;
    uint16_t attenuationSetting = 0;
    uint16_t averageType = 0;
    uint16_t averageCode = 0;
    uint16_t averageTimeCode = 0;
    int32_t backscatter = 0;
    // These readings start at -1, unlike the settings above, which start at 0. A test that expects
    // a printed value has to set the reading first.
    int32_t groupIndex = -1;
    int32_t wavelength = -1;
    int32_t range = -1;
    int32_t pulseWidth = -1;
    int32_t attenuation = -1;
    int32_t samplingInterval = -1;
    // Filling stepPulseWidths does not switch this on; the two are set separately.
    uint16_t stepRun = 0;
    std::vector<uint16_t> stepPulseWidths;
};

// Replaces two getters and leaves the rest of the label area to CLabelBaseGram.
class ComposeLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;
    uint16_t GetFiberType() override { return fiberType; }             // 4
    uint16_t GetCurrentDataFlag() override { return currentDataFlag; } // 8

    uint16_t fiberType = 0;
    uint16_t currentDataFlag = 0;
};

// Replaces the date mode alone; other values of the area come from CMiscBaseGram.
class ComposeMiscGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;
    uint16_t GetDateMode() override { return dateMode; } // 8

    uint16_t dateMode = 0;
};

// The merged positions of the multi-trace view, the judgements and the end
// columns, as the validation grams answer them.
class ComposeMergedQueries : public IReportAnalysisQueries {
public:
    // SetUp does not install this object: a test that wants these answers hands it to
    // SetReportAnalysisQueries, and TearDown clears that hook. The gram argument is ignored, so
    // the answers do not depend on the analysis fake.
    void ListMergedEventPositions(CAnalysisBaseGram&, MergedEventPositions& out) override { out = positions; }
    bool IsEventFailedByThresholds(CAnalysisBaseGram&, int32_t event, bool) override
    {
        // Membership is the answer: an event listed in the set has failed, and an empty set means
        // that none has. The three judgement methods read separate sets, so one event can fail in
        // one of them and pass in the others. The final bool has no effect here.
        return failedSplice.count(event) != 0;
    }
    bool IsEventFailed(CAnalysisBaseGram&, int32_t event, bool) override { return failedReturn.count(event) != 0; }
    bool IsEventFailedInView(CAnalysisBaseGram&, int32_t event, bool) override
    {
        return failedAttenuation.count(event) != 0;
    }
    int32_t GetTraceEndColumn(CAnalysisBaseGram& gram, int32_t trace) override
    {
        // With end columns 40 and 55, trace 1 gives 55 and trace 2 falls back to the interface's
        // own answer. A negative trace turns into a huge value in the cast and takes the fallback
        // too.
        return static_cast<size_t>(trace) < endColumns.size() ? endColumns[static_cast<size_t>(trace)]
                                                              : IReportAnalysisQueries::GetTraceEndColumn(gram, trace);
    }

    MergedEventPositions positions;
    // The sets hold event indexes alone, without the trace part of ComposeEventKey, so a listed
    // event counts as failed whichever trace is selected.
    std::set<int32_t> failedSplice;
    std::set<int32_t> failedReturn;
    std::set<int32_t> failedAttenuation;
    std::vector<int32_t> endColumns;
};

// One trace with its event table and information records.
class ComposeViewer : public CNormalWaveformViewer {
public:
    // The members declared further down are already constructed when this body runs, so their
    // addresses can be handed out. The waveform passes as a raw pointer and stays owned by the
    // unique_ptr here.
    ComposeViewer()
    {
        SetWaveform(waveform.get());
        SetEventList(&events);
        SetMiscInformation(&misc);
        SetSystemInformation(&system);
    }

    // Records the objects each layout was computed with.
    bool ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns, const int32_t* extra) override
    {
        // The arguments are noted before the base class does the real layout, so they are there
        // even if it returns false. Only the latest call is kept.
        laidOutMarker = marker;
        laidOutEvents = eventList;
        laidOutColumns = columns;
        return CNormalWaveformViewer::ComputeColumns(marker, eventList, columns, extra);
    }

    // Null pointers and a count of zero mean that no layout has been computed yet.
    IMarker* laidOutMarker = nullptr;
    IEventList* laidOutEvents = nullptr;
    int32_t laidOutColumns = 0;

    std::unique_ptr<CWaveform> waveform = std::make_unique<CWaveform>();
    CEventList events;
    CMiscInformation misc;
    CSystemInformation system;
};

// The application record of the value-text tests, whose one trace also
// serves the multi-trace view (the second normal manager shows it too).
class ComposeRecord : public lumidoc::test::ValueTextRecord {
public:
    // The record receives a raw pointer, so the viewer has to outlive its use; ComposeTest
    // declares viewer_ before record_ for that order of destruction.
    void ShowEverywhere(CNormalWaveformViewer* viewer)
    {
        Show(viewer);
        CNormalWaveformManager& second = *Get()->GetSecondNormalManager();
        // The slots share one viewer object, so a change to its trace or events shows in each of
        // them at once.
        for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
            second.SetViewer(n, viewer);
        }
        second.SetExtraViewer(viewer);
        // Marks slot 0 as the master, after the viewers have been put in place.
        second.SetMasterIndex(0, true);
    }
};

// The composer with its job fields open to the tests.
class ComposerProbe : public CPdfPageManager {
public:
    using CPdfPageManager::inspectionCsvPath_;
    using CPdfPageManager::inspectionPassed_;
    using CPdfPageManager::logoPath_;
    using CPdfPageManager::columnCount_;
    using CPdfPageManager::columnMap_;
    using CPdfPageManager::eventMapFirst_;
    using CPdfPageManager::pass_;
    using CPdfPageManager::pageTops_;
    using CPdfPageManager::pagesNeeded_;
    using CPdfPageManager::picturePath_;
    using CPdfPageManager::pictures_;
    using CPdfPageManager::totalPages_;
    using CPdfPageManager::firstEventRow_;
    using CPdfPageManager::document_;
    using CPdfPageManager::pageSlots_;
    using CPdfPageManager::passFailIcon_;
    using CPdfPageManager::sectionPlaced_;

    // Goes from the slot to its page index and from there to the document's page, so the composer
    // must already have a document and have filled the slot.
    CPdf10gPage* Page(int32_t slot) const { return GetDocument()->GetPage(GetPageSlot(slot).pageIndex); }
    const PageComponentIndex& Table(int32_t slot, int32_t pass = 0) const
    {
        // Only kSecondOfTwo selects the second table. Other pass values, the default 0 among them,
        // read the first.
        return GetPageSlot(slot).index[pass == ReportPass::kSecondOfTwo ? 1 : 0];
    }
    // Looks the key up in the table of the given slot and pass. A component of a type other than T
    // comes back as null, so a test checks the pointer before using it.
    template <typename T>
    T* Component(int32_t slot, int32_t key, int32_t pass = 0) const
    {
        return dynamic_cast<T*>(GetComponentByKey(Page(slot), Table(slot, pass), key));
    }
};

// The English texts of the report's message ids.
const char* const* ComposeEnglishTexts();
// Together with the count this covers the ids 2700 to 4099. A text with an id outside that range
// needs these two constants changed first, since the table's size and its indexes follow from
// them.
inline constexpr int32_t kComposeFirstTextId = 2700;
inline constexpr int32_t kComposeTextCount = 1400;

// A body cell's text, empty when the cell is missing.
std::string CellText(const CPdf10gListPanel& panel, int32_t row, int32_t column);
// A body cell's text colour code; -1 when the cell is missing.
int32_t CellColor(const CPdf10gListPanel& panel, int32_t row, int32_t column);
// False means either hidden or missing. CellColor helps to tell these apart, as it gives -1 for a
// missing cell.
bool IsCellShown(const CPdf10gListPanel& panel, int32_t row, int32_t column);

// GoogleTest creates a new fixture object for each test, so the members start afresh. The gram
// registry, message texts, time zone and trace selector are process-wide, which is why TearDown
// has to put them back.
class ComposeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The cast is unchecked here and in the accessors below. It is right because SetUp registers
    // the matching fake for the area before it builds the container, so a change to either side
    // has to be made in both. The accessors work from SetUp until TearDown releases gram_.
    ComposeAnalysisGram& Analysis() { return *static_cast<ComposeAnalysisGram*>(gram_->GetAnalysisGram()); }
    ComposeAcquisitionGram& Acquisition()
    {
        return *static_cast<ComposeAcquisitionGram*>(gram_->GetAcquisitionGram());
    }
    ComposeLabelGram& Label() { return *static_cast<ComposeLabelGram*>(gram_->GetLabelGram()); }
    ComposeMiscGram& Misc() { return *static_cast<ComposeMiscGram*>(gram_->GetMiscGram()); }
    ComposeMenuGram& Menu() { return *static_cast<ComposeMenuGram*>(gram_->GetMenuGram()); }
    ComposeDisplayGram& Display() { return *static_cast<ComposeDisplayGram*>(gram_->GetDisplayGram()); }

    // The full-layout page of slot 0 with its pass-1 table.
    CPdf10gPage& FirstPage() { return *composer_->Page(0); }
    // Reads the table that Component uses by default, so both look at the same pass.
    const PageComponentIndex& FirstTable() { return composer_->Table(0); }
    // The page's free rectangle after the cursor is lowered.
    Pdf10gRect Cursor(CPdf10gPage& page);
    // Draws the page as the document's only page and saves it.
    std::string DrawAndSave(CPdf10gPage& page, const char* name);

    // Members are destroyed in reverse order, so the viewer and the record outlast the container
    // and the composer that work with them. TearDown normally releases those two earlier.
    ComposeViewer viewer_;
    ComposeRecord record_;
    std::unique_ptr<lumidoc::test::TestContainer> gram_;
    std::unique_ptr<ComposerProbe> composer_;
    // Built along with the fixture, so LUMIDOC_HOME already points at the new folder when SetUp
    // runs. It is removed after TearDown, so saved files stay readable for the whole test body.
    TempFolder folder_;
};

} // namespace lumidoc::report::test
