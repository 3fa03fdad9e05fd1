#pragma once
// The conversion keyboards (kana with kana-kanji conversion, pinyin with
// character candidates): a character key typed outside a conversion opens
// one; the reading collects in an editing box over the text field at its
// cursor, the keyboard cluster offers its candidates, and the chosen one
// replaces the converted part of the reading in the text field. The
// conversion state (1 while converting) selects "Resolve" or "Commit" on the
// fifth soft key. Menu task only.

#include "widgets/input/FullKeyboard.h"

class TEditingTextBox;
class TTouchNominateRotaryRB;

class TFullKeyboardJp : public TFullKeyboard {
public:
    TFullKeyboardJp(DialogDescriptor* descriptor, KeyboardExtras* extras, TEditingTextBox* editingBox,
                    TTouchNominateRotaryRB* candidates, TWindow* window);

    // Not converting, then the common Open.
    void Open(uint32_t argument) override;
    uint32_t HandleEvent(const UiEvent& event) override;
    void DoKey(uint16_t code, TTextBoxKeyboard* field) override;
    void DrawControls() override;
    void CursorLeft() override;
    void CursorRight() override;
    void BackSpace() override;
    // Converting: the candidate list opens on the reading.
    void Resolve() override;
    // Converting: the reading is taken over unconverted; else the common Finish.
    int32_t Finish() override;
    void EndConversion() override;
    int32_t IsConverting() override;

    // Converting: the text goes into the text field at its cursor and the
    // reading before the editing cursor is dropped; the conversion ends with
    // the reading.
    virtual void ApplyCandidate(const char* text);
    // The whole reading goes into the text field unconverted (ESC, Finish);
    // a reading the text field has no room for stays in the editing box.
    void TakeReadingOver();

    TEditingTextBox* GetEditingBox() const { return editingBox_; }
    TTouchNominateRotaryRB* GetCandidateList() const { return candidates_; }

protected:
    TTextBoxKeyboard* GetInputField() override;

private:
    // Keys that open a conversion: characters and codes 6, 9 to 14, 16, 22.
    static bool OpensConversion(uint16_t code);
    // The editing box over the text field's cursor.
    void PlaceEditingBox();
    void StopConversion();

    TEditingTextBox* editingBox_;
    int32_t converting_ = 0;
    TTouchNominateRotaryRB* candidates_;
};
