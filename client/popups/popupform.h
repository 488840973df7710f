// PopupForm: what every pop-up of this library does around its own work. It is a top-level window
// owned by the form that opened it: borderless with a drawn one-pixel raised edge, or a fixed
// dialog with a caption. Its load registers it with the screen framework and places it beside the
// field (the form decides the order of the load's steps through the helpers); its first activation
// after each load builds the content once with drawing suspended; the borderless ones are resized
// by dragging their edge margin; its close query decides whether it may close (the framework reads
// the answer from MdlProcessForm::UnloadCancelled), and its unload gives the focus back to the
// opener and drops the references it was given. It closes itself only through the register.
//
// The system manager's build of a form (PopupBuild::SystemManager) is not registered, gets no look
// kinds and closes with a plain close.
#pragma once

#include "popform.h"
#include "popupservices.h"

#include <QPointer>

class QCloseEvent;

namespace qv::popups {

class PopupForm : public screens::PopForm {
    Q_OBJECT
public:
    enum class Frame { Borderless, FixedDialog };

    PopupForm(Frame frame, PopupBuild build, QWidget* parent);

    [[nodiscard]] PopupBuild build() const { return m_build; }
    [[nodiscard]] bool isFilled() const { return m_filled; }
    // Runs the activation: builds the content when it is not built since the last load.
    void Form_Activate();
    // Closes the form the way it closes itself (Esc, a value written): through the register in the
    // client's build (only while the focus is inside it), with a plain close in the system manager's.
    void closeSelf();

protected:
    // The load's steps, for the forms' Form_Load.
    void registerPopup();
    void setSizePixels(int width, int height);
    // Look kinds of the form and of its main control (client build only).
    void applyLook(int formKind, QWidget* control, int controlKind);
    void placeAtAnchor();
    void clearFilled() { m_filled = false; }

    // The content built at the first activation after a load (lists fill here).
    virtual void buildContent() {}
    // The control fitted inside the frame of a borderless form on every resize; none by default.
    [[nodiscard]] virtual QWidget* fittedControl() const { return nullptr; }
    // The close query: true cancels the close. fromCode is false when the window system or the
    // user closed the window. The default is the frame's full rule.
    virtual bool queryUnload(bool fromCode);
    // The unload: focus back to the opener, its references dropped.
    virtual void unloadForm();
    // The rule's two steps, for forms that compose their own query.
    [[nodiscard]] bool childPopupsClosed();
    void leaveRegister();
    // Takes the focus back after a refused write.
    void takeFocus();
    // Closes the form itself as soon as it is the active window and the focus has arrived in it
    // (a load or first activation that failed); the register closes only a form holding the focus.
    void closeWhenActive();

    // Drag resizing on the edge margin (borderless forms that allow it).
    void setDragResize(bool on);
    // Moving the mouse over control resets the pointer the edge may have set.
    void resetPointerOver(QWidget* control);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void postPendingClose();

    Frame m_frame;
    PopupBuild m_build;
    bool m_filled = false;
    bool m_dragResize = false;
    bool m_closePending = false;
    float m_dragX = 0;
    float m_dragY = 0;
    int m_edge = 0;
};

} // namespace qv::popups
