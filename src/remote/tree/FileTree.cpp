// The FILE file of the tree: the remote file browser (DIRectory), the named
// file of the instrument's current folder, folder lists, the SOR image, and
// the File area settings and actions.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/FileCommandExecutors.h"
#include "remote/tree/FileDirCommandExecutors.h"

#include <array>

namespace {

constexpr int32_t kFileArea = 1;
constexpr int32_t kFileSuffixLimit = 10;
constexpr uint32_t kFileItem = value_code::kUint16;
constexpr uint32_t kFileText = value_code::kText;

// Item tables, sorted by keyword.
constexpr ItemEntry kFileFormatItems[] = {{0, "INTERNAL"}, {0, nullptr}};
constexpr ItemEntry kFileDriveItems[] = {{0, "INTERNAL"}, {1, "SD"}, {2, "USB1"}, {3, "USB2"}, {0, nullptr}};
constexpr ItemEntry kFileTypeItems[] = {{6, "BMP"}, {10, "CFG"}, {5, "CSV_EVENT"}, {4, "CSV_WAVE"},
                                        {8, "JPG"}, {0, "SET"},  {1, "SOR"},       {0, nullptr}};
constexpr ItemEntry kFileSaveTypeItems[] = {{2, "CMNO"}, {4, "CMWLNO"}, {1, "COMMENT"}, {0, "NO"},
                                            {3, "NOCM"}, {5, "NOCMWL"}, {8, "NOWL"},    {9, "UNKNOWN"},
                                            {6, "WLCMNO"}, {7, "WLNO"}, {0, nullptr}};
constexpr ItemEntry kFileSaveItemItems[] = {
    {9, "CABLECODE"},    {6, "CABLEID"},   {18, "COMMENT1"},   {27, "COMMENT10"}, {19, "COMMENT2"},
    {20, "COMMENT3"},    {21, "COMMENT4"}, {22, "COMMENT5"},   {23, "COMMENT6"},  {24, "COMMENT7"},
    {25, "COMMENT8"},    {26, "COMMENT9"}, {4, "COMPANY"},     {7, "FIBERID"},    {8, "FIBERTYPE"},
    {2, "ID"},           {0, "NONE"},      {5, "OPERATOR"},    {10, "ORIGINATING"}, {11, "TERMINATING"},
    {1, "WAVELENGTH"},   {0, nullptr}};
constexpr ItemEntry kFileSeparatorItems[] = {{3, "HAT"}, {0, "NONE"}, {2, "TILDE"}, {1, "UNDERBAR"}, {0, nullptr}};
constexpr ItemEntry kFileSubItems[] = {{1, "AB"}, {2, "AC"}, {3, "AD"}, {4, "AE"}, {5, "AF"},
                                       {6, "AG"}, {7, "AH"}, {0, "OFF"}, {0, nullptr}};
constexpr IntLimitRecord kFileSaveIdLimits{0, 9999, 0};

ActiveFile g_activeFile;

cCommFileDirFolderSequence g_fileDirFolder;
cCommFileDirDeleteExecOnly g_fileDirDelete;
cCommFileDirExistQueryOnly g_fileDirExist;
cCommFileDirDriveFreeQueryOnly g_fileDirFree;
cCommFileDirFormatExecOnly g_fileDirFormat;
cCommFileDirRmdirExecOnly g_fileDirRmdir;
cCommFileDirMkdirExecOnly g_fileDirMkdir;
cCommFileDirListCountQueryOnly g_fileDirListCount;
cCommFileDirListNameQueryOnly g_fileDirListName;
cCommFileDirListQueryOnly g_fileDirList;
cCommFileDirMediaCountQueryOnly g_fileDirMediaCount;
cCommFileDirMediaNameQueryOnly g_fileDirMediaName;
cCommFileDirMediaListQueryOnly g_fileDirMediaList;
cCommFileDirReadNameSequence g_fileDirReadName;
cCommFileDirFileGetQueryOnly g_fileDirFileGet{&g_fileDirReadName};
cCommFileDirRenameExecOnly g_fileDirRename;
cCommFileDirWriteNameSequence g_fileDirWriteName;
cCommFileDirFilePutExecOnly g_fileDirFilePut{&g_fileDirWriteName};
cCommFileDirFileExistQueryOnly g_fileDirFileExist;

cCommFileFileNameSequence g_fileFileName;
cCommFileFileGetQueryOnly g_fileFileGet;
cCommFileFileSendExecOnly g_fileFileSend;
cCommFileFileSizeQueryOnly g_fileFileSize;
cCommFileFileExistQueryOnly g_fileFileExist;
cCommFileFolderListQueryOnly g_fileFolderList;
cCommFileSubFolderListQueryOnly g_fileSubFolderList;
cCommFileSorGetQueryOnly g_fileSorGet;
cCommFileSorValidQueryOnly g_fileSorValid;
cCommFileDriveFreeQueryOnly g_fileDriveFree;

// The DIRectory branch: 24 nodes, flags 0, area and function 0.
struct FileDirectoryNodes {
    explicit FileDirectoryNodes(cQXCmdComponent* file)
        : directory(nullptr, "DIRectory", 0, std::data(children), file),
          changeFolder(nullptr, "CDIRectory", 0, &textRecord, &g_fileDirFolder, &directory),
          remove(nullptr, "DELete", 0, &textRecord, &g_fileDirDelete, &directory),
          exist(nullptr, "EXISt", 0, &booleanRecord, &g_fileDirExist, &directory),
          free(nullptr, "FREE", 0, &freeRecord, &g_fileDirFree, &directory),
          format(nullptr, "FORMat", kNodeAdminCommands, &formatRecord, &g_fileDirFormat, &directory),
          removeFolder(nullptr, "RMDirectory", 0, &textRecord, &g_fileDirRmdir, &directory),
          makeFolder(nullptr, "MDIRectory", 0, &textRecord, &g_fileDirMkdir, &directory),
          listCount(nullptr, "LCOunt", 0, &noValueRecord, &g_fileDirListCount, &directory),
          listName(nullptr, "LNAMe", 0, &integerRecord, &g_fileDirListName, &directory),
          list(nullptr, "LLISt", 0, &noValueRecord, &g_fileDirList, &directory),
          mediaCount(nullptr, "MCOunt", 0, &noValueRecord, &g_fileDirMediaCount, &directory),
          mediaName(nullptr, "MNAMe", 0, &integerRecord, &g_fileDirMediaName, &directory),
          mediaList(nullptr, "MLISt", 0, &noValueRecord, &g_fileDirMediaList, &directory),
          read(nullptr, "READ", 0, std::data(readChildren), &directory),
          readName(nullptr, "NAME", 0, &textRecord, &g_fileDirReadName, &read),
          readExecute(nullptr, "EXECute", 0, &noValueRecord, &g_fileDirFileGet, &read),
          rename(nullptr, "REName", 0, &textRecord, &g_fileDirRename, &directory),
          write(nullptr, "WRITe", 0, std::data(writeChildren), &directory),
          writeName(nullptr, "NAME", 0, &textRecord, &g_fileDirWriteName, &write),
          writeExecute(nullptr, "EXECute", 0, &noValueRecord, &g_fileDirFilePut, &write),
          fileGroup(nullptr, "FILE", 0, std::data(fileChildren), &directory),
          fileExist(nullptr, "EXIST", 0, &booleanRecord, &g_fileDirFileExist, &fileGroup),
          children{&changeFolder, &remove,   &exist,     &free,      &format,     &removeFolder,
                   &makeFolder,   &listCount, &listName, &list,      &mediaCount, &mediaName,
                   &mediaList,    &read,     &rename,    &write,     &fileGroup,  nullptr},
          readChildren{&readName, &readExecute, nullptr}, writeChildren{&writeName, &writeExecute, nullptr},
          fileChildren{&fileExist, nullptr}
    {
    }

