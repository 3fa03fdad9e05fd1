/*
 * Turns two event tables of one fibre, filled through the setters, into a third one that the
 * getters read. Merge checks the parameters, then PairEvents lists the events in A's distance
 * order as records in pairs_. The passes after it add attenuations and positions to those records,
 * and CombineRows writes table C from them, so the passes must keep their order. GetRowSource
 * still reads pairs_ after the merge: row r of table C belongs to record r + 1, since record 0 is
 * the start.
 */
#include "trace/markers/MergeEventList.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/ReturnLoss.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMergeUnitThousandFeet = 3;
constexpr int32_t kMergeUnitMiles = 4;
constexpr double kMergeMilesPerKilometre = 0.621371192;
constexpr double kMergeThousandFeetPerKilometre = 3.280839895;
constexpr int32_t kMergeReflectiveType = 1;
constexpr int32_t kMergeLossType = 2;
constexpr int32_t kMergeGainType = 3;

// Decides whether reflectance, peak height and flag mean anything for a row: the getters report
// them invalid for other types, and CombineRows chooses by it whose reflection to take.
bool IsReflectiveRow(const CMergeEventList::Row& row)
{
    return row.type == kMergeReflectiveType;
}

// Copies what describes the event's reflection.
void TakeReflection(CMergeEventList::Row& merged, const CMergeEventList::Row& from)
{
    merged.reflectance = from.reflectance;
    merged.peakHeight = from.peakHeight;
    merged.type = from.type;
    merged.flag = from.flag;
}

} // namespace

// Every A row makes one pair record and every B row placed one more: the
// records always fit.
static_assert(CMergeEventList::kPairRecords >= 2 * CMergeEventList::kMaxRows + 1);

void CMergeEventList::Clear()
{
    // -1 marks a parameter as not yet given, and Merge refuses while one of these four still holds
    // it. For the two thresholds 0 plays that part, but only once judgement is on.
    groupIndex_ = -1;
    distanceUnit_ = -1;
    backscatterLevel_ = -1;
    pulseWidth_ = -1;
    judgement_ = 0;
    lossThreshold_ = 0;
    returnLossThreshold_ = 0;
    a_ = Table{};
    b_ = Table{};
    c_ = Table{};
    pairs_.fill(PairRecord{});
}

bool CMergeEventList::SetGroupIndex(int32_t value)
{
    groupIndex_ = value;
    return true;
}

bool CMergeEventList::SetDistanceUnit(int32_t value)
{
    distanceUnit_ = value;
    return true;
}

bool CMergeEventList::SetBackscatterLevel(int32_t value)
{
    backscatterLevel_ = value;
    return true;
}

bool CMergeEventList::SetPulseWidth(int32_t value)
{
    pulseWidth_ = value;
    return true;
}

bool CMergeEventList::EnableJudgement()
{
    judgement_ = 1;
    return true;
}

bool CMergeEventList::SetLossThreshold(int32_t value)
{
    lossThreshold_ = value;
    return true;
}

bool CMergeEventList::SetReturnLossThreshold(int32_t value)
{
    returnLossThreshold_ = value;
    return true;
}

bool CMergeEventList::SetSpareValue(int32_t value)
{
    spareValue_ = value;
    return true;
}

// ---- Tables A and B ----

bool CMergeEventList::SetCount(Table& table, int32_t count)
{
    // A refused count leaves the old one in force. Row setters check against the capacity and not
    // this count, so rows may be filled before or after it is set.
    if (count < 0 || count > kMaxRows) {
        return false;
    }
    table.count = count;
    return true;
}

// Bounded by the capacity, not by the table's count. kNoRow (-2) falls through to null, while
// kStartRow (-1) must be caught first because it is no index into rows.
CMergeEventList::Row* CMergeEventList::RowOf(Table& table, int32_t n)
{
    if (n == kStartRow) {
        return &table.startRow;
    }
    return n >= 0 && n < kMaxRows ? &table.rows[static_cast<size_t>(n)] : nullptr;
}

const CMergeEventList::Row* CMergeEventList::RowOf(const Table& table, int32_t n)
{
    // Casting const away only reuses the lookup above: it writes nothing, and the result is const
    // again.
    return RowOf(const_cast<Table&>(table), n);
}

// ---- The merged table C ----

