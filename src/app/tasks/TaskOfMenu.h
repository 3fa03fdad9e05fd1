#pragma once
// The menu task "MenuTask" owns the instrument's user input: key, keyboard,
// mouse and touch records from "MenuQ" go through the key filter to the menu
// engine, and every request that the sequence task echoes through
// "MenuSyncWaitQ" is replayed on the menu-kind container so that menus and
// screens follow the settings. Widgets on this task read the master settings
// synchronously and send their sets to the synchronisation task, waiting for
// its acknowledge. Its ready byte tells the PC shell that the application runs.

#include "gfx/toolkit/GTLabel.h"
#include "menus/engine/UIEventHandler.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// A key record in "MenuQ" (48 bytes): origin bit 31 set (0x80000000 keypad,
// 0x80000001 remote key gate), the key code (253: the held key was released)
// and the rotary steps.
struct MenuKeyRecord {
    uint32_t origin;
    uint16_t code;
    uint16_t reserved;
    int32_t value;
    uint8_t rest[36];
};
static_assert(sizeof(MenuKeyRecord) == 48);
static_assert(offsetof(MenuKeyRecord, code) == 4 && offsetof(MenuKeyRecord, value) == 8);

// A keyboard (kind 0) or mouse (kind 4) record in "MenuQ" (32 bytes, origin
// 0x20000000). Mouse event types: 1, 2, 0 for the driver's events 0, 1, 2;
// buttons: 2 for the driver's button 0, 1 for button 1.
struct MenuInputRecord {
    uint32_t origin;
    uint16_t kind;
    uint8_t modifiers;
    uint8_t reserved0;
    uint8_t usage;
    uint8_t reserved1[7];
    int32_t eventType;
    int32_t x;
    int32_t y;
    uint8_t reserved2;
    uint8_t button;
    uint8_t reserved3[2];
};
static_assert(sizeof(MenuInputRecord) == 32);
static_assert(offsetof(MenuInputRecord, modifiers) == 6 && offsetof(MenuInputRecord, usage) == 8);
static_assert(offsetof(MenuInputRecord, eventType) == 16 && offsetof(MenuInputRecord, x) == 20);
static_assert(offsetof(MenuInputRecord, y) == 24 && offsetof(MenuInputRecord, button) == 29);

inline constexpr uint32_t kMenuInputOrigin = 0x20000000u;
inline constexpr uint16_t kMenuInputKeyboard = 0;
inline constexpr uint16_t kMenuInputMouse = 4;

// Opens the first screen of a start menu function that has a mode launcher
// (the utility screen's launch routines); installed by the start-up. False
// when the function's launcher has no routine: the first screen then comes
// from the key pair.
using MenuModeLauncher = bool (*)(uint16_t startMenuFunction);
void SetMenuModeLauncher(MenuModeLauncher launcher);
// Copies the file accessor's saved path back once after a restore; installed
// by the start-up.
using MenuPathRestore = void (*)();
void SetMenuPathRestore(MenuPathRestore restore);

// Work that another task hands to the menu task, the only task that touches
// the menu's views: RaiseMenuPostedWork wakes the menu task (bit 0x10 of
// "MenuTaskEvent"), which runs the installed work under the menu lock at
// that and at every later wake-up (the work itself finds out whether
// anything is pending). Installed by the start-up.
using MenuPostedWork = void (*)();
void SetMenuPostedWork(MenuPostedWork work);
void RaiseMenuPostedWork();
// The screens' touch keys: the listeners run on the menu task itself, so the
// key waits for the next wake-up, where it runs as a press and a release.
void PostTouchKeyToMenu(uint16_t keyCode);
// A menu action that another task hands over because it must not wait for
// the synchronisation task itself: the display task serves the sequence
// task, which the synchronisation task may be waiting for, and holds its
// container's lock (with the trace-data lock) while its grams run. The menu
// task runs the actions at its next wake-up, in the order handed over,
// outside the menu lock.
using MenuHandedAction = void (*)();
void HandActionToMenu(MenuHandedAction action);

// The widget layer's post hook: sends the set to "Menu2SyncQ" under the
// calling task's requester id (the menu task's, also for a thread that is no
// application task) and waits for that requester's own bit of "Sync2MenuEv"
// (0x1 for the menu task; SyncAnswers.h). 0 once acknowledged; the kernel's
// time-out code (a trace line written) when no acknowledge came. The display
// task never waits: its post returns 0 at once.
int32_t PostToSyncAndWait(GramFunctionRequest& request);
// The widget layer's synchronous runner: the request on the master settings.
int32_t RunOnSyncContainer(GramFunctionRequest& request);
// The touch lists' style word in the Menu block of the master settings, read
// and written under the master container's lock (installed for the touch
// lists at the menu task's start); reads 1 (wheel) before the container exists.
uint16_t ReadMasterTouchListStyle();
void WriteMasterTouchListStyle(uint16_t style);
// How long PostToSyncAndWait waits (ms); 60 s unless a test shortens it.
void SetMenuSyncAcknowledgeTimeout(int32_t milliseconds);

