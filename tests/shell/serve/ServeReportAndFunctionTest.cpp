// Over the port of `lumidoc --serve`: REPOrt:EXECute makes a PDF report of
// the trace held, listed in the folder it is written to, or answers an error;
// after MENU:FUNCtion switches the function, the instrument's keys open the
// menus of the function MENU:FUNCtion? reports, and that query answers in
// every function but the multi-fibre project, which refuses every remote
// request with 420 alone until the MENU key leaves it.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using serve_test::kNoError;

constexpr int kReportWaitS = 30;
constexpr int kKeyAttempts = 10;
constexpr auto kKeyEffectWait = std::chrono::seconds(2);
// A new multi-fibre project makes its folder before it shows.
constexpr auto kProjectOpenWait = std::chrono::seconds(10 * serve_test::kSanitizerSlowdown);

class ServeReportAndFunctionTest : public serve_test::ServedClientTest {
protected:
    // The PDF files of the DATA folder.
    std::vector<std::filesystem::path> Pdfs() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(Data())) {
            if (entry.path().extension() == ".PDF") {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Asks the query until it answers the text, or the time is up.
    bool AwaitAnswer(const std::string& query, const std::string& answer, std::chrono::seconds wait)
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (client_->Query(query) != answer) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    // Reads the error queue until an entry with the number comes (true) or
    // the time is up.
    bool AwaitError(const std::string& number)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kReportWaitS);
        while (std::chrono::steady_clock::now() < end) {
            const std::string next = serve_test::NextError(*client_);
            if (next.rfind(number, 0) == 0) {
                return true;
            }
            if (next == kNoError) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return false;
    }
    // Presses the key as a user would, again while it has not taken effect
    // (a key can meet a menu still settling): true once the function is the
    // one answered.
    bool PressUntilFunction(const std::string& key, const std::string& function)
    {
        const std::string answer = ":MENU:FUNC " + function + "\n";
        for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
            EXPECT_EQ(Run("KEYC " + key).second, kNoError);
            if (AwaitAnswer("MENU:FUNC?", answer, kKeyEffectWait)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ServeReportAndFunctionTest, RemoteReportIsAPdfListedWhereItIsWrittenOrAnError)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH \"DATA\"").second, kNoError);
    // No trace held: an error (from the instrument's file task, after the
    // command), and no file.
    EXPECT_EQ(client_->Query("REPO:EXEC"), "");
    EXPECT_TRUE(AwaitError("705,"));
    EXPECT_TRUE(Pdfs().empty());

    ASSERT_EQ(instrument_.Run({LUMIDOC_SAMPLE_TRACE_TOOL, Data() + "/SAMPLE.SOR"}), 0);
    ASSERT_EQ(Run("FILE:LOAD:EXEC \"SAMPLE.SOR\"").second, kNoError);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kReportWaitS);
    while (client_->Query("WAV:LENG?") == ":WAV:LENG 0\n" && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(client_->Query("WAV:LENG?"), ":WAV:LENG 0\n");

    EXPECT_EQ(Run("REPO:EXEC"), std::make_pair(std::string(), std::string(kNoError)));
    // The report is made on the instrument's file task after the command.
    std::vector<std::filesystem::path> pdfs;
    while ((pdfs = Pdfs()).empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
    std::string head;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream pdf(pdfs[0], std::ios::binary);
        const std::string whole{std::istreambuf_iterator<char>(pdf), std::istreambuf_iterator<char>()};
        if (whole.find("%%EOF") != std::string::npos) {
            head = whole.substr(0, 5);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(head, "%PDF-") << "a report, not the trace's bytes";
    if (std::filesystem::exists("/usr/bin/pdfinfo")) {
        EXPECT_EQ(instrument_.Run({"/usr/bin/pdfinfo", pdfs[0].string()}), 0);
    }
    // Listed in the folder it was written to.
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL/DATA\"").second, kNoError);
    const std::string listing = client_->Query("FILE:DIR:LLIS?");
    EXPECT_NE(listing.find("," + pdfs[0].filename().string() + ","), std::string::npos) << listing;
}

