#pragma once
// Texts of the instrument's message catalogue for the windowed shell: Qt
// shows the catalogue's UTF-8 texts of the current language directly.

#include <QString>

#include <cstdint>

// The catalogue text of an id in the current language; the empty text for an
// id without one.
QString CatalogueText(int32_t id);
