#pragma once
// The automatic event search of the older instrument generation. The caller
// sets the trace and its acquisition values through the base's setters and
// runs one of the three passes; a pass finds the fibre start, the fibre end
// and the events between them and leaves them in the base.
//
// The search owns about 30 MB of work memory (CAutoSearchKM5500Work),
// allocated once when the object is built; a pass allocates nothing. Every
// operation keeps its reads and writes inside the trace (at most 256,000
// points are searched) and inside the work arrays, whatever the settings.
//
// Candidate lists are arrays of 101 records passed as the address of entry
// 0: the candidates in use are a prefix, every entry behind the first empty
// one is empty and entry 100 always is, so a list holds at most 100.

#include "analysis/search/AutoSearchBase.h"
#include "analysis/markers/AutoSearchEventDetailMarker.h"
#include "analysis/search/AutoSearchKM5500Work.h"
#include "analysis/statistics/AverageDeviationControl.h"
#include "analysis/statistics/MedianLogDataFilter.h"
#include "analysis/statistics/MovingAverageControl.h"
#include "analysis/statistics/StandardDeviationControl.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

class CDifferentialEventMarker;
class CMaxMinEventMarker;
struct CAutoSearchExecutorParameters;

class CAutoSearchKM5500 : public CAutoSearchBase {
public:
    static constexpr int32_t kMaxPoints = static_cast<int32_t>(CAutoSearchKM5500Work::kMaxPoints);
    static constexpr int32_t kMaxCandidates = 100;
    static constexpr int32_t kExtremumTableSize = static_cast<int32_t>(CAutoSearchKM5500Work::kExtremumTableSize);
    // Run capacities of the class tables, the terminator included.
    static constexpr int32_t kClassTable1Capacity = static_cast<int32_t>(CAutoSearchKM5500Work::kClassRunCount);
    static constexpr int32_t kClassTable2Capacity =
        static_cast<int32_t>(CAutoSearchKM5500Work::kClassRunCount - CAutoSearchKM5500Work::kClassTable2Offset);
    static constexpr int32_t kDefaultEndLevelLimit = 25000;

    // Rows by pulse class (3 .. 1000 ns), columns by sampling class
    // (250 .. 80000); 0 means the computed span applies.
    using PulseSpanTable = std::array<std::array<int16_t, 9>, 9>;

    CAutoSearchKM5500();
    ~CAutoSearchKM5500() override;

    // ---- Class, settings and preparation ----

    // Clears the work arrays and the search state, the pulse values and the
    // end level limit, selects pulse-span table C, then resets the base.
    bool Reset() override;
    // Store through the base, then recompute pulse samples and pulse span.
    bool SetPulseWidth(int32_t ns) override;
    bool SetSamplingInterval(int32_t interval) override;
    // Stores the code through the base and selects the pulse-span table by
    // the code's unit class (A for 1 and 2, C for 4, B otherwise).
    bool SetUnitCode(const char* text) override;
    // The index behind the launch reflection from which the fibre runs; to
    // when from .. to is saturated throughout.
    int32_t FindFiberStart(int32_t from, int32_t to) override;

    // The search passes.
    bool SearchEvents() override;
    bool SearchEventsByExtrema() override;
    bool SearchLargeEvents() override;

    // True when the work memory exists; every pass fails at once without it.
    virtual bool HasWorkBuffers() const;

    // The work memory; only while HasWorkBuffers holds.
    CAutoSearchKM5500Work& Work() { return *work_; }
    const CAutoSearchKM5500Work& Work() const { return *work_; }

