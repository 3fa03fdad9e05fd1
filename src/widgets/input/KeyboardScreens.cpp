/*
 * Builds the keyboard screens as one object graph, KeyboardScreenObjects, in which descriptors,
 * buffers, controls and dialogs point at each other by address, and hands parts of it out through
 * small accessors. Members are built in declaration order, so a descriptor has to stand before the
 * control that takes its address. At run time the selectors turn the region's keyboard index into
 * the keyboard shown, the input-mode choice and the mode value, so these follow one source. The
 * graph is created on first use and never copied or destroyed; BuildKeyboardScreens additionally
 * installs the keyboards.
 */
#include "widgets/input/KeyboardScreens.h"

#include "platform/messages/MessageIds.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/input/CandidateLists.h"
#include "widgets/input/EditingTextBox.h"
#include "widgets/input/FullKeyboardJp.h"
#include "widgets/input/FullKeyboardKor.h"
#include "widgets/input/KanaCandidateSource.h"
#include "widgets/input/KeyIcon.h"
#include "widgets/input/KeyboardCallbacks.h"
#include "widgets/input/KeyboardPages.h"
#include "widgets/input/TextBoxKeyboardKor.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include <array>
#include <initializer_list>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// Text fields: type 38 over the keyboard's top row.
constexpr uint32_t kKeyboardFieldTopLeft = PackPoint(95, 20);
constexpr uint32_t kKeyboardFieldBottomRight = PackPoint(694, 75);
constexpr uint32_t kKeyboardFieldFlags = 121;
constexpr uint32_t kKeyboardEditingFlags = 21;
constexpr uint16_t kKeyboardFieldDisplayOption = 1;
constexpr uint16_t kKeyboardFieldPainterOption = 70;
// Keyboard dialogs: EXEC, knob, arrows, ten-key and external keyboard.
constexpr uint32_t kKeyboardDialogMask = 0x3F00;
// Matches the size of the keyboard window: 0 to 789 is 790 across and 120 to 599 is 480 down. Keep
// the two in step.
constexpr uint32_t kKeyboardDialogBottomRight = PackPoint(790, 480);
constexpr int32_t kKeyboardMaxPages = 3;
// Candidate lists.
constexpr uint32_t kKeyboardListMask = 0xF00;
constexpr uint32_t kKeyboardListFlags = 0x2008;
constexpr uint16_t kConversionListRows = 25;
constexpr uint16_t kHistoryListRows = 5;
// The soft-key cluster: a type-15 list in the right-hand column.
constexpr uint32_t kKeyboardClusterListType = 15;
// The low five bits, 0x1F, are the bits 1 << (key - 1) of soft keys 1 to 5; the rest, 0x3F00,
// equals kKeyboardDialogMask.
constexpr uint32_t kKeyboardClusterMask = 0x3F1F;
constexpr uint32_t kKeyboardClusterTopLeft = PackPoint(680, 62);
constexpr uint32_t kKeyboardClusterBottomRight = PackPoint(799, 462);
constexpr uint32_t kKeyboardSoftKeyFlags = 0x8;
constexpr uint32_t kKeyboardPopUpFlags = 0x25;
constexpr uint32_t kKeyboardBoxRadioMask = 0x303;
constexpr uint32_t kKeyboardBoxRadioFlags = 0x9;

// The first four slots follow the language groups, keyboard code / 2. The initialisers of
// fieldRecords must stay in this order, because the fields pick their record by slot. A new slot
// also needs kKeyboardFieldSlots raised.
enum KeyboardFieldSlot : size_t { kKanaSlot, kHangulSlot, kPinyinSlot, kCyrillicSlot, kKanaReadingSlot, kPinyinReadingSlot };
constexpr size_t kKeyboardFieldSlots = 6;

// Keys stack down from y = 62 with 80 rows each, except that key 1 takes 81: it covers 62 to 142,
// key 2 covers 143 to 222 and key 5 covers 383 to 462. They touch without overlapping.
constexpr uint32_t KeyboardSoftKeyTopLeft(int32_t key)
{
    return PackPoint(680, key <= 1 ? 62 : 63 + 80 * (key - 1));
}

constexpr uint32_t KeyboardSoftKeyBottomRight(int32_t key)
{
    return PackPoint(799, 62 + 80 * key);
}

