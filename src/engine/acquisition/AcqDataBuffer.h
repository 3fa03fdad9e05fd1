#pragma once
// The acquisition data buffer: where the OTDR acquisition collects the summed
// samples the hardware delivers (one total-average buffer, or seven division
// buffers measured with rising gain offsets), turns them into the 16-bit trace
// the instrument shows (levels in thousandths of a dB on the one-way 5 log10
// scale), smooths it, and judges it (fibre end, distance range, event
// positions).
//
// One object of about 20 MB, built once on the heap; nothing is allocated
// after construction. Only the acquisition task uses it, one call at a time.
// Its allocation hands out zeroed memory (calloc: fresh pages for a block this
// large), which the large arrays keep until written, so building the buffer
// touches none of them; it is never built on the stack.
//
// Sums are unsigned 32-bit and saturate at 4,294,967,295; every level stored
// in 16 bits is clipped to 0 ... 65,534 (65,535 is the trace model's
// no-value word).

#include "analysis/filters/AcquisitionDataFilter.h"
#include "analysis/markers/AutoSearchEventMarker.h"
#include "analysis/search/EndSearch.h"

#include <array>
#include <cstdint>
#include <span>

class CAcquisitionRecord;
class CGram;
class IAcqDataBufferContext;
struct AcqBaselineCorrectionRow;

// One division of divided averaging. The sums and the trace are not
// initialised: a record value-initialised ({}) or in the data buffer's zeroed
// memory reads 0 in them.
struct AcqDivisionRecord {
    static constexpr int32_t kMaxPoints = 256000;
    static constexpr int32_t kNoiseValues = 2048;

    int32_t pointCount = 0; // 0: no data yet
    std::array<uint32_t, kMaxPoints> sums;
    std::array<uint32_t, kNoiseValues> noise{};
    std::array<uint16_t, kMaxPoints> trace; // the division in levels
    uint8_t converted = 0;
    int32_t referenceLevel = 0; // points at or above it are taken from this division
    uint32_t noiseMedian = 0;
    uint32_t noiseMaximum = 0;
    int32_t gainOffset = 0; // added when merged; 0 for division 0
    int32_t shotCount = 0;
    int32_t levelOffset = 0; // added by the conversion
    int32_t driftCoefficient = 0; // 0: constant baseline
    uint8_t adjustmentSet = 0;
    int32_t adjustment = 0; // aligns the division with the one above at their junction
};

class CAcqDataBuffer {
public:
    static constexpr int32_t kMaxPoints = AcqDivisionRecord::kMaxPoints;
    static constexpr int32_t kNoiseValues = AcqDivisionRecord::kNoiseValues;
    static constexpr int32_t kDivisionCount = 7;
    static constexpr int32_t kMaxShots = 1 << 20;
    static constexpr uint16_t kMaxLevel = 65534;
    static constexpr int32_t kMaxListedEvents = 100;
    static constexpr int32_t kStrongPointLimit = 1000;
    static constexpr int32_t kDitherModuli = 50;
    // CheckFiberEnd's answers.
    static constexpr int32_t kFiberEndClear = 3;
    static constexpr int32_t kFiberEndUnclear = 7;
    static constexpr int32_t kTotalTraceNotBuilt = 11;
    static constexpr int32_t kEndSearchFailed = 0;

    // The two rows of distance ranges the proposals choose from.
    enum class RangeLadder { EndSearch, Analysis };
    // Gives the dithered conversion's pseudo-random generator its seed.
    using DitherSeedSource = uint32_t (*)();

    CAcqDataBuffer();
    CAcqDataBuffer(const CAcqDataBuffer&) = delete;
    CAcqDataBuffer& operator=(const CAcqDataBuffer&) = delete;
    // Zeroed memory; std::bad_alloc without it.
    static void* operator new(size_t bytes);
    static void operator delete(void* memory) noexcept;

