// The reports of the public sample traces (relabelled as the maker's), read
// back from the PDFs as an engineer reads them: the link's end and its
// distance, every key event with the distance, splice loss and reflectance the
// file holds, the group index, the file name, no text outside the page frame,
// and a graph that shows the backscatter. The same traces without their key
// events go through the event search. The independent values come from the
// samples' manifest.

#include "support/fileio/SorKeyEventsDrop.h"
#include "support/fileio/SorKeyEventsEdit.h"
#include "support/fileio/SorTraceEdits.h"
#include "support/report/PdfTestSupport.h"
#include "support/shell/ReportRoadWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <map>
#include <regex>
#include <sstream>

namespace {

using lumidoc::report::test::FindWord;
using lumidoc::report::test::HaveTool;
using lumidoc::report::test::Raster;
using lumidoc::report::test::Render;
using lumidoc::report::test::Word;
using lumidoc::report::test::Words;
using shelltest::ReportRoadWorld;

// One sample as the manifest (an independent parser) gives it.
struct ManifestTrace {
    int issue = 0;
    double groupIndex = 0;
    std::vector<double> distances;   // km
    std::vector<double> spliceLosses; // dB
    std::vector<double> reflectances; // dB, 0 = none
};

std::vector<double> ManifestNumbers(const std::string& field)
{
    std::vector<double> numbers;
    std::stringstream in(field);
    std::string item;
    while (std::getline(in, item, ',')) {
        numbers.push_back(std::stod(item));
    }
    return numbers;
}

std::map<std::string, ManifestTrace> ReadManifest()
{
    std::map<std::string, ManifestTrace> traces;
    std::ifstream in(filegramtest::SampleSorFolder() / "manifest.tsv");
    std::string line;
    std::getline(in, line); // the heading
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) {
            fields.push_back(cell);
        }
        if (fields.size() < 12) {
            continue;
        }
        ManifestTrace& trace = traces[fields[0]];
        trace.issue = std::stoi(fields[1]);
        trace.groupIndex = std::stod(fields[5]);
        trace.distances = ManifestNumbers(fields[9]);
        trace.spliceLosses = ManifestNumbers(fields[10]);
        trace.reflectances = ManifestNumbers(fields[11]);
    }
    return traces;
}

// A text with the hyphens a font's standard encoding maps to U+2010 and
// U+2011 turned back into "-".
std::string PlainHyphens(std::string text)
{
    for (const char* hyphen : {"\u2010", "\u2011"}) {
        for (size_t at = text.find(hyphen); at != std::string::npos; at = text.find(hyphen)) {
            text.replace(at, std::strlen(hyphen), "-");
        }
    }
    return text;
}

// The number a cell shows; NaN when it shows none.
double CellNumber(const std::string& text)
{
    const std::string plain = PlainHyphens(text);
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    return end != plain.c_str() && *end == '\0' ? value : std::nan("");
}

// A line of words: those whose baselines lie within a point of each other.
std::vector<Word> LineOf(const std::vector<Word>& words, const Word& anchor)
{
    std::vector<Word> line;
    for (const Word& word : words) {
        if (word.page == anchor.page && std::abs(word.bottom - anchor.bottom) < 1.0) {
            line.push_back(word);
        }
    }
    return line;
}

// The value word right of a "Label:" word on its line, "" when none.
std::string ValueAfter(const std::vector<Word>& words, const Word& label)
{
    const std::vector<Word> line = LineOf(words, label);
    const Word* value = nullptr;
    for (const Word& word : line) {
        if (word.left > label.right && (value == nullptr || word.left < value->left)) {
            value = &word;
        }
    }
    return value != nullptr ? value->text : "";
}

double LinkDistanceKm(const std::vector<Word>& words)
{
    for (const Word& word : words) {
        if (word.text == "Distance:" && word.page == 0) {
            return CellNumber(ValueAfter(words, word));
        }
    }
    return -1;
}

// One row of the event table, by its column headings.
struct EventRow {
    std::string number;
    std::string distance;
    std::string splice;
    std::string returnLoss;
    std::string groupIndex;
    std::string cumulate;
    std::string slope;
};