constexpr TextBoxDescriptor KeyboardFieldRecord(char* buffer, uint32_t flags)
{
    return TextBoxDescriptor{kTypeKeyboardTextBox, flags, kKeyboardFieldTopLeft, kKeyboardFieldBottomRight,
                             kTextBoxBufferBytes, buffer, {-1, -1, 0, 0}, nullptr, 0, nullptr, nullptr, nullptr};
}

// Only the fields named here are set; record{} zeroes the rest. The installed flag shares the
// count byte with the number of items.
RadioButtonDescriptor KeyboardListRecord(RadioItem* items, uint8_t count, uint32_t topLeft, uint32_t bottomRight)
{
    RadioButtonDescriptor record{};
    record.common = {kTypePoppedRotary, 0, kKeyboardListMask, kKeyboardListFlags, topLeft, bottomRight};
    record.count = static_cast<uint8_t>(count | kRadioCountInstalled);
    record.items = items;
    record.key = {-1, -1, 0, 0};
    return record;
}

// Ties a key's event bit and rectangle to the same number: key 5 gives bit 0x10 and the area (680,
// 383) to (799, 462). Keys count from 1, since key 0 would make the shift undefined.
ButtonDescriptor KeyboardSoftKeyRecord(uint32_t label, int32_t key, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeSoftKeyActionButton, label, 1u << (key - 1), kKeyboardSoftKeyFlags,
                             KeyboardSoftKeyTopLeft(key), KeyboardSoftKeyBottomRight(key)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// The choice covers the area of soft keys 1 and 2, (680, 62) to (799, 222), above the pop-up's own
// key 4.
RadioButtonDescriptor InputModeRecord(RadioItem* items)
{
    RadioButtonDescriptor record{};
    record.common = {kTypeBoxRadio, kMsgInputMode, kKeyboardBoxRadioMask, kKeyboardBoxRadioFlags,
                     KeyboardSoftKeyTopLeft(1), KeyboardSoftKeyBottomRight(2)};
    record.count = 2;
    record.items = items;
    record.key = {-1, -1, 0, 0};
    return record;
}

// The pages of one keyboard dialog: each the key icon first, the text field second.
struct KeyboardDialogRecords {
    // The pages, the descriptor and Fill's result point into this object, so it must not be copied
    // or moved once Fill has run; the dialogs array in KeyboardScreenObjects keeps each one in
    // place.
    std::array<std::array<TView*, 2>, kKeyboardMaxPages> controls{};
    std::array<uint8_t, kKeyboardMaxPages> focus{};
    std::array<DialogPage, kKeyboardMaxPages> pages{};
    uint8_t currentPage = 0;
    DialogDescriptor descriptor{};

    // Makes one page per icon, in the order given, and puts the same field on each, so the pages
    // of a keyboard edit one text box. Takes at most kKeyboardMaxPages icons, the size of the
    // arrays above.
    DialogDescriptor* Fill(std::initializer_list<TKeyIcon*> icons, TTextBox* field)
    {
        uint32_t count = 0;
        for (TKeyIcon* icon : icons) {
            controls[count] = {icon, field};
            pages[count] = DialogPage{2,       controls[count].data(), 0, nullptr, nullptr, &focus[count],
                                      nullptr, 0,                      nullptr, 0, 0,       0};
            ++count;
        }
        descriptor.typeCode = kTypeFullKeyboard;
        descriptor.eventMask = kKeyboardDialogMask;
        descriptor.topLeft = PackPoint(0, 0);
        descriptor.bottomRight = kKeyboardDialogBottomRight;
        descriptor.pages = pages.data();
        descriptor.currentPage = &currentPage;
        descriptor.pageWord = count;
        return &descriptor;
    }
};

// The region's index is used unchanged as the position in keyboards, so index 5 shows pinyin and
// index 4 its Latin partner latin2.
uint8_t SelectKeyboardCode()
{
    return static_cast<uint8_t>(SelectKeyboardIndexForRegion());
}

// Dividing by two drops the native flag and leaves the language group: indexes 4 and 5 both give
// 2, the place of pinyinMode in modeChoices.
uint8_t SelectInputModeGroup()
{
    return static_cast<uint8_t>(SelectKeyboardIndexForRegion() / 2);
}

// The result indexes finishFaces, so 0 shows commitKey and 1 shows resolveKey.
uint8_t SelectFinishKey()
{
    return static_cast<uint8_t>(SelectKeyByInputState());
}

void SetKeyboardInputMode(uint16_t value)
{
    SetLanguageLayout(value);
}

// Bit 0 of the index tells Latin (0) from native (1): index 4 gives 0 and index 5 gives 1.
uint16_t GetKeyboardInputMode()
{
    return static_cast<uint16_t>(SelectKeyboardIndexForRegion() & 1);
}

int32_t AddFinishedTextToHistory(const char* text)
{
    return AddToInputHistory(text);
}

struct KeyboardScreenObjects {
    KeyboardScreenObjects();
    // The members hold pointers to one another, so a copy would point into the original; copying
    // is therefore ruled out, and with it moving.
    KeyboardScreenObjects(const KeyboardScreenObjects&) = delete;
    KeyboardScreenObjects& operator=(const KeyboardScreenObjects&) = delete;

    WindowDescriptor windowDescriptor{{0, 120, 789, 599}};
    TWindow window{&windowDescriptor};

    std::array<std::array<char, kTextBoxBufferBytes>, kKeyboardFieldSlots> buffers{};
    std::array<TextBoxDescriptor, kKeyboardFieldSlots> fieldRecords{
        KeyboardFieldRecord(buffers[kKanaSlot].data(), kKeyboardFieldFlags),
        KeyboardFieldRecord(buffers[kHangulSlot].data(), kKeyboardFieldFlags),
        KeyboardFieldRecord(buffers[kPinyinSlot].data(), kKeyboardFieldFlags),
        KeyboardFieldRecord(buffers[kCyrillicSlot].data(), kKeyboardFieldFlags),
        KeyboardFieldRecord(buffers[kKanaReadingSlot].data(), kKeyboardEditingFlags),
        KeyboardFieldRecord(buffers[kPinyinReadingSlot].data(), kKeyboardEditingFlags)};
    // The four text fields serve two keyboards each: the Latin and the native keyboard of a
    // language group get the same field, so a change of input mode stays on the same text box.
    TTextBoxKeyboardMulti kanaField{&fieldRecords[kKanaSlot], &window, kKeyboardFieldDisplayOption,
                                    kKeyboardFieldPainterOption};
    TTextBoxKeyboardKor hangulField{&fieldRecords[kHangulSlot], &window, kKeyboardFieldDisplayOption,
                                    kKeyboardFieldPainterOption};
    TTextBoxKeyboardMulti pinyinField{&fieldRecords[kPinyinSlot], &window, kKeyboardFieldDisplayOption,
                                      kKeyboardFieldPainterOption};
    TTextBoxKeyboard cyrillicField{&fieldRecords[kCyrillicSlot], &window, kKeyboardFieldDisplayOption,
                                   kKeyboardFieldPainterOption};
    // The reading boxes go to the two conversion keyboards, kana and pinyin, and have buffers of
    // their own, so the reading stays apart from the text in kanaField and pinyinField.
    TEditingTextBox kanaReading{&fieldRecords[kKanaReadingSlot], &window, kKeyboardFieldDisplayOption,
                                kKeyboardFieldPainterOption};
    TEditingTextBox pinyinReading{&fieldRecords[kPinyinReadingSlot], &window, kKeyboardFieldDisplayOption,
                                  kKeyboardFieldPainterOption};

    // One set of Latin icons serves four keyboards, latin0 to latin3, so state kept in an icon is
    // shared by all of them.
    TKeyIcon latinUpperIcon{LatinUpperPageKeys, &LatinUpperPageLayout, &window};
    TKeyIcon latinLowerIcon{LatinLowerPageKeys, &LatinLowerPageLayout, &window};
    TKeyIcon latinSymbolsIcon{LatinSymbolsPageKeys, &LatinSymbolsPageLayout, &window};
    TKeyIconJp kanaIcon{KanaPageKeys, &KanaPageLayout, &window};
    TKeyIcon hangulIcon{HangulPageKeys, &HangulPageLayout, &window};
    TKeyIcon pinyinIcon{PinyinPageKeys, &PinyinPageLayout, &window};
    TKeyIcon cyrillicUpperIcon{CyrillicUpperPageKeys, &CyrillicUpperPageLayout, &window};
    TKeyIcon cyrillicLowerIcon{CyrillicLowerPageKeys, &CyrillicLowerPageLayout, &window};

    // Kana, pinyin, history, dictionary.
    std::array<std::array<RadioItem, kCandidateBufferCount>, 4> listItems{};
    std::array<RadioButtonDescriptor, 4> listRecords{
        KeyboardListRecord(listItems[0].data(), kCandidateBufferCount, PackPoint(168, 112), PackPoint(312, 288)),
        KeyboardListRecord(listItems[1].data(), kCandidateBufferCount, PackPoint(168, 112), PackPoint(312, 288)),
        KeyboardListRecord(listItems[2].data(), kCandidateBufferCount, PackPoint(95, 185), PackPoint(694, 285)),
        KeyboardListRecord(listItems[3].data(), kCandidateBufferCount, PackPoint(95, 185), PackPoint(694, 285))};
    std::array<uint8_t, 4> listTopRows{};
    std::array<ListWindow, 4> listWindows{ListWindow{&listTopRows[0], kConversionListRows},
                                          ListWindow{&listTopRows[1], kConversionListRows},
                                          ListWindow{&listTopRows[2], kHistoryListRows},
                                          ListWindow{&listTopRows[3], kHistoryListRows}};
    TTouchNominateRotaryRB kanaList{&listRecords[0], nullptr, &listWindows[0], &KanaConversionSource, &window};
    TTouchNominateRotaryRB pinyinList{&listRecords[1], nullptr, &listWindows[1], &PinyinConversionSource, &window};
    THistoryRotaryRB historyList{&listRecords[2],      nullptr, &listWindows[2], &InputHistorySource,
                                 &InputHistoryRecord, &GetBaseWindow()};
    THistoryRotaryRB dictionaryList{&listRecords[3],        nullptr, &listWindows[3], &UserDictionarySource,
                                    &UserDictionaryRecord, &GetBaseWindow()};

    KeyboardExtras extras{AddFinishedTextToHistory, &historyList, &dictionaryList};
    std::array<KeyboardDialogRecords, kFullKeyboardCount> dialogs{};
    // Fill runs while the keyboard is being constructed, so dialogs, the icons, the fields and
    // extras must all be declared above this point. Each keyboard uses the dialogs entry of its
    // own code.
    TFullKeyboard latin0{dialogs[0].Fill({&latinUpperIcon, &latinLowerIcon, &latinSymbolsIcon}, &kanaField), &extras,
                         false, &window};
    TFullKeyboardJp kana{dialogs[1].Fill({&kanaIcon}, &kanaField), &extras, &kanaReading, &kanaList, &window};
    TFullKeyboard latin1{dialogs[2].Fill({&latinUpperIcon, &latinLowerIcon, &latinSymbolsIcon}, &hangulField),
                         &extras, false, &window};
    TFullKeyboardKor hangul{dialogs[3].Fill({&hangulIcon}, &hangulField), &extras, &window};
    TFullKeyboard latin2{dialogs[4].Fill({&latinUpperIcon, &latinLowerIcon, &latinSymbolsIcon}, &pinyinField),
                         &extras, false, &window};
    TFullKeyboardJp pinyin{dialogs[5].Fill({&pinyinIcon}, &pinyinField), &extras, &pinyinReading, &pinyinList,
                           &window};
    TFullKeyboard latin3{dialogs[6].Fill({&latinUpperIcon, &latinLowerIcon, &latinSymbolsIcon}, &cyrillicField),
                         &extras, false, &window};
    TFullKeyboard cyrillic{dialogs[7].Fill({&cyrillicUpperIcon, &cyrillicLowerIcon}, &cyrillicField), &extras, true,
                           &window};
    // The position is the keyboard code: even entries are Latin, odd ones native, in the order of
    // the language groups. Both subViews and BuildKeyboardScreens rely on it, so a new order would
    // also have to reach the selectors and the code constants in the header.
    std::array<TView*, kFullKeyboardCount> keyboards{&latin0, &kana, &latin1, &hangul,
                                                     &latin2, &pinyin, &latin3, &cyrillic};
    uint8_t keyboardCode = 0;
    SubViewSwitch subViews{&keyboardCode, keyboards.data(), SelectKeyboardCode, kFullKeyboardCount};

    // Soft keys 1 to 3 and the two faces of key 5.
    std::array<ButtonDescriptor, 5> softKeyRecords{
        KeyboardSoftKeyRecord(2132, 1, [](ButtonDescriptor*) { KeyActionCursorLeft(); }),
        KeyboardSoftKeyRecord(kMsgCursorRightKey, 2, [](ButtonDescriptor*) { KeyActionCursorRight(); }),
        KeyboardSoftKeyRecord(kMsgBs, 3, [](ButtonDescriptor*) { KeyActionBackspace(); }),
        KeyboardSoftKeyRecord(kMsgCommit, 5, [](ButtonDescriptor*) { KeyActionCommit(); }),
        KeyboardSoftKeyRecord(kMsgResolve, 5, [](ButtonDescriptor*) { KeyActionResolve(); })};
    // The buttons take their records by position. Entries 3 and 4 are the two faces of key 5 and
    // have the same rectangle and event bit, so only one may be in use at a time, which finishKey
    // settles.
    TActionButton leftKey{&softKeyRecords[0], 0, &GetBaseWindow()};
    TActionButton rightKey{&softKeyRecords[1], 0, &GetBaseWindow()};
    TActionButton backSpaceKey{&softKeyRecords[2], 0, &GetBaseWindow()};
    TActionButton commitKey{&softKeyRecords[3], 0, &GetBaseWindow()};
    TActionButton resolveKey{&softKeyRecords[4], 0, &GetBaseWindow()};

    // Key 4: the "Input Mode" pop-up over the language group's Latin/native choice.
    std::array<std::array<RadioItem, 2>, 4> modeItems{
        std::array<RadioItem, 2>{RadioItem{2787, 0, 1, 0, nullptr}, RadioItem{2786, 1, 1, 0, nullptr}},
        std::array<RadioItem, 2>{RadioItem{2787, 0, 1, 0, nullptr}, RadioItem{3226, 1, 1, 0, nullptr}},
        std::array<RadioItem, 2>{RadioItem{2616, 0, 1, 0, nullptr}, RadioItem{2617, 1, 1, 0, nullptr}},
        std::array<RadioItem, 2>{RadioItem{2616, 0, 1, 0, nullptr}, RadioItem{2628, 1, 1, 0, nullptr}}};
    std::array<RadioButtonDescriptor, 4> modeRecords{InputModeRecord(modeItems[0].data()),
                                                     InputModeRecord(modeItems[1].data()),
                                                     InputModeRecord(modeItems[2].data()),
                                                     InputModeRecord(modeItems[3].data())};
    // One access pair serves the four choices, because the value is only the Latin/native bit; the
    // language group is settled separately by SelectInputModeGroup.
    ItemValueAccess modeAccess{SetKeyboardInputMode, GetKeyboardInputMode, nullptr};
    TBoxRadioButton kanaMode{&modeRecords[0], &modeAccess, &GetBaseWindow()};
    TBoxRadioButton hangulMode{&modeRecords[1], &modeAccess, &GetBaseWindow()};
    TBoxRadioButton pinyinMode{&modeRecords[2], &modeAccess, &GetBaseWindow()};
    TBoxRadioButton cyrillicMode{&modeRecords[3], &modeAccess, &GetBaseWindow()};
    std::array<TControl*, 4> modeChoices{&kanaMode, &hangulMode, &pinyinMode, &cyrillicMode};
    uint8_t modeGroup = 0;
    SwitchRecord modeChoiceRecord{modeChoices.data(), &modeGroup, {-1, -1, 0, 0}, SelectInputModeGroup};
    TSwitcher modeChoice{&modeChoiceRecord, &GetBaseWindow()};
    // The pop-up has this one view, and the switcher in it picks the radio box of the current
    // group, so one pop-up serves the four languages.
    std::array<TView*, 1> modeViews{&modeChoice};
    uint8_t modeViewIndex = 0;
    PopUpDescriptor modePopUpRecord{{kTypeSoftKeyPopUp, kMsgInputMode, 1u << 3, kKeyboardPopUpFlags,
                                     KeyboardSoftKeyTopLeft(4), KeyboardSoftKeyBottomRight(4)},
                                    1, modeViews.data(), &modeViewIndex, 0, nullptr, nullptr, nullptr, nullptr};
    TPopUp modePopUp{&modePopUpRecord, &GetBaseWindow()};
    std::array<TControl*, 1> modeKeyFaces{&modePopUp};
    uint8_t modeKeyIndex = 0;
    SwitchRecord modeKeyRecord{modeKeyFaces.data(), &modeKeyIndex, {-1, -1, 0, 0}, nullptr};
    TSwitcher modeKey{&modeKeyRecord, &GetBaseWindow()};

    // Key 5: "Commit" while nothing is converted, else "Resolve".
    std::array<TControl*, 2> finishFaces{&commitKey, &resolveKey};
    uint8_t finishIndex = 0;
    SwitchRecord finishRecord{finishFaces.data(), &finishIndex, {-1, -1, 0, 0}, SelectFinishKey};
    TSwitcher finishKey{&finishRecord, &GetBaseWindow()};

    std::array<TControl*, 5> softKeys{&leftKey, &rightKey, &backSpaceKey, &modeKey, &finishKey};
    uint8_t listIndex = 0;
    uint8_t groupIndex = 0;
    uint8_t focusIndex = 0;
    // The number of controls comes from softKeys, but the mask and the bottom edge are fixed for
    // five keys, so a sixth key would need those changed as well.
    ClusterControlList list{kKeyboardClusterListType,
                            0, kKeyboardClusterMask, kClusterColumnLayout, kKeyboardClusterTopLeft,
                            kKeyboardClusterBottomRight, static_cast<int32_t>(softKeys.size()), softKeys.data(), {0, 0},
                            0, 0, &focusIndex, nullptr, nullptr, nullptr, 0};
    std::array<ClusterControlList*, 1> groups{&list};
    uint8_t listCount = 1;
    // Points at the index bytes, the one group and its list count, all declared above. Clusters
    // made from this descriptor therefore share those bytes too.
    ClusterDescriptor clusterDescriptor{&listIndex, &groupIndex, groups.data(), nullptr, 1, &listCount};
};

KeyboardScreenObjects::KeyboardScreenObjects()
{
    // Replaces the kCandidateBufferCount given to record 3 above. The body runs after the members
    // are built, so dictionaryList has already been given this record when the count changes.
    listRecords[3].count = static_cast<uint8_t>(GetUserDictionaryCapacity() | kRadioCountInstalled);
}

// The first caller constructs the objects, and the language makes concurrent callers wait. The
// constructors must not come back here, since re-entering a static's initialisation is undefined.
KeyboardScreenObjects& KeyboardScreens()
{
    // Never destroyed: task threads may still use them while the process ends.
    static KeyboardScreenObjects* const objects = new KeyboardScreenObjects;
    return *objects;
}

} // namespace

