#include "fileio/sor/TavoBlock.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorVer2.h"
#include "platform/values/FactoryFiber.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kAcquisitionLength = 68;
constexpr uint32_t kAnalysisLength = 170;
constexpr uint32_t kClosingLength = 7;
constexpr uint32_t kSettingsFixedLength = 590;
constexpr uint32_t kBackscatterIndexOffset = 22;
constexpr uint32_t kBackscatterIndexEnd = 24;
// A backscatter coefficient further than this (thousandths of a dB) from the
// factory one for the wavelength is none a fibre has: fibres of one kind lie
// within a few dB of each other (single-mode about -80 dB at 1 ns, graded
// index at 850 nm about -67 dB).
constexpr int32_t kPlausibleBackscatterSpread = 6000;
constexpr int64_t kTavoLevelTop = 65535; // the level position counts down from it

constexpr std::array<uint32_t, 5> kShortClasses = {100000, 200000, 400000, 1000000, 2000000};
constexpr std::array<uint32_t, 14> kLongClasses = {250000,   500000,    1000000,   2550000,   5000000,
                                                   10000000, 20000000,  40000000,  80000000,  160000000,
                                                   240000000, 320000000, 480000000, 640000000};
constexpr std::array<int32_t, 14> kLongFirsts = {250000,   500000,    1000000,   2500000,   5000000,
                                                 10000000, 20000000,  40000000,  80000000,  160000000,
                                                 240000000, 320000000, 480000000, 640000000};
constexpr std::array<int32_t, 18> kCoarseLadder = {500000000, 250000000, 100000000, 50000000, 25000000, 10000000,
                                                   5000000,   2500000,   1000000,   500000,   250000,   100000,
                                                   50000,     25000,     10000,     5000,     2500,     1000};
constexpr std::array<int32_t, 40> kFineLadder = {
    480000000, 320000000, 240000000, 160000000, 120000000, 80000000, 60000000, 40000000, 30000000, 20000000,
    15000000,  10000000,  7500000,   5000000,   3500000,   2500000,  2000000,  1500000,  1000000,  750000,
    500000,    350000,    250000,    200000,    150000,    100000,   75000,    50000,    35000,    25000,
    20000,     15000,     10000,     7500,      5000,      3500,     2500,     2000,     1500,     1000};
// The fine long row of 240,000,000 continues with 180,000,000 in place of 160,000,000.
constexpr int32_t kFineExceptionRow = 240000000;
constexpr int32_t kFineExceptionReplaced = 160000000;
constexpr int32_t kFineExceptionValue = 180000000;

// Reads the settings record field by field, stopping once the bytes taken
// equal the record's own size or the next field would leave the record.
class CSettingsFields {
public:
    CSettingsFields(uint32_t size, uint32_t length) : size_(size), length_(length) {}
    bool Next(uint32_t width)
    {
        if (used_ == size_ || used_ + width > length_) {
            return false;
        }
        used_ += width;
        return true;
    }
    uint32_t Used() const { return used_; }

private:
    uint32_t size_;
    uint32_t length_;
    uint32_t used_ = 4; // the size field itself
};

} // namespace

uint16_t ForeignBackscatterCoefficient(CSorVer2& sor)
{
    const int32_t given = sor.GetFixedParametersBlock()->GetBackscatterCoefficient();
    const int32_t factory = lumidoc::values::NearestFactoryFiber(sor.GetGeneralParametersBlock()->GetNominalWavelength())
                                .backscatter;
    // At a 1 us pulse the backscatter stands 30 dB above its level at 1 ns.
    const int32_t atOneNanosecond = -given * 100;
    const int32_t coefficient = atOneNanosecond + 30000;
    const bool fits = given != 0 && std::abs(coefficient - factory) <= kPlausibleBackscatterSpread;
    sor.SetReplacedBackscatter(given != 0 && !fits ? atOneNanosecond : 0);
    return static_cast<uint16_t>(fits ? -coefficient : -factory);
}

const char* ForeignUserOffsetReference(CSorVer2& sor)
{
    if (sor.GetGeneralParametersBlock()->GetUserOffset() <= 0) {
        return nullptr;
    }
    return sor.GetKeyEventBlockHeader()->GetKeyEventCount() > 0 ? "RefEvent" : "RefPoint";
}

