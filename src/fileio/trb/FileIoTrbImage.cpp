// The SOR image of a TRB file, built from the reader's section fields.

#include "fileio/sor/FileIoSor.h"
#include "fileio/trb/FileIoTrb.h"
#include "fileio/NoiseStep.h"
#include "fileio/sor/SorVer2.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Added to the largest level table entry. The sum can pass 16 bits (65535 + 34124 = 99659), so the
// level limit is kept as int32_t.
constexpr int32_t kTrbLevelLimitAddend = 34124;
constexpr int32_t kTrbLevelLimitWithoutTable = 46241;
constexpr int32_t kTrbAnalysisLevel = 21122;
constexpr int32_t kTrbAnalysisLevelWithoutTable = 33164;
constexpr int32_t kTrbViewLevelRange = 40000;
constexpr int32_t kTrbWholeRangeOfRowZero = 2000000;
constexpr int32_t kTrbPointCountOfRowOne = 5000;
constexpr uint32_t kTrbRowSelectorLimit = 5000000;

// The zoom rows hold divisors of the acquisition range. BuildViewBlock picks the row, then the
// column, and must check the column against that row's own length because the rows differ in size.
constexpr int32_t kTrbZoomRow0[] = {1, 2, 4, 8, 20, 40};
constexpr int32_t kTrbZoomRow12[] = {1, 2, 5, 10, 20, 50, 100};
constexpr int32_t kTrbZoomRow3[] = {1, 2, 4, 8, 20, 40, 80, 200, 400};
// Stored divided by 8, so index 0 gives 7500 and index 5 gives 200.
constexpr int32_t kTrbLevelScales[] = {60000, 40000, 16000, 8000, 4000, 1600};
// Indexed by the file's averaging time index, 0 to 10. The repeated texts are needed: indexes 3
// and 4 both mean "1min", and 9 and 10 both mean "30min".
constexpr const char* kTrbAveragingTimeCodes[] = {"10sec", "20sec", "30sec", "1min",  "1min", "3min",
                                                  "5min",  "10min", "20min", "30min", "30min"};

// Band numbers of the TRB band rule (w: wavelength in 0.1 nm, m: model code).
int32_t TrbGroupIndexBand(uint16_t m, int32_t w)
{
    // Unknown models fall back to band 0, the entry PickBandGroupIndex also uses when the picked
    // one is 0.
    if (m > 13) {
        return 0;
    }
    switch (m) {
    // The upper limits are inclusive: 13000 is still band 1, 13001 is band 2.
    case 3: return w < 8501 ? 0 : w > 13000 ? 2 : 1;
    case 4:
    case 5:
    case 10:
    case 11: return w < 16501 ? 0 : 1;
    case 6: return w <= 15500 ? 0 : w > 16250 ? 2 : 1;
    // Wavelengths on either side of the two bands share band 0: 13100 and 16251 both give 0, 13101
    // gives 1 and 15501 gives 2.
    case 8: return w < 13101 || w > 16250 ? 0 : w > 15500 ? 2 : 1;
    case 12: return w < 13831 ? 0 : 1;
    case 13: return w < 13101 || w > 15500 ? 0 : w > 13830 ? 2 : 1;
    default: return w < 13101 ? 0 : w > 15500 ? 2 : 1;
    }
}

// Matches the group index bands except for models 8 and 13. There a wavelength above the last band
// gets its own band 3 instead of returning to band 0, so the backscatter table needs four entries.
int32_t TrbBackscatterBand(uint16_t m, int32_t w)
{
    if (m > 13) {
        return 0;
    }
    switch (m) {
    case 3: return w < 8501 ? 0 : w <= 13000 ? 1 : 2;
    case 4:
    case 5:
    case 10:
    case 11: return w < 16501 ? 0 : 1;
    case 6: return w < 15501 ? 0 : w <= 16250 ? 1 : 2;
    case 8: return w < 13101 ? 0 : w <= 15500 ? 1 : w > 16250 ? 3 : 2;
    case 12: return w < 13831 ? 0 : 1;
    case 13: return w < 13101 ? 0 : w <= 13830 ? 1 : w > 15500 ? 3 : 2;
    default: return w < 13101 ? 0 : w <= 15500 ? 1 : 2;
    }
}