// Installing is separate from building: an accessor called earlier creates the objects, but only
// this function registers the keyboards. call_once lets later calls pass and, if the first one
// throws, lets the next try again.
void BuildKeyboardScreens()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KeyboardScreenObjects& objects = KeyboardScreens();
        for (int32_t code = 0; code < kFullKeyboardCount; ++code) {
            // The cast from TView* is unchecked, so each entry of keyboards has to be a
            // TFullKeyboard or derived from it. The loop index is the keyboard code.
            InstallFullKeyboard(code, static_cast<TFullKeyboard*>(objects.keyboards[static_cast<size_t>(code)]));
        }
    });
}

ClusterDescriptor* GetKeyboardClusterDescriptor()
{
    return &KeyboardScreens().clusterDescriptor;
}

const SubViewSwitch* GetKeyboardSubViews()
{
    return &KeyboardScreens().subViews;
}

TWindow& GetKeyboardWindow()
{
    return KeyboardScreens().window;
}

THistoryRotaryRB& GetInputHistoryList()
{
    return KeyboardScreens().historyList;
}

THistoryRotaryRB& GetUserDictionaryList()
{
    return KeyboardScreens().dictionaryList;
}

TTouchNominateRotaryRB& GetKanaCandidateList()
{
    return KeyboardScreens().kanaList;
}

TTouchNominateRotaryRB& GetPinyinCandidateList()
{
    return KeyboardScreens().pinyinList;
}
