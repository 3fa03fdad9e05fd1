#pragma once
// The FiberScope area (14): the fibre end-face inspection. How a captured
// picture is saved (format, drive, naming rule, running number, comment) and
// the pass/fail criteria (a preset, thirteen enable flags, eleven limits).
// The base builds the picture file name, loads criteria presets, keeps the
// alternative criteria of two groups exclusive and forwards the drive to the
// File area.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/FiberScopeFunction.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kFiberScopeCriterionCount = 13;
inline constexpr int kFiberScopeLimitCount = 11;

// 116 bytes, little-endian, persisted raw by the settings backup.
struct FiberScopeBlock {
    uint16_t ImageFileType;       // 5: file-type code, 6 "BMP", 8 "JPG"
    uint16_t FileNamingMode;      // 7: 0 "No.", 1 "Comment", 2 "Comment + No.", 3 "No. + Comment"
    int32_t FileNumber;           // 8: running number
    char FileComment[31];         // 9: at most 30 characters
    uint8_t unused39;
    int32_t FiberScopeValue15;    // 15
    uint16_t CriteriaPreset;      // 16: 0 to 3; 4 edited by hand
    uint16_t CriterionEnable[kFiberScopeCriterionCount]; // 17 to 29
    int32_t CriterionLimit[kFiberScopeLimitCount];       // 30 to 42 (two pairs share)
};

static_assert(sizeof(FiberScopeBlock) == 116);
static_assert(offsetof(FiberScopeBlock, ImageFileType) == 0);
static_assert(offsetof(FiberScopeBlock, FileNamingMode) == 2);
static_assert(offsetof(FiberScopeBlock, FileNumber) == 4);
static_assert(offsetof(FiberScopeBlock, FileComment) == 8);
static_assert(offsetof(FiberScopeBlock, unused39) == 39);
static_assert(offsetof(FiberScopeBlock, FiberScopeValue15) == 40);
static_assert(offsetof(FiberScopeBlock, CriteriaPreset) == 44);
static_assert(offsetof(FiberScopeBlock, CriterionEnable) == 46);
static_assert(offsetof(FiberScopeBlock, CriterionLimit) == 72);

class CFiberScopeBaseGram : public CAreaBlockGram<kAreaFiberScope, FiberScopeBlock> {
public:
    // Callers of the picture file name get (10) pass at least this many bytes.
    static constexpr size_t kImageFileNameSize = 64;
    static constexpr uint16_t kCriteriaEdited = 4;

    // Runs SetDefaults.
    explicit CFiberScopeBaseGram(CGram* owner);

    // State 0, naming mode 2, number 0, empty comment.
    void SetDefaults() override;
    // Function ids 0 to 42; any other id answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    int32_t ResetDefaults();

    virtual int32_t SetFunction0(uint16_t value);
    virtual uint16_t GetFunction0();
    virtual int32_t SetFunction1(uint16_t) { return 0; }
    virtual uint16_t GetFunction1() { return 0; }
    // Runs 2, 3, 4 ("Save"), 12, 13.
    virtual int32_t RunFunction(uint16_t) { return 0; }
    virtual int32_t RunFunction11(uint16_t) { return 0; }
    // 14 "Judge": every criterion change runs it.
    virtual int32_t RunFunction14() { return 0; }
    // Ends the probe's capture when a multi-fibre measurement ends (no
    // function number); the kinds that drive the probe fill it.
    virtual int32_t EndCapture() { return 0; }
    virtual int32_t SetImageFileType(uint16_t value);
    virtual uint16_t GetImageFileType();
    // The File area's drive; 0 without a File gram.
    virtual int32_t SetDrive(uint16_t value);
    virtual uint16_t GetDrive();
    virtual int32_t SetFileNamingMode(uint16_t value);
    virtual uint16_t GetFileNamingMode();
    virtual int32_t SetFileNumber(int32_t value);
    virtual int32_t GetFileNumber();
    // Stores at most 30 bytes without splitting a two-byte character of the
    // system code page; the caller's text is left as it is.
    virtual int32_t SetFileComment(const char* text);
    virtual int32_t GetFileComment(char* buffer, size_t size);
    virtual int32_t SetFunction10(int32_t) { return 0; }
    // The picture file name from the naming mode, number, comment and the
    // format's extension text. A comment that could leave the picture folder
    // gives the empty name.
    virtual int32_t BuildImageFileName(char* buffer, size_t size);
    virtual int32_t SetFunction15(uint16_t value);
    virtual uint16_t GetFunction15();
    virtual int32_t SetCriteriaPreset(uint16_t value);
    virtual uint16_t GetCriteriaPreset();
    // Criterion k, 1 to 13; enabling 1 or 2 clears 3 (and 3 clears 1 and 2),
    // enabling 4 or 5 clears 6 (and 6 clears 4 and 5).
    virtual int32_t SetCriterionEnable(int k, uint16_t value);
    virtual uint16_t GetCriterionEnable(int k);
    // The limit reads -1 while criterion k is not enabled.
    virtual int32_t SetCriterionLimit(int k, int32_t value);
    virtual int32_t GetCriterionLimit(int k);

    // Criteria 1, 2, 4, 5, 7 to 13 from limits L1 to L11: each enabled
    // unless its limit is -1.
    void SetAllCriteria(const int32_t (&limits)[kFiberScopeLimitCount]);

private:
    // Writes the "edited by hand" preset and runs the judgement.
    void MarkCriteriaEdited();

    uint16_t fiberScopeState_ = 0; // the gram's own word, neither copied nor backed up
};

// Registers the base gram for every kind of the FiberScope area and the
// factory-defaults gram for the ROM kind.
void RegisterFiberScopeBaseGram();
