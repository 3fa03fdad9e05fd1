#pragma once
// The multi-fibre loss test's set-up screen (id 43): the status bar and one
// block of guidance text chosen by the loss-test settings; the fill tells
// the instrument's side of the test. Display task only.

#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"

#include <cstdint>
#include <memory>

class cGTContentsLabel;
class CStatusContainer;

class CMultiFiberLossTestRootContainer : public CSchemedRootContainer {
public:
    CMultiFiberLossTestRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CMultiFiberLossTestRootContainer() override;

    void BuildChildren();
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    void Redraw() override;
    // Loads the scheme Display function 32 names, then redraws.
    void OnColourSchemeChanged() override;

    cGTContentsLabel* GetGuidanceLabel() const { return guidance_.get(); }
    // The scheme entry of the root's fill that the last redraw chose.
    SchemeEntry GetFillEntry() const { return fillEntry_; }

private:
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<cGTContentsLabel> guidance_;
    SchemeEntry fillEntry_ = SchemeEntry::PrimarySideFill;
};