    // The candidate lists, the extremum and class tables of the state reset
    // to empty (the extremum tables as far as a trace of reach points can
    // fill them); the maximum sample, flags, settled start and reflection
    // height back to their initial values; the base's results emptied.
    void ResetSearchState(int32_t reach);
    // Maximum sample := the largest data point; false without data.
    bool UpdateMaxSample();
    // ceil(pulse width x 500 / sampling), 4 below 1, doubled at 850 nm; 0
    // when either is 0.
    int32_t ComputePulseSpan() const;
    // The selected table's entry for the pulse and sampling classes, or the
    // computed span beyond the table or for an entry of 0.
    int32_t LookupPulseSpan() const;
    // The pulse span, 2 instead of 1 for unit 5041 at 850 or 1300 nm.
    int32_t GetEffectivePulseSpan() const;
    // Where the fibre-start walk begins: (P x 0.12 + 4) x 500 / S.
    int32_t GetPulseOffset() const;
    // Height (thousandths of a dB) of a reflection of the reflectance.
    int32_t ReflectionHeightForReflectance(int32_t thousandthsDb) const;
    // The same for a backscatter coefficient (dB, positive) and pulse width.
    static int32_t ReflectionHeightFor(double backscatterDb, int32_t pulseWidth, int32_t thousandthsDb);
    // Level below which the trace counts as ended: level - 1000, at most
    // 25000 (10000 below a 10 ns pulse); false for level - 1000 <= 0.
    bool SetEndLevelLimit(int32_t level);
    int32_t GetEndLevelLimit() const { return endLevelLimit_; }
    // Unit id of the first unit-table row whose code or part number is the
    // text (at most 37 characters); 0 when none is.
    static int32_t LookupUnitId(const char* text);
    // Class 1 to 3 of the text's unit; 4 for a text no row holds.
    static int32_t GetUnitClass(const char* text);
    // The common start of every pass: work arrays cleared, pulse values
    // recomputed, state reset, maximum sample found, extremum tables built.
    bool PrepareSearch();
    // The fine (windows w, 2w) and the coarse (2w, 4w) moving-average runs
    // with their extremum tables; w the effective pulse span.
    bool BuildExtremumTables();
    // First and last index of the first run of samples within 0.4 dB of the
    // maximum sample in from .. to.
    bool FindSaturatedRun(int32_t from, int32_t to, int32_t& first, int32_t& last) const;
    // The first sample, after the last one more than 0.2 dB from d[index]
    // before it, that lies within 0.05 dB of d[index]; -1 for a bad index.
    int32_t SettleBefore(int32_t index) const;
    // The point behind a reflection from which the trace runs straight.
    int32_t FindSettledPoint(int32_t start) const;
    // Fibre start := FindFiberStart (0, count); end level limit from its
    // level. Always true.
    bool LocateFiberStart();
    // The executors' parameter record of the current trace and settings;
    // the level ceiling (largest sample - 400) only for the full search.
    CAutoSearchExecutorParameters MakeExecutorParameters(bool withLevelCeiling) const;
    // Sets the short-fibre flag unless 0 <= start < P and P x sampling >=
    // 2,500,000 (P the end record's event start); never clears it.
    void CheckShortFiber(int32_t start, const CAutoSearchEventMarker& endRecord);

    int32_t GetPulseSpan() const { return pulseSpan_; }
    int32_t GetPulseSamples() const { return pulseSamples_; }
    int32_t GetMaxSample() const { return maxSample_; }
    int32_t GetSettledStart() const { return settledStart_; }
    int32_t GetReflectionHeight20() const { return reflectionHeight20_; }
    bool IsFarEndHigh() const { return farEndHigh_ != 0; }
    bool IsShortFiber() const { return shortFiber_ != 0; }
    bool IsSmoothedTraceReady() const { return smoothedTraceReady_ != 0; }
    bool IsSaturatedStart() const { return saturatedStart_ != 0; }

    // ---- Candidate lists ----
    // The first four read no search state: the executors use them on their
    // own lists. count is the number of entries considered (at most 100).

