/*
 * Drives the settings dialog through its own controls and checks what reaches the presets, the
 * preset index and the auto display flag. The fixture holds these values and lends them to the
 * dialog at opening, so a test prepares them first, opens, clicks or types, and then reads them
 * back. File choices, questions and refusals go through callbacks that the fixture or a test
 * replaces, which keeps a run free of modal windows. Where a whole preset must be unchanged, its
 * serialized bytes are compared instead of single fields. Later tests cover the preview's boxes
 * and pixels, and texts kept in different languages.
 */
#include "shell/qt/TabSettingDialog.h"

#include "support/platform/util/UtilTestSupport.h"
#include "shell/LumidocApp.h"
#include "shell/PresetFile.h"
#include "support/shell/ShellTestSupport.h"
#include "shell/qt/FileTab.h"
#include "shell/qt/FormatTab.h"
#include "shell/qt/PdfReportPreview.h"
#include "support/shell/qt/QtTestSupport.h"
#include "shell/qt/SettingTabDialog.h"
#include "report/picture/JpegWriter.h"
#include "support/report/picture/PictureTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ids = settings_ids;
using lumidoc::util::test::TempFolder;

// The values are positions, used both for the dialog's Page() and for the tab widget's current
// index, so they must follow the order of the tabs.
enum TabSettingTestPage { kFormatPage = 0, kJobPage = 1, kEventListPage = 2, kStylePage = 3, kFilePage = 4 };

// The job controls that are enabled and disabled as one group, by the section box (1) and by the
// box for using file data.
constexpr int32_t kTabSettingTestJobFields[] = {ids::kLabel,         ids::kCompanyName,   ids::kName,
                                                ids::kFiberId,       ids::kFiberTypeList, ids::kCableId,
                                                ids::kCableCode,     ids::kReportingDate, ids::kOriginatingLocation,
                                                ids::kTerminatingLocation, ids::kCurrentDataFlagList};

// The preset comes by value, so serializing works on a copy and a const preset can be passed too.
// Equal bytes mean that everything the record stores is equal.
std::vector<uint8_t> TabSettingTestBytes(CSettings preset)
{
    CPresetArchive archive;
    preset.Serialize(archive);
    return archive.Bytes();
}

// Gives a test a closed dialog with two default presets. Nothing is opened in SetUp, because the
// controls are filled from the presets at opening and a test must be able to change those before.
class TabSettingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is constructed, so this comes
        // before the dialog.
        lumidoc::test::EnsureQtApplication();
        lumidoc::test::UseDisplayLanguage(1);
        dialog = std::make_unique<CTabSettingDialog>();
        // The lambda reads the answer when the question is asked, not here, so a test can set the
        // member at any point before the click that leads to the question.
        dialog->askApplySettings = [this](QWidget*) {
            ++questions;
            return answer;
        };
        // An empty path is what Qt's own file dialogs return when the user cancels. A test that
        // saves or loads puts its own path here.
        dialog->chooseSaveFile = [](QWidget*) { return QString(); };
        dialog->chooseLoadFile = [](QWidget*) { return QString(); };
        // One recorder serves the dialog and its pages: the dialog reports what OK or Apply
        // refuses, a page what its browse button refuses. Both land in the same list in the order
        // they happen.
        const auto told = [this](QWidget*, const QString& text) { refusals.push_back(text.toStdString()); };
        dialog->showRefusal = told;
        for (int page = 0; page < CTabSettingDialog::kPageCount; ++page) {
            dialog->Page(page)->refuseChoice = told;
        }
    }

    // Hands over the fixture's own presets, index and flag, not copies, so the tests see a change
    // in them while the dialog is still open. The call returns with the dialog open, and the test
    // goes on to operate it.
    void Open() { dialog->Open(presets, &currentPreset, &autoDisplay); }

    // Finds a control by its page and id. The typed helpers below cast the result, and the cast
    // gives null when the control is of another class.
    QWidget* Control(int page, int32_t id) const { return dialog->Page(page)->ControlById(id); }
    QAbstractButton* Box(int page, int32_t id) const { return qobject_cast<QAbstractButton*>(Control(page, id)); }
    QComboBox* List(int page, int32_t id) const { return qobject_cast<QComboBox*>(Control(page, id)); }
    QLineEdit* Text(int page, int32_t id) const { return qobject_cast<QLineEdit*>(Control(page, id)); }
    // Sections and columns are counted from 1, as in the labels on the screen. The section ids
    // come from a table, the column ids are consecutive: Column(3) has the id kFirstColumn + 2.
    QAbstractButton* Section(int n) const { return Box(kStylePage, ids::kSectionBoxes[n - 1]); }
    QAbstractButton* Column(int n) const { return Box(kEventListPage, ids::kFirstColumn + n - 1); }
    // For the controls of the dialog itself, around the pages, which have ids of their own and are
    // not found through a page.
    QAbstractButton* Button(int32_t id) const { return qobject_cast<QAbstractButton*>(dialog->DialogControl(id)); }
    QComboBox* PresetList() const { return qobject_cast<QComboBox*>(dialog->DialogControl(CTabSettingDialog::kIdPresetList)); }

    // Members are destroyed in reverse order, so the dialog goes before the presets, the index and
    // the flag it was lent. Keep it declared after them.
    TempFolder temp;
    CSettings presets[2];
    int32_t currentPreset = 0;
    // The flag has the opposite sense of the dialog's box: 1 leaves the box for no auto display
    // unticked, 0 ticks it.
    uint8_t autoDisplay = 1;
    std::unique_ptr<CTabSettingDialog> dialog;
    // With Cancel as the default, switching presets after an edit is called off unless the test
    // chooses another answer.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int questions = 0;
    std::vector<std::string> refusals;
};

