// frmPickAddress, the own company's addresses: a modal dialog with one grid over the account's rows
// of TBLADDRESS, edited in place and written row by row as the grid saves them. "New", "Delete" and
// the editing follow the signed-in user's own-company rights; "Close" (or the close box) first saves
// the pending row and stays open when that fails.
//
// One address is primary. Ticking a saved row's flag writes it at once; a row's own save writes its
// flag; either write clears the flag of the account's other addresses in the same transaction, so
// the account never holds two primary addresses. Only a flag the user ticked (or the first address
// saved into an empty list) is written: the data source's other main-row notices, after a delete,
// write nothing.
//
// When the dialog closes it hands the street of the first primary row to the opener's record
// (M_ADDR_DETAIL of rsParent's current row) and marks that record changed when it was not; with no
// primary row nothing is handed back.
#pragma once

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}

namespace qv::manager {
class DataPort;
class RightsPort;
}

namespace qv::manager::company {

class frmPickAddress : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    // rights: the signed-in user (none: no rights).
    frmPickAddress(DataPort& dataCenter, const RightsPort* rights, QWidget* parent = nullptr);
    ~frmPickAddress() override;

    // Set by the opener before LoadAddressStyle.
    QString m_OwnerAccountID;
    datasource::ClsRecordset* rsParent = nullptr;

    // Rights, captions, fonts, commands, fields and columns, then the first read; errors are reported.
    void LoadAddressStyle();
    // Reads the owner's addresses into the data source, in the server's order.
    void QueryAddressRS();
    // The save of the current row (the answer to UserUpdateRecord).
    [[nodiscard]] datasource::Enum_EditRecord TransactAddress();

    [[nodiscard]] grid::Grid* gridAddress() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsPickAddress() const { return m_source.get(); }

    // GridListener
    void UserCommand(const QString& Name) override;

    // A close request: saves the pending row first and stays open when that fails.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void ModifyBefore(const QString& FieldName, const qv::Variant& Value, bool& Cancel) override;
    void ModifyAfter() override;
    void UpdateRecordBefore(bool& Cancel) override;
    void UpdateRecordAfter() override;
    void MainFieldChange(const QString& FieldName) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    [[nodiscard]] bool allowed(qint32 operation) const;
    // Marks the current saved row primary in the database (and clears the others).
    void SetPrimaryAddress();
    // Runs write inside one transaction that first clears the flag of the owner's other addresses
    // (all of them when keepKey is empty); 0, or -1 after the session's error was reported.
    [[nodiscard]] qint32 writeAsPrimary(const QString& keepKey, const std::function<qint32()>& write);
    void handBack();

    DataPort& m_dataCenter;
    const RightsPort* m_rights = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_source;
    bool m_firstActivated = false;
    QString m_lastInsertedKey;
    // The user is setting the primary flag of the current row.
    bool m_flagBeingTicked = false;
    // The row just inserted is the first of the list, which the data source makes primary.
    bool m_insertedFirst = false;
    bool m_handedBack = false;
};

} // namespace qv::manager::company
