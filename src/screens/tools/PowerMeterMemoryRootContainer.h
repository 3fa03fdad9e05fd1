#pragma once
// The root screen of the power meter's stored readings (id 35): the results
// of the multi-fibre loss test as a history table of 100 positions by three
// wavelengths, the grid of position numbers to pick from, the live readings,
// the HOLD mark, the project title and the loss test's guidance. The view
// byte chooses the power-meter view (reading table) or the loss-test view
// (title and guidance). Every text lives in fixed tables: nothing is
// allocated after BuildChildren. Display task; touches on the menu task.

#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class cGTContentsLabel;
class cGTListPanel;
class cGTTitleLabel;
class CMultiCoreNumberListContainer;
class CMultiFiberLossTestSetting;
class CPowerMeterData;
class CStatusContainer;
struct LossTestResultRecord;

class CPowerMeterMemoryRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kPositions = 100;
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kHistoryRows = kPositions * kSlots;
    static constexpr int32_t kHistoryColumns = 8;
    static constexpr int32_t kReadingRows = 3;
    static constexpr int32_t kReadingColumns = 5;
    static constexpr int32_t kFullViewRows = 12;

    CPowerMeterMemoryRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CPowerMeterMemoryRootContainer() override;

    void Redraw() override;
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override;
    void OnStatusMessage() override;
    void OnPeriodicUpdate() override { OnPowerMeterChanged(); }
    void OnPowerMeterChanged() override;
    // CDisplayManager's start-up pass: the texts again.
    void InitialiseRoot() override { Refresh(); }

    void BuildChildren();
    // Virtual: the display grams' operations, recorded by the tests' screens.
    virtual void Refresh();
    void UpdateNumberList();
    void ResetHistoryTable();
    void FillHistoryTable();
    virtual void FormatCurrentRecord();
    virtual void ApplyListLayout();
    virtual void UpdateScrollBar();
    void HighlightCurrentRows(int32_t firstRow);
    virtual void ShowWavelengthHeaders();
    void ShowChannelHeaders();
    virtual void RefreshReadings();
    void ShowGuidance();
    virtual void ShowProjectTitle();
    void LoadCaptions();
    void ApplyColours();
    virtual void RedrawHistoryList();
    virtual void RedrawNumberArea();
    virtual void MarkCurrentNumber();
    void OnPointer(int32_t x, int32_t y, int32_t kind);

    void SetPowerMeterView(uint8_t view) { viewByte_ = view; }
    void SetChannelView(uint8_t flag) { channelView_ = flag; }
    void SetStateByte(uint8_t flag) { numberListView_ = flag; }
    void SetPonView(uint8_t flag) { ponView_ = flag; }
    void SetPonDirectionView(uint8_t flag) { ponDirection_ = flag; }
    void SetMasterSide(uint8_t flag) { masterSide_ = flag; }
    void SetHoldShown(uint8_t flag) { hold_ = flag; }
    uint8_t GetViewByte() const { return viewByte_; }
    uint8_t IsChannelView() const { return channelView_; }
    uint8_t GetStateByte() const { return numberListView_; }
    uint8_t IsPonView() const { return ponView_; }
    uint8_t IsPonDirectionView() const { return ponDirection_; }
    uint8_t IsMasterSide() const { return masterSide_; }
    uint8_t IsHoldShown() const { return hold_; }

    // The formatting rules (values in thousandths; each writes the buffer).
    static void FormatDbmText(int32_t value, char* buffer, size_t size);
    static void FormatDbText(int32_t value, char* buffer, size_t size);
    // Codes 0-3; any other code leaves the buffer unchanged.
    static void FormatModulationText(int32_t code, char* buffer, size_t size);
    static void FormatLevelText(int32_t value, int32_t unit, int32_t reference, bool converted, char* buffer,
                                size_t size);
    // Unchanged when the time cannot be converted.
    static void FormatDateText(int64_t time, char* buffer, size_t size);

    // The texts as the tables hold them.
    static const char* GetHistoryCell(int32_t row, int32_t column);
    static const char* GetReadingCell(int32_t row, int32_t column);
    int32_t GetTopRow() const { return topRow_; }
    int32_t GetBottomRow() const { return bottomRow_; }
    cGTListPanel* GetHistoryTable() const { return historyTable_.get(); }
    cGTListPanel* GetReadingTable() const { return readingTable_.get(); }
    cGTContentsLabel* GetGuidanceLabel() const { return guidance_.get(); }
    cGTTitleLabel* GetTitleLabel() const { return title_.get(); }
    cGTTitleLabel* GetHoldLabel() const { return holdLabel_.get(); }
    CMultiCoreNumberListContainer* GetNumberList() const { return numberList_.get(); }
    void SetPowerMeterData(CPowerMeterData* data) { data_ = data; }

protected:
    // The port group of the loss test's first wavelength; false when it has
    // none.
    virtual bool FindLossTestPortGroup(int32_t& group) const;
    // The touch-key pictures (32 x 20 at 760, 466 and 40 x 20 at 690, 466).
    virtual void DrawTouchKeys();

private:
    class PointerListener : public cGTMouseListener {
    public:
        explicit PointerListener(CPowerMeterMemoryRootContainer& root) : root_(root) {}
        void OnPointer(int32_t x, int32_t y, int32_t kind) override { root_.OnPointer(x, y, kind); }

    private:
        CPowerMeterMemoryRootContainer& root_;
    };

    CPowerMeterData* Data() const;
    int32_t PositionCount() const;
    int32_t CurrentGroup() const;
    void WriteResultRows(int32_t position, const LossTestResultRecord* record);
    uint32_t SchemeColour(SchemeEntry entry) const;

    CPowerMeterData* data_ = nullptr;
    CMultiFiberLossTestSetting* lossTestSettings_;
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<cGTTitleLabel> powerMeterLabel_;
    std::unique_ptr<cGTListPanel> readingTable_;
    std::unique_ptr<cGTListPanel> historyTable_;
    std::unique_ptr<CMultiCoreNumberListContainer> numberList_;
    std::unique_ptr<cGTTitleLabel> holdLabel_;
    std::unique_ptr<cGTContentsLabel> guidance_;
    int32_t topRow_ = 0;
    int32_t bottomRow_ = kFullViewRows - 1;
    int32_t previousTop_ = 0;
    uint8_t viewByte_ = 0;
    uint8_t channelView_ = 0;
    uint8_t hold_ = 0;
    uint8_t numberListView_ = 0;
    uint8_t ponView_ = 0;
    uint8_t ponDirection_ = 0;
    uint8_t masterSide_ = 0;
    int32_t pressedCell_ = -1;
    uint8_t dragged_ = 0;
    PointerListener listener_{*this};
};
