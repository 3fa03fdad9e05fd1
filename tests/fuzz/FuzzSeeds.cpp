#include "FuzzSeeds.h"

#include "support/fileio/TrbTestSupport.h"
#include "support/fileio/project/MpjTestSupport.h"
#include "support/fileio/project/ReroutingTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/report/picture/PictureTestSupport.h"

#include "fileio/io/FileCacheInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/io/FileInterface.h"
#include "fileio/LtsFile.h"
#include "fileio/sor/SorSupParams.h"
#include "platform/util/ZipArchive.h"
#include "report/picture/BmpFile.h"
#include "shell/FolderTreeFile.h"
#include "shell/PresetFile.h"
#include "shell/Settings.h"

#include <filesystem>
#include <string>

namespace lumidoc::fuzz::test {
namespace {

using util::test::TempFolder;

FuzzBytes FuzzSeedText(std::string_view text)
{
    return FuzzBytes(text.begin(), text.end());
}

FuzzBytes FuzzSeedFile(const std::string& hostPath)
{
    return FuzzSeedText(util::test::ReadHostFile(hostPath));
}

std::vector<FuzzBytes> SorSeeds()
{
    std::vector<FuzzBytes> seeds;
    const std::filesystem::path samples = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    for (const char* name : {"trace-a.SOR", "trace-b.SOR", "trace-c.SOR"}) {
        if (std::filesystem::exists(samples / name)) {
            seeds.push_back(FuzzSeedFile((samples / name).string()));
        }
    }
    // The writer's own smallest file.
    TempFolder folder;
    static auto* const sor = new CSorVer2();
    sor->Initialize();
    sor->GetSupplierParametersBlock()->SetSupplierName(kSorMakerCompanyName);
    std::vector<uint8_t> buffer(1 << 21);
    CFileInterface file;
    CFileIoSor io;
    io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
    int32_t error = 0;
    if (io.Write(*sor, folder.Path("W.SOR").c_str(), error)) {
        seeds.push_back(FuzzSeedFile(folder.Host("W.SOR")));
    }
    return seeds;
}

std::vector<FuzzBytes> TrbSeeds(bool trd)
{
    trbtest::TrbDescription plain;
    plain.trd = trd;
    plain.pointCount = 200;
    trbtest::TrbDescription events = plain;
    events.eventCount = 2;
    events.events = {{10, 50, 60, 70}, {20, 150, 160, 170}};
    events.reference = 2000;
    events.comments = {"first", "second"};
    events.noiseStepFlag = 1;
    return {trbtest::BuildTrbFile(plain), trbtest::BuildTrbFile(events)};
}

std::vector<FuzzBytes> LtsSeeds()
{
    TempFolder folder;
    CLtsFile lts;
    lts.SetHeaderCompany(kSorMakerCompanyName);
    lts.SetHeaderModel("KM5510");
    lts.SetHeaderSerialNumber("A1234");
    lts.SetLightSourceWavelength(1310);
    lts.SetPowerMeterRange(1, 3);
    lts.SaveTo(folder.Path("A.LTS").c_str());
    return {FuzzSeedFile(folder.Host("A.LTS"))};
}

std::vector<FuzzBytes> MulticoreSeeds()
{
    auto project = std::make_unique<CMulticoreFiberProject>();
    mpjtest::FillSmallProject(*project);
    return {mpjtest::ComposeImage(*project)};
}

std::vector<FuzzBytes> ReroutingSeeds()
{
    rrtest::ReroutingFolder folder;
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, rrtest::Pattern(300, 3));
    auto project = std::make_unique<CReroutingProject>();
    project->Reset();
    project->GetSettings()->SetCoreRange("a-c");
    std::vector<uint8_t> buffer(65536);
    CFileCacheInterface file;
    CFileIoDazUrarUvod io;
    io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file, folder.Folder().c_str(), nullptr);
    int32_t result = 0;
    io.WriteProject(*project, folder.Container().c_str(), result);
    return {rrtest::ReadHostFile(folder.ContainerHost())};
}

std::vector<FuzzBytes> InspectionSeeds()
{
    return {FuzzSeedText("BMP File,A001.BMP\nResult,FAIL\nFiber Type,SM\nStandard,IEC 61300-3-35\n"
                         "Area,Type,Min,Max,Count,Result\nCore,Scratch,0,3,2,P\nCore,Scratch,3,5,1,F\n"
                         "Core,Defect,0,2,3,P\nCladding,Defect,0,2,1,P\nContact,Scratch,0,9,0,P\n"),
            FuzzSeedText("Result,PASS\nStandard,IEC\nArea,Type,Min,Max,Count,Result\r\nContact,Defect,0,1,4,F\r\n")};
}

