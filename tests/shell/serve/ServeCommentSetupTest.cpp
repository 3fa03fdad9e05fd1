// The "Comment Setup" dialog of the served program, read over the port with
// REMote:SCReen?: each of its ten lines shows its own comment.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace serve_comment_setup_test {
namespace {

using remote_test::AwaitScreenPicture;
using remote_test::ScreenPicture;
using serve_test::kNoError;

constexpr int kDialogSettleS = 10 * serve_test::kSanitizerSlowdown;
// The dialog's window sits at (80, 30); the field of comment n (from 0)
// spans x 200-520 and y 40 + 33 n to 65 + 33 n inside it. Its text, inside
// the focus frame and left of the arrow:
constexpr int32_t kTextLeft = 80 + 220;
constexpr int32_t kTextRight = 80 + 480;
constexpr int32_t kTextTop = 30 + 45;
constexpr int32_t kTextHeight = 16;
constexpr int32_t kLineStep = 33;
// A field's text of four capitals leaves at least this many pixels apart
// from the field's fill.
constexpr int32_t kTextInk = 40;
// Two full-width glyphs of a 16-dot font leave at least this many pixels
// more than two "?".
constexpr int32_t kTwoGlyphsOverQuestionMarks = 32;

struct Field {
    std::vector<uint8_t> pixels;
    int32_t ink = 0;
};

Field ReadField(const ScreenPicture& picture, int32_t comment)
{
    Field field;
    std::array<int32_t, 256> counts{};
    const int32_t top = kTextTop + kLineStep * comment;
    for (int32_t y = top; y < top + kTextHeight; ++y) {
        for (int32_t x = kTextLeft; x <= kTextRight; ++x) {
            field.pixels.push_back(picture.At(x, y));
            ++counts[picture.At(x, y)];
        }
    }
    field.ink = static_cast<int32_t>(field.pixels.size()) - *std::max_element(counts.begin(), counts.end());
    return field;
}

class ServeCommentSetupTest : public serve_test::ServedClientTest {
protected:
    // The comments from the first on set to the texts, then the dialog
    // opened by the keys (Local, AVERAGE, the comment setup): the fields of
    // those comments once the first shows its text; none when the picture
    // was not read whole.
    std::vector<Field> ShowComments(const std::vector<std::string>& texts, const std::string& look)
    {
        for (size_t comment = 0; comment < texts.size(); ++comment) {
            const std::string command =
                "FILE:SAVE:COMM" + std::to_string(comment + 1) + " \"" + texts[comment] + "\"";
            EXPECT_EQ(Run(command).second, kNoError) << command;
        }
        EXPECT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
        for (const char* key : {"KEYC F1", "KEYC AVERAGE", "KEYC F2"}) {
            EXPECT_EQ(client_->Query(key), "") << key;
        }
        const ScreenPicture picture = AwaitScreenPicture(*client_, kDialogSettleS, [](const ScreenPicture& shown) {
            return shown.IsWhole() && ReadField(shown, 0).ink >= kTextInk;
        });
        picture.SaveForALook(look);
        std::vector<Field> fields;
        for (size_t comment = 0; picture.IsWhole() && comment < texts.size(); ++comment) {
            fields.push_back(ReadField(picture, static_cast<int32_t>(comment)));
        }
        return fields;
    }
};

// Comments 1 and 2 set to two texts, comment 3 empty: each line shows its
// own comment.
TEST_F(ServeCommentSetupTest, EachLineShowsItsOwnComment)
{
    const std::vector<Field> fields = ShowComments({"AAAA", "WWWW", ""}, "comment-setup");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_GE(fields[0].ink, kTextInk);
    EXPECT_GE(fields[1].ink, kTextInk);
    EXPECT_TRUE(fields[0].pixels != fields[1].pixels) << "comment 2's line shows comment 1";
    EXPECT_LT(fields[2].ink, kTextInk) << "comment 3 is empty";
}

// In traditional Chinese (offered in the first region, whose fonts hold its
// characters) a comment of two hanzi in Big5 is drawn with their glyphs:
// its line differs from the one of a comment holding "??" in their place.
TEST_F(ServeCommentSetupTest, LineDrawsTheCommentsCharactersOfTheLanguage)
{
    EXPECT_EQ(Run("MISC:LANG TCHINESE").second, kNoError);
    const std::vector<Field> fields = ShowComments({"AB\xA4\xA4\xA4\xE5", "AB??"}, "comment-setup-big5");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_GE(fields[1].ink, kTextInk);
    EXPECT_TRUE(fields[0].pixels != fields[1].pixels) << "the two hanzi are drawn as \"??\"";
    EXPECT_GE(fields[0].ink, fields[1].ink + kTwoGlyphsOverQuestionMarks);
}

} // namespace
} // namespace serve_comment_setup_test