    // Inserts r at pos, moving the entries behind it up; false when the
    // list has no room or pos lies outside 0 .. count.
    static bool InsertCandidateAt(CAutoSearchEventDetailMarker* list, int32_t pos,
                                  const CAutoSearchEventDetailMarker& r, int32_t count);
    // Inserts r before the first entry that is empty or does not start
    // before it.
    static bool InsertCandidateOrdered(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                       int32_t count);
    // Removes entry index (at most limit), moving the rest down.
    static bool RemoveCandidate(CAutoSearchEventDetailMarker* list, int32_t index, int32_t limit);
    // Rule L of MergeCandidate: merges a loss step.
    static bool MergeLossCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                   int32_t count);
    // Removes, behind the reflective entry index, reflections on its peak
    // and steps starting within it; false unless the entry is reflective.
    static bool RemoveShadowed(CAutoSearchEventDetailMarker* list, int32_t index);
    // False for equal kinds and for 0 against 6.
    static bool KindsDiffer(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b);
    // a starts within b widened by a pulse, a covers b, or both are
    // reflections on the same peak.
    bool CandidatesMatch(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b) const;
    // (sampling / 100) x count x 2 <= 20000.
    bool IsShortTrace() const;
    // Merges r by its kind (rules R, L and G); true when r was stored.
    bool MergeCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r, int32_t count);
    // MergeCandidate of every source entry, then entry count of the target reset.
    bool MergeCandidateList(CAutoSearchEventDetailMarker* target, const CAutoSearchEventDetailMarker* source,
                            int32_t count);
    // Merges the executor candidate list into the candidate list; grade-6
    // executor entries take no part when skipCertain holds.
    bool MergeExecutorCandidates(const CAutoSearchEventDetailMarker& endRecord, bool skipCertain);
    // Makes the list consistent with the start index and the end record:
    // drops what lies before the start or behind the end, gives every
    // candidate its line bounds and the end record its left line.
    bool CleanUpCandidates(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& endRecord);
    // Copies kind and positions of the list's candidates into the base's
    // found events; false for a missing list.
    bool CopyToFoundEvents(const CAutoSearchEventDetailMarker* list);

    // ---- Trace-analysis helpers ----
    // d[i] is data point i; indexes outside the trace give false, -1 or 0.

    bool IsIndexValid(int32_t i) const;
    // i limited to 0 .. count - 1.
    int32_t ClampIndex(int32_t i) const;
    // centre + half; when that is not below limit the larger of limit and
    // centre - half; clamped to the trace.
    int32_t ClampWindowEnd(int32_t limit, int32_t centre, int32_t half) const;
    static bool IsWithinMagnitude(int32_t a, int32_t b);
    using CAutoSearchBase::FindMinimumIndexInRange;
    using CAutoSearchBase::FindPeakIndexInRange;
    // First index of the largest / smallest sample in a .. b - 1 (b limited
    // to the trace); a when the range holds one sample or none.
    int32_t FindPeakIndexInRange(int32_t a, int32_t b) const;
    int32_t FindMinimumIndexInRange(int32_t a, int32_t b) const;
    // First index of the largest sample in a .. b; a when a >= b.
    int32_t IndexOfMaxInclusive(int32_t a, int32_t b) const;
    // Peak index := the largest sample of event start .. event end.
    void SetPeakToMaximum(CAutoSearchEventMarker& r) const;
    // s / (sampling / 5000): the slope in the units of the search's slope
    // thresholds.
    double NormalisedSlope(double slope) const;
    // Normalised slope of the least-squares (or two-point) line over
    // from .. to; false when the fit fails or leaves the trace.
    bool FitNormalisedSlope(int32_t from, int32_t to, bool leastSquares, double& slope) const;
    // The last sample before the level rises more than 0.05 dB above the
    // foot of the rise at i.
    int32_t ExtendFlatForward(int32_t i, int32_t n) const;
    int32_t SettleBetween(int32_t i, int32_t j) const;
    // Moves the event end back to where the trace has settled on the right
    // line's level.
    bool AdjustEventEnd(CAutoSearchEventMarker& r) const;
    int32_t IndexOfMinResidual(int32_t a, int32_t b) const;
    int32_t IndexOfMaxResidual(int32_t a, int32_t b) const;
    // Index of the largest rise above the chord from d[from] to d[to];
    // -1 when a backward chord is flatter than 0.1 per sample. aux, when
    // given, ends the walk once it leaves centre +/- 10.
    int32_t PeakAboveChord(int32_t from, int32_t to, const int32_t* aux, int32_t centre) const;
    int32_t FindRunPeak(int32_t first, int32_t last) const;
    // The part of the reflection that stands above d[peak] - base.
    bool ReflectionWidth(const CAutoSearchEventMarker& r, int32_t& left, int32_t& right) const;
    // The part of the reflection within drop of its peak.
    bool ReflectionWidthAt(const CAutoSearchEventMarker& r, int32_t drop, int32_t& left, int32_t& right) const;
    // Loss in dB between the left and the right line at the event start.
    double LossByTwoLines(const CAutoSearchEventMarker& r) const;
    int32_t StepSize(int32_t from, int32_t to, int32_t kind) const;
    int32_t EventHeight(const CAutoSearchEventMarker& r) const;
    bool IsSlopeAcceptable(int32_t from, int32_t to, int32_t ref, bool pulseRule, int32_t fallLimit, bool reflective,
                           bool allowFall) const;
    bool IsFallingOrBigStep(int32_t a, int32_t i, int32_t j) const;
    // Slope profile := windowed first difference of from .. to; curvature
    // profile := its difference over half the window.
    bool BuildSlopeProfiles(int32_t from, int32_t to, int32_t window);
    static int32_t ClassifySlope(int32_t x, int32_t y, int32_t up, int32_t down, int32_t curv);
    // Runs of equal slope class over from + 1 .. end - 1 into a table with
    // room for capacity runs (the terminator included); append continues
    // the table's entry 0, whose class is lastClass.
    bool BuildClassRuns(const int32_t* slope, const int32_t* curvature, int32_t up, int32_t down, int32_t curv,
                        int32_t from, int32_t end, CDifferentialEventMarker* table, int32_t capacity, bool append,
                        int32_t lastClass) const;
    int32_t SmoothingWindow() const;
    int32_t DecimationFactor() const;
    // The smoothed trace and the noise profile of data[0 .. end + window].
    bool BuildSmoothedTrace(const uint16_t* data, int32_t end);
    // The noise profile once the smoothing is done, else null.
    const uint16_t* GetNoiseProfile() const;
    // Peak-to-peak noise (dB) about the least-squares line of from .. to.
    double NoisePeakToPeak(int32_t from, int32_t to) const;
    // Standard deviation of from .. to about its least-squares line.
    bool WindowDeviation(int32_t from, int32_t to, int32_t& out);
    int32_t ClampToSignalForward(int32_t from, int32_t to) const;
    int32_t ClampToSignalBackward(int32_t from, int32_t to) const;
    // Smallest step (dB) that counts at the level.
    double MinimumStepForLevel(int32_t level) const;
    int32_t StepLimitByPulse() const;
    // False once at least three quarters of values[from .. to - 1] lie
    // strictly between low and high.
    bool IsBandMinority(const int32_t* values, int32_t from, int32_t to, int32_t low, int32_t high) const;

    // ---- Fibre-end search and start refinement ----
    // The end record of a pass is a candidate whose event start is the
    // fibre end; its grade tells how it was found (5 from a reflection or a
    // fall, 4 at the level end alone, 6 once confirmed).

    // Minimum profile := running minimum over 4 pulse samples from the pulse
    // offset on, 0 between zero samples less than 2 pulse samples apart.
    bool BuildMinimumProfile();
    // The first index from which the trace stays at or below the end
    // threshold (10 dB less the acquisition parameter value, 5 to 10 dB);
    // a lone low sample is repaired once (the data points switch to the
    // repaired trace). signalStart is the first sample above the threshold.
    bool FindLevelEnd(int32_t from, int32_t to, int32_t& signalStart, int32_t& end);
    // Segments i, i + 1, i + 2 of an extremum table form a reflection at
    // least 1 dB high that stands above the noise.
    bool IsReflectionTriple(const CMaxMinEventMarker* table, int32_t i) const;
    bool IsAboveNoise(const CMaxMinEventMarker& a, const CMaxMinEventMarker& b, const CMaxMinEventMarker& c) const;
    int32_t ReflectionStart(const CMaxMinEventMarker& a, const CMaxMinEventMarker& b) const;
    int32_t ReflectionEnd(const CMaxMinEventMarker& b, const CMaxMinEventMarker& c) const;
    // Pulse samples - 1 (or the pulse's own samples) <= width <= 6 x pulse samples.
    bool IsWidthPlausible(int32_t width) const;
    // The last fall of the slope classes (window one pulse) of from .. to,
    // as a kind-1 grade-5 record; remembers a long flat stretch at the end
    // as the reference run.
    bool FindClassEnd(int32_t from, int32_t to, CAutoSearchEventDetailMarker& record);
    // The far end from the extremum tables, the class fall and the level end.
    bool FindFarEnd(int32_t from, int32_t to, CAutoSearchEventDetailMarker& endRecord);
    bool UsesLevelEndRule() const;
    // The end search of the full search.
    bool FindFiberEnd(CAutoSearchEventDetailMarker& endRecord);
    // Moves the fibre start onto the level the trace settles on behind the
    // launch reflection; a saturated start stays.
    bool RefineFiberStart(int32_t& start, const int32_t* minimumProfile, const int32_t* longAverage1,
                          const uint16_t* noiseProfile);
    bool AdjustStartBySlope(int32_t& start);
    // Class runs of the fibre up to the end record by the wavelength's rows
    // of end-class thresholds about the background slope bias.
    bool BuildEndClassRuns(CDifferentialEventMarker* classTable, const int32_t* slope, const int32_t* curvature,
                           const CAutoSearchEventDetailMarker& endRecord, int32_t bias, bool force);
    // The extremum candidate list holds count copies of the certain
    // candidates before the end.
    bool ConfirmFarEnd(const CDifferentialEventMarker* classTable, int32_t count, int32_t bias,
                       CAutoSearchEventDetailMarker& endRecord);
    void GroupEndReflections(int32_t count, int32_t bias, CAutoSearchEventDetailMarker& endRecord);
    bool CheckFarEnd(CDifferentialEventMarker* classTable, const int32_t* slope, int32_t bias,
                     CAutoSearchEventDetailMarker& endRecord);

    // ---- Detection from extremum segments and slope classes ----

    // 1 a reflection, 2 a step after a small rise, 0 neither.
    int32_t ClassifyTriple(const CMaxMinEventMarker* table, int32_t i) const;
    // The slope classes of a window about the triple show a reflection.
    bool IsClassWindowReflection(const CMaxMinEventMarker* table, int32_t i);
    bool IsRisePattern(const CDifferentialEventMarker* runs, int32_t a) const;
    bool IsReflectionRunPattern(const CDifferentialEventMarker* runs, int32_t a) const;
    bool IsAboveLocalNoise(const CAutoSearchEventMarker& r) const;
    bool HasSignalAtStart(const CAutoSearchEventMarker& r) const;
    bool BuildTripleCandidate(CAutoSearchEventDetailMarker& r, int32_t tripleClass, const CMaxMinEventMarker* table,
                              int32_t i) const;
    bool BuildReflectionCandidate(CAutoSearchEventDetailMarker& r, const CMaxMinEventMarker* table, int32_t i) const;
    bool MergeTripleCandidate(CAutoSearchEventDetailMarker* list, const CMaxMinEventMarker* table, int32_t i,
                              int32_t count) const;
    // first is where the search starts; last is set also on failure.
    bool FindFallRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const;
    bool FindRiseRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const;
    bool SearchFallRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const;
    bool SearchRiseRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const;
    bool IsNoiseRatioHigh(const CAutoSearchEventMarker& r, int32_t from, int32_t to) const;
    bool BuildStepCandidate(const CMaxMinEventMarker& segment, CAutoSearchEventDetailMarker& r);
    bool DetectFromExtrema(CAutoSearchEventDetailMarker* list, int32_t limit);
    bool DetectExtremumCandidates(CAutoSearchEventDetailMarker* target, int32_t limit);
    bool BuildClassStepList(int32_t limit);

    // ---- Far-end evaluation ----

    bool EvaluateFiberEnd(int32_t& start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& endRecord);
    bool EvaluateExtremaEnd(int32_t& start, CAutoSearchEventDetailMarker* list,
                            CAutoSearchEventDetailMarker& endRecord);
    bool ApplyReferenceRun(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool ResolveGhostEnd(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool TakeFirstHighReflection(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool TakeLastHighReflection(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool TakeLastBigRise(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool FindEndBySectionLoss(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool TakeSteepTailReflection(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool FindEndBySteepSection(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool FixZeroLevelEnd(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    bool ResolveLastEvent(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end);
    // At or above the maximum sample - 400.
    bool IsSaturatedLevel(int32_t level) const;
    // Not empty and rising at least reflection height 20.
    bool IsHighReflection(CAutoSearchEventDetailMarker record) const;
    bool IsWidthWithinPulse(int32_t& width) const;
    // Normalised fall of a section behind an event that ends the fibre.
    double SteepSectionLimit() const;

    // ---- Candidate evaluation of the full search ----

    // The fixed chain of list passes over the candidate list; the
    // preliminary mode (after the decimating executor) skips the steps that
    // need the merged candidates. False when a clean-up, merge or end
    // evaluation fails.
    bool EvaluateCandidates(CAutoSearchEventDetailMarker& endRecord, bool preliminary, int32_t proposedStart);
    // Behind each certain candidate, followers that are only its tail are
    // absorbed; a certain candidate with nothing behind it may become the end.
    bool PruneAfterCertainEvents(CAutoSearchEventDetailMarker& endRecord, bool preliminary);
    // The launch reflection the distances count from (GetLaunchIndex within
    // its span, allowing a pulse before its start).
    bool IsLaunchReflection(const CAutoSearchEventMarker& e) const;
    // Whether follower f still lies on the trailing edge of the launch e:
    // f starts before the edge is back on the backscatter at f's start,
    // within the noise of the fibre behind f.
    bool LiesOnLaunchEdge(const CAutoSearchEventMarker& e, const CAutoSearchEventMarker& f) const;
    void GradeCandidates(CAutoSearchEventDetailMarker* list);
    // Of steps closer than two pulse spans one stays; false for no list.
    bool MergeCloseSteps(int32_t start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& endRecord);
    // Moves event ends past right lines that rise or fall too steeply.
    bool CheckRightLines(CAutoSearchEventDetailMarker& endRecord, bool allowFall);
    // Removes steps (and low reflections) smaller than threshold dB between
    // their lines; threshold 0 takes the smallest step of the level.
    bool RemoveSmallSteps(double threshold, CAutoSearchEventDetailMarker& endRecord, bool limitLines);
    // Removes steps whose slope across the event matches both lines.
    bool RemoveSlopeContinuations();
    // Removes events no larger than the noise beside them.
    bool RemoveNoiseLevelEvents();
    bool PlaceFiberStart(int32_t proposedStart);
    // The fibre-end marker takes the end record when its event start moved.
    void UpdateFiberEndMarker(const CAutoSearchEventMarker& endRecord);

    // ---- Candidate evaluation of the extrema search ----

    // Every candidate gets its lines from the previous event's end to the
    // next event's start, and each reflection its end on its falling edge.
    bool RefineReflectionEnds(int32_t& start, CAutoSearchEventDetailMarker* list,
                              CAutoSearchEventDetailMarker& endRecord);
    bool RefineReflectionEnd(CAutoSearchEventDetailMarker& r);
    bool RefineEndBySlope(CAutoSearchEventDetailMarker& r) const;
    // The end of a falling edge from the class runs; an edge that reaches
    // the noise floor takes it from the rise that follows.
    bool FindEndInClassRuns(const CDifferentialEventMarker* table, const uint16_t* data, int32_t& end,
                            bool& found) const;
    bool IsZeroMinimumRun(const CDifferentialEventMarker& run) const;
    bool IsEndPlausible(int32_t eventStart, int32_t end, int32_t peak) const;
    int32_t UnitWidthFactor() const;
    bool UsesSlopeRefinement() const;
    bool UsesClassRefinement() const;
    int32_t RefinementWindow(int32_t from, int32_t to) const;
    bool RemoveWeakEvents(int32_t& start, CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& endRecord);
    bool RemoveStepsBelowNoise(int32_t& start, CAutoSearchEventDetailMarker* list,
                               CAutoSearchEventDetailMarker& endRecord);
    bool RemoveReflectionsBelowNoise(int32_t& start, CAutoSearchEventDetailMarker* list,
                                     CAutoSearchEventDetailMarker& endRecord);
    bool FoldStepIntoReflection(CAutoSearchEventDetailMarker* list, const uint16_t* data);
    bool MergeReflectionPairs(int32_t start, CAutoSearchEventDetailMarker* list,
                              CAutoSearchEventDetailMarker& endRecord);

    // ---- Rules of the full search after its executors ----

    // 1490/1650 nm: executor candidates 0.5 dB out become certain.
    void GradeExecutorReflections(CAutoSearchEventDetailMarker& end);
    // 3, 10 and 20 ns: the last merged candidate becomes the end; a nearly
    // full list loses its uncertain low-level candidates.
    void LimitMergedCandidates(CAutoSearchEventDetailMarker& end);
    // 1490/1650 nm: candidates at or near a level of 10 dB or less go.
    void RemoveLowLevelCandidates();
    // Kind 6 for a reflection right behind another one or at the start.
    void MarkReflectionsBehindReflections(CAutoSearchEventDetailMarker& end);
    // A reflection starts where its rise turns steep.
    void MoveSteepStarts(CAutoSearchEventDetailMarker& end);
    // A loss step starts where the line before it meets the middle of its
    // drop, when that lies within a pulse after the start the runs gave.
    void MoveLossStarts();
    // Signal behind the end: the last candidate above it becomes the end.
    void TakeEndBeforeSignal(CAutoSearchEventDetailMarker& end);
    // A very high reflection in a group behind a reflection ends the fibre.
    void TakeEndFromReflectionGroups(CAutoSearchEventDetailMarker& end);

private:
    // The start MoveLossStarts gives a loss step; its own start when the
    // drop does not stand clear of the line's noise.
    int32_t LossStartOnLine(const CAutoSearchEventMarker& r) const;
    // Steps of EvaluateCandidates.
    void GradeBehindStrongReflections(CAutoSearchEventDetailMarker& endRecord);
    void RemoveStepsBeforeReflections(CAutoSearchEventDetailMarker& endRecord);
    void MoveStartBehindLaunch();
    void KeepKindSixBehindReflections();
    // Standard deviation of the trace over from .. to; |d[from] - d[to]|
    // when from >= to.
    bool RangeDeviation(int32_t from, int32_t to, int32_t& deviation);

    // Runs of a class table of the work memory from table on: the room
    // left in the run array, 0 for a table outside it.
    int32_t ClassTableCapacity(const CDifferentialEventMarker* table) const;
    // SearchFallRuns (fall) or SearchRiseRuns.
    bool SearchRunPattern(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last, bool fall) const;
    // d[peak] - d[event start], indexes clamped into the trace.
    int32_t RiseOf(const CAutoSearchEventMarker& r) const;
    // Merge rules of MergeCandidate for reflections and gains.
    bool MergeReflectiveCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                  int32_t count);
    bool MergeGainCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r, int32_t count);
    // Rule G's test of a reflective entry that holds a point of the gain r:
    // at 850 nm, r falls behind its peak at a normalised slope of 1 to 3.
    bool GainReplacesReflection(const CAutoSearchEventDetailMarker& r) const;
    // The last index of a .. b - 1 with the smallest (largest) residual
    // about the chord from a to b.
    int32_t ResidualExtremeIndex(int32_t a, int32_t b, bool largest) const;
    // Executor grade of a candidate matched by an executor candidate q.
    int32_t MatchedGrade(const CAutoSearchEventDetailMarker& q) const;

    // The base's data points and their count, limited to kMaxPoints.
    const uint16_t* Samples() const { return GetDataPoints(); }
    int32_t SampleCount() const;
    // d[ClampIndex(i)]; 0 without data.
    int32_t SampleAt(int32_t i) const;
    // Data present and 0 <= i < count for every index given.
    bool AreIndexesValid(std::initializer_list<int32_t> indexes) const;

    // The work buffers and the run tables come zeroed from calloc: blocks
    // this large are taken from the system as fresh pages, so building the
    // search neither writes nor touches the buffers a search does not reach.
    // nullptr when either block cannot be had.
    struct WorkRelease {
        void operator()(CAutoSearchKM5500Work* work) const noexcept;
    };
    static CAutoSearchKM5500Work* MakeZeroedWork();
    // Reset without clearing the work buffers; the extremum tables are
    // emptied as far as a trace of reach points can fill them.
    bool ResetParameters(int32_t reach = kMaxPoints);

    std::unique_ptr<CAutoSearchKM5500Work, WorkRelease> work_;
    CMovingAverageControl movingAverage_;
    CStandardDeviationControl standardDeviation_;
    CAverageDeviationControl averageDeviation_;
    CMedianLogDataFilter medianFilter_;

    uint8_t farEndHigh_ = 0;
    int32_t maxSample_ = 65536;
    int32_t pulseSpan_ = 0;
    int32_t pulseSamples_ = 0;
    int32_t endLevelLimit_ = kDefaultEndLevelLimit;
    uint8_t shortFiber_ = 0;
    uint8_t smoothedTraceReady_ = 0;
    uint8_t saturatedStart_ = 0;
    int32_t settledStart_ = -1;
    int32_t reflectionHeight20_ = 65535;
    const PulseSpanTable* pulseSpanTable_ = nullptr;
};