const char* ForeignDistanceReference(CSorVer2& sor)
{
    if (const char* reference = ForeignUserOffsetReference(sor)) {
        return reference;
    }
    if (sor.GetKeyEventBlockHeader()->GetKeyEventCount() == 0) {
        return "RefPoint";
    }
    return sor.GetKeyEventBlock(0)->GetPropagationTime() == 0 ? "RefEvent" : nullptr;
}

namespace {

// The times computed in 64 bits; false when one does not fit the model's 32
// bits (a foreign file that the model cannot hold).
bool TavoModelTimesOf(CSorVer2& sor, CTavoModelTimes& times)
{
    const auto modelTime = [](int32_t fileTime, int32_t& result) {
        const int64_t time = int64_t{fileTime} * 10;
        if (time < INT32_MIN || time > INT32_MAX) {
            return false;
        }
        result = static_cast<int32_t>(time);
        return true;
    };
    const CSorFixedParametersBlock* fixed = sor.GetFixedParametersBlock();
    return modelTime(fixed->GetAcquisitionOffset(), times.acquisitionOffset) &&
           modelTime(fixed->GetAcquisitionRange(), times.acquisitionRange) &&
           modelTime(sor.GetGeneralParametersBlock()->GetUserOffset(), times.userOffset);
}

} // namespace

int32_t CTavoSpecial::ZoomSpanEntry(bool fine, bool shortClasses, uint32_t range, int32_t column)
{
    const uint32_t* classes = shortClasses ? kShortClasses.data() : kLongClasses.data();
    const size_t classCount = shortClasses ? kShortClasses.size() : kLongClasses.size();
    size_t row = 0;
    while (row + 1 < classCount && classes[row] < range) {
        ++row;
    }
    const int32_t first = shortClasses ? static_cast<int32_t>(kShortClasses[row]) : kLongFirsts[row];
    const int32_t columns = fine ? (shortClasses ? 24 : 41) : (shortClasses ? 11 : 19);
    column = std::clamp(column, 0, columns - 1);
    if (column == 0) {
        return first;
    }
    const int32_t* ladder = fine ? kFineLadder.data() : kCoarseLadder.data();
    const size_t ladderSize = fine ? kFineLadder.size() : kCoarseLadder.size();
    int32_t at = 0;
    for (size_t i = 0; i < ladderSize; ++i) {
        if (ladder[i] >= first) {
            continue;
        }
        if (++at == column) {
            const bool exception = fine && !shortClasses && first == kFineExceptionRow &&
                                   ladder[i] == kFineExceptionReplaced;
            return exception ? kFineExceptionValue : ladder[i];
        }
    }
    return 0;
}

uint32_t CTavoSpecial::ReadRecordHeader(CByteReader& in)
{
    in.U16();
    in.U16();
    const uint32_t length = in.U32();
    in.U32();
    in.U16();
    return length;
}

bool CTavoSpecial::ReadAcquisition(CByteReader& in)
{
    if (ReadRecordHeader(in) != kAcquisitionLength) {
        return false;
    }
    in.MoveBy(8);
    in.FixedText(speedText_, 4);
    acquisitionValue_ = in.U16();
    rangeValue_ = in.U32();
    in.MoveBy(4);
    averageCount_ = in.U16();
    cursorPosition_ = in.I32();
    for (int32_t& position : freeMarkerPositions_) {
        position = in.I32();
    }
    in.MoveBy(8);
    for (uint16_t& coefficient : backscatterCoefficients_) {
        coefficient = in.U16();
    }
    return !in.Failed();
}

bool CTavoSpecial::ReadAnalysis(CByteReader& in)
{
    if (ReadRecordHeader(in) != kAnalysisLength) {
        return false;
    }
    in.MoveBy(20);
    viewStartOffset_ = in.U32();
    for (uint16_t& value : viewValues_) {
        value = in.U16();
    }
    in.MoveBy(36);
    levelCount_ = static_cast<int16_t>(in.U16());
    in.MoveBy(60);
    for (uint16_t& level : levelTable_) {
        level = in.U16();
    }
    in.MoveBy(2);
    averageTimeIndex_ = static_cast<int16_t>(in.U16());
    averageUnit_ = in.U16();
    in.MoveBy(8);
    return !in.Failed();
}

