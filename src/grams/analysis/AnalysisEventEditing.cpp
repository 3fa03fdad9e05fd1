// The event-editing handlers of the Analysis gram.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/EventItem.h"

#include <cstring>

int32_t CAnalysisAnalysisGram::SetFunction53(const char* text)
{
    const int32_t result = Valid::SetFunction53(text);
    if (result != 0) {
        return result;
    }
    CEventItem* item = GetOwner()->GetCurrentAnalysisEventItem();
    if (item == nullptr || text == nullptr) {
        return 0;
    }
    // The event keeps kMaxCommentLength bytes; the copy holds more, so that
    // a two-byte character across that limit is seen whole and dropped whole.
    char comment[IEventItem::kCommentSize + 1];
    lumidoc::values::CopyStringBounded(comment, std::strcmp(text, " ") == 0 ? "" : text, sizeof comment);
    lumidoc::values::TruncateTextForCodePage(comment, IEventItem::kMaxCommentLength + 1, GetSystemCodePage());
    item->SetComment(comment);
    return 0;
}

int32_t CAnalysisAnalysisGram::SetBackscatterOffset(int32_t value)
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    if (acquisition == nullptr) {
        return 0;
    }
    const int32_t old = GetFunction52();
    const int32_t backscatter = acquisition->GetBackscatterCoefficient();
    if (old == kNoValue) {
        return acquisition->SetBackscatterCoefficient(backscatter);
    }
    return acquisition->SetBackscatterCoefficient(backscatter + (old & ~kSaturatedFlag) - value);
}
