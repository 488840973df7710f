// ClsExpense: the controller of expense reports, one instance from start-up to shut-down. It owns
// the report data source, which the expense screens bind and the item controller uses as its
// master; it prepares the data source for a scope (the user's own reports, the team's, all, those
// awaiting the user's audit, the recycle bin) from a table, fills it from the scope's frame, gives
// new and copied reports their number and working defaults, checks changes and deletions, saves
// every change in one server transaction and copies reports on the server. ButtonEvents and
// TextEvents are the report fields' editors (clsexpensefields.cpp).
//
// It stands on the accounts' RecordController for the session, the fetch, the landing on a key and
// the one save-answer rule, so that an expense save answers like every other record save.
#pragma once

#include "recordcontroller.h"

#include "othersetup.h"

#include <QObject>

#include <memory>

namespace qv::expenses {

class ClsExpense : public QObject, public accounts::RecordController {
    Q_OBJECT
public:
    explicit ClsExpense(QObject* parent = nullptr);
    ~ClsExpense() override;

    // The report data source (its events are handled here).
    datasource::ClsRecordset ExpensesRecordset;

    // The user's working defaults the new reports take (charge number, cash advance); none: empty.
    // The program names its start-up's; not owned.
    void setWorkingDefaults(const client::OtherSetup* setup) { m_defaults = setup; }

    // EntityController. MyOpenRecordset: 0 while closed opens scope 1 (without the working
    // defaults), 0 while open only leaves query mode; another scope reads its definitions only when
    // it changes and always sets the defaults. 0, or -1 when the definitions or the starting query
    // could not be read or an error occurred.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    // Remembers the current key in IDValue and closes the server rows; the scope stays.
    void MyExitRecordset() override;
    // The current report's F_EPID; an empty text in query mode, without rows or while closed.
    [[nodiscard]] Variant GetValue() const override;
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // Copies the current report, or every selected one, on the server with its items: 0, or -1
    // when the pending edit could not be stored, a report is not among the user's own (text 365)
    // or the server refused a copy. The rows are fetched again after any copy was tried.
    [[nodiscard]] qint32 CopyExpense();

    // The report fields' editors (grids, the Expense sheet and the amount pop-ups).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current report by the data source's edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveExpensesToDB();

    // A report number: the head without its surrounding blanks and the tail with at least three
    // digits.
    [[nodiscard]] static QString expenseNumber(const QString& head, qint32 tail);

protected:
    [[nodiscard]] const QList<Scope>& scopes() const override;

private:
    class Events;
    friend class Events;

    void setDefaults();
    void fetchRows(const QString& condition, const QString& orderBy);
    void numberRecord(bool& cancel);
    void deleteRecordBefore(bool& cancel);
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void systemTime(double& sysTime);

    const client::OtherSetup* m_defaults = nullptr;
    std::unique_ptr<Events> m_events;
};

} // namespace qv::expenses