TEST_F(ServeReportAndFunctionTest, KeysOpenTheMenusOfTheFunctionSwitchedToAndItIsAlwaysAnswered)
{
    // Keys stay with the user; MENU brings the top menu's soft keys up.
    ASSERT_EQ(Run("COMM:ENAB OFF").second, kNoError);
    EXPECT_EQ(client_->Query("MENU:SCH:REM?"), ":MENU:SCH:REM 0\n");
    // F1 of the top menu: the OTDR function and its menus.
    bool inOtdr = false;
    for (int attempt = 0; attempt < kKeyAttempts / 2 && !inOtdr; ++attempt) {
        EXPECT_EQ(Run("KEYC MENU").second, kNoError);
        EXPECT_EQ(Run("KEYC F1").second, kNoError);
        inOtdr = AwaitAnswer("MENU:FUNC?", ":MENU:FUNC OTDR\n", kKeyEffectWait);
    }
    ASSERT_TRUE(inOtdr);

    // Switched to the top menu by remote control: F3 is the top menu's
    // "Schedule Measurement", not the OTDR menu's reference trace; the
    // schedule's function (14), which no keyword names, is answered by its
    // code.
    ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
    EXPECT_TRUE(PressUntilFunction("F3", "14"));
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");

    // And back: in the OTDR function F3 stays in the OTDR menus.
    ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(Run("KEYC F3").second, kNoError);
        EXPECT_FALSE(AwaitAnswer("MENU:FUNC?", ":MENU:FUNC 14\n", kKeyEffectWait));
    }
    EXPECT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC OTDR\n");
    EXPECT_EQ(client_->Query("MENU:SCH:REM?"), ":MENU:SCH:REM 0\n");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

TEST_F(ServeReportAndFunctionTest, TheMultiFibreProjectRefusesEachRemoteRequestWithOneErrorUntilMenuLeavesIt)
{
    // F1 and F2 from the top menu open the project; a refused query answers
    // nothing.
    bool inProject = false;
    for (int attempt = 0; attempt < kKeyAttempts / 2 && !inProject; ++attempt) {
        // A project the last keys opened late is not pressed on: its own F1
        // and F2 open its dialogs, which the MENU key does not leave.
        if (attempt > 0 && client_->Query("MENU:FUNC?").empty()) {
            inProject = true;
            break;
        }
        EXPECT_EQ(Run("MENU:FUNC TOP").second, kNoError);
        EXPECT_EQ(Run("KEYC F1").second, kNoError);
        EXPECT_EQ(Run("KEYC F2").second, kNoError);
        inProject = AwaitAnswer("MENU:FUNC?", "", kProjectOpenWait);
    }
    ASSERT_TRUE(inProject);
    serve_test::QueuedErrors(*client_);

    // The refused command's parameter goes with it: no second error.
    const struct {
        const char* message;
        const char* errors;
    } refused[] = {
        {"MENU:FUNC TOP", "420,\"Query UNTERMINATED;MENU:FUNC\"\n"},
        {"MENU:FUNC OTDR", "420,\"Query UNTERMINATED;MENU:FUNC\"\n"},
        {"MENU:FUNC?", "420,\"Query UNTERMINATED;MENU:FUNC?\"\n"},
        {"ACQ:WAV 1", "420,\"Query UNTERMINATED;ACQ:WAV\"\n"},
        {"MENU:FUNC OTDR;:MENU:FUNC?",
         "420,\"Query UNTERMINATED;MENU:FUNC\"\n420,\"Query UNTERMINATED;:MENU:FUNC?\"\n"},
    };
    for (const auto& request : refused) {
        EXPECT_EQ(client_->Query(request.message), "") << request.message;
        EXPECT_EQ(serve_test::QueuedErrors(*client_), request.errors) << request.message;
    }

    // MENU leaves the project; remote requests are answered again. A retry
    // closes first what a late key may have opened over the project.
    bool left = false;
    for (int attempt = 0; attempt < kKeyAttempts && !left; ++attempt) {
        if (attempt > 0) {
            EXPECT_EQ(client_->Query("KEYC ESC"), "");
        }
        EXPECT_EQ(client_->Query("KEYC MENU"), "");
        left = AwaitAnswer("MENU:FUNC?", ":MENU:FUNC TOP\n", kKeyEffectWait);
    }
    EXPECT_TRUE(left);
    serve_test::QueuedErrors(*client_);
    EXPECT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
}

} // namespace