    // ---- Bindings ----
    // The acquisition container's record of the trace in use and its search
    // objects, the unit capabilities and the first normal trace manager; read
    // each time they are used, so the container's refreshes reach the buffer.
    void BindObjects(const CAcquisitionRecord* record) { record_ = record; }
    void SetContext(IAcqDataBufferContext* context) { context_ = context; }
    // The file task's container, through which an analysis sets the Analysis
    // area's current event.
    void SetFileContainer(CGram* container) { fileContainer_ = container; }
    // The dithered conversion seeds its generator from the source (the
    // current time in seconds unless another is set).
    void SetDitherSeedSource(DitherSeedSource source);

    // ---- Conditions ----
    // Raw counts := 0; with clearAll also the total, the final trace, the
    // divisions' counts and adjustments, the marks and the first-build flag.
    void Reset(bool clearAll);
    // The range code and the point count are accepted and not used; 0.
    int32_t SetMeasurementConditions(uint16_t wavelength, uint16_t rangeCode, uint16_t pulseWidth,
                                     uint16_t samplingInterval, int32_t totalShots, int32_t pointCount,
                                     int32_t searchLevel);
    void SetAnalysisConditions(int32_t wavelength, int32_t pulseWidth, int32_t attenuation, int32_t samplingInterval,
                               int32_t filterKind);
    void SetBaselinePosition(int32_t value) { baselinePosition_ = value; }
    void SetBaselineOrigin(int32_t value) { baselineOrigin_ = value; }
    // The caller passes a division from 0 to 6.
    void SetDivisionDriftCoefficient(int32_t division, int32_t value);
    void SetTotalDriftCoefficient(int32_t value) { totalDriftCoefficient_ = value; }
    bool SetDivisionReferenceLevel(int32_t division, int32_t level);
    bool SetDivisionGainOffset(int32_t division, int32_t offset);
    int32_t GetNoiseWidth() const { return noiseWidth_; }
    std::span<const AcqDivisionRecord, kDivisionCount> GetDivisionRecords() const { return divisions_; }

    // ---- Loading and averaging ----
    // A block of count points taken from source with the current sampling
    // interval's decimation; refused (false, nothing changed) for an invalid
    // count or shot count, or a source shorter than the decimation reads.
    // toRaw loads the raw block, else the block replaces the total buffer.
    bool LoadBlock(int32_t count, std::span<const uint32_t> source, bool toRaw, int32_t shots, int32_t levelOffset);
    // Loads the raw block and sets the division's reference level and level
    // offset.
    bool LoadDivisionBlock(int32_t division, int32_t count, std::span<const uint32_t> source, int32_t shots,
                           int32_t referenceLevel, int32_t levelOffset);
    void LoadRawNoise(std::span<const uint32_t, kNoiseValues> source);
    void LoadReferenceNoise(std::span<const uint32_t, kNoiseValues> source);
    // Add the raw block and a noise block into a division (the first block
    // after a full reset is copied); false for an invalid division or raw
    // block.
    bool AccumulateDivision(int32_t division, std::span<const uint32_t, kNoiseValues> noise);
    bool AccumulateDivisionWithBlockNoise(int32_t division);
    // n noise values (1 to 2,048); also restarts the dither position.
    bool AccumulateDivisionNoiseN(int32_t division, int32_t n, std::span<const uint32_t> noise);
    // With accumulate the raw block and the noise go into the total buffer;
    // without, only the total noise is replaced.
    bool AccumulateTotal(std::span<const uint32_t, kNoiseValues> noise, bool accumulate);
    bool AccumulateTotalWithBlockNoise(bool accumulate);
    bool AccumulateTotalNoiseN(int32_t n, std::span<const uint32_t> noise, bool accumulate);
    bool GetTrace(int32_t& count, const uint16_t*& data) const;
    // which 1: the total sums; otherwise the total noise block.
    bool GetTotalSums(uint8_t which, int32_t& count, const uint32_t*& data) const;
    // The highest division holding data; false without one or when a lower
    // division holds another point count.
    bool FindHighestDivision(int32_t& division) const;
    // destination[i] := source[i x step]: step 4 at sampling interval 8000, 8
    // at 16000, else 1. The caller checks the source's length.
    static void DecimateCopy(int32_t count, const uint32_t* source, uint32_t* destination, int32_t samplingInterval);
    static void CopyValues(int32_t count, const uint32_t* source, uint32_t* destination);
    static bool IsValidDivision(int32_t division) { return division >= 0 && division < kDivisionCount; }
    static bool IsValidPointCount(int32_t count) { return count >= 1 && count <= kMaxPoints; }
    static bool IsValidShotCount(int32_t shots) { return shots >= 1 && shots <= kMaxShots; }

