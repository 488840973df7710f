// BarMain: the main record toolbar, one row of picture buttons keyed by the client's command words
// with gaps between the groups. A press raises buttonClick(key) and nothing else; the host runs the
// command of that name and decides which buttons can be pressed. Two button sets exist: the client's
// (22 buttons, 6 gaps) and the system manager's (16 buttons, 5 gaps), chosen at creation.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace qv::toolbar {

class BarMain : public QWidget {
    Q_OBJECT
public:
    enum class ButtonSet { Client, SystemManager };

    // One button or gap, left to right.
    struct Button {
        bool gap = false;
        QString key;          // the command word; empty for a gap
        QString helpNumber;   // text, as the help numbers are kept; empty when there is none
        int image = 0;        // 1-based picture number; 0 for a gap
        int toolTipEntry = 0; // entry of the library's texts; 0 for a gap
        bool enabled = false;
        QWidget* widget = nullptr;
    };

    explicit BarMain(ButtonSet set = ButtonSet::Client, QWidget* parent = nullptr);

    // Every button and gap on or off.
    void setAllEnabled(bool on);
    // The first button whose key equals key exactly; a key no button has shows a box titled
    // "Toolbar" and changes nothing.
    void setButtonEnabled(const QString& key, bool on);
    // Everything off, then "Synchronize", "Auto Correspondence", "Help" and "Find" on (those of them
    // the set has).
    void setDefaultState();
    // The help number of the button or gap under the last pointer position (strictly inside), 0 when
    // none.
    [[nodiscard]] int helpID() const;

    [[nodiscard]] ButtonSet buttonSet() const { return m_set; }
    [[nodiscard]] const std::vector<Button>& buttons() const { return m_buttons; }
    [[nodiscard]] bool isButtonEnabled(const QString& key) const;
    // The last pointer position over the toolbar, in twips; (0, 0) before any.
    [[nodiscard]] QPoint lastMousePosition() const { return m_lastMouse; }
    // The button widget of a key (tests press it); nullptr when none.
    [[nodiscard]] QToolButton* buttonWidget(const QString& key) const;

signals:
    void buttonClick(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void track(const QWidget* from, QPointF at);

    ButtonSet m_set;
    std::vector<Button> m_buttons;
    QWidget* m_toolbar = nullptr;
    QPoint m_lastMouse;
};

} // namespace qv::toolbar
