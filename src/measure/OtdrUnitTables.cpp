/*
 * Holds the fixed tables that describe the unit types and hands them out as read-only spans. A
 * lookup goes from unit type to wavelength record and on by laser kind, matching keys rather than
 * positions, and a list shorter than its array ends with kOtdrTableEnd. Blocks, profiles and
 * detector kinds are computed at compile time from compact sources; the receiver profiles are
 * sized from the finished pulse-width blocks, so those must come first. The calibration parameters
 * differ: one shared object is loaded from the constants and can be changed at run time.
 */
#include "measure/OtdrUnitTables.h"

#include <algorithm>

namespace otdr {

namespace table_rows {
namespace {

// A short name that keeps the rows readable. It ends lists, and inside a row it marks an entry or
// column that does not exist.
constexpr int32_t E = kOtdrTableEnd;
// Only the code carries the end mark; the zeros after it mean nothing, because a search stops as
// soon as it reads the code.
constexpr WavelengthRecord kLastWavelength{E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr RangeRecord kLastRange{E, 0, 0};

// ---- Unit types, in search order ----

constexpr UnitRow kUnitRows[] = {
    {1, {3, 3, 3, 8, 4, 1, 1, 1, 0}},  {2, {3, 3, 3, 8, 4, 1, 1, 1, 0}},
    {5, {3, 3, 3, 8, 4, 1, 1, 1, 0}},  {3, {3, 3, 3, 8, 4, 1, 1, 1, 0}},
    {7, {3, 3, 3, 8, 4, 1, 1, 1, 0}},  {4, {3, 3, 3, 8, 4, 1, 1, 0, 1}},
    {6, {3, 3, 3, 8, 4, 1, 1, 0, 1}},  {8, {3, 3, 3, 8, 4, 1, 1, 0, 1}},
    {9, {1, 1, 1, 8, 4, 0, 1, 1, 0}},  {10, {3, 3, 3, 8, 4, 1, 1, 0, 1}},
    {11, {3, 3, 3, 8, 4, 1, 1, 0, 1}}, {12, {3, 3, 3, 8, 4, 1, 1, 1, 0}},
    {13, {3, 3, 3, 8, 4, 1, 1, 1, 0}},
};

// code, laser kind, port, laser, auxiliary laser, switch A, switch B, route,
// path, APD index, alternate-entry flag.
constexpr UnitWavelengths kUnitWavelengths[] = {
    {1, {{3, 1, 1, 6, -1, 1, 0, 2, 1, 1, 0}, {5, 5, 1, 5, -1, 1, 0, 2, 1, 1, 0}, kLastWavelength}},
    {2, {{3, 2, 1, 5, -1, 1, 0, 2, 1, 1, 0}, {5, 6, 1, 6, -1, 1, 0, 2, 1, 1, 0}, kLastWavelength}},
    {3, {{3, 3, 1, 1, -1, 1, 0, 1, 1, 0, 0}, {5, 7, 1, 2, -1, 1, 0, 1, 1, 0, 0}, kLastWavelength}},
    {4, {{3, 4, 1, 1, 4, 1, 1, 1, 3, 0, 0}, {5, 8, 1, 2, 3, 1, 1, 1, 3, 0, 0}, kLastWavelength}},
    {5,
     {{3, 2, 1, 2, -1, 1, 0, 1, 1, 0, 0},
      {5, 6, 1, 1, -1, 1, 0, 1, 1, 0, 0},
      {6, 10, 1, 3, -1, 1, 0, 1, 1, 0, 1},
      kLastWavelength}},
    {6,
     {{3, 3, 1, 4, -1, 0, 1, 1, 1, 0, 0},
      {5, 7, 1, 3, -1, 0, 1, 1, 1, 0, 0},
      {6, 11, 1, 2, -1, 1, 0, 1, 1, 0, 1},
      kLastWavelength}},
    {7,
     {{3, 2, 1, 5, -1, 1, 0, 2, 1, 1, 0},
      {5, 6, 1, 6, -1, 1, 0, 2, 1, 1, 0},
      {7, 13, 0, 2, -1, 1, 0, 1, 1, 0, 1},
      kLastWavelength}},
    {8,
     {{3, 3, 1, 4, -1, 0, 1, 1, 2, 0, 0},
      {4, 9, 1, 2, -1, 1, 0, 1, 1, 0, 0},
      {5, 7, 1, 3, -1, 0, 1, 1, 2, 0, 0},
      {6, 11, 1, 1, -1, 1, 0, 1, 1, 0, 0},
      kLastWavelength}},
    {9, {{1, 14, 1, 5, -1, 1, 0, 2, 1, 1, 0}, {2, 15, 1, 6, -1, 1, 0, 2, 1, 1, 0}, kLastWavelength}},
    {10,
     {{3, 3, 1, 4, -1, 0, 1, 1, 2, 0, 0},
      {8, 16, 1, 2, -1, 1, 0, 1, 1, 0, 0},
      {5, 7, 1, 3, -1, 0, 1, 1, 2, 0, 0},
      {6, 11, 1, 1, -1, 1, 0, 1, 1, 0, 0},
      kLastWavelength}},
    {11,
     {{3, 3, 1, 4, -1, 0, 1, 1, 2, 0, 0},
      {9, 17, 1, 2, -1, 1, 0, 1, 1, 0, 0},
      {5, 7, 1, 3, -1, 0, 1, 1, 2, 0, 0},
      {6, 11, 1, 1, -1, 1, 0, 1, 1, 0, 0},
      kLastWavelength}},
    {12,
     {{3, 2, 1, 2, -1, 1, 0, 1, 1, 0, 0},
      {5, 6, 1, 1, -1, 1, 0, 1, 1, 0, 0},
      {6, 10, 1, 3, -1, 1, 0, 1, 1, 0, 1},
      {9, 17, 0, 6, -1, 1, 0, 2, 1, 1, 0},
      kLastWavelength}},
    {13,
     {{3, 2, 1, 5, -1, 1, 0, 2, 1, 1, 0},
      {5, 6, 1, 6, -1, 1, 0, 2, 1, 1, 0},
      {6, 11, 0, 2, -1, 1, 0, 1, 1, 0, 1},
      kLastWavelength}},
};

// ---- Laser kinds, in search order (there is no kind 12) ----

constexpr LaserKindRow kLaserKinds[] = {
    {1, 1, 1, 2, -3000, 50, {0, 1, 2}},   {5, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {2, 1, 1, 2, -3000, 50, {0, 1, 2}},   {6, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {3, 1, 1, 2, -3000, 50, {0, 1, 2}},   {7, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {4, 1, 1, 2, -3000, 50, {0, 1, 2}},   {8, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {9, 1, 1, 2, -3000, 50, {0, 1, 2}},   {10, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {11, 1, 1, 2, -3000, 50, {0, 1, 2}},  {13, 1, 1, 2, -3000, 50, {0, 1, 2}},
    {14, 1, 2, 0, -3000, 50, {12, 13, -1}}, {15, 1, 2, 0, -3000, 50, {14, -1, -1}},
    {16, 1, 1, 2, -3000, 50, {0, 1, 2}},  {17, 1, 1, 2, -3000, 50, {0, 1, 2}},
};

// ---- Distance ranges: range code, default pulse width, pulse-width list ----

constexpr RangeRecord kSingleModeRanges[RangeList::kCapacity] = {
    {2, 10, 0},      {5, 20, 0},       {10, 50, 1},        {20, 100, 1},      {50, 100, 1},
    {100, 100, 1},   {200, 100, 2},    {300, 200, 7},      {500, 500, 12},    {1000, 5000, 12},
    {2000, 10000, 13}, {3000, 10000, 14}, {4000, 20000, 14}, {5120, 20000, 14}, kLastRange,
};
// The ranges of laser kind 14 stop at 1000, where the single-mode list goes on to 5120. The
// default pulse width of a range must also appear in the list it names: range 300 has default 200
// and list 15, which runs from 10 to 1000.
constexpr RangeRecord kKind14Ranges[RangeList::kCapacity] = {
    {2, 10, 9},     {5, 20, 9},     {10, 50, 10},   {20, 100, 10},  {50, 100, 10},  {100, 100, 10},
    {200, 100, 10}, {300, 200, 15}, {500, 500, 16}, {1000, 1000, 16}, kLastRange,
};
// Differs from kind 14 just from range 300 up, where lists 17 and 18 allow pulse widths to 5000
// instead of 1000.
constexpr RangeRecord kKind15Ranges[RangeList::kCapacity] = {
    {2, 10, 9},     {5, 20, 9},     {10, 50, 10},   {20, 100, 10},  {50, 100, 10},  {100, 100, 10},
    {200, 100, 10}, {300, 200, 17}, {500, 500, 18}, {1000, 1000, 18}, kLastRange,
};

// Fourteen of the laser kinds point at the same single-mode array, so an edit there changes them
// all. The rows hold pointers and no lengths: a reader assumes RangeList::kCapacity records, which
// is why each array is declared with that size even when it ends earlier.
constexpr RangeList kRangeLists[] = {
    {1, kSingleModeRanges},  {5, kSingleModeRanges},  {2, kSingleModeRanges},  {6, kSingleModeRanges},
    {3, kSingleModeRanges},  {7, kSingleModeRanges},  {4, kSingleModeRanges},  {8, kSingleModeRanges},
    {9, kSingleModeRanges},  {10, kSingleModeRanges}, {11, kSingleModeRanges}, {13, kSingleModeRanges},
    {14, kKind14Ranges},     {15, kKind15Ranges},     {16, kSingleModeRanges}, {17, kSingleModeRanges},
};

// ---- Pulse-width lists, in search order ----

constexpr PulseWidthList kPulseWidthLists[] = {
    {0, {3, 10, 20, 30, 50, 100, 200, 300, 500, E}},
    {1, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, E}},
    {2, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, E}},
    {3, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, E}},
    {4, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, E}},
    {5, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000, E}},
    {7, {10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, E}},
    {12, {20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000, E}},
    {13, {30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000, E}},
    {14, {50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000, E}},
    {9, {3, 10, 20, 30, 50, 100, 200, 300, 500, E}},
    {10, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, E}},
    {11, {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, E}},
    {15, {10, 20, 30, 50, 100, 200, 300, 500, 1000, E}},
    {16, {10, 20, 30, 50, 100, 200, 300, 500, 1000, E}},
    {17, {10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, E}},
    {18, {20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, E}},
};

// ---- Pulse-width blocks, built from the per-kind columns below ----

constexpr int32_t kBlockWidths[14] = {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000};
using EntryPair = int32_t[14][2]; // entry 0 / entry 1 by pulse width

// Largest attenuation by pulse width, with rows in the order of kBlockWidths; used by laser kinds
// 1, 5, 10 and 13. In the single-mode tables entry 1 is never below entry 0: at 30 ns this one has
// 15000 and 20000. Keep the values multiples of 2500, because ProfileRecordCount divides by that
// step to decide how many records a profile needs.
constexpr EntryPair kMaxKind1 = {
    {15000, 15000}, {15000, 15000}, {15000, 15000}, {15000, 20000}, {15000, 20000},
    {20000, 22500}, {20000, 22500}, {20000, 22500}, {20000, 22500}, {20000, 22500},
    {22500, 22500}, {22500, 22500}, {27500, 27500}, {27500, 27500}};
// Used by laser kinds 2 and 6, which differ in their defaults.
constexpr EntryPair kMaxKind2 = {
    {15000, 15000}, {15000, 15000}, {15000, 17500}, {15000, 22500}, {15000, 22500},
    {20000, 25000}, {20000, 25000}, {20000, 25000}, {20000, 25000}, {20000, 25000},
    {25000, 25000}, {25000, 25000}, {30000, 30000}, {30000, 30000}};
// Used by laser kinds 3 and 7. Kind 11 has its own table because its entry 0 stays at 30000 for
// the two longest widths, where this one has 32500.
constexpr EntryPair kMaxKind3 = {
    {15000, 15000}, {15000, 15000}, {20000, 20000}, {20000, 20000}, {20000, 20000},
    {25000, 27500}, {25000, 27500}, {25000, 27500}, {25000, 27500}, {25000, 27500},
    {27500, 27500}, {27500, 27500}, {32500, 32500}, {32500, 32500}};
constexpr EntryPair kMaxKind11 = {
    {15000, 15000}, {15000, 15000}, {20000, 20000}, {20000, 20000}, {20000, 20000},
    {25000, 27500}, {25000, 27500}, {25000, 27500}, {25000, 27500}, {25000, 27500},
    {27500, 27500}, {27500, 27500}, {30000, 32500}, {30000, 32500}};
constexpr EntryPair kMaxKind4 = {
    {17500, 17500}, {17500, 17500}, {20000, 20000}, {20000, 27500}, {20000, 27500},
    {27500, 27500}, {27500, 27500}, {27500, 30000}, {27500, 30000}, {27500, 30000},
    {30000, 30000}, {30000, 30000}, {32500, 32500}, {32500, 32500}};
// Holds the highest maximum of all kinds, 35000 at 10000 and 20000 ns. Through profile 23 it fixes
// the longest receiver profile at 35000 / 2500 + 1 = 15 records, as far as the capacity allows.
constexpr EntryPair kMaxKind8 = {
    {17500, 17500}, {15000, 15000}, {20000, 20000}, {20000, 27500}, {20000, 27500},
    {27500, 30000}, {27500, 30000}, {27500, 30000}, {27500, 30000}, {27500, 30000},
    {30000, 30000}, {30000, 30000}, {35000, 35000}, {35000, 35000}};
// Used by laser kinds 9, 16 and 17. Both entries have the same maximum at every width, so the
// entries differ in defaults and keys instead.
constexpr EntryPair kMaxKind9 = {
    {20000, 20000}, {20000, 20000}, {20000, 20000}, {20000, 20000}, {20000, 20000},
    {22500, 22500}, {22500, 22500}, {22500, 22500}, {22500, 22500}, {22500, 22500},
    {27500, 27500}, {27500, 27500}, {30000, 30000}, {30000, 30000}};
// Kind 14 has a single entry, so entry 1 carries the end mark, which BlockEntry turns into an
// absent entry. Ten widths are given, 3 to 1000 ns; the other four rows are zero and are not read,
// because the kind's widthCount is 10.
constexpr EntryPair kMaxKind14 = {
    {15000, E}, {15000, E}, {15000, E}, {15000, E}, {15000, E},
    {20000, E}, {20000, E}, {20000, E}, {20000, E}, {20000, E}};
// Two widths more than kind 14, up to 5000 ns, to match a widthCount of 12.
constexpr EntryPair kMaxKind15 = {
    {15000, E}, {15000, E}, {15000, E}, {15000, E}, {15000, E}, {20000, E},
    {20000, E}, {20000, E}, {20000, E}, {20000, E}, {20000, E}, {20000, E}};

// Default attenuation, laid out like the maxima. Each value must be 10 or a multiple of 2500,
// because those are the attenuations for which profile records exist, and must not exceed the
// maximum of the same width and entry. At 100 ns, for example, entry 1 has default 2500 and
// maximum 22500.
constexpr EntryPair kDefaultKind1 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {10, 5000},
    {10, 5000}, {2500, 5000}, {5000, 7500}, {10000, 10000}, {10000, 10000}, {17500, 17500}, {17500, 17500}};
constexpr EntryPair kDefaultKind5 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500},
    {10, 2500}, {10, 5000}, {2500, 5000}, {7500, 7500}, {10000, 10000}, {15000, 15000}, {17500, 17500}};