    // ---- Sums to levels ----
    // E[12] - LOG(shots): 5,000,000 log10 (4096 / shots).
    static int32_t ShotCountOffset(int32_t shots);
    // Level of each sum above the baseline: (LOG(v) + shot offset + 500) /
    // 1000 + level offset; 0 at or below the baseline.
    static void ConvertSumsToLevels(int32_t count, const uint32_t* sums, uint32_t baseline, uint16_t* levels,
                                    int32_t shots, int32_t levelOffset);
    // The baseline drifts linearly by the coefficient d across the trace.
    void ConvertSumsToLevelsWithDrift(int32_t count, const uint32_t* sums, uint32_t baseline, int32_t drift,
                                      uint16_t* levels, int32_t shots, int32_t levelOffset) const;
    // The corrected baseline, with the noise floor of long spans replaced by
    // pseudo-random levels below R once K points past index 10 fell to it.
    void ConvertSumsToLevelsWithNoiseDither(int32_t count, const uint32_t* sums, uint32_t baseline, uint16_t* levels,
                                            int32_t shots, int32_t levelOffset, int32_t correction, int32_t modulus,
                                            int32_t floorCount, bool unitFlag);
    // The sum whose level (without offset) is the given one; false for a
    // level of 0 or less, an invalid shot count or a sum beyond 32 bits.
    static bool LevelToSum(int32_t level, int32_t shots, uint32_t baseline, uint32_t& sum);
    uint32_t CorrectBaseline(int32_t point, uint32_t baseline, int32_t correction, int32_t pointCount) const;
    // f and h of the correction row for sampling interval x point count;
    // 0.0 when the unit and wavelength have no table or no row matches.
    double LookupCorrectionFactor(int32_t pointCount) const;
    double LookupCorrectionScale(int32_t pointCount) const;
    bool NeedsNoiseDither(const AcqDivisionRecord& division) const;
    bool IsUnitType4(bool flag) const { return flag && UnitType() == 4; }
    // Division 0 takes the point count and loses its adjustment (the record's
    // last word); true when its noise needs the dithered conversion on a
    // unit of type 4.
    bool PrepareLongSpanReprocess(int32_t pointCount);
    // Lists the points after start whose level reaches 14 dB (at most 1,000).
    void FindStrongPoints(int32_t count, const uint32_t* sums, uint32_t baseline, int32_t start, int32_t shotOffset,
                          int32_t levelOffset);
    // Median (65th), maximum (128th) and width (maximum - smallest) of the
    // first 128 noise values.
    static void NoiseStatistics(const uint32_t* noise, uint32_t& median, uint32_t& maximum, int32_t& width);
    void DivisionNoiseStatistics(int32_t division, uint32_t& median, uint32_t& maximum, int32_t& width) const;
    void TotalNoiseStatistics(uint32_t& median, uint32_t& maximum, int32_t& width) const;
    void ReferenceNoiseStatistics(uint32_t& median, uint32_t& maximum) const;
    static void SortValues(int32_t count, uint32_t* values);
    // The noise maximum's level above the noise median + 500, at most 25,000;
    // false while the final trace is not valid.
    bool GetNoiseLevel(int32_t& level, bool divisionMode) const;

