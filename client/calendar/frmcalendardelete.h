// FrmCalendarDelete: the question shown when a repeating appointment is deleted: only this
// occurrence, or it and every later one of its group. Every showing is a fresh dialog that starts
// at "do not delete" with the first option selected; OK (the default button) answers the selected
// option, Cancel and the close box leave "do not delete". CalendarDeleteQuestion is the calendar
// controller's port over it.
#pragma once

#include "repeatdeleteport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qv::calendar {

class FrmCalendarDelete : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendarDelete(QWidget* parent = nullptr);

    // The answer as the calendar controller keeps it.
    qint32 DeleteMode = activities::RepeatDeletePort::kCancelled;

    [[nodiscard]] QLabel* Lbl_Caption() const { return m_caption; }
    [[nodiscard]] QRadioButton* Opt_One() const { return m_one; }
    [[nodiscard]] QRadioButton* Opt_All() const { return m_all; }
    // The options' texts (word-wrapped beside their buttons).
    [[nodiscard]] QLabel* Opt_One_Text() const { return m_oneText; }
    [[nodiscard]] QLabel* Opt_All_Text() const { return m_allText; }
    [[nodiscard]] QPushButton* Cmd_Ok() const { return m_ok; }
    [[nodiscard]] QPushButton* Cmd_Cancel() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();

    QLabel* m_caption = nullptr;
    QRadioButton* m_one = nullptr;
    QRadioButton* m_all = nullptr;
    QLabel* m_oneText = nullptr;
    QLabel* m_allText = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Shows a new FrmCalendarDelete modally, without an owner, and answers its DeleteMode.
class CalendarDeleteQuestion : public activities::RepeatDeletePort {
public:
    [[nodiscard]] qint32 AskDeleteMode() override;
};

} // namespace qv::calendar