// Only these two exact values match; 13100, for example, counts as single-mode in BuildMiscBlock.
bool TrbIsGradedIndexWavelength(uint16_t wavelength)
{
    return wavelength == 8500 || wavelength == 13000;
}

} // namespace

// A zero entry means the band has no value of its own, and the entry of band 0 stands in. The
// result is 0 only when band 0 is zero as well.
uint32_t CFileIoTrb::PickBandGroupIndex() const
{
    const uint32_t* g = analysis_.groupIndexes;
    const uint32_t picked = g[TrbGroupIndexBand(analysis_.modelCode, acquisition_.wavelength)];
    return picked != 0 ? picked : g[0];
}

// Uses the same fallback to band 0 as the group index, but with the band rule for backscatter. The
// value is the file's own; BuildFixedBlock converts it while BuildAnalysisBlock stores it as it
// is.
uint16_t CFileIoTrb::PickBandBackscatter() const
{
    const uint16_t* b = acquisition_.backscatter;
    const uint16_t picked = b[TrbBackscatterBand(analysis_.modelCode, acquisition_.wavelength)];
    return picked != 0 ? picked : b[0];
}

// The block counts as absent only when the event count is -1 and both end points are 0. A count of
// -1 with a non-zero start or end point still produces events.
bool CFileIoTrb::HasEventBlock() const
{
    return eventCount_ != -1 || startPoint_ != 0 || endPoint_ != 0;
}

// Works on half the file's position unit, hence offset / 2. Callers divide the result by 10 to
// reach the scale of the SOR times, which are the file's positions / 20.
int32_t CFileIoTrb::PointToPosition(int32_t index) const
{
    return lumidoc::values::SampleIndexToPosition(acquisition_.offset / 2, acquisition_.interval / 20, index);
}

// Takes a position in the file's own unit, such as the reference, the cursor or a marker, and
// halves it to match the halved offset. A result of PointToPosition is already halved and must not
// be passed here.
int32_t CFileIoTrb::PositionToPoint(int32_t position) const
{
    return lumidoc::values::PositionToSampleIndex(acquisition_.offset / 2, acquisition_.interval / 20, position / 2);
}

// An empty table gives 0, because max_element would return the end of the range, which must not be
// read.
int32_t CFileIoTrb::GetLevelTableMaximum() const
{
    const uint16_t* table = analysis_.levelTable;
    return analysis_.levelTableCount == 0 ? 0 : *std::max_element(table, table + analysis_.levelTableCount);
}

// The order matters: the special blocks read values back from the general, fixed and data points
// blocks, so those must be filled first. The general, fixed and analysis steps are virtual, and a
// derived reader can correct their results before they are read back.
void CFileIoTrb::BuildSorImage(CSorVer2& sor)
{
    BuildGeneralBlock(sor);
    BuildSupplierBlock(sor);
    BuildFixedBlock(sor);
    BuildKeyEventBlocks(sor);
    BuildDataPointsBlock(sor);
    BuildSpecialBlocks(sor);
    // The map as the SOR reader leaves it after reading a file.
    LayOutSorMap(sor, false, true);
}

void CFileIoTrb::BuildGeneralBlock(CSorVer2& sor)
{
    CSorGeneralParametersBlock& general = *sor.GetGeneralParametersBlock();
    general.SetLanguageCode(analysis_.languageCode);
    general.SetCableId(ident_.cableId);
    general.SetFiberId(ident_.fiberId);
    general.SetFiberType(TrbIsGradedIndexWavelength(acquisition_.wavelength) ? 651 : 652);
    // The wavelength is in 0.1 nm, so 15500 becomes 1550. The fixed block keeps the finer unit.
    general.SetNominalWavelength(static_cast<uint16_t>(acquisition_.wavelength / 10));
    general.SetOriginatingLocation(ident_.originatingLocation);
    general.SetTerminatingLocation(ident_.terminatingLocation);
    general.SetCableCode(ident_.cableCode);
    general.SetCurrentDataFlag(ident_.currentDataFlag);
    // Same scale as the reference event's propagation time in BuildKeyEventBlocks, so the two
    // agree.
    general.SetUserOffset(acquisition_.reference / 20);
    general.SetUserOffsetDistance(0);
    general.SetOperator(setup_.operatorText);
    general.SetComment(ident_.comment);
}

