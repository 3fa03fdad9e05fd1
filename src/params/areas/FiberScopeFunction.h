#pragma once
// Function numbers of the FiberScope area that callers address by number.

#include <cstdint>

namespace FiberScopeFunction {
enum : int32_t {
    PictureSize = 0,                // size of the probe picture: 0 small, 1 enlarged, 2 full screen
    ProbeActive = 1,                // 1 while the fibre-scope function is active
    SavePicture = 4,                // run: save the probe picture under the next file name
    ImageFileType = 5,              // file type of the saved probe picture
    SaveDrive = 6,                  // drive the probe pictures are saved on
    FileNamingMode = 7,             // file name configuration: 0 number, 1 comment,
                                    // 2 comment and number, 3 number and comment
    FileComment = 9,                // comment part of the picture file name, at most 30 characters
    PictureFileName = 10,           // get, buffer: the picture file name built
                                    // from format, naming mode, number and comment
    CaptureState = 11,              // capture state of the probe: 0 live, 1 hold
                                    // requested, 2 live again, 4 and 5 held states
    ReplacePicture = 12,            // run: save the probe picture, replacing an existing file of the same name
    AnalyseEndFace = 13,            // run: analyse the captured end face against the criteria
    ClearAnalysisResult = 14,       // run: drop the end-face analysis result and let the picture run again
    FiberType = 15,                 // fibre type of the end-face criteria: 1 single-mode, 2 multimode
    CriteriaPreset = 16,            // pass/fail criteria preset: 0 UPC, 1 SPC, 2 APC, 3 other
    CoreSmallScratchCheck = 17,     // criterion switch: judge core scratches, small class
    CoreLargeScratchCheck = 18,     // criterion switch: judge core scratches, large class
    CoreAnyScratchCheck = 19,       // criterion switch: judge core scratches of any size
    CoreSmallDefectCheck = 20,      // criterion switch: judge core defects, small class
    CoreLargeDefectCheck = 21,      // criterion switch: judge core defects, large class
    CoreAnyDefectCheck = 22,        // criterion switch: judge core defects of any size
    CladdingSmallScratchCheck = 23, // criterion switch: judge cladding scratches, small class
    CladdingLargeScratchCheck = 24, // criterion switch: judge cladding scratches, large class
    CladdingSmallDefectCheck = 25,  // criterion switch: judge cladding defects up to 2 um
    CladdingMediumDefectCheck = 26, // criterion switch: judge cladding defects of 2 to 5 um
    CladdingLargeDefectCheck = 27,  // criterion switch: judge cladding defects above 5 um
    ContactScratchCheck = 28,       // criterion switch: judge contact-zone scratches
    ContactDefectCheck = 29,        // criterion switch: judge contact-zone defects of 10 um and more
    CoreSmallScratchLimit = 30,     // 32-bit: the count of core scratches, small class allowed
    CoreLargeScratchLimit = 31,     // 32-bit: the count of core scratches, large class allowed
    CoreAnyScratchLimit = 32,       // 32-bit: the count of core scratches of any size allowed
    CoreSmallDefectLimit = 33,      // 32-bit: the count of core defects, small class allowed
    CoreLargeDefectLimit = 34,      // 32-bit: the count of core defects, large class allowed
    CoreAnyDefectLimit = 35,        // 32-bit: the count of core defects of any size allowed
    CladdingSmallScratchLimit = 36, // 32-bit: the count of cladding scratches, small class allowed
    CladdingLargeScratchLimit = 37, // 32-bit: the count of cladding scratches, large class allowed
    CladdingSmallDefectLimit = 38,  // 32-bit: the count of cladding defects up to 2 um allowed
    CladdingMediumDefectLimit = 39, // 32-bit: the count of cladding defects of 2 to 5 um allowed
    CladdingLargeDefectLimit = 40,  // 32-bit: the count of cladding defects above 5 um allowed
    ContactScratchLimit = 41,       // 32-bit: the count of contact-zone scratches allowed
    ContactDefectLimit = 42,        // 32-bit: the count of contact-zone defects of 10 um and more allowed
};
}
