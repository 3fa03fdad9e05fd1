// The instrument mode end to end: `lumidoc --serve` as a user starts it, a
// remote-control client over its port, and its end on SIGTERM.

#include "support/shell/serve/ServedInstrument.h"
#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/SorVer2.h"
#include "platform/os/HostPath.h"
#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::ServedInstrument;

// How long a started program may take to print its first line. The bad-options test also uses it
// as the limit for the program's end, since there the whole run, start included, falls into that
// wait.
constexpr int kServeStartTimeoutMs = 60000;
constexpr int kServeStopTimeoutMs = 10000;
constexpr size_t kServeSorBufferBytes = 1376256;
using serve_test::kSanitizerSlowdown;

TEST(LumidocServeTest, ServesLoggedInClientsUntilSigterm)
{
    ServedInstrument instrument;
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The real port
    // is then read from the first line the program prints.
    const std::string line = instrument.Start({LUMIDOC_PROGRAM, "--serve", "--port", "0"}, kServeStartTimeoutMs);
    const uint16_t port = ServedInstrument::PortOf(line);
    ASSERT_NE(port, 0) << "first line: " << line;

    {
        RemoteFramedClient client(port);
        ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        EXPECT_EQ(client.Query("*IDN?"), "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07\n");
        // This command set reads its errors with STATus:ERRor?.
        EXPECT_EQ(client.Query("SYST:ERR?"), "");
        // The header carries the top bit and, below it, the length of the reply in bytes: 0 for
        // the empty reply here, 4 further down for "#10" and its line feed.
        EXPECT_EQ(client.LastHeader(), 0x80000000u);
        // Reading the queue also empties it, which the check for an empty queue after the third
        // login relies on.
        EXPECT_EQ(serve_test::QueuedErrors(client), "113,\"Undefined header;SYST:ERR?\"\n");
        // Nothing measured or loaded yet.
        EXPECT_EQ(client.Query("WAV:LENG?"), ":WAV:LENG 0\n");
        // An empty definite-length block: one digit of length follows the "#", the length is 0,
        // and no data comes before the line feed.
        EXPECT_EQ(client.Query("WAV:SEND:BIN?"), "#10\n");
        EXPECT_EQ(client.LastHeader(), 0x80000004u);
    }
    {
        RemoteFramedClient refused(port);
        EXPECT_FALSE(refused.LogInByCram(serve_test::kServeUser, "wrong"));
    }
    {
        RemoteFramedClient next(port);
        ASSERT_TRUE(next.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        // The first client left the queue empty, so an error found here would come from what
        // followed it, such as the refused login.
        EXPECT_EQ(serve_test::QueuedErrors(next), "");
    }

    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
    // The power-off saved the settings.
    EXPECT_TRUE(std::filesystem::exists(instrument.Home() + "/BACKUP/backup.bin"));
}

using Clock = std::chrono::steady_clock;
using serve_test::MillisecondsSince;

TEST(LumidocServeTest, KeysAfterAMousePressWithoutReleaseAnswerAtOnce)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    EXPECT_EQ(client.Query(":MENU:FUNC OTDR"), "");
    // The button goes down and no release is ever sent. The keys below must be answered in this
    // state.
    EXPECT_EQ(client.Query(":REM:MOUS LEFT,DOWN,100,200"), "");
    for (const char* command : {":KEYC ESC", ":MENU:ERR:CLE", ":KEYC ESC", ":MENU:ERR:CLE"}) {
        const auto start = Clock::now();
        EXPECT_EQ(client.Query(command), "") << command;
        EXPECT_LT(MillisecondsSince(start), 2000 * kSanitizerSlowdown) << command;
    }
    // A search from position 0 can match at the start alone, so this says that the reply does not
    // begin with error 200. Another error number would pass.
    EXPECT_EQ(client.Query("STAT:ERR?").rfind("200,", 0), std::string::npos);
    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

TEST(LumidocServeTest, ResetRightAfterInitializeAnswersEachTimeWithinTwoSeconds)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    // The reset goes out as soon as the initialize is answered, fifty times without a pause. Every
    // answer is timed by itself, so one slow answer cannot hide in an average.
    for (int pair = 0; pair < 50; ++pair) {
        auto start = Clock::now();
        EXPECT_EQ(client.Query("SETup:INITialize"), "") << pair;
        EXPECT_LT(MillisecondsSince(start), 2000 * kSanitizerSlowdown) << pair;
        start = Clock::now();
        EXPECT_EQ(client.Query("*RST"), "") << pair;
        EXPECT_LT(MillisecondsSince(start), 2000 * kSanitizerSlowdown) << pair;
    }
    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

TEST(LumidocServeTest, ClientsWaitTheirTurnAndNoneCanFloodOrGuessAtFullSpeed)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);

    // A flood of units in one message, then the client goes.
    {
        RemoteFramedClient flooding(port);
        ASSERT_TRUE(flooding.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        std::string flood;
        for (int i = 0; i < 100000; ++i) {
            flood += "*IDN?;";
        }
        // The message is 100000 units of 6 bytes, 600000 bytes in all. No answer is read: the
        // client goes out of scope right after sending.
        flooding.Send(flood);
    }
    // The clock starts after the flooding client is gone and before the next one connects, so the
    // connect and the whole login count towards the limit.
    auto start = Clock::now();
    {
        // The units past the limit are dropped, not run: the next client is
        // served without a stall (5 s). How soon is measured by serve_bench.
        RemoteFramedClient next(port, 30000);
        ASSERT_TRUE(next.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        EXPECT_LT(MillisecondsSince(start), 5000 * kSanitizerSlowdown);
    }

    // Twenty clients at once, each served in turn.
    std::vector<int> served(20, 0);
    std::vector<std::thread> clients;
    for (size_t i = 0; i < served.size(); ++i) {
        clients.emplace_back([&served, i, port] {
            RemoteFramedClient client(port, 30000);
            // Each thread writes its own element, so no lock is needed. The elements are ints
            // because a vector of bool packs its values into shared words, where such writes would
            // race. The result is noted here and checked after the join.
            served[i] = client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword) &&
                        client.Query("*IDN?") == "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07\n";
        });
    }
    // The threads hold a reference to the results, so all of them must have ended before the
    // results are compared.
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(served, std::vector<int>(served.size(), 1));

    // The password in the clear is refused without the setting; each failed
    // login from the address is refused after a longer wait; a right one is
    // taken at once and clears the address.
    start = Clock::now();
    {
        RemoteFramedClient plain(port);
        EXPECT_FALSE(plain.LogIn(serve_test::kServeUser, serve_test::kServePassword));
    }
    // The refused plain login counts as the first failure, with a wait of at least 500 ms; the
    // second waits at least 1000 ms. These lower bounds take no sanitizer factor, as a slow build
    // can only lengthen the time.
    EXPECT_GE(MillisecondsSince(start), 500);
    start = Clock::now();
    {
        RemoteFramedClient wrong(port);
        EXPECT_FALSE(wrong.LogInByCram(serve_test::kServeUser, "wrong"));
    }
    EXPECT_GE(MillisecondsSince(start), 1000);
    start = Clock::now();
    {
        RemoteFramedClient right(port);
        ASSERT_TRUE(right.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    }
    EXPECT_LT(MillisecondsSince(start), 500 * kSanitizerSlowdown);
    start = Clock::now();
    {
        RemoteFramedClient wrong(port);
        EXPECT_FALSE(wrong.LogInByCram(serve_test::kServeUser, "wrong"));
    }
    // Without the clearing this third failure would wait 2 s.
    EXPECT_GE(MillisecondsSince(start), 500);
    // The bound lies between the 500 ms of a cleared address and the 2000 ms of a third failure.
    // Scaled by two it would pass 2000 and no longer tell the two apart.
    EXPECT_LT(MillisecondsSince(start), 1500);
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

TEST(LumidocServeTest, PasswordInTheClearWorksWhereTheSettingAllowsIt)
{
    ServedInstrument instrument("RemotePlainPassword=1\n");
    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);
    {
        RemoteFramedClient plain(port);
        ASSERT_TRUE(plain.LogIn(serve_test::kServeUser, serve_test::kServePassword));
    }
    // Allowing the password in the clear must not switch off the challenge login, so both are
    // tried on the same server.
    RemoteFramedClient cram(port);
    ASSERT_TRUE(cram.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    cram.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

TEST(LumidocServeTest, BadOptionsPrintTheUsageAndEndWithTwo)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--serve", "--port"}, {"--serve", "--port", "65536"}, {"--serve", "--port", "12x"},
             {"--serve", "--verbose"}, {"--serve", "--port", "1", "extra"}}) {
        ServedInstrument instrument;
        std::vector<std::string> argv{LUMIDOC_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(instrument.Start(argv, kServeStartTimeoutMs), "") << arguments.back();
        // With 0 in place of a signal the program is left to end by itself, so the 2 is its own
        // exit status.
        EXPECT_EQ(instrument.Stop(0, kServeStartTimeoutMs), 2) << arguments.back();
    }
}

} // namespace

