#include "trace/markers/MergeEventList.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMergeGroupIndex = 146800;
constexpr int32_t kBackscatterLevel = 50000; // a coefficient of -50 dB
constexpr int32_t kMergePulseWidth = 100;

// One event of an input table.
struct Event {
    int32_t position;
    double loss = 0;
    int32_t type = 2;
    double reflectance = 0;
    double attenuation = 0;
    uint8_t flag = 0;
};

class MergeEventListTest : public ::testing::Test {
protected:
    void SetUp() override { SetParameters(0); }

    void SetParameters(int32_t unit)
    {
        list->SetGroupIndex(kMergeGroupIndex);
        list->SetDistanceUnit(unit);
        list->SetBackscatterLevel(kBackscatterLevel);
        list->SetPulseWidth(kMergePulseWidth);
    }

    void FillA(const std::vector<Event>& events)
    {
        ASSERT_TRUE(list->SetCountA(static_cast<int32_t>(events.size())));
        for (int32_t i = 0; i < static_cast<int32_t>(events.size()); ++i) {
            const Event& e = events[static_cast<size_t>(i)];
            list->SetPositionA(i, e.position);
            list->SetLossA(i, e.loss);
            list->SetReflectanceA(i, e.reflectance);
            list->SetTypeA(i, e.type);
            list->SetFlagA(i, e.flag);
            list->SetAttenuationA(i, e.attenuation);
        }
    }

    void FillB(const std::vector<Event>& events)
    {
        ASSERT_TRUE(list->SetCountB(static_cast<int32_t>(events.size())));
        for (int32_t i = 0; i < static_cast<int32_t>(events.size()); ++i) {
            const Event& e = events[static_cast<size_t>(i)];
            list->SetPositionB(i, e.position);
            list->SetLossB(i, e.loss);
            list->SetReflectanceB(i, e.reflectance);
            list->SetTypeB(i, e.type);
            list->SetFlagB(i, e.flag);
            list->SetAttenuationB(i, e.attenuation);
        }
    }

    // Merged positions and the sources of their rows.
    std::vector<int32_t> Positions() const
    {
        std::vector<int32_t> positions;
        bool valid = false;
        for (int32_t row = 0; row < list->GetRowCount(); ++row) {
            positions.push_back(list->GetPosition(row, valid));
        }
        return positions;
    }
    std::vector<int32_t> Sources() const
    {
        std::vector<int32_t> sources;
        bool valid = false;
        for (int32_t row = 0; row < list->GetRowCount(); ++row) {
            sources.push_back(list->GetRowSource(row, valid));
        }
        return sources;
    }

    std::unique_ptr<CMergeEventList> list = std::make_unique<CMergeEventList>();
};

constexpr int32_t kA = CMergeEventList::kSourceA;
constexpr int32_t kB = CMergeEventList::kSourceB;
constexpr int32_t kBoth = CMergeEventList::kSourceBoth;

