#pragma once
// The SOR reader/writer, the trace-file object of file kinds 0 and 1.

#include "fileio/OtdrFileIo.h"

class CFileIoSor : public COtdrFileIoBase {};
