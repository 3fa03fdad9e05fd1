// The screen fonts of the instrument's region, read over the port with
// REMote:SCReen?: a region written by the controller takes its fonts at the
// next start, and the text field of the on-screen keyboard then draws the
// characters of the region's languages, not "?" in their place.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using remote_test::AwaitScreenPicture;
using remote_test::ScreenPicture;
using serve_test::kNoError;

constexpr int kKeyboardSettleS = 10 * serve_test::kSanitizerSlowdown;
// The text field of the full keyboard that a comment opens: from the right
// of its left key to the left of its right key, over the text's line.
constexpr int32_t kFieldLeft = 100;
constexpr int32_t kFieldTop = 145;
constexpr int32_t kFieldRight = 680;
constexpr int32_t kFieldBottom = 185;
// A strip of the keyboard's panel left of its keys.
constexpr int32_t kPanelStripLeft = 2;
constexpr int32_t kPanelStripTop = 200;
constexpr int32_t kPanelStripRight = 30;
constexpr int32_t kPanelStripBottom = 590;
// The keyboard's panel: from this row to the screen's bottom.
constexpr int32_t kKeyboardTop = 120;
// The field drawn: its cursor alone is a block of 8 x 16 pixels, a text
// before it adds to that.
constexpr int32_t kCursorInk = 8 * 16;
constexpr int32_t kFieldShownInk = 160;
// Two characters of a 16-dot font, each a full-width glyph, leave at least
// this many pixels more ink than two "?".
constexpr int32_t kTwoGlyphsOverQuestionMarks = 32;

// A character being composed is marked as wide as its glyph: 16 columns
// for a Hangul jamo, 8 for a "?".
constexpr int32_t kFullWidthColumns = 14;

// A region, a language it offers, and two characters of the language in the
// code the instrument keeps texts in for it.
struct RegionText {
    const char* region;
    const char* language;
    const char* native;
};
constexpr std::array<RegionText, 2> kRegionTexts = {{
    {"HK", "KOREAN", "\xC7\xD1\xB1\xDB"},    // two Hangul syllables in KS X 1001
    {"HE", "TCHINESE", "\xA4\xA4\xA4\xE5"},  // two hanzi in Big5
}};
// What a font without the two native characters draws for them: a "?" for
// each, and the cursor after the text's four bytes.
constexpr const char* kQuestionMarks = "??  ";

// The field's pixels and the count of those apart from its most frequent
// colour (its fill).
struct FieldPixels {
    std::vector<uint8_t> pixels;
    int32_t ink = 0;
    int32_t inkColumns = 0; // columns holding ink
};

