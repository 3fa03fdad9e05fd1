/*
 * Checks how the wavelength values of a SOR file image are taken into the acquisition settings and
 * the trace slots. A test changes the prepared image, calls Load and reads the list, settings or
 * slots back. Values are taken only if the setting mode was requested beforehand and the trace
 * index is -1; otherwise the load still succeeds and changes none of the checked values. A file
 * with one wavelength fills the first list entry and the single values, while a file with a
 * wavelength list spreads its values over the slots.
 */
#include "fileio/translate/Translate.h"

#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using translatetest::MakeTraceFile;
using translatetest::TranslateSettings;

// Marks an unused list entry. It is distinct from 0, which stands for a wavelength the unit does
// not offer.
constexpr uint16_t kNoEntry = 65535;
constexpr int32_t kMainTraceLoad = -1;
// Wavelength codes of 1310 and 1550 nm, the two unit type 1 offers.
constexpr uint16_t k1310 = 3;
constexpr uint16_t k1550 = 5;

// One entry of the file's wavelength list. The backscatter is positive here and negative once
// loaded (50000 becomes -50000); threshold4 arrives as the section loss threshold of a slot and
// threshold5 as its total loss threshold.
struct Wavelength {
    uint16_t nm;
    int32_t groupIndex;
    uint16_t backscatter;
    int32_t threshold4;
    int32_t threshold5;
};

class TranslateSettingsLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.unitSpec.SetUnitType(1); // offers 1310 and 1550 nm
        // 9 is none of the values a load is expected to write (3, 5, 0 or 65535), so an entry
        // still at 9 was not touched.
        for (uint16_t i = 0; i < 4; ++i) {
            settings.Acquisition().SetFunction85(i, 9, 0);
        }
    }

    void EnterSettingMode() { settings.Acquisition().SetAllWavelengthsRequest(1); }

    // Turns the image into a file with a wavelength list. A test that does not call this loads a
    // single-wavelength file.
    void SetWavelengths(std::initializer_list<Wavelength> list)
    {
        CSorQuentaraSpecialMultiAcquisitionParametersBlock& multi =
            *file->GetSpecialBlock()->GetMultiAcquisitionParametersBlock();
        multi.SetWavelengthCount(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (const Wavelength& w : list) {
            multi.SetWavelength(i, w.nm);
            multi.SetGroupIndex(i, w.groupIndex);
            multi.SetBackscatterCoefficient(i, w.backscatter);
            multi.SetEventTableThreshold4(i, w.threshold4);
            multi.SetEventTableThreshold5(i, w.threshold5);
            ++i;
        }
    }

    std::array<uint16_t, 4> List()
    {
        std::array<uint16_t, 4> list{};
        for (uint16_t i = 0; i < 4; ++i) {
            list[i] = settings.Acquisition().GetWavelengthListEntry(i);
        }
        return list;
    }

    bool Load(int32_t traceIndex = kMainTraceLoad)
    {
        return translate.LoadSettingsFromFile(file.get(), &settings.Gram(), traceIndex);
    }

    CTranslate translate;
    // The nominal wavelength of this image is 1310 nm, which is why an unchanged file gives k1310.
    std::unique_ptr<CSorVer2> file = MakeTraceFile();
    TranslateSettings settings;
};

// Each condition is broken on its own: first no setting mode with index -1, then setting mode with
// index 0.
TEST_F(TranslateSettingsLoadTest, NothingIsTakenOutsideTheSettingModeOrForAGivenSlot)
{
    ASSERT_TRUE(Load());
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{9, 9, 9, 9}));
    EnterSettingMode();
    ASSERT_TRUE(Load(0));
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{9, 9, 9, 9}));
    EXPECT_EQ(settings.Acquisition().groupIndex0, 0);
}

