#include "app/startup/ApplicationAlerts.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"

#include <array>
#include <cstdint>

using namespace lumidoc::message_ids;

namespace {

// Frame, message area, OK and Cancel buttons: (left, top, right, bottom) each.
struct ApplicationAlertLayout {
    std::array<int16_t, 4> frame;
    std::array<int16_t, 4> message;
    std::array<int16_t, 4> ok;
    std::array<int16_t, 4> cancel;
};
// The menu kind's questions.
constexpr ApplicationAlertLayout kMenuQuestionLayout{
    {50, 50, 450, 350}, {70, 80, 430, 220}, {120, 290, 220, 316}, {280, 290, 380, 316}};

// OK and Cancel, Cancel preselected so that a stray EXEC does not go on.
AlertDescriptor MakeApplicationAlertDescriptor(uint32_t titleId, uint32_t messageId,
                                               const ApplicationAlertLayout& layout)
{
    const auto corners = [](const std::array<int16_t, 4>& r, uint32_t& topLeft, uint32_t& bottomRight) {
        topLeft = PackPoint(r[0], r[1]);
        bottomRight = PackPoint(r[2], r[3]);
    };
    AlertDescriptor alert{};
    alert.typeCode = kTypeDialog;
    alert.titleId = titleId;
    alert.messageId = messageId;
    alert.firstLabelId = kMsgOk;
    alert.secondLabelId = kMsgCancel;
    corners(layout.frame, alert.frameTopLeft, alert.frameBottomRight);
    corners(layout.message, alert.messageTopLeft, alert.messageBottomRight);
    corners(layout.ok, alert.firstTopLeft, alert.firstBottomRight);
    corners(layout.cancel, alert.secondTopLeft, alert.secondBottomRight);
    alert.flags = kAlertSecondPreselected;
    return alert;
}

AlertDescriptor MakeMenuQuestionDescriptor(uint32_t titleId, uint32_t messageId)
{
    return MakeApplicationAlertDescriptor(titleId, messageId, kMenuQuestionLayout);
}

// Descriptor and alert live together for the whole process.
template <typename Alert>
struct ApplicationAlertObject {
    explicit ApplicationAlertObject(const AlertDescriptor& made) : descriptor(made), alert(&descriptor, &GetBaseWindow())
    {
    }
    ApplicationAlertObject(const AlertDescriptor& made, GramFunctionKey* source)
        : descriptor(made), alert(&descriptor, source, &GetBaseWindow())
    {
    }
    AlertDescriptor descriptor;
    Alert alert;
};

} // namespace

TAlertView& GetFiberInUseAlert()
{
    static auto* object = new ApplicationAlertObject<TAlertView>(
        MakeMenuQuestionDescriptor(kMsgConfirmToExecute, kMsgFiberInUseQuestion));
    return object->alert;
}

TAlertView& GetFiberConnectionAlert()
{
    static auto* object = new ApplicationAlertObject<TAlertView>(
        MakeMenuQuestionDescriptor(kMsgConfirmToExecute, kMsgFiberConnectionQuestion));
    return object->alert;
}

// The missing-image alert shows its message by id and fetches no further text.
TAlertMessageView& GetMissingImageAlert()
{
    static auto* object = new ApplicationAlertObject<TAlertMessageView>(
        MakeMenuQuestionDescriptor(kMsgConfirmToExecute, kMsgMissingSurfaceImageQuestion), nullptr);
    return object->alert;
}

// The question before a fibre's check mark is cleared (and its measured
// files with it): the project's own text, read at each draw from the
// MultiFiber area in the current language.
TAlertMessageView& GetUncheckFiberAlert()
{
    static GramFunctionKey question{kAreaMultiFiber, MultiFiberFunction::UncheckQuestion, 0, 0};
    static auto* object =
            new ApplicationAlertObject<TAlertMessageView>(MakeMenuQuestionDescriptor(kMsgPleaseConfirm, 0), &question);
    return object->alert;
}

void BuildApplicationAlerts()
{
    GetMissingImageAlert();
    GetUncheckFiberAlert();
    GetFiberInUseAlert();
    GetFiberConnectionAlert();
}

void RegisterApplicationAlerts()
{
    RegisterMenuView(MenuViewRole::FiberInUseAlert, &GetFiberInUseAlert());
    RegisterMenuView(MenuViewRole::FiberConnectionAlert, &GetFiberConnectionAlert());
    RegisterMenuView(MenuViewRole::MissingImageAlert, &GetMissingImageAlert());
    RegisterMenuView(MenuViewRole::UncheckFiberAlert, &GetUncheckFiberAlert());
}