namespace {

// The levels of the trace in the file: the SOR reader's data points hold
// 65535 - level.
std::vector<uint16_t> SorFileLevels(const std::string& host)
{
    std::string path;
    // The reader opens files by the instrument's paths, not the host's. A path that cannot be
    // converted gives an empty result, as a failed read does, and the caller's check on the number
    // of points reports either one.
    if (!lumidoc::os::ToInstrumentPath(host, path)) {
        return {};
    }
    std::vector<uint8_t> buffer(kServeSorBufferBytes);
    auto sor = std::make_unique<CSorVer2>();
    sor->Initialize();
    CFileInterface file;
    auto reader = std::make_unique<CFileIoSor>();
    // The reader is given pointers to the buffer and the file object, so both must stay alive
    // until the read is done.
    reader->Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
    int32_t error = 0;
    if (!reader->Read(*sor, path.c_str(), error)) {
        return {};
    }
    const CSorDataPointsBlock* block = sor->GetDataPointsBlock();
    std::vector<uint16_t> levels;
    for (int32_t i = 0; i < block->GetDataPointCount(); ++i) {
        // Turns the stored value back into a level: a stored 65435 becomes 100.
        levels.push_back(static_cast<uint16_t>(65535 - block->GetPoints()[i]));
    }
    return levels;
}

// Each point becomes four bytes, the upper two zero: 258 gives 0, 0, 1, 2. The bytes are appended
// as a list, because a C string would end at the first zero.
std::string BigEndianWords(const std::vector<uint16_t>& points)
{
    std::string bytes;
    for (const uint16_t point : points) {
        bytes += {'\0', '\0', static_cast<char>(point >> 8), static_cast<char>(point & 0xFF)};
    }
    return bytes;
}

// Binary mode and the stream buffer iterators keep every byte as it is, white space and line ends
// included. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes "#", the number of length digits, the length and the data: "abc" becomes "#13abc", and no
// data gives "#10". The digit count is a single character, so the form holds for lengths of up to
// nine digits.
std::string DefiniteBlock(const std::string& data)
{
    const std::string digits = std::to_string(data.size());
    return "#" + std::to_string(digits.size()) + digits + data;
}

// The expected levels are read from the sample file inside the test itself, then compared with
// what the server sends after the same bytes were uploaded and loaded.
TEST(LumidocServeTest, TraceWrittenAndLoadedOverThePortIsSentBack)
{
    ServedInstrument instrument;
    const std::string sample = instrument.Home() + "/SAMPLE.SOR";
    ASSERT_EQ(instrument.Run({LUMIDOC_SAMPLE_TRACE_TOOL, sample}), 0);
    const std::vector<uint16_t> points = SorFileLevels(sample);
    // The last query asks for the first ten points, so the sample must hold more than that for a
    // part to differ from the whole.
    ASSERT_GT(points.size(), 10u);
    const std::string bytes = FileBytes(sample);

    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));

    // A fresh internal memory holds its DATA folder, as a formatted one.
    EXPECT_EQ(client.Query("FILE:DIR:CDIR \"/INTERNAL/DATA\""), "");
    EXPECT_EQ(client.Query("FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/SAMPLE.SOR\";:FILE:DIR:WRIT:EXEC " +
                           DefiniteBlock(bytes)),
              "");
    EXPECT_EQ(client.Query("FILE:DIR:CDIR \"/INTERNAL/DATA\""), "");
    const std::string listing = client.Query("FILE:DIR:LLIS?");
    // The comma after the size makes the match exact: without it a listed size of 1234 would also
    // satisfy a search for 123.
    EXPECT_NE(listing.find("SAMPLE.SOR," + std::to_string(bytes.size()) + ","), std::string::npos) << listing;
    EXPECT_EQ(serve_test::QueuedErrors(client), "");

    // The instrument starts in its top menu, where files are settings files:
    // a trace is loaded in the OTDR function from the DATA folder.
    EXPECT_EQ(client.Query("MENU:FUNC OTDR;:FILE:TYPE SOR;TYPE?"), ":FILE:TYPE SOR\n");
    if (client.Query("FILE:FOLD:PATH?").find("DATA") == std::string::npos) {
        EXPECT_EQ(client.Query("FILE:FOLD:PATH \"DATA\""), "");
    }
    EXPECT_EQ(client.Query("FILE:LOAD:EXEC \"SAMPLE.SOR\""), "");
    const std::string length = ":WAV:LENG " + std::to_string(points.size()) + "\n";
    // The load runs on the instrument's tasks and nothing over the port tells
    // when it is done: the count is asked again until it is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string answered;
    // The query comes before the time check, so it is asked at least once, and the last answer is
    // kept for the assertion to show.
    while ((answered = client.Query("WAV:LENG?")) != length && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(answered, length);

    const std::string words = BigEndianWords(points);
    const std::string count = std::to_string(words.size());
    EXPECT_EQ(client.Query("WAV:SEND:BIN?"), "#" + std::to_string(count.size()) + count + words + "\n");
    std::string ascii;
    for (const uint16_t point : points) {
        char text[24];
        // Levels are sent in thousandths with three decimals, so 1234 becomes "1.234". The comma
        // goes before every value but the first.
        std::snprintf(text, sizeof text, ascii.empty() ? "%.3f" : ",%.3f", point / 1000.0);
        ascii += text;
    }
    EXPECT_EQ(client.Query("WAV:SEND:ASC?"), ascii + "\n");
    const std::vector<uint16_t> firstTen(points.begin(), points.begin() + 10);
    // Ten points of four bytes make 40 bytes, a length of two digits, hence "#240".
    EXPECT_EQ(client.Query("WAV:SEND:STAR 0;SIZE 10;:WAV:SEND:BIN?"), "#240" + BigEndianWords(firstTen) + "\n");

    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

// Files written and read back over the port as a client splits them: each
// message in blocks of mixed sizes, handed to the socket in pieces, a third
// of them with a line feed as the file's (and message's) last byte.
TEST(LumidocServeTest, FilesInSplitMessagesAreWrittenAndReadBackWithoutError)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kServeStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));

    // Several sizes come in pairs around a limit, such as 4095 and 4096. There are eleven sizes,
    // and 11 shares no factor with 2 or 3, so within 66 rounds every size meets each mix of
    // line-feed ending and read-back. Keep that in mind when adding a size.
    constexpr size_t kFileSizes[] = {1, 2, 100, 4095, 4096, 32764, 32765, 65536, 262143, 262144, 300001};
    constexpr size_t kBlockSizes[] = {1, 5, 600, 4095, 4096, 20000, 32764};
    constexpr size_t kPieces[] = {7, 1400, 65536};
    // The fixed seed gives the same data and splits in every run, so a failing round can be
    // repeated by its number.
    std::mt19937 random(158);
    for (int i = 0; i < 200; ++i) {
        std::string data(kFileSizes[static_cast<size_t>(i) % std::size(kFileSizes)], '\0');
        for (char& c : data) {
            // Any byte value can occur, also quotes, semicolons and line feeds, so the server has
            // to go by the block's length and not by its content.
            c = static_cast<char>(random());
        }
        if (i % 3 == 0) {
            // Needs a file of at least one byte. In round 0 the size is 1, so the line feed is the
            // whole file.
            data.back() = '\n';
        }
        const std::string name = "\"/INTERNAL/DATA/B" + std::to_string(i) + ".BIN\"";
        const std::string message = "FILE:DIR:WRIT:NAME " + name + ";:FILE:DIR:WRIT:EXEC " + DefiniteBlock(data);
        std::vector<size_t> blocks;
        // Sizes are drawn until they cover the message; the last may reach past its end. For 700
        // bytes, draws of 600 and 600 stop at a sum of 1200.
        for (size_t sum = 0; sum < message.size(); sum += blocks.back()) {
            blocks.push_back(kBlockSizes[random() % std::size(kBlockSizes)]);
        }
        client.SendInBlocks(message, blocks, kPieces[random() % std::size(kPieces)]);
        ASSERT_EQ(client.Receive(), "") << i;
        ASSERT_EQ(serve_test::QueuedErrors(client), "") << "write " << i << ", " << data.size() << " bytes";
        if (i % 2 == 0) {
            EXPECT_EQ(client.Query("FILE:DIR:READ:NAME " + name), "");
            // Compared inside ASSERT_TRUE so that a mismatch does not print up to 300001 binary
            // bytes twice.
            ASSERT_TRUE(client.Query("FILE:DIR:READ:EXEC?") == DefiniteBlock(data) + "\n") << "read " << i;
            ASSERT_EQ(serve_test::QueuedErrors(client), "") << "read " << i;
        }
    }
    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

} // namespace
