#pragma once
// A layout node with children. It keeps them in the order added (not owned,
// unless a subclass made them itself), a table from keys to children for the
// subclasses that create their own cells, and a layout cursor: the free
// rectangle left after children were placed. A child that no longer fits
// into the free height is hidden and clears the fit flag.

#include "report/layout/Pdf10gComponent.h"

#include <memory>
#include <vector>

class CPdf10gComposite : public CPdf10gComponent {
public:
    // The most key pairs a composite records; further pairs are refused.
    static constexpr int32_t kMaxKeys = 480;
    // How far GetLayoutCursor with step 1 lowers the cursor's top.
    static constexpr float kLayoutStep = 3.0F;

    int32_t AddChild(CPdf10gComponent* component) override;
    // Reserves the child's frame in the free rectangle; a child that does not
    // fit is made invisible and the fit flag is cleared.
    void FitChild(CPdf10gComponent* child) override;
    // Draws the visible children in order, then the own borders; nothing when
    // the composite itself is invisible.
    int32_t Draw(CPdfFile* file) override;
    // Resets every child and makes it visible; the key table, the children
    // and the cursor stay.
    void Reset() override;
    // Also sets the cursor to the frame.
    void SetFrame(float left, float bottom, float right, float top) override;
    // Shifts every child by the same delta, then the composite's own frame.
    void ShiftByHalf(float delta) override;

    // 0 when a component of that frame fits into the free height (taking the
    // upper or the lower part of it), -1 otherwise.
    virtual int32_t ReserveSpace(float left, float bottom, float right, float top);
    // -1 when no child has the key, else the child's SetText and 0.
    virtual int32_t SetChildText(int32_t key, const char* text, int32_t length);
    // The child of the first pair with the key; null when none.
    virtual CPdf10gComponent* GetChildByKey(int32_t key) const;
    virtual CPdf10gComponent* GetChild(int32_t index) const;
    // With step 1 the cursor's top is first lowered by 3 points, for good, so
    // that components placed one after another stand 3 points apart.
    virtual void GetLayoutCursor(Pdf10gRect& rect, int32_t step);
    virtual bool GetFitFlag() const { return fitFlag_; }
    virtual void SetFitFlag(bool flag) { fitFlag_ = flag; }

    int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
    int32_t GetKeyCount() const { return static_cast<int32_t>(keyTable_.size()); }

protected:
    // Records a key for a child index; -1 once the table is full.
    int32_t AddKey(int32_t key, int32_t index);
    bool IsKeyTableFull() const { return keyTable_.size() >= static_cast<size_t>(kMaxKeys); }
    // Adds a child the composite made itself and owns, under a key. Null, or
    // a child whose key cannot be recorded, is dropped: -1. Else its index.
    int32_t AddOwnedChild(std::unique_ptr<CPdf10gComponent> child, int32_t key);

    Pdf10gRect cursor_;

private:
    struct KeyPair {
        int32_t key;
        int32_t index;
    };

    std::vector<KeyPair> keyTable_;
    std::vector<CPdf10gComponent*> children_;
    std::vector<std::unique_ptr<CPdf10gComponent>> ownedChildren_;
    bool fitFlag_ = true;
};