// The event table's rows: each cell belongs to the column heading nearest
// to it ("No", "(km)" twice, "Loss(dB)" three times, "dB/km", "Type",
// "IOR"); a row begins with "R", a number or "E" under "No".
std::vector<EventRow> EventRows(const std::vector<Word>& words)
{
    enum Column { kNo, kDistance, kSection, kSplice, kReturn, kCumulate, kSlope, kType, kIor };
    std::vector<std::pair<Column, const Word*>> headings;
    int kilometres = 0;
    int losses = 0;
    for (const Word& word : words) {
        if (word.text == "No") {
            headings.emplace_back(kNo, &word);
        } else if (word.text == "(km)") {
            headings.emplace_back(kilometres++ == 0 ? kDistance : kSection, &word);
        } else if (word.text == "Loss(dB)") {
            const Column column = losses == 0 ? kSplice : losses == 1 ? kReturn : kCumulate;
            ++losses;
            headings.emplace_back(column, &word);
        } else if (word.text == "dB/km") {
            headings.emplace_back(kSlope, &word);
        } else if (word.text == "Type") {
            headings.emplace_back(kType, &word);
        } else if (word.text == "IOR") {
            headings.emplace_back(kIor, &word);
        }
    }
    std::vector<EventRow> rows;
    if (headings.size() != 9) {
        return rows;
    }
    const auto centre = [](const Word& word) { return (word.left + word.right) / 2.0; };
    const auto columnOf = [&](const Word& cell) {
        const auto nearest = std::min_element(headings.begin(), headings.end(), [&](const auto& a, const auto& b) {
            return std::abs(centre(cell) - centre(*a.second)) < std::abs(centre(cell) - centre(*b.second));
        });
        return nearest->first;
    };
    const Word& no = *headings.front().second;
    static const std::regex kNumberCell("R|E|[0-9]+");
    for (const Word& word : words) {
        if (word.page != no.page || word.bottom >= no.bottom - 5 || !std::regex_match(word.text, kNumberCell) ||
            columnOf(word) != kNo) {
            continue;
        }
        EventRow row{word.text, "", "", "", "", "", ""};
        for (const Word& cell : LineOf(words, word)) {
            switch (columnOf(cell)) {
            case kDistance: row.distance = cell.text; break;
            case kSplice: row.splice = cell.text; break;
            case kReturn: row.returnLoss = cell.text; break;
            case kIor: row.groupIndex = cell.text; break;
            case kCumulate: row.cumulate = cell.text; break;
            case kSlope: row.slope = cell.text; break;
            default: break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows of a graph box's top and bottom frame lines on a rendered page,
// the first below row `from`: the black runs across the box's width that lie
// a box height apart.
bool FindGraphFrame(const Raster& page, int from, int left, int width, int height, int& top, int& bottom)
{
    std::vector<int> lines;
    for (int y = std::max(from, 0); y < page.height; ++y) {
        int black = 0;
        for (int x = left; x < left + width && x < page.width; ++x) {
            const uint8_t* rgb = page.At(x, y);
            black += rgb[0] < 80 && rgb[1] < 80 && rgb[2] < 80 ? 1 : 0;
        }
        if (black >= width * 95 / 100) {
            lines.push_back(y);
        }
    }
    for (const int upper : lines) {
        for (const int lower : lines) {
            if (std::abs(lower - upper - height) <= 3) {
                top = upper;
                bottom = lower;
                return true;
            }
        }
    }
    return false;
}

// How much of the fibre a graph shows inside its level window: of the
// columns from a little after the left edge to the fibre's end, the share
// that hold a trace pixel (grey or black, off the dashed grid lines) away
// from the box's top and bottom edges, where a trace outside the window is
// pinned.
double ShownFibreShare(const Raster& page, int left, int width, int top, int bottom, double endShare)
{
    const auto onGrid = [](int value, int from, int to, int lines) {
        for (int i = 0; i <= lines; ++i) {
            if (std::abs(value - (from + (to - from) * i / lines)) <= 2) {
                return true;
            }
        }
        return false;
    };
    const int first = left + static_cast<int>(width * std::min(endShare, 1.0) * 0.05);
    const int last = left + static_cast<int>(width * std::min(endShare, 1.0));
    int shown = 0;
    int columns = 0;
    for (int x = first; x < last; ++x) {
        if (onGrid(x, left, left + width, 10)) {
            continue;
        }
        bool inside = false;
        for (int y = top + 3; y < bottom - 3 && !inside; ++y) {
            // The trace's hairline renders grey; the scale labels are blue.
            const uint8_t* rgb = page.At(x, y);
            const bool grey = std::abs(rgb[0] - rgb[1]) < 24 && std::abs(rgb[1] - rgb[2]) < 24;
            inside = !onGrid(y, top, bottom, 8) && grey && rgb[1] < 220;
        }
        shown += inside ? 1 : 0;
        ++columns;
    }
    return columns > 0 ? static_cast<double>(shown) / columns : 0.0;
}

// The distances at the graph's left and right edges: the words ending in
// "km" just under the box.
bool GraphAxis(const std::vector<Word>& words, double bottom, double& startKm, double& endKm)
{
    const Word* first = nullptr;
    const Word* last = nullptr;
    for (const Word& word : words) {
        if (word.page != 0 || word.top > bottom + 1.0 || word.top < bottom - 16.0 || word.text.size() < 3 ||
            word.text.compare(word.text.size() - 2, 2, "km") != 0) {
            continue;
        }
        first = first == nullptr || word.left < first->left ? &word : first;
        last = last == nullptr || word.left > last->left ? &word : last;
    }
    if (first == nullptr || first == last) {
        return false;
    }
    startKm = CellNumber(first->text.substr(0, first->text.size() - 2));
    endKm = CellNumber(last->text.substr(0, last->text.size() - 2));
    return endKm > startKm;
}

// Page 1 rendered at 100 dpi and its 360 by 200 point graph, which starts 5
// points left of its caption's text, under the caption: the box in pixels
// and in page points, and the distances at its edges.
struct RenderedGraph {
    static constexpr double kDpi = 100.0;
    static constexpr double kScale = kDpi / 72.0;
    static constexpr double kWidth = 360.0;
    // As the words' heights count, from the file's A4 page box.
    static constexpr double kPageHeight = lumidoc::report::test::kPageHeight;
    Raster page;
    int left = 0;
    int width = 0;
    int top = 0;
    int bottom = 0;
    double startKm = 0;
    double endKm = 0;
    double Left() const { return left / kScale; }
    double Right() const { return Left() + kWidth; }
    double Top() const { return kPageHeight - top / kScale; }
    double Bottom() const { return kPageHeight - bottom / kScale; }
    int Column(double x) const { return static_cast<int>(std::lround(x * kScale)); }
    // The page's x of a distance on the graph's axis.
    double XOf(double km) const { return Left() + (km - startKm) / (endKm - startKm) * kWidth; }
    bool Holds(const Word& word) const
    {
        return word.page == 0 && word.left >= Left() && word.right <= Right() && word.bottom >= Bottom() &&
               word.top <= Top();
    }
};

bool RenderGraph(const std::string& path, const std::vector<Word>& words, RenderedGraph& graph)
{
    const Word* file = FindWord(words, "File", 0);
    if (file == nullptr) {
        return false;
    }
    constexpr double kScale = RenderedGraph::kScale;
    graph.page = Render(path, 0, static_cast<int>(RenderedGraph::kDpi));
    if (graph.page.rgb.empty()) {
        return false;
    }
    graph.left = static_cast<int>(std::lround((file->left - 5.0) * kScale));
    graph.width = static_cast<int>(std::lround(RenderedGraph::kWidth * kScale));
    const int below = static_cast<int>(std::lround((RenderedGraph::kPageHeight - file->bottom) * kScale));
    return FindGraphFrame(graph.page, below, graph.left, graph.width, static_cast<int>(std::lround(200.0 * kScale)),
                          graph.top, graph.bottom) &&
           GraphAxis(words, graph.Bottom(), graph.startKm, graph.endKm);
}

// A word's horizontal middle.
double Middle(const Word& word)
{
    return (word.left + word.right) / 2.0;
}

class PublicTraceReportTest : public ReportRoadWorld {
protected:
    // Each sample relabelled, as it is and without its key events both ways a
    // file comes without them: the block dropped ("nokey") and the block
    // emptied, as a trace saved before analysis holds it ("empty").
    bool WriteSamples()
    {
        for (const char* name : kNames) {
            if (!AddSample(std::string("src/") + name, name)) {
                return false;
            }
            std::ifstream input(folder_->Host(std::string("src/") + name), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
            for (const auto& [folder, remove] : {std::pair{"nokey", &sortest::DropSorKeyEvents},
                                                 std::pair{"empty", &sortest::EmptySorKeyEvents}}) {
                std::vector<uint8_t> removed;
                if (!remove(bytes, removed)) {
                    return false;
                }
                std::filesystem::create_directories(folder_->Host(folder));
                std::ofstream output(folder_->Host(std::string(folder) + "/" + name), std::ios::binary);
                output.write(reinterpret_cast<const char*>(removed.data()), static_cast<std::streamsize>(removed.size()));
            }
        }
        return true;
    }

    // Reports the files of one folder into "out"; the PDFs' words by name.
    std::map<std::string, std::vector<Word>> Report(const std::string& folder)
    {
        std::vector<std::string> arguments;
        for (const char* name : kNames) {
            arguments.push_back(folder_->Host(folder + "/" + name));
        }
        std::filesystem::remove_all(folder_->Host("out"));
        std::filesystem::create_directories(folder_->Host("out"));
        EXPECT_EQ(app_->RunBatchMode(arguments), 0);
        EXPECT_TRUE(FileOperationEnds());
        std::map<std::string, std::vector<Word>> reports;
        for (const char* name : kNames) {
            std::string pdf = name;
            pdf.replace(pdf.size() - 3, 3, "PDF");
            reports[name] = Words(folder_->Host("out/" + pdf));
        }
        return reports;
    }

    // A sample relabelled and edited (its key events) as "edited/<name>".
    bool WriteEdited(const char* sample, const std::string& name,
                     const std::function<bool(std::span<const uint8_t>, std::vector<uint8_t>&)>& edit)
    {
        const std::string source = "edited/source-" + name;
        if (!AddSample(source, sample)) {
            return false;
        }
        std::ifstream input(folder_->Host(source), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        std::vector<uint8_t> edited;
        if (!edit(bytes, edited)) {
            return false;
        }
        std::ofstream output(folder_->Host("edited/" + name), std::ios::binary);
        output.write(reinterpret_cast<const char*>(edited.data()), static_cast<std::streamsize>(edited.size()));
        return output.good();
    }

    // Reports the named files of "edited" into "out"; the PDFs' words by name.
    std::map<std::string, std::vector<Word>> ReportEdited(const std::vector<std::string>& names)
    {
        std::vector<std::string> arguments;
        for (const std::string& name : names) {
            arguments.push_back(folder_->Host("edited/" + name));
        }
        std::filesystem::remove_all(folder_->Host("out"));
        std::filesystem::create_directories(folder_->Host("out"));
        EXPECT_EQ(app_->RunBatchMode(arguments), 0);
        EXPECT_TRUE(FileOperationEnds());
        std::map<std::string, std::vector<Word>> reports;
        for (const std::string& name : names) {
            reports[name] = Words(folder_->Host("out/" + name.substr(0, name.size() - 3) + "PDF"));
        }
        return reports;
    }

    static constexpr const char* kNames[] = {"trace-a.SOR", "trace-b.SOR", "trace-c.SOR", "trace-d.SOR",
                                             "trace-e.SOR"};
};

TEST_F(PublicTraceReportTest, ReportsShowTheEventsLossesAndEndTheFilesHold)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    const std::map<std::string, ManifestTrace> manifest = ReadManifest();
    // The end each file marks: its last key event, but for trace-d, whose
    // third event is the end ("E") with two events in the noise after it.
    const std::map<std::string, size_t> endEvent = {{"trace-d.SOR", 2}};
    const std::map<std::string, std::vector<Word>> reports = Report("src");
    static const std::regex kFiveDecimals("[0-9]+\\.[0-9]{5}");
    for (const auto& [name, words] : reports) {
        SCOPED_TRACE(name);
        const ManifestTrace& truth = manifest.at(name);
        ASSERT_FALSE(words.empty());
        const size_t end = endEvent.count(name) != 0 ? endEvent.at(name) : truth.distances.size() - 1;
        EXPECT_NEAR(LinkDistanceKm(words), truth.distances[end], 0.002);
        const Word* file = FindWord(words, "File", 0);
        ASSERT_NE(file, nullptr);
        const std::vector<Word> caption = LineOf(words, *file);
        EXPECT_TRUE(std::any_of(caption.begin(), caption.end(), [&traceName = name](const Word& w) { return PlainHyphens(w.text) == traceName; }))
            << "File Name : " << name;
        // Nothing crosses the page frame.
        for (const Word& word : words) {
            EXPECT_GE(word.left, 15.0 - 0.5) << word.text;
            EXPECT_LE(word.right, 580.0 + 0.5) << word.text;
        }
        // Issue-1 files keep their key events unread: the search gave the
        // table, checked by its end only.
        if (truth.issue == 1) {
            continue;
        }
        const std::vector<EventRow> rows = EventRows(words);
        ASSERT_EQ(rows.size(), truth.distances.size()) << [&] {
            std::string text;
            for (const EventRow& row : rows) {
                text += row.number + " " + row.distance + " " + row.splice + " " + row.returnLoss + "\n";
            }
            return text;
        }();
        char groupIndex[16];
        std::snprintf(groupIndex, sizeof groupIndex, "%.5f", truth.groupIndex);
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE("key event " + std::to_string(k + 1));
            const EventRow& row = rows[k];
            EXPECT_EQ(row.number, k == 0 ? "R" : k == end ? "E" : std::to_string(k));
            EXPECT_TRUE(std::regex_match(row.distance, kFiveDecimals)) << row.distance;
            EXPECT_NEAR(CellNumber(row.distance), truth.distances[k], 0.002) << row.distance;
            // A file's 0 is "no value": the cell stays empty (or reads 0).
            if (truth.spliceLosses[k] == 0.0) {
                EXPECT_TRUE(row.splice.empty() || CellNumber(row.splice) == 0.0) << row.splice;
            } else {
                EXPECT_NEAR(CellNumber(row.splice), truth.spliceLosses[k], 0.0006) << row.splice;
            }
            if (truth.reflectances[k] == 0.0) {
                EXPECT_TRUE(row.returnLoss.empty()) << row.returnLoss;
            } else {
                const std::string value = row.returnLoss.substr(row.returnLoss.find_first_not_of('<'));
                EXPECT_NEAR(CellNumber(value), -truth.reflectances[k], 0.0006) << row.returnLoss;
            }
            EXPECT_EQ(row.groupIndex, groupIndex);
        }
    }
    // The graph of page 1 shows the backscatter: from the launch to the
    // fibre's end the trace lies inside the level window, not pinned to an
    // edge of the box.
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        std::string pdf = name;
        pdf.replace(pdf.size() - 3, 3, "PDF");
        const std::string path = folder_->Host("out/" + pdf);
        const std::vector<Word>& words = reports.at(name);
        RenderedGraph graph;
        ASSERT_TRUE(RenderGraph(path, words, graph));
        const double share = (LinkDistanceKm(words) - graph.startKm) / (graph.endKm - graph.startKm);
        const Raster& page = graph.page;
        const int left = graph.left;
        const int width = graph.width;
        const int top = graph.top;
        const int bottom = graph.bottom;
        EXPECT_GT(ShownFibreShare(page, left, width, top, bottom, share), 0.6);
    }
}

// The link summary's value after a label ("Loss:", "RL:") on the first
// page's topmost line holding it (the pass/fail conditions list a "Total
// Loss:" too), without a leading "<"; NaN when none.
double SummaryValue(const std::vector<Word>& words, const char* label)
{
    const Word* top = nullptr;
    for (const Word& word : words) {
        if (word.text == label && word.page == 0 && (top == nullptr || word.top > top->top)) {
            top = &word;
        }
    }
    if (top == nullptr) {
        return std::nan("");
    }
    const std::string value = ValueAfter(words, *top);
    return CellNumber(value.substr(std::min(value.find_first_not_of('<'), value.size())));
}

TEST_F(PublicTraceReportTest, WithoutKeyEventsTheSearchFindsTheEventsAndTheFibreEnd)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // The fibre end and the key events each file lists (the manifest's
    // distances, from the launch) whose splice loss is at least 0.1 dB or
    // whose reflectance lies above the file's return-loss threshold; the
    // number of events the report may list besides them and the end.
    struct Truth {
        const char* name;
        double endKm;
        std::vector<double> eventsKm;
        size_t otherEvents;
        // The return loss of the file's own reference row; 0 where the test
        // does not compare it (trace-a's key events are not read, trace-c and
        // trace-e count from a user offset).
        double referenceReturnLoss;
    };
    // trace-a: its 0.149 dB event at 38.047 km, whose loss pattern begins
    // 76 m early, is placed where the trace leaves its backscatter line
    // (within 5 m). trace-c's 0.374 dB event 11 m behind the launch (within
    // two pulses of the end of the 9.4 dB launch reflection) stands: behind
    // the launch the search measures the dead zone on the trace. trace-e's
    // backscatter is noisy (0.13 to 0.2 dB peak to peak) for its small splice
    // threshold (0.02 dB): steps of its noise must not be listed.
    // Every trace has a reference row: on the launch at time 0 when the file
    // sets no user offset, its return loss measured from the launch's peak
    // over the backscatter behind it and no loss across the launch.
    const Truth truths[] = {
        {"trace-a.SOR", 50.728, {12.711, 25.351, 38.047}, 2, 0.0},
        {"trace-b.SOR", 17.065, {2.020}, 2, 44.177},
        {"trace-c.SOR", 3.734, {0.011}, 2, 0.0},
        {"trace-d.SOR", 3.739, {0.150}, 2, 44.958},
        {"trace-e.SOR", 3.629, {0.478, 0.578, 0.779, 1.448}, 2, 0.0},
    };
    const std::map<std::string, std::vector<Word>> withKeys = Report("src");
    for (const char* folder : {"nokey", "empty"}) {
        const std::map<std::string, std::vector<Word>> reports = Report(folder);
        for (const Truth& truth : truths) {
            SCOPED_TRACE(std::string(folder) + "/" + truth.name);
            const std::vector<Word>& words = reports.at(truth.name);
            EXPECT_NEAR(LinkDistanceKm(words), truth.endKm, std::max(0.020, truth.endKm * 0.01));
            const std::vector<EventRow> rows = EventRows(words);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.back().number, "E");
            ASSERT_EQ(rows.front().number, "R");
            EXPECT_NEAR(CellNumber(rows.front().distance), 0.0, 1e-9);
            if (truth.referenceReturnLoss > 0) {
                EXPECT_TRUE(rows.front().splice.empty()) << rows.front().splice;
                EXPECT_NEAR(CellNumber(rows.front().returnLoss), truth.referenceReturnLoss, 1.0);
            }
            size_t found = 0;
            for (const double km : truth.eventsKm) {
                const bool near = std::any_of(rows.begin(), rows.end(), [&](const EventRow& row) {
                    return std::abs(CellNumber(row.distance) - km) <= 0.020;
                });
                EXPECT_TRUE(near) << "key event at " << km << " km";
                found += near ? 1 : 0;
            }
            // trace-c's event behind the launch carries its own loss (the
            // file's 0.374 dB), no longer counted in the reference's.
            if (std::string(truth.name) == "trace-c.SOR") {
                const auto behindLaunch = std::find_if(rows.begin(), rows.end(), [](const EventRow& row) {
                    return row.number != "R" && std::abs(CellNumber(row.distance) - 0.011) <= 0.020;
                });
                ASSERT_NE(behindLaunch, rows.end());
                EXPECT_NEAR(CellNumber(behindLaunch->splice), 0.374, 0.03);
                // The reference's reflection settles only at it: no fibre line
                // lies between the two, so neither the reference's splice nor the
                // section's dB/km is measured (the file's table gives no dB/km
                // there either).
                EXPECT_TRUE(rows.front().splice.empty()) << rows.front().splice;
                EXPECT_TRUE(behindLaunch->slope.empty()) << behindLaunch->slope;
            }
            // Besides the reference and the end, no more than the events found
            // and the others allowed.
            const auto listed = static_cast<size_t>(std::count_if(
                rows.begin(), rows.end(), [](const EventRow& row) { return row.number != "R" && row.number != "E"; }));
            EXPECT_LE(listed, found + truth.otherEvents);
            for (const EventRow& row : rows) {
                if (!row.returnLoss.empty()) {
                    EXPECT_GE(CellNumber(row.returnLoss.substr(row.returnLoss.find_first_not_of('<'))), 0.0)
                        << row.number;
                }
            }
            const double total = SummaryValue(words, "Loss:");
            EXPECT_GE(total, 0.0);
            EXPECT_NEAR(total, SummaryValue(withKeys.at(truth.name), "Loss:"), 0.5);
            EXPECT_GE(SummaryValue(words, "RL:"), 0.0);
        }
    }
}

// The text (as pdftotext lays it out) and the page count of each sample's
// report, as it is and without its key events (either way), recorded from
// the reports the program made before its speed-ups: a faster start, report
// road or buffer handling must not change a report. The reports without key
// events were taken again when the search came to measure each event between
// the events that stay. The reporting date is the time of the run and is
// left out. On a mismatch the report's text is shown, so that a wanted
// change can be recorded here.
struct ReportFingerprint {
    const char* name;
    int pages;
    uint64_t textHash;
};

// FNV-1a, 64 bits.
uint64_t ReportTextHash(const std::string& text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    }
    return hash;
}

