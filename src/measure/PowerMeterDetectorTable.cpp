/*
 * Builds the range and spectral tables at compile time and answers look-ups for whichever detector
 * type is installed. A look-up goes from the detector number through InstalledType to a row of
 * kDetectorTypeRows, and that row selects the range table and the spectral table. The installed
 * types are the only state that changes. A look-up loads its type once, so its own outputs belong
 * together, but two calls in a row can see different types if SetDetectorType runs between them.
 */
#include "measure/PowerMeterDetectorTable.h"

#include "measure/WavelengthCorrectionTable.h"

namespace {

constexpr int32_t kDetectorTableRanges = 8; // entries 0..7 hold ranges 0..7, the rest are empty
constexpr int32_t kDetectorTableCount = 4;
constexpr int32_t kDetectorTableGainBits = 7;
constexpr int32_t kDetectorSpectralSize = CPowerMeterDetectorTable::kSpectralLast -
                                          CPowerMeterDetectorTable::kSpectralFirst + 1;

using DetectorRangeTable = std::array<PowerMeterRangeEntry, CPowerMeterDetectorTable::kEntryCount>;

// The columns every table shares for a range.
struct DetectorRangeColumns {
    int32_t zeroMode;
    int32_t defaultDac;
    double slope;
    int32_t referenceRaw;
    int32_t upperLimit;
    int32_t lowerLimit;
    int32_t zeroTarget;
    int32_t zeroTolerance;
};

// The row number is the range number. Range 0 has no upper limit and range 7 no lower one, since
// there is no further range to switch to on that side. Only ranges 6 and 7, with zero mode 2,
// carry a real zero target and tolerance; -1 fills those columns elsewhere.
constexpr DetectorRangeColumns kDetectorRangeColumns[kDetectorTableRanges] = {
    {0, 430, -1.0, 23520, -1, 4685, -1, -1},   {0, 430, -1.0, 23520, 58982, 4685, -1, -1},
    {0, 430, -1.0, 23520, 58982, 4685, -1, -1}, {0, 430, -1.0, 23520, 58982, 4685, -1, -1},
    {0, 430, -1.0, 23520, 58982, 4685, -1, -1}, {1, 480, 0.5, 23520, 58982, 4542, -1, -1},
    {2, 480, 5.0, 23520, 57182, 4542, 200, 70}, {2, 480, 50.0, 23520, 57182, -1, 2000, 700},
};

// Level offsets of tables 0 and 1, and of tables 2 and 3.
constexpr int32_t kDetectorLowOffsets[kDetectorTableRanges] = {10000, 0, -10000, -20000, -30000, -40000, -50000, -60000};
// Each offset is the one in kDetectorLowOffsets plus 20000, so the same raw reading stands for a
// level 20 dB higher.
constexpr int32_t kDetectorHighOffsets[kDetectorTableRanges] = {30000, 20000, 10000, 0, -10000, -20000, -30000, -40000};

// Gain switches of tables 0 and 2 (continuous light) and of tables 1 and 3.
constexpr int32_t kDetectorContinuousGains[kDetectorTableRanges][kDetectorTableGainBits] = {
    {1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1},
    {0, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 1, 0}, {0, 1, 1, 0, 1, 1, 0},
};
// Ranges 0..3 match the continuous-light switches; ranges 4..7 differ.
constexpr int32_t kDetectorModulatedGains[kDetectorTableRanges][kDetectorTableGainBits] = {
    {1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {0, 0, 1, 0, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 0}, {1, 0, 1, 1, 1, 1, 0},
};

// Joins the shared columns with one set of offsets and one set of gains. The parameters are
// references to arrays of fixed size, so a list with a missing dimension or another length does
// not compile.
constexpr DetectorRangeTable MakeDetectorRangeTable(const int32_t (&offsets)[kDetectorTableRanges],
                                                    const int32_t (&gains)[kDetectorTableRanges][kDetectorTableGainBits])
{
    DetectorRangeTable table{};
    // Value initialisation leaves range at 0, which is a real range number. Without this mark the
    // spare entries 8..14 would pass for range 0, and GetLastRange would not stop at entry 7.
    for (PowerMeterRangeEntry& entry : table) {
        entry.range = -1;
    }
    for (int32_t r = 0; r < kDetectorTableRanges; ++r) {
        const DetectorRangeColumns& c = kDetectorRangeColumns[r];
        PowerMeterRangeEntry& entry = table[r];
        entry.range = r;
        entry.levelOffset = offsets[r];
        for (int32_t bit = 0; bit < kDetectorTableGainBits; ++bit) {
            entry.gainBits[bit] = gains[r][bit];
        }
        entry.zeroMode = c.zeroMode;
        entry.defaultDac = c.defaultDac;
        entry.slope = c.slope;
        entry.referenceRaw = c.referenceRaw;
        entry.upperLimit = c.upperLimit;
        entry.lowerLimit = c.lowerLimit;
        entry.zeroTarget = c.zeroTarget;
        entry.zeroTolerance = c.zeroTolerance;
    }
    return table;
}

// The position here is the number stored in the table and alternateTable columns of
// kDetectorTypeRows, so reordering these entries means changing those columns too.
constexpr DetectorRangeTable kDetectorRangeTables[kDetectorTableCount] = {
    MakeDetectorRangeTable(kDetectorLowOffsets, kDetectorContinuousGains),
    MakeDetectorRangeTable(kDetectorLowOffsets, kDetectorModulatedGains),
    MakeDetectorRangeTable(kDetectorHighOffsets, kDetectorContinuousGains),
    MakeDetectorRangeTable(kDetectorHighOffsets, kDetectorModulatedGains),
};

// The spectral responsivity at the measured wavelengths; every nanometre in
// between is interpolated linearly, so these rows stay exact.
constexpr int32_t kDetectorSpectralRows = 9;
// The two correction lists below run parallel to this one, so a new wavelength needs a value in
// both. 1310 nm is the reference and has correction 0 in each.
constexpr int32_t kDetectorSpectralWavelengths[kDetectorSpectralRows] = {800, 850, 1300, 1310, 1490,
                                                                         1550, 1625, 1650, 1700};
constexpr int32_t kDetectorSpectralFirstRows[kDetectorSpectralRows] = {12489, 10356, 45, 0, -604,
                                                                       -676, -545, -342, 8102};
constexpr int32_t kDetectorSpectralSecondRows[kDetectorSpectralRows] = {14716, 12302, 75, 0, -1160,
                                                                        -1287, -1463, -1238, 7130};

using DetectorSpectralTable = std::array<int32_t, kDetectorSpectralSize>;

// Entry i belongs to 800 + i nm, which gives 901 entries with both ends included. With the first
// rows, 1302 nm lies two tenths of the way from 45 at 1300 nm to 0 at 1310 nm, so entry 502
// becomes 36.
constexpr DetectorSpectralTable MakeDetectorSpectralTable(const int32_t (&rows)[kDetectorSpectralRows])
{
    DetectorSpectralTable table{};
    for (int32_t i = 0; i < kDetectorSpectralSize; ++i) {
        table[i] = InterpolateWavelengthCorrection(kDetectorSpectralWavelengths, rows, kDetectorSpectralRows,
                                                   CPowerMeterDetectorTable::kSpectralFirst + i);
    }
    return table;
}

constexpr DetectorSpectralTable kDetectorSpectralTables[2] = {
    MakeDetectorSpectralTable(kDetectorSpectralFirstRows),
    MakeDetectorSpectralTable(kDetectorSpectralSecondRows),
};

constexpr uint16_t kDetectorTypeNone = 0;
constexpr uint16_t kDetectorDefaultType0 = 1;

// The row number is the detector type. The two table columns are indexes into
// kDetectorRangeTables; the table column also decides which spectral table GetSpectralCorrection
// uses.
struct DetectorTypeRow {
    int32_t defaultRange;
    int32_t maxLevel;       // 0.001 dBm
    int32_t table;          // range table for modulation 0
    int32_t alternateTable; // range table for modulations 1..3
    int32_t flag;           // 1 = PON type
};

// Type 0 (no detector) has no row.
constexpr DetectorTypeRow kDetectorTypeRows[CPowerMeterDetectorTable::kTypeCount] = {
    {-1, -1, -1, -1, -1}, {0, 10500, 0, 1, 0}, {0, 27500, 2, 3, 0}, {0, 27500, 2, 3, 1}, {0, 10500, 0, 1, 1},
};

} // namespace

CPowerMeterDetectorTable::CPowerMeterDetectorTable()
{
    ResetDetectorTypes();
}

// Reports the stored word as it is, so type 0 counts as a success here, while InstalledType treats
// it as a failure.
bool CPowerMeterDetectorTable::GetDetectorType(uint16_t detector, uint16_t& type) const
{
    if (detector >= types_.size()) {
        return false;
    }
    type = types_[detector].load();
    return true;
}

// Type 0 is accepted and marks the detector as absent. The upper check keeps later row indexes
// inside kDetectorTypeRows.
bool CPowerMeterDetectorTable::SetDetectorType(uint16_t detector, uint16_t type)
{
    if (detector >= types_.size() || type >= kTypeCount) {
        return false;
    }
    types_[detector].store(type);
    return true;
}

// These are two separate stores, so a reader in another task can see detector 0 reset while
// detector 1 still has its former type.
void CPowerMeterDetectorTable::ResetDetectorTypes()
{
    types_[0].store(kDetectorDefaultType0);
    types_[1].store(kDetectorTypeNone);
}

// The gate for the look-ups that need a type row. It works on a local copy and leaves the caller's
// type untouched when it fails.
bool CPowerMeterDetectorTable::InstalledType(uint16_t detector, uint16_t& type) const
{
    uint16_t installed = kDetectorTypeNone;
    // Row 0 holds -1 in every column, and using that as a table number would index before the
    // start of the array, so type 0 has to stop here.
    if (!GetDetectorType(detector, installed) || installed == kDetectorTypeNone || installed >= kTypeCount) {
        return false;
    }
    type = installed;
    return true;
}

bool CPowerMeterDetectorTable::IsDetectorTypeFlagged() const
{
    uint16_t type = kDetectorTypeNone;
    return InstalledType(0, type) && kDetectorTypeRows[type].flag == 1;
}

// The pointer leads into constant data, so it stays valid after the installed type changes; it
// then still shows the former type's table.
const PowerMeterRangeEntry* CPowerMeterDetectorTable::Table(uint16_t detector, bool alternate) const
{
    uint16_t type = kDetectorTypeNone;
    if (!InstalledType(detector, type)) {
        return nullptr;
    }
    const DetectorTypeRow& row = kDetectorTypeRows[type];
    return kDetectorRangeTables[alternate ? row.alternateTable : row.table].data();
}

bool CPowerMeterDetectorTable::FindRangeEntry(uint16_t detector, int32_t range, bool alternate,
                                              PowerMeterRangeEntry& entry) const
{
    const PowerMeterRangeEntry* table = Table(detector, alternate);
    // Empty entries carry range -1, so a search for -1 would match one of them. Negative numbers
    // are refused before the loop.
    if (table == nullptr || range < 0) {
        return false;
    }
    for (int32_t i = 0; i < kEntryCount; ++i) {
        if (table[i].range == range) {
            entry = table[i];
            return true;
        }
    }
    return false;
}

bool CPowerMeterDetectorTable::GetZeroMode(uint16_t detector, int32_t range, bool alternate, int32_t& mode) const
{
    PowerMeterRangeEntry entry{};
    if (!FindRangeEntry(detector, range, alternate, entry)) {
        return false;
    }
    mode = entry.zeroMode;
    return true;
}

// Uses the range as an index instead of searching, which works because MakeDetectorRangeTable puts
// range r at entry r. Ranges 0..5 succeed with -1 for both outputs, so a true result alone does
// not mean that the range has a zero target.
bool CPowerMeterDetectorTable::GetZeroTarget(uint16_t detector, int32_t range, int32_t& target,
                                             int32_t& tolerance) const
{
    const PowerMeterRangeEntry* table = Table(detector, false);
    if (table == nullptr || range < 0 || range >= kEntryCount) {
        return false;
    }
    target = table[range].zeroTarget;
    tolerance = table[range].zeroTolerance;
    return true;
}

// The level is in 0.001 dBm: type 2 gives 27500, which is 27.5 dBm.
bool CPowerMeterDetectorTable::GetMaxLevel(uint16_t detector, int32_t& level) const
{
    uint16_t type = kDetectorTypeNone;
    if (!InstalledType(detector, type)) {
        return false;
    }
    level = kDetectorTypeRows[type].maxLevel;
    return true;
}

bool CPowerMeterDetectorTable::GetDefaultRange(uint16_t detector, int32_t& range) const
{
    uint16_t type = kDetectorTypeNone;
    if (!InstalledType(detector, type)) {
        return false;
    }
    range = kDetectorTypeRows[type].defaultRange;
    return true;
}

bool CPowerMeterDetectorTable::GetLastRange(uint16_t detector, int32_t& range) const
{
    const PowerMeterRangeEntry* table = Table(detector, false);
    if (table == nullptr || table[0].range == -1) {
        return false;
    }
    int32_t last = 0;
    // The bound is tested before the entry is read, so a completely filled table would end at
    // entry 14 without reading past it.
    while (last + 1 < kEntryCount && table[last + 1].range != -1) {
        ++last;
    }
    range = table[last].range;
    return true;
}

// A type 2 detector is on range table 2 and so uses the second spectral table: at 1302 nm it reads
// entry 502, two tenths of the way from 75 to 0, which is 60.
bool CPowerMeterDetectorTable::GetSpectralCorrection(uint16_t detector, int32_t nm, int32_t& correction) const
{
    uint16_t type = kDetectorTypeNone;
    if (!InstalledType(detector, type) || nm < kSpectralFirst || nm > kSpectralLast) {
        return false;
    }
    // Types on range table 0 (1 and 4) use the first spectral table, the others the second.
    correction = kDetectorSpectralTables[kDetectorTypeRows[type].table == 0 ? 0 : 1][nm - kSpectralFirst];
    return true;
}

// The table is built on the first call, and the language makes that safe when several tasks call
// at once. Every caller shares this object, so a type set through one reference is seen through
// the others.
CPowerMeterDetectorTable& GetPowerMeterDetectorTable()
{
    static CPowerMeterDetectorTable table;
    return table;
}
