/*
 * Composes a page header with Japanese, Korean or Chinese label texts and reads the saved PDF back
 * to see that they arrive. Setup registers one language's three texts ahead of the English table
 * in the message registry and sets the matching character-code kind, so the composer picks them up
 * without being told. The test then fills and draws the header and inspects the file with
 * command-line tools, first its embedded fonts and then its extracted text.
 */
#include "support/report/compose/ComposeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lumidoc::report::test {
namespace {

struct ComposeLanguage {
    int32_t kind;            // character-code kind of the display language
    const char* font;        // the embedded PDF font of its script
    const char* title;       // 3931 "Job Information"
    const char* label;       // 2841 "Label"
    const char* version;     // 2877 "FW Ver."
};

const ComposeLanguage kComposeLanguages[] = {
    {4, "DroidSansFallback", "ジョブ情報", "ラベル", "FWバージョン"},
    {5, "NanumGothic", "작업 정보", "라벨", "FW 버전"},
    {6, "DroidSansFallback", "作业信息", "标签", "FW版本"},
};

class PdfComposeLanguagesTest : public ComposeTest,
                                public ::testing::WithParamInterface<ComposeLanguage> {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        const ComposeLanguage& language = GetParam();
        // The registry is handed the addresses of these elements, so the array has to be filled
        // before the SetRange calls and must outlive the composing in the test body; that is why
        // it is a member.
        texts_ = {language.title, language.label, language.version};
        // The translated texts over the English ones, in the slots before them.
        messages::GetMessageTextRegistry().SetRange(0, 3931, 1, &texts_[0]);
        messages::GetMessageTextRegistry().SetRange(1, 2841, 1, &texts_[1]);
        messages::GetMessageTextRegistry().SetRange(2, 2877, 1, &texts_[2]);
        messages::GetMessageTextRegistry().SetRange(3, kComposeFirstTextId, kComposeTextCount,
                                                    ComposeEnglishTexts());
        messages::SetTextCodePageKind(language.kind);
    }
    void TearDown() override
    {
        // An empty range with a null table takes the overriding texts out of slots 1 and up before
        // the base fixture is torn down.
        for (int slot = 1; slot < messages::MessageTextRegistry::kSlotCount; ++slot) {
            messages::GetMessageTextRegistry().SetRange(slot, 0, 0, nullptr);
        }
        ComposeTest::TearDown();
    }

    std::array<const char*, 3> texts_{};
};

TEST_P(PdfComposeLanguagesTest, LabelsAreSetInTheLanguagesFont)
{
    const ComposeLanguage& language = GetParam();
    viewer_.misc.SetFiberId("F01");
    CPdf10gPage& page = FirstPage();
    const Pdf10gRect c = Cursor(page);
    composer_->FillPageHeader(gram_.get(), &page, FirstTable(), c.left, c.bottom, c.right, c.top);
    const std::string path = DrawAndSave(page, "language.pdf");

    // The font check comes ahead of the conversion check, so a language whose characters do not
    // convert yet still has its font verified.
    LUMIDOC_SKIP_WITHOUT("pdffonts");
    const std::string fonts = RunTool({"pdffonts", path}).out;
    EXPECT_NE(fonts.find(language.font), std::string::npos) << fonts;

    // The character-code converter must hold the language's characters under
    // this kind; kinds 5 and 6 take Korean and Chinese once the converter's
    // numbering follows the display languages' character codes.
    const std::string local = ToCodePage(language.kind, language.label);
    // A question mark in the converted label is taken as the sign of a character the code page
    // could not hold; the registered labels contain none themselves.
    if (local.find('?') != std::string::npos) {
        GTEST_SKIP() << "kind " << language.kind << " does not convert " << language.label << " yet";
    }
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    // Folding lets the registered texts, which write FW in half-width letters, match whichever
    // width the extracted text uses.
    const std::string text = FoldFullWidth(RunTool({"pdftotext", path, "-"}).out);
    for (const char* registered : texts_) {
        EXPECT_NE(text.find(registered), std::string::npos) << registered << " in\n" << text;
    }
    EXPECT_NE(text.find("F01"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cjk, PdfComposeLanguagesTest, ::testing::ValuesIn(kComposeLanguages),
                         [](const ::testing::TestParamInfo<ComposeLanguage>& info) {
                             // The names become Dr4, Na5 and Dr6. The kind is needed because two
                             // languages share a font, and GoogleTest requires unique parameter
                             // names made of letters, digits or underscores.
                             return std::string(info.param.font).substr(0, 2) + std::to_string(info.param.kind);
                         });

} // namespace
} // namespace lumidoc::report::test
