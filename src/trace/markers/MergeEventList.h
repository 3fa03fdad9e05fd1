#pragma once
// The merged event table of two traces of one fibre measured from opposite
// ends: trace A from the near end (table A), trace B from the far end (table
// B). Merge mirrors B onto A's axis, pairs the events both traces saw and
// writes the merged table C in A's distance order: losses averaged,
// reflectances recomputed from the mean peak height, section attenuations
// averaged and cumulative losses summed anew.
//
// Positions are in the trace time unit (10 ps); losses, reflectances and
// peak heights in dB; attenuations in dB per distance unit (3 thousand feet,
// 4 miles, any other unit km); thresholds and the backscatter level in
// thousandths of a dB. Setters answer true; a row setter refuses a row
// outside 0 .. 100 and a count setter a count outside 0 .. 101. A reader of
// table C answers 0 for a row outside the table and otherwise the stored
// value, with its validity in the out flag.
//
// About 25 KB: lives inside its owner, never on a thread's stack.

#include <array>
#include <cstddef>
#include <cstdint>

class CMergeEventList {
public:
    static constexpr int32_t kMaxRows = 101;
    static constexpr int32_t kPairRecords = 204;
    static constexpr int32_t kNoRow = -2;
    static constexpr int32_t kStartRow = -1;
    // GetRowSource.
    static constexpr int32_t kSourceA = 0;
    static constexpr int32_t kSourceB = 1;
    static constexpr int32_t kSourceBoth = 2;

    struct Row {
        int32_t position = 0;
        double loss = 0;
        double reflectance = 0;
        double peakHeight = 0;
        int32_t type = 0;
        uint8_t flag = 0;
        double attenuation = 0;
        double cumulativeLoss = 0;
    };

    CMergeEventList() { Clear(); }

    // A length in kilometres in the distance unit of the table (3 thousands
    // of feet, 4 miles, any other unit kilometres).
    static double KilometresToUnit(double kilometres, int32_t unit);

    // Parameters -1 (judgement off, thresholds 0), every table and pair
    // record empty.
    void Clear();

    bool SetGroupIndex(int32_t value);
    bool SetDistanceUnit(int32_t value);
    bool SetBackscatterLevel(int32_t value);
    bool SetPulseWidth(int32_t value);
    bool EnableJudgement();
    bool SetLossThreshold(int32_t value);
    bool SetReturnLossThreshold(int32_t value);
    // Stored only.
    bool SetSpareValue(int32_t value);

    bool SetCountA(int32_t count) { return SetCount(a_, count); }
    bool SetStartRowA() { return MarkStartRow(a_); }
    bool SetStartPositionA(int32_t value) { return StoreStart(a_, &Row::position, value); }
    bool SetStartLossA(double value) { return StoreStart(a_, &Row::loss, value); }
    bool SetStartReflectanceA(double value) { return StoreStart(a_, &Row::reflectance, value); }
    bool SetStartPeakHeightA(double value) { return StoreStart(a_, &Row::peakHeight, value); }
    bool SetStartTypeA(int32_t value) { return StoreStart(a_, &Row::type, value); }
    bool SetStartFlagA(uint8_t value) { return StoreStart(a_, &Row::flag, value); }
    bool SetStartAttenuationA(double value) { return StoreStart(a_, &Row::attenuation, value); }
    bool SetPositionA(int32_t row, int32_t value) { return StoreRow(a_, row, &Row::position, value); }
    bool SetLossA(int32_t row, double value) { return StoreRow(a_, row, &Row::loss, value); }
    bool SetReflectanceA(int32_t row, double value) { return StoreRow(a_, row, &Row::reflectance, value); }
    bool SetPeakHeightA(int32_t row, double value) { return StoreRow(a_, row, &Row::peakHeight, value); }
    bool SetTypeA(int32_t row, int32_t value) { return StoreRow(a_, row, &Row::type, value); }
    bool SetFlagA(int32_t row, uint8_t value) { return StoreRow(a_, row, &Row::flag, value); }
    bool SetAttenuationA(int32_t row, double value) { return StoreRow(a_, row, &Row::attenuation, value); }

    bool SetCountB(int32_t count) { return SetCount(b_, count); }
    bool SetStartRowB() { return MarkStartRow(b_); }
    bool SetStartPositionB(int32_t value) { return StoreStart(b_, &Row::position, value); }
    bool SetStartLossB(double value) { return StoreStart(b_, &Row::loss, value); }
    bool SetStartReflectanceB(double value) { return StoreStart(b_, &Row::reflectance, value); }
    bool SetStartPeakHeightB(double value) { return StoreStart(b_, &Row::peakHeight, value); }
    bool SetStartTypeB(int32_t value) { return StoreStart(b_, &Row::type, value); }
    bool SetStartFlagB(uint8_t value) { return StoreStart(b_, &Row::flag, value); }
    bool SetStartAttenuationB(double value) { return StoreStart(b_, &Row::attenuation, value); }
    bool SetPositionB(int32_t row, int32_t value) { return StoreRow(b_, row, &Row::position, value); }
    bool SetLossB(int32_t row, double value) { return StoreRow(b_, row, &Row::loss, value); }
    bool SetReflectanceB(int32_t row, double value) { return StoreRow(b_, row, &Row::reflectance, value); }
    bool SetPeakHeightB(int32_t row, double value) { return StoreRow(b_, row, &Row::peakHeight, value); }
    bool SetTypeB(int32_t row, int32_t value) { return StoreRow(b_, row, &Row::type, value); }
    bool SetFlagB(int32_t row, uint8_t value) { return StoreRow(b_, row, &Row::flag, value); }
    bool SetAttenuationB(int32_t row, double value) { return StoreRow(b_, row, &Row::attenuation, value); }

