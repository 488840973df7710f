// What the expense item tests share: a report of the runner's in US dollars with its charge number,
// the item controller following the report controller, contacts written beside the server and the
// item contacts controller named to the child-row editor.
#pragma once

#include "expensesfixture.h"

#include "childrowkinds.h"
#include "clschildcontact.h"
#include "clsexpenseitems.h"

namespace qv::expenses::test {

class ExpenseItemsServerTest : public ExpensesServerTest {
protected:
    void SetUp() override
    {
        ExpensesServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_items.setReportHost(&ds());
        popups::setChildRowController(popups::ChildController::ChildContact, &m_contacts);
        m_usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        m_gbp = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'GBP'"));
        m_report = addReport(QStringLiteral("Trip"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_EPTTCURRIDX = %1, F_ORGCHARGENO = 'CH-7' "
                                           "WHERE F_EPID = '%2'")
                                .arg(m_usd, m_report)));
    }
    void TearDown() override
    {
        m_items.MyCloseRecordset();
        m_contacts.MyCloseRecordset();
        popups::setChildRowController(popups::ChildController::ChildContact, nullptr);
        ExpensesServerTest::TearDown();
    }

    datasource::ClsRecordset& items() { return m_items.ExpenseItemsRecordset; }
    QString item(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(items(), QLatin1String(name), row).displayText();
    }
    void setItem(const char* name, const Variant& v, qint32 row = 0)
    {
        datasource::ClsFields* f = records::RecordController::fieldOf(items(), QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        (void)f->SetValue(v, row);
    }
    // Opens the reports on report and its items.
    void openOn(const QString& report, qint32 scope = 1)
    {
        m_expense.IDValue = Variant::fromString(report);
        ASSERT_EQ(m_expense.MyOpenRecordset(scope), 0);
        ASSERT_EQ(field("F_EPID"), report);
        ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    }
    QString contact(const QString& surname)
    {
        const QString id = QStringLiteral("ct-%1").arg(++m_made);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) "
                                           "VALUES ('%1', '%2', 'A.')")
                                .arg(id, QString(surname).replace(u'\'', QStringLiteral("''")))));
        return id;
    }
    void addContact(const QString& id)
    {
        datasource::ClsRecordset& c = m_items.ContactsRecordset;
        ASSERT_FALSE(c.NewRecord());
        // As the contact picker adds it: the key is no field the user types.
        ASSERT_FALSE(
            records::RecordController::fieldOf(c, QStringLiteral("F_CNTCTID"))->SetValue(Variant::fromString(id), 0));
        ASSERT_EQ(c.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    }

    ClsExpenseItems m_items;
    ClsChildContact m_contacts;
    QString m_usd, m_gbp, m_report;
};

} // namespace qv::expenses::test
