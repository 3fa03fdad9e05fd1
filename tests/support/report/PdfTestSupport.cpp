/*
 * Creates a temporary work folder, runs command-line PDF tools and turns their output, or the raw
 * bytes of a PDF, into values a test can compare. One path reads the file directly: PageContent
 * cuts out and inflates the streams, ParseContent splits them into operators, and OpsNamed,
 * ShownTexts and Segments pick from that list. The other path goes through RunTool, whose captured
 * output Words and ListedImages parse, while Render reads the image the tool leaves on disk. A
 * missing file or a tool that cannot start surfaces as an empty result, so a test must check that
 * it got something.
 */
#include "support/report/PdfTestSupport.h"

#include "platform/messages/CodePageConverter.h"

#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp, so a tool inherits the environment as it stands at that moment,
// including the LUMIDOC_HOME set by a living TempFolder.
extern char** environ;

namespace lumidoc::report::test {

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-report-XXXXXX").string();
    host_ = mkdtemp(pattern.data());
    // The variable belongs to the whole process. With two folders alive the later one wins, and
    // destroying either one unsets it, so a test should keep a single TempFolder at a time.
    setenv("LUMIDOC_HOME", host_.c_str(), 1);
}

TempFolder::~TempFolder()
{
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // which matters because an exception leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(host_, ignored);
    unsetenv("LUMIDOC_HOME");
}

std::string TempFolder::Path(std::string_view name) const
{
    // An empty name gives the folder itself, without a trailing slash. Nothing is created here;
    // the result is just a path.
    return name.empty() ? host_ : host_ + "/" + std::string(name);
}

