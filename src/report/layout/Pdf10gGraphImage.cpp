/*
 * Paints the kept graph record into the frame, its edges turned into width and height, before the
 * leaf's own drawing.
 */
#include "report/layout/Pdf10gGraphImage.h"

#include "report/draw/PdfDrawDisplay.h"

int32_t CPdf10gGraphImage::Draw(CPdfFile* file)
{
    CPdfDrawDisplay graph(file);
    graph.SetRect(frame_.left, frame_.bottom, frame_.right - frame_.left, frame_.top - frame_.bottom);
    graph.SetData(&graphData_);
    graph.Paint();
    return CPdf10gLeaf::Draw(file);
}
