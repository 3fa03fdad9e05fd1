/*
 * Builds a small instrument around one trace and lets tests follow each set on its way through the
 * Valid grams. A request goes from SetThrough or GetThrough to the container, which dispatches it
 * to a gram; the recording grams log the function number and value and, apart from four loss
 * thresholds, call the Valid body. The grams reach the trace through the application record, where
 * one viewer fills all the places. Registry, settings reader, language query and factory-defaults
 * container are process-wide, so SetUp installs them before the container is built and TearDown
 * withdraws them.
 */
#pragma once
// A gram container with the Valid grams of the Acquisition, Analysis and
// Display areas over one trace in use, with the factory-defaults container, a
// fake system manager and the OTDR unit. The three Valid grams are wrapped in
// recording kinds: each records what reaches its setters, then runs the Valid
// body, as the real kinds do.

#include "support/params/FakeGrams.h"

#include "analysis/adapter/AutoSearchAdapter.h"
#include "analysis/record/OtdrFactory.h"
#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/DisplayValidGram.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ValidGrams.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/SystemManagerQuery.h"
#include "params/ApplicationObjects.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventList.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/Waveform.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumidoc::test {

// The system manager's values as a test sets them.
class ValidWorldSystemSettings final : public ISystemSettingsReader {
public:
    uint16_t GetAcquisitionSetting() const override { return acquisitionSetting; }
    uint16_t GetOptPowerAdjust() const override { return optPowerAdjust; }
    uint16_t GetDistanceUnit() const override { return distanceUnit; }
    uint16_t GetAnalysisValue(uint16_t function) const override
    {
        // A function other than 163 or 164 answers 0xDEAD, so a gram that asks for the wrong
        // number gives a striking value and not a plausible 0.
        return function == 163 ? analysis163 : function == 164 ? analysis164 : 0xDEAD;
    }
    uint16_t GetDisplaySetting(uint16_t function) const override
    {
        // The array has 45 entries, so function 44 is the last one answered from it and 45 gives
        // 0xDEAD.
        return function < display.size() ? display[function] : 0xDEAD;
    }

    uint16_t acquisitionSetting = 0;
    uint16_t optPowerAdjust = 0;
    uint16_t distanceUnit = 0;
    uint16_t analysis163 = 0;
    uint16_t analysis164 = 0;
    std::array<uint16_t, 45> display{};
};

// SYSTEM.INI [SPEC] "LANGUAGE" as the system manager's query answers it.
inline std::string validWorldLanguage = "HE";
// The query takes a plain function pointer, which cannot carry a fixture with it; the text
// therefore sits in a namespace variable, which SetUp puts back to "HE" for each test.
inline void ReadValidWorldLanguage(char* buffer, size_t size)
{
    values::CopyStringBounded(buffer, validWorldLanguage.c_str(), size);
}

// The MultiFiber Valid gram reads its project state (function 13) from three
// status bits that the acting kinds write: 0, 2 and 3 each have a bit of their
// own, 1 reads while none is set.
inline void ShowMultiFiberProjectState(uint16_t state)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // All three bits are written each time, so the bit of an earlier state cannot linger. State 2
    // gives false, true, false; state 1 gives false three times.
    status.SetMultiFiberState1(state == 0);
    status.SetMultiFiberState2(state == 2);
    status.SetMultiFiberState3(state == 3);
}
inline void ClearMultiFiberStateBits() { ShowMultiFiberProjectState(1); }

// One set reaching a recording kind: the area function and its value.
struct ValidWorldSet {
    uint16_t function;
    int32_t value;
    // Equality over both members lets a test compare whole lists of sets in one expectation.
    bool operator==(const ValidWorldSet&) const = default;
};

class ValidWorldSetRecorder {
public:
    void Record(uint16_t function, int32_t value) { sets.push_back({function, value}); }
    // The value of the last set of the function.
    std::optional<int32_t> Last(uint16_t function) const
    {
        // The search runs backwards so that the latest set wins: after (20, 1), (21, 5), (20, 3),
        // Last(20) gives 3 and Last(22) gives nullopt, which differs from a recorded 0.
        for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
            if (it->function == function) {
                return it->value;
            }
        }
        return std::nullopt;
    }
    // Order and repeats are kept: the sets (20, 1), (21, 5), (20, 3) give 20, 21, 20.
    std::vector<uint16_t> Functions() const
    {
        std::vector<uint16_t> functions;
        for (const ValidWorldSet& set : sets) {
            functions.push_back(set.function);
        }
        return functions;
    }

    std::vector<ValidWorldSet> sets;
};

