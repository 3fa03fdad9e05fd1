/*
 * Paints event maps into PDF files and checks where bars, ticks, pictures and texts land, by
 * parsing the page content and, for some checks, by running pdftotext or pdftoppm on the saved
 * file. A test sets up data_, usually through Fill, then calls Draw, which paints, saves and
 * parses the page into content_ and ops_. Rects and PictureCorners then pick shapes out of ops_,
 * so they describe the latest Draw only. Two tests skip drawing and call the static height, fit
 * and icon functions directly.
 */
#include "support/report/PdfTestSupport.h"

#include "report/draw/PdfDrawEventMapping.h"
#include "report/draw/PdfEventMapData.h"
#include "report/draw/PdfGraphPictures.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace lumidoc::report::test {
namespace {

// The map's frame: left 50, right 550, top 700, bottom 400.
constexpr float kMapLeft = 50.0F;
constexpr float kMapRight = 550.0F;
constexpr float kMapTop = 700.0F;
constexpr float kMapBottom = 400.0F;
// The bar runs from 110 to 535: it starts 60 points inside the frame and ends 75 - 60 = 15 points
// short of its right edge.
constexpr double kBarLeft = kMapLeft + 60.0;
constexpr double kBarWidth = kMapRight - kMapLeft - 75.0;
// A full row holds ten 29-point pictures. Of the 500 points, 45 are margins (35 before the first
// picture, 10 after the last) and 290 are pictures, so nine gaps share 165 points: 18.33 each,
// giving a pitch of 47.33.
constexpr double kMapGap = (kMapRight - kMapLeft - 45.0 - 10 * 29.0) / 9.0;
constexpr double kMapPitch = kMapGap + 29.0;

// Each test gets fresh data and an empty picture cache. The cache is static and outlives the map
// objects, so without the reset a test could start with pictures loaded for another test's
// document.
class PdfDrawEventMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPdfFontCode(0);
        CPdfDrawEventMapping::ResetImageCache();
        data_ = std::make_unique<PdfEventMapData>();
    }

    // count entries 1000 cm apart, labelled "1", "2" ...
    void Fill(int32_t count)
    {
        // Both counts start equal. A test that draws only part of the entries lowers drawCount
        // afterwards and leaves count alone, as the continuation test does. firstIndex, compact
        // and fibreLength are not touched here, so a test sets them itself where they matter.
        data_->count = count;
        data_->drawCount = count;
        for (int32_t i = 0; i < count; ++i) {
            data_->distances[i] = 1000 * i;
            data_->iconKinds[i] = i % 8;
            data_->judgements[i] = i % 3;
            // Index and label differ by one: entry 3 is labelled "4", has the distance text "
            // 3.000" and the section text " 1.003". The leading blanks matter to the tests that
            // look at centring.
            std::snprintf(data_->labels[i], sizeof data_->labels[i], "%d", i + 1);
            std::snprintf(data_->distanceTexts[i], sizeof data_->distanceTexts[i], "  %d.000", i);
            std::snprintf(data_->sectionTexts[i], sizeof data_->sectionTexts[i], " 1.0%02d", i);
        }
    }

    void Paint(CPdfFile& file) const
    {
        CPdfDrawEventMapping map(&file);
        // The height is passed as 400 - 700 = -300, so the rectangle hangs down from its top edge.
        // The map receives a plain pointer to the data, which the fixture keeps alive beyond the
        // local map.
        map.SetRect(kMapLeft, kMapTop, kMapRight - kMapLeft, kMapBottom - kMapTop);
        map.SetData(data_.get());
        map.Paint();
    }

    // Paints one map into a new document, saves it and replaces content_ and ops_ with what the
    // saved page holds. The path is returned for tests that go on to run a tool on the file.
    std::string Draw(const char* name = "map.pdf")
    {
        CPdfFile file;
        Paint(file);
        const std::string path = folder_.Path(name);
        // This has to be an EXPECT: the ASSERT macros return without a value and so cannot be used
        // in a function that returns a string.
        EXPECT_EQ(file.SaveToFile(path.c_str()), 0u);
        content_ = PageContent(path);
        ops_ = ParseContent(content_);
        return path;
    }

    // Every "re" as left, bottom, width, height with a positive height
    // (SetRect(x, y, w, h) paths run down from y + h).
    std::vector<std::vector<double>> Rects() const
    {
        std::vector<std::vector<double>> rects;
        for (const ContentOp& op : OpsNamed(ops_, "re")) {
            std::vector<double> rect = op.numbers;
            // Brings both drawing directions to one form. A rectangle 50 700 10 -6 becomes bottom
            // 694 and height 6, so tests can compare sizes without knowing which way it was drawn.
            if (rect[3] < 0) {
                rect[1] += rect[3];
                rect[3] = -rect[3];
            }
            rects.push_back(rect);
        }
        return rects;
    }

    // Lower left corners of the drawn pictures (29 x 29) in drawing order.
    std::vector<std::pair<double, double>> PictureCorners() const
    {
        std::vector<std::pair<double, double>> corners;
        for (const ContentOp& op : OpsNamed(ops_, "cm")) {
            // A PDF image fills the unit square, so the first number of its matrix is the drawn
            // width and the last two are the lower left corner. Matrices with another width, such
            // as those of other images, are passed over.
            if (op.numbers[0] == 29.0) {
                corners.emplace_back(op.numbers[4], op.numbers[5]);
            }
        }
        return corners;
    }

    TempFolder folder_;
    std::unique_ptr<PdfEventMapData> data_;
    std::string content_;
    std::vector<ContentOp> ops_;
};

