/*
 * Keeps two replaceable rules for the touch lists: where the list-style word is read and written,
 * and which message id stands in for a value that has no item. Callers go through function
 * pointers that start at built-in functions, so they get an answer before anything is installed.
 */
#include "widgets/rotary/TouchListStyle.h"

#include "platform/messages/MessageIds.h"

using namespace lumidoc::message_ids;

namespace {

uint16_t builtInTouchListStyle = kTouchListStyleWheel;

uint16_t GetBuiltInTouchListStyle()
{
    return builtInTouchListStyle;
}

void SetBuiltInTouchListStyle(uint16_t style)
{
    builtInTouchListStyle = style;
}

TouchListStyleGetter touchListStyleGetter = GetBuiltInTouchListStyle;
TouchListStyleSetter touchListStyleSetter = SetBuiltInTouchListStyle;

int32_t DefaultRotaryFallbackText(int32_t, TView*)
{
    return kMsgAsterisks;
}

RotaryFallbackTextRule rotaryFallbackTextRule = DefaultRotaryFallbackText;

} // namespace

void InstallTouchListStyleAccess(TouchListStyleGetter get, TouchListStyleSetter set)
{
    // The accessors change only as a pair: if one is null, both fall back, so the word is read
    // from the place it is written to.
    const bool installed = get != nullptr && set != nullptr;
    touchListStyleGetter = installed ? get : GetBuiltInTouchListStyle;
    touchListStyleSetter = installed ? set : SetBuiltInTouchListStyle;
}

uint16_t GetTouchListStyle()
{
    return touchListStyleGetter();
}

void SetTouchListStyle(uint16_t style)
{
    touchListStyleSetter(style);
}

void InstallRotaryFallbackTextRule(RotaryFallbackTextRule rule)
{
    rotaryFallbackTextRule = rule != nullptr ? rule : DefaultRotaryFallbackText;
}

int32_t GetRotaryFallbackTextId(int32_t value, TView* control)
{
    return rotaryFallbackTextRule(value, control);
}