// The report's layout text without the time of the run.
std::string ReportFingerprintText(const std::string& pdf)
{
    static const std::regex kReportingDate("(Reporting Date:\\s+)[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}");
    const std::string text = lumidoc::report::test::RunTool({"pdftotext", "-layout", pdf, "-"}).out;
    return std::regex_replace(text, kReportingDate, "$1(now)");
}

TEST_F(PublicTraceReportTest, ReportsKeepTheirTextAndPageCount)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    std::map<std::string, std::vector<ReportFingerprint>> recorded = {
        {"src",
         {{"trace-a.SOR", 2, 13266707047981695794ull},
          {"trace-b.SOR", 2, 4711151577895601236ull},
          {"trace-c.SOR", 2, 8640603791628792743ull},
          {"trace-d.SOR", 2, 6886128451924505063ull},
          {"trace-e.SOR", 2, 1254136779637428467ull}}},
        {"nokey",
         {{"trace-a.SOR", 2, 13266707047981695794ull},
          {"trace-b.SOR", 2, 2281290016495886549ull},
          {"trace-c.SOR", 2, 8016213184761869606ull},
          {"trace-d.SOR", 2, 14668453196561826834ull},
          {"trace-e.SOR", 2, 6103621482888996571ull}}},
    };
    // An emptied key-events block reads as a dropped one.
    recorded["empty"] = recorded.at("nokey");
    for (const auto& [folder, fingerprints] : recorded) {
        Report(folder);
        for (const ReportFingerprint& expected : fingerprints) {
            SCOPED_TRACE(folder + "/" + expected.name);
            std::string pdf = expected.name;
            pdf.replace(pdf.size() - 3, 3, "PDF");
            const std::string path = folder_->Host("out/" + pdf);
            const std::string info = lumidoc::report::test::RunTool({"pdfinfo", path}).out;
            const std::string text = ReportFingerprintText(path);
            EXPECT_EQ(lumidoc::report::test::PdfInfoField(info, "Pages"), std::to_string(expected.pages));
            EXPECT_EQ(ReportTextHash(text), expected.textHash) << text;
        }
    }
}

// What each sample's own analysis says beyond the manifest, read from its
// key events: the attenuation (dB/km) of the section before each key event
// (0 where it gives none), the key event that ends the fibre, and the loss
// the report's total is held to: the file's end-to-end loss, or, where the
// file's own table adds up to another figure, that sum (trace-a, an issue-1
// file, holds no end-to-end loss; trace-c's 0.576 dB is not what its table
// of 0.374 dB and 3.723 km at 0.185 dB/km adds up to).
struct FileAnalysis {
    const char* name;
    std::vector<double> attenuations;
    size_t end;
    double totalLoss;
    const char* totalFrom;
};

const FileAnalysis kFileAnalyses[] = {
    {"trace-a.SOR", {0, 0.344, 0.342, 0.344, 0.344}, 4, 17.870, "its table"},
    {"trace-b.SOR", {0, 0.334, 0.343}, 2, 6.390, "end-to-end"},
    {"trace-c.SOR", {0, 0, 0.185}, 2, 1.063, "its table"},
    {"trace-d.SOR", {0, 0.687, 0.322, 0, 0, 0}, 2, 1.912, "end-to-end"},
    {"trace-e.SOR", {0, 0.384, 0.158, 0.008, 0.514, 0.460, 0.333, 0.313, 0.322}, 8, 2.224, "end-to-end"},
};

