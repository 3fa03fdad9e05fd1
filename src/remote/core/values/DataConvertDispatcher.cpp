/*
 * Brings a request's value to the type a settings function expects, rewriting the value bytes and
 * type code in place. A switch over the masked target picks a TypedValue reader; ConvertWith
 * stores what it read under the new code and passes the reader's error on. The separate sort
 * reorders values within a run of neighbouring requests and leaves their type codes where they
 * are, so it relies on the run holding one type.
 */
#include "remote/core/values/DataConvertDispatcher.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/core/values/Variable.h"

#include <algorithm>
#include <utility>

using namespace value_code;

const cQXDataConvertDispatcher g_dataConvertDispatcher;

namespace {

constexpr uint32_t kSortLimit = 10;

// Reads with the given reader and stores the value as Stored with the type.
template <typename Read, typename Stored, typename Reader>
int ConvertWith(GramFunctionRequest& request, uint32_t type, Reader reader)
{
    Read value{};
    const int result = reader(request, value);
    // The store below also runs when the reader fails, so a text request sent to a numeric target
    // ends with value 0 and its pointer is gone.
    StoreRequestValue(request, static_cast<Stored>(value), type);
    return result;
}

// The value ordered by the second request's type.
template <typename T>
void BubbleSortDescending(GramFunctionRequest* requests, uint32_t count)
{
    // Each pass carries the largest remaining value to index pass: 3, 9, 5 becomes 9, 3, 5 and
    // then 9, 5, 3.
    for (uint32_t pass = 0; pass + 1 < count; ++pass) {
        for (uint32_t i = count - 1; i > pass; --i) {
            if (LoadRequestValue<T>(requests[i]) > LoadRequestValue<T>(requests[i - 1])) {
                std::swap(requests[i].value, requests[i - 1].value);
            }
        }
    }
}

} // namespace

int cQXDataConvertDispatcher::Convert(uint32_t target, GramFunctionRequest& request) const
{
    const uint32_t key = target & kTargetMask;
    const auto unchanged = [&] { return request.valueType == kUntyped || request.valueType == key; };
    switch (key) {
    case kUint8:
    case kByte:
        return unchanged() ? 0 : ConvertWith<uint8_t, uint32_t>(request, key, TypedValueToByte);
    case kInt8:
        // Read wide, then cut to the low byte: a 32-bit 300 becomes 44, not 127.
        return unchanged() ? 0 : ConvertWith<int32_t, int8_t>(request, key, TypedValueToInt);
    case kInt16:
        return unchanged() ? 0 : ConvertWith<int16_t, int32_t>(request, key, TypedValueToShort);
    case kUint16:
    case kWord:
        return unchanged() ? 0 : ConvertWith<int32_t, uint16_t>(request, key, TypedValueToInt);
    case kInt32:
    case kBoolean:
        return unchanged() ? 0 : ConvertWith<int32_t, int32_t>(request, key, TypedValueToInt);
    case kUint32:
    case kLong:
        return unchanged() ? 0 : ConvertWith<uint32_t, uint32_t>(request, key, TypedValueToUint);
    case kFloat:
        return unchanged() ? 0 : ConvertWith<float, float>(request, key, TypedValueToFloat);
    case kDouble:
        return unchanged() ? 0 : ConvertWith<double, double>(request, key, TypedValueToDouble);
    case kInt64Pair:
    case kUint64:
    case kInt64:
        return unchanged() ? 0 : ConvertWith<int64_t, int64_t>(request, key, TypedValueToInt64);
    case kText:
    case kTextOther:
        // The two text codes are interchangeable here; a number is refused with the request left
        // as it was.
        if (unchanged() || request.valueType == kText || request.valueType == kTextOther) {
            return 0;
        }
        return remote_error::kCommunicationFault;
    case kInt64Legacy: {
        if (unchanged()) {
            return 0;
        }
        // In place: the low word by its own signedness, the high word 0.
        int64_t value = 0;
        // Unlike the other cases this keeps the request's type code. A 16-bit -1 leaves 0xFFFFFFFF
        // in the low word and zeros above.
        const int result = TypedValueToInt64(request, value);
        StoreRequestValue(request, static_cast<uint32_t>(value), request.valueType);
        return result;
    }
    default:
        return remote_error::kCommunicationFault;
    }
}

void SortRequestValues(GramFunctionRequest* requests, uint32_t count)
{
    // Requests past the tenth keep their values.
    count = std::min(count, kSortLimit);
    if (requests == nullptr || count < 2) {
        return;
    }
    // The second request's type decides how every value is compared; under a type not listed the
    // order stays as it is.
    switch (requests[1].valueType) {
    case kInt16:
        BubbleSortDescending<int16_t>(requests, count);
        break;
    case kInt32:
        BubbleSortDescending<int32_t>(requests, count);
        break;
    case kDouble:
        BubbleSortDescending<double>(requests, count);
        break;
    case kInt64Pair:
        BubbleSortDescending<int64_t>(requests, count);
        break;
    default:
        break;
    }
}