class RecordingAcquisitionGram : public CAcquisitionValidGram, public ValidWorldSetRecorder {
public:
    using CAcquisitionValidGram::CAcquisitionValidGram;
    using CAcquisitionValidGram::CurrentRecord;

// Each use makes one override that records before it runs the Valid body. A set that the body
// refuses is thus recorded too, and further sets that the body makes through these overrides come
// later in the list. The override keyword stops the build if the operation is not a virtual
// function with this signature.
#define LUMIDOC_RECORD_SET(fn, Operation)                                                                    \
    int32_t Operation(uint16_t value) override                                                              \
    {                                                                                                       \
        Record(fn, value);                                                                                  \
        return CAcquisitionValidGram::Operation(value);                                                     \
    }
    LUMIDOC_RECORD_SET(16, SetWavelength)
    LUMIDOC_RECORD_SET(20, SetDistanceRange)
    LUMIDOC_RECORD_SET(21, SetPulseWidth)
    LUMIDOC_RECORD_SET(22, SetAttenuation)
    LUMIDOC_RECORD_SET(24, SetAverageMode)
    LUMIDOC_RECORD_SET(25, SetAverageType)
    LUMIDOC_RECORD_SET(26, SetAverageIndex)
    LUMIDOC_RECORD_SET(27, SetAverageTime)
    LUMIDOC_RECORD_SET(28, SetSamplingInterval)
    LUMIDOC_RECORD_SET(33, SetAutoEventSearch)
    LUMIDOC_RECORD_SET(34, SetAutoDataSave)
    LUMIDOC_RECORD_SET(45, SetFunction45)
    LUMIDOC_RECORD_SET(46, SetPlugCheck)
    LUMIDOC_RECORD_SET(47, SetFunction47)
    LUMIDOC_RECORD_SET(63, SetSaveFolderMode)
    LUMIDOC_RECORD_SET(71, SetPonState)
#undef LUMIDOC_RECORD_SET
};

class RecordingAnalysisGram : public CAnalysisValidGram, public ValidWorldSetRecorder {
public:
    using CAnalysisValidGram::CAnalysisValidGram;

    int32_t DeleteReference(int32_t forced) override
    {
        // Here the body runs before the record is made, unlike in the other setters, so sets made
        // during the deletion stand before the 9 in the list.
        const int32_t result = CAnalysisValidGram::DeleteReference(forced);
        deleteResults.push_back(result);
        Record(9, forced);
        return result;
    }
    int32_t ExecuteAutoSearch() override
    {
        Record(18, 0);
        const int32_t result = CAnalysisValidGram::ExecuteAutoSearch();
        // A failure of the Valid body wins over the test's choice. With searchResult 5, a body
        // answer of 0 becomes 5, but an answer of 3 stays 3.
        return result != 0 ? result : searchResult;
    }
    // These four threshold setters stop at the recorder: they answer 0 without running the Valid
    // body, so tests must check the recorded value and not the gram's stored one.
    int32_t SetFesLossThreshold(int32_t value) override { Record(41, value); return 0; }
    int32_t SetFerLossThreshold(int32_t value) override { Record(42, value); return 0; }
    int32_t SetFespLossThreshold(int32_t value) override { Record(130, value); return 0; }
    int32_t SetFecLossThreshold(int32_t value) override { Record(162, value); return 0; }
    int32_t SetSplitterState(uint16_t value) override
    {
        Record(129, value);
        return CAnalysisValidGram::SetSplitterState(value);
    }
    int32_t SetEventMarkerTechnique(uint16_t value) override
    {
        Record(32, value);
        return CAnalysisValidGram::SetEventMarkerTechnique(value);
    }
    int32_t SetDistanceUnit(uint16_t value) override
    {
        Record(78, value);
        return CAnalysisValidGram::SetDistanceUnit(value);
    }

    // Holds one result for each recorded function 9, in the same order.
    std::vector<int32_t> deleteResults;
    // What the search request (function 18) answers, as a kind's would.
    int32_t searchResult = 0;
};

