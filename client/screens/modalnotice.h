// ModalNotice: while a modal box waits for its answer, a click on a window the box blocks is not
// dropped without a word (the window system delivers it, Qt discards it): the program beeps, raises
// and activates the box, and says why in a tip just below the box (the main window's status bar
// is all panels of the screens, so the box itself carries the text).
// The notice watches the X11 input events that Qt receives (core and XInput 2 button presses), the
// only place a blocked click can be seen; on other platforms it stays silent and Qt's modality is
// all there is. One notice is given per click, however many devices report it and however many
// notices watch (a box's own and the program's for every modal window).
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QString>

class QWidget;
class QWindow;

namespace qv::screens {

class ModalNotice : public QAbstractNativeEventFilter {
public:
    // Watches from now until destroyed for clicks that box blocks; without a box, for clicks that
    // whichever modal window is in charge blocks (an error box, a dialog).
    explicit ModalNotice(QWidget* box = nullptr);
    ~ModalNotice() override;
    ModalNotice(const ModalNotice&) = delete;
    ModalNotice& operator=(const ModalNotice&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The click landed on target: tells the user when the box is the modal window in charge and
    // target is a window it blocks (not the box, a window opened from it, or a pop-up list).
    // True when it told.
    bool clickedOn(QWindow* target);

    // The text of the notice for a box titled title.
    [[nodiscard]] static QString text(const QString& title);
    // The object name of the tip the box shows.
    static constexpr const char* kTipName = "modalNoticeTip";
    // Notices given in this process (tests).
    [[nodiscard]] static int given();

private:
    QPointer<QWidget> m_box;
    bool m_anyBox = false;
};

} // namespace qv::screens
