/*
 * Keeps the request flags in one flat byte array and turns them into a choice of which sequence to
 * run. Raising and clearing both go through WriteRequest, which picks the table or tables, and
 * then WriteTable, which picks the entries. RunNextSequence walks fixed priority rows, takes the
 * first whose flag is set and runs that object from the sequence array. Nothing on this path
 * lowers the flag, so one left raised is chosen again on the next call unless an earlier row is
 * raised too. The constructor fills the array before initialising it, because initialisation
 * passes over empty slots.
 */
#include "app/sequence/SequenceRequestBlock.h"

#include "app/sequence/AverageEndSequences.h"
#include "app/sequence/CommandSequences.h"
#include "app/sequence/GramSequence.h"
#include "app/sequence/LightSourceSequences.h"
#include "app/sequence/MeasurementSequences.h"
#include "app/sequence/PowerMeterSequences.h"
#include "params/GramContainers.h"

#include <iterator>

namespace {

// Where one table lies inside flags_: offset is the position of its entry 0 and size its number of
// entries. Table 3, entry 12 is therefore flags_[74 + 12], byte 86. Each offset is the previous
// offset plus the previous size, and the last table ends at 119 + 20 = 139, the length of flags_,
// so resizing a table means shifting the later offsets and the array with it.
struct RequestTableLayout {
    int32_t offset;
    int32_t size;
};

// Tables 1 to 5 (index 0 unused), stored one after the other.
constexpr RequestTableLayout kRequestTables[SequenceRequestBlock::kTableCount + 1] = {
    {0, 0}, {0, 50}, {50, 24}, {74, 24}, {98, 21}, {119, 20},
};

// Ties one flag, given by table and entry, to the sequence number it selects. The entry and the
// sequence number are separate numberings: entry 7 of table 1 selects kSeqError, which is slot 6.
struct SequencePriority {
    int32_t table;
    int32_t entry;
    int32_t sequence;
};

// Row order is the priority: with entries 2 and 7 of table 1 both raised, the error row is met
// first and the gram sequence waits for a later call. Sequences without a row, such as
// kSeqSelfTest or kSeqFile, are built and can be fetched by number, but no flag selects them.
constexpr SequencePriority kSequencePriorities[] = {
    {1, 7, kSeqError},
    {1, 8, kSeqAcqErrorEnd},
    {3, 12, kSeqOpticalPowerMeterError},
    {1, 10, kSeqRemoteControlRelease},
    {1, 2, kSeqGram},
    {1, 11, kSeqKm5500Function},
    {1, 5, kSeqCalibrate},
    // A power-meter calibration write carries its own request to the
    // power-meter tasks: it goes before the repeat flags that stay raised (a running
    // power monitor raises its next reading after each one), or the write
    // would never reach them.
    {3, 6, kSeqOpticalPowerMeterCalibrate},
    {1, 3, kSeqMenuDisplayRedraw},
    {1, 4, kSeqDraw},
    {1, 9, kSeqPrint},
    {1, 32, kSeqFilePrint},
    {1, 13, kSeqNetwork},
    {1, 16, kSeqFiberScope},
    {1, 17, kSeqFiberScopeCapture},
    {5, 18, kSeqVlsStart},
    {5, 19, kSeqVlsStop},
    {1, 34, kSeqMarker},
    {1, 33, kSeqAnalysis},
    {1, 40, kSeqWarmUpAcquisitionStart},
    {1, 45, kSeqOperationFinAlarm},
    {1, 47, kSeqMultiWavelengthAverage},
    {1, 22, kSeqFiberInUseCheck},
    {1, 24, kSeqPlugCheck},
    {1, 26, kSeqAutoRange},
    {1, 48, kSeqMultiPulseWidthPreparation},
    {1, 19, kSeqAcqAverage},
    {1, 20, kSeqAcqAverageRepeat},
    {1, 28, kSeqAutoEventSearch},
    {1, 35, kSeqEventSearch},
    {1, 30, kSeqFileAutoSave},
    {1, 46, kSeqReroutingFileAutoSave},
    {1, 21, kSeqAcqAverageEnd},
    {1, 18, kSeqAcqRealTime},
    {1, 41, kSeqWarmUpAcquisitionStop},
    {1, 43, kSeqMultiFiberAverageEnd},
    {4, 18, kSeqOlsStart},
    {4, 19, kSeqOlsStop},
    {4, 20, kSeqOlsCalibrateEnd},
    {2, 18, kSeqOpmStart},
    {2, 19, kSeqOpmStop},
    {2, 20, kSeqOpmRepeat},
    {2, 21, kSeqOpmZeroSet},
    {3, 22, kSeqOpticalPowerMeterLogging},
    {3, 23, kSeqOpticalPowerMeterInbound},
    {3, 18, kSeqOpticalPowerMeterStart},
    {3, 19, kSeqOpticalPowerMeterStop},
    {3, 21, kSeqOpticalPowerMeterZeroSet},
};
// Stops the build when a row is added or dropped without this count being changed too; it does not
// check the order or the entries.
static_assert(std::size(kSequencePriorities) == 48);

} // namespace

