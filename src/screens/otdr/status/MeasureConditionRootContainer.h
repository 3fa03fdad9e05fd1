#pragma once
// The measurement-condition screen, the OTDR function's third view: a
// status bar and the page of conditions. It only displays: every screen
// event redraws it whole, it draws no key pictures and attaches no pointer
// listener of its own (taps reach only the status bar's).

#include "screens/display/SchemedRootContainer.h"
#include "screens/display/StatusContainer.h"
#include "screens/panels/MeasureConditionContainer.h"

#include <cstdint>
#include <memory>

class CMeasureConditionRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kPageId = 21;

    CMeasureConditionRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CMeasureConditionRootContainer() override;

    // Creates the status bar and the page once.
    void BuildChildren();
    // Root fill RootFill, then the status bar's and the page's colours.
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CMeasureConditionContainer* GetPage() const { return page_.get(); }

private:
    // Live as long as the root: never destroyed.
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CMeasureConditionContainer> page_;
};
