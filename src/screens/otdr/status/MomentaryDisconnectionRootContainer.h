#pragma once
// The screen shown while the instrument measures momentary disconnections of
// a cable: the status bar and a framed box with a picture and a fixed text.
// Display task only.

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/SchemedRootContainer.h"

#include <cstdint>
#include <memory>

class CStatusContainer;

class CMomentaryDisconnectionRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 41;
    static constexpr int32_t kBoxId = 3;
    static constexpr int32_t kTextId = 4;
    static constexpr int32_t kPictureWidth = 184;
    static constexpr int32_t kPictureHeight = 73;

    using CSchemedRootContainer::CSchemedRootContainer;
    ~CMomentaryDisconnectionRootContainer() override;

    void Build();
    void InitialiseRoot() override { RefreshColours(); }
    void RefreshColours();
    void Redraw() override;

    // The 184 x 73 picture inside the box.
    static const uint8_t* GetPicture();
    cGTContainer* GetBox() const { return box_.get(); }
    cGTTitleLabel* GetText() const { return text_.get(); }

private:
    // The root owns its children.
    CStatusContainer* status_ = nullptr;
    std::unique_ptr<cGTContainer> box_;
    std::unique_ptr<cGTTitleLabel> text_;
};
