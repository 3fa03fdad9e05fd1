/*
 * Turns a key code into a face glyph and a label, and paints the two together on the widget plane.
 * The code is first converted to UTF-8, and the first byte of that text is looked up in a small
 * table of function keys; a byte not found there is an ordinary character on the default face 5.
 * Painting builds on the label lookup, while the size function repeats the face choice in a switch
 * of its own, so a face changed in the table has to be changed there too. The one piece of shared
 * state is the installed screen-mode query.
 */
#include "widgets/input/KeyIconFaces.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "platform/messages/CodePageConverter.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kKeyIconFont = 6;
constexpr int32_t kKeyIconOwnFaceWidth = 46;
constexpr int32_t kKeyIconOwnFaceHeight = 55;
constexpr int32_t kKeyIconOwnFaceShift = 13;

// Atomic, so that the query can be installed by one task while another is painting.
std::atomic<KeyScreenModeQuery> keyIconScreenModeQuery{nullptr};

// One row of the key table: the normal face (the pressed one is the next
// code), the label image (0 for none) or text, and whether the label is
// centred by the image's own size.
struct KeyIconEntry {
    uint8_t code;
    // Not read for codes 20 and 21, which are painted as a box instead of a glyph.
    uint16_t face;
    int32_t image;
    const char* text;
    bool imageSized;
};

// Row 19 has neither image nor text because its label depends on the region and is filled in by
// GetKeyIconLabel.
constexpr KeyIconEntry kKeyIconTable[] = {
    {1, 5, 20006, nullptr, false},  {5, 3, 20004, nullptr, false},  {7, 1, 20003, nullptr, false},
    {8, 3, 20002, nullptr, false},  {15, 5, 20009, nullptr, true},  {16, 5, 20012, nullptr, true},
    {17, 3, 0, ".?!", false},       {18, 3, 20001, nullptr, false}, {19, 3, 0, nullptr, false},
    {20, 0, 20007, nullptr, false}, {21, 0, 20008, nullptr, false}, {22, 3, 20000, nullptr, false},
    {23, 5, 20005, nullptr, false},
};

// Takes the first UTF-8 byte of the key's text. Bytes of multi-byte characters are 0x80 or above,
// so they cannot match a function key.
const KeyIconEntry* FindKeyIconEntry(uint8_t first)
{
    for (const KeyIconEntry& entry : kKeyIconTable) {
        if (entry.code == first) {
            return &entry;
        }
    }
    return nullptr;
}

const char* KeyIconRegionLabel()
{
    const char* const region = GetWidgetRegionCode();
    if (std::strcmp(region, "HK") == 0) {
        return "한글";
    }
    if (std::strcmp(region, "HC") == 0 || std::strcmp(region, "HM") == 0) {
        return "中文";
    }
    if (std::strcmp(region, "HR") == 0) {
        return "Русский";
    }
    if (std::strcmp(region, "HJ") == 0) {
        return "かな";
    }
    // Null means that the region has no label for key 19, which keeps that key from being painted.
    return nullptr;
}

int32_t KeyIconScreenMode()
{
    const KeyScreenModeQuery query = keyIconScreenModeQuery.load();
    return query != nullptr ? query() : 0;
}

void KeyIconFaceSize(uint16_t face, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    GetPartRect(face, nullptr, nullptr, width, height);
}

} // namespace

void SetKeyScreenModeQuery(KeyScreenModeQuery query)
{
    keyIconScreenModeQuery.store(query);
}

int32_t KeyCodeToUtf8(uint16_t code, char* out, size_t size)
{
    using namespace lumidoc::messages;
    if (out == nullptr || size == 0) {
        return 0;
    }
    out[0] = '\0';
    const TextCodeKind kind = GetTextCodePageKind();
    // With kind 5 the code is a UCS-2 unit and is converted directly, without the local code
    // pages.
    if (static_cast<int32_t>(kind) == 5) {
        uint32_t packed = 0;
        const int32_t count = Ucs2ToUtf8(code, packed);
        // Equality is refused as well, because the terminator needs one more byte; the text then
        // stays empty.
        if (static_cast<size_t>(count) >= size) {
            return 0;
        }
        for (int32_t i = 0; i < count; ++i) {
            // The first UTF-8 byte sits highest in the packed value: with a count of 3 the shifts
            // are 16, 8 and 0.
            out[i] = static_cast<char>((packed >> (8 * (count - 1 - i))) & 0xFF);
        }
        out[count] = '\0';
        return count;
    }
    // Three zeroed bytes hold a two-byte character and its terminator, so 0x8260 becomes 0x82,
    // 0x60, 0.
    char local[3] = {};
    if (code < 256) {
        local[0] = static_cast<char>(code);
    } else {
        local[0] = static_cast<char>(code >> 8);
        local[1] = static_cast<char>(code & 0xFF);
    }
    switch (static_cast<int32_t>(kind)) {
    case 4: ConvertLocalTextToUtf8Type4(local, out, size); break;
    case 6: ConvertLocalTextToUtf8Type6(local, out, size); break;
    default: ConvertLocalTextToUtf8(kind, local, out, size); break;
    }
    // Ends the text inside the buffer whatever the converter wrote, which the strlen below relies
    // on.
    out[size - 1] = '\0';
    return static_cast<int32_t>(std::strlen(out));
}