// A 2 x 1 picture of 24 bits: 54 header bytes and one padded row.
std::string TabSettingTestBmp()
{
    // Two pixels of 3 bytes make 6, and a BMP row is filled up to a multiple of four, so 8: 54 + 8
    // = 62 bytes. The zeros left in the row are black pixels.
    std::string bytes(62, '\0');
    // Writes a number with its lowest byte first, as the BMP format wants it, whatever the byte
    // order of the machine. put(2, 62, 4) gives the bytes 3E 00 00 00.
    const auto put = [&bytes](size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size, and after it the offset of the pixels. Both must agree with the length of the
    // string above: pixels from 54, end at 62.
    put(2, 62, 4);
    put(10, 54, 4);
    // The picture header: its own length of 40, the width 2, the height 1, one plane and 24 bits a
    // pixel.
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 1, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

// A JPEG picture of 200 by 80 written at the path: its bytes.
std::string TabSettingTestJpeg(const std::string& path)
{
    const picturetest::Picture picture = picturetest::MakeGradient(200, 80, 24);
    // The check is an EXPECT because a fatal gtest assertion returns without a value, which does
    // not compile in a function that returns a string.
    EXPECT_EQ(WriteJpegFile(&picture.desc, path.c_str(), 95), 0);
    return lumidoc::test::ReadShellHostFile(path);
}

// ---- The pages and their rules ----

TEST_F(TabSettingDialogTest, OneTraceFormatLoadsEveryColumnCheckedAndDisabled)
{
    // The stored flags are cleared first, so a ticked column can only come from the one-trace
    // format and not from the preset.
    presets[0].format = 0;
    std::memset(presets[0].eventColumns, 0, sizeof presets[0].eventColumns);
    Open();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(Column(n)->isChecked()) << n;
        EXPECT_FALSE(Column(n)->isEnabled()) << n;
    }
    // Nothing was edited, yet OK writes the forced ticks back: the flags that were 0 are now 1.
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (const uint8_t flag : presets[0].eventColumns) {
        EXPECT_EQ(flag, 1);
    }
    // This column is kept in a field of its own, outside the flag array, so the loop above does
    // not cover it.
    EXPECT_EQ(presets[0].sectionIorColumn, 1);
}

// Checks the limit on loading and on editing: at five ticks the other boxes are disabled, and they
// come back as soon as one tick is removed.
TEST_F(TabSettingDialogTest, TwoTraceEventListAllowsFiveColumns)
{
    presets[0].format = 1;
    // Six flags are set, one more than the list takes. The first five keep their ticks and the one
    // at index 6 is dropped on loading.
    const uint8_t columns[8] = {1, 1, 1, 1, 1, 0, 1, 0};
    std::memcpy(presets[0].eventColumns, columns, sizeof columns);
    Open();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(Column(n)->isChecked(), n <= 5) << n;
        EXPECT_EQ(Column(n)->isEnabled(), n <= 5) << n;
    }
    Column(2)->click(); // Distance off
    // Four ticks are left, so there is room for another one and even the unticked columns can be
    // clicked again.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(Column(n)->isEnabled()) << n;
    }
    EXPECT_EQ(dialog->Modified(), 1);
}

// Sections 6 and 8 depend on section 5. Switching 5 off unticks and disables them, and switching
// it on only enables them again: their former ticks are not remembered.
TEST_F(TabSettingDialogTest, TraceSectionUnchecksMarkerAndOverview)
{
    Open();
    Section(5)->click();
    for (const int n : {6, 8}) {
        EXPECT_FALSE(Section(n)->isChecked()) << n;
        EXPECT_FALSE(Section(n)->isEnabled()) << n;
    }
    Section(5)->click();
    for (const int n : {6, 8}) {
        EXPECT_FALSE(Section(n)->isChecked()) << n;
        EXPECT_TRUE(Section(n)->isEnabled()) << n;
    }
}

// The job fields need two things at once: section (1) ticked and the file data box unticked. The
// file data box itself depends on the section alone. The steps go through section off, section on
// with file data, and section on without it.
TEST_F(TabSettingDialogTest, JobSectionDisablesTheJobFields)
{
    presets[0].useFileData = 1;
    Open();
    Section(1)->click(); // off
    EXPECT_FALSE(Box(kJobPage, ids::kUseFileData)->isEnabled());
    for (const int32_t id : kTabSettingTestJobFields) {
        EXPECT_FALSE(Control(kJobPage, id)->isEnabled()) << id;
    }
    Section(1)->click(); // on, with "Use SOR/FGM file data" checked
    EXPECT_TRUE(Box(kJobPage, ids::kUseFileData)->isEnabled());
    for (const int32_t id : kTabSettingTestJobFields) {
        EXPECT_FALSE(Control(kJobPage, id)->isEnabled()) << id;
    }
    // The last condition falls away here, so the fields open for the first time in this test.
    Box(kJobPage, ids::kUseFileData)->click();
    for (const int32_t id : kTabSettingTestJobFields) {
        EXPECT_TRUE(Control(kJobPage, id)->isEnabled()) << id;
    }
}

// For one trace the order lists open only when reports are integrated, and the ID position list
// needs the order "ID" as well. The switch is on the File page and the lists are on the Format
// page, so this also checks that a click on one page reaches another.
TEST_F(TabSettingDialogTest, IntegrateEnablesTheOrderListsOfOneTrace)
{
    presets[0].format = 0;
    presets[0].integrateReports = 0;
    presets[0].order = 0;
    Open();
    for (const int32_t id : {ids::kOrderList, ids::kSortOrderList, ids::kIdPositionList}) {
        EXPECT_FALSE(Control(kFormatPage, id)->isEnabled()) << id;
    }
    Box(kFilePage, ids::kIntegrateReports)->click();
    EXPECT_TRUE(Control(kFormatPage, ids::kOrderList)->isEnabled());
    EXPECT_TRUE(Control(kFormatPage, ids::kSortOrderList)->isEnabled());
    EXPECT_FALSE(Control(kFormatPage, ids::kIdPositionList)->isEnabled());
    EXPECT_TRUE(Control(kFilePage, ids::kIntegratedFileName)->isEnabled());
    List(kFormatPage, ids::kOrderList)->setCurrentIndex(2); // "ID"
    EXPECT_TRUE(Control(kFormatPage, ids::kIdPositionList)->isEnabled());
}

TEST_F(TabSettingDialogTest, ListsConvertTheirValues)
{
    // Both values lie outside their lists, and the two lists treat that differently. The fiber
    // type shows no choice (index -1), the data flag falls back to its first entry. OK stores 0
    // for both.
    presets[0].fiberType = 9;
    presets[0].currentDataFlag = 7;
    Open();
    EXPECT_EQ(List(kJobPage, ids::kFiberTypeList)->currentIndex(), -1);
    EXPECT_EQ(List(kJobPage, ids::kFiberTypeList)->count(), 7);
    EXPECT_EQ(List(kJobPage, ids::kCurrentDataFlagList)->currentText(), QStringLiteral("CURRENT (CC)"));
    EXPECT_EQ(List(kFormatPage, ids::kFormatList)->itemText(1), QStringLiteral("2Trace"));
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(presets[0].fiberType, 0);
    EXPECT_EQ(presets[0].currentDataFlag, 0);
}

