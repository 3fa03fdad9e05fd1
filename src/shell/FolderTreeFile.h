#pragma once
// "filetree.xml": the drives and folders that were open in the folder pane.
// Written by our own writer in Shift_JIS ("version='1.0'
// encoding='Shift_JIS'", elements root, drive and folder with the attribute
// name; characters without a CP932 form as numeric character references),
// read with libxml2 without network access, entity substitution or DTD
// loading; its error reports go to the program's trace, never to stderr.

#include <string>
#include <vector>

struct FolderTreeNode {
    std::string name;  // UTF-8
    std::vector<FolderTreeNode> children;
};

// The document text for the open drives (each with its open folders).
std::string FormatFolderTreeXml(const std::vector<FolderTreeNode>& drives);
// Replaces the host file with the document; false when it could not be written.
bool WriteFolderTreeFile(const std::string& hostPath, const std::vector<FolderTreeNode>& drives);
// The drives and folders the file names; false (and nothing) when the file is
// missing, unreadable or not well-formed.
bool ReadFolderTreeFile(const std::string& hostPath, std::vector<FolderTreeNode>& drives);
// UTF-8 -> CP932 for attribute text: markup characters escaped, characters
// without a CP932 form (and invalid UTF-8 bytes, as U+FFFD) as "&#N;".
std::string EncodeFolderTreeAttribute(const std::string& utf8);
