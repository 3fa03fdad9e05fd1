#pragma once
// Texts of the instrument's message catalogue for the windowed shell: Qt
// shows the catalogue's UTF-8 texts of the current language directly.

#include <QString>

#include <cstdint>

// The catalogue text of an id in the current language; the empty text for an
// id without one.
QString CatalogueText(int32_t id);

// Registers the language's guide and screen texts (or the screen table given
// instead) as the catalogue's texts and sets the language's code page.
void UseShellLanguageTexts(int32_t language, const char* const* screenTexts = nullptr);

// Whether the window has texts of its own in the language (English always);
// the others show the English texts.
bool HasShellLanguageTexts(int32_t language);