bool CTavoSpecial::ReadReference(CByteReader& in)
{
    const uint32_t length = ReadRecordHeader(in);
    if (length < 8 || length % 2 != 0 || !in.HasRoomFor(length, 1)) {
        return false;
    }
    in.U16();
    startReference_ = in.U16();
    in.U16();
    // The further values are not used.
    in.MoveBy(2 + (length - 8));
    return !in.Failed();
}

bool CTavoSpecial::ReadEventValues(CByteReader& in)
{
    const uint32_t length = ReadRecordHeader(in);
    if (length < 10 || (length - 10) % 6 != 0 || !in.HasRoomFor(length, 1)) {
        return false;
    }
    const uint32_t count = (length - 10) / 6;
    for (uint32_t i = 0; i < count; ++i) {
        in.U16();
        const uint32_t value = in.U32();
        if (i < kEventCapacity) {
            eventValues_[i] = value;
        }
    }
    in.MoveBy(10);
    return !in.Failed();
}

bool CTavoSpecial::ReadGroupIndexes(CByteReader& in)
{
    const uint32_t length = ReadRecordHeader(in);
    if (length % 4 != 0 || !in.HasRoomFor(length, 1)) {
        return false;
    }
    const uint32_t count = length / 4;
    groupIndexCount_ = static_cast<int32_t>(std::min<uint32_t>(count, kEventCapacity));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t value = in.U32();
        if (i < kEventCapacity) {
            groupIndexes_[i] = value;
        }
    }
    return !in.Failed();
}

bool CTavoSpecial::ReadSettings(CByteReader& in)
{
    const uint32_t length = ReadRecordHeader(in);
    if (!in.HasRoomFor(length, 1)) {
        return false;
    }
    const size_t start = in.Position();
    const auto finish = [&in, start, length]() {
        in.MoveBy(static_cast<int64_t>(start + length) - static_cast<int64_t>(in.Position()));
        return !in.Failed();
    };
    if (length < 4) {
        return finish();
    }
    const uint32_t settingsSize = in.U32();
    CSettingsFields field(settingsSize, length);
    const auto skip = [&in, &field](uint32_t width, int32_t times) {
        for (int32_t i = 0; i < times; ++i) {
            if (!field.Next(width)) {
                return false;
            }
            in.MoveBy(width);
        }
        return true;
    };
    if (!field.Next(2)) return finish();
    referenceFlag_ = in.U16();
    if (!skip(4, 1) || !field.Next(4)) return finish();
    referenceValue_ = in.I32();
    if (!skip(4, 3) || !skip(8, 1) || !skip(4, 1) || !skip(8, 1) || !skip(2, 2) || !field.Next(4)) return finish();
    in.FixedText(freeMarkerApproximation_, 4);
    if (!skip(4, 12) || !field.Next(4)) return finish();
    eventTableSwitch_ = in.U32();
    if (!field.Next(4)) return finish();
    eventTableThreshold1_ = in.I32();
    if (!field.Next(4)) return finish();
    eventTableThreshold2_ = in.I32();
    if (!field.Next(4)) return finish();
    fiberKind_ = in.U32();
    if (!field.Next(40)) return finish();
    in.FixedText(secondIdText_, 40);
    if (!skip(4, 2) || !field.Next(2)) return finish();
    noiseFlag_ = in.U16();
    if (!field.Next(2)) return finish();
    acquisitionFlag_ = in.U16();
    if (!skip(2, 2) || !field.Next(4)) return finish();
    returnLossThreshold_ = in.I32();
    if (!skip(4, 101) || !skip(4, 2)) return finish();
    // The backscatter index is the low half of the u32 at trailing offset
    // 22; only that half is taken, so the read stays inside 24 bytes.
    if (settingsSize > kSettingsFixedLength && field.Used() == kSettingsFixedLength) {
        const uint32_t trailing = std::min(settingsSize, length) - kSettingsFixedLength;
        if (trailing >= kBackscatterIndexEnd) {
            in.MoveBy(kBackscatterIndexOffset);
            backscatterIndex_ = static_cast<int16_t>(in.U16());
            hasBackscatterIndex_ = 1;
        }
    }
    return finish();
}

bool CTavoSpecial::ReadClosing(CByteReader& in)
{
    if (ReadRecordHeader(in) != kClosingLength) {
        return false;
    }
    in.U16();
    in.U32();
    in.MoveBy(1);
    return !in.Failed();
}

