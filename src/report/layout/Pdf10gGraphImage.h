#pragma once
// The report's trace graph: keeps its own copy of the graph record and draws
// it into its frame.

#include "report/draw/PdfTraceGraphData.h"
#include "report/layout/Pdf10gComponent.h"

class CPdf10gGraphImage : public CPdf10gLeaf {
public:
    int32_t Draw(CPdfFile* file) override;
    // Copies the whole record.
    virtual void SetGraphData(const PdfTraceGraphData& data) { graphData_ = data; }

    const PdfTraceGraphData& GetGraphData() const { return graphData_; }

private:
    PdfTraceGraphData graphData_;
};