constexpr EntryPair kDefaultKind2 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 5000}, {2500, 7500},
    {5000, 7500}, {5000, 7500}, {7500, 10000}, {12500, 12500}, {12500, 12500}, {20000, 20000}, {22500, 22500}};
constexpr EntryPair kDefaultKind6 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {10, 5000},
    {10, 5000}, {2500, 7500}, {5000, 7500}, {10000, 10000}, {10000, 10000}, {17500, 17500}, {20000, 20000}};
constexpr EntryPair kDefaultKind3 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {2500, 7500}, {5000, 7500},
    {5000, 10000}, {7500, 10000}, {7500, 12500}, {12500, 12500}, {15000, 15000}, {20000, 20000}, {22500, 22500}};
constexpr EntryPair kDefaultKind7 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {2500, 7500}, {5000, 7500},
    {5000, 7500}, {5000, 10000}, {7500, 12500}, {12500, 12500}, {15000, 15000}, {20000, 20000}, {22500, 22500}};
// Serves laser kinds 4 and 8, whose maxima differ. A change must therefore stay within both
// maximum tables.
constexpr EntryPair kDefaultKind4 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {5000, 7500}, {5000, 10000},
    {7500, 10000}, {7500, 12500}, {10000, 12500}, {15000, 15000}, {17500, 17500}, {22500, 22500}, {22500, 22500}};
