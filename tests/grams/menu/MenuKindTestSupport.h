/*
 * Lets the menu grams run in a test without the instrument's tasks: what they post, read, beep or
 * report is led through hooks into the functions here. Posts, beeps and remote errors are recorded
 * and not carried out, while a read is dispatched to the test's own container and answered at
 * once. The recorders, hooks, view registry and menu manager are shared by the whole process, so
 * MenuKindTest resets them and installs its own before a test and takes them down afterwards.
 * Views are closed and unregistered before the fixture members that own them are destroyed.
 */
#pragma once
// A menu-kind container on registered grams, fake menu views in the view
// registry, a fake of the file listings and a recorder of the requests the
// menus send.

#include "support/menus/engine/MenuEngineTestSupport.h"

#include "grams/menu/MenuKindGrams.h"
#include "grams/menu/MenuKindSupport.h"
#include "grams/menu/MenuMenuGram.h"
#include "grams/valid/ValidGrams.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewStash.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace menu_kind_test {

using Sent = std::tuple<int32_t, int32_t, uint16_t>;

// A static inside an inline function is one object for all test files that include this header, so
// the hooks and the tests see the same list. It outlives a test; SetUp empties it.
inline std::vector<Sent>& SentRequests()
{
    static std::vector<Sent> sent;
    return sent;
}

inline std::vector<std::pair<int32_t, int32_t>>& Beeps()
{
    static std::vector<std::pair<int32_t, int32_t>> beeps;
    return beeps;
}

// The container that answers the menus' reads (in place of the master copy).
inline CGram*& ReadContainer()
{
    static CGram* container = nullptr;
    return container;
}

// Keeps area, function and the 16-bit value, and answers 0 without dispatching, so a posted
// request has no effect on the container.
inline int32_t RecordMenuKindPost(GramFunctionRequest& request)
{
    SentRequests().emplace_back(request.area, static_cast<int32_t>(request.function), request.GetValue16());
    return 0;
}

// With no container set, the request is left as it came and the answer is 0.
inline int32_t AnswerMenuKindRead(GramFunctionRequest& request)
{
    return ReadContainer() != nullptr ? ReadContainer()->Dispatch(&request) : 0;
}

inline int32_t RecordMenuKindBeep(int32_t frequency, int32_t duration)
{
    Beeps().emplace_back(frequency, duration);
    return 0;
}

// What the menu side handed to the remote system error queue.
inline std::vector<std::pair<int32_t, std::string>>& RemotePosts()
{
    static std::vector<std::pair<int32_t, std::string>> posts;
    return posts;
}

inline void RecordMenuKindRemotePost(int32_t number, const char* text)
{
    // A std::string must not be built from a null pointer, so a missing text is recorded as an
    // empty one.
    RemotePosts().emplace_back(number, text != nullptr ? text : "");
}

// The Misc settings the menus read (language, alarm sound), kept by the gram.
class MenuKindMiscGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;
    // Plain storage: a set is read back exactly, without a range check.
    uint16_t GetLanguage() override { return language_; }
    int32_t SetLanguage(uint16_t value) override
    {
        language_ = value;
        return 0;
    }
    uint16_t GetAlarmSound() override { return alarm_; }
    int32_t SetAlarmSound(uint16_t value) override
    {
        alarm_ = value;
        return 0;
    }

private:
    uint16_t language_ = 0;
    uint16_t alarm_ = 0;
};

// An error dialog that records what it is asked to show, without a screen.
class RecordingErrorDialog : public TErrorDialogView {
public:
    // Members are built after the base class, so the descriptor cannot be an ordinary member of
    // this class; the function's static is ready in time.
    RecordingErrorDialog() : TErrorDialogView(&EmptyDescriptor(), nullptr) {}
    // The code is read from the dialog, not from the argument, so it has to be set before Open.
    // onOpen runs before this dialog becomes modal and still sees the previous modal view.
    void Open(uint32_t) override
    {
        ++opened;
        shownCodes.push_back(GetErrorCode());
        if (onOpen) {
            onOpen();
        }
        GetMenuManager().SetModalView(this);
    }
    void Close() override
    {
        // Clears the modal view only when it is this dialog, so closing one of the two error
        // dialogs leaves the other one standing.
        if (GetMenuManager().GetModalView() == this) {
            GetMenuManager().ClearModalView();
        }
    }
    void Cancel() override { Close(); }
    // Never refuses, so a request to close has the same effect as Close.
    bool RequestClose() override
    {
        Close();
        return true;
    }
    void Draw() override { ++drawn; }
    void Erase() override {}

    int32_t opened = 0;
    int32_t drawn = 0;
    std::vector<uint32_t> shownCodes;
    std::function<void()> onOpen;

private:
    // Built before the base class reads it.
    static DialogDescriptor& EmptyDescriptor()
    {
        static DialogDescriptor descriptor{};
        return descriptor;
    }
};

