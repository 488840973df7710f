// frmPickCurrency, the system manager's currency picker: a read-only grid over the currencies
// (TURCURRENCY, every column, in the server's order) with "Pick" and "Close". Pick (or a double
// click) writes the current currency's index into F_ACCCURRIDX of the account m_OwnerAccountID
// through the data session and closes; Close, any other command and the close box close without
// writing. An empty list refuses Pick with text 1900 and stays open; a refused write shows the
// server's error and stays open. Nothing is handed back: the currency lives in the database only.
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

class frmPickCurrency : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    explicit frmPickCurrency(DataPort& dataCenter, QWidget* parent = nullptr);
    ~frmPickCurrency() override;

    // The own company's account key (TBLACCOUNT.F_ACCID), set before LoadCurrencyStyle.
    QString m_OwnerAccountID;

    // Sets up the grid, its commands and the data source and reads the rows; errors are reported.
    void LoadCurrencyStyle();
    // The Pick command: false when the window stays open.
    bool Pick();

    [[nodiscard]] grid::Grid* gridCurrency() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset& rsPickCurrency() const { return *m_source; }

    // GridListener
    void UserCommand(const QString& Name) override;
    void DblClick() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void QueryCurrencyRS();

    DataPort& m_dataCenter;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_source;
    bool m_firstActivated = false;
};

} // namespace qv::manager
