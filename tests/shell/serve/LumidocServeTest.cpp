// The instrument mode end to end: `lumidoc --serve` as a user starts it, a
// remote-control client over its port, and its end on SIGTERM.

#include "ServedInstrument.h"
#include "remote/RemoteFramedClient.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::ServedInstrument;

constexpr int kServeStartTimeoutMs = 60000;
constexpr int kServeStopTimeoutMs = 10000;

TEST(LumidocServeTest, ServesLoggedInClientsUntilSigterm)
{
    ServedInstrument instrument;
    const std::string line = instrument.Start({LUMIDOC_PROGRAM, "--serve", "--port", "0"}, kServeStartTimeoutMs);
    const uint16_t port = ServedInstrument::PortOf(line);
    ASSERT_NE(port, 0) << "first line: " << line;

    {
        RemoteFramedClient client(port);
        ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        EXPECT_EQ(client.Query("*IDN?"), "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07\n");
        // This command set reads its errors with STATus:ERRor?.
        EXPECT_EQ(client.Query("SYST:ERR?"), "");
        EXPECT_EQ(client.LastHeader(), 0x80000000u);
        EXPECT_EQ(client.Query("STAT:ERR?"), "113,\"Undefined header;SYST:ERR?\"\n");
        EXPECT_EQ(client.Query("STAT:ERR?"), "0,\"No error\"\n");
        // Nothing measured or loaded yet.
        EXPECT_EQ(client.Query("WAV:LENG?"), ":WAV:LENG 0\n");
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
        EXPECT_EQ(next.Query("STAT:ERR?"), "0,\"No error\"\n");
    }

    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
    // The power-off saved the settings.
    EXPECT_TRUE(std::filesystem::exists(instrument.Home() + "/BACKUP/backup.bin"));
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
        EXPECT_EQ(instrument.Stop(0, kServeStartTimeoutMs), 2) << arguments.back();
    }
}

} // namespace

namespace {

std::string FileBytes(const std::string& host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string DefiniteBlock(const std::string& data)
{
    const std::string digits = std::to_string(data.size());
    return "#" + std::to_string(digits.size()) + digits + data;
}

TEST(LumidocServeTest, TraceWrittenOverThePortIsListedWithItsSize)
{
    ServedInstrument instrument;
    const std::string sample = instrument.Home() + "/SAMPLE.SOR";
    ASSERT_EQ(instrument.Run({LUMIDOC_SAMPLE_TRACE_TOOL, sample}), 0);
    const std::string bytes = FileBytes(sample);
    ASSERT_FALSE(bytes.empty());

    const uint16_t port = ServedInstrument::PortOf(
        instrument.Start({LUMIDOC_PROGRAM, "--serve", "--port", "0"}, kServeStartTimeoutMs));
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));

    // A fresh internal memory has no DATA folder yet.
    EXPECT_EQ(client.Query("FILE:DIR:MDIR \"/INTERNAL/DATA\""), "");
    EXPECT_EQ(client.Query("FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/SAMPLE.SOR\";:FILE:DIR:WRIT:EXEC " +
                           DefiniteBlock(bytes)),
              "");
    EXPECT_EQ(client.Query("FILE:DIR:CDIR \"/INTERNAL/DATA\""), "");
    const std::string listing = client.Query("FILE:DIR:LLIS?");
    EXPECT_NE(listing.find("SAMPLE.SOR," + std::to_string(bytes.size()) + ","), std::string::npos) << listing;
    EXPECT_EQ(client.Query("STAT:ERR?"), "0,\"No error\"\n");

    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kServeStopTimeoutMs), 0);
}

} // namespace
