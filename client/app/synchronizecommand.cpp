// The pop-up font size is rounded as the import command rounds it (halves to the even number).
#include "synchronizecommand.h"

#include "childscreen.h"
#include "clssynoutlook.h"
#include "dialogtexts.h"
#include "frmsynchronizeitem.h"
#include "importcommand.h"
#include "syncalendar.h"
#include "syncontact.h"
#include "syntask.h"

namespace qv::client {

qint32 alarmMinutes(const QTime& alarmBefore)
{
    return alarmBefore.isValid() ? alarmBefore.hour() * 60 + alarmBefore.minute() : 0;
}

qint32 RunSynchronizeCommand(const SynchronizeCommandContext& context)
{
    if (context.activeScreen && context.activeScreen->Save() != 0)
        return 0;
    sync::ClsSynOutlook sync;
    sync.setCalendarPreviewAlarmTime(alarmMinutes(context.alarmBefore));
    sync.setFontName(context.style.FontPopNameFrom.isEmpty() ? dialogs::DialogTexts::fontName()
                                                             : context.style.FontPopNameFrom);
    sync.setFontSize(importFontSize(context.style.FontPopSizeFrom));
    const QDate zero = sync::ClsSynOutlook::zeroDate();
    sync.setCalendarStartTime(QDateTime(zero, context.dayStart.isValid() ? context.dayStart : QTime(0, 0)));
    sync.setCalendarEndTime(QDateTime(zero, context.dayEnd.isValid() ? context.dayEnd : QTime(0, 0)));
    // The list in front shows what a run added and changed as soon as the run ends, the window still
    // open; a run that stopped part-way may have written some of it too.
    bool ran = false;
    sync::setSynRunEnded([&context, &ran] {
        ran = true;
        if (context.activeScreen) context.activeScreen->FrmChildCommand(QStringLiteral("Refresh"));
    });
    qint16 answer = -1;
    if (context.synLoad) {
        answer = context.synLoad(sync, context.dataCenter, context.localConnection);
    } else {
        sync::installSyncWindow();
        sync::installContactTransfer();
        sync::installCalendarTransfer();
        sync::installTaskTransfer();
        answer = sync.SynLoad(context.dataCenter, context.localConnection);
    }
    sync::setSynRunEnded({});
    // Without a run seen (the library's window replaced), the list is read again once it closes.
    if (!ran && context.activeScreen)
        context.activeScreen->FrmChildCommand(QStringLiteral("Refresh"));
    return answer == 0 ? 0 : -1;
}

} // namespace qv::client
