#pragma once
// The vocabulary of the fibre end-face analysis: the zones of the end face,
// the 29 analysis parameters and the eleven criteria rows with their fail-word
// bits, names and limits.
//
// The cladding is taken to be 125 um across, so with the cladding radius R in
// pixels a length of n pixels is n x 125 / (2R) um, and every zone boundary
// of diameter k um lies R x k / 125 pixels from the centre.

#include <array>
#include <cstddef>
#include <cstdint>

// Zone boundaries as diameters in micrometres (fractions of R x 1/125).
inline constexpr int32_t kEndFaceCladdingDiameter = 125;
inline constexpr int32_t kEndFaceSingleModeCore = 25;
inline constexpr int32_t kEndFaceMultimodeCore = 65;
inline constexpr int32_t kEndFaceCladdingOuter = 120;
inline constexpr int32_t kEndFaceAdhesiveOuter = 130;
inline constexpr int32_t kEndFaceContactOuter = 250;

// Fibre modes. Mode 2 is accepted and runs the single-mode rules.
inline constexpr int32_t kEndFaceSingleMode = 0;
inline constexpr int32_t kEndFaceMultimode = 1;
inline constexpr int32_t kEndFaceSingleModeVariant = 2;

// Zone codes of a defect region.
enum class EndFaceZone : int32_t { None = 0, Core = 1, Cladding = 2, Contact = 3, Beyond = 4, Adhesive = 5 };

inline constexpr int32_t kEndFaceParameterCount = 29;
using EndFaceParameters = std::array<double, kEndFaceParameterCount>;
// A parameter meaning "no limit" as the fibre-scope settings write it.
inline constexpr double kEndFaceNoLimit = 1000.0;

// The criteria rows; the value is the row's bit in the fail word.
enum class EndFaceRow : int32_t {
    CoreScratch2 = 0,
    CoreScratch1 = 1,
    CoreDefect1 = 2,
    CoreDefect2 = 3,
    CladdingDefect1 = 4,
    CladdingScratch1 = 5,
    CladdingDefect2 = 6,
    CladdingDefect3 = 7,
    CladdingScratch2 = 8,
    ContactScratch = 9,
    ContactDefect = 10,
};
inline constexpr int32_t kEndFaceRowCount = 11;

struct EndFaceCriteriaRow {
    EndFaceRow row;
    const char* name;         // as the analysis report names it
    int32_t singleModeLimit;  // parameter index of the single-mode limit
    int32_t multimodeLimit;   // parameter index of the multimode limit
};

// In fail-bit order. "Core,Scratch2" and "Core,Defect2" take a negative limit
// to mean that the row is not split from its first row.
inline constexpr std::array<EndFaceCriteriaRow, kEndFaceRowCount> kEndFaceCriteriaRows{{
    {EndFaceRow::CoreScratch2, "Core,Scratch2", 8, 17},
    {EndFaceRow::CoreScratch1, "Core,Scratch1", 5, 16},
    {EndFaceRow::CoreDefect1, "Core,Defect1", 10, 22},
    {EndFaceRow::CoreDefect2, "Core,Defect2", 14, 23},
    {EndFaceRow::CladdingDefect1, "Cladding,Defect1", 11, 24},
    {EndFaceRow::CladdingScratch1, "Cladding,Scratch1", 6, 18},
    {EndFaceRow::CladdingDefect2, "Cladding,Defect2", 12, 25},
    {EndFaceRow::CladdingDefect3, "Cladding,Defect3", 13, 26},
    {EndFaceRow::CladdingScratch2, "Cladding,Scratch2", 7, 19},
    {EndFaceRow::ContactScratch, "Contact,Scratch", 9, 21},
    {EndFaceRow::ContactDefect, "Contact,Defect", 15, 28},
}};

constexpr uint32_t EndFaceFailBit(EndFaceRow row)
{
    return 1u << static_cast<uint32_t>(row);
}

constexpr const EndFaceCriteriaRow& EndFaceCriteria(EndFaceRow row)
{
    return kEndFaceCriteriaRows[static_cast<std::size_t>(row)];
}

// The parameter index of the row's limit for the fibre mode (multimode only
// for mode 1).
constexpr int32_t EndFaceLimitIndex(EndFaceRow row, int32_t fiberMode)
{
    const EndFaceCriteriaRow& criteria = EndFaceCriteria(row);
    return fiberMode == kEndFaceMultimode ? criteria.multimodeLimit : criteria.singleModeLimit;
}