bool HaveTool(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    // Walks PATH entry by entry: "/usr/bin:/bin" first tests /usr/bin, then leaves "/bin" as the
    // rest. The last entry has no colon, so substr takes what remains and the rest becomes empty,
    // which ends the loop. Empty entries are skipped.
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string, the same as an empty file. Render
    // relies on this when pdftoppm wrote no image.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view content)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so a tool started next sees the full content. The explicit length lets content hold
    // zero bytes.
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

ToolResult RunTool(const std::vector<std::string>& arguments)
{
    // exitCode starts at -1 and keeps that value when posix_spawnp reports an error; a program
    // ended by a signal gives -1 too.
    ToolResult result;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string outPath = (folder / "lumidoc-tool-out-XXXXXX").string();
    std::string errPath = (folder / "lumidoc-tool-err-XXXXXX").string();
    // Output goes to temporary files and not to pipes: a child that writes a lot cannot block on a
    // full pipe while the parent sits in waitpid, so no reading loop is needed.
    const int outFile = mkstemp(outPath.data());
    const int errFile = mkstemp(errPath.data());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFile, 1);
    posix_spawn_file_actions_adddup2(&actions, errFile, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from the caller's strings, which outlive the call. The list must
        // hold at least the program name, because argv[0] is what gets looked up on PATH.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFile);
    close(errFile);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

namespace {

std::string Inflate(std::string_view compressed)
{
    std::string output;
    // Zeroed fields make zlib use its default allocator, and they have to be set before
    // inflateInit.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return output;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char chunk[16384];
    int status = Z_OK;
    // Runs until zlib reports something other than Z_OK: the end of the stream, damaged data, or
    // no further progress on truncated input. What was decoded up to then is kept. An output of
    // 40000 bytes arrives as 16384, 16384 and 7232.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        output.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return output;
}

} // namespace

std::string PageContent(const std::string& pdfPath)
{
    const std::string pdf = ReadFile(pdfPath);
    std::string content;
    size_t position = 0;
    for (;;) {
        const size_t keyword = pdf.find("stream", position);
        if (keyword == std::string::npos) {
            break;
        }
        // The search word also matches the tail of "endstream", which does not open a stream, so
        // such a hit is stepped over.
        if (keyword >= 3 && pdf.compare(keyword - 3, 3, "end") == 0) {
            position = keyword + 6;
            continue;
        }
        size_t start = keyword + 6;
        // The data begins after the line break that follows the keyword, either CR LF or a lone
        // LF. Leaving that break in would put a stray byte before the zlib header and make
        // inflating fail.
        if (pdf.compare(start, 2, "\r\n") == 0) {
            start += 2;
        } else if (start < pdf.size() && pdf[start] == '\n') {
            start += 1;
        }
        const size_t end = pdf.find("endstream", start);
        if (end == std::string::npos) {
            break;
        }
        // The nearest " obj" before the keyword marks where this object's dictionary begins, so
        // the tests below do not see entries of earlier objects.
        const size_t objectStart = pdf.rfind(" obj", keyword);
        const std::string dictionary =
            pdf.substr(objectStart == std::string::npos ? 0 : objectStart, keyword - objectStart);
        // Embedded TrueType font files carry /Length1 and may have no /Subtype, so both names are
        // needed to keep font data out of the page text.
        if (dictionary.find("/Subtype") == std::string::npos && dictionary.find("/Length1") == std::string::npos) {
            const std::string_view raw(pdf.data() + start, end - start);
            content += dictionary.find("/FlateDecode") != std::string::npos ? Inflate(raw) : std::string(raw);
            // The added line break keeps the last token of one stream from fusing with the first
            // token of the next.
            content += '\n';
        }
        position = end + 9;
    }
    return content;
}

std::vector<ContentOp> ParseContent(const std::string& content)
{
    std::vector<ContentOp> ops;
    // Operands come before their operator in a content stream, so they collect here until the
    // operator arrives. "0 0 1 rg" gives the numbers 0, 0, 1 and then the op "rg". Operands left
    // over at the end without an operator are dropped.
    ContentOp pending;
    size_t i = 0;
    const size_t size = content.size();
    while (i < size) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
        } else if (c == '(') {
            // Literal strings may nest balanced parentheses: "(a(b)c)" yields a(b)c, and the
            // closing one that brings the depth to zero is not stored.
            int depth = 1;
            ++i;
            while (i < size && depth > 0) {
                char ch = content[i++];
                if (ch == '\\' && i < size) {
                    if (content[i] >= '0' && content[i] <= '7') {
                        int value = 0;
                        // An octal escape has one to three digits: \101 is 1 x 64 + 0 x 8 + 1 =
                        // 65, the letter A.
                        for (int digits = 0; digits < 3 && i < size && content[i] >= '0' && content[i] <= '7'; ++digits) {
                            value = value * 8 + (content[i++] - '0');
                        }
                        pending.text += static_cast<char>(value);
                    } else {
                        pending.text += content[i++];
                    }
                    // Escaped characters bypass the depth count, so an escaped parenthesis is
                    // stored as text and cannot end the string.
                    continue;
                }
                depth += ch == '(' ? 1 : (ch == ')' ? -1 : 0);
                if (depth > 0) {
                    pending.text += ch;
                }
            }
        } else if (c == '<') {
            const size_t close = content.find('>', i);
            const std::string hex = content.substr(i + 1, close - i - 1);
            // Two hex digits make one byte, so <4142> appends AB.
            for (size_t h = 0; h + 1 < hex.size(); h += 2) {
                pending.text += static_cast<char>(std::stoi(hex.substr(h, 2), nullptr, 16));
            }
            i = close + 1;
        } else if (c == '[' || c == ']') {
            // Brackets are ignored, so the pieces of an array run together: "[(A) -120 (B)] TJ"
            // gives the text AB and the number -120.
            ++i;
        } else if (c == '/') {
            size_t j = i + 1;
            while (j < size && std::isspace(static_cast<unsigned char>(content[j])) == 0 && content[j] != '/' &&
                   content[j] != '[') {
                ++j;
            }
            // A name lands in text with its slash: "/F1 12 Tf" leaves text "/F1" and one number,
            // which is why ShownTexts expects a single operand for Tf.
            pending.text = content.substr(i, j - i);
            i = j;
        } else {
            size_t j = i;
            while (j < size && std::isspace(static_cast<unsigned char>(content[j])) == 0 && content[j] != '(' &&
                   content[j] != '[' && content[j] != ']' && content[j] != '<' && content[j] != '/') {
                ++j;
            }
            const std::string token = content.substr(i, j - i);
            i = j;
            if (std::isdigit(static_cast<unsigned char>(token[0])) != 0 || token[0] == '-' || token[0] == '.') {
                pending.numbers.push_back(std::strtod(token.c_str(), nullptr));
            } else {
                pending.op = token;
                ops.push_back(pending);
                // Starting afresh keeps one operator's operands from leaking into the next.
                pending = ContentOp{};
            }
        }
    }
    return ops;
}