// The flags are already zero from their member initialiser when the body runs. The owner is kept
// as a plain pointer and is not deleted here, so it has to outlive its use through GetContainer.
SequenceRequestBlock::SequenceRequestBlock(CGram* owner) : owner_(owner)
{
    BuildSequences();
    InitAllSequences();
}

SequenceRequestBlock::~SequenceRequestBlock()
{
    DeleteAllSequences();
}

void SequenceRequestBlock::RaiseSequenceRequest(int32_t index, int32_t table)
{
    WriteRequest(index, table, 1);
}

void SequenceRequestBlock::ClearSequenceRequest(int32_t index, int32_t table)
{
    WriteRequest(index, table, 0);
}

// Tables 1 to 5 are written singly. kAllSequenceTables repeats the write in all five, but only for
// an index up to 17, which lies inside even the smallest table of 20 entries. Zero and negative
// indexes pass that test as well, so a whole-table write can reach every table at once. Any other
// combination is ignored without a report.
void SequenceRequestBlock::WriteRequest(int32_t index, int32_t table, uint8_t value)
{
    if (table >= 1 && table <= kTableCount) {
        WriteTable(table, index, value);
    } else if (table == kAllSequenceTables && index <= kLastCommonEntry) {
        for (int32_t t = 1; t <= kTableCount; ++t) {
            WriteTable(t, index, value);
        }
    }
}

// The sign of the index selects the form of the write: positive for one entry, 0 for the whole
// table, negative for all entries but one. Index -3 gives ~(-3) = 2, so entry 2 keeps its value
// while the others take the new one.
void SequenceRequestBlock::WriteTable(int32_t table, int32_t index, uint8_t value)
{
    const RequestTableLayout layout = kRequestTables[table];
    uint8_t* entries = flags_.data() + layout.offset;
    // Tables touch each other, so this bound keeps a write out of its neighbour: index 24 in table
    // 2 would land on 50 + 24 = 74, which is entry 0 of table 3.
    if (index >= layout.size) {
        return;
    }
    // Entry 0 cannot be written alone, since index 0 means the whole table.
    if (index > 0) {
        entries[index] = value;
        return;
    }
    // 0: the whole table; negative k: all but entry -k-1 (when it is one).
    const int32_t kept = index < 0 ? ~index : -1;
    // For index 0 kept is -1, which matches no i, so every entry is written. The same happens when
    // a negative index names an entry past the end: -60 gives 59, beyond the 21 entries of table
    // 4.
    for (int32_t i = 0; i < layout.size; ++i) {
        if (i != kept) {
            entries[i] = value;
        }
    }
}

// The arguments come as table, then index, the reverse of the raise and clear calls. A table
// number outside 2 to 5 reads table 1, while an index outside the table reads as not raised.
uint8_t SequenceRequestBlock::IsSequenceRequestRaised(int32_t table, int32_t index) const
{
    const RequestTableLayout layout = kRequestTables[table >= 2 && table <= kTableCount ? table : 1];
    if (index < 0 || index >= layout.size) {
        return 0;
    }
    return flags_[layout.offset + index];
}