// Serves laser kinds 9, 16 and 17, which share their maxima too and so have identical blocks apart
// from the kind number.
constexpr EntryPair kDefaultKind9 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {10, 5000},
    {2500, 7500}, {2500, 7500}, {2500, 7500}, {10000, 10000}, {12500, 12500}, {17500, 17500}, {20000, 20000}};
constexpr EntryPair kDefaultKind10 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {10, 5000},
    {10, 5000}, {2500, 5000}, {2500, 7500}, {7500, 7500}, {10000, 10000}, {17500, 17500}, {20000, 20000}};
constexpr EntryPair kDefaultKind11 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {2500, 5000}, {2500, 7500},
    {5000, 7500}, {5000, 7500}, {7500, 10000}, {12500, 12500}, {12500, 12500}, {20000, 20000}, {20000, 20000}};
constexpr EntryPair kDefaultKind13 = {
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 2500}, {10, 5000},
    {2500, 5000}, {2500, 7500}, {2500, 7500}, {10000, 10000}, {10000, 10000}, {17500, 17500}, {17500, 17500}};
// The end marks in entry 1 are for the reader's eye: BlockEntry decides by the maximum table alone
// and returns before it looks at the default.
constexpr EntryPair kDefaultKind14 = {
    {10, E}, {10, E}, {10, E}, {10, E}, {10, E}, {10, E}, {2500, E}, {2500, E}, {5000, E}, {5000, E}};
constexpr EntryPair kDefaultKind15 = {
    {10, E}, {10, E}, {10, E}, {10, E}, {10, E}, {5000, E},
    {5000, E}, {7500, E}, {7500, E}, {10000, E}, {10000, E}, {12500, E}};

// Receiver-profile and calibration keys of laser kind 1, the pattern the
// single-mode kinds follow.
constexpr EntryPair kProfilesKind1 = {
    {1, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 4}, {4, 6}, {4, 6}, {5, 6}, {5, 6}, {5, 6}, {6, 6}, {6, 6}, {7, 7}, {7, 7}};
