#include "fileio/translate/Translate.h"

#include "support/fileio/SorTestSupport.h"
#include "fileio/sor/SorVer2.h"
#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

using lumidoc::values::GetTraceSampleCount;
using lumidoc::values::SetTraceSampleCount;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kPass = 0;

CSorGeneralParametersBlock& General(CSorVer2& sor)
{
    return *sor.GetGeneralParametersBlock();
}

CSorFixedParametersBlock& Fixed(CSorVer2& sor)
{
    return *sor.GetFixedParametersBlock();
}

CSorQuentaraSpecialSetupParametersBlock& SetupBlock(CSorVer2& sor)
{
    return *sor.GetSpecialBlock()->GetSetupParametersBlock();
}

struct CheckCase {
    const char* name;
    void (*change)(CSorVer2&);
    uint8_t skipSpanTest;
    int32_t expected; // kPass or the code of the failing test
};

class TranslateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLimit_ = GetTraceSampleCount();
        SetTraceSampleCount(lumidoc::values::kDefaultTraceSampleCount);
    }
    void TearDown() override { SetTraceSampleCount(savedLimit_); }

    // A sound file: 25,000 points 2000 units apart exactly fill a range of
    // 50,000,000 units (file values in 100-ps units).
    CSorVer2& SoundFile()
    {
        sor_->Initialize();
        General(*sor_).SetNominalWavelength(1310);
        Fixed(*sor_).SetAcquisitionRange(5000000);
        Fixed(*sor_).SetPulseWidth(100);
        Fixed(*sor_).SetAcquisitionOffset(0);
        Fixed(*sor_).SetDataSpacing(2000000);
        Fixed(*sor_).SetAverageCount(0);
        SetupBlock(*sor_).SetPointCount(25000);
        return *sor_;
    }

    // Result of the check: kPass, or the code it reported.
    int32_t RunCheck(CSorVer2& sor, uint8_t skipSpanTest)
    {
        int32_t code = kPass;
        const bool passed = translate_.CheckFileData(&sor, code, skipSpanTest);
        EXPECT_EQ(passed, code == kPass);
        return code;
    }
    int32_t RunLimits(CSorVer2& sor)
    {
        int32_t code = kPass;
        const bool passed = translate_.CheckFileDataLimits(&sor, code, nullptr, 0);
        EXPECT_EQ(passed, code == kPass);
        return code;
    }

    CTranslate translate_;
    std::unique_ptr<CSorVer2> sor_ = std::make_unique<CSorVer2>();

private:
    int32_t savedLimit_ = 0;
};

TEST_F(TranslateCheckTest, CheckFileDataReportsTheFirstFailingTest)
{
    const CheckCase cases[] = {
        {"sound file", [](CSorVer2&) {}, 0, kPass},
        {"wavelength 0 with every other value wrong too",
         [](CSorVer2& s) {
             General(s).SetNominalWavelength(0);
             Fixed(s).SetAcquisitionRange(0);
             Fixed(s).SetPulseWidth(0);
             Fixed(s).SetAcquisitionOffset(kInt32Max);
             Fixed(s).SetDataSpacing(0);
             Fixed(s).SetAverageCount(-1);
             SetupBlock(s).SetPointCount(0);
         },
         0, 710},
        {"wavelength above 32767 reads negative", [](CSorVer2& s) { General(s).SetNominalWavelength(0x8000); }, 0,
         710},
        {"range just above the limit before the later tests",
         [](CSorVer2& s) {
             Fixed(s).SetAcquisitionRange(25600001);
             Fixed(s).SetPulseWidth(0);
             SetupBlock(s).SetPointCount(0);
         },
         0, 709},
        {"range at the limit",
         [](CSorVer2& s) {
             Fixed(s).SetAcquisitionRange(25600000);
             Fixed(s).SetDataSpacing(10240000);
         },
         0, kPass},
        {"range whose tenfold wraps 32 bits to a small value",
         [](CSorVer2& s) { Fixed(s).SetAcquisitionRange(429496730); }, 0, 709},
        {"largest range", [](CSorVer2& s) { Fixed(s).SetAcquisitionRange(kInt32Max); }, 0, 709},
        {"range 0", [](CSorVer2& s) { Fixed(s).SetAcquisitionRange(0); }, 0, 711},
        {"negative range whose tenfold wraps 32 bits to a positive value",
         [](CSorVer2& s) { Fixed(s).SetAcquisitionRange(-429496729); }, 0, 711},
        {"pulse width 0", [](CSorVer2& s) { Fixed(s).SetPulseWidth(0); }, 0, 712},
        {"pulse width reads negative", [](CSorVer2& s) { Fixed(s).SetPulseWidth(0xFFFF); }, 0, 712},
        {"point count 0", [](CSorVer2& s) { SetupBlock(s).SetPointCount(0); }, 0, 713},
        {"negative point count", [](CSorVer2& s) { SetupBlock(s).SetPointCount(-1); }, 0, 713},
        {"point count at the limit", [](CSorVer2& s) { SetupBlock(s).SetPointCount(GetTraceSampleCount()); }, 0, kPass},
        {"point count above the limit", [](CSorVer2& s) { SetupBlock(s).SetPointCount(GetTraceSampleCount() + 1); }, 0,
         713},
        {"offset at the limit", [](CSorVer2& s) { Fixed(s).SetAcquisitionOffset(20000000); }, 0, kPass},
        {"offset above the limit", [](CSorVer2& s) { Fixed(s).SetAcquisitionOffset(20000001); }, 0, 714},
        {"largest offset", [](CSorVer2& s) { Fixed(s).SetAcquisitionOffset(kInt32Max); }, 0, 714},
        {"interval truncated to 0", [](CSorVer2& s) { Fixed(s).SetDataSpacing(999); }, 0, 715},
        {"interval truncated to the limit", [](CSorVer2& s) { Fixed(s).SetDataSpacing(32000999); }, 0, kPass},
        {"interval above the limit", [](CSorVer2& s) { Fixed(s).SetDataSpacing(32001000); }, 0, 715},
        {"negative interval", [](CSorVer2& s) { Fixed(s).SetDataSpacing(-2000000); }, 0, 715},
        {"negative averages", [](CSorVer2& s) { Fixed(s).SetAverageCount(-1); }, 0, 716},
        {"points end one interval before the range", [](CSorVer2& s) { SetupBlock(s).SetPointCount(24999); }, 0, kPass},
        {"points end short of the range", [](CSorVer2& s) { SetupBlock(s).SetPointCount(24998); }, 0, 722},
        {"short trace with the span test skipped", [](CSorVer2& s) { SetupBlock(s).SetPointCount(20000); }, 1, kPass},
        {"only 1 skips the span test", [](CSorVer2& s) { SetupBlock(s).SetPointCount(20000); }, 2, 722},
        {"longest span does not wrap",
         [](CSorVer2& s) {
             Fixed(s).SetAcquisitionRange(25600000);
             Fixed(s).SetDataSpacing(32000000);
             SetupBlock(s).SetPointCount(GetTraceSampleCount());
         },
         0, kPass},
        {"negative offset whose tenfold wraps 32 bits cannot stretch the span",
         [](CSorVer2& s) { Fixed(s).SetAcquisitionOffset(-429496729); }, 0, 722},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSorVer2& sor = SoundFile();
        c.change(sor);
        EXPECT_EQ(RunCheck(sor, c.skipSpanTest), c.expected);
    }
}