TEST_F(TranslateSettingsLoadTest, SingleWavelengthFileSetsTheFirstListEntry)
{
    EnterSettingMode();
    file->GetFixedParametersBlock()->SetGroupIndex(146700);
    CSorQuentaraSpecialAnalysisParametersBlock& analysis = *file->GetSpecialBlock()->GetAnalysisParametersBlock();
    analysis.SetBackscatterCoefficient(55000);
    analysis.SetEventTableThreshold4(30);
    analysis.SetEventTableThreshold5(2000);
    ASSERT_TRUE(Load());
    // The three entries after the first go from 9 to 65535: a load replaces the whole list.
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{k1310, kNoEntry, kNoEntry, kNoEntry}));
    EXPECT_EQ(settings.Acquisition().groupIndex0, 146700);
    EXPECT_EQ(settings.Acquisition().backscatter0, -55000);
    EXPECT_EQ(settings.Analysis().threshold4, 30);
    EXPECT_EQ(settings.Analysis().threshold5, 2000);

    // A wavelength the unit does not offer gives code 0.
    file->GetGeneralParametersBlock()->SetNominalWavelength(1625);
    ASSERT_TRUE(Load());
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{0, kNoEntry, kNoEntry, kNoEntry}));
}

TEST_F(TranslateSettingsLoadTest, EachWavelengthGoesToItsOwnSlot)
{
    EnterSettingMode();
    // Slot 0 holds a 1550 nm trace; the others are empty.
    CWaveform& held = *settings.Slot(0).trace;
    held.SetWavelength(1550);
    held.SetDataPoint(0, 1000);
    // 1310 comes first in the file although slot 0 holds 1550, so handing out slots by file order
    // would fail. 1550 goes to slot 0, which has that wavelength, and 1310 to slot 1, the first
    // empty one.
    SetWavelengths({{1310, 146800, 50000, 50, 3000}, {1550, 146900, 52000, 60, 4000}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{k1310, k1550, kNoEntry, kNoEntry}));

    struct Expected {
        int32_t slot;
        int32_t groupIndex;
        int32_t backscatter;
        int32_t section;
        int32_t total;
    };
    for (const Expected& e : {Expected{1, 146800, -50000, 50, 3000}, Expected{0, 146900, -52000, 60, 4000}}) {
        SCOPED_TRACE(e.slot);
        EXPECT_EQ(settings.Slot(e.slot).trace->GetGroupIndex(), e.groupIndex);
        EXPECT_EQ(settings.Slot(e.slot).trace->GetBackscatterCoefficient(), e.backscatter);
        EXPECT_EQ(settings.Slot(e.slot).events.GetSectionLossThreshold(), e.section);
        EXPECT_EQ(settings.Slot(e.slot).events.GetTotalLossThreshold(), e.total);
    }
    // Slot 2 is empty too, but a wavelength goes to one slot and not to every empty one.
    EXPECT_NE(settings.Slot(2).trace->GetGroupIndex(), 146800);
    // The single-wavelength values are not touched.
    EXPECT_EQ(settings.Acquisition().groupIndex0, 0);
}

TEST_F(TranslateSettingsLoadTest, AnUnofferedFirstOrSecondWavelengthEndsTheList)
{
    EnterSettingMode();
    SetWavelengths({{850, 146000, 50000, 50, 3000}, {1310, 146100, 50000, 50, 3000}});
    ASSERT_TRUE(Load());
    // 1310 in second place is offered, yet it is not taken once the first entry has given 0.
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{0, kNoEntry, kNoEntry, kNoEntry}));

    SetWavelengths({{1310, 146000, 50000, 50, 3000},
                    {850, 146100, 50000, 50, 3000},
                    {1550, 146200, 50000, 50, 3000}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{k1310, 0, kNoEntry, kNoEntry}));

    // From the third entry on an unoffered wavelength does not end the list.
    SetWavelengths({{1310, 146000, 50000, 50, 3000},
                    {1550, 146100, 50000, 50, 3000},
                    {850, 146200, 50000, 50, 3000},
                    {1550, 146300, 50000, 50, 3000}});
    ASSERT_TRUE(Load());
    // The repeated 1550 is kept as its own entry; duplicates are not merged.
    EXPECT_EQ(List(), (std::array<uint16_t, 4>{k1310, k1550, 0, k1550}));
}

} // namespace
