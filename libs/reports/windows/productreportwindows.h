// The product report windows: the price list (frmPrice), one price list's items by product
// template under its name and validity; the product statistics (frmProductBy), the quantities the
// opportunities of a scope list of each product, summed by a column of VW_R_PRODUCT; the product
// inventory (FrmProductInventory), a group per product with a line per stock row; and the inventory
// statistics (FrmInventoryStat), account by account the products with their status and quantity.
//
// The price list and the product inventory read the data server's GetReport through the frame's
// port (the price list's head through its OpenRecordset); the product statistics and the inventory
// statistics read through ProductReportDataPort: free selects, GetStatistic and the session's own
// user and team, which alone decide the product statistics' scope. Counters and offsets are 32-bit.
#pragma once

#include "reportwindowframe.h"

#include "errorinfo.h"
#include "recordset.h"
#include "reportstate.h"
#include "result.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qv::reports {

// The numbered texts of these windows in the user's language (the report windows' own texts where
// these have none).
[[nodiscard]] QString productText(int number, const QStringList& args = {});

// "#0.00": a numeric item text with two decimals and the locale's decimal mark, no grouping; the
// empty text stays empty and a text that is no number is kept.
[[nodiscard]] QString priceText(const QString& value);
// "#,##0": a numeric item text as a whole number with the locale's grouping ("1200" "1,200"); the
// empty text stays empty and a text that is no number is kept.
[[nodiscard]] QString quantityText(const QString& value);

// The signed-in user of the session and his team, as the data server answers them.
struct SessionUser {
    qint32 uid = 0;
    qint32 teamId = 0;
};

// The reads of the product statistics and the inventory statistics. The program's port goes to the
// report state's DataCenter; tests put their own in place.
class ProductReportDataPort {
public:
    virtual ~ProductReportDataPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& rs, const QString& query) = 0;
    [[nodiscard]] virtual qint32 GetStatistic(Recordset& rs, const QString& statisticName, const QString& frameName,
                                              const QString& condition) = 0;
    // MyInfo's UID and TEAMID; the session's error when it has no signed-in user.
    [[nodiscard]] virtual Result<SessionUser> sessionUser() = 0;
    // The error the last answer below 0 left.
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] ProductReportDataPort& productReportDataPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setProductReportDataPort(std::shared_ptr<ProductReportDataPort> port);

// ---- the price list

[[nodiscard]] FrameValues priceListValues();
// The condition that names one price list: F_PLID = 'id' (inner quotes doubled).
[[nodiscard]] QString priceListCondition(const QString& priceListId);

class PriceListWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit PriceListWindow(QWidget* parent = nullptr);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport(Recordset& head, Recordset& groups, Recordset& detail);
    void append(const QString& code, qint32 row = 0);

public:
    // The quantity discounts of the list's rows by product key (case-folded), each product's steps
    // one line each in the order of their first quantity.
    [[nodiscard]] static QHash<QString, QString> discountTexts(const Recordset& discounts, const QString& sign);

private:
    QHash<QString, QString> m_discounts;
};

// ---- the product statistics

[[nodiscard]] FrameValues productStatisticsValues();
// A column name as a delimited identifier: [name], a closing bracket inside doubled.
[[nodiscard]] QString delimitedIdentifier(const QString& name);
// The scope of a mode for the session's user and team: 1 "ACL_UID = uid", 2 "ACL_ISPRIMARY = 1 AND
// (PRIM_TEAMID = team OR PRIM_UPTEAMID = team)", 3 "ACL_ISPRIMARY = 1"; none for another mode.
[[nodiscard]] std::optional<QString> productScope(Enum_PrdReportMode mode, const SessionUser& user);
// The scope and, when the caller's condition is not empty, the condition as one parenthesised term.
[[nodiscard]] QString productFilter(const QString& scope, const QString& condition);
// The products of the filter, once each.
[[nodiscard]] QString productListQuery(const QString& filter);
// The sums of PRD_COUNT as PRDCOUNT by the grouping column and product, the grouping column first and
// F_PRDID last: one query for every product, which the window splits product by product.
[[nodiscard]] QString productSumsQuery(const QString& groupColumn, const QString& filter);

class ProductStatisticsWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit ProductStatisticsWindow(QString groupStr = {}, QWidget* parent = nullptr);

    // The column of VW_R_PRODUCT the quantities are summed by ("PRD_CITY", "PRD_PROVINCE" and
    // "ACC_SNAME" have titles; any other column is summed all the same).
    QString GroupStr;
    // The product list of the running build; released at its end.
    Recordset Gs;
    // The queries the last build sent, in order.
    QStringList Queries;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport();
    [[nodiscard]] Status layProducts(Recordset& sums);
    void append(const QString& code);
};

// ---- the product inventory

[[nodiscard]] FrameValues productInventoryValues();

class ProductInventoryWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit ProductInventoryWindow(QWidget* parent = nullptr);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport(Recordset& groups, Recordset& detail);
    void append(const QString& code);
};

// ---- the inventory statistics

[[nodiscard]] FrameValues inventoryStatValues();
// Sorts the statistic's rows by account name (letter case aside), account key and product key, and
// by the status's number where the statistic has one, so that same-named accounts stay apart.
[[nodiscard]] Status sortInventoryRows(Recordset& rs);

class InventoryStatWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit InventoryStatWindow(QWidget* parent = nullptr);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport(Recordset& rows);
    void append(const QString& code);
};

// Adds frmPrice, frmProductBy, FrmProductInventory and FrmInventoryStat to the report window table.
void registerProductReportWindows();

} // namespace qv::reports