TEST_F(MergeEventListTest, PairingToleranceIsSixPercentOfTheSectionBefore)
{
    // A: 5000, 10000 and its end at 20000. B's events mirror onto A's axis
    // as 20000 - position: 15000 lands on A's 5000 exactly; the tolerance of
    // A's 10000 is (10000 - 5000) x 6 / 100 = 300. B's last row, its far end
    // at A's start, is never placed; its start pairs with A's end.
    struct Case {
        int32_t bPosition;
        std::vector<int32_t> positions;
        std::vector<int32_t> sources;
    };
    const Case cases[] = {
        {10350, {5000, 9650, 10000, 20000}, {kBoth, kB, kA, kBoth}}, // 350 before: a row of its own
        {10250, {5000, 10000, 20000}, {kBoth, kBoth, kBoth}},        // 250 before: paired
        {10300, {5000, 10000, 20000}, {kBoth, kBoth, kBoth}},        // at the tolerance
        {9950, {5000, 10000, 20000}, {kBoth, kBoth, kBoth}},         // 50 after: paired
        // 350 after: left for A's end, which it then keeps from B's start.
        {9650, {5000, 10000, 10350, 20000}, {kBoth, kA, kB, kA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bPosition);
        list->Clear();
        SetParameters(0);
        FillA({{5000}, {10000}, {20000}});
        FillB({{c.bPosition}, {15000}, {20000}});
        ASSERT_TRUE(list->Merge());
        EXPECT_EQ(Positions(), c.positions);
        EXPECT_EQ(Sources(), c.sources);
    }
}

TEST_F(MergeEventListTest, ExactMirrorIsPairedWhateverTheTolerance)
{
    // A's first event at 10 has a tolerance of 10 x 6 / 100 = 0.
    FillA({{10}, {1000}});
    FillB({{990}, {1000}});
    ASSERT_TRUE(list->Merge());
    EXPECT_EQ(Positions(), (std::vector<int32_t>{10, 1000}));
    EXPECT_EQ(Sources(), (std::vector<int32_t>{kBoth, kBoth}));

    // One unit off is beyond it.
    list->Clear();
    SetParameters(0);
    FillA({{10}, {1000}});
    FillB({{991}, {1000}});
    ASSERT_TRUE(list->Merge());
    EXPECT_EQ(Positions(), (std::vector<int32_t>{9, 10, 1000}));
    EXPECT_EQ(Sources(), (std::vector<int32_t>{kB, kA, kBoth}));
}

TEST_F(MergeEventListTest, LossesAverageAndTheLastRowTakesTraceA)
{
    // B's start row is its reference event; the mirror uses it as B's origin.
    FillA({{4000, 0.4, 2}, {8000, 1.0, 2}, {12000, 3.0, 2}});
    list->SetStartRowB();
    list->SetStartPositionB(500);
    list->SetStartLossB(0.9);
    list->SetStartTypeB(1);
    list->SetStartReflectanceB(45);
    FillB({{4500, 0.6, 2}, {8500, 2.0, 1, 50}, {12500, 0.2, 2}});
    ASSERT_TRUE(list->Merge());
    ASSERT_EQ(Positions(), (std::vector<int32_t>{4000, 8000, 12000}));
    bool valid = false;
    EXPECT_DOUBLE_EQ(list->GetLoss(0, valid), (0.4 + 2.0) / 2);
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(list->GetLoss(1, valid), (1.0 + 0.6) / 2);
    // B's reflective event lands on A's first: it keeps its reflection.
    EXPECT_EQ(list->GetType(0, valid), 1);
    EXPECT_DOUBLE_EQ(list->GetReflectance(0, valid), 50);
    EXPECT_TRUE(valid);
    EXPECT_EQ(list->GetType(1, valid), 2);
    // The last row: loss 0 (reported invalid), A's reflectance and type,
    // although B's start row there is reflective.
    EXPECT_EQ(list->GetLoss(2, valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(list->GetType(2, valid), 2);
    EXPECT_EQ(list->GetReflectance(2, valid), 0);
    EXPECT_FALSE(valid);
    // No start row in A, none in the merged table.
    EXPECT_FALSE(list->HasStartRow());
    list->GetStartLoss(valid);
    EXPECT_FALSE(valid);
}

TEST_F(MergeEventListTest, ReflectanceComesFromTheMeanPeakHeight)
{
    FillA({{5000, 0.5, 1, 40, 0, 1}, {9000, 0, 2}});
    FillB({{4000, 0.3, 1, 44, 0, 0}, {9000, 0, 2}});
    ASSERT_TRUE(list->Merge());

    // Heights from the reflectances (coefficient -50 dB, 100 ns), their
    // mean, and the reflectance of that height.
    const double pulseTerm = 10 * std::log10(kMergePulseWidth) - 30;
    const auto height = [&](double r) { return 5 * std::log10(1 + std::pow(10.0, (50 - pulseTerm - r) / 10)); };
    const double mean = (height(40) + height(44)) / 2;
    const double expected = 50 - pulseTerm - 10 * std::log10(std::pow(10.0, mean / 5) - 1);
    bool valid = false;
    const double reflectance = list->GetReflectance(0, valid);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(reflectance, expected, 1e-9);
    EXPECT_GT(std::fabs(reflectance - 42), 0.005) << "not the arithmetic mean";
    EXPECT_NEAR(list->GetPeakHeight(0, valid), mean, 1e-12);
    EXPECT_EQ(list->GetType(0, valid), 1);
    EXPECT_EQ(list->GetFlag(0, valid), 1) << "A's flag or B's";
    EXPECT_DOUBLE_EQ(list->GetLoss(0, valid), 0.4);
}

TEST_F(MergeEventListTest, EventsWithoutReflectionTakeTheirTypeFromTheMeanLoss)
{
    FillA({{3000, -0.2, 3}, {6000, 0.1, 2}, {9000, 0, 2}});
    FillB({{3000, 0.6, 2}, {6000, -0.4, 3}, {9000, 0, 2}});
    ASSERT_TRUE(list->Merge());
    bool valid = false;
    EXPECT_EQ(list->GetType(0, valid), 3); // (-0.2 - 0.4) / 2
    EXPECT_EQ(list->GetType(1, valid), 2); // (0.1 + 0.6) / 2
    EXPECT_EQ(list->GetPeakHeight(0, valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(MergeEventListTest, CumulativeLossAndAttenuationInTheDistanceUnit)
{
    // Sections of 1,000,000 time units: at group index 1.468, 204.22 m.
    const double km = lumidoc::values::PositionSpanToLength(0, 1000000, kMergeGroupIndex) / 1e6;
    struct Case {
        int32_t unit;
        double perKm;
    };
    for (const Case& c : {Case{0, 1.0}, Case{1, 1.0}, Case{4, 0.621371192}, Case{3, 3.280839895}}) {
        SCOPED_TRACE(c.unit);
        list->Clear();
        SetParameters(c.unit);
        list->SetStartRowA();
        list->SetStartLossA(0.25);
        // Attenuations are per unit of distance; B's are given in the same unit.
        FillA({{1000000, 0.5, 2, 0, 0.4}, {2000000, 0, 2, 0, 0.6}});
        FillB({{1000000, 0.3, 2, 0, 0.2}, {2000000, 0, 2, 0, 0.8}});
        ASSERT_TRUE(list->Merge());
        bool valid = false;
        // Section before row 0: A's 0.4 and B's last-row attenuation 0.8.
        EXPECT_DOUBLE_EQ(list->GetAttenuation(0, valid), 0.6);
        EXPECT_DOUBLE_EQ(list->GetAttenuation(1, valid), (0.6 + 0.2) / 2);
        const double length = km * c.perKm;
        const double first = length * 0.6 + 0.25;
        EXPECT_NEAR(list->GetCumulativeLoss(0, valid), first, 1e-12);
        EXPECT_TRUE(valid);
        EXPECT_NEAR(list->GetCumulativeLoss(1, valid), length * 0.4 + first + 0.4, 1e-12);
        EXPECT_TRUE(list->HasStartRow());
        EXPECT_DOUBLE_EQ(list->GetStartLoss(valid), 0.25);
        EXPECT_DOUBLE_EQ(list->GetStartCumulativeLoss(valid), 0);
        EXPECT_TRUE(valid);
        list->GetStartAttenuation(valid);
        EXPECT_FALSE(valid);
    }
}

TEST_F(MergeEventListTest, TheFirstSectionStartsAtTheStartRow)
{
    list->SetStartRowA();
    list->SetStartPositionA(400000);
    FillA({{1400000, 0.5, 2, 0, 1.0}, {2000000, 0, 2, 0, 1.0}});
    FillB({{600000, 0.5, 2, 0, 1.0}, {1600000, 0, 2, 0, 1.0}});
    ASSERT_TRUE(list->Merge());
    bool valid = false;
    const double km = lumidoc::values::PositionSpanToLength(400000, 1400000, kMergeGroupIndex) / 1e6;
    EXPECT_NEAR(list->GetCumulativeLoss(0, valid), km, 1e-12);
}

TEST_F(MergeEventListTest, RefusedMergesLeaveTheMergedTableAsItWas)
{
    FillA({{3000}, {6000}});
    FillB({{3000}, {6000}});
    ASSERT_TRUE(list->Merge());
    ASSERT_EQ(list->GetRowCount(), 2);

    struct Case {
        const char* name;
        void (*change)(CMergeEventList&);
    };
    const Case cases[] = {
        {"group index", [](CMergeEventList& l) { l.SetGroupIndex(-1); }},
        {"distance unit", [](CMergeEventList& l) { l.SetDistanceUnit(-1); }},
        {"backscatter level", [](CMergeEventList& l) { l.SetBackscatterLevel(-1); }},
        {"pulse width", [](CMergeEventList& l) { l.SetPulseWidth(-1); }},
        {"judgement without a loss threshold",
         [](CMergeEventList& l) {
             l.EnableJudgement();
             l.SetReturnLossThreshold(40000);
         }},
        {"judgement without a return-loss threshold",
         [](CMergeEventList& l) {
             l.EnableJudgement();
             l.SetLossThreshold(500);
         }},
        {"no A rows", [](CMergeEventList& l) { l.SetCountA(0); }},
        {"no B rows", [](CMergeEventList& l) { l.SetCountB(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto refused = std::make_unique<CMergeEventList>(*list);
        c.change(*refused);
        EXPECT_FALSE(refused->Merge());
        EXPECT_EQ(refused->GetRowCount(), 2);
        bool valid = false;
        EXPECT_EQ(refused->GetPosition(1, valid), 6000);
    }

    // After Clear the distance unit is -1.
    list->Clear();
    list->SetGroupIndex(kMergeGroupIndex);
    list->SetBackscatterLevel(kBackscatterLevel);
    list->SetPulseWidth(kMergePulseWidth);
    FillA({{3000}, {6000}});
    FillB({{3000}, {6000}});
    EXPECT_FALSE(list->Merge());
    EXPECT_EQ(list->GetRowCount(), 0);
}

TEST_F(MergeEventListTest, MoreThan101MergedRowsAreRefused)
{
    // 101 A events and 100 B events between them: 201 rows.
    std::vector<Event> a;
    std::vector<Event> b;
    for (int32_t i = 0; i < 101; ++i) {
        a.push_back({100000 * (i + 1)});
    }
    for (int32_t j = 0; j < 100; ++j) {
        b.push_back({100000 * j + 50000});
    }
    b.push_back({10100000});
    FillA(a);
    FillB(b);
    EXPECT_FALSE(list->Merge());
    EXPECT_EQ(list->GetRowCount(), 0);

    // Without the middle B events the table fits.
    FillB({{10100000}});
    ASSERT_TRUE(list->Merge());
    EXPECT_EQ(list->GetRowCount(), 101);
}

TEST_F(MergeEventListTest, SettersRefuseRowsAndCountsOutsideTheTables)
{
    EXPECT_TRUE(list->SetCountA(101));
    EXPECT_FALSE(list->SetCountA(102));
    EXPECT_FALSE(list->SetCountB(-1));
    EXPECT_TRUE(list->SetPositionA(100, 5));
    EXPECT_FALSE(list->SetPositionA(101, 5));
    EXPECT_FALSE(list->SetLossB(-1, 1.0));
    EXPECT_FALSE(list->SetAttenuationB(101, 1.0));

    // Readers of rows outside the merged table: 0, invalid.
    bool valid = true;
    EXPECT_EQ(list->GetPosition(0, valid), 0);
    EXPECT_FALSE(valid);
    valid = true;
    EXPECT_EQ(list->GetRowSource(-1, valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(list->IsLossFailed(0));
}

TEST_F(MergeEventListTest, PassFailTests)
{
    list->SetLossThreshold(500);
    list->SetReturnLossThreshold(45000);
    list->EnableJudgement();
    list->SetStartRowA();
    list->SetStartLossA(-0.6);
    list->SetStartTypeA(1);
    list->SetStartReflectanceA(44);
    FillA({{2000, 0.4, 2}, {4000, 0.6, 1, 44}, {6000, 0, 2}});
    FillB({{2000, 0.6, 1, 44}, {4000, 0.4, 2}, {6000, 0, 2}});
    ASSERT_TRUE(list->Merge());
    EXPECT_TRUE(list->IsJudgementEnabled());
    EXPECT_TRUE(list->IsStartLossFailed()) << "|-0.6| reaches 0.5";
    EXPECT_TRUE(list->IsStartReturnLossFailed()) << "44 dB is not above 45 dB";
    EXPECT_FALSE(list->IsLossFailed(0)) << "0.4 stays below 0.5";
    EXPECT_TRUE(list->IsLossFailed(1));
    EXPECT_FALSE(list->IsReturnLossFailed(0)) << "not reflective";
    bool valid = false;
    ASSERT_EQ(list->GetType(1, valid), 1);
    EXPECT_NEAR(list->GetReflectance(1, valid), 44, 1e-9);
    EXPECT_TRUE(list->IsReturnLossFailed(1));
    EXPECT_FALSE(list->IsLossFailed(2)) << "the last row's loss is 0";
    EXPECT_FALSE(list->IsLossFailed(3));
}

} // namespace
