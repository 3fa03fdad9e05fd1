#include "report/pdf/PdfTextBuffer.h"

#include "platform/values/DoubleByteText.h"

#include <cstring>

void PdfTextBuffer::Clear()
{
    std::memset(text, 0, sizeof text);
    length = 0;
}

void PdfTextBuffer::Set(const char* source, int32_t codePage)
{
    Clear();
    if (source == nullptr) {
        return;
    }
    // One byte beyond the room is copied too, so a two-byte character cut by
    // the limit is recognised and dropped whole.
    const size_t copied = strnlen(source, kCapacity);
    std::memcpy(text, source, copied);
    lumidoc::values::TruncateTextForCodePage(text, sizeof text, codePage);
    length = static_cast<uint16_t>(strnlen(text, kCapacity));
}
