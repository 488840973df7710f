// FrmStartUp, the splash window shown while a program starts: the splash picture in the screen's
// top-left corner and a status label that the start-up fills with its progress. Its title,
// "FrmSalesStartUp", is also the name of the single-instance lock (see SingleInstanceLock).
#pragma once

#include <QWidget>

class QLabel;

namespace qv::dialogs {

class FrmStartUp : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("FrmSalesStartUp");

    // title is written on the picture (the program's title).
    explicit FrmStartUp(const QString& title, QWidget* parent = nullptr);

    // The status line; the start-up places the label where it wants it (180, 4140 twips at first).
    void setStatus(const QString& text);
    [[nodiscard]] QLabel* Image1() const { return m_image; }
    [[nodiscard]] QLabel* Lbl_Status() const { return m_status; }

private:
    QLabel* m_image = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace qv::dialogs