// The samples without key events, both ways of removing them, measured as
// an engineer checks a report against the file's own analysis: every key
// event of at least 0.1 dB found within 20 m with its splice loss within
// max(0.1 dB, 20 %); every section longer than 1 km within 0.03 dB/km of the
// file's attenuation there; columns that add up, no negative Cumulate and
// the total loss within 0.3 dB of the file's; at most two events the file
// does not have, none with a return loss the trace does not show; and the
// same report whichever way the key events left the file.
TEST_F(PublicTraceReportTest, WithoutKeyEventsTheSearchMeasuresWhatTheFileHolds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::map<std::string, ManifestTrace> manifest = ReadManifest();
    std::map<std::string, std::string> droppedTexts;
    for (const char* folder : {"nokey", "empty"}) {
        const std::map<std::string, std::vector<Word>> reports = Report(folder);
        for (const FileAnalysis& file : kFileAnalyses) {
            SCOPED_TRACE(std::string(folder) + "/" + file.name);
            const ManifestTrace& truth = manifest.at(file.name);
            const std::vector<EventRow> rows = EventRows(reports.at(file.name));
            ASSERT_GE(rows.size(), 2u);
            const auto rowNear = [&rows](double km) {
                return std::find_if(rows.begin(), rows.end(), [km](const EventRow& row) {
                    return row.number != "R" && row.number != "E" && std::abs(CellNumber(row.distance) - km) <= 0.020;
                });
            };
            for (size_t k = 1; k < file.end; ++k) {
                const double loss = truth.spliceLosses[k];
                if (std::abs(loss) < 0.1) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << "key event at " << truth.distances[k] << " km, " << loss << " dB");
                const auto row = rowNear(truth.distances[k]);
                ASSERT_NE(row, rows.end());
                EXPECT_NEAR(CellNumber(row->splice), loss, std::max(0.1, 0.2 * std::abs(loss))) << row->splice;
            }
            // Sections: each row's section runs from the row before it.
            for (size_t r = 1; r < rows.size(); ++r) {
                const double from = CellNumber(rows[r - 1].distance);
                const double to = CellNumber(rows[r].distance);
                if (to - from <= 1.0) {
                    continue;
                }
                const double middle = (from + to) / 2;
                size_t k = 1;
                while (k + 1 < truth.distances.size() && truth.distances[k] < middle) {
                    ++k;
                }
                SCOPED_TRACE(testing::Message() << "section " << from << " to " << to << " km");
                EXPECT_NEAR(CellNumber(rows[r].slope), file.attenuations[k], 0.03) << rows[r].slope;
            }
            // The columns add up to the end: each Cumulate is the one before,
            // the splice before and the section's fibre (none without a
            // dB/km), within the cells' rounding.
            for (size_t r = 0; r < rows.size(); ++r) {
                EXPECT_FALSE(CellNumber(rows[r].cumulate) < 0.0) << rows[r].number << " " << rows[r].cumulate;
                if (r == 0 || rows[r - 1].number == "E") {
                    continue;
                }
                const auto orZero = [](const std::string& cell) { return cell.empty() ? 0.0 : CellNumber(cell); };
                const double section = CellNumber(rows[r].distance) - CellNumber(rows[r - 1].distance);
                const double added = orZero(rows[r - 1].splice) + orZero(rows[r].slope) * section;
                EXPECT_NEAR(CellNumber(rows[r].cumulate), orZero(rows[r - 1].cumulate) + added, 0.002 + 0.0005 * section)
                    << "row " << rows[r].number;
            }
            EXPECT_NEAR(SummaryValue(reports.at(file.name), "Loss:"), file.totalLoss, 0.3)
                << "the file's total (" << file.totalFrom << ")";
            // Events the file does not have: none of them reflective.
            int others = 0;
            for (const EventRow& row : rows) {
                const double km = CellNumber(row.distance);
                const bool known = std::any_of(truth.distances.begin(), truth.distances.end(),
                                               [km](double at) { return std::abs(at - km) <= 0.020; });
                if (row.number == "R" || row.number == "E" || known) {
                    continue;
                }
                ++others;
                EXPECT_TRUE(row.returnLoss.empty()) << row.number << " at " << row.distance << ": " << row.returnLoss;
            }
            EXPECT_LE(others, 2);
            std::string pdf = file.name;
            pdf.replace(pdf.size() - 3, 3, "PDF");
            const std::string text = ReportFingerprintText(folder_->Host("out/" + pdf));
            if (std::string(folder) == "nokey") {
                droppedTexts[file.name] = text;
            } else {
                EXPECT_EQ(text, droppedTexts[file.name]) << "an emptied block reads as a dropped one";
            }
        }
    }
}

// A copy of a relabelled sample edited by `edit` (bytes in, bytes out).
template <typename Edit>
bool WriteEditedSample(const std::string& from, const std::string& to, Edit edit)
{
    std::ifstream input(from, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> edited;
    if (bytes.empty() || !edit(bytes, edited)) {
        return false;
    }
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::ofstream output(to, std::ios::binary);
    output.write(reinterpret_cast<const char*>(edited.data()), static_cast<std::streamsize>(edited.size()));
    return static_cast<bool>(output);
}

// trace-c's user offset (its launch lies 503 m from the front panel), 100 ps.
constexpr int32_t kTraceCUserOffset = 24641;

// The same fibre saved with its key events counted from the user offset
// (trace-c as it is) and from the front panel (the first key event at the
// user offset itself): in both reports the table counts from the launch and
// the "R" and "E" marks stand within one plotted column of the distances the
// table gives, on the graph's own axis.
TEST_F(PublicTraceReportTest, MarksStandOnTheirEventsWhateverTheFileCountsFrom)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/LAUNCH.SOR", "trace-c.SOR"));
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    ASSERT_TRUE(WriteEditedSample(folder_->Host("src/LAUNCH.SOR"), folder_->Host("src/PANEL.SOR"),
                                  [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                      return sortest::ShiftSorKeyEvents(in, kTraceCUserOffset, out);
                                  }));
    ASSERT_EQ(app_->RunBatchMode({folder_->Host("src/LAUNCH.SOR"), folder_->Host("src/PANEL.SOR")}), 0);
    EXPECT_TRUE(FileOperationEnds());
    for (const char* name : {"LAUNCH.PDF", "PANEL.PDF"}) {
        SCOPED_TRACE(name);
        const std::string path = folder_->Host(std::string("out/") + name);
        const std::vector<Word> words = Words(path);
        const std::vector<EventRow> rows = EventRows(words);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows.front().number, "R");
        EXPECT_NEAR(CellNumber(rows.front().distance), 0.0, 1e-5);
        EXPECT_NEAR(CellNumber(rows.back().distance), 3.734, 0.002);
        RenderedGraph graph;
        ASSERT_TRUE(RenderGraph(path, words, graph));
        // One column of 800, and the rounding of the text boxes.
        const double column = RenderedGraph::kWidth / 800.0;
        const double tolerance = column + 0.3;
        const Word* reference = nullptr;
        const Word* end = nullptr;
        for (const Word& word : words) {
            if (graph.Holds(word) && word.text == "R") {
                reference = &word;
            } else if (graph.Holds(word) && word.text == "E") {
                end = &word;
            }
        }
        ASSERT_NE(reference, nullptr);
        ASSERT_NE(end, nullptr);
        // "R" is centred on its line; a one-letter label starts 3 points left
        // of its mark.
        EXPECT_NEAR(Middle(*reference), graph.XOf(0.0), tolerance);
        EXPECT_NEAR(end->left + 3.0, graph.XOf(CellNumber(rows.back().distance)), tolerance);
    }
}

// trace-c's front-panel offset (44 m: its first point lies 2147 x 100 ps
// before its port, its times count from the port) and a 10.2 m one, 100 ps.
constexpr int32_t kTraceCFrontPanelOffset = 2147;
constexpr int32_t kShortFrontPanelOffset = 500;

// The graph's mark texts ("R", the event numbers, "E") of a report.
std::vector<Word> GraphMarks(const std::vector<Word>& words, const RenderedGraph& graph)
{
    std::vector<Word> marks;
    for (const Word& word : words) {
        const bool number = !word.text.empty() && std::all_of(word.text.begin(), word.text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '*';
        });
        if (graph.Holds(word) && (word.text == "R" || word.text == "E" || number)) {
            marks.push_back(word);
        }
    }
    return marks;
}

// trace-c as instruments whose time 0 lies at their transceiver, 44 m and
// 10.2 m before their port, hold it (the front-panel offset set, the first
// point at that time 0, every key-event time counted from it), with its key
// events and without: each report gives trace-c's own distances (within
// one sample interval, 0.2 m, where 10.2 m is no whole number of points),
// marks (within one graph column) and end.
TEST_F(PublicTraceReportTest, FrontPanelOffsetsKeepDistancesMarksAndEnd)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("panel/C.SOR", "trace-c.SOR"));
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    const std::pair<const char*, int32_t> fixtures[] = {{"P44", kTraceCFrontPanelOffset},
                                                        {"P10", kShortFrontPanelOffset}};
    for (const auto& [name, panel] : fixtures) {
        ASSERT_TRUE(WriteEditedSample(folder_->Host("panel/C.SOR"), folder_->Host(std::string("panel/") + name + ".SOR"),
                                      [panel = panel](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                          return sortest::CountSorTimesFromTransceiver(in, panel, out);
                                      }));
    }
    std::vector<std::string> arguments;
    for (const char* name : {"C", "P44", "P10"}) {
        const std::string keyed = folder_->Host(std::string("panel/") + name + ".SOR");
        ASSERT_TRUE(WriteEditedSample(keyed, folder_->Host(std::string("panel/") + name + "-NK.SOR"),
                                      [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                          return sortest::DropSorKeyEvents(in, out);
                                      }));
        arguments.push_back(keyed);
        arguments.push_back(folder_->Host(std::string("panel/") + name + "-NK.SOR"));
    }
    ASSERT_EQ(app_->RunBatchMode(arguments), 0);
    EXPECT_TRUE(FileOperationEnds());
    constexpr double kSampleKm = 0.00022; // one point of trace-c (1 ns) and the last printed digit
    const double column = RenderedGraph::kWidth / 800.0;
    for (const char* keys : {"", "-NK"}) {
        const std::string reference = folder_->Host(std::string("out/C") + keys + ".PDF");
        const std::vector<Word> referenceWords = Words(reference);
        const std::vector<EventRow> referenceRows = EventRows(referenceWords);
        RenderedGraph referenceGraph;
        ASSERT_TRUE(RenderGraph(reference, referenceWords, referenceGraph));
        const std::vector<Word> referenceMarks = GraphMarks(referenceWords, referenceGraph);
        ASSERT_GE(referenceRows.size(), 3u);
        for (const char* fixture : {"P44", "P10"}) {
            SCOPED_TRACE(std::string(fixture) + keys);
            const std::string path = folder_->Host(std::string("out/") + fixture + keys + ".PDF");
            const std::vector<Word> words = Words(path);
            EXPECT_NEAR(LinkDistanceKm(words), LinkDistanceKm(referenceWords), kSampleKm);
            const std::vector<EventRow> rows = EventRows(words);
            ASSERT_EQ(rows.size(), referenceRows.size());
            for (size_t k = 0; k < rows.size(); ++k) {
                EXPECT_EQ(rows[k].number, referenceRows[k].number);
                EXPECT_NEAR(CellNumber(rows[k].distance), CellNumber(referenceRows[k].distance), kSampleKm)
                    << rows[k].number;
            }
            RenderedGraph graph;
            ASSERT_TRUE(RenderGraph(path, words, graph));
            const std::vector<Word> marks = GraphMarks(words, graph);
            ASSERT_EQ(marks.size(), referenceMarks.size());
            for (const Word& mark : referenceMarks) {
                const auto same = std::find_if(marks.begin(), marks.end(),
                                               [&mark](const Word& other) { return other.text == mark.text; });
                ASSERT_NE(same, marks.end()) << mark.text;
                EXPECT_NEAR(same->left, mark.left, column + 0.3) << mark.text;
            }
        }
    }
}

