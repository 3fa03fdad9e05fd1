#pragma once
// The one boundary between instrument paths (drive letter, colon, backslashes:
// "C:\DATA\A.SOR") and host paths. Drive C: is the host root "/"; further
// letters name mounted removable media. Nothing else converts paths.

#include <string>
#include <string_view>

namespace lumidoc::os {

constexpr int kMaxDrives = 26;

// "C:\home\ann\t.sor" -> "/home/ann/t.sor"; a path without a drive only has its
// separators turned. False when the drive letter has no host root.
bool ToHostPath(std::string_view instrumentPath, std::string& hostPath);
// "/home/ann/t.sor" -> "C:\home\ann\t.sor", using the drive whose root is the
// longest prefix of the path. A relative path only has its separators turned.
bool ToInstrumentPath(std::string_view hostPath, std::string& instrumentPath);

// Drive table: letter 'A'..'Z' (either case) -> host folder; "" removes it.
void SetDriveRoot(char letter, const std::string& hostRoot);
std::string GetDriveRoot(char letter);
// Gives the letters from D: on to the folders mounted under /media/$USER and
// /run/media/$USER; returns the number of drives then in the table.
int MapRemovableDrives();

// $LUMIDOC_HOME, else ${XDG_DATA_HOME:-$HOME/.local/share}/QUENTARA/OTDR Lumidoc.
std::string UserFolder();
// $XDG_DOCUMENTS_DIR, else $HOME/Documents.
std::string DocumentsFolder();

// The host path itself when it exists; else, component by component, the entry
// whose name matches without regard to case ("A.SOR" finds "a.sor"). Returns the
// path unchanged when no match exists.
std::string ResolveCaseInsensitive(const std::string& hostPath);

} // namespace lumidoc::os
