/*
 * Checks the optical power readout: how values become text, when the maximum, minimum and hold
 * captions appear, which rows are drawn and what a touch triggers. Readings go into a
 * CPowerMeterData that the readout is pointed at, while the unit of the setting rows comes from
 * the fake tool settings. Results are read from labels, from the recorded text drawing and from
 * the requests or opened views that a touch leaves behind.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "measure/PowerMeterData.h"
#include "params/GramAreaId.h"
#include "screens/tools/OpticalPowerContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

struct ReadoutText {
    int32_t x;
    int32_t y;
    std::string text;
};

// Builds itself in the constructor, before the fixture has supplied any meter data, and records
// text drawing instead of putting it on a display. A test can then ask whether a setting row was
// drawn by looking for its y.
class RecordingReadout : public COpticalPowerContainer {
public:
    RecordingReadout() : COpticalPowerContainer(31, 160, 90, 360, 380, nullptr, nullptr, nullptr)
    {
        Build(0, this);
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    bool DrewRowAt(int32_t y) const
    {
        for (const ReadoutText& t : texts) {
            if (t.y == y) {
                return true;
            }
        }
        return false;
    }
    std::vector<ReadoutText> texts;
};

// Takes a point relative to the readout and adds the readout's absolute origin, since pointer
// events carry screen coordinates. Kind 4 is the release; the zero set test passes 3 to show that
// an earlier phase posts nothing.
int32_t ReleaseOnReadout(cGTComponent& readout, int32_t x, int32_t y, int32_t kind = 4)
{
    cGTComponent* receiver = nullptr;
    GtPointerEvent event{readout.GetAbsoluteX() + x, readout.GetAbsoluteY() + y, kind, &receiver};
    return readout.DispatchPointer(event);
}

class OpticalPowerContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        data = std::make_unique<CPowerMeterData>();
        readout.SetPowerMeterData(data.get());
    }
    // A held maximum and minimum of `value` with the max/min hold on.
    void HoldValue(int32_t value)
    {
        data->SetAverageTimes(0, 1);
        data->AddChannelReading(0, value);
        data->SetMaxMinMode(1);
    }

    // Declared before readout, so it is destroyed after the readout that was given its raw
    // pointer.
    std::unique_ptr<CPowerMeterData> data;
    RecordingReadout readout;
};

TEST_F(OpticalPowerContainerTest, HeldValuesFormatInTheUnitAfterConversion)
{
    struct Case {
        int32_t value;
        uint16_t unit;
        const char* text;
    };
    // Values are thousandths of a decibel: -45000 is -45 dBm, or 10^-4.5 mW = 31.62 nW. -12345
    // shows that a half rounds away from zero, giving -12.35. The padding is part of the expected
    // text.
    const Case cases[] = {
        {-45000, 2, " 31.62nW"}, // watts take the prefix the value needs
        {-4, 1, "  0.00dBm"},    // 0.00 is never negative
        {-99990, 1, "-99.99dBm"}, // a held "no reading"
        {-5000, 1, " -5.00dBm"},
        {-12345, 1, "-12.35dBm"},
        {1500, 0, "  1.50dB"},
    };
    for (const Case& c : cases) {
        char text[32];
        COpticalPowerContainer::FormatPowerText(c.value, c.unit, 0, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST_F(OpticalPowerContainerTest, MaxAndMinFollowTheHoldMode)
{
    data->SetUnit(2);
    HoldValue(-45001); // the channel average rounds -45000.5 to -45000
    readout.UpdateTexts();
    EXPECT_STREQ(readout.GetLabel(8)->GetText(), "MAX :  31.62nW");
    EXPECT_STREQ(readout.GetLabel(7)->GetText(), "MIN :  31.62nW");
    EXPECT_EQ(readout.GetLabel(8)->IsVisible(), 1);

    data->SetMaxMinMode(0);
    readout.UpdateTexts();
    EXPECT_STREQ(readout.GetLabel(8)->GetText(), "");
    EXPECT_STREQ(readout.GetLabel(7)->GetText(), "");
    EXPECT_EQ(readout.GetLabel(8)->IsVisible(), 0);
    EXPECT_EQ(readout.GetLabel(7)->IsVisible(), 0);

    data->SetMaxMinMode(1);
    readout.UpdateTexts();
    EXPECT_EQ(readout.GetLabel(7)->IsVisible(), 1);
    EXPECT_STRNE(readout.GetLabel(7)->GetText(), "");
}

TEST_F(OpticalPowerContainerTest, CaptionVariantChoosesTheHoldCaption)
{
    cGTTitleLabel* hold = readout.GetLabel(9);
    EXPECT_EQ(hold->GetX(), 30);
    EXPECT_EQ(hold->GetY(), 64);
    struct Case {
        uint8_t variant;
        uint8_t stored;
        const char* caption;
    };
    // Any variant other than 0 is stored as 1, which the 7 proves. The 0 before it empties the
    // caption, so the HOLD that follows cannot be left over from the first row.
    for (const Case& c : {Case{1, 1, "HOLD"}, Case{0, 0, ""}, Case{7, 1, "HOLD"}, Case{0, 0, ""}}) {
        readout.SetCaptionVariant(c.variant);
        EXPECT_EQ(readout.GetCaptionVariant(), c.stored) << int{c.variant};
        readout.RedrawReading();
        EXPECT_STREQ(hold->GetText(), c.caption) << int{c.variant};
    }
}

TEST_F(OpticalPowerContainerTest, ShownByteGatesTheContentsRedraw)
{
    struct CountingChild : cGTComponent {
        using cGTComponent::cGTComponent;
        void Redraw() override { ++redraws; }
        int32_t redraws = 0;
    };
    CountingChild child(50, 0, 0, 10, 10, &readout);
    EXPECT_EQ(readout.IsShown(), 1); // set by Build

    readout.Redraw();
    EXPECT_EQ(child.redraws, 1);
    EXPECT_TRUE(readout.DrewRowAt(190));

    readout.SetShown(0);
    // Dropping the earlier records means that the row at 190 is found only if the second Redraw
    // drew it again.
    readout.texts.clear();
    readout.Redraw();
    EXPECT_EQ(child.redraws, 1);           // the contents stay as drawn
    EXPECT_TRUE(readout.DrewRowAt(190));   // the setting rows still are
    EXPECT_STREQ(readout.GetLabel(9)->GetText(), ""); // the reading too
}

TEST_F(OpticalPowerContainerTest, ReferenceRowOnlyInDecibels)
{
    ToolRecordingView reference;
    LauncherToolViews views;
    views.opmReference = &reference;
    SetLauncherToolViews(views);

    ToolSettings()[{kAreaPowerMeter, 4}] = 1; // dBm
    readout.Redraw();
    EXPECT_FALSE(readout.DrewRowAt(280));
    // A point at y 290 falls in the row drawn at y 280. In dBm that row is not drawn, and the same
    // touch must open nothing.
    ReleaseOnReadout(readout, 200, 290);
    EXPECT_EQ(reference.opened, 0);

    ToolSettings()[{kAreaPowerMeter, 4}] = 0; // dB
    readout.texts.clear();
    readout.Redraw();
    EXPECT_TRUE(readout.DrewRowAt(280));
    ReleaseOnReadout(readout, 200, 290);
    EXPECT_EQ(reference.opened, 1);
}

TEST_F(OpticalPowerContainerTest, ZeroSetPostsOnReleaseOnly)
{
    ReleaseOnReadout(readout, 180, 320, 3);
    EXPECT_TRUE(Requests().empty());
    ReleaseOnReadout(readout, 180, 320);
    ASSERT_EQ(Requests().size(), 1u);
    // A request holds the area, the function number and the value, in that order.
    EXPECT_EQ(Requests()[0], std::make_tuple(int32_t{kAreaPowerMeter}, 3, 0));
}

} // namespace