// A pixel of the trace drawn on a rendered graph: grey or black (the scale
// labels are blue), outside every text of the graph (its marks' labels).
bool IsTracePixel(const RenderedGraph& graph, const std::vector<Word>& texts, int x, int y)
{
    const uint8_t* rgb = graph.page.At(x, y);
    if (std::abs(rgb[0] - rgb[1]) >= 24 || std::abs(rgb[1] - rgb[2]) >= 24 || rgb[1] >= 220) {
        return false;
    }
    const double pageX = x / RenderedGraph::kScale;
    const double pageY = RenderedGraph::kPageHeight - y / RenderedGraph::kScale;
    return std::none_of(texts.begin(), texts.end(), [&](const Word& word) {
        return pageX >= word.left - 0.5 && pageX <= word.right + 0.5 && pageY >= word.bottom - 0.5 &&
               pageY <= word.top + 0.5;
    });
}

// The texts a graph holds.
std::vector<Word> GraphTexts(const RenderedGraph& graph, const std::vector<Word>& words)
{
    std::vector<Word> texts;
    std::copy_if(words.begin(), words.end(), std::back_inserter(texts),
                 [&graph](const Word& word) { return graph.Holds(word); });
    return texts;
}

// The topmost trace pixel (off the horizontal grid lines) of a pixel column
// inside a graph's box; -1 where it holds none or where the column is a
// dashed vertical grid line.
int TraceTop(const RenderedGraph& graph, const std::vector<Word>& texts, int x)
{
    const int height = graph.bottom - graph.top;
    int top = -1;
    int dashes = 0;
    bool previous = false;
    for (int y = graph.top + 2; y < graph.bottom - 2; ++y) {
        bool onGrid = false;
        for (int j = 0; j <= 8; ++j) {
            onGrid = onGrid || std::abs(y - (graph.top + height * j / 8)) <= 1;
        }
        const uint8_t* rgb = graph.page.At(x, y);
        const bool grey = std::abs(rgb[0] - rgb[1]) < 24 && std::abs(rgb[1] - rgb[2]) < 24 && rgb[1] < 220;
        dashes += grey && !previous ? 1 : 0;
        previous = grey;
        if (top < 0 && !onGrid && IsTracePixel(graph, texts, x, y)) {
            top = y;
        }
    }
    return dashes > 12 ? -1 : top;
}

// Whether the trace drawn on a graph rises into a reflection at a page x:
// within `slack` pixel columns of it the top of the trace stands 6 pixels
// above the highest it reaches over the ten columns before (the backscatter
// with its noise). Untold where those columns show no trace, or a trace
// already at the box's top, over which no rise can show.
enum class Rise { kThere, kNotThere, kUntold };

Rise TraceRisesAt(const RenderedGraph& graph, const std::vector<Word>& texts, double x, int slack)
{
    constexpr int kRisePixels = 6;
    const int column = graph.Column(x);
    int highest = graph.bottom;
    int traced = 0;
    for (int c = std::max(column - slack - 12, graph.left + 2); c < column - slack - 2; ++c) {
        const int top = TraceTop(graph, texts, c);
        if (top >= 0) {
            highest = std::min(highest, top);
            ++traced;
        }
    }
    if (traced < 5 || highest <= graph.top + 2 + kRisePixels) {
        return Rise::kUntold;
    }
    for (int c = column - slack; c <= column + slack; ++c) {
        const int top = TraceTop(graph, texts, c);
        if (top >= 0 && top <= highest - kRisePixels) {
            return Rise::kThere;
        }
    }
    return Rise::kNotThere;
}

// The page x of the mark a graph label stands for: "R" is centred on its
// line, an event's label starts 3 points left of its mark.
double MarkX(const Word& label)
{
    return label.text == "R" ? Middle(label) : label.left + 3.0;
}

// Every reflective event a report's table lists (a return loss given) from
// the reference to the end: its mark on the graph stands within a plotted
// column (and a pixel of rendering) of where the drawn trace rises into its
// reflection. The reference counts when its row holds a return loss. Returns
// the marks that could be told; a failure names the mark.
std::vector<std::string> ExpectReflectionsUnderMarks(const std::string& path, const std::vector<Word>& words)
{
    RenderedGraph graph;
    EXPECT_TRUE(RenderGraph(path, words, graph));
    const int slack = static_cast<int>(std::ceil((RenderedGraph::kWidth / 800.0 + 0.3) * RenderedGraph::kScale)) + 1;
    std::vector<std::string> told;
    const std::vector<Word> marks = GraphMarks(words, graph);
    const std::vector<Word> texts = GraphTexts(graph, words);
    for (const EventRow& row : EventRows(words)) {
        if (!row.returnLoss.empty()) {
            const Word* label = nullptr;
            for (const Word& word : marks) {
                label = word.text == row.number || word.text == "*" + row.number ? &word : label;
            }
            EXPECT_NE(label, nullptr) << "no mark for event " << row.number;
            const Rise rise = label != nullptr ? TraceRisesAt(graph, texts, MarkX(*label), slack) : Rise::kUntold;
            EXPECT_NE(rise, Rise::kNotThere) << "event " << row.number << " at " << row.distance
                                             << " km is not drawn on its reflection";
            if (rise == Rise::kThere) {
                told.push_back(row.number);
            }
        }
        if (row.number == "E") {
            break;
        }
    }
    return told;
}

// trace-c as another maker's instruments save it: the launch 503.4 m from
// the first point (the user offset, 24,640 x 100 ps), the front-panel offset
// 2,150, the key events counted from the transceiver (the launch at the
// front-panel offset), and acquisition offsets that agree with minus the
// front-panel offset exactly, to 1.1 ns (-2,139, as saved by one of them,
// its distance -4,369 and the user offset's 5,033) or to 3 ns, or whose
// first point lies at the acquisition offset before the port (the same
// trace with 214 points more before it). A last one holds the four key
// events of that maker's file: the far reflection a reflective event of
// 1.238 dB and the end 44 m behind it.
struct MakerOffsets {
    const char* name;
    int32_t acquisition;
    int32_t movedPoints;
    bool endBehindReflection;
};

const MakerOffsets kMakerOffsets[] = {
    {"AGREE", -2150, -215, false}, {"ROUND", -2139, -215, false}, {"FEW", -2180, -215, false},
    {"PANEL", -2139, -2, false},   {"MAKER", -2139, -215, true},
};

constexpr int32_t kMakerFrontPanelOffset = 2150;
constexpr int32_t kMakerUserOffset = 24640;

bool WriteMakerOffsets(const std::string& from, const std::string& to, const MakerOffsets& maker)
{
    return WriteEditedSample(from, to, [&maker](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
        std::vector<uint8_t> shifted;
        std::vector<uint8_t> placed;
        sortest::SorHeaderOffsets offsets;
        offsets.acquisition = maker.acquisition;
        offsets.acquisitionDistance = -4369;
        offsets.frontPanel = kMakerFrontPanelOffset;
        offsets.user = kMakerUserOffset;
        offsets.userDistance = 5033;
        offsets.movedPoints = maker.movedPoints;
        if (!sortest::ShiftSorKeyEvents(in, kMakerFrontPanelOffset, shifted) ||
            !sortest::SetSorHeaderOffsets(shifted, offsets, placed)) {
            return false;
        }
        if (!maker.endBehindReflection) {
            out = placed;
            return true;
        }
        return sortest::EditSorKeyEvents(placed, out, [](std::vector<sortest::SorKeyEventRecord>& records) {
            // The far reflection stays with a loss of 1.238 dB and the lines
            // its maker fitted: from 20 m behind the event before to it, and
            // from 2 m behind it to the end (no reflectance), which follows
            // 44 m (2,150 x 100 ps) behind it.
            const auto timeOf = [](const sortest::SorKeyEventRecord& record) {
                int32_t time = 0;
                std::memcpy(&time, record.data() + sortest::kKeyEventTimeAt, sizeof time);
                return time;
            };
            sortest::SorKeyEventRecord end = records.back();
            sortest::SorKeyEventRecord& far = records.back();
            std::memcpy(far.data() + 14, "1F9999", 6);
            const int16_t loss = 1238;
            std::memcpy(far.data() + 8, &loss, sizeof loss);
            const int32_t time = timeOf(far) + kMakerFrontPanelOffset;
            const int32_t lines[] = {timeOf(records[records.size() - 2]) + 1000, timeOf(far), timeOf(far) + 100, time};
            std::memcpy(far.data() + sortest::kKeyEventLocationsAt, lines, sizeof lines);
            std::memcpy(end.data() + sortest::kKeyEventTimeAt, &time, sizeof time);
            std::memcpy(end.data() + 14, "0E9999", 6);
            std::memset(end.data() + 8, 0, 6); // no loss, no reflectance
            records.push_back(end);
        });
    });
}