void CFileIoTrb::BuildSupplierBlock(CSorVer2& sor)
{
    CSorSupplierParametersBlock& supplier = *sor.GetSupplierParametersBlock();
    // The maker's own file: the load's maker test must recognise it.
    supplier.SetSupplierName(kSorMakerCompanyName);
    supplier.SetMainframeId(ident_.mainframeId);
    supplier.SetOpticalModuleId(ident_.opticalModuleId);
    supplier.SetSoftwareRevision(ident_.softwareRevision);
    // Room for any 32-bit number: at most 11 characters with the sign, plus the terminator.
    // Shorter numbers are padded, so 1234 becomes "00001234".
    char serial[16];
    std::snprintf(serial, sizeof serial, "%08d", static_cast<int32_t>(ident_.mainframeSerialNumber));
    supplier.SetMainframeSerialNumber(serial);
    std::snprintf(serial, sizeof serial, "%08d", static_cast<int32_t>(ident_.opticalModuleSerialNumber));
    supplier.SetOpticalModuleSerialNumber(serial);
}

void CFileIoTrb::BuildFixedBlock(CSorVer2& sor)
{
    static constexpr const char* kUnits[] = {"Km", "Mi", "Kf"};
    const AcquisitionSection& a = acquisition_;
    CSorFixedParametersBlock& fixed = *sor.GetFixedParametersBlock();
    fixed.SetDateTimeStamp(analysis_.dateTime);
    // A unit index above 2 leaves the block's unit as it was.
    if (setup_.distanceUnit < std::size(kUnits)) {
        fixed.SetUnitsOfDistance(kUnits[setup_.distanceUnit]);
    }
    fixed.SetActualWavelength(a.wavelength);
    // BuildViewBlock reads this value back and multiplies it by 10, so the divisor here and the
    // factor there belong together.
    fixed.SetAcquisitionOffset(a.offset / 20);
    fixed.SetAcquisitionOffsetDistance(0);
    fixed.SetPulseWidthCount(1);
    fixed.SetPulseWidth(a.pulseWidth);
    // Dividing by 200.0 keeps the fraction until the final cast: an interval of 50 gives 0.25 and
    // then 2500, where an integer division would give 0.
    fixed.SetDataSpacing(static_cast<int32_t>(a.interval / 200.0 * 10000));
    fixed.SetDataPointCount(a.pointCount);
    fixed.SetGroupIndex(static_cast<int32_t>(PickBandGroupIndex() / 10));
    // The file's 5000 becomes 50 + 300 = 350. Even 65535 gives only 955, so the cast loses
    // nothing.
    fixed.SetBackscatterCoefficient(static_cast<uint16_t>(PickBandBackscatter() / 100 + 300));
    fixed.SetAverageCount(static_cast<int32_t>(analysis_.averages));
    fixed.SetAveragingTime(static_cast<uint16_t>((analysis_.averagingTime & 0xFFFFu) * 10));
    fixed.SetAcquisitionRange(a.range / 20);
    fixed.SetAcquisitionRangeDistance(a.range / 100000);
    fixed.SetFrontPanelOffset(0);
    fixed.SetNoiseFloorLevel(65535);
    fixed.SetNoiseFloorScaleFactor(1000);
    fixed.SetPowerOffsetFirstPoint(a.powerOffset);
    fixed.SetLossThreshold(a.lossThreshold);
    // The field has 16 bits, so larger thresholds are held at 65535. BuildAnalysisBlock stores the
    // value without this limit.
    fixed.SetReflectanceThreshold(static_cast<uint16_t>(std::min<uint32_t>(a.returnLossThreshold, 65535)));
    fixed.SetEndOfFiberThreshold(a.endOfFiberThreshold);
    fixed.SetTraceType("ST");
    static constexpr int32_t kWindow[] = {0, 15535, 0, 65535};
    for (int32_t i = 0; i < 4; ++i) {
        fixed.SetWindowCoordinate(i, kWindow[i]);
    }
}

