#include "report/pdf/PdfEdit.h"

#include "report/pdf/PdfFile.h"

void CPdfEdit::Paint()
{
    if (!CanUseLibrary() || Page() == nullptr) {
        return;
    }
    ApplyStyle();
    Draw();
}

bool CPdfEdit::CanUseLibrary() const
{
    return file_ != nullptr && file_->GetDocHandle() != nullptr && !file_->HasError();
}

HPDF_Page CPdfEdit::Page() const
{
    return file_ != nullptr ? file_->GetCurrentPage() : nullptr;
}

HPDF_Doc CPdfEdit::Document() const
{
    return file_ != nullptr ? file_->GetDocHandle() : nullptr;
}
