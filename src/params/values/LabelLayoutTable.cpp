#include "params/values/LabelLayoutTable.h"

#include "params/GramAreaId.h"
#include "params/values/SettingValueTexts.h"

#include <iterator>

namespace {

namespace values = lumidoc::values;

constexpr LabelLayoutEntry kLabelLayoutTable[] = {
    {0, 9, 51, 0, false, 2724, 2, FormatWavelengthText}, // "Wavelength"
    {1, 9, 52, 0, false, 2725, 2, FormatDistanceTextAlt}, // "Distance Range"
    {2, 9, 20, 0, true, 3225, 0, nullptr}, // "Dist. Range"
    {3, 9, 53, 0, false, 2726, 2, values::FormatPulseWidthText}, // "Pulse Width"
    {4, 9, 21, 0, true, 2726, 0, nullptr}, // "Pulse Width"
    {5, 9, 54, 0, false, 2849, 2, FormatLossText}, // "Attenuation"
    {6, 9, 22, 0, true, 3224, 0, nullptr}, // "Attn."
    {7, 9, 25, 0, true, 2727, 0, nullptr}, // "Average Unit"
    {8, 9, 26, 0, true, 2852, 0, nullptr}, // "Average Times"
    {9, 9, 27, 0, true, 2853, 3, nullptr}, // "Average Duration"
    {10, 9, 40, 0, false, 2730, 0, values::FormatFiveDecimals}, // "IOR"
    {11, 9, 31, 0, false, 2780, 0, values::FormatInt5}, // "Data Size"
    {12, 9, 24, 0, true, 2851, 0, nullptr}, // "Average Method"
    {13, 9, 33, 0, true, 2729, 0, nullptr}, // "Event Search"
    {14, 13, 24, 0, true, 2886, 0, nullptr}, // "Approx. Line"
    {15, 9, 35, 0, false, 2854, 2, values::FormatDbTwoDecimals}, // "Backscatter Level"
    {16, 10, 66, 0, false, 2734, 2, FormatDbFixed}, // "Splice Loss"
    {17, 10, 37, 0, false, 2734, 2, values::FormatDbTwoDecimals}, // "Splice Loss"
    {18, 10, 67, 0, false, 2735, 2, FormatLimitFixedDb}, // "Return Loss"
    {19, 10, 68, 0, false, 2876, 2, FormatLimitFixedDb}, // "Reflection level"
    {20, 10, 38, 0, false, 2735, 2, values::FormatWholeDb}, // "Return Loss"
    {21, 10, 39, 0, false, 2736, 2, values::FormatWholeDb}, // "End of Fiber"
    {22, 10, 77, 0, false, 2838, 0, values::FormatInt3}, // "Number of Event"
    {23, 10, 75, 0, false, 2713, 2, FormatLimitFixedDb}, // "Total RL"
    {24, 10, 76, 0, false, 2840, 2, FormatDbFixed}, // "Total Loss"
    {25, 13, 33, 0, false, 3035, 0, nullptr}, // "File Name"
    {26, 18, 18, 0, false, 2841, 0, nullptr}, // "Label"
    {27, kAreaNone, 0, 0, false, 3234, 0, nullptr}, // "Measured Date"
    {28, 10, 3, 0, false, 2697, 2, FormatDistanceWithUnit}, // "Cursor"
    {29, 10, 5, 0, false, 2697, 2, FormatDbFixed}, // "Cursor"
    {30, 13, 14, 0, false, 0, 2, FormatDistanceWithUnit},
    {31, 13, 16, 0, false, 0, 2, FormatDistanceWithUnit},
    {32, 13, 17, 0, false, 0, 6, FormatDistancePerDivision},
    {33, 9, 55, 0, false, 0, 2, FormatDistanceText},
    {34, 13, 18, 0, false, 0, 2, FormatDbFixed},
    {35, 13, 19, 0, true, 0, 6, nullptr},
    {36, 10, 31, 0, true, 3262, 0, nullptr}, // "LSA/TPA(Marker)"
    {37, 10, 32, 0, true, 3263, 0, nullptr}, // "LSA/TPA(Event)"
    {38, 10, 33, 0, true, 3262, 0, nullptr}, // "LSA/TPA(Marker)"
    {39, 10, 100, 0, false, 0, 2, FormatDistanceWithUnit},
    {40, 10, 100, 3, false, 0, 2, FormatDistanceWithUnit},
    {41, 10, 100, 5, false, 0, 2, FormatDistanceWithUnit},
    {42, 10, 100, 1, false, 0, 2, FormatDistanceWithUnit},
    {43, 10, 100, 4, false, 0, 2, FormatDistanceWithUnit},
    {44, 10, 100, 2, false, 0, 2, FormatDistanceWithUnit},
    {45, 10, 69, 0, false, 0, 2, FormatDistanceWithUnit},
    {46, 10, 70, 0, false, 0, 2, FormatDbFixed},
    {47, 10, 71, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {48, 10, 72, 0, false, 0, 2, FormatDistanceWithUnit},
    {49, 10, 73, 0, false, 0, 2, FormatDbFixed},
    {50, 10, 74, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {51, 10, 101, 0, false, 2946, 0, FormatEventNumberMarked},
    {52, 10, 102, 0, false, 2754, 2, FormatDistanceWithUnitMarked},
    {53, 10, 102, 0, false, 2755, 2, FormatDistanceWithUnitMarked},
    {54, 10, 102, 0, false, 2756, 2, FormatDistanceWithUnitMarked},
    {55, 10, 103, 0, false, 2948, 2, FormatDbFixed},
    {56, 10, 104, 0, false, 2949, 2, FormatLimitFixedDb},
    {57, 10, 105, 0, false, 2951, 2, FormatDbFixed},
    {58, 10, 106, 0, false, 3605, 5, FormatSignedFixedPerUnit}, // "dB/km"
    {59, 10, 107, 0, false, 2953, 0, values::FormatIconEscape},
    {60, 10, 108, 0, false, 2943, 0, values::FormatFiveDecimals},
    {61, 10, 116, 0, false, 0, 2, FormatDistanceWithUnit},
    {62, 10, 117, 0, false, 0, 2, FormatDistanceWithUnit},
    {63, 10, 118, 0, false, 0, 2, FormatDistanceWithUnit},
    {64, 10, 119, 0, false, 0, 2, FormatDistanceWithUnit},
    {65, 10, 110, 0, false, 0, 2, FormatDistanceWithUnit},
    {66, 10, 111, 0, false, 0, 2, FormatDbFixed},
    {67, 10, 112, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {68, 10, 113, 0, false, 0, 2, FormatDistanceWithUnit},
    {69, 10, 114, 0, false, 0, 2, FormatDbFixed},
    {70, 10, 115, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {71, 10, 101, 0, false, 2945, 0, FormatEventNumberMarked}, // "EventNo"
    {72, 10, 102, 0, false, 2947, 2, FormatDistanceWithUnit}, // "Distance"
    {73, 10, 105, 0, false, 2950, 2, FormatDbFixed}, // "Cumul-Loss"
    {74, 10, 107, 0, false, 2952, 0, values::FormatIconEscape}, // "Event Type"
    {75, 10, 108, 0, false, 2942, 0, values::FormatFiveDecimals}, // "Section IOR"
    {76, 10, 120, 0, false, 2946, 0, FormatEventNumberMarked},
    {77, 10, 121, 0, false, 2754, 2, FormatDistanceWithUnit},
    {78, 10, 122, 0, false, 2948, 2, FormatDbFixed},
    {79, 10, 123, 0, false, 2949, 2, FormatLimitFixedDb},
    {80, 10, 124, 0, false, 2951, 2, FormatDbFixed},
    {81, 10, 125, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {82, 10, 126, 0, false, 2953, 0, values::FormatIconEscape},
    {83, 13, 6, 0, true, 0, 0, nullptr},
    {84, 10, 85, 0, false, 3227, 2, FormatDistanceWithUnit}, // "StartDistance"
    {85, 10, 86, 0, false, 3228, 2, FormatDistanceWithUnit}, // "End Distance"
    {86, 10, 87, 0, false, 3229, 2, FormatDbFixed}, // "Base Level"
    {87, 10, 88, 0, false, 2947, 2, FormatDistanceWithUnit}, // "Distance"
    {88, 10, 89, 0, false, 3230, 2, FormatDbFixed}, // "Loss"
    {89, 10, 90, 0, false, 2735, 2, FormatLimitFixedDb}, // "Return Loss"
    {90, 10, 92, 0, false, 0, 5, FormatSignedFixedPerUnit},
    {91, 10, 91, 0, false, 2840, 2, FormatDbFixed}, // "Total Loss"
    {92, kAreaNone, 0, 0, false, 3237, 0, nullptr}, // "Optical Power Checker"
    {93, 21, 12, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {94, 21, 15, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {95, 21, 16, 0, false, 0, 3, values::FormatSignedValueOrDashes},
    {96, kAreaNone, 0, 0, false, 3242, 0, nullptr}, // "Light Source"
    {97, 5, 9, 0, false, 3251, 0, nullptr}, // "Model Name"
    {98, 5, 10, 0, false, 3253, 0, nullptr}, // "Serial Number"
    {99, 5, 12, 0, false, 2746, 0, nullptr}, // "Language"
    {100, 5, 13, 0, false, 3256, 0, nullptr}, // "Power code"
    {101, 5, 31, 0, false, 2603, 0, values::FormatVersionText}, // "Adder FPGA Ver."
    {102, 5, 32, 0, false, 2604, 0, values::FormatVersionText}, // "Control FPGA Ver."
    {103, 5, 4, 0, false, 2877, 0, nullptr}, // "FW Ver."
    {104, 5, 5, 0, false, 0, 0, nullptr},
    {105, 5, 30, 0, false, 3260, 0, nullptr}, // "Mac Address"
    {106, 5, 2, 0, false, 3276, 0, nullptr}, // "Suffix Code"
    {107, 1, 35, 0, false, 3035, 0, nullptr}, // "File Name"
    {108, kAreaNone, 0, 0, false, 3304, 0, nullptr}, // "Max. Input Power 0dBm"
    {109, kAreaNone, 0, 0, false, 2810, 0, nullptr}, // "Light Source"
    {110, kAreaNone, 0, 0, false, 3307, 0, nullptr}, // "Power Meter"
    {111, kAreaNone, 0, 0, false, 3480, 0, nullptr}, // "PON Power Meter"
    {112, 19, 0, 0, true, 2724, 2, nullptr}, // "Wavelength"
    {113, 19, 1, 0, true, 2758, 0, nullptr}, // "Modulation"
    {114, 20, 6, 0, true, 2724, 2, nullptr}, // "Wavelength"
    {115, 20, 10, 0, true, 2758, 0, nullptr}, // "Modulation"
    {116, 20, 9, 0, false, 3014, 2, values::FormatDbTwoDecimals}, // "Offset"
    {117, 20, 11, 0, false, 3017, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {118, 20, 12, 0, false, 3017, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {119, 20, 8, 0, false, 3013, 3, values::FormatMilliValueWithUnit}, // "Reference"
    {120, 20, 22, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {121, 20, 23, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {122, 20, 24, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {123, 20, 25, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {124, 20, 4, 0, true, 3438, 0, nullptr}, // "Unit"
    {125, 20, 28, 0, true, 3414, 0, nullptr}, // "Max/Min"
    {126, 10, 43, 0, true, 0, 0, nullptr},
    {127, kAreaNone, 0, 0, false, 0, 0, nullptr},
    {128, kAreaNone, 0, 0, false, 3326, 0, nullptr},
    {129, kAreaNone, 0, 0, false, 3329, 0, nullptr}, // "Visible Light Source"
    {130, 18, 9, 0, false, 2841, 0, nullptr}, // "Label"
    {131, kAreaNone, 0, 0, false, 3344, 0, nullptr}, // "Warming Up"
    {132, kAreaNone, 0, 0, false, 3345, 0, nullptr},
    {133, 9, 85, 0, true, 3004, 0, nullptr}, // "Wavelength 1"
    {134, 9, 85, 1, true, 3005, 0, nullptr}, // "Wavelength 2"
    {135, 9, 85, 2, true, 3006, 0, nullptr}, // "Wavelength 3"
    {136, 9, 85, 3, true, 3007, 0, nullptr}, // "Wavelength 4"
    {137, kAreaNone, 0, 0, false, 3371, 0, nullptr},
    {138, 16, 28, 0, false, 3362, 0, nullptr}, // "Project Name"
    {139, 16, 29, 0, true, 3037, 0, nullptr}, // "Drive"
    {140, 16, 35, 0, false, 3024, 0, nullptr}, // "Dest. Folder"
    {141, 16, 36, 0, false, 3381, 0, nullptr}, // "Save Folder (SOR)"
    {142, 16, 30, 0, false, 3366, 0, values::FormatIntTextB}, // "Start No"
    {143, 16, 31, 0, false, 3367, 0, values::FormatIntTextB}, // "Num Of Fibers"
    {144, 16, 32, 0, true, 2775, 0, nullptr}, // "Tape No."
    {145, 16, 39, 0, false, 3035, 0, nullptr}, // "File Name"
    {146, 9, 20, 0, true, 3225, 0, nullptr}, // "Dist. Range"
    {147, 9, 20, 0, true, 3225, 0, nullptr}, // "Dist. Range"
    {148, 9, 20, 0, true, 3225, 0, nullptr}, // "Dist. Range"
    {149, 9, 21, 0, true, 2726, 0, nullptr}, // "Pulse Width"
    {150, 9, 22, 0, true, 3224, 0, nullptr}, // "Attn."
    {151, 9, 27, 0, true, 2853, 0, nullptr}, // "Average Duration"
    {152, 9, 34, 0, true, 2728, 0, nullptr}, // "Auto Save"
    {153, 10, 94, 0, false, 2737, 0, values::FormatIntText}, // "Fault Event"
    {154, 10, 94, 0, false, 0, 0, FormatModeDependentValue},
    {155, kAreaNone, 0, 0, false, 3403, 0, nullptr}, // "Faulty Point"
    {156, kAreaNone, 0, 0, false, 3474, 0, nullptr},
    {157, kAreaNone, 0, 0, false, 3465, 0, nullptr},
    {158, kAreaNone, 0, 0, false, 3476, 0, nullptr},
    {159, kAreaNone, 0, 0, false, 3467, 0, nullptr},
    {160, kAreaNone, 0, 0, false, 3468, 0, nullptr}, // "2.  Select core number."
    {161, kAreaNone, 0, 0, false, 3466, 0, nullptr},
    {162, kAreaNone, 0, 0, false, 3477, 0, nullptr},
    {163, kAreaNone, 0, 0, false, 3472, 0, nullptr},
    {164, kAreaNone, 0, 0, false, 3468, 0, nullptr}, // "2.  Select core number."
    {165, kAreaNone, 0, 0, false, 3469, 0, nullptr}, // "3.  Press [F3] Key to start."
    {166, kAreaNone, 0, 0, false, 3470, 0, nullptr},
    {167, kAreaNone, 0, 0, false, 3478, 0, nullptr},
    {168, kAreaNone, 0, 0, false, 3479, 0, nullptr},
    {169, kAreaNone, 0, 0, false, 3548, 0, nullptr}, // "Next File Name"
    {170, kAreaNone, 0, 0, false, 3644, 0, nullptr}, // "CheckPoint"
    {171, kAreaNone, 0, 0, false, 3671, 0, nullptr}, // "Before Work"
    {172, kAreaNone, 0, 0, false, 3672, 0, nullptr}, // "After Work"
    {173, kAreaNone, 0, 0, false, 3673, 0, nullptr}, // "Judge"
    {174, kAreaNone, 0, 0, false, 0, 0, nullptr},
    {175, 21, 5, 0, true, 2724, 2, nullptr}, // "Wavelength"
    {176, 21, 7, 0, false, 3014, 2, values::FormatDbTwoDecimals}, // "Offset"
    {177, 21, 8, 0, false, 3017, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {178, 21, 9, 0, false, 3017, 3, values::FormatMilliValueWithUnit}, // "Threshold"
    {179, 21, 13, 0, false, 0, 0, values::FormatIntTextB},
    {180, 21, 4, 0, true, 3438, 0, nullptr}, // "Unit"
    {181, 21, 6, 0, false, 3013, 3, values::FormatMilliValueWithUnit}, // "Reference"
    {182, 21, 15, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {183, 21, 16, 0, false, 0, 3, values::FormatMilliValueWithUnit},
    {184, 10, 103, 0, false, 2734, 2, FormatDbFixed}, // "Splice Loss"
    {185, 10, 104, 0, false, 2735, 2, FormatLimitFixedDb}, // "Return Loss"
    {186, 10, 132, 0, false, 0, 2, FormatDistanceWithUnit},
    {187, 10, 102, 0, false, 3738, 2, FormatDistanceWithUnit}, // "Total distance"
    {188, 10, 94, 0, false, 3391, 0, FormatModeDependentValue}, // "Judgement"
    {189, 10, 133, 0, false, 0, 2, FormatDistanceWithUnit},
    {190, 10, 101, 0, false, 2945, 0, values::FormatEventNumber}, // "EventNo"
    {191, 10, 165, 0, false, 4018, 0, values::FormatNewMark},
    {192, 18, 20, 0, false, 2841, 0, nullptr}, // "Label"
    {kLabelLayoutEnd, kAreaNone, 0, 0, false, 0, 0, nullptr},
};

static_assert(std::size(kLabelLayoutTable) == kLabelSlotCount + 1);

// Entry n is the layout of slot n, so a slot finds its entry by index.
constexpr bool AreSlotsInOrder()
{
    for (int32_t n = 0; n < kLabelSlotCount; ++n) {
        if (kLabelLayoutTable[n].slot != n) {
            return false;
        }
    }
    return kLabelLayoutTable[kLabelSlotCount].slot == kLabelLayoutEnd;
}
static_assert(AreSlotsInOrder());

} // namespace

std::span<const LabelLayoutEntry> GetLabelLayoutTable()
{
    return kLabelLayoutTable;
}
