// ClsCompetitor: the controller of the competitors screen, one instance from start-up to shut-down.
// It owns the list of the competitor companies (accounts other than our own that make products or
// stand against us on an opportunity), read by the accounts' rule with what the competitor sheet
// shows and how many products and opportunities each has. The companies are accounts: one made here
// (New, under the right to make accounts) is an account marked as a competitor, its name, phone,
// fax, web address and description as typed, saved in one server transaction with its information
// row; the server makes the user its owner and checks his rights as for any account.
//
// ClsCompetitorProducts: the products of the competitor current in that list (the host, followed
// while open; another competitor reads them again). A product added here is the competitor's: its
// company and the competitor's flag are the controller's. Changes are saved in one server
// transaction each, a deletion is asked first; the server refuses a product still in use.
#pragma once

#include "childrows.h"
#include "recordcontroller.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::competitors {

class ClsCompetitor : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsCompetitor(QObject* parent = nullptr);
    ~ClsCompetitor() override;

    datasource::ClsRecordset CompetitorsRecordset;

    // EntityController. 0 while closed opens scope 2 (the competitors); 0 while open only leaves
    // query mode. 0, or -1 when the definitions or the starting query could not be read.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // The description opens the text editor.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The save of the current competitor: 0 saved, 1 failed (the edit stays, with the server's
    // words when it refused).
    [[nodiscard]] qint32 m_SaveCompetitorToDB();

private:
    class Events;
    std::unique_ptr<Events> m_events;
};

class ClsCompetitorProducts : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    explicit ClsCompetitorProducts(QObject* parent = nullptr);

    datasource::ClsRecordset& ProductsRecordset;

    // The competitor list whose current company's products are listed (not owned); none: no rows.
    void setCompetitorHost(datasource::ClsRecordset* competitors);

protected:
    // A product still named elsewhere stays in the list: its deletion is refused (undone).
    [[nodiscard]] qint32 saveCurrent(qint32 given) override;
    // A product added here is a competitor's.
    void newCells(sqlliteral::RowText& head) override { head.flag(QStringLiteral("F_ISCOMPETITOR"), true); }
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;
};

} // namespace qv::competitors