// Writes an optional reference event, then the n records, then the closing event, numbered from 0.
// With a reference event and 3 records the numbers run from 0 to 4 and the count is 5. Without an
// event block the key events and their header stay untouched.
void CFileIoTrb::BuildKeyEventBlocks(CSorVer2& sor)
{
    if (!HasEventBlock()) {
        return;
    }
    const int32_t n = GetEventRecordCount();
    const int32_t r = GetReferenceTime();
    const char* technique = std::strcmp(acquisition_.approximation, "LSA") == 0 ? "LS" : "2P";
    // Gives a point's time relative to the reference time. The reference event itself is stored
    // without this subtraction.
    const auto time = [this, r](int32_t point) { return PointToPosition(point) / 10 - r; };
    // The reading refused a file whose key events would not all fit.
    uint32_t k = 0;
    // Hands out the next key event block with its number and technique set. As k is both the next
    // number and the final count, this must be called exactly once per event.
    const auto next = [&sor, &k, technique]() {
        CSorKeyEventBlock* event = sor.GetKeyEventBlock(k);
        event->SetEventNumber(static_cast<uint16_t>(k));
        event->SetLossMeasurementTechnique(technique);
        ++k;
        return event;
    };
    // A derived reader can switch this event off; the first record then gets number 0.
    if (UsesReferenceEvent()) {
        CSorKeyEventBlock* event = next();
        event->SetPropagationTime(acquisition_.reference / 20);
        for (int32_t m = 0; m < 4; ++m) {
            event->SetMarkerLocation(m, 0);
        }
    }
    for (int32_t j = 0; j < n; ++j) {
        const EventRecord& record = events_[j];
        CSorKeyEventBlock* event = next();
        event->SetPropagationTime(time(record.eventPoint));
        event->SetMarkerLocation(0, time(record.marker0));
        // The record has no marker 1 of its own; the event point takes that place.
        event->SetMarkerLocation(1, time(record.eventPoint));
        event->SetMarkerLocation(2, time(record.marker2));
        event->SetMarkerLocation(3, time(record.marker3));
        event->SetComment(comments_[j]);
    }
    CSorKeyEventBlock* end = next();
    end->SetPropagationTime(time(endPoint_));
    // A full table has no comment left for its end.
    if (n < kEventCapacity) {
        end->SetComment(comments_[n]);
    }
    // Must follow the last next() call, so that the count includes the reference and closing
    // events.
    sor.GetKeyEventBlockHeader()->SetKeyEventCount(static_cast<uint16_t>(k));
}

// Smooths the points if asked, inverts them and hands them to the block. Smoothing has to come
// first because it works on the file's values, not on the inverted ones. Both steps write into
// points_, so after this call it holds image values and no longer those read from the file.
void CFileIoTrb::BuildDataPointsBlock(CSorVer2& sor)
{
    const int32_t count = acquisition_.pointCount;
    CSorDataPointsBlock& block = *sor.GetDataPointsBlock();
    block.SetDataPointCount(count);
    block.SetScaledPointCount(count);
    block.SetScaleFactor(1000);
    if (setup_.noiseStepFlag == 1) {
        std::copy(points_, points_ + count, noiseWork_);
        // Smoothing is given the reference point as its start, or the first point when there is no
        // reference.
        const int32_t start = HasReference() ? PositionToPoint(acquisition_.reference) : 0;
        SmoothTraceNoise(acquisition_.pulseWidth, acquisition_.range / 2, acquisition_.offset / 2,
                         acquisition_.interval / 2, start, count, GetNoiseStepMode(), noiseWork_);
        for (int32_t i = 0; i < count; ++i) {
            points_[i] = static_cast<uint16_t>(noiseWork_[i]);
        }
    }
    // The image counts levels the other way round: 0 becomes 65535 and 20000 becomes 45535.
    for (int32_t i = 0; i < count; ++i) {
        points_[i] = static_cast<uint16_t>(65535 - points_[i]);
    }
    // The points past the count keep the image's 65535.
    block.SetPoints(points_, static_cast<size_t>(count) * sizeof points_[0]);
}

// The fibre text follows the wavelength test alone. A derived reader that changes the fibre type
// in the general block does not change this text.
void CFileIoTrb::BuildMiscBlock(CSorVer2& sor)
{
    CSorQuentaraSpecialMiscParametersBlock& misc = *sor.GetSpecialBlock()->GetMiscParametersBlock();
    misc.SetInstrumentVariant("Standard");
    misc.SetFiberTypeText(TrbIsGradedIndexWavelength(acquisition_.wavelength) ? "GI" : "SM");
    misc.SetSecondIdText(" ");
}