// The texts are set in one go and are longer than their fields: 40 letters end as 35 in the label,
// 25 as 18 in the date. The next test enters its texts character by character.
TEST_F(TabSettingDialogTest, TextsAreStoredCut)
{
    Open();
    Text(kJobPage, ids::kLabel)->setText(QString(40, QLatin1Char('L')));
    Text(kJobPage, ids::kReportingDate)->setText(QString(25, QLatin1Char('D')));
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(std::string(presets[0].label), std::string(35, 'L'));
    EXPECT_EQ(std::string(presets[0].reportingDate), std::string(18, 'D'));
}

// A field takes only what its preset field stores (35 bytes of UTF-8 for a
// job text, 18 for the date, 255 for a path): what is typed beyond is not
// taken, so what the box shows is what OK stores.
TEST_F(TabSettingDialogTest, FieldsTakeOnlyWhatIsStored)
{
    Open();
    // The limits count bytes, not characters. The location keeps 32 characters, three of them
    // umlauts of two bytes: 29 + 6 = 35. The company name is plain ASCII and keeps 35 characters.
    const struct {
        int page;
        int32_t id;
        const char* typed;
        const char* taken;
    } cases[] = {
        {kJobPage, ids::kCompanyName, "QUENTARA Photonic Services GmbH & Co. KG Nord", "QUENTARA Photonic Services GmbH & C"},
        {kJobPage, ids::kTerminatingLocation, "Zürich Süd Übergabepunkt Nord-Ost 7", "Zürich Süd Übergabepunkt Nord-Os"},
        {kJobPage, ids::kReportingDate, "2026/12/16 17:45:59 CET", "2026/12/16 17:45:5"},
    };
    // Typed one character after the other, as the box's input takes them.
    const auto type = [](QLineEdit* box, const QString& text) {
        // A separate insert for each character makes the limit apply at each step, so the text
        // stops growing where the next character no longer fits.
        for (const QChar c : text) {
            box->insert(QString(c));
        }
    };
    for (const auto& c : cases) {
        QLineEdit* box = Text(c.page, c.id);
        box->clear();
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.taken);
    }
    QLineEdit* folder = Text(kFilePage, ids::kPdfFolder);
    folder->setText(QString::fromStdString(temp.Host()));
    // Each é takes two bytes, so the end depends on the room left after the path. With 30 bytes in
    // front, 225 are free, 112 characters fit and the text ends at 254. With 31 in front it ends
    // at 255.
    type(folder, QStringLiteral("/") + QString(300, QChar(0x00E9)));
    EXPECT_GE(folder->text().toUtf8().size(), 254); // whole two-byte characters up to 255 bytes
    EXPECT_LE(folder->text().toUtf8().size(), 255);
    // The long path names no existing folder and OK would refuse it, so a real folder goes back in
    // before the stored texts are checked.
    folder->setText(QString::fromStdString(temp.Host()));
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(std::string(presets[0].companyName), cases[0].taken);
    EXPECT_EQ(std::string(presets[0].terminatingLocation), cases[1].taken);
    EXPECT_EQ(std::string(presets[0].reportingDate), cases[2].taken);
}

TEST_F(TabSettingDialogTest, BrowseButtonsFillTheirBoxes)
{
    const std::string logo = temp.Host("logo.bmp");
    lumidoc::test::WriteShellHostFile(logo, TabSettingTestBmp());
    std::filesystem::create_directories(temp.Host("reports"));
    presets[0].useMakerLogo = 0;
    Open();
    // The choosers are members of the page classes, so the generic page pointer is cast. The casts
    // are right only while the enum matches the order of the pages.
    auto* format = static_cast<CFormatTab*>(dialog->Page(kFormatPage));
    auto* file = static_cast<CFileTab*>(dialog->Page(kFilePage));
    format->chooseLogoFile = [&logo](QWidget*) { return QString::fromStdString(logo); };
    file->choosePdfFolder = [this](QWidget*) { return QString::fromStdString(temp.Host("reports")); };
    // The clicks run the replaced choosers, and the path goes into the box only after the page has
    // accepted it. The picture and the folder therefore have to exist on disk.
    Box(kFormatPage, ids::kLogoBrowse)->click();
    Box(kFilePage, ids::kPdfFolderBrowse)->click();
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(Text(kFormatPage, ids::kLogoPath)->text().toStdString(), logo);
    EXPECT_EQ(Text(kFilePage, ids::kPdfFolder)->text().toStdString(), temp.Host("reports"));
    EXPECT_EQ(dialog->Modified(), 1);
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(presets[0].logoPath, logo);
    EXPECT_EQ(presets[0].pdfFolder, temp.Host("reports"));

    // A JPEG picture is a logo the reports place too.
    const std::string photo = temp.Host("logo.JPG");
    // The ending is written in capitals, so the test also shows that its case does not decide
    // whether the picture is accepted.
    TabSettingTestJpeg(photo);
    Open();
    // The page pointer from the first opening is used again: the pages live as long as the dialog
    // object, not just for one opening. The chooser is replaced because the old one still returns
    // the BMP.
    format->chooseLogoFile = [&photo](QWidget*) { return QString::fromStdString(photo); };
    Box(kFormatPage, ids::kLogoBrowse)->click();
    EXPECT_TRUE(refusals.empty());
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(presets[0].logoPath, photo);
}

