#include "shell/FolderTreeFile.h"

#include "support/shell/ShellTestSupport.h"

#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lumidoc::util::test::TempFolder;

TEST(FolderTreeFileTest, EmptyRootAndNestedFolders)
{
    EXPECT_EQ(FormatFolderTreeXml({}), "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<root/>\r\n");
    const std::vector<FolderTreeNode> drives = {{"C", {{"home", {{"ann", {}}}}, {"tmp", {}}}}, {"D", {}}};
    EXPECT_EQ(FormatFolderTreeXml(drives),
              "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<root><drive name=\"C\"><folder name=\"home\">"
              "<folder name=\"ann\"/></folder><folder name=\"tmp\"/></drive><drive name=\"D\"/></root>\r\n");
}

TEST(FolderTreeFileTest, NamesInCp932WithReferencesForTheRest)
{
    // "データ" in Shift_JIS, markup escaped, an emoji and a Hangul syllable as references.
    EXPECT_EQ(EncodeFolderTreeAttribute("\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF"), "\x83\x66\x81\x5B\x83\x5E");
    EXPECT_EQ(EncodeFolderTreeAttribute("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d'");
    EXPECT_EQ(EncodeFolderTreeAttribute("x\xF0\x9F\x98\x80y\xED\x95\x9C"), "x&#128512;y&#54620;");
    EXPECT_EQ(EncodeFolderTreeAttribute("bad\xFFz"), "bad&#65533;z");
}

TEST(FolderTreeFileTest, RoundTripThroughTheFile)
{
    TempFolder temp;
    const std::string path = temp.Host("filetree.xml");
    const std::vector<FolderTreeNode> drives = {
        {"C", {{"\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF", {{"a&b", {}}}}, {"x\xF0\x9F\x98\x80", {}}}}};
    ASSERT_TRUE(WriteFolderTreeFile(path, drives));
    std::vector<FolderTreeNode> read;
    ASSERT_TRUE(ReadFolderTreeFile(path, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "C");
    ASSERT_EQ(read[0].children.size(), 2u);
    EXPECT_EQ(read[0].children[0].name, "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF");
    EXPECT_EQ(read[0].children[0].children.at(0).name, "a&b");
    EXPECT_EQ(read[0].children[1].name, "x\xF0\x9F\x98\x80");
}

TEST(FolderTreeFileTest, FirstNameAttributeAndOnlyKnownElements)
{
    TempFolder temp;
    const std::string path = temp.Host("filetree.xml");
    lumidoc::test::WriteShellHostFile(
        path, "<?xml version='1.0'?><root><drive Name=\"X\" name=\"C\" other=\"y\"><folder name=\"a\"/>"
              "<other name=\"b\"/></drive><folder name=\"top\"/><drive/></root>");
    std::vector<FolderTreeNode> read;
    ASSERT_TRUE(ReadFolderTreeFile(path, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "C");
    ASSERT_EQ(read[0].children.size(), 1u);
    EXPECT_EQ(read[0].children[0].name, "a");
}

TEST(FolderTreeFileTest, MissingMalformedAndEntityFiles)
{
    TempFolder temp;
    std::vector<FolderTreeNode> read{{"stale", {}}};
    EXPECT_FALSE(ReadFolderTreeFile(temp.Host("missing.xml"), read));
    EXPECT_TRUE(read.empty());
    lumidoc::test::WriteShellHostFile(temp.Host("bad.xml"), "<root><drive name=\"C\">");
    EXPECT_FALSE(ReadFolderTreeFile(temp.Host("bad.xml"), read));
    // An external entity is neither fetched nor substituted.
    lumidoc::test::WriteShellHostFile(temp.Host("secret.txt"), "SECRET");
    lumidoc::test::WriteShellHostFile(
        temp.Host("entity.xml"), "<?xml version='1.0'?><!DOCTYPE root [<!ENTITY e SYSTEM \"file://" +
                                     temp.Host("secret.txt") + "\">]><root><drive name=\"&e;\"/></root>");
    if (ReadFolderTreeFile(temp.Host("entity.xml"), read)) {
        for (const FolderTreeNode& node : read) {
            EXPECT_EQ(node.name.find("SECRET"), std::string::npos);
        }
    }
}

std::vector<std::string>& FolderTreeTraceLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void RecordFolderTreeTrace(const char* text)
{
    FolderTreeTraceLines().emplace_back(text);
}

// libxml2's encoding converters report without a parser context: the lines
// go to the program's trace, never to stderr, and the file is refused.
TEST(FolderTreeFileTest, ErrorsGoToTheTraceNotToStderr)
{
    TempFolder temp;
    lumidoc::test::WriteShellHostFile(temp.Host("broken.xml"),
                                      "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<root><drive name=\"\x81\x20\x81\"/></root>");
    lumidoc::test::WriteShellHostFile(temp.Host("bad.xml"), "<root><drive name=\"C\">");
    int32_t keptEnable = 0;
    OsGetTraceEnable(&keptEnable);
    OsSetTraceOutput(&RecordFolderTreeTrace);
    OsEnableTrace(1);
    FolderTreeTraceLines().clear();
    std::vector<FolderTreeNode> read;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadFolderTreeFile(temp.Host("broken.xml"), read));
    EXPECT_FALSE(ReadFolderTreeFile(temp.Host("bad.xml"), read));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    OsEnableTrace(keptEnable);
    OsSetTraceOutput(nullptr);
    ASSERT_GE(FolderTreeTraceLines().size(), 2u);
    for (const std::string& line : FolderTreeTraceLines()) {
        EXPECT_EQ(line.rfind("filetree.xml: line ", 0), 0u) << line;
    }
}

} // namespace
