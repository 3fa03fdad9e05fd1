#pragma once
// The view that follows a system update: the progress box with the message
// the update last reported (at most 31 characters) as its title. The file
// task opens it before the update of the instrument data file and hands the
// update the four notices below; the box stays open until the menu closes it
// (the restart that follows a successful update, or the refusal's message).
// The message and the counts are also the firmware upgrade's display state
// (menus/callbacks/FirmwareUpgradeCallbacks.h), which holds the message.

#include "menus/callbacks/FirmwareUpgradeCallbacks.h"
#include "widgets/dialogs/ProgressDialog.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class TUpdateProgressView : public TProgressDialog {
public:
    static constexpr size_t kMessageLimit = kUpgradeNameLimit;

    using TProgressDialog::TProgressDialog;

    // Copies at most kMessageLimit characters; null empties the message.
    void SetMessage(const char* text);
    void CopyMessage(char* buffer, size_t size) const;
    // A progress notice asks for a drawing; the next drawing answers it.
    void RequestRedraw() { redrawRequested_.store(true); }
    bool IsRedrawRequested() const { return redrawRequested_.load(); }

    void Draw() override;

protected:
    // The box follows the update for as long as it is open.
    bool IsWorkRunning() const override { return true; }
    void DrawTitle(cWMWindow* window, int32_t x, int32_t y, int32_t colour) override;

private:
    std::atomic<bool> redrawRequested_{false};
};

// The process's one update view, built on first use.
TUpdateProgressView& GetUpdateProgressView();

// Progress 1 of 100, the message emptied (BeginFirmwareUpgrade); any task:
// it takes no menu lock.
void ResetUpdateProgressView();
// Opens the view: menu task only (it takes the menu manager's lock).
void OpenUpdateProgressView();
// The notices handed to the system update.
void OnUpdateMessage(const char* text);
void OnUpdateProgress(int32_t current, int32_t total);
void OnUpdateFiles(const char* folder, const char* name);
void OnUpdateStart();
