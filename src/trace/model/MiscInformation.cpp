#include "trace/model/MiscInformation.h"

#include "trace/model/TraceServices.h"

namespace {

constexpr uint16_t kMaxMakerCode = 9;
constexpr uint32_t kMaxMakerNumber = 9999;
constexpr uint16_t kMaxItemCount = 7;

} // namespace

void CMiscInformation::Clear()
{
    *this = CMiscInformation();
    currentDataCode_ = 1;
    makerCode_ = 2;
}

bool CMiscInformation::SetOperator(const char* text)
{
    return StoreText(operator_, text);
}

bool CMiscInformation::SetMakerText(const char* text)
{
    return StoreText(makerText_, text);
}

bool CMiscInformation::SetCableId(const char* text)
{
    return StoreText(cableId_, text);
}

bool CMiscInformation::SetFiberId(const char* text)
{
    return StoreText(fiberId_, text);
}

bool CMiscInformation::SetFiberTypeCode(int32_t code)
{
    fiberTypeCode_ = code;
    return true;
}

bool CMiscInformation::SetOriginatingLocation(const char* text)
{
    return StoreText(originatingLocation_, text);
}

bool CMiscInformation::SetTerminatingLocation(const char* text)
{
    return StoreText(terminatingLocation_, text);
}

bool CMiscInformation::SetCableCode(const char* text)
{
    return StoreText(cableCode_, text);
}

bool CMiscInformation::SetCurrentDataCode(int32_t code)
{
    currentDataCode_ = code;
    return true;
}

bool CMiscInformation::SetCurrentDataText(const char* text)
{
    return StoreText(currentDataText_, text);
}

bool CMiscInformation::SetComment(const char* text)
{
    return StoreText(comment_, text);
}

bool CMiscInformation::SetMakerCode(int32_t code)
{
    if (static_cast<uint16_t>(code) > kMaxMakerCode) {
        return false;
    }
    makerCode_ = static_cast<int16_t>(code);
    return true;
}

bool CMiscInformation::SetMakerNumber(int32_t number)
{
    if (static_cast<uint32_t>(number) > kMaxMakerNumber) {
        return false;
    }
    makerNumber_ = number;
    return true;
}

bool CMiscInformation::SetItemCount(int32_t count)
{
    if (static_cast<uint16_t>(count) > kMaxItemCount) {
        return false;
    }
    itemCount_ = static_cast<int16_t>(count);
    itemIndex_ = 0;
    return true;
}

bool CMiscInformation::SetItemIndex(int32_t index)
{
    if (index < 0 || index > itemCount_) {
        return false;
    }
    itemIndex_ = index;
    return true;
}

bool CMiscInformation::SetMakerText2(const char* text)
{
    return StoreText(makerText2_, text);
}
