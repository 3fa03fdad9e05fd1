#pragma once
// The system-manager readings that the unit tables and the factory-default
// grams depend on. The system manager belongs to the application library
// above; start-up installs these readers and tests install fakes. A reader
// that is not installed answers false, or an empty language code.

#include <cstddef>

// The factory flag and the product flag of the product information.
using SystemModeReader = bool (*)();
// Copies SYSTEM.INI [SPEC] "LANGUAGE" ("HJ" when the key is missing) into the
// buffer, cut and terminated within size bytes.
using SystemLanguageReader = void (*)(char* buffer, size_t size);

void SetSystemManagerQuery(SystemModeReader isFactoryMode, SystemModeReader getProductFlag,
                           SystemLanguageReader getLanguageCode);

// The factory mode, or failing that the product flag: either one opens the
// full pulse-width list of every distance range.
bool QueryFactoryOrProductMode();

// The instrument's language code; an empty text without a reader.
void QuerySystemLanguageCode(char* buffer, size_t size);
