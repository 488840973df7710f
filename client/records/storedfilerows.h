// StoredFileRows: what the lists whose rows each keep one stored file (a TBLFILE row named by the
// row's file key) share about opening that file. The link of a row opens a working copy of it: the
// row's own copy again, a download under a fresh name, or for a new row a copy of the picked file
// (the picked file itself never goes out). A row pending a deletion is saved first and the row then
// current is opened; a row that may be changed becomes changed, so that the list's next save stores
// what its program saves into the copy; a row that may not be changed only shows a fresh copy.
//
// What is the list's own is given as its rules: which working copy is the current row's and which
// ones it may delete, how a copy is let go, and how a copy is opened and recorded for the row (in
// the desktop's program, or in the merge-field editor with an edit session of the list's own).
#pragma once

#include "clsrecordset.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace qv::files {
class MdlFile;
}

namespace qv::records {

class StoredFileRows {
public:
    // The list's columns: the row's key, the file's name, type and key.
    struct Fields {
        QString key{};
        QString name{};
        QString type{};
        QString file{};
    };
    struct Rules {
        // Whether the working copy is the current row's.
        std::function<bool()> holdsRowCopy{};
        // Whether the working copy is one this list may delete (another list's stays its list's).
        std::function<bool()> mayDropCopy{};
        // Lets the working copy go.
        std::function<void()> dropCopy{};
        // Opens path for the current row; fresh, when not empty, is the copy made for this opening,
        // which the list records as the row's working copy. 0, or -1 (reported).
        std::function<qint16(const QString& path, const QString& fresh)> open{};
    };

    StoredFileRows(datasource::ClsRecordset& list, Fields fields, QString errorTitle, Rules rules);

    // The file store the files go through (default: the client's).
    void setFileStore(files::MdlFile* store) { m_store = store; }
    [[nodiscard]] files::MdlFile& store() const;
    // The window the open dialog and the transfers' progress show over (not owned).
    void setMainForm(QWidget* form) { m_mainForm = form; }
    [[nodiscard]] QWidget* mainForm() const { return m_mainForm; }

    // Whether the current row may be changed now (the list's right, its lock, the row's flag).
    [[nodiscard]] bool allowsChanges() const;
    // Makes the current, unchanged row changed (E_Modify) when it may be changed.
    void markChanged();
    // Whether the current row's working copy is open in its program (reported).
    [[nodiscard]] bool rowCopyInUse();
    // Opens the current row's file (see above). 0 opened or nothing to open (no rows, query mode,
    // no row left after the deletion saved first), -1 failed (reported; a copy made for it is gone).
    [[nodiscard]] qint16 openCurrent();

private:
    [[nodiscard]] QString text(const QString& field) const;
    void reportError(qint32 number, const QString& message) const;

    datasource::ClsRecordset& m_list;
    Fields m_fields;
    QString m_errorTitle;
    Rules m_rules;
    files::MdlFile* m_store = nullptr;
    QPointer<QWidget> m_mainForm;
};

} // namespace qv::records
