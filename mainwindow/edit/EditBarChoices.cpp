/*
 * Pulls a future "after" back to `now` when `now` lies strictly outside from..to; on either bound
 * nothing changes.
 */
#include "mainwindow/edit/EditBarChoices.h"

namespace korvan::mainwindow::edit {

bool OpenDateFilterForNewObject(ObjectDateFilter& filter, double now)
{
    const bool afterInFuture = filter.after > now;
    const bool nowOutside = filter.from > now || filter.to < now;
    if (!afterInFuture || !nowOutside) return false;
    filter.after = now;
    return true;
}

}  // namespace korvan::mainwindow::edit
