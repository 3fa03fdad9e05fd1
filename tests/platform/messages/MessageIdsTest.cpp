/*
 * Checks the named text ids from two sides. One test parses the constants out of the header's
 * source text, so a new declaration in the usual form is covered without touching the test, and
 * the other compares chosen compiled constants with the exact text they should name. Both look
 * their texts up in a registry that the fixture fills with three tables before each test.
 */
#include "platform/messages/CatalogTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lumidoc::messages {
namespace {

using namespace lumidoc::message_ids;

// Adjacent literals are joined at compile time, so the macro must be a quoted string, and the
// source tree must still be there when the test runs.
constexpr char kHeaderPath[] = LUMIDOC_TEST_SOURCE_DIR "/../../src/platform/messages/MessageIds.h";

struct NamedId {
    std::string name;
    int32_t id;
};

// The constants as the header's text declares them.
std::vector<NamedId> ReadHeaderIds()
{
    std::ifstream header(kHeaderPath);
    // Only a declaration on one line, starting in the first column and with a decimal value,
    // matches; anything else is passed over silently.
    const std::regex declaration(R"(^inline constexpr uint32_t (kMsg\w+) = (\d+);)");
    std::vector<NamedId> ids;
    std::string line;
    while (std::getline(header, line)) {
        std::smatch match;
        if (std::regex_search(line, match, declaration)) {
            ids.push_back({match[1].str(), std::stoi(match[2].str())});
        }
    }
    return ids;
}

class MessageIdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and the test body is then not run against a half-filled
        // registry.
        ASSERT_EQ(registry_.Register(GetCatalogTable(1), kCatalogMessageCount, kCatalogFirstId), 0);
        ASSERT_EQ(registry_.Register(GetGuideTextTable(1), kGuideTextCount, kGuideTextFirstId), 0);
        ASSERT_EQ(registry_.Register(GetScreenTextTable(1), kScreenTextCount, kScreenTextFirstId), 0);
    }

    std::string Text(int32_t id) const
    {
        char buffer[kMessageTextSize] = {};
        // An unknown id and a registered but empty text both come back as an empty string, so
        // callers cannot tell them apart.
        if (registry_.GetMessageText(id, buffer, kMessageTextSize) < 0) {
            return {};
        }
        return buffer;
    }

    MessageTextRegistry registry_;
};

TEST_F(MessageIdsTest, EveryNamedIdHasAnEnglishText)
{
    const std::vector<NamedId> ids = ReadHeaderIds();
    // A header that cannot be opened gives an empty list, and the loop below would then pass
    // without checking anything.
    ASSERT_GT(ids.size(), 400u) << kHeaderPath;
    std::set<std::string> names;
    int32_t previous = 0;
    for (const NamedId& named : ids) {
        EXPECT_TRUE(names.insert(named.name).second) << named.name << " named twice";
        // Starting from 0, the comparison also demands positive ids; 5 followed by 5 or by 4
        // fails.
        EXPECT_GT(named.id, previous) << named.name << ": ids ascend, each once";
        previous = named.id;
        const std::string text = Text(named.id);
        EXPECT_FALSE(text.empty() || text == kNoMessageText) << named.name << " = " << named.id << " has no text";
    }
}

TEST_F(MessageIdsTest, NamesFollowTheirTexts)
{
    struct Case {
        uint32_t id;
        const char* text;
    };
    const Case cases[] = {
        {kMsgWavelength, "Wavelength"},
        {kMsgWavelengthKey, "Wave-\nlength"},       // a caption beside a title
        {kMsgWavelengthKey4123, "Wave- \nlength"},  // a further caption: its id
        {kMsgCancel, "Cancel"},
        {kMsgCancel5607, "Cancel"},                 // the same text again: its id
        {kMsgTwoPointMarkers, "2 Point\nMarkers"},  // a leading digit spelled out
        {kMsgNext1Of4, "Next\n 1/4"},
        {kMsgOltToSplitter, "OLT -> \n Splitter"},
        {kMsgConfirmUpgrade, "Confirm the upgrade"}, // articles left out
        {kMsgLdTempA, "LD-TMP-A"},                   // an abbreviation written out
        {kMsgInputMode, "Input Mode"},
        {kMsgNewProject, "New Project"},
        {kMsgFiberCount, "Num Of Fibers"},           // a name given by hand
        {kMsgSureToExecute, "Are you sure to execute?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(static_cast<int32_t>(c.id)), c.text) << c.id;
    }
}

} // namespace
} // namespace lumidoc::messages