void CFileIoTrb::BuildAnalysisBlock(CSorVer2& sor)
{
    const AcquisitionSection& a = acquisition_;
    const bool table = analysis_.levelTableCount != 0;
    CSorQuentaraSpecialAnalysisParametersBlock& block = *sor.GetSpecialBlock()->GetAnalysisParametersBlock();
    block.SetBackscatterCoefficient(PickBandBackscatter());
    // A largest entry of 6000 gives 40124. Without a table the fixed limit applies, since the
    // maximum of 0 would carry no information.
    block.SetLevelLimit(table ? GetLevelTableMaximum() + kTrbLevelLimitAddend : kTrbLevelLimitWithoutTable);
    block.SetAnalysisLevel(table ? kTrbAnalysisLevel : kTrbAnalysisLevelWithoutTable);
    block.SetReturnLossThreshold(static_cast<int32_t>(a.returnLossThreshold));
    // The reference text depends on both the events and the reference: "RefPoint" or "OFF" without
    // events, "RefEvent" or "StartPoint" with them. Only "StartPoint" needs a reference value, so
    // the other cases leave that field alone.
    if (!HasEventBlock()) {
        block.SetDistanceReference(HasReference() ? "RefPoint" : "OFF");
    } else if (!HasReference()) {
        block.SetDistanceReference("StartPoint");
        block.SetReferenceValue(startPoint_);
    } else {
        block.SetDistanceReference("RefEvent");
    }
    // The flag tells whether a cursor exists. The point cannot, as a cursor beyond the trace is
    // also stored as 0, a valid point.
    block.SetHasCursor(a.cursor != -1 ? 1 : 0);
    const int32_t cursor = PositionToPoint(a.cursor);
    block.SetCursorPoint(cursor < a.pointCount ? cursor : 0);
    block.SetEventTableApproximation(a.approximation);
    bool anyMarker = false;
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t position = a.freeMarkers[i];
        anyMarker = anyMarker || position != -1;
        // The file's -1 marks an unused marker and must not be converted as a position. Markers at
        // or past the point count are stored as -1 too.
        const int32_t point = position == -1 ? -1 : PositionToPoint(position);
        block.SetFreeMarkerPoint(i, point < a.pointCount ? point : -1);
    }
    block.SetHasFreeMarkerPoints(anyMarker ? 1 : 0);
}

void CFileIoTrb::BuildEventBlock(CSorVer2& sor)
{
    if (!HasEventBlock()) {
        return;
    }
    CSorQuentaraSpecialEventParametersBlock& block = *sor.GetSpecialBlock()->GetEventParametersBlock();
    const int32_t n = GetEventRecordCount();
    // Counts the records plus one closing entry, and never less than one: 3 records give 4, none
    // gives 1.
    const int32_t count = n < 1 ? 1 : n + 1;
    block.SetEventCount(count);
    // With a full table the count is one above the capacity, so the loop needs its second limit.
    for (int32_t i = 0; i < count && i < kEventCapacity; ++i) {
        block.SetEventGroupIndex(i, static_cast<int32_t>(eventGroupIndexes_[i] / 10));
    }
}

void CFileIoTrb::BuildAcquisitionBlock(CSorVer2& sor)
{
    CSorQuentaraSpecialAcquisitionParametersBlock& block = *sor.GetSpecialBlock()->GetAcquisitionParametersBlock();
    block.SetMeasurementMode("Average");
    block.SetSpeedMode(std::strcmp(acquisition_.speedText, "OFF") == 0 ? "HighSpeed" : "Normal");
    // The flag bytes keep the 0 of the initialised image.
    block.SetAcqValue1(acquisition_.powerOffset);
    block.SetAcqFlag4(setup_.acquisitionFlag4 != 0 ? 1 : 0);
    const uint16_t unit = analysis_.averagingUnit;
    // Units 0 and 2 count as an index; any other value counts as a time.
    block.SetAverageUnit(unit == 0 || unit == 2 ? "Index" : "Time");
    char countCode[8];
    // A count of more than seven characters is cut to fit the buffer.
    std::snprintf(countCode, sizeof countCode, "%d", acquisition_.averagingCount);
    block.SetAverageCountCode(countCode);
    const uint16_t timeIndex = analysis_.averagingTimeIndex;
    // An index above 10 has no code and becomes "Unknown".
    block.SetAverageTimeCode(timeIndex < std::size(kTrbAveragingTimeCodes) ? kTrbAveragingTimeCodes[timeIndex]
                                                                           : "Unknown");
}