// An empty label list means that the scale must show no text at all, not even "0km".
struct ScaleCase {
    int32_t fibreLength;
    std::vector<std::string> labels;
};

TEST_F(PdfDrawEventMappingTest, ScaleLabelsFollowTheFibreLength)
{
    // Lengths are in centimetres: 30000 is 300 m, labelled in steps of 100 m, and 100000 is 1 km
    // in steps of 200 m. A length of -1 is expected to give a 100 km scale, and 100000001 no
    // labels.
    const ScaleCase cases[] = {
        {30000, {"0km", "  0.100km", "  0.200km", "  0.300km"}},
        {5000, {"0km", "  0.050km"}},
        {-1, {"0km", "100km"}},
        {100000, {"0km", "  0.200km", "  0.400km", "  0.600km", "  0.800km", "  1km"}},
        {100000001, {}},
    };
    for (const ScaleCase& c : cases) {
        data_->fibreLength = c.fibreLength;
        Draw();
        std::vector<std::string> labels;
        // No entries are filled in, so the texts on the page are those of the scale alone, and the
        // whole list can be compared in drawing order.
        for (const ShownText& shown : ShownTexts(ops_)) {
            labels.push_back(shown.text);
            EXPECT_EQ(shown.size, 7.0);
            EXPECT_NEAR(shown.blue, 0.6, 1e-6);
            EXPECT_NEAR(shown.y, kMapTop - 20.0, 1e-6);
        }
        EXPECT_EQ(labels, c.labels) << c.fibreLength;
    }
}

TEST_F(PdfDrawEventMappingTest, ScaleLabelsSitOnTheirTicks)
{
    data_->fibreLength = 30000;
    const std::string path = Draw();
    // The bar, the scale line with its end ticks and one tick per label.
    std::vector<double> ticks;
    for (const std::vector<double>& rect : Rects()) {
        if (rect[3] == 5.0 && rect[2] == 0.0) {
            ticks.push_back(rect[0]);
        }
    }
    // The order of drawing counts here: indices 0 and 1 are the end ticks of the scale line, and
    // the label ticks follow from index 2. "0km" adds no tick of its own, so 2 + 3 makes five.
    ASSERT_EQ(ticks.size(), 5u);
    for (int r = 1; r <= 3; ++r) {
        // For r = 1 this is 110 + 425 / 3 + 0.5 = 252.17.
        EXPECT_NEAR(ticks[1 + r], kBarLeft + kBarWidth * r / 3.0 + 0.5, 1e-3);
    }
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* zero = FindWord(words, "0km");
    const Word* first = FindWord(words, "0.100km");
    const Word* last = FindWord(words, "0.300km");
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(zero->left, kBarLeft, 0.5);
    // The last label ends at its tick, at the bar's right end.
    EXPECT_NEAR(last->right, kBarLeft + kBarWidth + 0.5, 0.5);
    // "  0.100km" is centred on its tick: its two leading blanks (7-point
    // Helvetica, 1.946 points each) shift the visible word right by one blank.
    EXPECT_NEAR((first->left + first->right) / 2.0, ticks[2] + 1.946, 0.5);
}