// The files of those instruments, with their key events and without: each
// report lists trace-c's own events from its launch ("R" on the launch, the
// far reflection 3.734 km from it), every reflective event's mark stands on
// its reflection in the drawn trace, and without key events the search ends
// the fibre within max(20 m, 1 %) of that reflection. The five samples, with
// their key events and without, keep their reflections under their marks.
TEST_F(PublicTraceReportTest, EveryReflectiveMarkStandsOnItsReflection)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples() && AddSample("maker/C.SOR", "trace-c.SOR"));
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    // The samples as they are and without key events: the end, a reflection
    // on each of them, is seen under its mark.
    for (const char* folder : {"src", "nokey"}) {
        for (const auto& [name, words] : Report(folder)) {
            SCOPED_TRACE(std::string(folder) + "/" + name);
            std::string pdf = name;
            pdf.replace(pdf.size() - 3, 3, "PDF");
            const std::vector<std::string> told = ExpectReflectionsUnderMarks(folder_->Host("out/" + pdf), words);
            EXPECT_NE(std::find(told.begin(), told.end(), "E"), told.end()) << "no reflection under E";
        }
    }
    std::vector<std::string> arguments;
    for (const MakerOffsets& maker : kMakerOffsets) {
        const std::string keyed = folder_->Host(std::string("maker/") + maker.name + ".SOR");
        ASSERT_TRUE(WriteMakerOffsets(folder_->Host("maker/C.SOR"), keyed, maker)) << maker.name;
        ASSERT_TRUE(WriteEditedSample(keyed, folder_->Host(std::string("maker/") + maker.name + "-NK.SOR"),
                                      [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                          return sortest::DropSorKeyEvents(in, out);
                                      }));
        arguments.push_back(keyed);
        arguments.push_back(folder_->Host(std::string("maker/") + maker.name + "-NK.SOR"));
    }
    ASSERT_EQ(app_->RunBatchMode(arguments), 0);
    EXPECT_TRUE(FileOperationEnds());
    constexpr double kFarReflectionKm = 3.734;
    for (const MakerOffsets& maker : kMakerOffsets) {
        SCOPED_TRACE(maker.name);
        const std::string path = folder_->Host(std::string("out/") + maker.name + ".PDF");
        const std::vector<Word> words = Words(path);
        const std::vector<EventRow> rows = EventRows(words);
        const std::vector<double> expected = maker.endBehindReflection
                                                 ? std::vector<double>{0.0, 0.011, kFarReflectionKm, 3.778}
                                                 : std::vector<double>{0.0, 0.011, kFarReflectionKm};
        EXPECT_EQ(rows.size(), expected.size());
        for (size_t k = 0; k < std::min(rows.size(), expected.size()); ++k) {
            EXPECT_NEAR(CellNumber(rows[k].distance), expected[k], 0.002) << rows[k].number;
        }
        EXPECT_TRUE(!rows.empty() && rows.front().number == "R");
        // The far reflection (the launch lead before "R" runs above the
        // window, where no rise shows): at 3.734 km from "R" on its mark, so
        // "R" stands on the launch.
        const std::vector<std::string> told = ExpectReflectionsUnderMarks(path, words);
        const std::string far = maker.endBehindReflection ? "2" : "E";
        EXPECT_NE(std::find(told.begin(), told.end(), far), told.end()) << "no reflection under " << far;
        const std::vector<Word> keyless = Words(folder_->Host(std::string("out/") + maker.name + "-NK.PDF"));
        EXPECT_NEAR(LinkDistanceKm(keyless), kFarReflectionKm, std::max(0.020, kFarReflectionKm * 0.01));
    }
}

// trace-e as the file of a 15 m link: its launch (behind its 151 m launch
// lead) and an end 15 m on, the launch's fibre line as the file gives it
// from 2.7 m behind the launch, in its reflection's tail, to that end.
bool WriteFifteenMetreLink(const std::string& from, const std::string& to)
{
    return WriteEditedSample(from, to, [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
        return sortest::EditSorKeyEvents(in, out, [](std::vector<sortest::SorKeyEventRecord>& records) {
            constexpr int32_t kEndTime = 734; // 15 m at trace-e's group index
            constexpr size_t kRightLineEnd = sortest::kKeyEventLocationsAt + 3 * sizeof(int32_t);
            sortest::SorKeyEventRecord launch = records.front();
            std::memcpy(launch.data() + kRightLineEnd, &kEndTime, sizeof kEndTime);
            sortest::SorKeyEventRecord end = records.back();
            std::memcpy(end.data() + sortest::kKeyEventTimeAt, &kEndTime, sizeof kEndTime);
            std::memcpy(end.data() + 14, "0E9999", 6);
            std::memset(end.data() + 8, 0, 6); // no loss, no reflectance
            std::memset(end.data() + sortest::kKeyEventLocationsAt, 0,
                        sortest::kKeyEventFixedSize - sortest::kKeyEventLocationsAt);
            records = {launch, end};
        });
    });
}

// Every section of every report (the five samples as they are and without
// their key events, the makers' files above, a 15 m link and the 150 m fibre
// cut from trace-d, whose search ends it in the tail of its event's
// reflection): a section shows a dB/km only where the figure is a fibre's,
// under 1 dB/km (these are single-mode fibres at 1310 and 1550 nm) over at
// least two pulse lengths; and the columns add up to the end: each Cumulate
// is the one before, plus the splice loss before (the reference's too, but
// for a gain there, which the table never counts across the launch) and the
// section's dB/km times its length, so Cumulate at "E" is the sum of the
// columns before it.
TEST_F(PublicTraceReportTest, EverySectionFigureIsOneAFibreGives)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples() && AddSample("maker/C.SOR", "trace-c.SOR") &&
                             AddSample("maker/E.SOR", "trace-e.SOR"));
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // The pulse widths (ns) and group indexes of the samples.
    const std::map<std::string, std::pair<double, double>> pulses = {
        {"trace-a", {1000, 1.4711}}, {"trace-b", {1000, 1.475}}, {"trace-c", {30, 1.4675}},
        {"trace-d", {10, 1.4677}},   {"trace-e", {10, 1.4677}},
    };
    std::map<std::string, std::pair<std::vector<Word>, std::string>> reports; // words, sample
    for (const char* folder : {"src", "nokey", "empty"}) {
        for (const auto& [name, words] : Report(folder)) {
            reports[std::string(folder) + "/" + name] = {words, name.substr(0, 7)};
        }
    }
    std::vector<std::string> arguments;
    for (const MakerOffsets& maker : kMakerOffsets) {
        arguments.push_back(folder_->Host(std::string("maker/") + maker.name + ".SOR"));
        ASSERT_TRUE(WriteMakerOffsets(folder_->Host("maker/C.SOR"), arguments.back(), maker)) << maker.name;
    }
    arguments.push_back(folder_->Host("maker/LINK15.SOR"));
    ASSERT_TRUE(WriteFifteenMetreLink(folder_->Host("maker/E.SOR"), arguments.back()));
    arguments.push_back(folder_->Host("maker/SHORT.SOR"));
    ASSERT_TRUE(WriteEditedSample(folder_->Host("nokey/trace-d.SOR"), arguments.back(),
                                  [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                      return sortest::CutSorDataPoints(in, 700, out);
                                  }));
    std::filesystem::remove_all(folder_->Host("out"));
    std::filesystem::create_directories(folder_->Host("out"));
    ASSERT_EQ(app_->RunBatchMode(arguments), 0);
    EXPECT_TRUE(FileOperationEnds());
    for (const std::string& argument : arguments) {
        const std::string name = std::filesystem::path(argument).stem().string();
        const char* sample = name == "LINK15" ? "trace-e" : name == "SHORT" ? "trace-d" : "trace-c";
        reports["maker/" + name] = {Words(folder_->Host("out/" + name + ".PDF")), sample};
    }
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        const auto [pulse, groupIndex] = pulses.at(report.second);
        const double twoPulsesKm = 2 * pulse * 0.299792458 / groupIndex / 1000.0;
        const std::vector<EventRow> rows = EventRows(report.first);
        ASSERT_FALSE(rows.empty());
        const auto orZero = [](const std::string& cell) { return cell.empty() ? 0.0 : CellNumber(cell); };
        double sum = 0;
        for (size_t r = 1; r < rows.size() && rows[r - 1].number != "E"; ++r) {
            SCOPED_TRACE(rows[r].number);
            const double section = CellNumber(rows[r].distance) - CellNumber(rows[r - 1].distance);
            if (!rows[r].slope.empty()) {
                EXPECT_LT(CellNumber(rows[r].slope), 1.0) << "over " << section << " km";
                EXPECT_GE(section, twoPulsesKm) << rows[r].slope << " dB/km";
            }
            const double splice = orZero(rows[r - 1].splice);
            sum += (r > 1 || splice > 0 ? splice : 0.0) + orZero(rows[r].slope) * section;
            EXPECT_NEAR(CellNumber(rows[r].cumulate), sum, 0.002 + 0.0005 * CellNumber(rows[r].distance))
                << "Cumulate " << rows[r].cumulate;
        }
    }
}

