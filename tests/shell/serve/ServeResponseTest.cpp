// Responses over the port of `lumidoc --serve` as IEEE 488.2 composes them:
// every query of a message answers in a response unit of its own, ";"
// between them, also the queries that write their reply themselves; a
// common command leaves the header path as it was, so the command after it
// in the message runs; the ASCII point list has "," between its values and
// none after the last; a label holding a control character is refused; the
// instrument's "Success" is queued as no error.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using serve_test::kNoError;

class ServeResponseTest : public serve_test::ServedClientTest {
protected:
    // A reply without its terminating line feed.
    std::string Bare(const std::string& query)
    {
        std::string reply = client_->Query(query);
        if (!reply.empty() && reply.back() == '\n') {
            reply.pop_back();
        }
        return reply;
    }
};

TEST_F(ServeResponseTest, QueriesThatWriteTheirOwnReplyAreSeparatedFromTheOthers)
{
    ASSERT_NE(LoadSampleTrace(), ":WAV:LENG 0\n");
    ASSERT_EQ(Run("*ESE 146;:FILE:DIR:CDIR \"/INTERNAL\"").second, kNoError);
    for (const std::string& query : std::vector<std::string>{"FILE:DIR:LLIS?", "ACQ:SEL:WAV?", "ACQ:SEL:PWID?",
                                                             "ACQ:SEL:DRAN?", "ACQ:SEL:ATT?", "ACQ:SEL:SMP?",
                                                             "WAV:SEND:ASC?"}) {
        const std::string alone = Bare(query);
        ASSERT_FALSE(alone.empty()) << query;
        EXPECT_EQ(client_->Query("*ESE?;:" + query + ";*ESE?"), "146;" + alone + ";146\n") << query;
        EXPECT_EQ(client_->Query(query + ";:" + query), alone + ";" + alone + "\n") << query;
    }
    EXPECT_EQ(serve_test::NextError(*client_), kNoError);
}

TEST_F(ServeResponseTest, TheCommandAfterACommonCommandRuns)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR;:ACQ:WAV 1310E-9").second, kNoError);
    const struct {
        const char* message;
        const char* reply;
    } cases[] = {
        {"*CLS;ACQ:WAV 1550E-9", ""},
        {"ACQ:WAV?", ":ACQ:WAV 1550E-09\n"},
        {"*CLS;STAT:ERR?", "0,\"No error\"\n"},
        {"*RST;MENU:FUNC?", ":MENU:FUNC TOP\n"},
        {"*ESE 8;*ESE?;COMM:HEAD?", "8;:COMM:HEAD 1\n"},
        // A common command between two units under one branch keeps it.
        {"ACQ:WAV 1310E-9;*CLS;WAV?", ":ACQ:WAV 1310E-09\n"},
        {"ACQ:WAV?;*ESE?;WAV?", ":ACQ:WAV 1310E-09;8;:ACQ:WAV 1310E-09\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.message), std::make_pair(std::string(c.reply), std::string(kNoError))) << c.message;
    }
}

TEST_F(ServeResponseTest, TheAsciiPointListHoldsTheWindowWithCommasBetween)
{
    const std::string length = LoadSampleTrace();
    ASSERT_NE(length, ":WAV:LENG 0\n");
    const long count = std::strtol(length.c_str() + std::string(":WAV:LENG ").size(), nullptr, 10);
    const std::string all = Bare("WAV:SEND:ASC?");
    EXPECT_NE(all.back(), ',');
    EXPECT_EQ(static_cast<long>(std::count(all.begin(), all.end(), ',')), count - 1);

    // A window of three points away from the start: the same points as the
    // binary transfer sends, and not the first three.
    const std::string window = client_->Query("WAV:SEND:STAR 1000;SIZE 3;:WAV:SEND:BIN?;ASC?");
    ASSERT_EQ(window.rfind("#212", 0), 0u) << window.size();
    std::string expected;
    for (size_t i = 0; i < 3; ++i) {
        const auto byte = [&window, i](size_t k) { return static_cast<uint8_t>(window[4 + 4 * i + k]); };
        const int32_t value = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        char text[24];
        std::snprintf(text, sizeof text, i == 0 ? "%.3f" : ",%.3f", value / 1000.0);
        expected += text;
    }
    EXPECT_EQ(window.substr(16), ";" + expected + "\n");
    EXPECT_NE(all.rfind(expected + ",", 0), 0u) << "the window starts at the start distance";
}

TEST_F(ServeResponseTest, LabelsWithAControlCharacterAreRefusedAndSuccessIsNoError)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR;:LAB:LAB \"route 7\"").second, kNoError);
    for (const std::string& text : std::vector<std::string>{"ab\ncd", "tab\there", "bell\x07", "del\x7F"}) {
        const auto [reply, error] = Run("LAB:LAB \"" + text + "\"");
        EXPECT_EQ(reply, "");
        EXPECT_EQ(error.substr(0, 4), "224,") << error;
    }
    EXPECT_EQ(client_->Query("LAB:LAB?"), ":LAB:LAB \"route 7\"\n");

    // The reset of every setting answers without an error, and the
    // instrument's "Success" behind it is none either: the refusal after it
    // is the next entry.
    ASSERT_EQ(client_->Query("SET:ALL"), "");
    ASSERT_EQ(client_->Query("MENU:FUNC OTDR;:ACQ:WAV 1625E-09"), "");
    std::string next = serve_test::NextError(*client_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kTraceLoadWaitS);
    while (next == kNoError && std::chrono::steady_clock::now() < end) {
        next = serve_test::NextError(*client_);
    }
    EXPECT_EQ(next.substr(0, 4), "933,") << next;
}

} // namespace
