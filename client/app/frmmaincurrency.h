// FrmMainCurrency: the window the login shows when the own company has no currency. It lists the
// currencies, lets the user add one (existing ones are neither changed nor deleted here) and
// stores the chosen one as the own company's. It answers nothing: the login reads the own company
// again to learn the outcome. Its caption and column titles are the local titles "PickCurrency"
// in the language in use; when they cannot be read the window is not shown, and the login fails.
#pragma once

#include "currencypicker.h"

#include <QDialog>

#include <functional>

class QTableWidget;

namespace qv {
class Recordset;
}

namespace qv::client {

class FrmMainCurrency : public QDialog, public CurrencyPicker {
    Q_OBJECT
public:
    // Shows the window until it is closed (default: modal); tests drive it instead.
    using Runner = std::function<void(FrmMainCurrency&)>;

    explicit FrmMainCurrency(QWidget* parent = nullptr);
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // The client's local titles; without them the window keeps its built-in English titles.
    void setViewTitles(const Recordset* titles) { m_titles = titles; }

    void pickOwnCompanyCurrency(proxy::DataCenter& dataCenter) override;

    // The grid and the commands, for the user and for tests.
    [[nodiscard]] QTableWidget* Grid1() const { return m_grid; }
    void commandNew();
    // Stores the current row (saving it first when it is new); true when it is the own company's now.
    bool commandPick();

private:
    bool load();
    bool readTitles();

    QTableWidget* m_grid = nullptr;
    proxy::DataCenter* m_dataCenter = nullptr;
    const Recordset* m_titles = nullptr;
    Runner m_runner;
};

} // namespace qv::client