// Keys of the rows in kCalibrationRows, by width and entry. The other single-mode kinds derive
// theirs from these, so a change here reaches all of them.
constexpr EntryPair kCalibrationKind1 = {
    {1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {2, 4}, {2, 4}, {3, 4}, {3, 4}, {3, 4}, {4, 4}, {5, 5}, {6, 6}, {6, 6}};
// One key per width, since the kind has one entry. The length must match the kind's widthCount.
constexpr int32_t kProfilesKind14[10] = {8, 9, 10, 10, 10, 11, 11, 12, 12, 12};
// Keys 13 to 17 are used by kind 15 alone, just as 8 to 12 belong to kind 14.
constexpr int32_t kProfilesKind15[12] = {13, 14, 15, 15, 15, 16, 16, 17, 17, 17, 17, 17};

// How a kind's keys differ from kind 1's.
enum class BlockKeys : uint8_t {
    kKind1,      // as kind 1
    kKind2,      // calibration key 6 for 4 in entry 1 from 100 to 1000 ns
    kKind3,      // calibration keys 7 to 12
    kKind11,     // as kind 3, but key 6 in entry 0 at 10000 and 20000 ns
    kKind4,      // profiles 18 to 23, calibration keys of kind 3
    kMultiMode14, // one entry, its own profiles
    kMultiMode15,
};

// Recipe for the pulse-width blocks of one laser kind. The number columns come through pointers,
// so kinds can share them, and the key rule is given separately.
struct BlockSource {
    int32_t kind;
    const EntryPair* maximum;
    const EntryPair* defaults;
    // How many leading rows of kBlockWidths apply. The block array needs one slot more than this
    // for its end mark.
    int32_t widthCount;
    BlockKeys keys;
};

// Expanded row by row into kPulseWidthBlocks, in the same order as the laser kinds. Sharing is by
// column: kinds 4 and 8 have different maxima but the same defaults, while 1 and 5 have the same
// maxima but different defaults.
constexpr BlockSource kBlockSources[] = {
    {1, &kMaxKind1, &kDefaultKind1, 14, BlockKeys::kKind1},
    {5, &kMaxKind1, &kDefaultKind5, 14, BlockKeys::kKind1},
    {2, &kMaxKind2, &kDefaultKind2, 14, BlockKeys::kKind2},
    {6, &kMaxKind2, &kDefaultKind6, 14, BlockKeys::kKind1},
    {3, &kMaxKind3, &kDefaultKind3, 14, BlockKeys::kKind3},
    {7, &kMaxKind3, &kDefaultKind7, 14, BlockKeys::kKind3},
    {4, &kMaxKind4, &kDefaultKind4, 14, BlockKeys::kKind4},
    {8, &kMaxKind8, &kDefaultKind4, 14, BlockKeys::kKind4},
    {9, &kMaxKind9, &kDefaultKind9, 14, BlockKeys::kKind1},
    {10, &kMaxKind1, &kDefaultKind10, 14, BlockKeys::kKind1},
    {11, &kMaxKind11, &kDefaultKind11, 14, BlockKeys::kKind11},
    {13, &kMaxKind1, &kDefaultKind13, 14, BlockKeys::kKind1},
    {14, &kMaxKind14, &kDefaultKind14, 10, BlockKeys::kMultiMode14},
    {15, &kMaxKind15, &kDefaultKind15, 12, BlockKeys::kMultiMode15},
    {16, &kMaxKind9, &kDefaultKind9, 14, BlockKeys::kKind1},
    {17, &kMaxKind9, &kDefaultKind9, 14, BlockKeys::kKind1},
};

// Used for both multi-mode kinds: widths from 3 to 50 ns give key 16, 100 and 200 ns give 14, and
// longer ones 15.
constexpr int32_t MultiModeCalibrationKey(int32_t pulseWidth)
{
    return pulseWidth <= 50 ? 16 : pulseWidth <= 200 ? 14 : 15;
}

// Builds one entry from the kind's columns and kind 1's keys, then adapts the keys to the kind.
// Example: kind 4 at 30 ns, entry 1, starts with default 10, maximum 27500, profile 4 and
// calibration key 2, and ends with profile 21 and calibration key 8.
constexpr PulseWidthEntry BlockEntry(const BlockSource& source, int32_t width, int32_t entry)
{
    const int32_t maximum = (*source.maximum)[width][entry];
    // The maximum alone decides whether an entry exists. All five fields get the end mark, so no
    // search for a profile or calibration key can match the absent entry.
    if (maximum == E) {
        return {E, E, E, E, E};
    }
    // The keys are kind 1's at this stage. The multi-mode cases below overwrite both, and the
    // others adjust them relative to these values.
    PulseWidthEntry result{(*source.defaults)[width][entry], 2500, maximum, kProfilesKind1[width][entry],
                           kCalibrationKind1[width][entry]};
    const int32_t pulseWidth = kBlockWidths[width];
    const bool longWidth = pulseWidth >= 10000;
    switch (source.keys) {
    case BlockKeys::kKind1:
        break;
    case BlockKeys::kKind2:
        // Both bounds belong to the range. At 100 ns the key goes from 4 to 6, while at 2000 ns it
        // stays 4.
        if (entry == 1 && pulseWidth >= 100 && pulseWidth <= 1000) {
            result.calibrationKey = 6;
        }
        break;
    case BlockKeys::kKind11:
        // The offset of 6 moves keys 1 to 6 onto 7 to 12. In entry 0 at 10000 and 20000 ns key 6
        // is kept, while entry 1 at the same widths gets 12.
        result.calibrationKey += (entry == 0 && longWidth) ? 0 : 6;
        break;
    case BlockKeys::kKind4: {
        // Indexed by kind 1's profile, 1 to 7, with slot 0 as filler. Profiles 4 and 5 both become
        // 21, so seven profiles shrink to six.
        constexpr int32_t kProfileOfKind1Profile[8] = {0, 18, 19, 20, 21, 21, 22, 23};
        result.profileKey = kProfileOfKind1Profile[result.profileKey];
        result.calibrationKey += 6;
        break;
    }
    case BlockKeys::kKind3:
        result.calibrationKey += 6;
        break;
    case BlockKeys::kMultiMode14:
        // The array has ten elements. As the blocks are computed at compile time, a larger
        // widthCount for this kind would be rejected by the compiler instead of reading past the
        // end.
        result.profileKey = kProfilesKind14[width];
        result.calibrationKey = MultiModeCalibrationKey(pulseWidth);
        break;
    case BlockKeys::kMultiMode15:
        result.profileKey = kProfilesKind15[width];
        result.calibrationKey = MultiModeCalibrationKey(pulseWidth);
        break;
    }
    return result;
}

// Fills the blocks of one kind from the left and closes them with an end mark. Slots after the
// mark stay zero, and readers must not go beyond it.
constexpr PulseWidthBlocks MakeBlocks(const BlockSource& source)
{
    PulseWidthBlocks blocks{source.kind, {}};
    for (int32_t w = 0; w < source.widthCount; ++w) {
        blocks.blocks[w] = {kBlockWidths[w], {BlockEntry(source, w, 0), BlockEntry(source, w, 1)}};
    }
    // A kind with all 14 widths puts its mark at index 14, so the array must have at least 15
    // slots. Too small an array would not compile, as this runs in a constant expression.
    blocks.blocks[source.widthCount].pulseWidth = E;
    return blocks;
}

constexpr size_t kBlockKinds = std::size(kBlockSources);

constexpr std::array<PulseWidthBlocks, kBlockKinds> MakeAllBlocks()
{
    std::array<PulseWidthBlocks, kBlockKinds> all{};
    for (size_t i = 0; i < kBlockKinds; ++i) {
        all[i] = MakeBlocks(kBlockSources[i]);
    }
    return all;
}

// Must stay above the receiver profiles, whose record counts are found by scanning this finished
// table.
constexpr std::array<PulseWidthBlocks, kBlockKinds> kPulseWidthBlocks = MakeAllBlocks();

// ---- Calibration parameters: key, then (threshold, count, level) columns ----

struct CalibrationRowSource {
    // The value that PulseWidthEntry::calibrationKey refers to. It is searched for and need not
    // equal the row's position.
    int32_t key;
    int32_t columns[CalibrationParameterTable::kColumns][3];
};

// Same value as the end mark, under another name for columns that a row does not use.
constexpr int32_t N = E;
// Used columns stand first, with rising thresholds, and the unused ones follow. Every row begins
// with threshold 10, count 64 and level 0 and leaves its last column unused. The keys are not
// sorted, 16 coming before 14 and 15, and there is no row for 13.
constexpr CalibrationRowSource kCalibrationRows[CalibrationParameterTable::kRows] = {
    {1, {{10, 64, 0}, {7500, 128, 24000}, {15000, 32, 23000}, {N, N, N}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {2, {{10, 64, 0}, {7500, 128, 24000}, {12500, 64, 26000}, {20000, 32, 23000}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {3, {{10, 64, 0}, {5000, 256, 24500}, {10000, 256, 24500}, {20000, 32, 21000}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {4,
     {{10, 64, 0}, {5000, 512, 24000}, {10000, 512, 24500}, {15000, 256, 24500}, {25000, 32, 21000}, {N, N, N},
      {N, N, N}}},
    {5,
     {{10, 64, 0}, {5000, 256, 24500}, {10000, 256, 24500}, {15000, 256, 24500}, {25000, 32, 21000}, {N, N, N},
      {N, N, N}}},
    {6,
     {{10, 64, 0}, {7500, 256, 22000}, {12500, 128, 24500}, {17500, 128, 22500}, {22500, 128, 22000},
      {25000, 128, 22000}, {N, N, N}}},
    {7, {{10, 64, 0}, {7500, 128, 24000}, {15000, 32, 23000}, {20000, 32, 23000}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {8,
     {{10, 64, 0}, {7500, 512, 23000}, {12500, 64, 26000}, {20000, 32, 23000}, {25000, 32, 23000}, {N, N, N},
      {N, N, N}}},
    {9,
     {{10, 64, 0}, {5000, 256, 24500}, {10000, 256, 24500}, {20000, 32, 21000}, {25000, 32, 23000}, {N, N, N},
      {N, N, N}}},
    {10,
     {{10, 64, 0}, {7500, 256, 22500}, {12500, 128, 24500}, {17500, 128, 24000}, {22500, 128, 23000},
      {27500, 128, 22000}, {N, N, N}}},
    {11,
     {{10, 64, 0}, {5000, 256, 24500}, {10000, 256, 24500}, {15000, 256, 24500}, {22500, 128, 23000},
      {27500, 128, 22000}, {N, N, N}}},
    {12,
     {{10, 64, 0}, {7500, 256, 22000}, {12500, 128, 22500}, {17500, 128, 22000}, {22500, 128, 22000},
      {25000, 128, 22000}, {N, N, N}}},
    {16, {{10, 64, 0}, {7500, 128, 24500}, {12500, 64, 24000}, {15000, 64, 24000}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {14, {{10, 64, 0}, {7500, 256, 23500}, {12500, 128, 26000}, {20000, 64, 24000}, {N, N, N}, {N, N, N}, {N, N, N}}},
    {15, {{10, 64, 0}, {7500, 128, 24000}, {12500, 128, 26000}, {20000, 32, 24000}, {N, N, N}, {N, N, N}, {N, N, N}}},
};

// ---- Receiver profiles ----
//
// Each profile holds one record per attenuation (10, 2500, 5000 ...) up to
// the largest maximum attenuation of the pulse-width entries that use it, and
// at least the group's least count. The record words stay within the ranges
// the acquisition controller accepts; profile 1's first record is the
// controller's reference setting.

constexpr int32_t kProfileKeys[] = {1, 2, 3, 4, 5, 6, 7, 18, 19, 20, 21, 22, 23,
                                    8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
// The keys are grouped by family and not in rising order, with 18 to 23 ahead of 8 to 17, so a key
// cannot be turned into a position by arithmetic.
constexpr size_t kProfileCount = std::size(kProfileKeys);

// This test and the next split the keys into three families: 1 to 7, 8 to 17, and the rest, 18 to
// 23. The functions below treat any key that fails both as one of the last family.
constexpr bool IsSingleModeProfile(int32_t key) { return key <= 7; }
constexpr bool IsMultiModeProfile(int32_t key) { return key >= 8 && key <= 17; }

// Finds the largest maximum attenuation among all entries that use the profile, then counts the
// records needed to reach it. Profile 7 is used up to 32500, which gives 32500 / 2500 + 1 = 14
// records; the one extra is the record for attenuation 10.
constexpr int32_t ProfileRecordCount(int32_t key)
{
    int32_t maximum = 0;
    for (const PulseWidthBlocks& kind : kPulseWidthBlocks) {
        for (const PulseWidthBlock& block : kind.blocks) {
            for (const PulseWidthEntry& entry : block.entries) {
                // End blocks are skipped. The zeroed blocks after them do no harm, because their
                // profile key is 0 and no profile has that key.
                if (block.pulseWidth != E && entry.profileKey == key) {
                    maximum = std::max(maximum, entry.maxAttenuation);
                }
            }
        }
    }
    // Least counts are 9, 7 and 10 by family. Profile 18 needs 8 records for its maximum of 17500
    // and is raised to 10.
    const int32_t least = IsSingleModeProfile(key) ? 9 : IsMultiModeProfile(key) ? 7 : 10;
    // The capacity is applied last, so it wins over both the need and the least count.
    return std::min<int32_t>(std::max(maximum / 2500 + 1, least), ReceiverProfile::kCapacity);
}

// One value for the whole profile, repeated in each of its records. Profile 4 gives 250, profile 7
// gives 990, and profiles 8 to 12 give -260.
constexpr int32_t ProfileLevelWord(int32_t key)
{
    constexpr int32_t kSingleMode[7] = {0, 0, 0, 250, 250, 500, 990};
    constexpr int32_t kLongReach[6] = {0, 0, 0, 250, 500, 990};
    if (IsSingleModeProfile(key)) {
        return kSingleMode[key - 1];
    }
    if (IsMultiModeProfile(key)) {
        return key <= 12 ? -260 : 250;
    }
    // Valid for keys 18 to 23. Another key would index outside the array, which the compiler
    // rejects here because the profiles are constants.
    return kLongReach[key - 18];
}

// Computes a record from its attenuation index and the profile's place in its family. Most words
// step up with one or both, and the caps keep them bounded. For profile 4 and index 0, shift is 3,
// so word 1 is 1 + (0 + 3 / 2) = 2, and word 3 is 1 until index 3 turns it to 2.
constexpr ReceiverProfileRecord ProfileRecord(int32_t key, int32_t index)
{
    // Position in the family, from 0, so the first profile of each family starts with the same
    // offsets.
    const int32_t shift = IsSingleModeProfile(key) ? key - 1 : IsMultiModeProfile(key) ? key - 8 : key - 18;
    const bool multiMode = IsMultiModeProfile(key);
    // Makes a word that is 0 below the given index and 1 from there on; flag(3) is 0 for the first
    // three records.
    const auto flag = [index](int32_t from) { return index >= from ? 1 : 0; };
    ReceiverProfileRecord r{};
    // The attenuation this record is for, and the word that carries the end mark. The first record
    // is 10, not 0; index 2 gives 5000.
    r.words[0] = index == 0 ? 10 : 2500 * index;
    r.words[1] = 1 + std::min(index + shift / 2, 11);
    r.words[2] = 1 + std::min(index / 2 + shift / 3, 11);
    r.words[3] = index + shift < 6 ? 1 : 2;
    // Words 4, 5 and 6 are -1 in all multi-mode records, whatever the index.
    r.words[4] = multiMode ? -1 : 4 + std::min(index + shift / 2, 11);
    r.words[5] = multiMode ? -1 : 4 + std::min(index / 2, 11);
    r.words[6] = multiMode ? -1 : (index < 8 ? 1 : 2);
    r.words[7] = index < 10 ? 1 : 0;
    r.words[8] = 1 + std::min(index, 9);
    r.words[9] = index + shift < 4 ? 1 : 2;
    r.words[10] = flag(3);
    r.words[12] = flag(5);
    r.words[13] = flag(7);
    r.words[14] = flag(9);
    r.words[15] = flag(11);
    r.words[17] = flag(12);
    r.words[18] = 1;
    r.words[20] = ProfileLevelWord(key);
    // Rises in a straight line with the index: 0.0169 for record 0 and 0.0879 for record 2.
    r.factor = 0.0169 + 0.0355 * index;
    r.tailWords[3] = flag(8);
    r.tailWords[4] = 1;
    return r;
}

// Gives each key its count and records, at the position the key has in kProfileKeys.
constexpr std::array<ReceiverProfile, kProfileCount> MakeProfiles()
{
    std::array<ReceiverProfile, kProfileCount> profiles{};
    for (size_t p = 0; p < kProfileCount; ++p) {
        const int32_t key = kProfileKeys[p];
        const int32_t count = ProfileRecordCount(key);
        profiles[p].key = key;
        for (int32_t i = 0; i < count; ++i) {
            profiles[p].records[i] = ProfileRecord(key, i);
        }
        // A full profile has no end mark, so a reader has to stop at the capacity as well as at
        // the mark.
        if (count < static_cast<int32_t>(ReceiverProfile::kCapacity)) {
            profiles[p].records[count].words[0] = E;
        }
    }
    return profiles;
}

// Depends on kPulseWidthBlocks: raising a maximum attenuation there can lengthen a profile here
// without any edit to the profile code.
constexpr std::array<ReceiverProfile, kProfileCount> kReceiverProfiles = MakeProfiles();

// ---- Presets: pulse width, average time code, PON state for the keys 2,
// 4, 8, 16, 32, 64, 128 ----

using PresetValues = int32_t[7][3];

// Adds the keys to seven rows of values, doubling from 2 to 128, so the order of the rows decides
// which key they belong to. In kPresetsA at 5000000 the fourth row, 200, 6, 1, becomes the record
// for key 16.
constexpr PresetThreshold Threshold(int32_t distance, const PresetValues& values)
{
    PresetThreshold threshold{distance, {}};
    int32_t key = 2;
    for (size_t i = 0; i < 7; ++i, key *= 2) {
        threshold.records[i] = {key, values[i][0], values[i][1], values[i][2]};
    }
    return threshold;
}

// Same values for all seven keys. Every preset array uses it for its first distance, 250000.
constexpr PresetValues kShortPreset = {{20, 6, 0}, {20, 6, 0}, {20, 6, 0}, {20, 6, 0},
                                       {20, 6, 0}, {20, 6, 0}, {20, 6, 0}};
// Fills the unused slots of an array and ends it; its records stay empty.
constexpr PresetThreshold kNoThreshold{E, {}};

// Distances rise from slot to slot, here and in the arrays below. This one uses six thresholds and
// has no end mark, so a search must also stop at the capacity.
constexpr PresetThreshold kPresetsA[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {200, 6, 1}, {500, 6, 1}, {500, 6, 1}, {500, 6, 1}}),
    Threshold(10000000,
              {{100, 6, 0}, {100, 6, 0}, {200, 6, 1}, {500, 6, 1}, {1000, 7, 1}, {1000, 6, 1}, {1000, 6, 1}}),
    Threshold(15000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 1}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 1}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 1}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
};
// Has no threshold at 15000000: distances above 10000000 go straight on to the 25000000 row.
// Shared by presets 2, 3, 4 and 7.
constexpr PresetThreshold kPresetsB[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {100, 6, 1}, {200, 6, 1}, {500, 6, 1}, {500, 6, 1}}),
    Threshold(10000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {500, 6, 1}, {500, 6, 1}, {500, 7, 1}, {500, 7, 1}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {500, 6, 1}, {500, 7, 1}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {500, 6, 1}, {500, 7, 1}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    kNoThreshold,
};
// Same distances as kPresetsA. The two differ in the values of the higher keys, such as pulse
// width 2000 instead of 5000 for key 64 at 25000000.
constexpr PresetThreshold kPresetsC[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {200, 6, 1}, {500, 6, 1}, {500, 7, 1}, {500, 7, 1}}),
    Threshold(10000000,
              {{100, 6, 0}, {100, 6, 0}, {200, 6, 1}, {500, 6, 1}, {1000, 7, 1}, {1000, 6, 1}, {1000, 6, 1}}),
    Threshold(15000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 1}, {2000, 6, 0}, {2000, 7, 0}, {2000, 7, 0}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 1}, {5000, 6, 0}, {2000, 7, 0}, {2000, 7, 0}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 1}, {5000, 6, 0}, {2000, 7, 0}, {2000, 7, 0}}),
};
// Matches kPresetsB up to 5000000 and differs from there in the rows for the higher keys. Shared
// by presets 6 and 8.
constexpr PresetThreshold kPresetsD[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {100, 6, 1}, {200, 6, 1}, {500, 6, 1}, {500, 6, 1}}),
    Threshold(10000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {500, 6, 1}, {500, 6, 1}, {500, 6, 1}, {500, 6, 1}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {500, 6, 1}, {500, 6, 1}, {1000, 7, 1}, {1000, 7, 1}, {1000, 7, 1}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {500, 6, 1}, {500, 6, 1}, {1000, 7, 1}, {1000, 7, 1}, {1000, 7, 1}}),
    kNoThreshold,
};
constexpr PresetThreshold kPresetsE[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {200, 6, 1}, {500, 6, 1}, {500, 7, 1}, {500, 7, 1}}),
    Threshold(10000000,
              {{100, 6, 0}, {100, 6, 0}, {200, 6, 1}, {500, 6, 1}, {1000, 7, 1}, {1000, 6, 1}, {1000, 6, 1}}),
    Threshold(15000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
};
// Ends at 25000000, earlier than the other arrays, so two slots carry the end mark.
constexpr PresetThreshold kPresetsF[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {100, 6, 1}, {500, 6, 1}, {500, 6, 1}, {500, 6, 1}}),
    Threshold(10000000,
              {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {500, 6, 1}, {1000, 6, 1}, {500, 7, 1}, {1000, 7, 1}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {500, 6, 1}, {500, 7, 1}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    kNoThreshold,
    kNoThreshold,
};
constexpr PresetThreshold kPresetsG[PresetRow::kCapacity] = {
    Threshold(250000, kShortPreset),
    Threshold(5000000, {{100, 6, 0}, {100, 6, 0}, {100, 6, 1}, {200, 6, 1}, {500, 7, 1}, {500, 7, 1}, {500, 7, 1}}),
    Threshold(10000000,
              {{100, 6, 0}, {100, 6, 0}, {200, 6, 1}, {500, 6, 1}, {2000, 6, 0}, {1000, 7, 1}, {1000, 7, 1}}),
    Threshold(15000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 0}, {2000, 6, 0}, {2000, 6, 0}, {2000, 6, 0}}),
    Threshold(25000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 0}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
    Threshold(50000000,
              {{200, 6, 0}, {200, 6, 0}, {1000, 6, 1}, {1000, 7, 0}, {5000, 6, 0}, {5000, 6, 0}, {5000, 6, 0}}),
};