// A logo the reports can not use is refused when it is chosen, with why;
// so is a PDF folder that is a file or missing, and OK keeps the dialog
// open on such a value typed in.
TEST_F(TabSettingDialogTest, UnusableLogoAndFolderAreRefusedWithTheirCause)
{
    std::string random(2000, '\0');
    for (size_t i = 0; i < random.size(); ++i) {
        // Filler that is the same in each run. Its first byte is 13 and not the letter B, so the
        // content is no BMP although the name ends in .bmp.
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    lumidoc::test::WriteShellHostFile(temp.Host("broken.bmp"), random);
    lumidoc::test::WriteShellHostFile(temp.Host("photo.png"), "\x89PNG");
    // Just the two bytes that start a JPEG, so the file ends before any picture header. The other
    // cut file below has its header and loses picture data, which gives a different cause.
    lumidoc::test::WriteShellHostFile(temp.Host("cut.jpg"), "\xFF\xD8");
    // A whole picture header, its data cut off: the page would show it grey.
    const std::string whole = TabSettingTestJpeg(temp.Host("whole.jpg"));
    lumidoc::test::WriteShellHostFile(temp.Host("cut off.jpg"), whole.substr(0, whole.size() / 2));
    presets[0].useMakerLogo = 0;
    Open();
    auto* format = static_cast<CFormatTab*>(dialog->Page(kFormatPage));
    auto* file = static_cast<CFileTab*>(dialog->Page(kFilePage));
    // Each file fails for a cause of its own, and the whole message is compared, with the path,
    // the cause and the advice.
    const struct {
        std::string chosen;
        std::string told;
    } logos[] = {
        {temp.Host("broken.bmp"), "The picture " + temp.Host("broken.bmp") +
                                      " cannot be used as the logo: it is not a BMP picture.\n\nChoose an "
                                      "uncompressed BMP picture or a JPEG picture."},
        {temp.Host("photo.png"), "The picture " + temp.Host("photo.png") +
                                     " cannot be used as the logo: it is neither a BMP picture (.bmp) nor a JPEG "
                                     "picture.\n\nChoose an uncompressed BMP picture or a JPEG picture."},
        {temp.Host("cut.jpg"), "The picture " + temp.Host("cut.jpg") +
                                   " cannot be used as the logo: it is truncated before its picture header.\n\n"
                                   "Choose an uncompressed BMP picture or a JPEG picture."},
        {temp.Host("cut off.jpg"), "The picture " + temp.Host("cut off.jpg") +
                                       " cannot be used as the logo: it is truncated: its picture data ends "
                                       "early.\n\nChoose an uncompressed BMP picture or a JPEG picture."},
    };
    for (const auto& test : logos) {
        // Emptied for each file, so a size of 1 means exactly one message for this choice. The
        // size check is fatal because the next line reads the first entry.
        refusals.clear();
        format->chooseLogoFile = [&test](QWidget*) { return QString::fromStdString(test.chosen); };
        Box(kFormatPage, ids::kLogoBrowse)->click();
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0], test.told);
        EXPECT_EQ(Text(kFormatPage, ids::kLogoPath)->text(), QString()) << "the refused logo is not taken";
    }
    refusals.clear();
    // On Linux this path exists but is a file, so the refusal is about the kind of entry and not
    // about a missing one.
    file->choosePdfFolder = [](QWidget*) { return QStringLiteral("/proc/version"); };
    Box(kFilePage, ids::kPdfFolderBrowse)->click();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "The PDF folder /proc/version is not a folder. Choose a folder you can write to.");

    // Typed in: OK refuses and shows the page.
    refusals.clear();
    Text(kFormatPage, ids::kLogoPath)->setText(QString::fromStdString(temp.Host("broken.bmp")));
    Button(CTabSettingDialog::kIdOk)->click();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "The logo file " + temp.Host("broken.bmp") + " cannot be used: it is not a BMP picture.");
    // The refused OK also brings the page with the bad value to the front.
    EXPECT_EQ(qobject_cast<QTabWidget*>(dialog->DialogControl(CTabSettingDialog::kIdTabs))->currentIndex(),
              kFormatPage);
    // The logo has to go before the folder is tried, or OK would still have a bad logo to refuse.
    Text(kFormatPage, ids::kLogoPath)->clear();
    Text(kFilePage, ids::kPdfFolder)->setText(QString::fromStdString(temp.Host("missing")));
    Button(CTabSettingDialog::kIdOk)->click();
    // The list was not emptied since the logo's refusal, so the folder's message is the second
    // one.
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[1], "The PDF folder " + temp.Host("missing") + " does not exist. Choose a folder you can "
                           "write to.");
    // Checking the folder must not create it, and a refused OK must leave the stored path alone.
    EXPECT_FALSE(std::filesystem::exists(temp.Host("missing")));
    EXPECT_STRNE(presets[0].pdfFolder, temp.Host("missing").c_str());
    // A relative folder would be another folder from every working directory.
    refusals.clear();
    Text(kFilePage, ids::kPdfFolder)->setText(QStringLiteral("reports"));
    Button(CTabSettingDialog::kIdOk)->click();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "The PDF folder reports is not a full path (it must start with /). Choose a folder you "
                           "can write to.");
    EXPECT_STRNE(presets[0].pdfFolder, "reports");
    // With a good folder back in its box, the logo is the only value left to refuse in the loop.
    Text(kFilePage, ids::kPdfFolder)->setText(QString::fromStdString(temp.Host()));
    // A cut-off JPEG typed in: Apply and OK refuse it alike.
    for (const int32_t button : {CTabSettingDialog::kIdApply, CTabSettingDialog::kIdOk}) {
        refusals.clear();
        Text(kFormatPage, ids::kLogoPath)->setText(QString::fromStdString(temp.Host("cut off.jpg")));
        // Apply and OK can run one after the other in the same opening because a refusal leaves
        // the dialog open.
        Button(button)->click();
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0], "The logo file " + temp.Host("cut off.jpg") +
                                   " cannot be used: it is truncated: its picture data ends early.");
        EXPECT_STRNE(presets[0].logoPath, temp.Host("cut off.jpg").c_str());
    }
}

// ---- The dialog ----

