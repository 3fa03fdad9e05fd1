/*
 * Fetches a setting's value from the gram container and turns it into the text of a label. Each
 * value or text call sends a new get request, so the item caches no value; the one text it keeps
 * is the unit. That sets an order of calls: GetValueTextWithoutUnit has to run before GetUnitText,
 * because it is what fills the unit, while TakeValueText empties it.
 */
#include "params/values/LabelItem.h"

#include "params/Gram.h"
#include "params/GramFunctionRequest.h"
#include "params/values/LabelLayoutTable.h"
#include "params/values/RawMessageText.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/values/ValueTextBuilder.h"

#include <cstring>
#include <string_view>

using lumidoc::values::ValueTextBuilder;

namespace {

// First index that is refused; the highest accepted one, 255, is the same number as kNoIndex.
constexpr int32_t kIndexLimit = 256;

GramFunctionRequest MakeGetRequest(int32_t area, uint16_t function, int32_t index)
{
    // The braces give the fields that are not set below their defaults instead of leftover stack
    // contents.
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = kOperationGet;
    request.area = area;
    request.function = function;
    request.index = static_cast<uint32_t>(index);
    return request;
}

int32_t CopyText(std::string_view text, char* buffer, size_t size)
{
    return static_cast<int32_t>(ValueTextBuilder(buffer, size).Append(text).Length());
}

} // namespace

// The table is kept only when the entry asks for one, so an entry with a formatter uses it even if
// its setting has a table. The container is borrowed: it may be null, and otherwise has to outlive
// the item.
LabelItem::LabelItem(const LabelLayoutEntry& entry, const lumidoc::messages::TextIdCodeRecord* codeTable,
                     CGram* gram)
    : captionId_(entry.captionId),
      area_(static_cast<int16_t>(entry.area)),
      function_(static_cast<uint16_t>(entry.function)),
      index_(entry.indexBase),
      codeTable_(entry.codeTable ? codeTable : nullptr),
      unitLength_(entry.unitLength),
      formatter_(entry.formatter),
      gram_(gram)
{
}

void LabelItem::SetFunction(int32_t function)
{
    function_ = static_cast<uint16_t>(function);
    // An index chosen for the previous function may mean nothing for the new one.
    index_ = 0;
}

void LabelItem::SetFunctionAndIndex(int32_t function, int32_t index)
{
    // Leaving before either field is written keeps the old function and index together as a
    // matching pair.
    if (index >= kIndexLimit) {
        return;
    }
    function_ = static_cast<uint16_t>(function);
    // Left as -1, the index would become 4294967295 in the request's unsigned field.
    index_ = index == -1 ? kNoIndex : index;
}

int32_t LabelItem::GetCaptionText(char* buffer, size_t size) const
{
    return CopyRawMessageText(captionId_, buffer, size);
}

int32_t LabelItem::GetUnitText(char* buffer, size_t size) const
{
    return CopyText(std::string_view(unit_, strnlen(unit_, sizeof unit_)), buffer, size);
}

bool LabelItem::FetchValue(int32_t* value) const
{
    if (gram_ == nullptr) {
        return false;
    }
    GramFunctionRequest request = MakeGetRequest(area_, function_, index_);
    // The result code is not passed on, so true from this method means that a container was asked,
    // not that the function accepted the request.
    gram_->Dispatch(&request);
    *value = static_cast<int32_t>(request.GetValue32());
    return true;
}

int32_t LabelItem::GetValueText(char* buffer, size_t size) const
{
    // Empties the buffer first, so the exits with -1 below leave a valid empty text.
    CopyText("", buffer, size);
    int32_t value = 0;
    if (!FetchValue(&value)) {
        return -1;
    }
    if (codeTable_ != nullptr) {
        // Codes are matched on their low 16 bits: a value of 0x10003 is looked up as 3.
        const int32_t id = lumidoc::messages::FindTextIdByCode(codeTable_, static_cast<uint16_t>(value));
        return CopyRawMessageText(id, buffer, size);
    }
    if (formatter_ == nullptr) {
        return -1;
    }
    formatter_(value, buffer, size);
    // The length is measured in the buffer, since the formatter's own result is not used.
    return buffer != nullptr && size > 0 ? static_cast<int32_t>(strnlen(buffer, size)) : -1;
}

int32_t LabelItem::GetValueTextWithoutUnit(char* buffer, size_t size)
{
    // The full text is built in a local buffer because the cut is counted from its end; a small
    // caller's buffer could lose the unit and make the cut fall into the number.
    char text[kValueTextSize];
    GetValueText(text, sizeof text);
    const std::string_view whole(text, strnlen(text, sizeof text));
    const size_t unitLength = unitLength_ > 0 ? static_cast<size_t>(unitLength_) : 0;
    // Stopping here also keeps the subtraction below from wrapping around in the unsigned type.
    if (whole.size() < unitLength) {
        CopyText(whole, buffer, size);
        return -1;
    }
    const size_t cut = whole.size() - unitLength;
    // With the text "12.34dB" and a unit length of 2, the cut is 7 - 2 = 5: "dB" becomes the
    // stored unit and "12.34" goes to the caller.
    ValueTextBuilder(unit_, sizeof unit_).Append(whole.substr(cut));
    return CopyText(whole.substr(0, cut), buffer, size);
}

int32_t LabelItem::TakeValueText(char* buffer, size_t size)
{
    unit_[0] = '\0';
    return GetValueText(buffer, size);
}

int32_t LabelItem::GetTextValue(char* buffer, size_t size) const
{
    CopyText("", buffer, size);
    if (gram_ == nullptr) {
        return -1;
    }
    char local[kTextValueSize] = {};
    GramFunctionRequest request = MakeGetRequest(area_, function_, index_);
    request.SetValuePointer(local);
    gram_->Dispatch(&request);
    // Guarantees an end for the conversion, even if the area function filled all 1024 bytes.
    local[sizeof local - 1] = '\0';
    return lumidoc::messages::ConvertLocalTextToUtf8(lumidoc::messages::GetTextCodePageKind(), local, buffer,
                                                     size);
}
