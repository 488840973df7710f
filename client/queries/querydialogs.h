// The three query dialogs: name a query to save (FrmMainSaveQuery), save under a new name
// (FrmMainSaveQueryAs) and pick a saved query to delete (FrmMainDeleteQuery). The caller sets the
// session, the column-bar title and the data source, calls Form_Load (false: the list of saved
// queries could not be read and the dialog must not be shown) and runs the dialog modally. The
// dialogs call the store themselves; the name saved or deleted is left in the outcome text the
// caller gave (empty after Cancel). A failed store operation has shown its message and keeps the
// dialog open.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::proxy {
class DataCenter;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::queries {

class QueryDialog : public QDialog {
    Q_OBJECT
public:
    proxy::DataCenter* m_DataCenter = nullptr;
    QString m_ColumnName;
    datasource::ClsRecordset* m_DataSource = nullptr;

    // Styles, captions and the list of the title's saved queries.
    [[nodiscard]] bool Form_Load();

    [[nodiscard]] QLabel* lblQueryName() const { return m_label; }
    [[nodiscard]] QLineEdit* txtQueryName() const { return m_text; }
    [[nodiscard]] QListWidget* lstQueryName() const { return m_list; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_ok; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cancel; }

protected:
    // Design places in twips: the form's size, the label, the text box (width 0: none), the list
    // and the two buttons' left edges and top.
    struct Design {
        int captionId;
        int width, height;
        int labelLeft, labelTop;
        int textTop;
        int listLeft, listTop, listHeight;
        int okLeft, cancelLeft, buttonTop;
        bool withText;
    };
    QueryDialog(const Design& design, QString& outcome, QWidget* parent);

    virtual void clickOK() = 0;
    // Closes with the name as the outcome.
    void finish(const QString& name);

    QString& m_outcome;

private:
    Design m_design;
    QLabel* m_label = nullptr;
    QLineEdit* m_text = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

class FrmMainSaveQuery : public QueryDialog {
    Q_OBJECT
public:
    explicit FrmMainSaveQuery(QString& savedQueryName, QWidget* parent = nullptr);

protected:
    // Asks before overwriting a listed name typed exactly (letter case and blanks count).
    void clickOK() override;
};

class FrmMainSaveQueryAs : public QueryDialog {
    Q_OBJECT
public:
    explicit FrmMainSaveQueryAs(QString& savedQueryName, QWidget* parent = nullptr);

protected:
    // The store asks before it replaces a query of that name.
    void clickOK() override;
};

class FrmMainDeleteQuery : public QueryDialog {
    Q_OBJECT
public:
    explicit FrmMainDeleteQuery(QString& deletedQueryName, QWidget* parent = nullptr);

protected:
    // Deletes the chosen name without a further question (a double click does the same).
    void clickOK() override;
};

} // namespace qv::queries
