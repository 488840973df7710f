// FrmMainCurrency: the window the login shows when the own company has no currency. Its grid lists
// the currencies of a data source of the window's own (every row the server answers, in its
// order); the grid's New adds a blank row the user types a currency into, saved when the data
// source saves it (leaving the row, picking it, closing the window); existing currencies are
// neither changed nor deleted here. Pick and a double click store the current row's currency as
// the own company's. It answers nothing: the login reads the own company again to learn the
// outcome. The data source's fields and the grid's titles are the local keys "PickCurrency"; when
// either cannot be read the window closes at once and the login fails.
#pragma once

#include "currencypicker.h"

#include "gridlistener.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace qv {
class Recordset;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}

namespace qv::client {

class FrmMainCurrency : public QDialog, public CurrencyPicker, public grid::GridListener {
    Q_OBJECT
public:
    // Shows the window until it is closed (default: modal); tests drive it instead.
    using Runner = std::function<void(FrmMainCurrency&)>;

    explicit FrmMainCurrency(QWidget* parent = nullptr);
    ~FrmMainCurrency() override;
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // The client's local field definitions and titles (not owned); without either the window
    // cannot be set up.
    void setViewFields(const Recordset* fields) { m_fields = fields; }
    void setViewTitles(const Recordset* titles) { m_titles = titles; }

    void pickOwnCompanyCurrency(proxy::DataCenter& dataCenter) override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    // The currencies listed (the data source "EventCurrency").
    [[nodiscard]] datasource::ClsRecordset& currencies() const { return *m_source; }
    [[nodiscard]] bool setUpFailed() const { return m_setUpFailed; }
    // The grid's commands, as the user gives them: New adds a blank row; Pick stores the current
    // row (saving it first when it is new) and answers whether it is the own company's now.
    void commandNew();
    bool commandPick();

    // GridListener
    void DblClick() override;
    void UserCommand(const QString& Name) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class SourceEvents;
    // The first showing's work, done once: commands, fields, titles, the rows. False when it failed.
    bool setUp();
    void fetchRows(const QString& condition);
    // After a query: the first listed row the criteria matched becomes current.
    void moveToFound();
    [[nodiscard]] qint32 saveNewRow();
    [[nodiscard]] qint16 PickOwnCompanyCurrency();

    grid::Grid* m_grid = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_source;
    std::unique_ptr<SourceEvents> m_events;
    proxy::DataCenter* m_dataCenter = nullptr;
    const Recordset* m_fields = nullptr;
    const Recordset* m_titles = nullptr;
    Runner m_runner;
    bool m_setUp = false;
    bool m_setUpFailed = false;
    // The keys (F_CURRIDX as text) the last criteria matched; empty optional: no criteria.
    std::optional<std::set<QString>> m_found;
};

} // namespace qv::client