    // ---- The merged table C ----
    int32_t GetRowCount() const { return c_.count; }
    bool HasStartRow() const { return c_.hasStartRow != 0; }
    int32_t GetStartPosition(bool& valid) const;
    double GetStartLoss(bool& valid) const;
    double GetStartReflectance(bool& valid) const;
    double GetStartPeakHeight(bool& valid) const;
    int32_t GetStartType(bool& valid) const;
    uint8_t GetStartFlag(bool& valid) const;
    // Always reported invalid.
    double GetStartAttenuation(bool& valid) const;
    double GetStartCumulativeLoss(bool& valid) const;
    int32_t GetPosition(int32_t row, bool& valid) const;
    // Invalid for the last row, whose loss is 0.
    double GetLoss(int32_t row, bool& valid) const;
    // Valid for reflective rows (type 1) only.
    double GetReflectance(int32_t row, bool& valid) const;
    double GetPeakHeight(int32_t row, bool& valid) const;
    int32_t GetType(int32_t row, bool& valid) const;
    uint8_t GetFlag(int32_t row, bool& valid) const;
    double GetAttenuation(int32_t row, bool& valid) const;
    double GetCumulativeLoss(int32_t row, bool& valid) const;
    bool IsJudgementEnabled() const { return judgement_ != 0; }
    bool IsStartLossFailed() const;
    bool IsStartReturnLossFailed() const;
    bool IsLossFailed(int32_t row) const;
    bool IsReturnLossFailed(int32_t row) const;
    // kSourceA, kSourceB or kSourceBoth: which traces saw the event of the row.
    int32_t GetRowSource(int32_t row, bool& valid) const;

    // Merges tables A and B into table C. False, with table C unchanged, when
    // a parameter is missing, judgement is on without both thresholds, a
    // table has no rows, or more than 101 merged rows would result.
    bool Merge();

private:
    struct Table {
        uint8_t hasStartRow = 0;
        Row startRow;
        std::array<Row, kMaxRows> rows{};
        int32_t count = 0;
    };
    // Pair record 0 stands for the start; record k >= 1 gives merged row k - 1.
    struct PairRecord {
        int32_t rowA = kNoRow;
        int32_t rowB = kNoRow;
        int32_t position = 0;
        double attenuationA = 0;
        double attenuationB = 0;
        double meanAttenuation = 0;
    };

    static bool SetCount(Table& table, int32_t count);
    static bool MarkStartRow(Table& table)
    {
        table.hasStartRow = 1;
        return true;
    }
    template <typename T, typename V>
    static bool StoreStart(Table& table, T Row::*field, V value)
    {
        table.startRow.*field = value;
        return true;
    }
    template <typename T, typename V>
    static bool StoreRow(Table& table, int32_t row, T Row::*field, V value)
    {
        if (row < 0 || row >= kMaxRows) {
            return false;
        }
        table.rows[static_cast<size_t>(row)].*field = value;
        return true;
    }
    // Row n of a table, or its start row for kStartRow; null outside.
    static Row* RowOf(Table& table, int32_t n);
    static const Row* RowOf(const Table& table, int32_t n);
    // Row n of table C when it is below the count; null otherwise.
    const Row* MergedRow(int32_t row) const;

    // The position of B row j (kStartRow: B's start row) on A's axis.
    int32_t MirroredPosition(int32_t j) const;
    // Writes pair records 1 .. n - 1; returns n.
    int32_t PairEvents();
    void FillAttenuationA(int32_t n);
    void FillAttenuationB(int32_t n);
    void AverageAttenuation(int32_t n);
    void SetRowPositions(int32_t n);
    void CombineRows(int32_t n);
    // Reflectance and peak height of a reflective event seen by both traces,
    // from the mean of their peak heights.
    void CombineReflectiveRows(const Row& a, const Row& b, Row& merged) const;
    // The length of a section in the distance unit.
    double SectionDistance(int32_t from, int32_t to) const;

    int32_t groupIndex_ = -1;
    int32_t distanceUnit_ = -1;
    int32_t backscatterLevel_ = -1;
    int32_t pulseWidth_ = -1;
    uint8_t judgement_ = 0;
    int32_t lossThreshold_ = 0;
    int32_t returnLossThreshold_ = 0;
    int32_t spareValue_ = 0;
    Table a_;
    Table b_;
    Table c_;
    std::array<PairRecord, kPairRecords> pairs_{};
};