std::vector<ContentOp> OpsNamed(const std::vector<ContentOp>& ops, std::string_view name)
{
    std::vector<ContentOp> found;
    for (const ContentOp& op : ops) {
        if (op.op == name) {
            found.push_back(op);
        }
    }
    return found;
}

std::vector<ShownText> ShownTexts(const std::vector<ContentOp>& ops)
{
    std::vector<ShownText> texts;
    // Colour, size and position carry over from one Tj to the next until another operator changes
    // them; the colour starts as black. Saved and restored graphics states are not followed.
    ShownText state;
    for (const ContentOp& op : ops) {
        if (op.op == "rg" && op.numbers.size() == 3) {
            state.red = op.numbers[0];
            state.green = op.numbers[1];
            state.blue = op.numbers[2];
        } else if (op.op == "Tf" && op.numbers.size() == 1) {
            state.size = op.numbers[0];
        } else if (op.op == "Td" && op.numbers.size() == 2) {
            // The operands are stored as they stand and not added to an earlier offset, which
            // matches a Td that comes first in its text object.
            state.x = op.numbers[0];
            state.y = op.numbers[1];
        } else if (op.op == "Tj") {
            ShownText shown = state;
            shown.text = op.text;
            texts.push_back(shown);
        }
    }
    return texts;
}

std::vector<Segment> Segments(const std::vector<ContentOp>& ops)
{
    std::vector<Segment> segments;
    double x = 0;
    double y = 0;
    for (const ContentOp& op : ops) {
        if (op.op == "m" && op.numbers.size() == 2) {
            x = op.numbers[0];
            y = op.numbers[1];
        } else if (op.op == "l" && op.numbers.size() == 2) {
            // The end of one line becomes the start of the next, so "0 0 m 10 0 l 10 5 l" yields
            // (0, 0, 10, 0) and (10, 0, 10, 5).
            segments.push_back(Segment{x, y, op.numbers[0], op.numbers[1]});
            x = op.numbers[0];
            y = op.numbers[1];
        }
    }
    return segments;
}

namespace {

std::string DecodeEntities(std::string text)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [entity, plain] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::strlen(entity), plain);
        }
    }
    return text;
}

} // namespace

std::vector<Word> Words(const std::string& pdfPath)
{
    std::vector<Word> words;
    const ToolResult result = RunTool({"pdftotext", "-bbox", pdfPath, "-"});
    static const std::regex kWord(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    // Counting starts below zero so that the first page tag makes the index 0. Pages without words
    // still count, since their tags are passed before the next word.
    int page = -1;
    size_t position = 0;
    for (;;) {
        const size_t nextPage = result.out.find("<page ", position);
        const size_t nextWord = result.out.find("<word ", position);
        if (nextWord == std::string::npos) {
            break;
        }
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            position = nextPage + 6;
            continue;
        }
        const size_t end = result.out.find("</word>", nextWord);
        std::smatch match;
        // The match refers into this string, so it needs a name and must live until the groups
        // have been read.
        const std::string line = result.out.substr(nextWord, end + 7 - nextWord);
        if (std::regex_match(line, match, kWord)) {
            Word word;
            word.left = std::stod(match[1]);
            // The tool measures y from the top of the page. A yMin of 100 becomes a top of 841 -
            // 100 = 741, and a yMax of 112 a bottom of 729. This holds for pages kPageHeight
            // points high.
            word.top = kPageHeight - std::stod(match[2]);
            word.right = std::stod(match[3]);
            word.bottom = kPageHeight - std::stod(match[4]);
            word.text = DecodeEntities(match[5]);
            word.page = page;
            words.push_back(word);
        }
        position = end + 7;
    }
    return words;
}