// The scan ends at the first raised flag even if its slot is empty, for instance after
// DeleteAllSequences; the result is then null and lower rows are not tried.
CSequence* SequenceRequestBlock::SelectNextSequence() const
{
    for (const SequencePriority& row : kSequencePriorities) {
        if (IsSequenceRequestRaised(row.table, row.entry) != 0) {
            return GetSequence(row.sequence);
        }
    }
    return nullptr;
}

// Runs at most one sequence per call, so several raised flags need several calls. The 0 comes back
// whether or not anything ran.
int32_t SequenceRequestBlock::RunNextSequence(const GramFunctionRequest& request)
{
    if (CSequence* sequence = SelectNextSequence()) {
        sequence->Run(request);
    }
    return 0;
}

// The null test is needed because slots 0 and 51 are never filled. Init can run more than once on
// the same object, so each sequence's Init has to bear repetition.
void SequenceRequestBlock::InitAllSequences()
{
    for (const std::unique_ptr<CSequence>& sequence : sequences_) {
        if (sequence != nullptr) {
            sequence->Init();
        }
    }
}

// Leaves every slot null, so later look-ups return null and a second call does nothing.
void SequenceRequestBlock::DeleteAllSequences()
{
    for (std::unique_ptr<CSequence>& sequence : sequences_) {
        sequence.reset();
    }
}

CSequence* SequenceRequestBlock::GetSequence(int32_t number) const
{
    return number >= 0 && number < kSequenceCount ? sequences_[number].get() : nullptr;
}

// The container hands out only the flag interface, so the cast recovers the full block. It gives
// null both for a null pointer and for some other implementation of the interface.
SequenceRequestBlock* SequenceRequestBlock::Of(const CGramOfSeq& container)
{
    return dynamic_cast<SequenceRequestBlock*>(container.GetSequenceRequestBlock());
}

