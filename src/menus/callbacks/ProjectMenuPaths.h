#pragma once
// The paths of a multi-fibre project: the root folder of its storage medium,
// the project folder, the project file and the project's measurement folder.
// Project names and folder texts come from the user, the settings and
// project files; each is checked as one path part before it is joined, so a
// joined path stays under its medium's root. Menu task only.

#include <cstddef>
#include <cstdint>

inline constexpr size_t kProjectPathBytes = 768;

// A name that may become one part of a path: not empty, no separator, not
// "." or "..", no leading dot.
bool IsSafeProjectName(const char* name);
// A folder text: empty, or safe parts between separators ("/MPJ", and a
// group project's "/MPJ/<name>").
bool IsSafeProjectFolderText(const char* folder);

// "%s%s": the root of the medium MultiFiber 29 names
// (values::GetProjectMediumRoot) and the folder text (35). False (and an
// empty text) for an unknown medium, an unsafe folder text or a path that
// does not fit.
bool FormatProjectFolderPath(char* out, size_t size);
// "%s/%s.MPJ" in the project folder; false also for an unsafe name.
bool FormatProjectFilePath(const char* folder, const char* name, char* out, size_t size);
// The measurement folder "%s%s/%s" of the current project (MultiFiber 28),
// a slash that follows a slash dropped and the others turned into
// backslashes; false as above or for an unsafe name.
bool FormatProjectDataPath(char* out, size_t size);
// The measurement folder exists and holds a file other than "*.MPJ" (its
// listings under "*.MPJ" and "*.*" differ); lists it on the first accessor.
bool ProjectFolderHoldsMeasurements();
// The path copied with the second of two consecutive "/" dropped and every
// remaining "/" turned into "\"; false (and empty) when it does not fit.
bool NormaliseFolderPath(const char* path, char* out, size_t size);
