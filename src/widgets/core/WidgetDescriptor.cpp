#include "widgets/core/WidgetDescriptor.h"

#include "widgets/core/WidgetRoutines.h"

#include <cstring>

namespace {

bool IsBoxDescriptorType(uint16_t type)
{
    return type == kTypeNothingControl || type == kTypeTextBox;
}

WidgetRect UnpackDescriptorCorners(uint32_t topLeft, uint32_t bottomRight)
{
    return {PointX(topLeft), PointY(topLeft), PointX(bottomRight), PointY(bottomRight)};
}

} // namespace

uint16_t GetDescriptorTypeWord(const void* record)
{
    uint16_t type = 0;
    if (record != nullptr) {
        std::memcpy(&type, record, sizeof type);
    }
    return type;
}

uint8_t GetDescriptorControlType(const void* record)
{
    return record != nullptr ? static_cast<uint8_t>(GetDescriptorTypeWord(record)) : kTypeNoDescriptor;
}

uint16_t GetDescriptorEventMask(const WidgetDescriptor& descriptor, bool enabled)
{
    const auto type = static_cast<uint16_t>(descriptor.typeCode);
    if (!enabled && (type == kTypeSoftKeyPopUp || type == kTypePopUp)) {
        return 0;
    }
    return static_cast<uint16_t>(descriptor.eventMask);
}

uint32_t GetDescriptorOptionFlags(const WidgetDescriptor& descriptor)
{
    return GetDescriptorFlags(&descriptor.typeCode);
}

bool GetDescriptorLocalRect(const void* record, WidgetRect* rect)
{
    if (record == nullptr || rect == nullptr) {
        return false;
    }
    const uint16_t type = GetDescriptorTypeWord(record);
    if (type == kTypeText) {
        TextDescriptor text{};
        std::memcpy(&text, record, sizeof text);
        *rect = {text.left, text.top, text.right, text.bottom};
    } else if (IsBoxDescriptorType(type)) {
        BoxDescriptor box{};
        std::memcpy(&box, record, sizeof box);
        *rect = UnpackDescriptorCorners(box.topLeft, box.bottomRight);
    } else {
        WidgetDescriptor framed{};
        std::memcpy(&framed, record, sizeof framed);
        *rect = UnpackDescriptorCorners(framed.topLeft, framed.bottomRight);
    }
    return true;
}

void SetDescriptorRect(void* record, uint32_t topLeft, uint32_t bottomRight)
{
    if (record == nullptr) {
        return;
    }
    const uint16_t type = GetDescriptorTypeWord(record);
    auto* const bytes = static_cast<unsigned char*>(record);
    if (type == kTypeText) {
        const int16_t corners[4] = {PointX(topLeft), PointY(topLeft), PointX(bottomRight), PointY(bottomRight)};
        std::memcpy(bytes + offsetof(TextDescriptor, left), corners, sizeof corners);
        return;
    }
    const size_t offset = IsBoxDescriptorType(type) ? offsetof(BoxDescriptor, topLeft)
                                                    : offsetof(WidgetDescriptor, topLeft);
    std::memcpy(bytes + offset, &topLeft, sizeof topLeft);
    std::memcpy(bytes + offset + sizeof topLeft, &bottomRight, sizeof bottomRight);
}