FieldPixels ReadField(const ScreenPicture& picture)
{
    FieldPixels field;
    std::array<int32_t, 256> counts{};
    for (int32_t y = kFieldTop; y <= kFieldBottom; ++y) {
        for (int32_t x = kFieldLeft; x <= kFieldRight; ++x) {
            field.pixels.push_back(picture.At(x, y));
            ++counts[picture.At(x, y)];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    field.ink = static_cast<int32_t>(field.pixels.size()) - *most;
    const auto fill = static_cast<uint8_t>(most - counts.begin());
    for (int32_t x = kFieldLeft; x <= kFieldRight; ++x) {
        for (int32_t y = kFieldTop; y <= kFieldBottom; ++y) {
            if (picture.At(x, y) != fill) {
                ++field.inkColumns;
                break;
            }
        }
    }
    return field;
}

// On the full keyboard of region "HK" (focus on its first key): down to
// the language key, which shows the Hangul keys with the focus on the first
// key again; up twice (round to the bottom row, then the row above it) to
// the first consonant of that row, which is typed.
constexpr const char* kTypeAJamo[] = {"KEYC DOWN", "KEYC DOWN", "KEYC DOWN", "KEYC DOWN", "KEYC DOWN",
                                      "KEYC ENTER", "KEYC UP",   "KEYC UP",   "KEYC ENTER"};

// The keyboard's panel covers the screen's left strip in one colour, the
// fill of its text field, which shows at least its cursor.
bool KeyboardShown(const ScreenPicture& picture)
{
    const uint8_t fill = picture.At(kFieldLeft, kFieldTop);
    const int32_t strip = (kPanelStripRight - kPanelStripLeft + 1) * (kPanelStripBottom - kPanelStripTop + 1);
    return ReadField(picture).ink >= kCursorInk &&
           picture.CountIn(kPanelStripLeft, kPanelStripTop, kPanelStripRight, kPanelStripBottom, fill) == strip;
}
// The keyboard shown with a text in its field.
bool KeyboardFieldShown(const ScreenPicture& picture)
{
    return KeyboardShown(picture) && ReadField(picture).ink >= kFieldShownInk;
}
// The keyboard's part of the picture; none of a picture not read whole.
std::vector<uint8_t> KeyboardPixels(const ScreenPicture& picture)
{
    if (!picture.IsWhole()) {
        return {};
    }
    return {picture.pixels.begin() + static_cast<std::ptrdiff_t>(kKeyboardTop) * remote_test::kScreenPictureWidth,
            picture.pixels.end()};
}

class ServeRegionFontsTest : public serve_test::ServedClientTest {
protected:
    // The region is a calibration setting: the controller needs the
    // administrator's rights to write it.
    ServeRegionFontsTest() : ServedClientTest("RemoteAdmin=1\n") {}

    void Restart()
    {
        client_.reset();
        ASSERT_EQ(instrument_.Stop(SIGTERM, kStopTimeoutMs), 0);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // In the language, the first comment set to the text and its keyboard
    // opened by the keys (Local, AVERAGE, the comment setup, ENTER on the
    // first comment): the keyboard's text field once it shows the text and
    // its cursor. The instrument is started again to leave the keyboard.
    FieldPixels CommentOnItsKeyboard(const char* language, const std::string& text, const std::string& look)
    {
        OpenCommentKeyboard(language, text);
        const ScreenPicture picture = AwaitScreenPicture(*client_, kKeyboardSettleS, KeyboardFieldShown);
        picture.SaveForALook(look);
        Restart();
        return ReadField(picture);
    }
    void OpenCommentKeyboard(const char* language, const std::string& text)
    {
        EXPECT_EQ(Run(std::string("MISC:LANG ") + language).second, kNoError);
        EXPECT_EQ(Run("FILE:SAVE:COMM1 \"" + text + "\"").second, kNoError);
        EXPECT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
        for (const char* key : {"KEYC F1", "KEYC AVERAGE", "KEYC F2", "KEYC ENTER"}) {
            EXPECT_EQ(client_->Query(key), "") << key;
        }
    }
    // The region written and the instrument started again in it.
    void WriteRegionAndRestart(const char* region)
    {
        EXPECT_EQ(Run(std::string("CAL:SYST:LANG \"") + region + "\"").second, kNoError);
        EXPECT_EQ(Run("CAL:SYST:WRIT").second, kNoError);
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_EQ(client_->Query("CAL:SYST:LANG?"), std::string(":CAL:SYST:LANG \"") + region + "\"\n");
    }
};

// In each region (written, then the instrument started again) the native
// characters of its language in the keyboard's text field are drawn with
// glyphs of their own: the field differs from the one that shows two "?"
// in their place, and holds the ink of two full-width glyphs more.
TEST_F(ServeRegionFontsTest, KeyboardFieldDrawsTheRegionsCharactersAfterTheNextStart)
{
    for (const RegionText& entry : kRegionTexts) {
        SCOPED_TRACE(entry.region);
        ASSERT_NO_FATAL_FAILURE(WriteRegionAndRestart(entry.region));

        const std::string region = entry.region;
        const FieldPixels marks =
            CommentOnItsKeyboard(entry.language, std::string("AB") + kQuestionMarks, "marks-" + region);
        const FieldPixels native =
            CommentOnItsKeyboard(entry.language, std::string("AB") + entry.native, "native-" + region);
        ASSERT_TRUE(client_ != nullptr);
        ASSERT_GE(marks.ink, kFieldShownInk);
        ASSERT_GE(native.ink, kFieldShownInk);
        EXPECT_TRUE(native.pixels != marks.pixels) << "the two characters are drawn as \"??\"";
        EXPECT_GE(native.ink, marks.ink + kTwoGlyphsOverQuestionMarks);
    }
}

// A Hangul jamo typed on the keyboard of region "HK" is drawn, marked while
// it is composed, with its own glyph once the instrument started in the
// region: the mark is as wide as a full-width glyph.
TEST_F(ServeRegionFontsTest, HangulTypedOnTheKeyboardIsDrawnAfterTheNextStartInItsRegion)
{
    ASSERT_NO_FATAL_FAILURE(WriteRegionAndRestart("HK"));
    OpenCommentKeyboard("KOREAN", "");
    // Each key once the keyboard showed what the last one did.
    std::vector<uint8_t> last = KeyboardPixels(AwaitScreenPicture(*client_, kKeyboardSettleS, KeyboardShown));
    for (const char* key : kTypeAJamo) {
        EXPECT_EQ(client_->Query(key), "") << key;
        last = KeyboardPixels(AwaitScreenPicture(*client_, kKeyboardSettleS, [&last](const ScreenPicture& shown) {
            return shown.IsWhole() && KeyboardPixels(shown) != last;
        }));
    }
    const ScreenPicture picture = AwaitScreenPicture(*client_, kKeyboardSettleS, [](const ScreenPicture& shown) {
        return KeyboardShown(shown) && ReadField(shown).inkColumns >= kFullWidthColumns;
    });
    picture.SaveForALook("typed-HK");
    EXPECT_GE(ReadField(picture).inkColumns, kFullWidthColumns);
}

} // namespace
