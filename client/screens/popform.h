// PopForm: what every pop-up editor and picker offers the launchers. The launchers copy the
// caller's context into these public members, one by one in a fixed order, and tell the form of
// each (memberAssigned), then load it (Form_Load registers and places it) and show it. The forms
// themselves (text, date, list, pick, add, currency, audit, input pop-ups) are built by the pop-up
// subsystem over this base and named to the launchers through PopFormRegistry.
#pragma once

#include "variant.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::screens {

class PopForm : public QWidget {
    Q_OBJECT
public:
    explicit PopForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    QPointer<QWidget> m_ParentForm;
    datasource::ClsRecordset* m_DataSource = nullptr; // the host's data source (not owned)
    QString m_FieldName;
    QString m_FieldIDName;
    Variant m_Value;
    Variant m_IDValue;
    QString m_ViewByString;
    QString m_ViewByFieldName;
    QString m_ViewByFieldIDName;
    Variant m_ColumnsName; // a view name; the list number for the new-delete pop-up
    qint32 m_ViewByColumnsName = 0;
    QString m_ViewByCondition;
    QString m_ViewByMasterRecordID;
    bool m_UpdateLast = false;
    bool m_Repeat = false;
    QString m_TextFieldName;
    Variant m_TextValue;
    QPointer<QObject> m_ParentDataSource;     // the host record's controller
    QPointer<QObject> m_ClsColumnsDataSource; // the controller that owns the data source
    bool Edit = false;
    QString m_TableName;
    QString m_RecID;
    qint32 m_RetVal = 0;
    QString Caption;
    QString m_UserText;
    qint32 m_TextSize = 0;
    bool m_ClickOK = true; // true until OK is pressed

    // Called after the launcher set the member of that name ("PopFieldPairs" for the field pairs).
    virtual void memberAssigned(const char* name);

    // Runs Form_Load once.
    void ensureLoaded();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // Shows the form modal, owned by owner, and returns when it hides itself. A click on another
    // window meanwhile is answered with a beep, the box raised and a text saying why (ModalNotice).
    virtual void ShowModal(QWidget* owner);

    // Takes what the user chose in the form without confirming it yet, before a command acts on the
    // field as it was; the form then closes. False when the data source refused it (the form stays
    // open with the focus). Forms without such a choice take nothing and answer true.
    virtual bool commitPending();

protected:
    // Registers the form (AddPopFrm) and moves it where GetPopFrmPosition says. Forms that
    // override it call it first.
    virtual void Form_Load();
    // The register's close protocol: refuses while a pop-up opened from this one refuses, and
    // leaves the register when closed by the user. Forms that refuse for their own reasons set
    // MdlProcessForm::UnloadCancelled and ignore the event.
    void closeEvent(QCloseEvent* event) override;
    // After an unload: the next ensureLoaded runs Form_Load again (a reused form loads at every opening).
    void markUnloaded() { m_loaded = false; }

private:
    bool m_loaded = false;
};

} // namespace qv::screens
