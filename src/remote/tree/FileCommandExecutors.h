#pragma once
// The executors of FILE on the instrument's own files: one named file of the
// instrument's current folder (the first file accessor's folder, which the
// File area and the file screens change) read whole, written whole, sized
// and tested; lists of that folder; the current trace as a SOR file image;
// and the free space of the internal drive's volume. The software update
// (FILE:VERUp:EXECute) is the File area's own request.

#include "remote/core/ExecuteSequence.h"

#include <cstddef>

class cCommFileFileNameSequence : public cQXExecuteSequence {
public:
    static constexpr size_t kRemoteFileNameSize = 512;
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileFileGetQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileFileSendExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileFileSizeQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileFileExistQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileFolderListQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileSubFolderListQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileSorGetQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileSorValidQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommFileDriveFreeQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The state of the start and of each new client: the remote file name
// empty.
void ResetRemoteFileName();
