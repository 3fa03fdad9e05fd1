#pragma once
// The Valid gram of the File area (1): the operation code and the file type
// read back through the menu function in use, the report settings' read
// gates, the media of the two file accessors, the File functions whose plain
// store sets off a further File function of the same gram, and the rules by
// which saved files are named (FileValidNames.cpp). Every File kind derives
// from it and calls its operation of the same function first.

#include "params/areas/FileBaseGram.h"

#include <cstddef>
#include <cstdint>

class CFileValidGram : public CFileBaseGram {
public:
    using CFileBaseGram::CFileBaseGram;

    // The menu function codes that keep the file type in the group-A word.
    static bool IsGroupAMenuFunction(uint16_t menuFunction);

    // File 23: the stored operation code as the menu function allows it.
    uint16_t GetOperation();
    // File 23 set; a stored 9 also stores the current medium as the drive.
    int32_t SetOperation(uint16_t value);
    // File 37 and 38 get: the medium (0 to 3) whose root path begins the
    // first or second file accessor's current folder; 0 without a match.
    uint16_t GetCurrentMedium();
    uint16_t GetSecondMedium();
    // File 63 get: 0 in operation 14 while the stored flag is 1.
    uint16_t GetReportFiberImage();
    // File 52 run: the texts that name the current multi-fibre project's
    // file (drive, folder, file name) into MultiFiber 45, 46 and 47.
    int32_t CopyProjectNamesToMultiFiber();

    uint16_t GetFunction23() override { return GetOperation(); }
    int32_t SetFunction23(uint16_t value) override { return SetOperation(value); }
    uint16_t GetFileType() override;
    int32_t SetFileType(uint16_t value) override;
    int32_t SetFunction1(uint16_t value) override;
    int32_t SetFunction26(uint16_t value) override;
    // File 33 reads the system manager's file-list label display.
    uint16_t GetFunction33() override;
    int32_t SetFunction33(uint16_t value) override;
    uint16_t GetDrive() override { return GetCurrentMedium(); }
    uint16_t GetFunction38() override { return GetSecondMedium(); }
    int32_t SetFunction39(uint16_t value) override;
    int32_t SetFunction40(uint16_t value) override;
    int32_t SetFunction41(uint16_t value) override;
    // File 46 and 49 run: value 1 runs File 14 (local delete) and File 15.
    int32_t SetFunction46(uint16_t value) override;
    int32_t SetFunction49(uint16_t value) override;
    int32_t RunFunction52() override;
    uint16_t GetFunction60() override;
    // File 61 run: the local save (File 0) of this gram.
    int32_t RunFunction61() override;
    uint16_t GetReportFiber() override { return GetReportFiberImage(); }

    // A file-accessor error as a message id; kind 0 file, 1 delete folder,
    // 2 copy (only a too-deep tree, 15, depends on it).
    static int32_t MapAccessorError(int32_t code, int32_t kind);

    // ---- Name items, numbers and automatic file names (FileValidNames.cpp) ----
    // The automatic name holds at most 64 characters and its terminator.
    static constexpr size_t kAutomaticFileNameSize = 65;
    static constexpr uint16_t kNamingPresetCount = 9;
    // The items at positions 0 to 9 of the naming types 0 to 8 (1 wavelength,
    // 2 ID, 18 comment 0).
    static const uint16_t NamingPresetTable[kNamingPresetCount][kFileSaveItemCount];

    // File 27: in menu functions 1 and 9 the last preset whose items all
    // equal the stored ones (9 for none), and its set writes the preset's
    // items; other menu functions keep a word of their own.
    uint16_t GetNamingType();
    int32_t SetNamingType(uint16_t value);
    // File 28: comment n (0 to 9; another n reads comment 0). A longer text is
    // cut to what the field holds, never inside a two-byte character.
    int32_t GetCommentText(uint16_t index, char* buffer, size_t size);
    int32_t SetCommentText(uint16_t index, const char* text);
    // File 30: 0 to 9999; a value of 10000 or more reads and stores as 0.
    uint32_t GetIdNumber();
    int32_t SetIdNumber(uint32_t value);
    // File 31: the sub number, read within the range; a value above the range
    // stores 0 and steps the ID number when an ID item is in use.
    uint32_t GetSubNumber();
    int32_t SetSubNumber(uint32_t value);
    static bool SubNumberExceedsRange(uint32_t value, uint16_t range);
    // File 32: the stored range in menu functions 1, 4, 7 and 9 (or without a
    // Menu gram), else 0; its set also sets the sub number to 0.
    uint16_t GetSubNumberRange();
    int32_t SetSubNumberRange(uint16_t value);
    // File 57: an item code occurs at most once, and position 0 keeps its
    // code against every other position; 0 (none) may stand anywhere.
    int32_t SetNameItem(uint16_t position, uint16_t code);
    // The text of item codes 3 to 27 in the local code of the language;
    // empty for the others.
    int32_t GetNameItemText(uint16_t code, char* buffer, size_t size);
    // File 35: the name the menu function's save takes.
    int32_t GetFileName(char* buffer, size_t size);
    int32_t BuildAutomaticFileName(char* buffer, size_t size);
    // The schedule trace's name: the current wavelength in nm, "_" and the
    // minute of the schedule timer's last start, then the extension.
    int32_t BuildTimedFileName(char* buffer, size_t size);

    uint16_t GetSaveType() override { return GetNamingType(); }
    int32_t SetSaveType(uint16_t value) override { return SetNamingType(value); }
    int32_t GetComment(uint16_t index, char* buffer, size_t size) override
    {
        return GetCommentText(index, buffer, size);
    }
    int32_t SetComment(uint16_t index, const char* text) override { return SetCommentText(index, text); }
    uint32_t GetSaveId() override { return GetIdNumber(); }
    int32_t SetSaveId(uint32_t value) override { return SetIdNumber(value); }
    uint32_t GetFunction31() override { return GetSubNumber(); }
    int32_t SetFunction31(uint32_t value) override { return SetSubNumber(value); }
    uint16_t GetSaveSub() override { return GetSubNumberRange(); }
    int32_t SetSaveSub(uint16_t value) override { return SetSubNumberRange(value); }
    int32_t SetSaveItem(uint16_t index, uint16_t value) override { return SetNameItem(index, value); }
    int32_t GetFunction35(char* buffer, size_t size) override { return GetFileName(buffer, size); }

protected:
    // The Menu area's function in use; 0 without a Menu gram.
    uint16_t MenuFunction() const;
    // Runs a local File request without value through this gram's dispatcher.
    int32_t RunLocalFileFunction(uint16_t function);

private:
    uint16_t MediumOfAccessorPath(const char* path) const;
    // The standard name of the top menu and the tool functions.
    int32_t BuildStandardFileName(char* buffer, size_t size);
    // The text of an item at its position as the automatic name writes it.
    void AutomaticItemText(uint16_t code, char* buffer, size_t size);
    // After a successful store of File 39, 40 or 41.
    int32_t ResetToLoadOperation(int32_t stored);
};

// Registers the File Valid gram for the Valid kind and for the kinds whose
// own File grams have not landed (Seq, File, Display).
void RegisterFileValidGram();