    // ---- Building the trace ----
    bool BuildTotalTrace(bool smooth, bool useFilter);
    bool BuildDividedTrace(int32_t tolerance, int32_t& firstLevelLimit, int32_t& endLevelLimit, bool filterDivisionZero,
                           bool dither, int32_t correction, int32_t modulus, int32_t floorCount, bool unitFlag);
    bool ConvertDivision(int32_t division, bool useFilter, bool dither, int32_t correction, int32_t modulus,
                         int32_t floorCount, bool unitFlag);
    void ConvertHigherDivisions();
    bool IsDivisionSaturated(int32_t division, uint8_t& saturated);
    bool IsDivisionConsistent(int32_t division) const;
    bool IsFlatJunction(int32_t division, int32_t point, int32_t tolerance);
    void MergeDivision(int32_t division, int32_t tolerance);
    void MergeDivisionZero();
    void SmoothDivisionSteps();
    // Fills the smoothing output from the final trace; false for pulse widths
    // of 500 ns or more or without a window.
    bool EpsilonSmooth(int32_t count);
    int32_t ComputeSmoothingWindow(int32_t count, int32_t& step) const;
    uint32_t EpsilonWindowAverage(int32_t start, int32_t width, int32_t hold, const uint16_t* data,
                                  int32_t step) const;
    int32_t LookupEpsilon(int32_t level) const;
    static bool UsesModuleEpsilonTable(int32_t unitType, int32_t wavelength);
    static bool IsWithin(int32_t a, int32_t b, uint32_t tolerance);

    // ---- Judgements ----
    // kFiberEndClear, kFiberEndUnclear, kTotalTraceNotBuilt or kEndSearchFailed.
    int32_t CheckFiberEnd(bool divisionMode);
    // 1 with the outputs set; 0 when the end search fails. With limitToMaximum
    // and a proposal above the maximum, accepted is 0 and range is not written.
    int32_t ProposeRangeByEndSearch(uint16_t minimum, uint16_t maximum, bool limitToMaximum, uint8_t& accepted,
                                    uint16_t& range);
    // The same through the event analysis of the trace in use; 0 when a
    // bound object is missing or the adapter refuses the search level.
    int32_t ProposeRangeByAnalysis(uint16_t minimum, uint16_t maximum, bool limitToMaximum, uint8_t& accepted,
                                   uint16_t& range);
    // The events the analysis finds, without the fibre end: positions and
    // final-trace levels (room for kMaxListedEvents each). count is left alone
    // when the analysis fails.
    bool FindEventPositions(uint16_t rangeCode, int32_t& count, int32_t* positions, int32_t* levels);
    // Condition values 2 and 4 choose the analysis-based proposal.
    static bool UsesAnalysisRangeProposal(uint16_t condition) { return condition == 2 || condition == 4; }
    // The proposal for a fibre end point on a ladder, limited by the minimum
    // and maximum as the two proposals do.
    void ApplyRangeProposal(int32_t endPoint, RangeLadder ladder, uint16_t minimum, uint16_t maximum,
                            bool limitToMaximum, uint8_t& accepted, uint16_t& range) const;

private:
    // A level narrowed to 16 bits: 0 ... kMaxLevel.
    static uint16_t ClipLevel(int64_t level);
    // The level of value above baseline; 0 at or below it.
    static uint16_t LevelOf(uint32_t value, uint32_t baseline, int32_t shotOffset, int32_t levelOffset);
    int32_t UnitType() const;
    static int32_t DecimationStep(int32_t samplingInterval);
    bool CanLoad(int32_t count, std::span<const uint32_t> source, int32_t shots) const;
    bool HasSamplingInterval() const { return samplingInterval_ > 0; }
    void ApplyFilterServiceSettings();
    // Hands the data filter a conversion's inputs; false when it refuses the
    // filter kind.
    bool FeedFilter(const uint32_t* sums, int32_t count, const uint32_t* noise, int32_t levelOffset, int32_t shots,
                    uint32_t noiseWidth);
    void CopySmoothingOutput(int32_t count);
    bool AccumulateIntoDivision(int32_t division, const uint32_t* noise, int32_t n);
    bool AccumulateIntoTotal(const uint32_t* noise, int32_t n, bool accumulate);
    void LoadIntoRaw(int32_t count, std::span<const uint32_t> source, int32_t shots);
    void AverageDitheredLevels(AcqDivisionRecord& division);
    const AcqBaselineCorrectionRow* FindCorrectionRow(int32_t pointCount) const;
    // The analysis of the trace in use: save the viewer, fill the trace, hand
    // over search level, engine and module name; then restore.
    bool PrepareAnalysis(bool withRange, uint16_t rangeCode);
    void FillTraceInUse(bool withRange, uint16_t rangeCode);
    void HandModuleName();
    void RestoreViewer();

