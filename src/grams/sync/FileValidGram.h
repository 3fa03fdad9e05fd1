#pragma once
// The Valid gram of the File area (1): the operation code and the file type
// read back through the menu function in use, the report settings' read
// gates, the media of the two file accessors, and the File functions whose
// plain store sets off a further File function of the same gram. Every File
// kind derives from it and calls its operation of the same function first.

#include "params/areas/FileBaseGram.h"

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
    // File 52 run: the current multi-fibre project's three names into
    // MultiFiber functions 45, 46 and 47.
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

protected:
    // The Menu area's function in use; 0 without a Menu gram.
    uint16_t MenuFunction() const;
    // Runs a local File request without value through this gram's dispatcher.
    int32_t RunLocalFileFunction(uint16_t function);

private:
    uint16_t MediumOfAccessorPath(const char* path) const;
    // After a successful store of File 39, 40 or 41.
    int32_t ResetToLoadOperation(int32_t stored);
};

// Registers the File Valid gram for the Valid kind and for the kinds whose
// own File grams have not landed (Seq, File, Display).
void RegisterFileValidGram();
