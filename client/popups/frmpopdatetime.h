// FrmPopDateTime: the borderless pop-up that edits one date or time field: a month calendar and
// hour, minute and second boxes, or the part of them that the field's date type shows, sized to
// what it shows. A click on a day writes the value; with time boxes shown every close writes the
// value built from the controls, except a close by Esc in the calendar; with the date alone only a
// click writes. Esc in a time box closes and writes. Enter writes what the controls show and closes,
// in the calendar (the day moved to by the keys) as in a time box; a day moved to and not yet taken
// is written before a command runs from the pop-up (commitPending).
#pragma once

#include "popupform.h"

#include "datasourceenums.h"

#include <QDate>

class QCalendarWidget;
class QComboBox;
class QLabel;

namespace qv::popups {

// The text a time box keeps after its text changed to text: the whole part of a number, at most
// bound; "0" for a text that is no number or is negative.
[[nodiscard]] QString clampTimeBoxText(const QString& text, int bound);

class FrmPopDateTime : public PopupForm {
    Q_OBJECT
public:
    explicit FrmPopDateTime(QWidget* parent = nullptr);

    // Set when Esc was pressed in the calendar; cleared by every load.
    bool m_IsKeyCode = false;

    [[nodiscard]] QCalendarWidget* calendar() const { return m_calendar; }
    [[nodiscard]] QComboBox* hours() const { return m_hours; }
    [[nodiscard]] QComboBox* minutes() const { return m_minutes; }
    [[nodiscard]] QComboBox* seconds() const { return m_seconds; }
    [[nodiscard]] QLabel* label1() const { return m_label1; }
    [[nodiscard]] QLabel* label2() const { return m_label2; }

    // The calendar's selectable range.
    static inline const QDate kFirstDay{1753, 1, 1};
    static inline const QDate kLastDay{9999, 12, 31};

    // A mouse click on a day of the calendar.
    void dateClicked(const QDate& date);
    // Writes what the controls show and closes; false when the data source refused the value.
    bool commitPending() override;

protected:
    void Form_Load() override;
    bool queryUnload(bool fromCode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] datasource::Enum_DateType dateType() const;
    void layoutFor(int dateType);
    void setStartValues();
    void clampBox(QComboBox* box, int bound);
    // Builds the value and writes it: false when written or nothing was to be written, true when
    // the write was refused or failed.
    bool CommitValue();
    [[nodiscard]] bool timeBoxesShown() const;

    QCalendarWidget* m_calendar = nullptr;
    QComboBox* m_hours = nullptr;
    QComboBox* m_minutes = nullptr;
    QComboBox* m_seconds = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    bool m_clamping = false;
    QDate m_startDate; // the day selected at the opening
};

} // namespace qv::popups