const CMergeEventList::Row* CMergeEventList::MergedRow(int32_t row) const
{
    // Bounded by the count, so rows left over from a longer earlier merge cannot be read.
    return row >= 0 && row < c_.count ? &c_.rows[static_cast<size_t>(row)] : nullptr;
}

int32_t CMergeEventList::GetStartPosition(bool& valid) const
{
    valid = HasStartRow();
    return c_.startRow.position;
}

double CMergeEventList::GetStartLoss(bool& valid) const
{
    valid = HasStartRow();
    return c_.startRow.loss;
}

double CMergeEventList::GetStartReflectance(bool& valid) const
{
    valid = HasStartRow() && IsReflectiveRow(c_.startRow);
    return c_.startRow.reflectance;
}

double CMergeEventList::GetStartPeakHeight(bool& valid) const
{
    valid = HasStartRow() && IsReflectiveRow(c_.startRow);
    return c_.startRow.peakHeight;
}

int32_t CMergeEventList::GetStartType(bool& valid) const
{
    valid = HasStartRow();
    return c_.startRow.type;
}

uint8_t CMergeEventList::GetStartFlag(bool& valid) const
{
    valid = HasStartRow() && IsReflectiveRow(c_.startRow);
    return c_.startRow.flag;
}

double CMergeEventList::GetStartAttenuation(bool& valid) const
{
    valid = false;
    return c_.startRow.attenuation;
}

double CMergeEventList::GetStartCumulativeLoss(bool& valid) const
{
    valid = HasStartRow();
    return c_.startRow.cumulativeLoss;
}

int32_t CMergeEventList::GetPosition(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr;
    return merged != nullptr ? merged->position : 0;
}

double CMergeEventList::GetLoss(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr && row < c_.count - 1;
    return merged != nullptr ? merged->loss : 0;
}

double CMergeEventList::GetReflectance(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr && IsReflectiveRow(*merged);
    return merged != nullptr ? merged->reflectance : 0;
}

double CMergeEventList::GetPeakHeight(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr && IsReflectiveRow(*merged);
    return merged != nullptr ? merged->peakHeight : 0;
}

int32_t CMergeEventList::GetType(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr;
    return merged != nullptr ? merged->type : 0;
}

uint8_t CMergeEventList::GetFlag(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr && IsReflectiveRow(*merged);
    return merged != nullptr ? merged->flag : 0;
}

double CMergeEventList::GetAttenuation(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr;
    return merged != nullptr ? merged->attenuation : 0;
}

double CMergeEventList::GetCumulativeLoss(int32_t row, bool& valid) const
{
    const Row* merged = MergedRow(row);
    valid = merged != nullptr;
    return merged != nullptr ? merged->cumulativeLoss : 0;
}

bool CMergeEventList::IsStartLossFailed() const
{
    // Magnitudes are compared, so a gain fails like a loss, and reaching the limit already fails:
    // a threshold of 500 is 0.5 dB and fails both 0.5 and -0.5. Whether judgement is on is not
    // looked at here; with a threshold of 0 any start row fails.
    return HasStartRow() && std::fabs(lossThreshold_ / 1000.0) <= std::fabs(c_.startRow.loss);
}

bool CMergeEventList::IsStartReturnLossFailed() const
{
    // The comparison runs the other way from the loss test, because a smaller magnitude means a
    // stronger reflection: with a threshold of 40000 (40 dB), 38 fails, 40 fails and 45 passes.
    return HasStartRow() && IsReflectiveRow(c_.startRow) &&
           std::fabs(returnLossThreshold_ / 1000.0) >= std::fabs(c_.startRow.reflectance);
}

bool CMergeEventList::IsLossFailed(int32_t row) const
{
    const Row* merged = MergedRow(row);
    return merged != nullptr && std::fabs(lossThreshold_ / 1000.0) <= std::fabs(merged->loss);
}

bool CMergeEventList::IsReturnLossFailed(int32_t row) const
{
    const Row* merged = MergedRow(row);
    return merged != nullptr && IsReflectiveRow(*merged) &&
           std::fabs(returnLossThreshold_ / 1000.0) >= std::fabs(merged->reflectance);
}

