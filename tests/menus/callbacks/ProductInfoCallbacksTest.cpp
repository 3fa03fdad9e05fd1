/*
 * Checks the product information callbacks, which fill a character buffer for each row, along with
 * the service mode switchers and the saving of the screen picture. Stored texts and flags come
 * from the settings store, while unit, module, driver and file calls go through an installed
 * source object, replaced here by a fake. The fake is a fixture member, so it is installed before
 * SetUp runs and removed after TearDown. Tests change one input at a time and read the rows again,
 * since the callbacks look up their data on every call.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "platform/util/DirectoryTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

// The unit, module, drivers and File gram the test sets; file operations
// are recorded in order.
class FakeProductInfoSource : public IProductInfoSource {
public:
    // The installed source is a bare pointer to this object, so the destructor has to withdraw it
    // or callbacks would reach a dead object.
    FakeProductInfoSource() { InstallProductInfoSource(this); }
    ~FakeProductInfoSource() override { InstallProductInfoSource(nullptr); }
    // A copy would withdraw the installed source when destroyed, although the original was still
    // in use, so copying is ruled out.
    FakeProductInfoSource(const FakeProductInfoSource&) = delete;
    FakeProductInfoSource& operator=(const FakeProductInfoSource&) = delete;

    bool IsOtdrUnitPresent() override { return unitPresent; }
    int32_t GetOtdrUnitType() override { return unitType; }
    bool IsOptionModulePresent() override { return modulePresent; }
    void GetOptionModuleFirmware(char* buffer, size_t size) override
    {
        // The text is cut to the caller's buffer and terminated, as long as size is not zero.
        std::snprintf(buffer, size, "%s", firmware.c_str());
    }
    void GetOptionModuleBuildDate(char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "%s", buildDate.c_str());
    }
    // The value is filled in even when the result reports a failure, which lets a test show that
    // the callback goes by the result and not by the value.
    int32_t ReadBoardVersion(int32_t* value) override
    {
        *value = boardValue;
        return boardResult;
    }
    int32_t ReadUnitHardwareVersion(int32_t* value) override
    {
        *value = unitVersion;
        return 0;
    }
    void DeleteFile(const char* path) override { operations.push_back("delete " + std::string(path)); }
    void SaveScreenImage(const char* path, int32_t kind) override
    {
        operations.push_back("save " + std::to_string(kind) + " " + path);
    }

    // The defaults describe a fitted unit and module whose reads succeed, so a test sets only the
    // field it is about.
    bool unitPresent = true;
    int32_t unitType = 8;
    bool modulePresent = true;
    std::string firmware = "1.05";
    std::string buildDate = "2026/03/01";
    int32_t boardValue = 0;
    int32_t boardResult = 0;
    int32_t unitVersion = 0;
    std::vector<std::string> operations;
};

using ProductTextCallback = int32_t (*)(char*);

class ProductInfoCallbacksTest : public CallbackTest {
protected:
    static std::string Text(ProductTextCallback callback) { return callback_test::CallbackText(callback); }
    // System 34 is one of two flags that open the service rows; System 0 opens them as well, as
    // ServiceRowsNeedServiceInformation shows.
    void EnableServiceInformation() { store.Set(kAreaSystem, 34, 1); }

    FakeProductInfoSource source;
};

TEST_F(ProductInfoCallbacksTest, SettingTextsFillTheirBoxes)
{
    struct Case {
        ProductTextCallback callback;
        int32_t area;
        int32_t function;
    };
    const Case cases[] = {
        {GetProductModelText, kAreaSystem, 9},           {GetProductSerialText, kAreaSystem, 10},
        {GetProductSuffixText, kAreaSystem, 2},          {GetMacAddressText, kAreaSystem, 30},
        {GetOtdrUnitModelText, kAreaCalibrateOTDR, 174}, {GetOtdrUnitSerialText, kAreaCalibrateOTDR, 175},
        {GetOtdrUnitSuffixText, kAreaCalibrateOTDR, 176}, {GetOptionModelText, kAreaCalibratePowerMeter, 102},
        {GetOptionSerialText, kAreaCalibratePowerMeter, 103}, {GetOptionSuffixText, kAreaCalibratePowerMeter, 111},
        {GetFirmwareVersionText, kAreaSystem, 4},        {GetFirmwareDateText, kAreaSystem, 5},
    };
    for (const Case& c : cases) {
        // The text carries its own area and function, for instance "value 11/176", so a callback
        // that reads a neighbouring setting fails with a text that names the wrong one.
        const std::string value = "value " + std::to_string(c.area) + "/" + std::to_string(c.function);
        store.SetText(c.area, c.function, value);
        EXPECT_EQ(Text(c.callback), value);
    }
    // The suffix is the text of CalibrateOTDR 176 alone.
    store.Set(kAreaCalibrateOTDR, 177, 1);
    store.Set(kAreaCalibrateOTDR, 178, 1);
    EXPECT_EQ(Text(GetOtdrUnitSuffixText), "value 11/176");
}

// The board value and the FPGA word are set before any flag is, so the empty rows in the first
// loop come from the missing service flag and not from missing data.
TEST_F(ProductInfoCallbacksTest, ServiceRowsNeedServiceInformation)
{
    store.Set(kAreaSystem, 32, 0x0123);
    source.boardValue = 17;
    const ProductTextCallback serviceRows[] = {
        GetBoardVersionLabel,  GetBoardVersionText,    GetFpgaVersionLabel,    GetFpgaVersionText,
        GetOtdrUnitFpgaLabel,  GetOtdrUnitFpgaText,    GetOptionFirmwareLabel, GetOptionFirmwareText,
        GetOptionBuildDateLabel, GetOptionBuildDateText,
    };
    for (ProductTextCallback callback : serviceRows) {
        EXPECT_EQ(Text(callback), "");
    }
    EXPECT_EQ(IsNotServiceMode(), 1);
    EXPECT_EQ(SelectByServiceMode(), 0);

    // Either the service mode or the maker flag opens them.
    for (int32_t function : {0, 34}) {
        SCOPED_TRACE(function);
        // Both flags are cleared before one is set, so the second pass proves that System 34 opens
        // the rows without System 0 left over from the first.
        store.Set(kAreaSystem, 0, 0);
        store.Set(kAreaSystem, 34, 0);
        store.Set(kAreaSystem, function, 1);
        EXPECT_EQ(Text(GetBoardVersionLabel), "Board Ver.");
        EXPECT_EQ(Text(GetBoardVersionText), "17");
        EXPECT_EQ(Text(GetFpgaVersionLabel), "FPGA Ver.");
        EXPECT_EQ(Text(GetOtdrUnitFpgaLabel), "FPGA Ver.");
        EXPECT_EQ(Text(GetOptionFirmwareLabel), "FW Ver.");
        EXPECT_EQ(Text(GetOptionFirmwareText), "1.05");
        EXPECT_EQ(Text(GetOptionBuildDateLabel), "Build Date");
        EXPECT_EQ(Text(GetOptionBuildDateText), "2026/03/01");
        EXPECT_EQ(IsNotServiceMode(), 0);
        EXPECT_EQ(SelectByServiceMode(), 1);
        // Only the service mode itself sets the third switcher.
        EXPECT_EQ(IsSystemFunction0Set(), function == 0 ? 1 : 0);
    }
}

TEST_F(ProductInfoCallbacksTest, VersionWordsShowTheirTwoBytesInHex)
{
    EnableServiceInformation();
    struct Case {
        int32_t word;
        const char* text;
    };
    // Only the low 16 bits count: the upper byte is printed in hex without padding, the lower one
    // with two digits. 0x0123 gives "1.23", 0x1A05 gives "1a.05", and 0x7F0000FF loses its upper
    // half and gives "0.ff".
    const Case cases[] = {{0x0123, "1.23"}, {0x1A05, "1a.05"}, {0x7F0000FF, "0.ff"}};
    for (const Case& c : cases) {
        store.Set(kAreaSystem, 32, c.word);
        // The same word is fed to both sources, the stored setting for the main FPGA and the
        // driver read for the unit, because the two rows must format alike.
        source.unitVersion = c.word;
        EXPECT_EQ(Text(GetFpgaVersionText), c.text);
        EXPECT_EQ(Text(GetOtdrUnitFpgaText), c.text);
    }
    // Without a unit the row is blank even though service information is on and the fake would
    // still deliver a version.
    source.unitPresent = false;
    EXPECT_EQ(Text(GetOtdrUnitFpgaText), "");
}

// The driver delivers 42 but returns -1, and the row shows "-1", so a value from a failed read
// never reaches the screen.
TEST_F(ProductInfoCallbacksTest, FailingBoardDriverShowsMinusOne)
{
    EnableServiceInformation();
    source.boardValue = 42;
    source.boardResult = -1;
    EXPECT_EQ(Text(GetBoardVersionText), "-1");
}

TEST_F(ProductInfoCallbacksTest, WavelengthLinesFollowTheUnitType)
{
    const ProductTextCallback lines[] = {GetOtdrWavelengthText0, GetOtdrWavelengthText1, GetOtdrWavelengthText2,
                                         GetOtdrWavelengthText3};
    struct Case {
        bool present;
        int32_t type;
        std::vector<std::string> texts;
    };
    // The unit type selects the list, and lines beyond its end are blank: type 1 fills two lines,
    // type 11 all four, type 0 none. The last row repeats type 11 with no unit present, to show
    // that presence is checked as well as type.
    const Case cases[] = {
        {true, 1, {"1310nm", "1550nm", "", ""}},
        {true, 11, {"1310nm", "1240nm", "1550nm", "1625nm"}},
        {true, 9, {"850nm", "1300nm", "", ""}},
        {true, 0, {"", "", "", ""}},
        {false, 11, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        source.unitPresent = c.present;
        source.unitType = c.type;
        for (size_t line = 0; line < 4; ++line) {
            EXPECT_EQ(Text(lines[line]), c.texts[line]) << line;
        }
    }
}

// A label is blank until its own setting holds a text, so an instrument without an option shows no
// headings beside empty values.
TEST_F(ProductInfoCallbacksTest, OptionLabelsShowOnlyBesideAValue)
{
    const ProductTextCallback labels[] = {GetOptionModelLabel, GetOptionSerialLabel, GetOptionSuffixLabel};
    for (ProductTextCallback label : labels) {
        EXPECT_EQ(Text(label), "");
    }
    store.SetText(kAreaCalibratePowerMeter, 102, "OPM-1");
    store.SetText(kAreaCalibratePowerMeter, 103, "A123");
    store.SetText(kAreaCalibratePowerMeter, 111, "-01");
    EXPECT_EQ(Text(GetOptionModelLabel), "Model Name");
    EXPECT_EQ(Text(GetOptionSerialLabel), "Serial Number");
    EXPECT_EQ(Text(GetOptionSuffixLabel), "Suffix Code");
}

TEST_F(ProductInfoCallbacksTest, PowerMeterTypeRowsNeedTheModule)
{
    struct Case {
        int32_t type;
        const char* text;
    };
    // Only types 1 and 2 have names; 0 and 3 test the values just outside that range, which give
    // "Invalid" and not a blank row.
    const Case cases[] = {{1, "Standard OPM"}, {2, "High Power OPM"}, {0, "Invalid"}, {3, "Invalid"}};
    for (const Case& c : cases) {
        store.Set(kAreaCalibratePowerMeter, 0, c.type);
        EXPECT_EQ(Text(GetPowerMeterTypeLabel), "Power Meter Type");
        EXPECT_EQ(Text(GetPowerMeterTypeText), c.text);
    }
    // The store still holds type 3 here, so the blank label and text come from the missing module
    // alone.
    source.modulePresent = false;
    EXPECT_EQ(Text(GetPowerMeterTypeLabel), "");
    EXPECT_EQ(Text(GetPowerMeterTypeText), "");
}

TEST_F(ProductInfoCallbacksTest, ScreenImageSaveMakesTheFolderThenReplacesThePicture)
{
    lumidoc::util::test::TempFolder folder;
    // The data folder setting outlives this test, so its old value is copied before the temporary
    // folder replaces it and is put back at the end.
    const std::string previous = lumidoc::util::GetDataFolder();
    const std::string data = folder.Path("DATA");
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, data.c_str());

    // Saving twice covers both situations: the first call has to create the ProductInfo folder,
    // the second finds it there and must still delete and save.
    SaveProductInfoScreen();
    SaveProductInfoScreen();

    EXPECT_TRUE(std::filesystem::is_directory(folder.Host("DATA/ProductInfo")));
    // The recorded operations carry the path with backslashes as the callback builds it, while the
    // directory check above needs the host form of the same place.
    const std::string picture = data + "\\ProductInfo\\SystemInfo.bmp";
    const std::vector<std::string> once = {"delete " + picture, "save 6 " + picture};
    // The whole list is compared, so the delete has to come before the save in each round and no
    // extra file operation may appear.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(source.operations, twice);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, previous.c_str());
}

} // namespace