    // The raw block.
    std::array<uint32_t, kMaxPoints> rawSums_;
    int32_t rawPointCount_ = 0;
    int32_t rawShotCount_ = 0;
    int32_t rawLevelOffset_ = 0;
    std::array<uint32_t, kNoiseValues> rawNoise_{};
    int32_t noiseWidth_ = 0;
    CAcquisitionDataFilter filter_;
    CEndSearch endSearch_;
    // Bound objects.
    const CAcquisitionRecord* record_ = nullptr;
    IAcqDataBufferContext* context_ = nullptr;
    CGram* fileContainer_ = nullptr;
    // Conditions.
    int32_t searchLevel_ = 0;
    int32_t wavelength_ = 0;
    int32_t pulseWidth_ = 0;
    int32_t samplingInterval_ = 0;
    int32_t attenuation_ = 0;
    int32_t filterKind_ = 0;
    // The total-average buffer.
    std::array<uint32_t, kMaxPoints> totalSums_;
    int32_t totalPointCount_ = 0;
    int32_t totalNoiseCount_ = 0;
    std::array<uint32_t, kNoiseValues> totalNoise_{};
    uint32_t totalNoiseMedian_ = 0;
    uint32_t totalNoiseMaximum_ = 0;
    int32_t totalShotCount_ = 0;
    int32_t totalLevelOffset_ = 0;
    std::array<uint32_t, kNoiseValues> referenceNoise_{};
    // The final trace.
    int32_t tracePointCount_ = 0;
    std::array<uint16_t, kMaxPoints> finalTrace_;
    int32_t totalDriftCoefficient_ = 0;
    int32_t baselinePosition_ = 0;
    int32_t baselineOrigin_ = 0;
    // Divided averaging.
    std::array<AcqDivisionRecord, kDivisionCount> divisions_;
    int32_t divisionNoiseCount_ = 0;
    std::array<uint8_t, kMaxPoints> junctionMarks_;
    std::array<uint16_t, kMaxPoints> sourceMarks_; // the supplying division's gain offset
    uint8_t firstBuildDone_ = 0;
    // Working values of the dithered conversion and the smoothing.
    std::array<uint32_t, kDitherModuli> noizeUpperThresholdRandomTable_{};
    std::array<int32_t, kStrongPointLimit + 1> noizeFilterEject_{}; // 0 ends the list
    int32_t ditherStart_ = 0;
    DitherSeedSource ditherSeedSource_ = nullptr;
    std::array<int32_t, kMaxPoints> smoothingOutput_;
    // Working values of the analysis.
    std::array<CAutoSearchEventMarker, 101> autoSearchEventMarkers_{};
    int32_t numberOfAutoSearchEvents_ = 0;
    std::array<char, 128> moduleString_{};
};