// Each object goes to the slot of its own number, so the order of these lines does not affect
// priority. A new sequence needs a line here, and also a priority row if a flag is to select it.
// Calling this again would replace and destroy the existing objects.
void SequenceRequestBlock::BuildSequences()
{
    auto& s = sequences_;
    s[kSeqGram] = std::make_unique<CGramSequence>(this);
    s[kSeqMenuDisplayRedraw] = std::make_unique<CMenuDisplayRedrawSequence>(this);
    s[kSeqDraw] = std::make_unique<CDrawSequence>(this);
    s[kSeqCalibrate] = std::make_unique<CCalibrateSequence>(this);
    s[kSeqOpticalPowerMeterCalibrate] = std::make_unique<COpticalPowerMeterCalibrateSequence>(this);
    s[kSeqError] = std::make_unique<CErrorSequence>(this);
    s[kSeqPrint] = std::make_unique<CPrintSequence>(this);
    s[kSeqAcqErrorEnd] = std::make_unique<CAcqErrorEndSequence>(this);
    s[kSeqRemoteControlRelease] = std::make_unique<CRemoteControlReleaseSequence>(this);
    s[kSeqNetwork] = std::make_unique<CNetworkSequence>(this);
    s[kSeqSelfTest] = std::make_unique<CSelfTestSequence>(this);
    s[kSeqFile] = std::make_unique<CFileSequence>(this);
    s[kSeqFiberScope] = std::make_unique<CFiberScopeSequence>(this);
    s[kSeqFiberScopeCapture] = std::make_unique<CFiberScopeCaptureSequence>(this);
    s[kSeqAcqRealTime] = std::make_unique<CAcqRealTimeSequence>(this);
    s[kSeqAcqAverage] = std::make_unique<CAcqAverageSequence>(this);
    s[kSeqAcqAverageRepeat] = std::make_unique<CAcqAverageRepeatSequence>(this);
    s[kSeqAcqAverageEnd] = std::make_unique<CAcqAverageEndSequence>(this);
    s[kSeqFiberInUseCheck] = std::make_unique<CFiberInUseCheckSequence>(this);
    s[kSeqFiberInUseCheckEnd] = std::make_unique<CFiberInUseCheckEndSequence>(this);
    s[kSeqPlugCheck] = std::make_unique<CPlugCheckSequence>(this);
    s[kSeqPlugCheckEnd] = std::make_unique<CPlugCheckEndSequence>(this);
    s[kSeqAutoRange] = std::make_unique<CAutoRangeSequence>(this);
    s[kSeqAutoRangeEnd] = std::make_unique<CAutoRangeEndSequence>(this);
    s[kSeqAutoEventSearch] = std::make_unique<CAutoEventSearchSequence>(this);
    s[kSeqAutoEventSearchEnd] = std::make_unique<CAutoEventSearchEndSequence>(this);
    s[kSeqFileAutoSave] = std::make_unique<CFileAutoSaveSequence>(this);
    s[kSeqFileAutoSaveEnd] = std::make_unique<CFileAutoSaveEndSequence>(this);
    s[kSeqFilePrint] = std::make_unique<CFilePrintSequence>(this);
    s[kSeqOperationFinAlarm] = std::make_unique<COperationFinAlarmSequence>(this);
    s[kSeqAnalysis] = std::make_unique<CAnalysisSequence>(this);
    s[kSeqMarker] = std::make_unique<CMarkerSequence>(this);
    s[kSeqEventSearch] = std::make_unique<CEventSearchSequence>(this);
    s[kSeqOpmStart] = std::make_unique<COpmStartSequence>(this);
    s[kSeqOpmStop] = std::make_unique<COpmStopSequence>(this);
    s[kSeqOpmRepeat] = std::make_unique<COpmRepeatSequence>(this);
    s[kSeqOpmZeroSet] = std::make_unique<COpmZeroSetSequence>(this);
    s[kSeqOpticalPowerMeterError] = std::make_unique<COpticalPowerMeterErrorSequence>(this);
    s[kSeqOpticalPowerMeterStart] = std::make_unique<COpticalPowerMeterStartSequence>(this);
    s[kSeqOpticalPowerMeterStop] = std::make_unique<COpticalPowerMeterStopSequence>(this);
    s[kSeqOpticalPowerMeterZeroSet] = std::make_unique<COpticalPowerMeterZeroSetSequence>(this);
    s[kSeqOpticalPowerMeterLogging] = std::make_unique<COpticalPowerMeterLoggingSequence>(this);
    s[kSeqOpticalPowerMeterInbound] = std::make_unique<COpticalPowerMeterInboundSequence>(this);
    s[kSeqOlsStart] = std::make_unique<COlsStartSequence>(this);
    s[kSeqOlsStop] = std::make_unique<COlsStopSequence>(this);
    s[kSeqOlsCalibrateEnd] = std::make_unique<COlsCalibrateEndSequence>(this);
    s[kSeqVlsStart] = std::make_unique<CVlsStartSequence>(this);
    s[kSeqVlsStop] = std::make_unique<CVlsStopSequence>(this);
    s[kSeqWarmUpAcquisitionStart] = std::make_unique<CWarmUpAcquisitionStartSequence>(this);
    s[kSeqWarmUpAcquisitionStop] = std::make_unique<CWarmUpAcquisitionStopSequence>(this);
    s[kSeqMultiFiberAverageEnd] = std::make_unique<CMultiFiberAverageEndSequence>(this);
    s[kSeqMpjFileAutoSave] = std::make_unique<CMpjFileAutoSaveSequence>(this);
    s[kSeqKm5500Function] = std::make_unique<CKm5500FunctionSequence>(this);
    s[kSeqReroutingFileAutoSave] = std::make_unique<CReroutingFileAutoSaveSequence>(this);
    s[kSeqMultiWavelengthAverage] = std::make_unique<CMultiWavelengthAverageSequence>(this);
    s[kSeqMultiPulseWidthPreparation] = std::make_unique<CMultiPulseWidthPreparationSequence>(this);
    s[kSeqMultiPulseWidthPreparationEnd] =
        std::make_unique<CMultiPulseWidthPreparationEndSequence>(this);
}

// The factory returns the block as its interface type, which is why Of has to cast back.
void RegisterSequenceRequestBlock()
{
    SetSequenceRequestBlockFactory([](CGram* owner) -> std::unique_ptr<ISequenceRequestFlags> {
        return std::make_unique<SequenceRequestBlock>(owner);
    });
}
