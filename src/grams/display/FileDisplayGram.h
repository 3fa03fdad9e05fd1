#pragma once
// The display kind's File gram: a file operation of local origin puts the
// status bar into its mode and tells the OTDR screen; requests by remote
// control reach other slots and change nothing on the screen.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/FileValidGram.h"

#include <cstdint>

class CFileDisplayGram : public CDisplayKindGram<CFileValidGram> {
public:
    explicit CFileDisplayGram(CGram* owner) : CDisplayKindGram<CFileValidGram>(owner) {}

    // 0: the status mode by the file type.
    int32_t ExecuteSave() override;
    // 3: in the multi-trace view the traces are compared again first; then
    // the save (the function 0 row) and its result.
    int32_t SetFunction3() override;
    int32_t ExecuteLoad() override;          // 4
    int32_t RunFunction6() override;         // 6
    int32_t RunFunction7() override;         // 7
    int32_t RunFunction8() override;         // 8
    int32_t CopyFiles() override;            // 10
    int32_t CopyFolder() override;           // 12
    int32_t ExecuteDelete() override;        // 14
    int32_t SetFunction15() override;        // 15
    int32_t SetDrive(uint16_t value) override; // 37
    int32_t SetFunction42(uint16_t value) override; // 42

private:
    template <typename Next>
    int32_t RunOperation(Next next, int32_t statusMode);
};
