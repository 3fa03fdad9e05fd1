// The display language over a restart of the served program: the language
// set with MISC:LANGuage is a stored setting the instrument keeps, so a new
// start shows it again; in maker mode (the model "UNKNOWN_MODEL", which sets
// English at the start) a start takes the language of the region.

#include "support/shell/serve/ServedInstrument.h"

#include <csignal>
#include <fstream>
#include <string>

namespace serve_language_start_test {
namespace {

using serve_test::kNoError;

class ServeLanguageStartTest : public serve_test::ServedClientTest {
protected:
    ServeLanguageStartTest() : ServedClientTest("RemoteAdmin=1\n") {}

    // The region and the model of the instrument, written before its start.
    void WriteSystemIni(const char* region, const char* model)
    {
        std::ofstream(instrument_.Home() + "/SYSTEM.INI")
            << "[SPEC]\nLANGUAGE=" << region << "\n[SYSTEM]\nMODEL=" << model << "\n";
    }
    void Restart()
    {
        client_.reset();
        ASSERT_EQ(instrument_.Stop(SIGTERM, kStopTimeoutMs), 0);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    std::string Language() { return client_->Query("MISC:LANG?"); }
};

class ServeLanguageOfAModelTest : public ServeLanguageStartTest {
protected:
    void SetUp() override
    {
        WriteSystemIni("HE", "KM5510");
        Start();
    }
};

// Each language offered in the region, set, is the language again after
// the next start; the first start had the region's.
TEST_F(ServeLanguageOfAModelTest, LanguageSetIsKeptOverARestart)
{
    EXPECT_EQ(Language(), ":MISC:LANG ENGLISH\n");
    for (const char* language : {"FRENCH", "TCHINESE", "ENGLISH"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(Run(std::string("MISC:LANG ") + language).second, kNoError);
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_EQ(Language(), std::string(":MISC:LANG ") + language + "\n");
    }
}

class ServeLanguageInMakerModeTest : public ServeLanguageStartTest {
protected:
    void SetUp() override
    {
        WriteSystemIni("HK", "UNKNOWN_MODEL");
        Start();
    }
};

// In maker mode every start shows the region's language.
TEST_F(ServeLanguageInMakerModeTest, StartTakesTheRegionsLanguage)
{
    EXPECT_EQ(Run("MISC:LANG ENGLISH").second, kNoError);
    EXPECT_EQ(Language(), ":MISC:LANG ENGLISH\n");
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Language(), ":MISC:LANG KOREAN\n");
}

} // namespace
} // namespace serve_language_start_test
