#pragma once
// JPEG files as the PDF library places them in a report: it copies the file
// into the document as it stands and reads nothing of it but the frame
// header, so a file it takes starts with the start-of-image marker and
// reaches, through its marker segments, a baseline, extended or progressive
// frame of one (grey), three (RGB) or four (CMYK) components. The library
// takes a cut-off or damaged file as well and the page shows it grey, so
// the picture is decoded whole here first. Paths are instrument paths or
// host paths.

#include <string>

// Why the PDF library would refuse the file, in words for the user ("it is
// not a JPEG picture", "it is truncated before its picture header" ...); ""
// when it can place it.
std::string DescribeUnreadableJpegFile(const char* path);
