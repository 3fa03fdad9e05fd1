#pragma once
// The executors of FILE:DIRectory, the remote file browser: folder change and
// lists, folders and entries made, removed and renamed, existence and free
// space, media, the internal memory's format, and whole files read from or
// written onto the instrument as definite-length blocks through the shared
// work buffer (held under its lock, in chunks of its size).

#include "remote/core/CommActive.h"
#include "remote/tree/FileDirAccess.h"

#include <array>

// The FILE composite's guard: always entered.
class ActiveFile : public cQXActive {
public:
    int IsActive(int argument) override;
};

class cCommFileDirFolderSequence : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirDeleteExecOnly : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirRmdirExecOnly : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirMkdirExecOnly : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirRenameExecOnly : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirFormatExecOnly : public cCommFileDirAccess {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirExistQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirDriveFreeQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirListCountQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirListNameQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirListQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirFileExistQueryOnly : public cCommFileDirAccess {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirMediaCountQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirMediaNameQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDirMediaListQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// READ:NAME and WRITe:NAME: the remote path of the next transfer.
class cCommFileDirNameSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
    const char* GetName() const { return name_.data(); }
    // No name, as at the start (between clients).
    void Forget() { name_.fill('\0'); }

private:
    std::array<char, cCommFileDirAccess::kFolderSize> name_{};
};

class cCommFileDirReadNameSequence : public cCommFileDirNameSequence {};
class cCommFileDirWriteNameSequence : public cCommFileDirNameSequence {};

class cCommFileDirFileGetQueryOnly : public cCommFileDirAccess {
public:
    explicit cCommFileDirFileGetQueryOnly(const cCommFileDirReadNameSequence* name) : name_(name) {}
    int Query(const ParameterRecord* record, ParsedUnit& message) override;

private:
    const cCommFileDirReadNameSequence* name_;
};

class cCommFileDirFilePutExecOnly : public cCommFileDirAccess {
public:
    explicit cCommFileDirFilePutExecOnly(const cCommFileDirWriteNameSequence* name) : name_(name) {}
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;

private:
    const cCommFileDirWriteNameSequence* name_;
};