TEST_F(TabSettingDialogTest, NoAutoDisplayBoxSetsTheFlagAtOnce)
{
    // The flag is 0, so the box opens ticked. The click unticks it and the flag turns to 1 while
    // the dialog is still open.
    autoDisplay = 0;
    Open();
    auto* box = Button(CTabSettingDialog::kIdNoAutoDisplay);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(autoDisplay, 1);
    // Cancel gives the flag back as the dialog opened with it; OK keeps it.
    Button(CTabSettingDialog::kIdCancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(autoDisplay, 0);
    // Cancel has put the flag back to 0, so the second opening starts as the first did and the
    // same click leads to 1 again.
    Open();
    Button(CTabSettingDialog::kIdNoAutoDisplay)->click();
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(autoDisplay, 1);
}

TEST_F(TabSettingDialogTest, SwitchingPresetsAfterAnEdit)
{
    CSettings::CopyJobText(presets[1].label, sizeof presets[1].label, "second");
    struct Case {
        QMessageBox::StandardButton answer;
        int32_t presetInUse;
        const char* firstLabel;
        QString shown;
        uint8_t modified;
    };
    // No drops the edit and switches, Yes stores it in the first preset and switches, Cancel stays
    // on the first preset with the edit still in the box and still unsaved.
    const Case cases[] = {
        {QMessageBox::No, 1, "", QStringLiteral("second"), 0},
        {QMessageBox::Yes, 1, "edited", QStringLiteral("second"), 0},
        {QMessageBox::Cancel, 0, "", QStringLiteral("edited"), 1},
    };
    for (const Case& c : cases) {
        // The Yes case leaves "edited" in the first preset and moves the index on, so both are
        // reset for each case.
        presets[0] = CSettings();
        currentPreset = 0;
        answer = c.answer;
        questions = 0;
        Open();
        Text(kJobPage, ids::kLabel)->setText(QStringLiteral("edited"));
        PresetList()->setCurrentIndex(1);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(currentPreset, c.presetInUse);
        // After Cancel the list must jump back to the first entry by itself, or it would show a
        // preset other than the one being edited.
        EXPECT_EQ(PresetList()->currentIndex(), c.presetInUse);
        EXPECT_STREQ(presets[0].label, c.firstLabel);
        EXPECT_EQ(Text(kJobPage, ids::kLabel)->text(), c.shown);
        EXPECT_EQ(dialog->Modified(), c.modified);
        EXPECT_EQ(Button(CTabSettingDialog::kIdApply)->isEnabled(), c.modified == 1);
        // Closes the dialog in each case, also where an edit is still pending, so that the next
        // case opens afresh.
        Button(CTabSettingDialog::kIdCancel)->click();
    }
}

// A switch without an edit asks nothing and changes the index at once. Only the way the dialog is
// closed decides whether the new index stays.
TEST_F(TabSettingDialogTest, PresetSwitchUndoneByCancelKeptByOk)
{
    Open();
    PresetList()->setCurrentIndex(1);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(currentPreset, 1);
    Button(CTabSettingDialog::kIdCancel)->click();
    EXPECT_EQ(currentPreset, 0);
    Open();
    PresetList()->setCurrentIndex(1);
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(currentPreset, 1);
}

// Runs through the actions that write before OK: Apply, a preset switch answered with Yes, Load
// and the auto display box. Cancel has to undo them together, in both presets, not only the last
// one.
TEST_F(TabSettingDialogTest, CancelRestoresEverythingTheDialogOpenedWith)
{
    CSettings::CopyJobText(presets[0].label, sizeof presets[0].label, "first");
    CSettings::CopyJobText(presets[1].label, sizeof presets[1].label, "second");
    presets[1].integrateReports = 1;
    CSettings::CopyPathText(presets[1].integratedFileName, sizeof presets[1].integratedFileName, "all");
    // The byte copies are taken before the dialog opens, since the presets themselves are changed
    // during the test.
    const std::vector<uint8_t> first = TabSettingTestBytes(presets[0]);
    const std::vector<uint8_t> second = TabSettingTestBytes(presets[1]);
    CSettings loaded;
    loaded.format = 1;
    const std::vector<uint8_t> loadedBytes = TabSettingTestBytes(loaded);
    const std::string path = temp.Host("other.bin");
    lumidoc::test::WriteShellHostFile(path, std::string(loadedBytes.begin(), loadedBytes.end()));
    dialog->chooseLoadFile = [&path](QWidget*) { return QString::fromStdString(path); };
    answer = QMessageBox::Yes;

    Open();
    Text(kJobPage, ids::kLabel)->setText(QStringLiteral("applied"));
    Button(CTabSettingDialog::kIdApply)->click();
    Button(CTabSettingDialog::kIdRestoreDefault)->click();
    // The first preset takes the defaults at this point, and presets[1] becomes the preset in use.
    // The load that follows therefore replaces presets[1].
    PresetList()->setCurrentIndex(1); // stores the defaults into preset 1 (answer Yes)
    Button(CTabSettingDialog::kIdLoad)->click();
    // Makes sure that the load really changed the second preset. Without it, the comparison after
    // Cancel could pass with nothing to undo.
    ASSERT_EQ(presets[1].format, 1);
    Button(CTabSettingDialog::kIdNoAutoDisplay)->click();
    Button(CTabSettingDialog::kIdCancel)->click();

    EXPECT_EQ(TabSettingTestBytes(presets[0]), first);
    EXPECT_EQ(TabSettingTestBytes(presets[1]), second);
    EXPECT_EQ(currentPreset, 0);
    EXPECT_EQ(autoDisplay, 1);
}

TEST_F(TabSettingDialogTest, BadPresetFileIsRefusedWithAMessageAndChangesNothing)
{
    CSettings good;
    const std::vector<uint8_t> record = TabSettingTestBytes(good);
    // Changes one byte of an otherwise good record, so a refusal can only come from that value and
    // not from the length.
    const auto withByte = [&record](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = record;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"ten bytes", std::vector<uint8_t>(10, 'x')},
        {"empty", {}},
        {"between the lengths", std::vector<uint8_t>(record.begin(), record.begin() + 500)},
        {"a picture", std::vector<uint8_t>(CSettings::kRecordSize, 0xFF)},
        {"2,000 bytes of zeros", std::vector<uint8_t>(2000, 0)},
        {"format 7", withByte(0, 7)},
        {"sort order 2", withByte(12, 2)},
        {"a section flag 2", withByte(355, 2)},
        {"the integrate flag 2", withByte(617, 2)},
        {"the logo flag 9", withByte(874, 9)},
    };
    // Values that differ from the defaults, so a refused load that reset the preset or the
    // controls would show up. Integration is on, and OK then needs a file name.
    presets[0].format = 1;
    presets[0].order = 2;
    presets[0].idPosition = 0;
    CSettings::CopyPathText(presets[0].logoPath, sizeof presets[0].logoPath, "/data/logo.bmp");
    presets[0].integrateReports = 1;
    CSettings::CopyPathText(presets[0].integratedFileName, sizeof presets[0].integratedFileName, "route 7");
    const std::vector<uint8_t> before = TabSettingTestBytes(presets[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message has to quote the bare file name: the quotation marks searched for below
        // stand directly around it, with no folder in between. The umlauts check that the name
        // passes through undamaged.
        const std::string path = temp.Host("Zürich Süd.bin");
        lumidoc::test::WriteShellHostFile(path, std::string(c.bytes.begin(), c.bytes.end()));
        // Both callbacks refer to variables of this round. The next round replaces them before it
        // clicks again, so they are not used after those variables are gone.
        dialog->chooseLoadFile = [&path](QWidget*) { return QString::fromStdString(path); };
        QStringList messages;
        dialog->reportLoadRefused = [&messages](QWidget*, const QString& text) { messages << text; };
        Open();
        Button(CTabSettingDialog::kIdLoad)->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().contains(QStringLiteral("\"Zürich Süd.bin\""))) << messages.front().toStdString();
        EXPECT_EQ(TabSettingTestBytes(presets[0]), before);
        EXPECT_EQ(List(kFormatPage, ids::kFormatList)->currentIndex(), 1);
        EXPECT_EQ(List(kFormatPage, ids::kOrderList)->currentIndex(), 2);
        EXPECT_EQ(Text(kFormatPage, ids::kLogoPath)->text(), QStringLiteral("/data/logo.bmp"));
        EXPECT_EQ(Text(kFilePage, ids::kIntegratedFileName)->text(), QStringLiteral("route 7"));
        EXPECT_EQ(dialog->Modified(), 0);
        // OK after the refused load writes the controls back, which would reveal a control that
        // had taken a value from the bad file.
        Button(CTabSettingDialog::kIdOk)->click();
        EXPECT_EQ(TabSettingTestBytes(presets[0]), before);
    }
}