    ParameterRecord textRecord = TreeRecord(0, 0, kFileText, nullptr, &g_commVarStringType);
    ParameterRecord booleanRecord = TreeRecord(0, 0, kFileItem, nullptr, &g_commVarBooleanType);
    ParameterRecord freeRecord = TreeRecord(0, 0, value_code::kDouble, nullptr, &g_commVarDrealType);
    ParameterRecord formatRecord = TreeRecord(0, 0, kFileItem, kFileFormatItems, &g_commVarItemSelectType);
    ParameterRecord integerRecord = TreeRecord(0, 0, value_code::kInt32, nullptr, &g_commVarIntType);
    ParameterRecord noValueRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite directory;
    cQXCmdLeaf changeFolder;
    cQXCmdLeaf remove;
    cQXCmdLeaf exist;
    cQXCmdLeaf free;
    cQXCmdLeaf format;
    cQXCmdLeaf removeFolder;
    cQXCmdLeaf makeFolder;
    cQXCmdLeaf listCount;
    cQXCmdLeaf listName;
    cQXCmdLeaf list;
    cQXCmdLeaf mediaCount;
    cQXCmdLeaf mediaName;
    cQXCmdLeaf mediaList;
    cQXCmdComposite read;
    cQXCmdLeaf readName;
    cQXCmdLeaf readExecute;
    cQXCmdLeaf rename;
    cQXCmdComposite write;
    cQXCmdLeaf writeName;
    cQXCmdLeaf writeExecute;
    cQXCmdComposite fileGroup;
    cQXCmdLeaf fileExist;
    std::array<cQXCmdComponent*, 18> children;
    std::array<cQXCmdComponent*, 3> readChildren;
    std::array<cQXCmdComponent*, 3> writeChildren;
    std::array<cQXCmdComponent*, 2> fileChildren;
};

// The FILE composite and the 33 nodes on the instrument's files and the File
// area; records and suffix records first, then the nodes parents first.
struct FileNodes {
    explicit FileNodes(cQXCmdComponent* mainRoot)
        : file(&g_activeFile, "FILE", 0x03, std::data(children), mainRoot),
          remove(nullptr, "DELete", 0x03, std::data(removeChildren), &file),
          removeExecute(nullptr, "EXECute", 0, &deleteRecord, &g_commMessageExecOnly, &remove),
          directory(&file),
          drive(nullptr, "DRIVe", 0x03, std::data(driveChildren), &file),
          driveFree(nullptr, "FREE", 0x03, &driveFreeRecord, &g_fileDriveFree, &drive),
          driveSet(nullptr, "SET", 0x03, &driveSetRecord, &g_commMessageOneParam, &drive),
          fileGroup(nullptr, "FILE", 0x03, std::data(fileChildren), &file),
          fileGet(nullptr, "GET", 0, &noValueRecord, &g_fileFileGet, &fileGroup),
          fileExist(nullptr, "EXISt", 0, &booleanRecord, &g_fileFileExist, &fileGroup),
          fileName(nullptr, "NAME", 0x03, &fileNameRecord, &g_fileFileName, &fileGroup),
          fileSend(nullptr, "SEND", 0, &noValueRecord, &g_fileFileSend, &fileGroup),
          fileSize(nullptr, "SIZE", 0, &sizeRecord, &g_fileFileSize, &fileGroup),
          folder(nullptr, "FOLDer", 0x03, std::data(folderChildren), &file),
          folderList(nullptr, "LIST", 0, &noValueRecord, &g_fileFolderList, &folder),
          folderMake(nullptr, "MAKE", 0, &makeRecord, &g_commMessageExecOnly, &folder),
          folderPath(nullptr, "PATH", 0x03, &pathRecord, &g_commMessageOneParam, &folder),
          load(nullptr, "LOAD", 0, std::data(loadChildren), &file),
          loadExecute(nullptr, "EXECute", 0, &loadRecord, &g_commMessageExecOnly, &load),
          save(nullptr, "SAVE", 0x03, std::data(saveChildren), &file),
          saveComment(nullptr, &commentKeyword, 0x03, &commentRecord, &g_commMessageNMSuffixOneParam, &save),
          saveExecute(nullptr, "EXECute", 0, &saveExecuteRecord, &g_commMessageExecOnly, &save),
          saveId(nullptr, "ID", 0x03, &saveIdRecord, &g_commMessageOneParam, &save),
          saveItem(nullptr, &itemKeyword, 0x03, &itemRecord, &g_commMessageNMSuffixOneParam, &save),
          saveSeparator(nullptr, "SEParator", 0x03, &separatorRecord, &g_commMessageOneParam, &save),
          saveSub(nullptr, "SUB", 0x03, &subRecord, &g_commMessageOneParam, &save),
          saveType(nullptr, "TYPE", 0x03, &saveTypeRecord, &g_commMessageOneParam, &save),
          sor(nullptr, "SOR", 0x03, std::data(sorChildren), &file),
          sorValid(nullptr, "VALid", 0, &booleanRecord, &g_fileSorValid, &sor),
          sorGet(nullptr, "GET", 0, &noValueRecord, &g_fileSorGet, &sor),
          subFolder(nullptr, "SUBFolder", 0x03, std::data(subFolderChildren), &file),
          subFolderList(nullptr, "LIST", 0, &noValueRecord, &g_fileSubFolderList, &subFolder),
          type(nullptr, "TYPE", 0x03, &typeRecord, &g_commMessageOneParam, &file),
          versionUp(nullptr, "VERUp", 0, std::data(versionUpChildren), &file),
          versionUpExecute(nullptr, "EXECute", kNodeAdminCommands, &versionUpRecord, &g_commMessageExecOnly,
                           &versionUp),
          children{&remove, &directory.directory, &drive, &fileGroup, &folder, &load,
                   &save,   &sor,                 &subFolder, &type, &versionUp, nullptr},
          removeChildren{&removeExecute, nullptr}, driveChildren{&driveFree, &driveSet, nullptr},
          fileChildren{&fileGet, &fileExist, &fileName, &fileSend, &fileSize, nullptr},
          folderChildren{&folderList, &folderMake, &folderPath, nullptr}, loadChildren{&loadExecute, nullptr},
          saveChildren{&saveComment, &saveExecute, &saveId, &saveItem, &saveSeparator, &saveSub, &saveType, nullptr},
          sorChildren{&sorValid, &sorGet, nullptr}, subFolderChildren{&subFolderList, nullptr},
          versionUpChildren{&versionUpExecute, nullptr}
    {
    }

