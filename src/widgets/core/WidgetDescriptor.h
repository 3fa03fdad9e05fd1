#pragma once
// The static records widgets are bound to. A widget reads its record in place
// through a pointer and never copies it; a few operations write into it. The
// type code is the low 16 bits of the first 32-bit word; its low byte is the
// control type. Words after the common ones belong to each class; a pointer
// there always has a pointer-sized field of its own.

#include "widgets/core/WidgetRect.h"

#include <cstddef>
#include <cstdint>

// Type codes.
inline constexpr uint16_t kTypeSoftKeyPopUp = 0x01;
inline constexpr uint16_t kTypeSoftKeyStepRadio = 0x02;
inline constexpr uint16_t kTypeBoxRadio = 0x03;
inline constexpr uint16_t kTypeSoftKeyActionButton = 0x06;
inline constexpr uint16_t kTypeBoxRadioSecond = 0x08;
inline constexpr uint16_t kTypeNothingControl = 0x0D;
inline constexpr uint16_t kTypeDialog = 0x0E;
inline constexpr uint16_t kTypePopUp = 0x10;
inline constexpr uint16_t kTypeStepRadio = 0x11;
inline constexpr uint16_t kTypeToggleExecKey = 0x13;
inline constexpr uint16_t kTypeDeltaRotary = 0x14;
inline constexpr uint16_t kTypeLineCheckButton = 0x16;
inline constexpr uint16_t kTypeActionButton = 0x17;
inline constexpr uint16_t kTypePoppedRotary = 0x1B;
inline constexpr uint16_t kTypeFullKeyboard = 0x1E;
inline constexpr uint16_t kTypeTextBox = 0x21;
inline constexpr uint16_t kTypeOtdrDeltaRotary = 0x23;
inline constexpr uint16_t kTypeTouchPoppedRotary = 0x25;
inline constexpr uint16_t kTypeKeyboardTextBox = 0x26;
inline constexpr uint16_t kTypeText = 0x29;
inline constexpr uint16_t kTypeNumKeyTextBox = 0x2A;
// A view without descriptor.
inline constexpr uint8_t kTypeNoDescriptor = 255;

// Option flag: the view becomes the menu manager's flagged view on top.
inline constexpr uint32_t kDescriptorFlaggedView = 0x80000000u;

// Family 1: framed controls (pop-ups, radio and step buttons, buttons, rotary
// selectors, check buttons, dialogs and alerts). The class words follow.
struct WidgetDescriptor {
    uint32_t typeCode;    // low 16 bits
    uint32_t labelId;     // message id of the label (a dialog's title)
    uint32_t eventMask;   // low 16 bits
    uint32_t flags;       // option flags
    uint32_t topLeft;     // x | y << 16
    uint32_t bottomRight; // x | y << 16
};
static_assert(sizeof(WidgetDescriptor) == 24);
static_assert(offsetof(WidgetDescriptor, eventMask) == 8 && offsetof(WidgetDescriptor, topLeft) == 16);

// Family 2: texts (type 0x29), 16-bit fields.
struct TextDescriptor {
    uint16_t typeCode;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
static_assert(sizeof(TextDescriptor) == 10);
static_assert(offsetof(TextDescriptor, left) == 2 && offsetof(TextDescriptor, bottom) == 8);

// TNothingCntl (0x0D) and the text boxes of type 0x21: one class word, then
// the corners.
struct BoxDescriptor {
    uint32_t typeCode;
    uint32_t classWord;
    uint32_t topLeft;
    uint32_t bottomRight;
};
static_assert(sizeof(BoxDescriptor) == 16);
static_assert(offsetof(BoxDescriptor, topLeft) == 8);

// The corners that mark a rectangle set when the control opens.
inline constexpr uint32_t kRuntimeRectTopLeft = 0;
inline constexpr uint32_t kRuntimeRectBottomRight = (10u << 16) | 10u;

// Readers of any control record (its first word is the type code).
uint16_t GetDescriptorTypeWord(const void* record);
uint8_t GetDescriptorControlType(const void* record);
// The event mask; 0 for a pop-up (types 0x01, 0x10) that is not enabled.
uint16_t GetDescriptorEventMask(const WidgetDescriptor& descriptor, bool enabled = true);
uint32_t GetDescriptorOptionFlags(const WidgetDescriptor& descriptor);
// The local rectangle, family by family; false without a record.
bool GetDescriptorLocalRect(const void* record, WidgetRect* rect);
// Replaces the corners of a record whose rectangle is set at run time.
void SetDescriptorRect(void* record, uint32_t topLeft, uint32_t bottomRight);