TEST_F(TranslateCheckTest, CheckFileDataLimitsRunsOnlyTheAcquisitionLimits)
{
    const CheckCase cases[] = {
        {"wavelength, range, pulse width and span all wrong",
         [](CSorVer2& s) {
             General(s).SetNominalWavelength(0);
             Fixed(s).SetAcquisitionRange(0);
             Fixed(s).SetPulseWidth(0);
             SetupBlock(s).SetPointCount(20000);
         },
         0, kPass},
        {"range far too long", [](CSorVer2& s) { Fixed(s).SetAcquisitionRange(kInt32Max); }, 0, kPass},
        {"point count above the limit before negative averages",
         [](CSorVer2& s) {
             SetupBlock(s).SetPointCount(GetTraceSampleCount() + 1);
             Fixed(s).SetAverageCount(-1);
         },
         0, 713},
        {"point count 0", [](CSorVer2& s) { SetupBlock(s).SetPointCount(0); }, 0, 713},
        {"offset above the limit before interval 0",
         [](CSorVer2& s) {
             Fixed(s).SetAcquisitionOffset(20000001);
             Fixed(s).SetDataSpacing(0);
         },
         0, 714},
        {"largest offset", [](CSorVer2& s) { Fixed(s).SetAcquisitionOffset(kInt32Max); }, 0, 714},
        {"interval above the limit", [](CSorVer2& s) { Fixed(s).SetDataSpacing(32001000); }, 0, 715},
        {"negative averages", [](CSorVer2& s) { Fixed(s).SetAverageCount(-1); }, 0, 716},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSorVer2& sor = SoundFile();
        c.change(sor);
        EXPECT_EQ(RunLimits(sor), c.expected);
    }
}

TEST_F(TranslateCheckTest, PointCountFollowsTheCurrentLimit)
{
    SetTraceSampleCount(30000);
    CSorVer2& sor = SoundFile();
    SetupBlock(sor).SetPointCount(30000);
    EXPECT_EQ(RunCheck(sor, 0), kPass);
    EXPECT_EQ(RunLimits(sor), kPass);
    SetupBlock(sor).SetPointCount(30001);
    EXPECT_EQ(RunCheck(sor, 0), 713);
    EXPECT_EQ(RunLimits(sor), 713);
}

TEST_F(TranslateCheckTest, ChecksLeaveTheFileDataUnchanged)
{
    auto snapshot = [](CSorVer2& sor) {
        std::vector<uint8_t> bytes = sortest::Serialise([&](CByteWriter& out) {
            General(sor).Write(out);
            Fixed(sor).Write(out);
            SetupBlock(sor).Write(out);
        });
        return bytes;
    };
    CSorVer2& sor = SoundFile();
    const std::vector<uint8_t> sound = snapshot(sor);
    RunCheck(sor, 0);
    RunLimits(sor);
    EXPECT_EQ(snapshot(sor), sound);

    General(sor).SetNominalWavelength(0x8000);
    Fixed(sor).SetAcquisitionRange(-429496729);
    Fixed(sor).SetAcquisitionOffset(kInt32Max);
    SetupBlock(sor).SetPointCount(-1);
    const std::vector<uint8_t> corrupt = snapshot(sor);
    EXPECT_EQ(RunCheck(sor, 0), 710);
    EXPECT_EQ(RunLimits(sor), 713);
    EXPECT_EQ(snapshot(sor), corrupt);
}

TEST_F(TranslateCheckTest, NoFileDataFailsAsAnIrregularFile)
{
    int32_t code = 0;
    EXPECT_FALSE(translate_.CheckFileData(nullptr, code, 1));
    EXPECT_EQ(code, 703);
    code = 0;
    EXPECT_FALSE(translate_.CheckFileDataLimits(nullptr, code, nullptr, 0));
    EXPECT_EQ(code, 703);
}

} // namespace