    int32_t commentIndex = 0;
    int32_t itemIndex = 0;
    SuffixKeywordRecord commentKeyword{kFileSuffixLimit << 8, "COMMent", &commentIndex};
    SuffixKeywordRecord itemKeyword{kFileSuffixLimit << 8, "ITEM", &itemIndex};
    ParameterRecord deleteRecord = TreeRecord(kFileArea, 14, kFileText, nullptr, &g_commVarStringType);
    ParameterRecord driveFreeRecord = TreeRecord(0, 0, value_code::kDouble, nullptr, &g_commVarDrealType);
    ParameterRecord driveSetRecord = TreeRecord(kFileArea, 37, kFileItem, kFileDriveItems, &g_commVarItemSelectType);
    ParameterRecord noValueRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord booleanRecord = TreeRecord(0, 0, kFileItem, nullptr, &g_commVarBooleanType);
    ParameterRecord fileNameRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, &g_commVarStringType);
    ParameterRecord sizeRecord = TreeRecord(0, 0, value_code::kInt32, nullptr, &g_commVarIntType);
    ParameterRecord makeRecord = TreeRecord(kFileArea, 18, kFileText, nullptr, &g_commVarStringType);
    ParameterRecord pathRecord = TreeRecord(kFileArea, 24, kFileText, nullptr, &g_commVarStringType);
    ParameterRecord loadRecord = TreeRecord(kFileArea, 4, kFileText, nullptr, &g_commVarStringType);
    ParameterRecord commentRecord =
        TreeRecord(kFileArea, 28, kFileText, nullptr, &g_commVarStringType, &commentKeyword);
    ParameterRecord saveExecuteRecord = TreeRecord(kFileArea, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord saveIdRecord = TreeRecord(kFileArea, 30, value_code::kInt32, &kFileSaveIdLimits, &g_commVarIntType);
    ParameterRecord itemRecord =
        TreeRecord(kFileArea, 57, kFileItem, kFileSaveItemItems, &g_commVarItemSelectType, &itemKeyword);
    ParameterRecord separatorRecord =
        TreeRecord(kFileArea, 59, kFileItem, kFileSeparatorItems, &g_commVarItemSelectType);
    ParameterRecord subRecord = TreeRecord(kFileArea, 32, kFileItem, kFileSubItems, &g_commVarItemSelectType);
    ParameterRecord saveTypeRecord =
        TreeRecord(kFileArea, 27, kFileItem, kFileSaveTypeItems, &g_commVarItemSelectType);
    ParameterRecord typeRecord = TreeRecord(kFileArea, 25, kFileItem, kFileTypeItems, &g_commVarItemSelectType);
    ParameterRecord versionUpRecord = TreeRecord(kFileArea, 54, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite file;
    cQXCmdComposite remove;
    cQXCmdLeaf removeExecute;
    FileDirectoryNodes directory;
    cQXCmdComposite drive;
    cQXCmdLeaf driveFree;
    cQXCmdLeaf driveSet;
    cQXCmdComposite fileGroup;
    cQXCmdLeaf fileGet;
    cQXCmdLeaf fileExist;
    cQXCmdLeaf fileName;
    cQXCmdLeaf fileSend;
    cQXCmdLeaf fileSize;
    cQXCmdComposite folder;
    cQXCmdLeaf folderList;
    cQXCmdLeaf folderMake;
    cQXCmdLeaf folderPath;
    cQXCmdComposite load;
    cQXCmdLeaf loadExecute;
    cQXCmdComposite save;
    cQXCmdLeaf saveComment;
    cQXCmdLeaf saveExecute;
    cQXCmdLeaf saveId;
    cQXCmdLeaf saveItem;
    cQXCmdLeaf saveSeparator;
    cQXCmdLeaf saveSub;
    cQXCmdLeaf saveType;
    cQXCmdComposite sor;
    cQXCmdLeaf sorValid;
    cQXCmdLeaf sorGet;
    cQXCmdComposite subFolder;
    cQXCmdLeaf subFolderList;
    cQXCmdLeaf type;
    cQXCmdComposite versionUp;
    cQXCmdLeaf versionUpExecute;
    std::array<cQXCmdComponent*, 12> children;
    std::array<cQXCmdComponent*, 2> removeChildren;
    std::array<cQXCmdComponent*, 3> driveChildren;
    std::array<cQXCmdComponent*, 6> fileChildren;
    std::array<cQXCmdComponent*, 4> folderChildren;
    std::array<cQXCmdComponent*, 2> loadChildren;
    std::array<cQXCmdComponent*, 8> saveChildren;
    std::array<cQXCmdComponent*, 3> sorChildren;
    std::array<cQXCmdComponent*, 2> subFolderChildren;
    std::array<cQXCmdComponent*, 2> versionUpChildren;
};

} // namespace

cQXCmdComponent* DeclareFileBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new FileNodes(mainRoot);
    return &nodes->file;
}

void EndFileSession()
{
    g_fileDirReadName.Forget();
    g_fileDirWriteName.Forget();
    cCommFileDirAccess::ResetBrowser();
    ResetRemoteFileName();
}