// The five samples with their key events and without, and a 150 m fibre
// (trace-d without key events, cut to 700 points, so the search finds its
// end): on each graph the fibre from the launch to its end fills at least
// half of the level window and 70 % of the distance window, whose grid
// divisions are round (1, 2 or 5 of a power of ten), each distance label
// stands on a drawn grid line at the value it states, every event from the
// launch to the end is marked with its label (those past the end are not
// marked), and no text covers another or crosses the graph's frame.
TEST_F(PublicTraceReportTest, GraphsShowTheFibreWithTextsApartAndTrue)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    ASSERT_TRUE(WriteEditedSample(folder_->Host("nokey/trace-d.SOR"), folder_->Host("short/SHORT.SOR"),
                                  [](const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
                                      return sortest::CutSorDataPoints(in, 700, out);
                                  }));
    // The samples with their key events (and the short fibre), then without.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> calls(2);
    for (const char* name : kNames) {
        std::string pdf = name;
        pdf.replace(pdf.size() - 3, 3, "PDF");
        calls[0].first.push_back(folder_->Host(std::string("src/") + name));
        calls[1].first.push_back(folder_->Host(std::string("nokey/") + name));
        calls[0].second.push_back(pdf);
        calls[1].second.push_back(pdf);
    }
    calls[0].first.push_back(folder_->Host("short/SHORT.SOR"));
    calls[0].second.emplace_back("SHORT.PDF");
    static const std::regex kRoundDivision("[125]0*");
    for (const auto& [arguments, pdfs] : calls) {
        ASSERT_EQ(app_->RunBatchMode(arguments), 0);
        EXPECT_TRUE(FileOperationEnds());
        for (const std::string& pdf : pdfs) {
            SCOPED_TRACE(arguments.front() + " " + pdf);
            const std::string path = folder_->Host("out/" + pdf);
            const std::vector<Word> words = Words(path);
            RenderedGraph graph;
            ASSERT_TRUE(RenderGraph(path, words, graph));

            // Texts apart and inside or outside the frame, never across it.
            for (const Word& word : words) {
                if (word.page != 0) {
                    continue;
                }
                const bool across = word.left < graph.Right() && word.right > graph.Left() && word.bottom < graph.Top() &&
                                    word.top > graph.Bottom() && !graph.Holds(word);
                EXPECT_FALSE(across) << word.text;
                if (!graph.Holds(word)) {
                    continue;
                }
                for (const Word& other : words) {
                    if (&other != &word && graph.Holds(other)) {
                        const bool apart = word.right <= other.left + 0.2 || other.right <= word.left + 0.2 ||
                                           word.top <= other.bottom + 0.2 || other.top <= word.bottom + 0.2;
                        EXPECT_TRUE(apart) << word.text << " on " << other.text;
                    }
                }
            }

            // Each distance label (the numbers along the bottom edge) on a dashed
            // line drawn at the value it states.
            int labels = 0;
            for (const Word& word : words) {
                const double value = CellNumber(word.text);
                if (!graph.Holds(word) || std::isnan(value) || word.bottom > graph.Bottom() + 4.0) {
                    continue;
                }
                ++labels;
                const int x = graph.Column(graph.XOf(value));
                int dark = 0;
                int rows = 0;
                for (int y = graph.top + 4; y < graph.bottom - 15; ++y, ++rows) {
                    bool line = false;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const uint8_t* rgb = graph.page.At(x + dx, y);
                        line = line || (rgb[0] < 200 && rgb[1] < 200 && rgb[2] < 200);
                    }
                    dark += line ? 1 : 0;
                }
                EXPECT_GT(dark, rows / 4) << word.text << " has no grid line at " << graph.XOf(value);
            }
            EXPECT_GE(labels, 3);

            // The fibre's backscatter from the launch (0 km) to its end spans at
            // least half the box's height: the top and bottom rows of the
            // trace's pixels in each column between, off the horizontal grid
            // lines and the marks' labels, from the 5th to the 95th hundredth
            // of them. Columns mostly dark (a vertical grid line, a
            // reflection's spike) are passed over.
            const int from = graph.Column(graph.XOf(0.0));
            const int to = graph.Column(graph.XOf(LinkDistanceKm(words)));
            const int margin = (to - from) / 20;
            const int height = graph.bottom - graph.top;
            const auto onGridRow = [&](int y) {
                for (int j = 0; j <= 8; ++j) {
                    if (std::abs(y - (graph.top + height * j / 8)) <= 2) {
                        return true;
                    }
                }
                return false;
            };
            const std::vector<Word> texts = GraphTexts(graph, words);
            std::vector<int> traceRows;
            for (int x = std::max(from + margin, graph.left + 2); x < to - margin; ++x) {
                std::vector<int> column;
                for (int y = graph.top + 2; y < graph.bottom - 2; ++y) {
                    if (!onGridRow(y) && IsTracePixel(graph, texts, x, y)) {
                        column.push_back(y);
                    }
                }
                if (!column.empty() && static_cast<int>(column.size()) < height / 4) {
                    traceRows.push_back(column.front());
                    traceRows.push_back(column.back());
                }
            }
            ASSERT_FALSE(traceRows.empty());
            std::sort(traceRows.begin(), traceRows.end());
            const int low = traceRows[traceRows.size() * 5 / 100];
            const int high = traceRows[traceRows.size() * 95 / 100];
            EXPECT_GE(high - low, (graph.bottom - graph.top) / 2) << "the fibre spans " << high - low << " of "
                                                                  << graph.bottom - graph.top << " pixel rows";
            // On the 150 m fibre the launch's and the event's reflections are
            // more than a twentieth of the points: the window is fitted to the
            // backscatter without them, whose levels (0.7 dB with the margins)
            // fit 0.1 dB divisions and fill three fifths of the box at least.
            if (pdf == "SHORT.PDF") {
                EXPECT_GE(high - low, (graph.bottom - graph.top) * 3 / 5) << "the fibre spans " << high - low;
            }

            // The distance window is fitted to the fibre: from the launch (0
            // km) to its end it fills at least 70 % of the width, and its grid
            // divides it in round distances (1, 2 or 5 of a power of ten).
            EXPECT_GE(LinkDistanceKm(words) / (graph.endKm - graph.startKm), 0.7)
                << graph.startKm << " to " << graph.endKm << " km";
            EXPECT_LE(graph.startKm, 0.0);
            const Word* perDivision = nullptr;
            for (const Word& word : words) {
                if (word.page == 0 && word.text.find("m/div") != std::string::npos) {
                    perDivision = &word;
                }
            }
            ASSERT_NE(perDivision, nullptr);
            const std::vector<Word> divisionLine = LineOf(words, *perDivision);
            std::string division = perDivision->text.substr(0, perDivision->text.find_first_not_of("0123456789"));
            for (const Word& word : divisionLine) {
                if (division.empty() && word.right <= perDivision->left && word.right > perDivision->left - 6.0) {
                    division = word.text; // "500" "m/div"
                }
            }
            EXPECT_TRUE(std::regex_match(division, kRoundDivision)) << perDivision->text;

            // Every event mark from the launch to the end is labelled; the
            // events the table lists past the end are not marked.
            const std::vector<EventRow> tableRows = EventRows(words);
            bool pastEnd = false;
            for (const EventRow& row : tableRows) {
                if (row.number == "R") {
                    continue;
                }
                const bool marked = std::any_of(words.begin(), words.end(), [&](const Word& word) {
                    return graph.Holds(word) && (word.text == row.number || word.text == "*" + row.number);
                });
                EXPECT_EQ(marked, !pastEnd) << "event " << row.number;
                pastEnd = pastEnd || row.number == "E";
            }
        }
    }
}

// The words on the line of a page-0 label (the topmost one when the page
// holds it twice), after the label.
std::vector<std::string> LineAfter(const std::vector<Word>& words, const std::string& label)
{
    const Word* top = nullptr;
    for (const Word& word : words) {
        if (word.text == label && word.page == 0 && (top == nullptr || word.top > top->top)) {
            top = &word;
        }
    }
    std::vector<Word> line;
    if (top != nullptr) {
        for (const Word& word : LineOf(words, *top)) {
            if (word.left > top->right && word.left < top->right + 250.0) {
                line.push_back(word);
            }
        }
    }
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
    std::vector<std::string> texts;
    for (const Word& word : line) {
        texts.push_back(word.text);
    }
    return texts;
}

// The event map's label (drawn on the picture) above a distance text of the
// first page's map: the word centred over it within 6 to 20 points.
std::string MapLabelAbove(const std::vector<Word>& words, const std::string& distance)
{
    const auto centre = [](const Word& word) { return (word.left + word.right) / 2.0; };
    for (const Word& text : words) {
        if (text.page != 0 || text.text != distance) {
            continue;
        }
        for (const Word& label : words) {
            const double rise = label.bottom - text.bottom;
            if (label.page == 0 && rise > 6.0 && rise < 20.0 && std::abs(centre(label) - centre(text)) < 6.0) {
                return label.text;
            }
        }
    }
    return "";
}

// Cumulate and dB/km count over the fibre the trace measured, from its
// start or its reference: never negative, never past the fibre's end (the
// "E" row), and a file without its launch event keeps every other event
// where it was.
TEST_F(PublicTraceReportTest, LossesCountOverTheMeasuredFibre)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples() && WriteEdited("trace-b.SOR", "b-nolaunch.SOR", &sortest::DropFirstSorKeyEvent) &&
                             WriteEdited("trace-d.SOR", "d-nolaunch.SOR", &sortest::DropFirstSorKeyEvent));
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    std::map<std::string, std::vector<Word>> reports = Report("src");
    for (auto& [name, words] : ReportEdited({"b-nolaunch.SOR", "d-nolaunch.SOR"})) {
        reports[name] = words;
    }
    for (const auto& [name, words] : reports) {
        SCOPED_TRACE(name);
        bool pastEnd = false;
        for (const EventRow& row : EventRows(words)) {
            SCOPED_TRACE(row.number);
            const double cumulate = CellNumber(row.cumulate);
            const double slope = CellNumber(row.slope);
            if (pastEnd) {
                EXPECT_TRUE(row.cumulate.empty()) << row.cumulate;
                EXPECT_TRUE(row.slope.empty()) << row.slope;
            }
            EXPECT_TRUE(row.cumulate.empty() || cumulate >= 0.0) << row.cumulate;
            EXPECT_TRUE(row.slope.empty() || (slope >= 0.0 && slope < 1.0)) << row.slope;
            pastEnd = pastEnd || row.number == "E";
        }
    }
    // Without its launch event trace-b's events stay where they were.
    const std::vector<EventRow> whole = EventRows(reports.at("trace-b.SOR"));
    const std::vector<EventRow> cut = EventRows(reports.at("b-nolaunch.SOR"));
    ASSERT_EQ(whole.size(), 3u);
    ASSERT_EQ(cut.size(), 3u); // a launch event at time 0 and the two events
    for (size_t k = 1; k < whole.size(); ++k) {
        EXPECT_EQ(cut[k].distance, whole[k].distance);
    }
    EXPECT_TRUE(cut[0].returnLoss.empty()) << cut[0].returnLoss; // the launch event put at time 0
}

// One end-to-end loss per page: the link summary's total loss is the table's
// cumulate at "E", or, where the file holds its own end-to-end loss that
// differs, it says so.
TEST_F(PublicTraceReportTest, OneEndToEndLossPerPage)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    for (const auto& [name, words] : Report("src")) {
        SCOPED_TRACE(name);
        const std::vector<std::string> total = LineAfter(words, "Loss:");
        ASSERT_GE(total.size(), 2u);
        const std::vector<EventRow> rows = EventRows(words);
        const auto end = std::find_if(rows.begin(), rows.end(), [](const EventRow& row) { return row.number == "E"; });
        ASSERT_NE(end, rows.end());
        const bool same = std::abs(CellNumber(total[0]) - CellNumber(end->cumulate)) < 0.0005;
        const bool named = std::any_of(total.begin(), total.end(),
                                       [](const std::string& word) { return PlainHyphens(word) == "end-to-end)"; });
        EXPECT_NE(same, named) << total[0] << " vs " << end->cumulate;
    }
}

