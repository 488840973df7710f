// frmPopDate: the borderless month calendar that a date field's button opens. It is always exactly
// the calendar's size, names months and days in the program's language, opens on the field's date
// (today while the field holds none) and is placed by its caller (popDatePosition). A day clicked
// is written into FieldName of rsParent as a date value (never as regional text, so no locale can
// swap day and month) and closes the pop-up, whether or not the data source took it; without a
// field name or a data source the click only closes it. It closes without writing when it loses the
// focus, and frees itself when closed.
#pragma once

#include "mdlprocessform.h"

#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QCalendarWidget;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {

class frmPopDate : public QWidget {
    Q_OBJECT
public:
    explicit frmPopDate(QWidget* parent = nullptr);

    // The data source written into (not owned) and its field.
    datasource::ClsRecordset* rsParent = nullptr;
    QString FieldName;

    [[nodiscard]] QCalendarWidget* MonthView1() const { return m_calendar; }
    // What a click on day does (the calendar's click lands here).
    void dayClicked(const QDate& day);
    // The day the calendar marks when it opens: the date FieldName of rsParent holds on the current
    // row, else today.
    [[nodiscard]] QDate openingDate() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitToCalendar();
    void closeUnlessActive();

    QCalendarWidget* m_calendar = nullptr;
};

// The locale whose month and day names the calendar shows: the program's language, whatever the
// desktop's locale.
[[nodiscard]] QLocale popDateLocale();

// The caller's placement of a pop-up of outer width w and height h (twips) beside anchor on
// screen (twips): its right edge at the anchor's right edge unless that leaves the screen's left
// (then its left edge there); below the anchor unless that runs past the screen's bottom (then
// above it), never above the screen's top.
[[nodiscard]] QPoint popDatePosition(const screens::PopRect& anchor, qint32 w, qint32 h, const QRect& screen);
// Moves popup beside anchor by that rule on the screen that holds the anchor.
void placePopDate(QWidget* popup, const screens::PopRect& anchor);

} // namespace qv::manager
