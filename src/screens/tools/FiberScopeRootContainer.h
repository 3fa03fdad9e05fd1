#pragma once
// The fibre-scope screen (id 45): everything around the probe's picture,
// which the fibre-scope manager draws into the picture area itself. The
// normal view shows the picture frame with the saved file name, the
// destination folder and the next file name (in the multi-fibre project the
// fibre badge instead); the enlarged view shows the end-face analysis result
// under the larger picture. Display task only.

#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"

#include <cstddef>
#include <cstdint>

class CFiberScopeManager;
class CMulticoreFiber;
class CStatusContainer;
struct EndFaceResult;

class CFiberScopeRootContainer : public CSchemedRootContainer {
public:
    static constexpr size_t kTextBytes = 256;

    CFiberScopeRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);

    void BuildChildren();
    // The status bar's colours and the root's fill: GraphFill while a saved
    // picture is shown (flag non-zero), else RootFill.
    virtual void SelectBackground(uint8_t flag);
    void InitialiseRoot() override { SelectBackground(background_); }
    // The next file name and the saved file name, stored converted from the
    // display language's code page to UTF-8.
    virtual void SetMessageText(const char* text);
    virtual void SetFileName(const char* text);
    void SetEnlargedView(uint8_t flag) { enlarged_ = flag != 0 ? 1 : 0; }
    uint8_t GetEnlargedView() const { return enlarged_; }
    const char* GetNextFileName() const { return nextFileName_; }
    const char* GetSavedFileName() const { return savedFileName_; }

    void Redraw() override;
    // The function key lives only in menu function 8.
    bool HasFunctionKeyArea() override;
    // These redraw the normal view only; the enlarged view stays untouched.
    void OnLanguageChanged() override { RedrawNormalView(); }
    void OnDateTimeChanged() override { RedrawNormalView(); }
    void OnToolStateChanged() override { RedrawNormalView(); }
    void OnPowerMeterChanged() override { RedrawNormalView(); }

    CStatusContainer* GetStatusBar() const { return statusBar_; }

protected:
    virtual CFiberScopeManager& ScopeManager() const;
    virtual CMulticoreFiber* FindCurrentFibre(int32_t& fibre, int32_t& coreIndex) const;

private:
    void RedrawNormalView();
    void DrawFileTexts();
    void DrawCaptioned(int32_t y, int32_t item, const char* value);
    void DrawAnalysis();
    void DrawAnalysisCounts(const EndFaceResult& result);
    void DrawCentred(int32_t x, int32_t y, const char* text);
    uint32_t SchemeColour(SchemeEntry entry) const;

    CStatusContainer* statusBar_ = nullptr;
    uint8_t enlarged_ = 0;
    uint8_t background_ = 0;
    char nextFileName_[kTextBytes] = {};
    char savedFileName_[kTextBytes] = {};
};