// Height is 44 points a row, plus 30 for the overview when the map starts at entry 0. Rows hold
// ten pictures, or five when compact.
TEST_F(PdfDrawEventMappingTest, HeightAndPicturesThatFit)
{
    struct Case {
        int32_t drawCount;
        int32_t firstIndex;
        uint8_t compact;
        float height;
    };
    // Twelve entries need two rows, 30 + 88 = 118; from index 10 the 30 falls away and 88 remains.
    // Eleven compact entries need three rows, 30 + 132 = 162. For 400 entries the expected height
    // covers 21 rows, not 40.
    const Case heights[] = {
        {12, 0, 0, 118.0F}, {10, 0, 0, 74.0F}, {1, 0, 0, 74.0F}, {12, 10, 0, 88.0F},
        {6, 0, 1, 118.0F},  {11, 0, 1, 162.0F}, {400, 0, 0, 74.0F + 20 * 44.0F},
    };
    for (const Case& c : heights) {
        data_->drawCount = c.drawCount;
        data_->firstIndex = c.firstIndex;
        data_->compact = c.compact;
        EXPECT_EQ(CPdfDrawEventMapping::EventMapHeight(*data_), c.height) << c.drawCount << " " << c.firstIndex;
    }
    data_->compact = 0;
    data_->firstIndex = 0;
    EXPECT_EQ(CPdfDrawEventMapping::EventMapIconsThatFit(*data_, 15, 400, 580, 518), 20); // (118 - 30) / 44 = 2 rows
    // One point less than 118 loses a whole row. In the next case 20 points do not even cover the
    // overview's 30, and the result must be 0, not negative.
    EXPECT_EQ(CPdfDrawEventMapping::EventMapIconsThatFit(*data_, 15, 400, 580, 517), 10);
    EXPECT_EQ(CPdfDrawEventMapping::EventMapIconsThatFit(*data_, 15, 400, 580, 420), 0);
    data_->firstIndex = 10;
    data_->compact = 1;
    // Here the 88 points are all for rows, since a continuation has no overview: two rows of five
    // compact pictures.
    EXPECT_EQ(CPdfDrawEventMapping::EventMapIconsThatFit(*data_, 15, 400, 580, 488), 10);
}

// The frame wins wherever it is not the key colour; elsewhere the kind picture shows.
TEST_F(PdfDrawEventMappingTest, ComposeIconLetsTheKeyColourThrough)
{
    const PdfPixel key = kMapKeyColor;
    // The four pixels cover the combinations: both key, kind only, both coloured, frame only.
    // Where both are key the output is expected to be 254, 254, 254.
    const uint8_t kind[] = {key.red, key.green, key.blue, 10, 20, 30, 10, 20, 30, key.red, key.green, key.blue};
    const uint8_t frame[] = {key.red, key.green, key.blue, key.red, key.green, key.blue, 0, 204, 51, 255, 0, 0};
    uint8_t output[12] = {};
    CPdfDrawEventMapping::ComposeIcon(kind, frame, output, 4);
    const uint8_t expected[] = {254, 254, 254, 10, 20, 30, 0, 204, 51, 255, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(output), std::end(output), std::begin(expected)));
}

