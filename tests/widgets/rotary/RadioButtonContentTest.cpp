/*
 * Checks how a radio button finds its current item by code, and how a descriptor fills a text id
 * or a text buffer for its dynamic items. Codes come from RadioSetting, while dynamic values come
 * from RadioGrams or from a handler that returns long texts. One output is filled at a time and
 * the other is cleared.
 */
#include "widgets/rotary/RadioButton.h"

#include "support/widgets/RadioTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

class RadioContentTest : public RadioTest {};

// Answers text reads with a 600-character text, short reads from the gram
// store.
int32_t RadioContentGramHandler(GramFunctionRequest& request)
{
    if (request.valueType == kValueTypeText) {
        // Longer than the 256 characters an item text may keep, so the cut shows.
        static const std::string longText(600, 'a');
        std::memcpy(request.GetValuePointer(), longText.c_str(), longText.size() + 1);
        return 0;
    }
    return RadioTestGramHandler(request);
}

void RadioContentUpperCase(const char* text, char* out, size_t size)
{
    std::strncpy(out, text, size); // fills the whole buffer, unterminated
    // The cast matters: toupper is undefined for negative char values other than EOF.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
}

TEST_F(RadioContentTest, UnknownCodeLeavesNoCurrentItemButChoosingStillSetsTheCode)
{
    std::vector<RadioItem> items = MakeRadioItems(3, 9000);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(kTypeStepRadio, kUiEventExec, 0, items);
    TRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // The items have codes 10, 20 and 30, so 77 matches none.
    RadioSetting().value = 77;
    EXPECT_EQ(button.GetSelectedIndex(), kRadioNoItem);
    EXPECT_EQ(button.GetSelectedItemText(), 0);
    button.SelectIndex(1);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{20}));
    EXPECT_EQ(button.GetSelectedItemText(), 9001);
}

TEST_F(RadioContentTest, DynamicItemsGiveTextIdOrBoundedConvertedText)
{
    std::vector<RadioItem> own = MakeRadioItems(3, 9100);
    DynamicRadioItem dynamic[2] = {};
    dynamic[0].integerKind = 1;
    dynamic[0].key = {kRadioValueArea, 8, 0, 0};
    dynamic[0].items = own.data();
    dynamic[0].itemCount = 3;
    // Its integerKind stays 0, so this item is read as text.
    dynamic[1].key = {kRadioValueArea, 9, 0, 0};
    std::vector<RadioItem> items = MakeRadioItems(2);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(kTypeBoxRadio, 0x03, 0x9, items);
    descriptor.dynamicList = 1;
    descriptor.dynamicItems = dynamic;

    uint32_t textId = 5;
    char text[300];
    RadioGrams().value = 30;
    descriptor.GetDynamicItemContent(0, &textId, text, sizeof(text));
    // Code 30 is item 2 of the item's own list, and 9100 + 2 = 9102.
    EXPECT_EQ(textId, 9102u);
    EXPECT_STREQ(text, "");
    RadioGrams().value = 99; // no item: the first item's text
    descriptor.GetDynamicItemContent(0, &textId, text, sizeof(text));
    EXPECT_EQ(textId, 9100u);

    SetGramHandler(RadioContentGramHandler);
    // The filler exposes a missing terminator.
    std::memset(text, 'z', sizeof(text));
    descriptor.GetDynamicItemContent(1, &textId, text, sizeof(text));
    EXPECT_EQ(textId, 0u);
    EXPECT_EQ(std::strlen(text), 256u); // an item text keeps at most 256 characters
    dynamic[1].convert = RadioContentUpperCase;
    char small[16];
    descriptor.GetDynamicItemContent(1, &textId, small, sizeof(small));
    // The converter filled all 16 bytes, so the caller must have put the terminator into the last
    // one.
    EXPECT_EQ(std::strlen(small), 15u);
    EXPECT_EQ(small[0], 'A');

    descriptor.dynamicList = 0;
    descriptor.GetDynamicItemContent(1, &textId, small, sizeof(small));
    // The buffer still held the previous text, so it is emptied even when the dynamic list is off.
    EXPECT_STREQ(small, "");
}

} // namespace
