#include "app/tasks/DisplayTaskScreen.h"

#include "app/peripheral/TaskOfWindow.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "gfx/PlaneWindowTable.h"

void IDisplayTaskScreen::ClearFiberScopePicture()
{
    ClearFiberScopePicturePlane();
}

void IDisplayTaskScreen::Compose()
{
    SignalWindowTask();
}

void IDisplayTaskScreen::AttachDisplayPlane()
{
    AttachWindow(kDisplayTaskPlane);
}

void IDisplayTaskScreen::DetachDisplayPlane()
{
    DetachWindow(kDisplayTaskPlane);
}