TEST_F(PdfDrawEventMappingTest, TwelveEntriesFillTwoRows)
{
    Fill(12);
    // This equals the last entry's distance, 11 * 1000, which puts the last overview tick exactly
    // at the bar's right end.
    data_->fibreLength = 11000;
    const std::string path = Draw();
    const std::vector<std::pair<double, double>> corners = PictureCorners();
    ASSERT_EQ(corners.size(), 12u);
    EXPECT_NEAR(corners[0].first, kMapLeft + 35.0, 1e-3);
    EXPECT_NEAR(corners[0].second, kMapTop - 59.0, 1e-3);
    // Offsets are rounded to whole points before the left edge is added: 9 * 47.33 + 0.5 is cut to
    // 426, so the tenth picture starts at 511.
    EXPECT_NEAR(corners[9].first, kMapLeft + 35.0 + std::trunc(9 * kMapPitch + 0.5), 1e-3);
    EXPECT_NEAR(corners[10].first, kMapLeft + 35.0, 1e-3);
    EXPECT_NEAR(corners[10].second, kMapTop - 59.0 - 44.0, 1e-3);
    // Overview ticks: one per entry on the bar, the last at its right end.
    std::vector<std::vector<double>> ticks;
    for (const std::vector<double>& rect : Rects()) {
        if (rect[2] == 3.0 && rect[3] == 6.0) {
            ticks.push_back(rect);
        }
    }
    ASSERT_EQ(ticks.size(), 12u);
    EXPECT_NEAR(ticks[0][0], kBarLeft, 1e-3);
    EXPECT_NEAR(ticks[11][0], kBarLeft + kBarWidth, 1e-3);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* one = FindWord(words, "1");
    const Word* eleven = FindWord(words, "11");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(eleven, nullptr);
    EXPECT_NEAR(one->bottom - eleven->bottom, 44.0, 0.5);
    // Distance texts lose their blanks and stand centred under the picture.
    const Word* distance = FindWord(words, "3.000");
    ASSERT_NE(distance, nullptr);
    EXPECT_NEAR((distance->left + distance->right) / 2.0, corners[3].first + 14.5, 0.5);
    // Section texts stand centred between a picture and the one before it.
    const Word* section = FindWord(words, "1.003");
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR((section->left + section->right) / 2.0, corners[3].first - kMapGap / 2.0, 0.5);
}

TEST_F(PdfDrawEventMappingTest, ContinuationStartsHigherWithoutTheOverview)
{
    Fill(12);
    data_->fibreLength = 11000;
    data_->firstIndex = 10;
    // From index 10 on, two entries remain, so drawCount counts from firstIndex and not from the
    // start of the data.
    data_->drawCount = 2;
    const std::string path = Draw();
    const std::vector<std::pair<double, double>> corners = PictureCorners();
    ASSERT_EQ(corners.size(), 2u);
    // The rows move up by the 30 points that the overview would have taken, from 641 to 671.
    const double y = kMapTop - 59.0 + 30.0;
    EXPECT_NEAR(corners[0].first, kMapLeft + 35.0, 1e-3);
    EXPECT_NEAR(corners[0].second, y, 1e-3);
    // The band starts gap + 0.5 points left of the first picture.
    const std::vector<std::vector<double>> rects = Rects();
    // The band is the only rectangle left; a bar, a scale tick or an overview tick would raise the
    // count.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0][0], kMapLeft + 35.0 - kMapGap - 0.5, 1e-3);
    EXPECT_NEAR(rects[0][1], y + 14.5 - 1.25, 1e-3);
    EXPECT_NEAR(rects[0][3], 2.5, 1e-3);
    for (const ShownText& shown : ShownTexts(ops_)) {
        EXPECT_NE(shown.text, "0km");
    }
}