// The rows point to shared arrays. Before changing one, check which keys use it: kPresetsA serves
// six of them, while kPresetsC, kPresetsE and kPresetsF serve one each.
constexpr PresetRow kPresetRows[] = {
    {1, kPresetsA},  {2, kPresetsB},  {3, kPresetsB},  {4, kPresetsB},  {5, kPresetsC},  {6, kPresetsD},
    {7, kPresetsB},  {8, kPresetsD},  {9, kPresetsA},  {10, kPresetsE}, {11, kPresetsF}, {12, kPresetsG},
    {13, kPresetsG}, {14, kPresetsA}, {15, kPresetsA}, {16, kPresetsA}, {17, kPresetsA},
};

// ---- Power monitor ----

constexpr UnitPowerMonitor PowerMonitorOf(int32_t type, int32_t detectorKind, int32_t apdIndex)
{
    // Builds a row in which the codes 3 to 7 all use the same detector kind and APD index. Unit
    // type 9 is written out by hand in the table below, because its list is empty.
    UnitPowerMonitor row{type, {}};
    constexpr int32_t kCodes[5] = {3, 4, 5, 6, 7};
    for (size_t i = 0; i < 5; ++i) {
        row.records[i] = {kCodes[i], detectorKind, apdIndex, 0};
    }
    // Slot 5 follows the five codes; the record array must have room for it.
    row.records[5].code = E;
    return row;
}

