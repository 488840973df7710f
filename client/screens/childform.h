// ChildForm: the base of every client screen. A screen is a borderless child of the main window's
// screen area, one instance per kind, that holds content controls (grids, sheets, calendar views,
// charts) and follows one protocol: Load styles it and reads its titles, lays the user's column
// layouts over them (InitChildForm) and then opens its data; Save saves the active control and then
// every content control in order; closing asks Form_QueryUnload (save, close its pop-ups, store its
// layouts), which may refuse, and then runs Form_Unload (unbind, record the place in the history,
// let the controllers remember their records). A screen kind fills in the virtual steps; the base
// does the order.
#pragma once

#include "childscreen.h"
#include "contentcontrol.h"

#include "result.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qv::screens {

class ChildForm : public QWidget, public shell::ChildScreen {
    Q_OBJECT
public:
    struct Control {
        QString name;
        QPointer<QWidget> widget;
        controls::ContentControl* control = nullptr;
    };

    // formName is the screen kind's name ("FrmAccountsMyAccounts").
    explicit ChildForm(const QString& formName, QWidget* parent = nullptr);
    ~ChildForm() override;

    [[nodiscard]] QString formName() const { return objectName(); }

    // Adds a content control; Save asks them in the order they were added. control is usually the
    // widget itself; neither is owned here (the widget is a child of the form).
    void addContentControl(const QString& name, QWidget* widget, controls::ContentControl* control);
    [[nodiscard]] const QList<Control>& contentControls() const { return m_controls; }
    // Puts control behind the content control of that name, its widget kept (tests answer the
    // status words and commands with a stand-in).
    void replaceContentControl(const QString& name, controls::ContentControl* control);
    // The content control that has the focus, or had it last; nullptr when none has had it.
    [[nodiscard]] const Control* activeControl() const;
    // Unless the focus is inside the screen already: the first grid among the content controls
    // (else the first content control) takes it.
    void takeFocus() override;

    // Form_Load: styles and titles, InitChildForm, then the data. A failed step stops the load and
    // answers its error.
    [[nodiscard]] qv::Status Load();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // Form_QueryUnload: Save, close the form's pop-ups, TermChildForm; any failure refuses (cancel
    // true), sets UnloadCancelled and gives the focus to the newest pop-up.
    void Form_QueryUnload(bool& cancel);
    // Form_Unload: unbind the data, record the place, let the controllers remember their records,
    // then tell the owner the form is gone.
    void Form_Unload();

    // Called once the form has unloaded (its owner drops it then).
    std::function<void(ChildForm*)> unloaded;
    // Records the place when the form unloads (AddHistoryItem); empty: nothing recorded.
    std::function<void(ChildForm*)> recordPlace;

    // ChildScreen
    void FrmChildCommand(const QString& command) override;
    [[nodiscard]] int Save() override;
    [[nodiscard]] int GetControlStatus(const QString& command) override;
    [[nodiscard]] QString ActiveControlName() const override;
    [[nodiscard]] std::optional<qint64> ActiveControlRows() const override;
    [[nodiscard]] bool ActiveControlInQuery() const override;
    [[nodiscard]] bool ActiveControlLocked() const override;
    [[nodiscard]] QWidget* widget() override { return this; }
    // Unloads the form (UnloadChildFrm): true when it refused.
    [[nodiscard]] bool RefuseUnload() override;

protected:
    // Styles the form and its controls and reads their titles (before the column layouts).
    [[nodiscard]] virtual qv::Status loadStyleAndTitles() { return {}; }
    // Opens the controller's data sources, binds them and sets the commands.
    [[nodiscard]] virtual qv::Status loadData() { return {}; }
    // Whether Save starts with the active control (most screens); the others save their content
    // controls only.
    [[nodiscard]] virtual bool savesActiveControlFirst() const { return true; }
    // Unbinds the data sources from the controls.
    virtual void unbindData() {}
    // Lets the controllers remember their current records (MyExitRecordset).
    virtual void exitRecordsets() {}

private:
    QList<Control> m_controls;
    bool m_loaded = false;
};

} // namespace qv::screens