// The event map marks the end the table marks: trace-d's table ends the
// fibre at 3.73899 km with three events past it.
TEST_F(PublicTraceReportTest, EventMapMarksTheTablesEnd)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::vector<Word> words = Report("src").at("trace-d.SOR");
    const std::vector<EventRow> rows = EventRows(words);
    const auto end = std::find_if(rows.begin(), rows.end(), [](const EventRow& row) { return row.number == "E"; });
    ASSERT_NE(end, rows.end());
    EXPECT_EQ(end->distance, "3.73899");
    EXPECT_EQ(MapLabelAbove(words, "3.73899"), "E");
    EXPECT_EQ(MapLabelAbove(words, "0.15008"), "1");
    EXPECT_EQ(MapLabelAbove(words, "7.50156"), "5");
}

// "<" (saturated) stands only where the file's event code or the search
// marks saturation: trace-c's end, coded "2" (saturated reflective) by its
// file, and nowhere on the issue-1 trace-a, whose values the search gives.
TEST_F(PublicTraceReportTest, SaturationOnlyWhereMarked)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::map<std::string, std::vector<Word>> reports = Report("src");
    for (const char* name : {"trace-a.SOR", "trace-b.SOR"}) {
        for (const Word& word : reports.at(name)) {
            EXPECT_EQ(word.text.find('<'), std::string::npos) << name << " " << word.text;
        }
    }
    for (const EventRow& row : EventRows(reports.at("trace-c.SOR"))) {
        EXPECT_EQ(row.returnLoss.find('<') != std::string::npos, row.number == "E") << row.returnLoss;
    }
}

// A trace with more key events than the table holds (120 against 101): its
// end stays the end, the link distance is the file's end, and the page and
// stderr say how many events are not listed.
TEST_F(PublicTraceReportTest, MoreKeyEventsThanTheTableHolds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples() &&
                             WriteEdited("trace-e.SOR", "e-120.SOR", [](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
                                 return sortest::SpreadSorKeyEvents(in, 120, 2, out);
                             }));
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing::internal::CaptureStderr();
    const std::vector<Word> words = ReportEdited({"e-120.SOR"}).at("e-120.SOR");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NEAR(LinkDistanceKm(words), 3.62858, 0.0005);
    // The reference event and 101 events of 120 key events: 18 are not listed.
    const std::vector<std::string> count = LineAfter(words, "Event:");
    ASSERT_GE(count.size(), 2u);
    EXPECT_EQ(count[0], "101");
    EXPECT_EQ(count[1], "(18");
    EXPECT_NE(errors.find("e-120.SOR: 18 key events of the file are not listed"), std::string::npos) << errors;
    // The table's last page ends with the end.
    int lastPage = 0;
    for (const Word& word : words) {
        lastPage = std::max(lastPage, word.page);
    }
    std::vector<Word> lastWords;
    std::copy_if(words.begin(), words.end(), std::back_inserter(lastWords),
                 [lastPage](const Word& word) { return word.page == lastPage; });
    const std::vector<EventRow> rows = EventRows(lastWords);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().number, "E");
    EXPECT_EQ(rows.back().distance, "3.62858");
}

// The measurement conditions and job information show what each file holds:
// its averaging time (0.7 s), its own range where it is none of the
// instrument's (trace-b's 80 km, trace-e's 4 km), its sample interval in its
// own fibre, its current data flag ("NC") and fibre type.
TEST_F(PublicTraceReportTest, ConditionsAsTheFilesHoldThem)
{
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples());
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    struct Expected {
        const char* name;
        const char* label;
        std::vector<std::string> value;
    };
    const Expected cases[] = {
        {"trace-e.SOR", "Duration:", {"0.7", "sec"}}, {"trace-b.SOR", "Duration:", {"15", "sec"}},
        {"trace-c.SOR", "Duration:", {"5", "min"}},   {"trace-b.SOR", "Range:", {"79.9", "km"}},
        {"trace-e.SOR", "Range:", {"3.98", "km"}},    {"trace-c.SOR", "Flag:", {"NC"}},
        {"trace-b.SOR", "Flag:", {"BC"}},             {"trace-c.SOR", "Type:", {"Conventional", "SMF"}},
        // The sample interval in the trace's own fibre (its group index).
        {"trace-d.SOR", "Interval:", {"31.9", "cm"}}, {"trace-c.SOR", "Interval:", {"20.4", "cm"}},
        {"trace-e.SOR", "Interval:", {"15.9", "cm"}},
    };
    const std::map<std::string, std::vector<Word>> reports = Report("src");
    for (const Expected& expected : cases) {
        std::vector<std::string> value = LineAfter(reports.at(expected.name), expected.label);
        value.resize(std::min(value.size(), expected.value.size()));
        EXPECT_EQ(value, expected.value) << expected.name << " " << expected.label;
    }
}

// A file whose backscatter coefficient (0.1 dB at a 1 ns pulse) reads -60 dB
// has none a fibre has: without key events (so the return loss is summed
// from the trace) trace-b reads as with its own -80 dB, the instrument's
// factory coefficient at 1310 nm, and the page says so; with its key events
// the file's own return loss stands and nothing is said.
TEST_F(PublicTraceReportTest, AnImplausibleBackscatterCoefficientIsReplacedAndNamed)
{
    const auto setCoefficient = [](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        return sortest::SetSorBackscatterCoefficient(in, 600, out);
    };
    SKIP_WITHOUT_ROAD_SAMPLE(WriteSamples() && WriteEdited("trace-b.SOR", "b-60.SOR", setCoefficient));
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    std::ifstream input(folder_->Host("edited/b-60.SOR"), std::ios::binary);
    const std::vector<uint8_t> keyed{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> keyless;
    ASSERT_TRUE(sortest::DropSorKeyEvents(keyed, keyless));
    std::ofstream(folder_->Host("edited/b-60-nokey.SOR"), std::ios::binary)
        .write(reinterpret_cast<const char*>(keyless.data()), static_cast<std::streamsize>(keyless.size()));
    const std::map<std::string, std::vector<Word>> plain = Report("nokey");
    const std::map<std::string, std::vector<Word>> edited = ReportEdited({"b-60.SOR", "b-60-nokey.SOR"});
    const std::string returnLoss = LineAfter(plain.at("trace-b.SOR"), "RL:").at(0);
    EXPECT_EQ(LineAfter(edited.at("b-60-nokey.SOR"), "RL:").at(0), returnLoss);
    const std::string page = PlainHyphens(ReportFingerprintText(folder_->Host("out/b-60-nokey.PDF")));
    EXPECT_NE(page.find(returnLoss + " dB (backscatter -80.0 dB used, the file's -60.0 dB is implausible)"),
              std::string::npos)
        << page;
    const std::vector<std::string> stored = LineAfter(edited.at("b-60.SOR"), "RL:");
    EXPECT_EQ(stored, (std::vector<std::string>{"32.392", "dB"})) << "the file's own return loss";
}

#ifdef LUMIDOC_SAMPLE_TRACE_TOOL
// The simulated link of `make report` (a 0.3 dB splice at 2 km, a
// reflective connector at 5 km, the end at 10 km) goes through the event
// search: its report lists the three events and a filled link summary.
TEST_F(ReportRoadWorld, SampleLinkReportListsItsEvents)
{
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::string trace = folder_->Host("src/SAMPLE.SOR");
    ASSERT_EQ(lumidoc::report::test::RunTool({LUMIDOC_SAMPLE_TRACE_TOOL, trace}).exitCode, 0);
    ASSERT_EQ(app_->RunBatchMode({trace}), 0);
    EXPECT_TRUE(FileOperationEnds());
    const std::vector<Word> words = Words(folder_->Host("out/SAMPLE.PDF"));
    EXPECT_NEAR(LinkDistanceKm(words), 10.0, 0.1);
    const std::vector<EventRow> rows = EventRows(words);
    ASSERT_EQ(rows.size(), 3u);
    const double expected[] = {2.0, 5.0, 10.0};
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_NEAR(CellNumber(rows[k].distance), expected[k], 0.1) << k;
    }
    EXPECT_EQ(rows.back().number, "E");
    EXPECT_NEAR(CellNumber(rows[0].splice), 0.3, 0.1);
    EXPECT_FALSE(rows[1].returnLoss.empty());
    // The link summary's "Total Loss:" and "Total RL:".
    for (const char* label : {"Loss:", "RL:"}) {
        EXPECT_FALSE(std::isnan(SummaryValue(words, label))) << label;
    }
}

// A trace that is all noise has no end for the search to find: the report
// keeps the end event at the trace's last point but shows "----" for the
// fibre end and the losses measured to it, not the last point's values, in
// the link summary and in the table's end row.
class NoiseTraceReportTest : public ReportRoadWorld {};

TEST_F(NoiseTraceReportTest, ShowsNoEnd)
{
    if (!HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::string trace = folder_->Host("src/NOISE.SOR");
    ASSERT_EQ(lumidoc::report::test::RunTool({LUMIDOC_SAMPLE_TRACE_TOOL, "--noise", trace}).exitCode, 0);
    ASSERT_EQ(app_->RunBatchMode({trace}), 0);
    EXPECT_TRUE(FileOperationEnds());
    const std::vector<Word> words = Words(folder_->Host("out/NOISE.PDF"));
    ASSERT_FALSE(words.empty());
    const std::vector<EventRow> rows = EventRows(words);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, "E");
    for (const std::string& cell : {rows[0].distance, rows[0].cumulate, rows[0].slope}) {
        EXPECT_EQ(PlainHyphens(cell), "----");
    }
    for (const char* label : {"Distance:", "Loss:", "RL:"}) {
        const std::vector<std::string> value = LineAfter(words, label);
        ASSERT_EQ(value.size(), 1u) << label;
        EXPECT_EQ(PlainHyphens(value[0]), "----") << label;
    }
}
#endif

} // namespace