constexpr UnitPowerMonitor kUnitPowerMonitors[] = {
    PowerMonitorOf(1, 1, 1),  PowerMonitorOf(2, 1, 1),  PowerMonitorOf(5, 0, 0),  {9, {{E, 0, 0, 0}}},
    PowerMonitorOf(3, 2, 0),  PowerMonitorOf(7, 1, 1),  PowerMonitorOf(4, 3, 0),  PowerMonitorOf(6, 3, 0),
    PowerMonitorOf(8, 3, 0),  PowerMonitorOf(10, 3, 0), PowerMonitorOf(11, 3, 0), PowerMonitorOf(12, 0, 0),
    PowerMonitorOf(13, 1, 1),
};

// Range number, level, w2, w3, w4 by detector family; flags and factor are
// shared by every kind.
constexpr int32_t kRangeFlags[5][9] = {
    {0, 1, 1, 1, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 1, 0, 0, 1, 1},
    {1, 1, 1, 0, 1, 0, 0, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 1},
};
// One factor per range, in range order, the same for all four detector kinds.
constexpr double kRangeFactors[5] = {0.0005, 0.0048, 0.0576, 0.24505, 0.26015};
// Columns are level, value2 and the two limits. Levels fall as the range number rises. A limit of
// -1 stands at the outer side of the first and the last range.
constexpr int32_t kRangesOfKinds01[5][4] = {
    {-1000, 8192, -1, 550}, {-11000, 8192, 6000, 550}, {-22000, 8192, 5500, 500},
    {-30000, 8192, 7000, 600}, {-42500, 8192, 7000, -1}};
