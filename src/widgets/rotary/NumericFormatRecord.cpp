/*
 * Steps a 32-bit number within its limits and tracks an adjustment in progress as a base value
 * plus a pending difference. A live format sends each step as it happens; otherwise Confirm sends
 * the final value once. Reads and writes go through the access callbacks when given, else through
 * the gram key.
 */
#include "widgets/rotary/NumericFormatRecord.h"

#include <algorithm>
#include <limits>

static_assert(offsetof(NumericFormatRecord, copy) > offsetof(NumericFormatRecord, printfFormat));

namespace {

// Adds in 64 bits so the sum cannot wrap before it is limited. Unsigned 5 with step -10 gives 0;
// signed 2147483647 plus 10 stays there.
int64_t SaturateNumericStep(const NumericFormatRecord& format, int32_t current, int32_t step)
{
    if (format.IsSigned()) {
        const int64_t sum = static_cast<int64_t>(current) + step;
        return std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
    const int64_t sum = static_cast<int64_t>(static_cast<uint32_t>(current)) + step;
    return std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max());
}

// The value's own domain: signed values compare as int32, unsigned ones as
// uint32.
int64_t NumericLimitOf(const NumericFormatRecord& format, int32_t limit)
{
    return format.IsSigned() ? static_cast<int64_t>(limit) : static_cast<int64_t>(static_cast<uint32_t>(limit));
}

} // namespace

int32_t StepNumericValue(const NumericFormatRecord& format, int32_t current, int32_t step)
{
    int64_t value = SaturateNumericStep(format, current, step);
    bool limited = false;
    int32_t low = 0;
    int32_t high = 0;
    // Callbacks count only as a pair; otherwise static limits apply, and both being 0 means no
    // limits.
    if (format.maximumCallback != nullptr && format.minimumCallback != nullptr) {
        high = format.maximumCallback();
        low = format.minimumCallback();
        limited = true;
    } else if (format.maximum != 0 || format.minimum != 0) {
        high = format.maximum;
        low = format.minimum;
        limited = true;
    }
    if (limited) {
        value = std::min(value, NumericLimitOf(format, high));
        // Applied last, so the minimum wins if the limits cross.
        value = std::max(value, NumericLimitOf(format, low));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

NumericAdjustment::NumericAdjustment(const NumericValueAccess* access, const NumericFormatRecord* format,
                                     const GramFunctionKey* key)
    : access_(access), format_(format), key_(key)
{
}

int32_t NumericAdjustment::ReadValue() const
{
    if (access_ != nullptr) {
        // An access record without a getter reads as 0; the key is not tried.
        return access_->get != nullptr ? access_->get() : 0;
    }
    int32_t value = 0;
    if (key_ == nullptr || GetGramInt(*key_, &value) == 0) {
        return 0;
    }
    return value;
}

void NumericAdjustment::Start()
{
    base_ = ReadValue();
    pending_ = 0;
    adjusting_ = true;
}

int32_t NumericAdjustment::Step(int32_t step)
{
    if (!adjusting_) {
        Start();
    }
    const int32_t before = GetValue();
    const int32_t after = StepNumericValue(*format_, before, step);
    // Unsigned arithmetic lets the difference wrap: from -2000000000 to 2000000000 it is stored as
    // -294967296, and GetValue adds it back to exactly 2000000000.
    pending_ = static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(base_));
    if (format_->live != 0) {
        // Sends the step left after limiting: 95 plus 10 under a maximum of 100 sends 5.
        SendValue(after, static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)));
    }
    return after;
}

int32_t NumericAdjustment::Confirm()
{
    if (!adjusting_) {
        return 0;
    }
    // Read before the state is cleared, as GetValue would then return the stored value.
    const int32_t value = GetValue();
    adjusting_ = false;
    pending_ = 0;
    if (format_->live != 0) {
        return 0;
    }
    return SendValue(value, 0);
}

// Drops local state only; live steps already sent are not taken back.
void NumericAdjustment::Cancel()
{
    adjusting_ = false;
    pending_ = 0;
}

int32_t NumericAdjustment::GetValue() const
{
    if (!adjusting_) {
        return ReadValue();
    }
    return static_cast<int32_t>(static_cast<uint32_t>(base_) + static_cast<uint32_t>(pending_));
}

int32_t NumericAdjustment::SendValue(int32_t value, int32_t step)
{
    if (access_ != nullptr) {
        if (access_->set != nullptr) {
            access_->set(value);
        }
        // Setter writes report 0; only gram requests return a result.
        return 0;
    }
    if (key_ == nullptr) {
        return 0;
    }
    return format_->live != 0 ? StepGramInt(*key_, step) : SetGramInt(*key_, value);
}
