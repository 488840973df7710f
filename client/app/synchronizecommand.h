// The client's Synchronize command: saves the active screen first, then hands the session and the
// local database to the synchronisation library with the look of the client's pop-up windows, the
// user's working day and his alarm lead time, and shows the library's window until it is closed.
#pragma once

#include "screenstyle.h"

#include <QString>
#include <QTime>

#include <functional>

namespace qv::proxy {
class DataCenter;
}
namespace qv::shell {
class ChildScreen;
}
namespace qv::sync {
class ClsSynOutlook;
}

namespace qv::client {

struct SynchronizeCommandContext {
    shell::ChildScreen* activeScreen = nullptr; // none: nothing to save first
    QString localConnection;                    // the local database file
    proxy::DataCenter* dataCenter = nullptr;    // the session
    dialogs::ScreenStyle style;                 // the scheme in force
    QTime alarmBefore;                          // the alarm lead time (hours and minutes)
    QTime dayStart;
    QTime dayEnd;
    // Runs the library; the default shows its window through ClsSynOutlook::SynLoad (tests replace it).
    std::function<qint16(sync::ClsSynOutlook& sync, proxy::DataCenter* session, const QString& connection)> synLoad;
};

// The alarm lead time as minutes: hours x 60 + minutes.
[[nodiscard]] qint32 alarmMinutes(const QTime& alarmBefore);

// 0 when the library ran or the active screen did not save (it reported why itself); -1 when the
// library could not start (no session, no local database, no store), which shows nothing.
qint32 RunSynchronizeCommand(const SynchronizeCommandContext& context);

} // namespace qv::client