// Default fills only the controls. The preset keeps its format and name until OK, so Cancel after
// it leaves both as they were.
TEST_F(TabSettingDialogTest, RestoreDefaultChangesThePresetOnlyOnOk)
{
    presets[0].format = 1;
    CSettings::CopyJobText(presets[0].name, sizeof presets[0].name, "kept");
    Open();
    Button(CTabSettingDialog::kIdRestoreDefault)->click();
    EXPECT_EQ(dialog->Modified(), 1);
    Button(CTabSettingDialog::kIdCancel)->click();
    EXPECT_EQ(presets[0].format, 1);
    EXPECT_STREQ(presets[0].name, "kept");

    Open();
    Button(CTabSettingDialog::kIdRestoreDefault)->click();
    Button(CTabSettingDialog::kIdOk)->click();
    // The defaults, with every column stored as 1 by the one-trace format.
    CSettings defaults;
    std::memset(defaults.eventColumns, 1, sizeof defaults.eventColumns);
    defaults.sectionIorColumn = 1;
    EXPECT_EQ(TabSettingTestBytes(presets[0]), TabSettingTestBytes(defaults));
}

// Save does more than write the file: it also stores the edit in the preset in use and ends the
// modified state, as Apply does.
TEST_F(TabSettingDialogTest, SaveWritesTheEditedValues)
{
    const std::string path = temp.Host("mine.bin");
    dialog->chooseSaveFile = [&path](QWidget*) { return QString::fromStdString(path); };
    Open();
    Text(kJobPage, ids::kCableId)->setText(QStringLiteral("C-17"));
    Button(CTabSettingDialog::kIdSave)->click();
    EXPECT_EQ(dialog->Modified(), 0);
    EXPECT_FALSE(Button(CTabSettingDialog::kIdApply)->isEnabled());
    EXPECT_STREQ(presets[0].cableId, "C-17");
    // The file holds exactly one record and nothing around it. The size is checked before the file
    // is read back.
    ASSERT_EQ(std::filesystem::file_size(path), CSettings::kRecordSize);
    CSettings saved;
    ASSERT_TRUE(ReadPresetHostFile(path, saved));
    EXPECT_STREQ(saved.cableId, "C-17");
}

TEST_F(TabSettingDialogTest, LoadReplacesThePresetInUseAtOnce)
{
    CSettings source;
    // The label is filled to its last byte. Loading has to end it, so the text comes out one
    // character shorter than the field, and reading it stays within the field.
    std::memset(source.label, 'X', sizeof source.label); // no terminator in the file
    std::vector<uint8_t> bytes = TabSettingTestBytes(source);
    // A short record, ending before the integration settings, is still accepted. What it lacks
    // must come from the defaults and not from the preset being replaced.
    bytes.resize(CSettings::kSizeBeforeIntegrate);
    const std::string path = temp.Host("short.bin");
    lumidoc::test::WriteShellHostFile(path, std::string(bytes.begin(), bytes.end()));
    dialog->chooseLoadFile = [&path](QWidget*) { return QString::fromStdString(path); };

    // Both values are the opposite of the defaults, so values left over from the old preset would
    // be noticed.
    presets[1].integrateReports = 1;
    presets[1].useMakerLogo = 0;
    currentPreset = 1;
    Open();
    Button(CTabSettingDialog::kIdLoad)->click();
    // Read before OK: a load writes to the preset straight away and still counts as a
    // modification, so Apply stays enabled.
    EXPECT_EQ(presets[1].integrateReports, 0);
    EXPECT_EQ(presets[1].useMakerLogo, 1);
    EXPECT_EQ(std::strlen(presets[1].label), sizeof presets[1].label - 1);
    EXPECT_EQ(dialog->Modified(), 1);
    EXPECT_TRUE(Button(CTabSettingDialog::kIdApply)->isEnabled());
    EXPECT_TRUE(Box(kFormatPage, ids::kUseMakerLogo)->isChecked());
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_EQ(presets[1].integrateReports, 0);

    // A file that cannot be opened changes nothing.
    dialog->chooseLoadFile = [this](QWidget*) { return QString::fromStdString(temp.Host("missing.bin")); };
    // Set to 1 again because the load above left 0, the default, which could not be told from an
    // accidental reset.
    presets[1].integrateReports = 1;
    Open();
    Button(CTabSettingDialog::kIdLoad)->click();
    EXPECT_EQ(presets[1].integrateReports, 1);
    EXPECT_EQ(dialog->Modified(), 0);
}

