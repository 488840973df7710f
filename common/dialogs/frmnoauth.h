// frmNoAuth, the page shown in place of a screen the user has no authority for: a picture and a
// message on white, filling the main window's inner area. A message that fits beside the picture
// sits with it as one centred group; a longer one wraps and the picture moves to the left edge.
// The page follows the main area's size.
#pragma once

#include <QWidget>

class QLabel;

namespace qv::dialogs {

class frmNoAuth : public QWidget {
    Q_OBJECT
public:
    // A child page of mainArea (the main window's inner area), filling it.
    explicit frmNoAuth(QWidget* mainArea = nullptr);

    // Sets the message and lays the page out again.
    void Title(const QString& text);

    [[nodiscard]] QLabel* impNoAuth() const { return m_image; }
    [[nodiscard]] QLabel* lblNoAuth() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();

    QLabel* m_image = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace qv::dialogs
