// The "System Setup" dialog of the served program, read over the port with
// REMote:SCReen?: its "Language" line names the language set.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include <string>

namespace serve_system_setup_test {
namespace {

using remote_test::AwaitScreenPicture;
using remote_test::ScreenPicture;
using serve_test::kNoError;

constexpr int kDialogSettleS = 10 * serve_test::kSanitizerSlowdown;
// The value of the "Language" line, inside its focus frame and left of its
// arrow.
constexpr int32_t kValueLeft = 420;
constexpr int32_t kValueTop = 106;
constexpr int32_t kValueRight = 605;
constexpr int32_t kValueBottom = 124;
// Two characters of a 16-dot font or more leave at least this many pixels
// apart from the fill.
constexpr int32_t kNameInk = 40;

int32_t ValueInk(const ScreenPicture& picture)
{
    return picture.InkIn(kValueLeft, kValueTop, kValueRight, kValueBottom, kValueLeft, kValueTop);
}

class ServeSystemSetupTest : public serve_test::ServedClientTest {};

// In the first region ("HE") each language set, the Latin "Français" as the
// traditional Chinese "中文", is named on the line (neither was: their names
// were missing from the texts).
TEST_F(ServeSystemSetupTest, LanguageLineNamesTheLanguageSet)
{
    for (const char* language : {"FRENCH", "TCHINESE", "ENGLISH"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(Run(std::string("MISC:LANG ") + language).second, kNoError);
        EXPECT_EQ(Run("MENU:FUNC TOP").second, kNoError);
        for (const char* key : {"KEYC F1", "KEYC SETUP"}) {
            EXPECT_EQ(client_->Query(key), "") << key;
        }
        const ScreenPicture picture = AwaitScreenPicture(*client_, kDialogSettleS, [](const ScreenPicture& shown) {
            return shown.IsWhole() && ValueInk(shown) >= kNameInk;
        });
        picture.SaveForALook(std::string("system-setup-") + language);
        EXPECT_GE(picture.IsWhole() ? ValueInk(picture) : 0, kNameInk);
        for (const char* key : {"KEYC ESC", "KEYC ESC"}) {
            EXPECT_EQ(client_->Query(key), "") << key;
        }
    }
}

} // namespace
} // namespace serve_system_setup_test