// Follows the state and the button together through opening, an edit and Apply. Apply stores the
// text in the preset and disables itself again.
TEST_F(TabSettingDialogTest, ApplyIsEnabledExactlyWhileModified)
{
    Open();
    auto* apply = Button(CTabSettingDialog::kIdApply);
    EXPECT_EQ(dialog->Modified(), 0);
    EXPECT_FALSE(apply->isEnabled());
    Text(kFilePage, ids::kIntegratedFileName)->setText(QStringLiteral("all"));
    EXPECT_EQ(dialog->Modified(), 1);
    EXPECT_TRUE(apply->isEnabled());
    apply->click();
    EXPECT_EQ(dialog->Modified(), 0);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_STREQ(presets[0].integratedFileName, "all");
}

TEST_F(TabSettingDialogTest, TitlesComeFromTheCatalogue)
{
    Open();
    auto* tabs = qobject_cast<QTabWidget*>(dialog->DialogControl(CTabSettingDialog::kIdTabs));
    const QStringList titles = {QStringLiteral("Report Format"), QStringLiteral("Job Information"),
                                QStringLiteral("Event List"), QStringLiteral("Page Layout"), QStringLiteral("File")};
    // The titles are listed in the order of the page values, so this also pins down which page
    // stands at which index.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs->tabText(i), titles[i]);
    }
    EXPECT_EQ(Button(CTabSettingDialog::kIdRestoreDefault)->text(), QStringLiteral("Default"));
    EXPECT_EQ(Button(CTabSettingDialog::kIdSave)->text(), QStringLiteral("Save..."));
    EXPECT_EQ(Button(CTabSettingDialog::kIdLoad)->text(), QStringLiteral("Load..."));
    EXPECT_EQ(Section(10)->text(), QStringLiteral("(10) Pass Fail Judgement Conditions"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
}

// ---- The preview ----

std::vector<std::string> TabSettingTestLabels(const CPdfReportPreview& preview)
{
    std::vector<std::string> labels;
    for (const PreviewBox& box : preview.Boxes()) {
        labels.push_back(box.label);
    }
    return labels;
}

TEST_F(TabSettingDialogTest, PreviewFollowsThePages)
{
    Open();
    ASSERT_NE(dialog->Preview(), nullptr);
    const CPdfReportPreview& preview = *dialog->Preview();
    // (3) and (9) are absent because those sections are not ticked in a default preset.
    EXPECT_EQ(TabSettingTestLabels(preview),
              (std::vector<std::string>{"(1)", "(2)", "(4)", "(5)", "(6)", "(7)", "(8)", "(10)", "(11)"}));
    EXPECT_EQ(preview.Boxes().back().bottom, preview.Image().height());

    Section(8)->click();
    // The preview is asked for again after each change, not read through the reference taken at
    // the start. Only (8) is gone, the order of the others is unchanged.
    EXPECT_EQ(TabSettingTestLabels(*dialog->Preview()),
              (std::vector<std::string>{"(1)", "(2)", "(4)", "(5)", "(6)", "(7)", "(10)", "(11)"}));

    List(kFormatPage, ids::kFormatList)->setCurrentIndex(1);
    EXPECT_EQ(dialog->Preview()->Boxes().front().label, "(1)");
    EXPECT_EQ(dialog->Preview()->Boxes()[1].label, "(2)");
    EXPECT_EQ(dialog->Preview()->Boxes()[2].label, "(2)"); // one per column

    for (int n = 1; n <= 11; ++n) {
        // Section 5 switches 6 and 8 off and disables them on its way, so what is ticked and
        // enabled has to be looked up afresh for each box.
        if (Section(n)->isChecked() && Section(n)->isEnabled()) {
            Section(n)->click();
        }
    }
    EXPECT_TRUE(dialog->Preview()->Boxes().empty());
    const QImage& image = dialog->Preview()->Image();
    // With no boxes the picture must be blank. The corner lies on the outline of (1) in the
    // default layout, so a leftover drawing would show there.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));

    // A closed dialog builds a new preview at its next opening.
    Button(CTabSettingDialog::kIdCancel)->click();
    // Closing drops the preview, so a pointer or reference to it must not be kept beyond that
    // point.
    EXPECT_EQ(dialog->Preview(), nullptr);
}

// Every box's four sides are drawn inside the picture, the right and the
// bottom side too where a box reaches the frame's edge.
TEST_F(TabSettingDialogTest, PreviewDrawsEveryBoxWholeInsideItsPicture)
{
    const struct {
        int format;
        bool everySection;
    } cases[] = {{0, false}, {1, false}, {0, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.everySection ? ", every section" : ""));
        Open();
        List(kFormatPage, ids::kFormatList)->setCurrentIndex(c.format);
        // A section box is enabled once the one it depends on is ticked.
        for (int pass = 0; c.everySection && pass < 2; ++pass) {
            for (int n = 1; n <= 11; ++n) {
                if (!Section(n)->isChecked() && Section(n)->isEnabled()) {
                    Section(n)->click();
                }
            }
        }
        const CPdfReportPreview& preview = *dialog->Preview();
        const QImage& image = preview.Image();
        ASSERT_FALSE(preview.Boxes().empty());
        // The first box reaches the right edge and the last one the bottom edge, which are the
        // places where an outline could fall outside the picture.
        EXPECT_EQ(preview.Boxes().front().right, image.width());
        EXPECT_EQ(preview.Boxes().back().bottom, image.height());
        for (const PreviewBox& box : preview.Boxes()) {
            SCOPED_TRACE(box.label);
            const int middleX = (box.left + box.right) / 2;
            const int middleY = (box.top + box.bottom) / 2;
            EXPECT_EQ(image.pixelColor(box.left, middleY), QColor(Qt::black));
            // Right and bottom are the first pixel after the box, so its last line is one before:
            // a box ending at 100 has its right side at 99.
            EXPECT_EQ(image.pixelColor(box.right - 1, middleY), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(middleX, box.top), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(middleX, box.bottom - 1), QColor(Qt::black));
        }
        // Closes without storing, so the next case starts from the untouched default preset again.
        dialog->reject();
    }
}

TEST_F(TabSettingDialogTest, ImageOfTheDefaultDialogForReview)
{
    Open();
    dialog->show();
    // The offscreen platform draws into memory, so the grab works without a display.
    const QImage picture = dialog->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Left beside the test program for review.
    EXPECT_TRUE(picture.save(QStringLiteral("TabSettingDialog-default.png")));

    const QImage& preview = dialog->Preview()->Image();
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::black)); // the outline of (1)
    dialog->hide();
}