// A stacked view that records closes and cancels.
class MenuKindView : public menu_engine_test::FakeView {
public:
    explicit MenuKindView(char tag) : FakeView(1, tag) { mask = 0x11FF; }
};

class FakeFileListings : public IMenuFileListings {
public:
    void ReloadFileDialog(int32_t dialog) override { reloads.push_back(dialog); }
    void GetFirstAccessorFolder(char* folder, size_t size) override
    {
        // snprintf cuts a folder name that is too long and still terminates it, for a size above
        // 0.
        std::snprintf(folder, size, "%s", firstFolder.c_str());
    }
    int32_t CountFirstAccessorEntries() override { return entries; }
    void RereadFirstAccessorFolder() override { ++firstRereads; }
    void RereadSecondAccessorSavedFolder() override { ++secondRereads; }
    void ResetPendingEntryIndex() override { ++pendingResets; }
    void ShowListingColumn(int32_t dialog, int32_t column, bool shown) override
    {
        // Indexes are not checked: the dialog has to be 0 or 1 and the column 0 to 3.
        listing[Index(dialog)].columns[Index(column)] = shown;
    }
    void SortListing(int32_t dialog, int32_t key, int32_t order) override
    {
        Listing& entry = listing[Index(dialog)];
        // Only the last key and order are kept; the count shows how often a sort was asked for.
        entry.sortKey = key;
        entry.sortOrder = order;
        ++entry.sorts;
    }
    void SetListingOption1(int32_t dialog, bool on) override { listing[Index(dialog)].option1 = on; }
    void SetListingOption3(int32_t dialog, bool on) override { listing[Index(dialog)].option3 = on; }

    // What each file dialog and its accessor were last told; columns 1 to 3.
    struct Listing {
        // Four slots let columns 1 to 3 be used as indexes directly.
        std::array<bool, 4> columns{};
        // -1 marks a listing that has not been sorted, since the keys and orders the tests expect
        // are 0 and 1.
        int32_t sortKey = -1;
        int32_t sortOrder = -1;
        int32_t sorts = 0;
        bool option1 = false;
        bool option3 = false;
    };
    std::array<Listing, 2> listing{};
    std::vector<int32_t> reloads;
    std::string firstFolder;
    int32_t entries = 0;
    int32_t firstRereads = 0;
    int32_t secondRereads = 0;
    int32_t pendingResets = 0;

private:
    // A negative number would turn into a huge index here.
    static size_t Index(int32_t value) { return static_cast<size_t>(value); }
};

class MenuKindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterMenuKindGrams();
        // The previous factory is kept because the registry outlives the test; TearDown puts it
        // back. The swap comes before the container is made, so that the test's gram is already
        // registered by then.
        miscFactory_ = FindGramKind(kAreaMisc, GramKind::Valid);
        RegisterGramKind(kAreaMisc, GramKind::Valid, &MakeGram<MenuKindMiscGram>);
        container = std::make_unique<CGramOfMenu>();
        // The menus read from the container under test itself, so a value a test sets is the value
        // they see.
        ReadContainer() = container.get();
        SentRequests().clear();
        Beeps().clear();
        SetPostHook(&RecordMenuKindPost);
        SetGramHandler(&AnswerMenuKindRead);
        SetMenuKindBeep(&RecordMenuKindBeep);
        SetMenuFileListings(&listings);
        ClearMenuViews();
        // The menu manager keeps its state between tests. Menus stashed earlier are reopened to
        // empty the stash, and the second CloseAll closes what came back.
        GetMenuManager().CloseAll();
        ReopenStashedMenuClusters();
        GetMenuManager().CloseAll();
        for (size_t i = 0; i < views.size(); ++i) {
            // The tags repeat after 26 roles: roles 0 and 26 both get 'a'.
            views[i] = std::make_unique<MenuKindView>(static_cast<char>('a' + i % 26));
            RegisterMenuView(static_cast<MenuViewRole>(i), views[i].get());
        }
        // The error dialogs and alerts replace the fakes just registered for their roles, so for
        // these five View() gives another object than views[].
        RegisterMenuView(MenuViewRole::ErrorDialog, &errorDialog);
        RegisterMenuView(MenuViewRole::SecondErrorDialog, &secondErrorDialog);
        alerts[0] = std::make_unique<TAlertView>(&alertDescriptor);
        alerts[1] = std::make_unique<TAlertView>(&alertDescriptor);
        alerts[2] = std::make_unique<TAlertView>(&alertDescriptor);
        RegisterMenuView(MenuViewRole::FiberInUseAlert, alerts[0].get());
        RegisterMenuView(MenuViewRole::FiberConnectionAlert, alerts[1].get());
        RegisterMenuView(MenuViewRole::MissingImageAlert, alerts[2].get());
        RegisterStartStopKey(StartStopKeyRole::Otdr, &otdrStartStopKey);
        RegisterStartStopKey(StartStopKeyRole::Second, &secondStartStopKey);
        RemotePosts().clear();
        SetRemoteSystemErrorHook(&RecordMenuKindRemotePost);
        CInstrumentStatus& status = GetInstrumentStatus();
        // Status bits are global as well; only the ones listed are cleared, so a test that depends
        // on another bit has to set it up itself.
        for (uint32_t bit : {1u, 2u, 12u, 35u, 36u, 37u, 53u, 54u}) {
            status.ClearBit(bit);
        }
    }

    void TearDown() override
    {
        GetMenuManager().ClearModalView();
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop(); // also views that refuse to close
        }
        GetMenuManager().CloseAll();
        // Empties the manager's redraw list while the views still live; the
        // menu lock before the drawing, as the tasks take them.
        {
            // The inner block releases the menu lock before the rest of the teardown.
            const std::lock_guard menuLock(GetMenuManager().GetLock());
            BeginWidgetDrawing();
            GetMenuManager().RedrawAll();
            EndWidgetDrawing();
        }
        ClearMenuViews();
        RegisterStartStopKey(StartStopKeyRole::Otdr, nullptr);
        RegisterStartStopKey(StartStopKeyRole::Second, nullptr);
        SetMenuFileListings(nullptr);
        SetMenuKindBeep(nullptr);
        SetRemoteSystemErrorHook(nullptr);
        SetPostHook(nullptr);
        SetGramHandler(nullptr);
        // Cleared before the container is destroyed, so that ReadContainer does not keep a dead
        // pointer.
        ReadContainer() = nullptr;
        container.reset();
        RegisterGramKind(kAreaMisc, GramKind::Valid, miscFactory_);
    }

    TView* View(MenuViewRole role) { return GetMenuView(role); }
    void Open(MenuViewRole role) { GetMenuManager().OpenView(View(role)); }
    TView* Active() { return GetMenuManager().GetActiveView(); }

    // Both start/stop keys started (a start record that posts nothing
    // answers 0), before any view is open.
    void StartBothStartStopKeys()
    {
        const UiEvent release{1, 23, 0};
        otdrStartStopKey.OnKey(release, 0);
        secondStartStopKey.OnKey(release, 0);
        // ASSERT_EQ in a helper leaves only the helper; the calling test goes on after a failure.
        ASSERT_EQ(otdrStartStopKey.GetRunning(), 1);
        ASSERT_EQ(secondStartStopKey.GetRunning(), 1);
    }

    // Writes a value and reads it back, so it suits only functions that return what was set.
    // Function 55 of the Menu area, whose read does not follow the set, has to be written with
    // WriteMenuKindValue instead.
    void Set(int32_t area, uint32_t function, uint16_t value)
    {
        ASSERT_EQ(WriteMenuKindValue(container.get(), area, function, value), 0)
            << "area " << area << " function " << function;
        ASSERT_EQ(ReadMenuKindValue(container.get(), area, function), value)
            << "area " << area << " function " << function;
    }

    int32_t Notify(uint32_t function, int32_t code) { return NotifyArea(kAreaNotify, function, code); }

    // A 32-bit set, as the notification areas receive their codes.
    int32_t NotifyArea(int32_t area, uint32_t function, int32_t code)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.valueType = kValueType32;
        request.area = area;
        request.function = function;
        // A negative code keeps its bit pattern in the cast: -1 travels as 0xFFFFFFFF.
        request.SetValue32(static_cast<uint32_t>(code));
        return container->Dispatch(&request);
    }

    int32_t MenuMessage(uint32_t function, const void* pointer, uint16_t id)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = kAreaMenu;
        request.function = function;
        // Function 3 takes the pointer and ignores id; the others take id and ignore the pointer,
        // so MenuMessage(2, nullptr, 510) sends 510.
        if (function == 3) {
            request.SetValuePointer(pointer);
        } else {
            request.SetValue16(id);
        }
        return container->Dispatch(&request);
    }

    std::unique_ptr<CGramOfMenu> container;
    // Owned here, while the registry holds plain pointers; the views live until TearDown has
    // cleared the registry.
    std::array<std::unique_ptr<MenuKindView>, kMenuViewRoleCount> views;
    RecordingErrorDialog errorDialog;
    RecordingErrorDialog secondErrorDialog;
    // Declared before the alerts that are built on it, because members are destroyed in reverse
    // order.
    AlertDescriptor alertDescriptor{};
    std::array<std::unique_ptr<TAlertView>, 3> alerts;
    // Static, so one pair serves both keys and outlives them.
    static constexpr ActionRecordPair kSilentStartStop{{-1, -1, 0, 0, 0}, {-1, -1, 0, 0, 0}};
    TOtdrStartStopEventKey otdrStartStopKey{nullptr, &kSilentStartStop, nullptr};
    TOtdrStartStopEventKey secondStartStopKey{nullptr, &kSilentStartStop, nullptr};
    FakeFileListings listings;

private:
    GramFactory miscFactory_ = nullptr;
};

} // namespace menu_kind_test