// Levels lie 1000 to 3000 below those of kinds 0 and 1 in the same range, and some limits differ.
constexpr int32_t kRangesOfKinds23[5][4] = {
    {-2000, 8192, -1, 550}, {-12000, 8192, 6000, 550}, {-23000, 8192, 5500, 1000},
    {-33000, 8192, 5000, 700}, {-45500, 8192, 5000, -1}};

// Merges the family's own columns with the flags and factors common to all kinds. Taking the array
// by reference with its size makes a table of another shape a compile error.
constexpr DetectorKind MakeDetectorKind(int32_t kind, const int32_t (&ranges)[5][4])
{
    DetectorKind detector{kind, {}, {kind, 4, 32768}};
    for (int32_t r = 0; r < 5; ++r) {
        PowerMonitorRangeRecord& record = detector.ranges[r];
        // The range number is the row's index, so the rows of the three source tables must stay in
        // the same order.
        record.range = r;
        record.level = ranges[r][0];
        record.value2 = ranges[r][1];
        record.limits[0] = ranges[r][2];
        record.limits[1] = ranges[r][3];
        for (int32_t f = 0; f < 9; ++f) {
            record.flags[f] = kRangeFlags[r][f];
        }
        record.factor = kRangeFactors[r];
    }
    // Five ranges are filled, so the sixth slot holds the end mark that range searches stop at.
    detector.ranges[5].range = E;
    return detector;
}

constexpr DetectorKind kDetectorKinds[] = {
    MakeDetectorKind(0, kRangesOfKinds01),
    MakeDetectorKind(1, kRangesOfKinds01),
    MakeDetectorKind(2, kRangesOfKinds23),
    MakeDetectorKind(3, kRangesOfKinds23),
};

// ---- Auto-range and fault-locator steps: key, A, B, C, D, E, F, G, H ----

constexpr StepRecord kNormalSteps[] = {
    {0, 500, 200, 10, 512, 12500, 400, 2, 300},      {1, 500, 5000, 10, 256, 6250, 800, 500, 500},
    {2, 1000, 10000, 10, 512, 12500, 800, 1000, 2000}, {14, 1000, 200, 10, 512, 25000, 400, 2, 1000},
    {12, 500, 200, 10, 512, 12500, 400, 2, 20},       {13, 500, 1000, 10, 512, 12500, 400, 50, 1000},
};
// Keys 12, 13 and 14 have the same values as in the normal steps; keys 0, 1 and 2 have a larger D,
// 1024 instead of 512 or 256. Keys 15 and 16 exist in this table alone, so a lookup that works
// here can fail in the normal one.
constexpr StepRecord kLongAverageSteps[] = {
    {0, 500, 1000, 10, 1024, 12500, 400, 2, 300},     {1, 500, 5000, 10, 1024, 6250, 800, 500, 500},
    {2, 1000, 10000, 10, 1024, 12500, 800, 1000, 2000}, {14, 1000, 200, 10, 512, 25000, 400, 2, 1000},
    {12, 500, 200, 10, 512, 12500, 400, 2, 20},        {13, 500, 1000, 10, 512, 12500, 400, 50, 1000},
    {15, 500, 2000, 10, 2048, 12500, 400, 2, 100},     {16, 500, 5000, 10, 2048, 12500, 400, 200, 500},
};
// The same three rows as the start of kNormalSteps, kept as a separate copy: a change there does
// not carry over.
constexpr StepRecord kFaultLocatorSteps[] = {
    {0, 500, 200, 10, 512, 12500, 400, 2, 300},
    {1, 500, 5000, 10, 256, 6250, 800, 500, 500},
    {2, 1000, 10000, 10, 512, 12500, 800, 1000, 2000},
};