void GetKeyIconSize(uint16_t code, int32_t state, int32_t* width, int32_t* height)
{
    const uint8_t key = static_cast<uint8_t>(code > 0xFF ? code >> 8 : code);
    uint16_t face = 5;
    switch (key) {
    case 5:
    case 8:
    case 15:
    case 17:
    case 18:
    case 19:
    case 22: face = 3; break;
    case 7: face = 1; break;
    default: break;
    }
    // The pressed face directly follows the normal one, so key 7 has face 1 normally and face 2
    // when pressed.
    KeyIconFaceSize(static_cast<uint16_t>(face + (state == 1 ? 1 : 0)), width, height);
}

bool GetKeyIconLabel(uint16_t code, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return false;
    }
    KeyCodeToUtf8(code, out, size);
    // The lookup has to come before the branches below, since they overwrite the converted text in
    // the same buffer.
    const KeyIconEntry* const entry = FindKeyIconEntry(static_cast<uint8_t>(out[0]));
    if (entry == nullptr) {
        return true;
    }
    if (entry->code == 19) {
        const char* const label = KeyIconRegionLabel();
        if (label == nullptr) {
            return false;
        }
        CopyWidgetText(out, size, label);
    } else if (entry->text != nullptr) {
        CopyWidgetText(out, size, entry->text);
    } else {
        // Image labels travel as text escapes, so key 1 gives "@@20006@@" and can be measured and
        // drawn like any other label.
        std::snprintf(out, size, "@@%d@@", static_cast<int>(entry->image));
    }
    return true;
}

void PaintKeyIcon(const KeyIconRecord* key, int32_t* x, int32_t y, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (key == nullptr || x == nullptr || window == nullptr) {
        return;
    }
    const bool pressed = state == 1;
    const int32_t screenMode = KeyIconScreenMode();
    TextAttributes attributes;
    attributes.effects.keepBackground = 1;
    attributes.effects.shadowColour = pressed ? 0 : 255;
    attributes.effects.shadowDx = 1;
    attributes.effects.shadowDy = 1;
    attributes.effects.widthFactor = 0;
    const int32_t textColour = pressed || screenMode == 0 ? kPaletteWhite : 0;

    char label[kWidgetTextBytes];
    // A key without a label is skipped whole, face included.
    if (!GetKeyIconLabel(key->code, label, sizeof label)) {
        return;
    }
    char first[kWidgetTextBytes];
    // Converted a second time because the label may already be an escape or fixed text, which no
    // longer starts with the key code.
    KeyCodeToUtf8(key->code, first, sizeof first);
    const KeyIconEntry* const entry = FindKeyIconEntry(static_cast<uint8_t>(first[0]));

    int32_t w = 0;
    int32_t h = 0;
    // These two keys have a fixed 46 by 55 box in place of a face glyph, and their label is white
    // in both states.
    if (entry != nullptr && (entry->code == 20 || entry->code == 21)) {
        MeasureTextSize(label, &w, &h, kKeyIconFont);
        if (entry->code == 20) {
            *x += kKeyIconOwnFaceShift;
        }
        const int32_t left = *x;
        const auto corner = [](int32_t cx, int32_t cy) {
            // Packs x into the low and y into the high 16 bits; the masks keep a negative x from
            // spilling into y.
            return static_cast<uint32_t>(cx & 0xFFFF) | (static_cast<uint32_t>(cy & 0xFFFF) << 16);
        };
        DrawSunkenBox(GetWidgetPlaneId(), corner(left, y),
                      corner(left + kKeyIconOwnFaceWidth, y + kKeyIconOwnFaceHeight));
        window->DrawTextWithAttributes(left + (kKeyIconOwnFaceWidth - w) / 2, y + (kKeyIconOwnFaceHeight - h) / 2,
                                       label, kPaletteWhite, kTransparentColour, kKeyIconFont, attributes);
        if (pressed) {
            const int32_t outline =
                screenMode == 0 ? static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline)) : kPaletteGrey;
            // Two nested rectangles, the second one pixel further in, make an outline two pixels
            // thick.
            window->DrawRect(left, y, left + kKeyIconOwnFaceWidth, y + kKeyIconOwnFaceHeight, outline, 0);
            window->DrawRect(left + 1, y + 1, left + kKeyIconOwnFaceWidth - 1, y + kKeyIconOwnFaceHeight - 1,
                             outline, 0);
        }
        return;
    }

    const uint16_t face = static_cast<uint16_t>((entry != nullptr ? entry->face : 5) + (pressed ? 1 : 0));
    int32_t faceWidth = 0;
    int32_t faceHeight = 0;
    KeyIconFaceSize(face, &faceWidth, &faceHeight);
    if (entry != nullptr && entry->imageSized) {
        ImageRect rect{};
        int32_t surface = -1;
        cWMWindowManager* const manager = GetWindowManager();
        // A result of 0 means the image was found, and its own size then centres the label.
        // Otherwise the measured size of the escape text is used.
        if (manager != nullptr && manager->FindImage(entry->image, &rect, &surface) == 0) {
            w = rect.width;
            h = rect.height;
        } else {
            MeasureTextSize(label, &w, &h, kKeyIconFont);
        }
    } else {
        MeasureTextSize(label, &w, &h, kKeyIconFont);
    }
    // The face goes down before the label, which is drawn with a transparent background and would
    // be covered in the reverse order.
    DrawFrameGlyph(face, *x, y, 0, 0);
    window->DrawTextWithAttributes(*x + (faceWidth - w) / 2, y + (faceHeight - h) / 2, label, textColour,
                                   kTransparentColour, kKeyIconFont, attributes);
}