const Word* FindWord(const std::vector<Word>& words, std::string_view text, int page)
{
    for (const Word& word : words) {
        if (word.text == text && word.page == page) {
            // Points into the caller's vector, so the vector must outlive the result and stay
            // unchanged. With repeated words the first in output order wins.
            return &word;
        }
    }
    return nullptr;
}

std::string PdfInfoField(const std::string& info, const std::string& name)
{
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) {
        return {};
    }
    const size_t start = info.find_first_not_of(' ', at + name.size() + 1);
    // Stops at the line break, so a field with nothing but spaces after the colon gives an empty
    // string.
    return info.substr(start, info.find('\n', start) - start);
}

std::vector<std::pair<int, int>> ListedImages(const std::string& pdfPath)
{
    std::vector<std::pair<int, int>> images;
    std::istringstream lines(RunTool({"pdfimages", "-list", pdfPath}).out);
    std::string line;
    // The first two lines are the column headings and a dashed rule, so they are read and thrown
    // away.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> columns;
        for (std::string field; fields >> field;) {
            columns.push_back(field);
        }
        if (columns.size() > 11) {
            // The page number is the tool's own and counts from 1, unlike Word::page, which counts
            // from 0.
            images.emplace_back(std::stoi(columns[0]), std::stoi(columns[10]));
        }
    }
    return images;
}

Raster Render(const std::string& pdfPath, int page, int dpi)
{
    Raster raster;
    const std::string prefix = pdfPath + ".render";
    // Callers count pages from 0 and pdftoppm from 1. Using the number as both first and last page
    // renders that one page, and -singlefile keeps the number out of the output name.
    const std::string number = std::to_string(page + 1);
    const ToolResult result = RunTool({"pdftoppm", "-r", std::to_string(dpi), "-f", number, "-l", number,
                                       "-singlefile", pdfPath, prefix});
    raster.exitCode = result.exitCode;
    raster.err = result.err;
    const std::string ppm = ReadFile(prefix + ".ppm");
    std::filesystem::remove(prefix + ".ppm");
    // "P6\n<width> <height>\n255\n" then the pixels.
    size_t position = 0;
    std::string fields[4];
    for (std::string& field : fields) {
        while (position < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[position])) != 0) {
            ++position;
        }
        while (position < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[position])) == 0) {
            field += ppm[position++];
        }
    }
    if (fields[0] != "P6") {
        return raster;
    }
    raster.width = std::stoi(fields[1]);
    raster.height = std::stoi(fields[2]);
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would eat
    // pixel bytes that happen to equal a space or line break.
    ++position;
    raster.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(position), ppm.end());
    // Three bytes per pixel are needed, so 595 x 841 takes 1501185. A shorter file is reported as
    // an empty raster, which keeps At from reading past the data.
    if (raster.rgb.size() < static_cast<size_t>(raster.width) * raster.height * 3) {
        raster.rgb.clear();
        raster.width = raster.height = 0;
    }
    return raster;
}

std::string FoldFullWidth(const std::string& utf8)
{
    std::string folded;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0xEF && i + 2 < utf8.size()) {
            const uint32_t code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                // The full-width block runs parallel to ASCII from "!" on: U+FF21 is 0x20 past
                // U+FF01, and 0x20 + 0x21 = 0x41, the letter A.
                folded += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
        }
        if (lead == 0xE3 && utf8.compare(i, 3, "\xE3\x80\x80") == 0) {
            folded += ' ';
            i += 3;
            continue;
        }
        // Other characters are copied byte by byte, so their UTF-8 sequences come through
        // unchanged.
        folded += utf8[i++];
    }
    return folded;
}

std::string ToCodePage(int32_t kind, const std::string& utf8)
{
    char buffer[512];
    const int32_t length = lumidoc::messages::ConvertUtf8ToLocalText(kind, utf8.c_str(), buffer, sizeof buffer);
    // A negative length signals failure and becomes an empty string, so a caller cannot tell it
    // from an empty conversion result.
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

} // namespace lumidoc::report::test