// The one-line help bar's refresh (display task): counts the timed message
// holder down while touch operation (Misc 73) is enabled; 1 while armed.
int32_t TickMenuEventTimer();

class CTaskOfMenu : public cTask {
public:
    static constexpr uint32_t kWaitMask = 0xDF;
    static constexpr uint16_t kKeyReleased = 253;
    static constexpr uint16_t kFirstScreenKey = 20;
    static constexpr int32_t kRefusalNotShownAbove = 1000;

    // Driver callbacks, widget-layer callbacks and the task id; the
    // drawn-once flag cleared.
    int32_t Init() override;
    // StartMenu, then for ever: wait for any of 0xDF and Serve.
    void MainLoop() override;

    // Waits for "PowerOnEvent", opens the first screen, sets the ready byte,
    // starts the timer task, creates the keypad task and selects the colour
    // scheme.
    void StartMenu();
    // One wake-up with the bits that woke it: the posted work, then the
    // waiting echo, then the input record of the bit.
    void Serve(uint32_t flags);

    // One key record through the filter and the UI event handler; true when
    // handled.
    bool RunKeyPass(const KeyMessage& message);
    bool HandleKeyboard(const MenuInputRecord& record);
    bool HandleMouse(const MenuInputRecord& record);
    // While the touch-panel test is the active view, a pointer press or
    // release goes to the gesture task as a touch contact; true when it did.
    bool FeedTouchPanelTest(const MenuInputRecord& record);
    bool HandleTouch(const uint8_t* record, size_t length);
    // After a release: arms the holder with the active view's event id.
    bool ArmActiveViewTimer();
    // Runs the echoed request; true when the menus changed.
    virtual bool HandleEcho(GramFunctionRequest& request);

    uint8_t GetReadyByte() const { return ready_.load(); }
    void SetStartMenuFunction(uint16_t function) { startMenuFunction_.store(function); }
    uint16_t GetStartMenuFunction() const { return startMenuFunction_.load(); }
    uint16_t GetLastKeyCode() const { return lastKeyCode_; }
    uint8_t GetKeyRefused() const { return keyRefused_; }
    bool GetSwallowFlag() const { return swallow_; }

    // The menu-kind container, built now when none was given.
    CGramOfMenu& EnsureContainer();
    void SetContainer(std::unique_ptr<CGramOfMenu> container) { container_ = std::move(container); }

    // The menu's title label inside the container at (x, y), one pixel
    // narrower than the width given, in the text colour word 0x10002; it
    // replaces the label held before. Null (and none held) when it could not
    // be made.
    cGTTitleLabel* CreateTitleLabel(int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    cGTTitleLabel* GetTitleLabel() const { return titleLabel_.get(); }

protected:
    // The key filter (0 lets the key through).
    virtual uint32_t FilterKey(KeyMessage& message);
    // The UI event handler's key routing (0 the key was used).
    virtual uint16_t RouteKey(const KeyMessage& message);
    // True when the input only woke the display.
    virtual bool WokeDisplay();

private:
    // The echo waiting in "MenuSyncWaitQ", when there is one.
    void ServeEcho(uint32_t flags);
    // The record in "MenuQ" when an input bit woke the task.
    void ServeInput(uint32_t flags);
    // The wake-up, swallow and key-activity rules, then the key pass. False
    // when the key was dropped; else *handled is the key pass's answer.
    bool ServeKey(const MenuKeyRecord& record, bool* handled);
    void RunKeyPair();
    void ShowRefusal(uint32_t code);
    void RestoreFileAccessorPath();
    void RunPostedWork();
    void RunPendingTouchKey();
    void RunHandedActions();
    // The menu engine's redraw word after the last operation.
    static bool MenuWasRedrawn();
    static bool KeyRedrawDeferred();

    std::atomic<uint8_t> ready_{0};
    std::atomic<uint16_t> startMenuFunction_{0};
    bool swallow_ = false;
    uint16_t lastKeyCode_ = 0;
    uint8_t keyRefused_ = 0;
    alignas(8) uint8_t buffer_[48] = {};
    std::unique_ptr<CGramOfMenu> container_;
    std::unique_ptr<cGTTitleLabel> titleLabel_;
};

CTaskOfMenu& GetMenuTask();