bool CTavoSpecial::Read(CByteReader& in, CSorVer2& sor, uint16_t revision, bool issue2)
{
    revision_ = revision;
    issue2_ = issue2 ? 1 : 0;
    if (issue2) {
        in.MoveBy(13); // the block's name, not checked
    }
    in.MoveBy(8); // four values not used
    const bool read = ReadAcquisition(in) && ReadAnalysis(in) && ReadReference(in) && ReadEventValues(in) &&
                      ReadGroupIndexes(in) && ReadSettings(in) && ReadClosing(in);
    if (!read || in.Failed()) {
        return false;
    }
    if (!TavoModelTimesOf(sor, times_) || !ViewFitsModel(sor)) {
        return false;
    }
    BuildSpecialBlocks(sor);
    return true;
}

bool CTavoSpecial::ViewGiven() const
{
    return viewStartOffset_ != 0 ||
           std::any_of(std::begin(viewValues_), std::end(viewValues_), [](uint16_t v) { return v != 0; });
}

bool CTavoSpecial::ViewFitsModel(CSorVer2& sor) const
{
    if (!ViewGiven()) {
        return true;
    }
    const CSorFixedParametersBlock* fixed = sor.GetFixedParametersBlock();
    const int64_t low = fixed->GetWindowCoordinate(1);
    return int64_t{times_.acquisitionOffset} + viewStartOffset_ / 2 <= INT32_MAX &&
           (issue2_ == 0 || kTavoLevelTop - low <= INT32_MAX);
}

int32_t CTavoSpecial::LargestLevel() const
{
    const int32_t count = std::min<int32_t>(levelCount_, kLevelTableSize);
    int32_t largest = 0;
    for (int32_t i = 0; i < count; ++i) {
        largest = std::max<int32_t>(largest, levelTable_[i]);
    }
    return largest;
}

