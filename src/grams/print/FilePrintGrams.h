#pragma once
// The file-print kind: the grams of the file-print task's container. A
// file-print run prints the files marked in the file dialog one after
// another; these grams only choose the next file (the dialog's cursor moves
// to the first marked entry, whose mark is cleared), the task turns each
// result into the run's next request.

#include "grams/valid/NotifyValidGram.h"
#include "grams/valid/PrintValidGram.h"

#include <cstdint>

// Result of the Notify 40 handler when no marked file is left: the run ends.
inline constexpr int32_t kFilePrintRunEnded = 5;

// Moves the file dialog's cursor to the first marked entry of the first file
// accessor's listing and clears that mark, under the menu manager's lock (the
// menu task uses the same listing and cursor). False when nothing is marked.
bool SelectNextMarkedFile();

class CPrintFilePrintGram : public CPrintValidGram {
public:
    using CPrintValidGram::CPrintValidGram;

    // Print 3, the start of a run: the first marked file is chosen, or the
    // file under the cursor stays when nothing is marked. Always 0.
    int32_t RunFunction3() override;
};

class CNotifyFilePrintGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    // A file operation ended: 0 at once (no label or menu refresh here).
    int32_t OnNotification22() override { return 0; }
    // A print ended (whatever its result): the next marked file, or
    // kFilePrintRunEnded when none is left.
    int32_t OnNotification40(int32_t value) override;
    // Notify 41 keeps its Valid handler (0).
};
