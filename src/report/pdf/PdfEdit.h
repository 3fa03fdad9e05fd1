#pragma once
// The root of the report's drawing primitives. A primitive is built on the
// stack with the report's CPdfFile, given its style and geometry, painted once
// onto the file's current page and destroyed.

#include <hpdf.h>

class CPdfFile;

class CPdfEdit {
public:
    explicit CPdfEdit(CPdfFile* file) : file_(file) {}
    CPdfEdit(const CPdfEdit&) = delete;
    CPdfEdit& operator=(const CPdfEdit&) = delete;

    // Emits the primitive's content onto the current page.
    virtual void Draw() = 0;
    // Sets the page's graphics state for Draw.
    virtual void ApplyStyle() {}
    virtual ~CPdfEdit() = default;
    // ApplyStyle, then Draw; nothing without a file, a page, or once the file
    // holds a library error.
    virtual void Paint();

protected:
    // True when library calls may be made: a file with a document and no
    // latched error.
    bool CanUseLibrary() const;
    HPDF_Page Page() const;
    HPDF_Doc Document() const;

    CPdfFile* file_;
};