void CTavoSpecial::BuildSpecialBlocks(CSorVer2& sor) const
{
    const int32_t offset10 = times_.acquisitionOffset;
    CSorQuentaraSpecialBlock* special = sor.GetSpecialBlock();
    const CSorFixedParametersBlock* fixed = sor.GetFixedParametersBlock();
    const int32_t step = static_cast<int32_t>(fixed->GetDataSpacing() / 10000.0 * 10);
    const int32_t pointCount = sor.GetDataPointsBlock()->GetDataPointCount();
    const auto index = [offset10, step](int32_t position) { return lumidoc::values::PositionToSampleIndex(offset10, step, position); };
    const bool odd = (revision_ & 1) != 0;

    CSorQuentaraSpecialMiscParametersBlock* misc = special->GetMiscParametersBlock();
    misc->SetName("MiscParams");
    misc->SetInstrumentVariant(odd ? "WorldWide" : "Standard");
    misc->SetFiberTypeText(fiberKind_ != 0 ? "GI" : "SM");
    misc->SetSecondIdText(secondIdText_);

    CSorQuentaraSpecialAnalysisParametersBlock* analysis = special->GetAnalysisParametersBlock();
    analysis->SetName("AnalysisParams");
    const bool allEqual = std::all_of(std::begin(backscatterCoefficients_), std::end(backscatterCoefficients_),
                                      [this](uint16_t value) { return value == backscatterCoefficients_[0]; });
    if (hasBackscatterIndex_ != 0 && backscatterIndex_ >= 0 && backscatterIndex_ < 4) {
        analysis->SetBackscatterCoefficient(backscatterCoefficients_[backscatterIndex_]);
    } else if (allEqual) {
        analysis->SetBackscatterCoefficient(backscatterCoefficients_[0]);
    } else {
        analysis->SetBackscatterCoefficient(ForeignBackscatterCoefficient(sor));
    }
    analysis->SetLevelLimit(levelCount_ == 0 ? 46241 : LargestLevel() + 34124);
    analysis->SetAnalysisLevel(levelCount_ != 0 ? 21122 : 33164);
    analysis->SetReturnLossThreshold(returnLossThreshold_);
    analysis->SetEventTableEnabled(static_cast<uint16_t>(eventTableSwitch_ & 0xFFFF));
    analysis->SetEventTableThreshold1(eventTableThreshold1_);
    analysis->SetEventTableThreshold2(eventTableThreshold2_);
    if (const char* reference = ForeignUserOffsetReference(sor)) {
        analysis->SetDistanceReference(reference);
    } else if (sor.GetKeyEventBlockHeader()->GetKeyEventCount() > 0) {
        analysis->SetDistanceReference("StartPoint");
        analysis->SetReferenceValue(referenceFlag_ == 0 && referenceValue_ == 0 ? startReference_ : referenceValue_);
    } else {
        analysis->SetDistanceReference("OFF");
    }
    analysis->SetHasCursor(cursorPosition_ != -1 ? 1 : 0);
    if (cursorPosition_ != -1) {
        const int32_t cursor = index(cursorPosition_ / 2);
        analysis->SetCursorPoint(cursor > pointCount ? 0 : cursor);
    }
    analysis->SetFreeMarkerApproximation(freeMarkerApproximation_);
    const bool anyMarker = std::any_of(std::begin(freeMarkerPositions_), std::end(freeMarkerPositions_),
                                       [](int32_t position) { return position != -1; });
    analysis->SetHasFreeMarkerPoints(anyMarker && !odd ? 1 : 0);
    if (anyMarker && !odd) {
        for (int32_t i = 0; i < 6; ++i) {
            analysis->SetFreeMarkerPoint(i, -1);
        }
        for (int32_t i = 0; i < 6; ++i) {
            if (freeMarkerPositions_[i] != -1) {
                const int32_t marker = index(freeMarkerPositions_[i] / 2);
                analysis->SetFreeMarkerPoint(i, marker > pointCount ? -1 : marker);
            }
        }
    }

    CSorQuentaraSpecialEventParametersBlock* events = special->GetEventParametersBlock();
    events->SetName("EventParams");
    events->SetEventCount(groupIndexCount_);
    for (int32_t i = 0; i < groupIndexCount_; ++i) {
        events->SetEventGroupIndex(i, static_cast<int32_t>(groupIndexes_[i] / 10));
        events->SetEventValueA(i, static_cast<int32_t>(eventValues_[i]));
    }

    CSorQuentaraSpecialAcquisitionParametersBlock* acq = special->GetAcquisitionParametersBlock();
    acq->SetName("AcqParams");
    acq->SetMeasurementMode("Average");
    acq->SetSpeedMode(std::strcmp(speedText_, "OFF") == 0 ? "HighSpeed" : "Normal");
    acq->SetAcqFlag1(0);
    acq->SetAcqFlag2(0);
    acq->SetAcqFlag3(0);
    acq->SetAcqFlag5(0);
    acq->SetAcqValue1(acquisitionValue_);
    acq->SetAcqFlag4(acquisitionFlag_ != 0 ? 1 : 0);
    acq->SetAverageUnit(averageUnit_ != 0 ? "Time" : "Index");
    char countCode[8] = {};
    std::snprintf(countCode, sizeof countCode, "%d", static_cast<int16_t>(averageCount_));
    acq->SetAverageCountCode(countCode);
    acq->SetAverageTimeCode(CSorQuentaraSpecialAcquisitionParametersBlock::IndexToAverageTimeCode(averageTimeIndex_ + 4));

    CSorQuentaraSpecialViewParametersBlock* view = special->GetViewParametersBlock();
    view->SetName("ViewParams");
    view->SetLevelRange(levelCount_ == 0 ? 40000 : LargestLevel() + 40000);
    if (ViewGiven()) {
        view->SetStartPoint(index(static_cast<int32_t>(int64_t{offset10} + viewStartOffset_ / 2)));
        const bool shortClasses = int64_t{fixed->GetAcquisitionRange()} * 20 == 2000000;
        view->SetZoomSpan(ZoomSpanEntry(odd, shortClasses, rangeValue_, viewValues_[3]) / 100);
        if (issue2_ != 0) {
            // In 64 bits; ViewFitsModel has proven that the results fit.
            const int64_t low = fixed->GetWindowCoordinate(1);
            const int64_t high = fixed->GetWindowCoordinate(3);
            view->SetLevelPosition(static_cast<int32_t>(kTavoLevelTop - low));
            view->SetLevelScale(static_cast<int32_t>((high - low) / 8));
        }
    }

    special->GetSystemParametersBlock()->SetName("SystemParams");
    CSorQuentaraSpecialSetupParametersBlock* setup = special->GetSetupParametersBlock();
    setup->SetName("SetupParams");
    setup->SetPointCount(pointCount);
}