int32_t CMergeEventList::GetRowSource(int32_t row, bool& valid) const
{
    valid = MergedRow(row) != nullptr;
    if (!valid) {
        return 0;
    }
    // Merged row 0 comes from record 1. A record holds at least one of the two rows, so when it is
    // not both and not B, it must be A.
    const PairRecord& pair = pairs_[static_cast<size_t>(row) + 1];
    if (pair.rowA != kNoRow && pair.rowB != kNoRow) {
        return kSourceBoth;
    }
    return pair.rowB != kNoRow ? kSourceB : kSourceA;
}

// ---- Merging ----

bool CMergeEventList::Merge()
{
    if (groupIndex_ == -1 || distanceUnit_ == -1 || backscatterLevel_ == -1 || pulseWidth_ == -1) {
        return false;
    }
    if (judgement_ != 0 && (lossThreshold_ == 0 || returnLossThreshold_ == 0)) {
        return false;
    }
    // The later steps index the last row of each table as count - 1, which needs at least one row
    // in both.
    if (a_.count < 1 || b_.count < 1) {
        return false;
    }
    const int32_t n = PairEvents();
    // Record 0 gives no merged row, so n records make n - 1 rows: n = 102 just fits. The test has
    // to stand before CombineRows, as the pair records have room for more rows than table C.
    if (n - 1 > kMaxRows) {
        return false;
    }
    // Averaging needs both attenuations filled in, and CombineRows needs the averages and the
    // positions of neighbouring records.
    FillAttenuationA(n);
    FillAttenuationB(n);
    AverageAttenuation(n);
    SetRowPositions(n);
    CombineRows(n);
    return true;
}