std::vector<FuzzBytes> PresetSeeds()
{
    TempFolder folder;
    CSettings preset;
    preset.format = 1;
    CSettings::CopyPathText(preset.label, sizeof preset.label, "Label");
    WritePresetHostFile(folder.Host("setting1.dat"), preset);
    FuzzBytes whole = FuzzSeedFile(folder.Host("setting1.dat"));
    FuzzBytes short361(whole.begin(), whole.begin() + std::min<size_t>(whole.size(), 361));
    return {whole, short361};
}

// Key files also take a UTF-8 byte-order mark before the first "[".
std::vector<FuzzBytes> IniSeeds(bool keyFile)
{
    return {FuzzSeedText("[SPEC]\r\nLANGUAGE=HE\r\n# a comment\r\n[CONFIG]\r\nPRESET=2\r\nAUTO_DISPLAY=1\r\n"),
            FuzzSeedText(std::string(keyFile ? "\xEF\xBB\xBF" : "") + "[Display]\nColor1=3\nScale=\n[Misc]\nLanguage=7\n")};
}

std::vector<FuzzBytes> ZipSeeds()
{
    TempFolder folder;
    std::string text(300, 'a');
    text.append("end");
    util::test::WriteHostFile(folder.Host("a.txt"), text);
    std::filesystem::create_directory(folder.Host("sub"));
    util::test::WriteHostFile(folder.Host("sub/b.txt"), "b");
    const char* const names[] = {"a.txt", "sub\\b.txt", nullptr};
    std::vector<FuzzBytes> seeds;
    for (const int method : {0, 8}) {
        const std::string archive = "A" + std::to_string(method) + ".ZIP";
        if (util::ZipCreateArchive(folder.Path(archive).c_str(), folder.Path().c_str(), names, method, nullptr) ==
            0) {
            seeds.push_back(FuzzSeedFile(folder.Host(archive)));
        }
    }
    return seeds;
}

std::vector<FuzzBytes> BmpSeeds()
{
    TempFolder folder;
    std::vector<FuzzBytes> seeds;
    for (const uint32_t bits : {8u, 16u, 24u, 32u}) {
        picturetest::Picture picture = picturetest::MakeGradient(7, 3, bits);
        picturetest::ImagePtr image = picturetest::NewImage();
        const std::string name = "P" + std::to_string(bits) + ".BMP";
        if (SetBmpImagePixels(image.get(), &picture.desc) == 0 &&
            WriteBmpFile(image.get(), folder.Path(name).c_str()) == 0) {
            seeds.push_back(FuzzSeedFile(folder.Host(name)));
        }
    }
    return seeds;
}

std::vector<FuzzBytes> FolderTreeSeeds()
{
    const std::vector<FolderTreeNode> drives = {{"C:", {{"DATA", {{"2024", {}}}}, {"\xE6\x97\xA5\xE6\x9C\xAC", {}}}},
                                                {"D:", {}}};
    return {FuzzSeedText(FormatFolderTreeXml(drives)), FuzzSeedText(FormatFolderTreeXml({}))};
}

} // namespace

std::vector<FuzzBytes> MakeFuzzSeeds(std::string_view target)
{
    if (target == "sor") {
        return SorSeeds();
    }
    if (target == "trb" || target == "trd") {
        return TrbSeeds(target == "trd");
    }
    if (target == "lts") {
        return LtsSeeds();
    }
    if (target == "mpj") {
        return MulticoreSeeds();
    }
    if (target == "rerouting") {
        return ReroutingSeeds();
    }
    if (target == "inspection_csv") {
        return InspectionSeeds();
    }
    if (target == "preset") {
        return PresetSeeds();
    }
    if (target == "ini" || target == "keyfile") {
        return IniSeeds(target == "keyfile");
    }
    if (target == "zip") {
        return ZipSeeds();
    }
    if (target == "bmp") {
        return BmpSeeds();
    }
    if (target == "folder_tree") {
        return FolderTreeSeeds();
    }
    return {};
}

} // namespace lumidoc::fuzz::test