TEST_F(PdfDrawEventMappingTest, ShortRowSpreadsInProportionToTheSections)
{
    Fill(3);
    data_->distances[1] = 1000;
    data_->distances[2] = 3000;
    data_->fibreLength = 3000;
    Draw();
    const std::vector<std::pair<double, double>> corners = PictureCorners();
    ASSERT_EQ(corners.size(), 3u);
    // Three pictures leave seven of the ten places free. Those 7 * 47.33 = 331.33 points are
    // shared out over 3000 cm, about 0.11 points per centimetre.
    const double spread = 7.0 * kMapPitch / 3000.0;
    EXPECT_NEAR(corners[0].first, kMapLeft + 35.0, 1e-3);
    EXPECT_NEAR(corners[1].first, kMapLeft + 35.0 + std::trunc(kMapPitch + 0.5) + 1000 * spread, 1e-2);
    // The plain offset is cut to 95 before the spread is added, giving 85 + 95 + 331.33 = 511.33.
    EXPECT_NEAR(corners[2].first, kMapLeft + 35.0 + std::trunc(2 * kMapPitch + 0.5) + 3000 * spread, 1e-2);
    // The extra room between pictures follows the sections, 1 to 2.
    const double firstExtra = corners[1].first - corners[0].first - kMapPitch;
    const double secondExtra = corners[2].first - corners[1].first - kMapPitch;
    // The rounded offsets make the extras about 110.1 and 221.6, a ratio of 2.01, hence the wide
    // tolerance.
    EXPECT_NEAR(secondExtra / firstExtra, 2.0, 0.05);
}

TEST_F(PdfDrawEventMappingTest, EntriesAtOneDistanceDrawWithoutDividingByZero)
{
    Fill(3);
    // With equal distances and no fibre length, both the overview scale and the row spread would
    // have a zero divisor.
    std::fill(std::begin(data_->distances), std::end(data_->distances), 0);
    data_->fibreLength = 0;
    Draw();
    std::string lower = content_;
    // Lower case first, so that a spelling such as "NaN" or "INF" is found too.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos);
    EXPECT_EQ(lower.find("inf"), std::string::npos);
    // Every tick at the bar's left edge, the pictures at their plain pitch.
    int ticks = 0;
    for (const std::vector<double>& rect : Rects()) {
        if (rect[2] == 3.0 && rect[3] == 6.0) {
            EXPECT_EQ(rect[0], kBarLeft);
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, 3);
    const std::vector<std::pair<double, double>> corners = PictureCorners();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_NEAR(corners[2].first, kMapLeft + 35.0 + std::trunc(2 * kMapPitch + 0.5), 1e-3);
}

TEST_F(PdfDrawEventMappingTest, PicturesAreLoadedOncePerDocument)
{
    Fill(4);
    for (int32_t i = 0; i < 4; ++i) {
        data_->iconKinds[i] = i % 2; // two kinds, both passed
        data_->judgements[i] = 0;
    }
    data_->fibreLength = 3000;
    CPdfFile file;
    // Paint builds a new map object each time, so the second page can share pictures only through
    // the static cache. Eight pictures are drawn from two kinds with one judgement.
    Paint(file);
    file.AddPage();
    Paint(file);
    const std::string path = folder_.Path("twice.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    const std::string pdf = ReadFile(path);
    size_t images = 0;
    for (size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1)) {
        ++images;
    }
    EXPECT_EQ(images, 3u); // two composed pictures and the fibre

    // The next document loads its own pictures.
    file.Reset();
    // The same CPdfFile now holds another document, and image handles of the old one must not be
    // used in it. The page has to render without an error message to pass.
    Paint(file);
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster page = Render(path, 0, 72);
    EXPECT_EQ(page.exitCode, 0);
    EXPECT_EQ(page.err, "");
    // A passed picture's green frame is on the page.
    int green = 0;
    const int x = static_cast<int>(kMapLeft + 35.0);
    // At 72 dpi a pixel is one point, but raster rows count from the top, so the picture's upper
    // edge, 670, is taken from the page height.
    const int yTop = static_cast<int>(kPageHeight - (kMapTop - 59.0 + 29.0));
    for (int y = yTop; y < yTop + 29; ++y) {
        for (int dx = 0; dx < 29; ++dx) {
            const uint8_t* pixel = page.At(x + dx, y);
            green += pixel[1] > 150 && pixel[0] < 80 && pixel[2] < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 50);
}

} // namespace
} // namespace lumidoc::report::test