class RecordingDisplayGram : public CDisplayValidGram, public ValidWorldSetRecorder {
public:
    using CDisplayValidGram::CDisplayValidGram;

// The macro was undefined after the acquisition class, so the same name can be defined again with
// CDisplayValidGram as the body to call.
#define LUMIDOC_RECORD_SET(fn, Operation)                                                                    \
    int32_t Operation(uint16_t value) override                                                              \
    {                                                                                                       \
        Record(fn, value);                                                                                  \
        return CDisplayValidGram::Operation(value);                                                         \
    }
    LUMIDOC_RECORD_SET(8, SetFunction8)
    LUMIDOC_RECORD_SET(9, SetCursorType)
    LUMIDOC_RECORD_SET(20, SetDigitDistance)
    LUMIDOC_RECORD_SET(21, SetDigitDecibel)
    LUMIDOC_RECORD_SET(22, SetFunction22)
    LUMIDOC_RECORD_SET(24, SetAline)
    LUMIDOC_RECORD_SET(25, SetSecondCursor)
    LUMIDOC_RECORD_SET(26, SetFunction26)
    LUMIDOC_RECORD_SET(27, SetOverviewDisplay)
    LUMIDOC_RECORD_SET(28, SetMarkerInformation)
    LUMIDOC_RECORD_SET(32, SetColor)
    LUMIDOC_RECORD_SET(34, SetCursorDecibelValue)
    LUMIDOC_RECORD_SET(37, SetEventAutoZoom)
    LUMIDOC_RECORD_SET(38, SetFunction38)
    LUMIDOC_RECORD_SET(39, SetFunction39)
    LUMIDOC_RECORD_SET(44, SetWaveExpand)
#undef LUMIDOC_RECORD_SET
};

// A viewer whose caption may be longer than a trace label: the caption text
// of the instrument holds up to 256 characters.
class ValidWorldCaptionViewer : public CNormalWaveformViewer {
public:
    const char* GetLabelText() const override
    {
        // An empty caption falls back to the trace's own label. Otherwise the pointer leads into
        // the caption member and holds only until that string is changed.
        return caption.empty() ? CNormalWaveformViewer::GetLabelText() : caption.c_str();
    }
    std::string caption;
};

// The trace in use with everything its viewer links. A trace is half a
// megabyte: the slot lives on the heap.
struct ValidWorldSlot {
    // Links trace, events, marker and viewer by address. The slot must therefore stay where it was
    // built: a copy or move would leave the links pointing at the old members.
    ValidWorldSlot()
    {
        // Initialise comes before the point count and the interval, so that these two values are
        // the ones that stand.
        trace->Initialise();
        trace->SetDataPointCount(200000);
        trace->SetSamplingInterval(20);
        // Trace and event list are linked in both directions before the list is initialised; the
        // free marker below is linked both ways as well.
        events.AttachWaveform(trace.get());
        trace->AttachEventList(&events);
        events.Initialise(true);
        marker.AttachWaveform(trace.get());
        trace->AttachMarker(&marker);
        viewer.SetWaveform(trace.get());
        viewer.SetEventList(&events);
        viewer.SetMarker(&marker);
        viewer.SetAcquisitionParameter(&parameters);
        viewer.SetIntervalMarker(&interval);
        viewer.SetAutoSearchAdapter(&adapter);
    }

    // The first member is destroyed last, so the trace is still there while the objects that hold
    // its address go.
    std::unique_ptr<CWaveform> trace = std::make_unique<CWaveform>();
    CAcquisitionParameter parameters;
    CEventList events;
    CStandardFreeMarker marker;
    CIntervalAnalysisMarker interval;
    CAutoSearchAdapter adapter;
    ValidWorldCaptionViewer viewer;
};

// The application record (on the heap: it is large). The test's slot is
// shown in every place of its first and second normal managers (a step run
// reads the second).
class ValidWorldRecord {
public:
    // Fills all numbered places and the extra one of both managers, so a gram finds this viewer
    // whichever place it reads. The viewer is not owned and must stay alive until another one is
    // shown or the record goes.
    void Show(CNormalWaveformViewer* viewer)
    {
        for (CNormalWaveformManager* manager : {record_->GetNormalManager(), record_->GetSecondNormalManager()}) {
            for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
                manager->SetViewer(n, viewer);
            }
            manager->SetExtraViewer(viewer);
            manager->SetMasterIndex(0, true);
        }
    }
    COtdrFactory* Get() { return record_.get(); }

private:
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
};

// The fixture relies on some of these entries: Acquisition(), Analysis(), Display() and Menu()
// dereference their gram without a check, and OpenMulticoreProject() needs the CalibrateOTDR gram.
inline constexpr GramSlotFill kValidWorldAreas[] = {
    {kAreaFile, GramKind::Valid},    {kAreaMisc, GramKind::Valid},          {kAreaAcquisition, GramKind::Valid},
    {kAreaAnalysis, GramKind::Valid}, {kAreaCalibrateOTDR, GramKind::Valid}, {kAreaDisplay, GramKind::Valid},
    {kAreaMultiFiber, GramKind::Valid}, {kAreaMenu, GramKind::Valid},       {kAreaSchedule, GramKind::Valid},
};

class ValidGramWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is shared by the process, so kinds left by another fixture are removed
        // before this one registers its own.
        ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        // The three recording kinds come after RegisterValidGrams and for the same kind, so that
        // the container builds them in place of the plain Valid grams. The accessors below cast to
        // these types unchecked.
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<RecordingAcquisitionGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<RecordingAnalysisGram>);
        RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<RecordingDisplayGram>);
        validWorldLanguage = "HE";
        SetSystemManagerQuery(nullptr, nullptr, &ReadValidWorldLanguage);
        SetSystemSettingsReader(&settings_);
        rom_ = std::make_unique<CGramOfRom>();
        SetRomContainer(rom_.get());
        record_.Show(&slot_->viewer);
        gram_ = std::make_unique<TestContainer>(areas_);
        gram_->BindApplicationObjects(record_.Get());
        gram_->SetOtdrUnitSpec(&unit_);
    }
    void TearDown() override
    {
        // The container goes first, since its grams use the objects withdrawn below. The
        // factory-defaults pointer is likewise cleared before its object is destroyed, so it never
        // points at freed memory.
        gram_.reset();
        SetRomContainer(nullptr);
        rom_.reset();
        SetSystemSettingsReader(nullptr);
        SetSystemManagerQuery(nullptr, nullptr, nullptr);
        AnalysisDisplayMode.store(0);
        unit_.SetUnitType(1);
        ClearGramKinds();
    }

    RecordingAcquisitionGram& Acquisition()
    {
        // The static cast does not test the type: a fixture that registers another Acquisition
        // kind must derive it from RecordingAcquisitionGram.
        return *static_cast<RecordingAcquisitionGram*>(gram_->GetAcquisitionGram());
    }
    RecordingAnalysisGram& Analysis() { return *static_cast<RecordingAnalysisGram*>(gram_->GetAnalysisGram()); }
    RecordingDisplayGram& Display() { return *static_cast<RecordingDisplayGram*>(gram_->GetDisplayGram()); }
    CMenuBaseGram& Menu() { return *gram_->GetMenuGram(); }
    CWaveform& Trace() { return *slot_->trace; }
    CAcquisitionParameter& Record() { return slot_->parameters; }

    // Builds the container again over the areas (after a fixture registered
    // kinds of its own).
    void RebuildContainer(std::span<const GramSlotFill> areas)
    {
        // The new container is complete before the old one is destroyed. References taken earlier
        // from Acquisition(), Analysis(), Display() or Menu() are dead afterwards and must be
        // fetched again, and the binding has to be repeated for the new grams.
        gram_ = std::make_unique<TestContainer>(areas);
        gram_->BindApplicationObjects(record_.Get());
        gram_->SetOtdrUnitSpec(&unit_);
    }
    // The record's multicore project, fresh, with fibre 1 selected, the
    // project state 1 and a usable OTDR calibration.
    CMulticoreFiberProjectDataBase& OpenMulticoreProject()
    {
        ClearMultiFiberStateBits();
        CMulticoreFiberProjectDataBase& project = *record_.Get()->GetMulticoreProject();
        // The project is initialised before the trace slot receives it, so the fibre is selected
        // on a fresh project. The returned reference belongs to the record, not to the caller.
        project.Initialise("");
        record_.Get()->GetMulticoreTraceSlot()->SetProjectDataBase(&project);
        record_.Get()->GetMulticoreTraceSlot()->SetSelectedFiber(1);
        gram_->GetCalibrateOTDRGram()->SetCalibrationValid(1);
        return project;
    }

    // Dispatches a 16- or 32-bit request on the container.
    int32_t SetThrough(int32_t area, uint16_t function, uint32_t value)
    {
        // The index keeps the request's initial value here, whereas GetThrough sends 255 unless
        // the caller gives another; a function that depends on the index needs a request of its
        // own.
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = area;
        request.function = function;
        request.SetValue32(value);
        return gram_->Dispatch(&request);
    }
    uint32_t GetThrough(int32_t area, uint16_t function, uint16_t index = 255)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationGet;
        request.area = area;
        request.function = function;
        request.index = index;
        // The dispatch result is dropped, so a refused get cannot be told from a get by the
        // returned value alone.
        gram_->Dispatch(&request);
        return request.GetValue32();
    }

    // The areas of the test's container; a fixture may widen them before SetUp.
    std::span<const GramSlotFill> areas_ = kValidWorldAreas;
    ValidWorldSystemSettings settings_;
    COtdrUnitSpec unit_;
    // The slot stands before the record and the container, so it is destroyed after both and the
    // viewer they point to outlives them.
    std::unique_ptr<ValidWorldSlot> slot_ = std::make_unique<ValidWorldSlot>();
    ValidWorldRecord record_;
    std::unique_ptr<CGramOfRom> rom_;
    std::unique_ptr<TestContainer> gram_;
};

} // namespace lumidoc::test
