// The public class of the synchronisation library and the state its windows share. One instance is
// made for each "Synchronize" command: its properties set the library-wide settings (the last
// instance's hold), and SynLoad keeps the caller's DataCenter and local connection, opens the user's
// default item store (SynStore, in place of a mail program's application and namespace) and shows the
// synchronisation window through the dialog port until the user closes it.
#pragma once

#include "itemstore.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qv::proxy {
class DataCenter;
}

namespace qv::sync {

// The library font: a name and a size in points.
struct SynFont {
    QString name;
    double size = 0;
    friend bool operator==(const SynFont&, const SynFont&) = default;
};

// Library-wide state, one set per program.
struct SynState {
    proxy::DataCenter* SynDataCenter = nullptr; // not owned; cleared when the window closes
    std::shared_ptr<ItemStore> SynStore;        // cleared when the window closes
    QString LocalCnnString;
    QString SynFontName;
    qint32 SynFontSize = 0;
    SynFont Font;
    qint32 AlarmMinutes = 0;
    QDateTime CalendarStartTime;
    QDateTime CalendarEndTime;
    bool ReviewAccepted = false;
    bool ReviewDeletes = false; // the accepted review's answer to the deletions it listed
    qint32 ReviewConflictRule = 2; // its rule for the conflicts it listed (the conflict option's codes)
};

[[nodiscard]] SynState& synState();

// Shows the synchronisation window modally over the shared state; none is set until the window
// exists, and then SynLoad shows nothing after opening the store.
using SyncDialogPort = std::function<void(SynState&)>;
void setSyncDialogPort(SyncDialogPort port);

class ClsSynOutlook {
public:
    // Resets the library-wide settings to their defaults (working day 06:00 to 17:30, reminders 20
    // minutes ahead, the language's font).
    ClsSynOutlook();

    [[nodiscard]] QDateTime CalendarStartTime() const;
    // Keeps hours and minutes only: the time on the zero date.
    void setCalendarStartTime(const QDateTime& NewCalendarStartTime);
    [[nodiscard]] QDateTime CalendarEndTime() const;
    void setCalendarEndTime(const QDateTime& NewCalendarEndTime);
    [[nodiscard]] qint32 CalendarPreviewAlarmTime() const;
    void setCalendarPreviewAlarmTime(qint32 NewPreviewAlarmTime);
    [[nodiscard]] QString FontName() const;
    void setFontName(const QString& NewFontName);
    [[nodiscard]] qint32 FontSize() const;
    void setFontSize(qint32 NewFontSize);
    [[nodiscard]] SynFont Font() const;
    // No font keeps the current one; a size is rounded to a whole number, halves to the even one.
    void setFont(const std::optional<SynFont>& NewFont);

    // 0 when the window was shown and closed, -1 when it did not start (no connection string, no
    // DataCenter, or the default store cannot be opened); nothing is shown on -1. error, when given,
    // receives the store's text of a failure to open.
    [[nodiscard]] qint16 SynLoad(proxy::DataCenter* DTC, const QString& CnnString, QString* error = nullptr);

    // The zero date of the system's times of day.
    [[nodiscard]] static QDate zeroDate() { return QDate(1899, 12, 30); }
};

} // namespace qv::sync