TEST_F(TabSettingDialogTest, JapaneseRunShowsTheJapaneseTexts)
{
    const std::string home = temp.Host("home");
    // The home folder has to be set, and its SYSTEM.INI written, before the application object is
    // created, which takes its language from there: HJ gives number 0.
    setenv("LUMIDOC_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home);
    lumidoc::test::WriteShellHostFile(home + "/SYSTEM.INI", "[SPEC]\r\nLANGUAGE=HJ\r\n");
    CLumidocApp app;
    ASSERT_EQ(app.GetLanguageNumber(), 0);

    // The language's screen texts, with Japanese texts for a few ids.
    const char* const* base = lumidoc::messages::GetScreenTextTable(0);
    // A copy of the table, so replacing a few texts does not touch the shared one. The first id is
    // 2000, so the text with the id 3990 is at index 1990.
    std::vector<const char*> texts(base, base + lumidoc::messages::kScreenTextCount);
    texts[3990 - 2000] = "レポート形式";
    texts[3231 - 2000] = "現在 (CC)";
    texts[2759 - 2000] = "保存";
    lumidoc::test::UseDisplayLanguage(app.GetLanguageNumber(), texts.data());
    // A preset may hold text in the code page of the display language. The box shows it decoded,
    // while a text stored by OK is UTF-8, as the last check of this test shows.
    CSettings::CopyJobText(presets[0].label, sizeof presets[0].label, "\x93\xFA\x96\x7B"); // Shift_JIS "日本"

    Open();
    auto* tabs = qobject_cast<QTabWidget*>(dialog->DialogControl(CTabSettingDialog::kIdTabs));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("レポート形式"));
    EXPECT_EQ(qobject_cast<QLabel*>(Control(kFormatPage, 1051))->text(), QStringLiteral("レポート形式"));
    // The table holds only the word. The dots of the button come from the dialog.
    EXPECT_EQ(Button(CTabSettingDialog::kIdSave)->text(), QStringLiteral("保存..."));
    EXPECT_EQ(List(kJobPage, ids::kCurrentDataFlagList)->itemText(0), QStringLiteral("現在 (CC)"));
    EXPECT_EQ(Text(kJobPage, ids::kLabel)->text(), QStringLiteral("日本"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Job Information")); // no Japanese text for it

    Text(kJobPage, ids::kLabel)->setText(QStringLiteral("日本語"));
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_STREQ(presets[0].label, "日本語"); // kept as entered, whatever the language
    // The registry was given a pointer into the local table, so it is filled from the built-in one
    // again before that table goes out of scope.
    lumidoc::test::UseDisplayLanguage(1);
}

// Stored job texts are UTF-8 and must be recognized as such in any display language. The two bytes
// of ü, C3 BC, are also two valid half-width katakana in Shift_JIS, so reading them by the code
// page would garble the label.
TEST_F(TabSettingDialogTest, AccentedLabelSurvivesJapaneseAndBack)
{
    Open();
    Text(kJobPage, ids::kLabel)->setText(QStringLiteral("Zürich Süd"));
    Text(kJobPage, ids::kName)->setText(QStringLiteral("測定"));
    Button(CTabSettingDialog::kIdOk)->click();
    const std::string path = temp.Host("setting1.dat");
    for (int32_t language : {0, 1}) {
        SCOPED_TRACE(language);
        // The next start in the language reads the preset file of the last.
        ASSERT_TRUE(WritePresetHostFile(path, presets[0]));
        lumidoc::test::UseDisplayLanguage(language);
        // Emptied before reading, so the texts can come only from the file. The second round
        // writes what OK stored in the Japanese round, which makes it a full way there and back.
        presets[0] = CSettings();
        ASSERT_TRUE(ReadPresetHostFile(path, presets[0]));
        Open();
        EXPECT_EQ(Text(kJobPage, ids::kLabel)->text(), QStringLiteral("Zürich Süd"));
        EXPECT_EQ(Text(kJobPage, ids::kName)->text(), QStringLiteral("測定"));
        Button(CTabSettingDialog::kIdOk)->click();
        EXPECT_STREQ(presets[0].label, "Zürich Süd");
        EXPECT_STREQ(presets[0].name, "測定");
    }
}

} // namespace

namespace {

// Reports integrated under no name (or a name with a folder in it) are
// refused in the dialog, which stays open on the File page.
TEST_F(TabSettingDialogTest, AnIntegratedReportNeedsAPlainName)
{
    // Hides the fixture's list of the same name, and the callback below sends the dialog's
    // refusals here instead.
    std::vector<QString> refusals;
    dialog->showRefusal = [&refusals](QWidget*, const QString& text) { refusals.push_back(text); };
    presets[0].integrateReports = 1;
    CSettings::CopyJobText(presets[0].integratedFileName, sizeof presets[0].integratedFileName, "kept");
    Open();
    // The checks below tell an open dialog from a closed one by its visibility, so here it has to
    // be shown.
    dialog->show();
    for (const char* name : {"", "  ", "../up", "a/b"}) {
        Text(kFilePage, ids::kIntegratedFileName)->setText(QString::fromUtf8(name));
        Button(CTabSettingDialog::kIdOk)->click();
        EXPECT_TRUE(dialog->isVisible()) << '"' << name << '"';
        EXPECT_STREQ(presets[0].integratedFileName, "kept") << '"' << name << '"';
        Button(CTabSettingDialog::kIdApply)->click();
        EXPECT_STREQ(presets[0].integratedFileName, "kept") << '"' << name << '"';
    }
    // Four names, each refused once by OK and once by Apply, make eight.
    EXPECT_EQ(refusals.size(), 8u);
    EXPECT_EQ(dialog->findChild<QTabWidget*>()->currentIndex(), kFilePage);

    // Without integration the name is not used: an empty one is stored.
    Box(kFilePage, ids::kIntegrateReports)->click();
    Text(kFilePage, ids::kIntegratedFileName)->setText(QString());
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(presets[0].integrateReports, 0);
    EXPECT_EQ(refusals.size(), 8u);

    Open();
    dialog->show();
    // The last OK stored integration as off, so this click ticks the box again, and the plain name
    // with a space in it is accepted.
    Box(kFilePage, ids::kIntegrateReports)->click();
    Text(kFilePage, ids::kIntegratedFileName)->setText(QStringLiteral("Route 7"));
    Button(CTabSettingDialog::kIdOk)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(presets[0].integrateReports, 1);
    EXPECT_STREQ(presets[0].integratedFileName, "Route 7");
}

} // namespace
