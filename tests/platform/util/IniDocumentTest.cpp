#include "platform/util/IniDocument.h"
#include "platform/util/IniParser.h"
#include "platform/util/IniSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidoc::util {
namespace {

std::string Serialized(const IniDocument* document)
{
    size_t length = 0;
    UtilText text = IniSerialize(document, length);
    EXPECT_NE(text, nullptr);
    return text ? std::string(text.get(), length) : std::string();
}

int Parse(IniDocument* document, const std::string& text)
{
    return IniParseText(document, text.data(), text.size());
}

TEST(IniDocumentTest, TextRoundTripsByteForByte)
{
    auto document = IniCreate();
    ASSERT_EQ(Parse(document.get(), "[A]\r\nk=v"), 1);
    EXPECT_STREQ(IniGetString(document.get(), "A", "k"), "v");
    EXPECT_EQ(Serialized(document.get()), "[A]\r\nk=v\r\n");

    const std::string full = "[A]\r\n# two\r\n# lines\r\nkey = value \r\nk[2]=x\r\nempty=\r\n# about a\r\n[a]\r\nz=1\r\n";
    auto again = IniCreate();
    ASSERT_EQ(Parse(again.get(), full), 1);
    EXPECT_EQ(Serialized(again.get()), full);
    EXPECT_EQ(IniGetString(again.get(), "A", "key"), nullptr);
    EXPECT_STREQ(IniGetString(again.get(), "A", "key "), " value ");
    EXPECT_EQ(IniGetString(again.get(), "A", "k"), nullptr);
    EXPECT_STREQ(IniFindValue(IniFindKey(IniFindSection(again.get(), "A"), "k"), "2")->text->c_str(), "x");
    EXPECT_EQ(IniGetString(again.get(), "A", "empty"), nullptr);
    EXPECT_EQ(IniGetInt(again.get(), "A", "empty"), 0);
    EXPECT_EQ(IniHasKey(again.get(), "A", "empty"), 1);
    EXPECT_STREQ(IniFindSection(again.get(), "a")->comment->c_str(), "about a");
    EXPECT_STREQ(IniFindKey(IniFindSection(again.get(), "A"), "key ")->comment->c_str(), "two\r\nlines");
    EXPECT_EQ(IniGetInt(again.get(), "a", "z"), 1);
    EXPECT_EQ(IniGetInt(again.get(), "A", "z"), 0); // [a] and [A] are two sections
}

TEST(IniDocumentTest, LineEndsAndLineLengths)
{
    auto document = IniCreate();
    ASSERT_EQ(Parse(document.get(), "[S]\r\na=1\rb=2\nc=3\r\n\r\nd==4\n[[T]]\nx"), 1);
    EXPECT_EQ(IniGetInt(document.get(), "S", "a"), 1);
    EXPECT_EQ(IniGetInt(document.get(), "S", "b"), 2);
    EXPECT_EQ(IniGetInt(document.get(), "S", "c"), 3);
    EXPECT_STREQ(IniGetString(document.get(), "S", "d"), "4");
    EXPECT_NE(IniFindSection(document.get(), "T]"), nullptr);

    const std::string text = "[A]\r\n" + std::string(1500, 'x');
    size_t position = 0;
    std::string_view line;
    std::vector<size_t> lengths;
    while (IniReadLine(text.data(), text.size(), position, line)) {
        lengths.push_back(line.size());
    }
    EXPECT_EQ(lengths, (std::vector<size_t>{3, 1023, 477}));
    // A line end as the 1,024th character still ends the line.
    const std::string edge = std::string(1023, 'y') + "\r\nz";
    position = 0;
    ASSERT_TRUE(IniReadLine(edge.data(), edge.size(), position, line));
    EXPECT_EQ(line.size(), 1023u);
    ASSERT_TRUE(IniReadLine(edge.data(), edge.size(), position, line));
    EXPECT_EQ(line, "z");
    // A NUL or 0xFF at the start of a line ends the text.
    const std::string stop = std::string("[A]\r\na=1\r\n\xFF") + "b=2";
    auto stopped = IniCreate();
    ASSERT_EQ(Parse(stopped.get(), stop), 1);
    EXPECT_EQ(IniHasKey(stopped.get(), "A", "b"), 0);
}

TEST(IniDocumentTest, RefusedTextsAddNothing)
{
    auto document = IniCreate();
    for (const char* text : {"# comment\r\n[A]\r\nk=v", "\r\n[A]\r\nk=v", " [A]\r\nk=v", "\xEF\xBB\xBF[A]\r\nk=v", ""}) {
        EXPECT_EQ(Parse(document.get(), text), 0) << text;
    }
    EXPECT_EQ(IniParseText(document.get(), nullptr, 3), 0);
    EXPECT_EQ(Serialized(document.get()), "");
    size_t length = 1;
    EXPECT_EQ(IniSerialize(nullptr, length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(IniDocumentTest, ReadingAddsToTheDocument)
{
    auto document = IniCreate();
    ASSERT_EQ(Parse(document.get(), "[A]\r\nx=5\r\ny=2\r\n"), 1);
    ASSERT_EQ(Parse(document.get(), "[A]\r\nx=1\r\n"), 1);
    EXPECT_EQ(IniGetInt(document.get(), "A", "x"), 1);
    EXPECT_EQ(IniGetInt(document.get(), "A", "y"), 2);
    // A dangling comment block and key lines before any section are dropped.
    ASSERT_EQ(Parse(document.get(), "[B\r\nq=1\r\n[B]\r\n# dangling"), 1);
    EXPECT_EQ(Serialized(document.get()), "[A]\r\nx=1\r\ny=2\r\n[B]\r\n");
}

TEST(IniDocumentTest, ChangesKeepOrder)
{
    auto document = IniCreate();
    IniSetString(document.get(), "S", "one", "1");
    IniSetString(document.get(), "S", "two", "2");
    IniSetInt(document.get(), "S", "three", -3);
    IniRemoveKey(document.get(), "S", "two");
    IniRemoveKey(document.get(), "S", "missing");
    IniRemoveKey(document.get(), "missing", "one");
    IniSetSubValue(document.get(), "S", "one", "en", "uno");
    IniSetComment(document.get(), "S", nullptr, "section");
    IniSetComment(document.get(), nullptr, nullptr, "document");
    IniSetComment(document.get(), "T", "k", "new key");
    EXPECT_EQ(Serialized(document.get()), "# section\r\n[S]\r\none=1\r\none[en]=uno\r\nthree=-3\r\n[T]\r\n");
    IniSetString(document.get(), "T", "k", "v");
    EXPECT_EQ(Serialized(document.get()),
              "# section\r\n[S]\r\none=1\r\none[en]=uno\r\nthree=-3\r\n[T]\r\n# new key\r\nk=v\r\n");
    IniSetString(nullptr, "S", "k", "v");
    IniSetString(document.get(), nullptr, "k", "v");
    EXPECT_EQ(IniGetString(document.get(), nullptr, "k"), nullptr);
}

TEST(IniDocumentTest, LongValuesAreWrittenWhole)
{
    auto document = IniCreate();
    const std::string value(5000, 'v');
    const std::string comment(2000, 'c');
    IniSetString(document.get(), "S", "long", value.c_str());
    IniSetComment(document.get(), "S", "long", comment.c_str());
    EXPECT_EQ(Serialized(document.get()), "[S]\r\n# " + comment + "\r\nlong=" + value + "\r\n");
}

} // namespace
} // namespace lumidoc::util
