// clsMainAlert: the one alarm object of a client run. SetAlert composes one text block per due
// activity (account, contact, task, start or planned start, alarm time; each line ended by CR LF,
// the blocks separated by an empty line) and shows it under the caption "Alarm" in its window,
// below what the window already shows while it is open. FontName and FontSize are the window's.
#pragma once

#include "alertwindow.h"

#include "clsrecordset.h"
#include "variant.h"

#include <QString>

#include <memory>

namespace qv::alerts {

class ClsMainAlert {
public:
    // window: where alarms are shown (default: a new FrmMainAlert each time one is shown).
    explicit ClsMainAlert(std::unique_ptr<AlertWindow> window = {});
    ~ClsMainAlert();
    ClsMainAlert(const ClsMainAlert&) = delete;
    ClsMainAlert& operator=(const ClsMainAlert&) = delete;

    // Shows the due list's rows; nothing when it has none. alarmTime is the server's date and time
    // of the check (a day number).
    void SetAlert(datasource::ClsRecordset& dueList, double alarmTime);

    [[nodiscard]] QString FontName() const;
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const;
    void setFontSize(float size);

    [[nodiscard]] AlertWindow& window() { return *m_window; }

    // The text of one due row (1-based) of the list, CR LF after each line and two after the last.
    [[nodiscard]] static QString blockOf(datasource::ClsRecordset& dueList, qint32 row, double alarmTime);
    // The short date followed by the long time of the user's regional settings; the date alone at
    // midnight.
    [[nodiscard]] static QString generalDateTime(double day);

private:
    std::unique_ptr<AlertWindow> m_window;
};

} // namespace qv::alerts