// ---- Sampling ----

constexpr PointCounts kPointCounts[] = {
    {2, 24320, 10240},        {5, 24320, 10240},        {10, 38400, 20480},       {20, 65280, 40960},
    {50, 147200, 102400},     {100, 282880, 204800},    {200, 421120, 409600},    {300, 421120, 409600},
    {400, 421120, 409600},    {500, 695040, 512000},    {1000, 1095680, 1013760}, {2000, 2099200, 2012160},
    {3000, 3097600, 3010560}, {4000, 4096000, 4014080}, {5120, 5242880, 5190450},
};

// Up to 200 the key times its multiplier is 200, as in 5 * 40 or 50 * 4; above that the multiplier
// stays 1.
constexpr SamplingMultiplier kSamplingMultipliers[] = {
    {2, 100}, {5, 40}, {10, 20}, {20, 10}, {50, 4}, {100, 2},
    {200, 1}, {400, 1}, {800, 1}, {1600, 1}, {3200, 1},
};

// Has the same eleven keys as kSamplingMultipliers but runs from high to low, so the two tables
// must not be read by a common index.
constexpr SamplingEntry kSamplingEntries[] = {
    {3200, 4096, 0, 2048}, {1600, 4096, 0, 2048}, {800, 4096, 0, 2048}, {400, 4096, 0, 2048},
    {200, 2048, 0, 2048},  {100, 1024, 0, 2048},  {50, 512, 0, 2048},   {20, 205, 0, 2048},
    {10, 103, 0, 2048},    {5, 52, 0, 2048},      {2, 10, 0, 1024},
};

// The flag's index is the modulation number. Key 0 is a real row with no flags, so a laser kind
// with that key is found but offers no modulation.
constexpr ModulationSet kModulationSets[] = {
    {1, {1, 1, 0, 0}},
    {0, {0, 0, 0, 0}},
    {2, {1, 1, 1, 1}},
};

// 1550, 1625, 1650, 1310, 1490, 1383, 1240, 1300, 850 nm, best first.
constexpr WavelengthPreference kWavelengthPreferences[] = {
    {5, 1}, {6, 2}, {7, 3}, {3, 4}, {4, 5}, {8, 6}, {9, 7}, {2, 8}, {1, 9},
};

} // namespace
} // namespace table_rows

// These accessors return views of constants with static storage. They need no set-up call, their
// spans never expire, and the length is that of the array, so whole tables need no end mark; just
// the lists inside the rows do.
std::span<const UnitRow> UnitRows() { return table_rows::kUnitRows; }
std::span<const UnitWavelengths> UnitWavelengthLists() { return table_rows::kUnitWavelengths; }
std::span<const LaserKindRow> LaserKinds() { return table_rows::kLaserKinds; }
std::span<const RangeList> RangeLists() { return table_rows::kRangeLists; }
std::span<const PulseWidthList> PulseWidthLists() { return table_rows::kPulseWidthLists; }
// Each element holds all blocks of one laser kind; the pulse widths are a second search inside it.
std::span<const PulseWidthBlocks> PulseWidthBlockLists() { return table_rows::kPulseWidthBlocks; }
std::span<const ReceiverProfile> ReceiverProfiles() { return table_rows::kReceiverProfiles; }
std::span<const PresetRow> PresetRows() { return table_rows::kPresetRows; }
std::span<const UnitPowerMonitor> UnitPowerMonitors() { return table_rows::kUnitPowerMonitors; }
std::span<const DetectorKind> DetectorKinds() { return table_rows::kDetectorKinds; }
// The three step tables share one record type but not the same keys, so a reader has to pick the
// table before it looks for a key.
std::span<const StepRecord> NormalAutoRangeSteps() { return table_rows::kNormalSteps; }
std::span<const StepRecord> LongAverageAutoRangeSteps() { return table_rows::kLongAverageSteps; }
std::span<const StepRecord> FaultLocatorSteps() { return table_rows::kFaultLocatorSteps; }
std::span<const PointCounts> PointCountTable() { return table_rows::kPointCounts; }
std::span<const SamplingMultiplier> SamplingMultipliers() { return table_rows::kSamplingMultipliers; }
std::span<const SamplingEntry> SamplingEntries() { return table_rows::kSamplingEntries; }
std::span<const ModulationSet> ModulationSets() { return table_rows::kModulationSets; }
std::span<const WavelengthPreference> WavelengthPreferences() { return table_rows::kWavelengthPreferences; }

// There is one table for the whole program, created on the first call. It is returned by non-const
// reference, so a value set through it is seen by every later reader.
CalibrationParameterTable& CalibrationParameterTable::Instance()
{
    static CalibrationParameterTable table;
    return table;
}

// Loads the built-in rows, end marks included. The cells are atomic and cannot be copied as an
// array, so each one is stored by itself.
CalibrationParameterTable::CalibrationParameterTable()
{
    for (int32_t row = 0; row < kRows; ++row) {
        keys_[row] = table_rows::kCalibrationRows[row].key;
        for (int32_t column = 0; column < kColumns; ++column) {
            for (int32_t part = 0; part < 3; ++part) {
                values_[row][column][part].store(table_rows::kCalibrationRows[row].columns[column][part]);
            }
        }
    }
}

// Returns the position of a key, or -1 if there is none, and the caller must check for -1 before
// passing the row to the other methods. Key 16 is at row 12 and key 14 at row 13.
int32_t CalibrationParameterTable::FindRow(int32_t key) const
{
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it != keys_.end() ? static_cast<int32_t>(it - keys_.begin()) : -1;
}

// Row, column and part are used unchecked and must be inside the table; parts 0, 1 and 2 are
// threshold, count and level.
int32_t CalibrationParameterTable::Value(int32_t row, int32_t column, int32_t part) const
{
    return values_[row][column][part].load();
}

// Each cell is written atomically on its own. Replacing a whole column takes three calls, and a
// reader on another task may see it half changed in between.
void CalibrationParameterTable::SetValue(int32_t row, int32_t column, int32_t part, int32_t value)
{
    values_[row][column][part].store(value);
}

// A column counts as present only if none of its three parts is the end mark. The row for key 1
// has columns 0 to 2 and no others, and setting all three parts of column 3 would add one.
bool CalibrationParameterTable::HasColumn(int32_t row, int32_t column) const
{
    for (int32_t part = 0; part < 3; ++part) {
        if (Value(row, column, part) == kOtdrTableEnd) {
            return false;
        }
    }
    return true;
}

} // namespace otdr