// Measures B's row from B's start and lays that length back from A's last event. With A ending at
// 50000 and B starting at 0, a B row at 20000 lands on 30000, and B's start row lands on 50000.
// The sum is formed in 64 bits and clamped, so extreme positions cannot wrap round.
int32_t CMergeEventList::MirroredPosition(int32_t j) const
{
    const Row* row = RowOf(b_, j);
    const int64_t lastA = a_.rows[static_cast<size_t>(a_.count - 1)].position;
    const int64_t originB = b_.hasStartRow != 0 ? b_.startRow.position : 0;
    const int64_t mirrored = lastA + originB - (row != nullptr ? row->position : 0);
    return static_cast<int32_t>(std::clamp<int64_t>(mirrored, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// B's rows are taken from its far end, which lies nearest A's start; B's last
// row (the end at A's start) is never placed.
int32_t CMergeEventList::PairEvents()
{
    pairs_[0] = PairRecord{};
    if (a_.hasStartRow != 0) {
        pairs_[0].rowA = kStartRow;
    }
    const auto distance = [](int64_t x, int64_t y) { return x > y ? x - y : y - x; };
    // used counts the B rows placed so far, and k is the next free record. As B rows are taken
    // from the highest index down, the two together say where the walk stands.
    std::array<int32_t, kMaxRows> candidates{};
    int32_t used = 0;
    int32_t k = 1;
    const auto newPair = [this, &k]() -> PairRecord& {
        PairRecord& pair = pairs_[static_cast<size_t>(k++)];
        pair = PairRecord{};
        return pair;
    };
    for (int32_t i = 0; i < a_.count; ++i) {
        const int64_t p = a_.rows[static_cast<size_t>(i)].position;
        // The tolerance is 6 % of the section leading up to this A event, rounded down: a section
        // of 10000 allows 600. The first event's section is measured from position 0.
        const int64_t section = i == 0 ? p : p - a_.rows[static_cast<size_t>(i) - 1].position;
        const int64_t tolerance = section * 6 / 100;
        // The highest B row not yet placed. With 5 rows and none used it is 3, since row 4 is the
        // end at A's start. It reaches -1, which is kStartRow, when the ordinary rows are used up,
        // and then B's start row can still be paired.
        const int32_t s = b_.count - used - 2;

        int32_t found = 0;
        bool exact = false;
        // Counting j down moves outward along A's axis when B's rows are in ascending order, so
        // candidates come out in A's order and the last one found lies closest to p.
        for (int32_t j = s; j >= 0; --j) {
            const int64_t mirrored = MirroredPosition(j);
            if (mirrored <= p) {
                candidates[static_cast<size_t>(found++)] = j;
                if (mirrored == p) {
                    exact = true;
                    break;
                }
            }
        }
        // No B event is left at or before this A event. The next B row lies beyond it and joins
        // the same record if it is close enough; otherwise it stays unplaced for the following A
        // events.
        if (found == 0) {
            PairRecord& pair = newPair();
            pair.rowA = i;
            if (s >= kStartRow && distance(p, MirroredPosition(s)) <= tolerance) {
                pair.rowB = s;
                ++used;
            }
            continue;
        }
        // Each B event up to p gets a record of its own first; A's event then joins the last of
        // them or follows in a new record.
        for (int32_t n = 0; n < found; ++n) {
            newPair().rowB = candidates[static_cast<size_t>(n)];
        }
        used += found;
        if (exact) {
            pairs_[static_cast<size_t>(k) - 1].rowA = i;
            continue;
        }
        const int32_t c = candidates[static_cast<size_t>(found) - 1];
        const int64_t e = distance(MirroredPosition(c), p);
        // Row c - 1 is the first B event beyond p. For c = 0 there is no such ordinary row, and
        // the maximum keeps f from winning.
        const int64_t f = c > 0 ? distance(MirroredPosition(c - 1), p) : std::numeric_limits<int64_t>::max();
        // The nearer B event wins, and a tie goes to the one before p. With p = 10000, a tolerance
        // of 600 and B events at 9700 and 10200, e is 300 and f is 200, so 9700 keeps its own
        // record and 10200 is paired with A.
        if (e <= f && e <= tolerance) {
            pairs_[static_cast<size_t>(k) - 1].rowA = i;
        } else if (f < e && f <= tolerance) {
            PairRecord& pair = newPair();
            pair.rowA = i;
            pair.rowB = c - 1;
            ++used;
        } else {
            newPair().rowA = i;
        }
    }
    return k;
}

// A record of a B event takes the attenuation of the next A event.
void CMergeEventList::FillAttenuationA(int32_t n)
{
    // Walking backwards carries an A value to the B-only records before it: with A records of 0.20
    // and 0.22 and one B record between them, that record gets 0.22. The last record always holds
    // an A row, so the initial 0 is never handed out.
    double current = 0;
    for (int32_t k = n - 1; k >= 1; --k) {
        PairRecord& pair = pairs_[static_cast<size_t>(k)];
        if (const Row* row = pair.rowA != kNoRow ? RowOf(a_, pair.rowA) : nullptr) {
            current = row->attenuation;
        }
        pair.attenuationA = current;
    }
}

// B's attenuations belong to the section before each B event, which on A's
// axis lies after it: each record takes that of the B event before it.
void CMergeEventList::FillAttenuationB(int32_t n)
{
    double current = b_.rows[static_cast<size_t>(b_.count - 1)].attenuation;
    for (int32_t k = 1; k < n; ++k) {
        PairRecord& pair = pairs_[static_cast<size_t>(k)];
        // Stored before current changes, because a B event's own attenuation applies only from the
        // next record on. The first record therefore gets the value of B's last row.
        pair.attenuationB = current;
        if (const Row* row = pair.rowB != kNoRow ? RowOf(b_, pair.rowB) : nullptr) {
            current = row->attenuation;
        }
    }
}

void CMergeEventList::AverageAttenuation(int32_t n)
{
    for (int32_t k = 1; k < n; ++k) {
        PairRecord& pair = pairs_[static_cast<size_t>(k)];
        pair.meanAttenuation = (pair.attenuationA + pair.attenuationB) / 2;
    }
}

// Record 0, the start, lies at A's start row, or at the trace's origin
// without one: the first section is measured from there.
void CMergeEventList::SetRowPositions(int32_t n)
{
    pairs_[0].position = a_.hasStartRow != 0 ? a_.startRow.position : 0;
    for (int32_t k = 1; k < n; ++k) {
        PairRecord& pair = pairs_[static_cast<size_t>(k)];
        const Row* row = pair.rowA != kNoRow ? RowOf(a_, pair.rowA) : nullptr;
        // A's own position wins when both traces saw the event; the mirrored one serves records
        // with B alone.
        pair.position = row != nullptr ? row->position : MirroredPosition(pair.rowB);
    }
}

void CMergeEventList::CombineRows(int32_t n)
{
    c_.hasStartRow = a_.hasStartRow;
    c_.startRow = a_.startRow;
    // A row's cumulative loss covers what lies before it, so the loss of the event just passed is
    // carried along and added one step later. Without a start row nothing is carried into the
    // first section.
    double previousLoss = c_.hasStartRow != 0 ? c_.startRow.loss : 0;
    double previousCumulative = 0;
    for (int32_t k = 1; k < n; ++k) {
        const PairRecord& pair = pairs_[static_cast<size_t>(k)];
        const Row* a = pair.rowA != kNoRow ? RowOf(a_, pair.rowA) : nullptr;
        const Row* b = pair.rowB != kNoRow ? RowOf(b_, pair.rowB) : nullptr;
        Row& merged = c_.rows[static_cast<size_t>(k) - 1];
        const bool last = k == n - 1;
        merged.position = pair.position;
        // The last record is the fibre end, where no loss is counted; its reflection is taken from
        // A even if B's row was paired with it.
        if (last) {
            merged.loss = 0;
        } else if (a != nullptr && b != nullptr) {
            merged.loss = (a->loss + b->loss) / 2;
        } else {
            merged.loss = a != nullptr ? a->loss : b->loss;
        }
        if (b == nullptr || (last && a != nullptr)) {
            TakeReflection(merged, *a);
        } else if (a == nullptr) {
            TakeReflection(merged, *b);
        } else if (IsReflectiveRow(*a) && IsReflectiveRow(*b)) {
            CombineReflectiveRows(*a, *b, merged);
        } else if (IsReflectiveRow(*a) || IsReflectiveRow(*b)) {
            // Only one trace saw a reflection here, so its values are taken whole and not averaged
            // with a row that has none.
            TakeReflection(merged, IsReflectiveRow(*a) ? *a : *b);
        } else {
            // The flag of an event without a reflection stays as it was.
            merged.reflectance = 0;
            merged.peakHeight = 0;
            merged.type = merged.loss >= 0 ? kMergeLossType : kMergeGainType;
        }
        merged.attenuation = pair.meanAttenuation;
        const double distance = SectionDistance(pairs_[static_cast<size_t>(k) - 1].position, merged.position);
        // For example, a start loss of 0.3 dB and 2 km at 0.20 dB/km give 0.7 in the first row. If
        // that row loses 0.1 dB and 1 km at 0.20 follows, the second row gets 0.2 + 0.7 + 0.1 =
        // 1.0.
        merged.cumulativeLoss = distance * merged.attenuation + previousCumulative + previousLoss;
        previousLoss = merged.loss;
        previousCumulative = merged.cumulativeLoss;
    }
    c_.count = n - 1;
}

// Each reflectance R gives back its peak height h through the reflectance
// formula R = -o - 10 m - 10 log10(10^(h/5) - 1), with o the backscatter
// coefficient (dB, negative) and m = log10(pulse width / 1000 ns); the mean
// height gives the merged reflectance through the same formula.
void CMergeEventList::CombineReflectiveRows(const Row& a, const Row& b, Row& merged) const
{
    // The level is held as a positive number of thousandths, so 80000 becomes -80 dB. With a 1000
    // ns pulse m is 0, and reflectances of 40 and 50 give heights of about 20 and 15 dB; their
    // mean of 17.5 leads back to about 45.
    const double o = -backscatterLevel_ * 0.001;
    const double m = std::log10(pulseWidth_ / 1000.0);
    const auto height = [o, m](double reflectance) {
        return 5 * std::log10(std::pow(10.0, -(10 * m + o + reflectance) / 10) + 1);
    };
    const double mean = (height(a.reflectance) + height(b.reflectance)) / 2;
    int32_t ok = 0;
    merged.reflectance = lumidoc::values::ComputeReflectance(mean, pulseWidth_, o, &ok);
    merged.peakHeight = mean;
    merged.type = kMergeReflectiveType;
    merged.flag = (a.flag != 0 || b.flag != 0) ? 1 : 0;
}

// Attenuations are per distance unit, so a section's length must be in that same unit before the
// two are multiplied: 10 km become about 6.21 miles or 32.8 thousand feet.
double CMergeEventList::KilometresToUnit(double kilometres, int32_t unit)
{
    if (unit == kMergeUnitMiles) {
        return kilometres * kMergeMilesPerKilometre;
    }
    return unit == kMergeUnitThousandFeet ? kilometres * kMergeThousandFeetPerKilometre : kilometres;
}

// Positions are in 10 ps: the span's length comes in millimetres.
double CMergeEventList::SectionDistance(int32_t from, int32_t to) const
{
    return KilometresToUnit(lumidoc::values::PositionSpanToLength(from, to, groupIndex_) / 1e6, distanceUnit_);
}
