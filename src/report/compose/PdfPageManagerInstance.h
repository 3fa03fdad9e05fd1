#pragma once
// The one report composer of the process. The program installs the factory
// of its composer before the instrument application starts (the PC shell
// installs its own subclass); GetPdfPageManager builds it on first use and
// keeps it to the end of the process. Without a factory the plain composer
// is built.

#include <memory>

class CPdfPageManager;

using PdfPageManagerFactory = std::unique_ptr<CPdfPageManager> (*)();

// Installs the factory and drops a composer already built, so the next
// GetPdfPageManager builds one of the new kind. Called before any task uses
// the composer.
void SetPdfPageManagerFactory(PdfPageManagerFactory factory);
// The composer, built on the first call; null (and a new try on the next
// call) when it cannot be built.
CPdfPageManager* GetPdfPageManager();
