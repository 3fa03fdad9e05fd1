/*
 * Translates a mailbox id into the id of the event paired with it. Both public look-ups find the
 * row through FindTaskRoute, then pass its done or wake cell to RouteEventId. Queue and event ids
 * are fetched anew on each call, so nothing is cached here.
 */
#include "app/sequence/TaskRouteTable.h"

namespace {

using Q = AppQueue;
using E = AppEvent;

constexpr TaskRoute kTaskRoutes[] = {
    {Q::MenuQ, E::None, E::MenuTaskEvent},
    {Q::SeqQ, E::None, E::None},
    {Q::Unnamed, E::UnnamedDone, E::None},
    {Q::AcquisitionQ, E::Acq2SeqEvent, E::AcqTaskEvent},
    {Q::AnalysisQ, E::Analysis2SeqEvent, E::None},
    {Q::DispQ, E::Disp2SeqEv, E::DispTaskEv},
    {Q::PrintQ, E::Print2SeqEvent, E::None},
    {Q::FileQ, E::File2SeqEvent, E::None},
    {Q::MenuSyncWaitQ, E::None, E::None},
    {Q::FilePrintQ, E::FilePrint2SeqEvent, E::None},
    {Q::OpticalPowerMeterQ, E::OpticalPowerMeter2SeqEvent, E::OpticalPowerMeterTaskEvent},
    {Q::PowerMeterManagerQ, E::PowerMeterManager2SeqEvent, E::None},
    {Q::IpTestQ, E::IpTest2SeqEvent, E::None},
    {Q::FiberScopeQ, E::FiberScope2SeqEvent, E::FiberScopeTaskEvent},
    {Q::UpnpQ, E::Upnp2SeqEvent, E::UpnpTaskEvent},
};

// Tests for None first, so that the marker for an absent event is never looked up as a real one.
int32_t RouteEventId(AppEvent event)
{
    return event == AppEvent::None ? -1 : GetEventId(event);
}

// Compares live ids, not enumerators; if two rows hold the same id, the upper one wins.
const TaskRoute* FindTaskRoute(int32_t mailboxId)
{
    for (const TaskRoute& route : kTaskRoutes) {
        if (GetQueueId(route.mailbox) == mailboxId) {
            return &route;
        }
    }
    return nullptr;
}

} // namespace

int32_t TaskRouteTable::FindDoneEvent(int32_t mailboxId)
{
    const TaskRoute* route = FindTaskRoute(mailboxId);
    return route != nullptr ? RouteEventId(route->done) : -1;
}

int32_t TaskRouteTable::FindWakeEvent(int32_t mailboxId)
{
    const TaskRoute* route = FindTaskRoute(mailboxId);
    return route != nullptr ? RouteEventId(route->wake) : -1;
}