void CFileIoTrb::BuildViewBlock(CSorVer2& sor)
{
    const AcquisitionSection& a = acquisition_;
    const AnalysisSection& s = analysis_;
    CSorQuentaraSpecialViewParametersBlock& view = *sor.GetSpecialBlock()->GetViewParametersBlock();
    // Without a level table the maximum is 0 and the range is 40000.
    view.SetLevelRange(GetLevelTableMaximum() + kTrbViewLevelRange);
    // Uses the offset as stored in the fixed block, which must already be filled. The stored value
    // has lost its remainder: an offset of 1230 is stored as 61 and counts as 610 here, not 615.
    const int32_t fileOffset = sor.GetFixedParametersBlock()->GetAcquisitionOffset();
    view.SetStartPoint(lumidoc::values::PositionToSampleIndex(a.offset / 2, a.interval / 20,
                                                              fileOffset * 10 + s.viewStart / 2));
    // The longest row is the default. An exact match of the whole range is tested first and wins
    // over the point count and the selector.
    const int32_t* row = kTrbZoomRow3;
    size_t rowLength = std::size(kTrbZoomRow3);
    if (a.range == kTrbWholeRangeOfRowZero) {
        row = kTrbZoomRow0;
        rowLength = std::size(kTrbZoomRow0);
    } else if (a.pointCount == kTrbPointCountOfRowOne || a.zoomRowSelector <= kTrbRowSelectorLimit) {
        row = kTrbZoomRow12;
        rowLength = std::size(kTrbZoomRow12);
    }
    // A zoom step off its row leaves the image's zoom span.
    const size_t column = size_t{s.zoomStep} + (s.zoomStep == s.zoomStepLimit ? s.zoomStepAddend : 0);
    if (column < rowLength) {
        // A range of 1000000 with column 2 of kTrbZoomRow12 has divisor 5 and gives a span of
        // 2000.
        view.SetZoomSpan(a.range / row[column] / 100);
    }
    view.SetLevelPosition(a.levelPosition);
    // A scale index off the table leaves the image's level scale.
    if (s.levelScaleIndex < std::size(kTrbLevelScales)) {
        view.SetLevelScale(kTrbLevelScales[s.levelScaleIndex] / 8);
    }
}

void CFileIoTrb::BuildSetupBlock(CSorVer2& sor)
{
    // Reads the count from the data points block, so BuildDataPointsBlock must have run.
    sor.GetSpecialBlock()->GetSetupParametersBlock()->SetPointCount(sor.GetDataPointsBlock()->GetDataPointCount());
}

void CFileIoTrb::BuildSpecialBlocks(CSorVer2& sor)
{
    BuildMiscBlock(sor);
    BuildAnalysisBlock(sor);
    BuildEventBlock(sor);
    BuildAcquisitionBlock(sor);
    BuildViewBlock(sor);
    // The system sub-block keeps the initialised image's values.
    BuildSetupBlock(sor);
    CSorQuentaraSpecialBlock& special = *sor.GetSpecialBlock();
    CSorQuentaraSpecialMultiAcquisitionParametersBlock& multiAcq = *special.GetMultiAcquisitionParametersBlock();
    // Entry 0 repeats values from the finished blocks instead of the file's sections. Corrections
    // made by a derived reader therefore arrive here too, provided BuildAnalysisBlock has already
    // run.
    multiAcq.SetWavelength(0, sor.GetGeneralParametersBlock()->GetNominalWavelength());
    multiAcq.SetGroupIndex(0, sor.GetFixedParametersBlock()->GetGroupIndex());
    multiAcq.SetBackscatterCoefficient(0, special.GetAnalysisParametersBlock()->GetBackscatterCoefficient());
    multiAcq.SetWavelengthCount(1);
}
