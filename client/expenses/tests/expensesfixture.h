// What the expense tests share: the account tests' data server in the test's process with the runner
// (user 5) holding every right of expense reports, the client's own field definitions and titles,
// reports and items written beside the server, the data-changing calls of the operation log, and
// pop-up forms that record what the launchers gave them; a listener that counts fetches.
#pragma once

#include "accountsfixture.h"

#include "clsexpense.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "datevalue.h"
#include "logenums.h"
#include "popform.h"
#include "popformregistry.h"
#include "tlogfile.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

namespace qv::expenses::test {

using accounts::test::kAlice;
using accounts::test::kBob;
using client::test::kRunner;
inline constexpr qint32 kErin = 6;

// Counts the fetches the data source asks its owner for.
class FetchCounter : public datasource::ClsRecordsetListener {
public:
    void DataSourceInitUser(const QString&, const QString&) override { ++fetches; }
    void DataSourceRefreshUser(const QString&, const QString&) override { ++fetches; }
    int fetches = 0;
};

// A pop-up that remembers what the launchers set on it and hides as soon as it is shown.
class RecordedPop : public screens::PopForm {
public:
    RecordedPop(const QString& name, QStringList* log, QWidget* parent) : PopForm(parent), m_log(log)
    {
        setObjectName(name);
    }
    void memberAssigned(const char* name) override { m_members << QString::fromLatin1(name); }
    [[nodiscard]] const QStringList& members() const { return m_members; }

protected:
    void Form_Load() override {}
    // Each showing is logged (a shared pop-up is shown again and again); it never stays on screen.
    void showEvent(QShowEvent*) override
    {
        if (m_log)
            *m_log << objectName();
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }

private:
    QStringList* m_log;
    QStringList m_members;
};

class ExpensesServerTest : public accounts::test::AccountsServerTest {
protected:
    // A day (the client's day number) as an SQL value of a date column of the back-end in use.
    [[nodiscard]] QString dayValue(double day)
    {
        if (m_host.fixture().backend() == db::Backend::Postgres)
            return u'\'' + QDateTime(dates::toDate(day), dates::toTime(day)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                + u'\'';
        return QString::number(day, 'g', 17);
    }
    void SetUp() override
    {
        // The runner keeps expense reports in every range, as an administrator would.
        ASSERT_TRUE(
            m_host.execute(datahost::test::DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("16"))));
        ASSERT_TRUE(
            m_host.execute(datahost::test::DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("3"))));
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_defaults.ExpenseChargeNumber = QStringLiteral("CH-42");
        m_defaults.ExpenseCashAdvance = Currency::fromLong(150);
        m_expense.setWorkingDefaults(&m_defaults);
    }
    void TearDown() override
    {
        m_expense.MyCloseRecordset();
        screens::PopFormRegistry::clear();
        AccountsServerTest::TearDown();
    }

    // The runner's audit rule of expense reports: level 1 alice and erin (user 6), level 2 bob; and
    // the recycle bin's right. The rule lists are read at the server's first log-in: call it before
    // SetUp.
    void layTwoLevelRule()
    {
        const char* setup[] = {
            "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) VALUES (6, 'TESTHOST', 'erin', "
            "'Erin', 1)",
            "INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('R9', 'Two levels', 'test')",
            "INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) VALUES "
            "('R9-S1', 'R9', 65537, 'First', 1), ('R9-S2', 'R9', 65537, 'Final', 2)",
            "INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) VALUES "
            "('R9-S1-A1', 'R9-S1', 131072, 1, 1), ('R9-S1-A2', 'R9-S1', 131072, 2, 6), "
            "('R9-S2-A1', 'R9-S2', 131072, 1, 2)",
            "UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R9' WHERE F_UID = 5 AND F_RECTYPEIDX = 16",
            // The runner keeps the recycle bin too.
            "UPDATE TBLUSER SET F_AMODULEAUTH = COALESCE(F_AMODULEAUTH, 0) | 65536 WHERE F_UID = 5",
        };
        for (const char* sql : setup)
            ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    }

    // Pop-ups of these names record themselves in opened.
    void recordPops(const QStringList& names)
    {
        for (const QString& name : names) {
            screens::PopFormRegistry::registerForm(name, [this, name](QWidget* parent) {
                auto* pop = new RecordedPop(name, &opened, parent);
                pops << pop;
                return pop;
            });
        }
    }

    datasource::ClsRecordset& ds() { return m_expense.ExpensesRecordset; }
    QString field(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), QLatin1String(name), row).displayText();
    }
    datasource::ClsFields* fieldOf(const char* name)
    {
        return records::RecordController::fieldOf(ds(), QLatin1String(name));
    }
    void setField(const char* name, const Variant& v)
    {
        datasource::ClsFields* f = fieldOf(name);
        ASSERT_NE(f, nullptr) << name;
        (void)f->SetValue(v, 0);
    }
    QStringList keys()
    {
        QStringList list;
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            list << field("F_EPID", row);
        return list;
    }

    // A report of requester, written beside the server (the creator column is the read scope's owner).
    QString addReport(const QString& title, qint32 requester, bool locked = false, std::optional<qint32> creator = {})
    {
        const QString id = QStringLiteral("ep-%1").arg(++m_made);
        EXPECT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_EPREQID, F_CREATORID, F_LOCKED) "
                           "VALUES ('%1', 'EPX%2', '%3', %4, %5, %6)")
                .arg(id)
                .arg(m_made)
                .arg(QString(title).replace(u'\'', QStringLiteral("''")))
                .arg(requester < 0 ? QStringLiteral("NULL") : QString::number(requester))
                .arg(creator.value_or(requester < 0 ? kRunner : requester))
                .arg(locked ? 1 : 0)));
        return id;
    }
    QString addItem(const QString& report, double amount)
    {
        const QString id = QStringLiteral("epi-%1").arg(++m_made);
        EXPECT_TRUE(execute(
            QStringLiteral(
                "INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT, F_CREATORID) VALUES ('%1', '%2', %3, 5)")
                .arg(id, report)
                .arg(amount)));
        return id;
    }
    QString count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where));
    }
    // The data-changing calls of the operation log with their table (complete once the session
    // logged out).
    QStringList changes()
    {
        (void)m_dc->DCenterLogout();
        observa::TLogFile log;
        EXPECT_TRUE(log.Initialize(m_host.fixture().home() + QStringLiteral("/operations.log"), observa::amRead).ok());
        qint32 iface = 0, method = 0, n = 0;
        QStringList params;
        QStringList calls;
        while (log.FetchInterfaceCall(iface, method, n, params).value() == observa::irSucceeded) {
            switch (method) {
            case observa::dcInsert:
                calls << QStringLiteral("insert ") + params.value(0);
                break;
            case observa::dcUpdate:
                calls << QStringLiteral("update ") + params.value(0);
                break;
            case observa::dcDeleteEx:
                calls << QStringLiteral("deleteEx ") + params.value(0);
                break;
            case observa::dcBeginTrans:
                calls << QStringLiteral("begin");
                break;
            case observa::dcCommitTrans:
                calls << QStringLiteral("commit");
                break;
            case observa::dcRollbackTrans:
                calls << QStringLiteral("rollback");
                break;
            default:
                break;
            }
        }
        return calls;
    }

    client::OtherSetup m_defaults;
    ClsExpense m_expense;
    QStringList opened;
    QList<QPointer<RecordedPop>> pops;
};

// A field-editor test: a controller's editors poked as a sheet pokes them (the text typed into a
// field, a field's button) with what came back, and records of its own that the runner may use.
template <class Base>
class FieldEditorsTest : public Base {
protected:
    // The controller whose editors are poked.
    virtual popups::PickerController& editors() = 0;

    // A record of its own with the runner on its access list.
    QString addRecord(const QString& table, const QString& columns, const QString& values)
    {
        const QString id = QStringLiteral("rec-%1").arg(++this->m_made);
        EXPECT_TRUE(
            this->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3', %4)").arg(table, columns, id, values)));
        EXPECT_TRUE(this->execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 1)").arg(id)));
        return id;
    }
    void typed(const char* fieldName, const QString& text)
    {
        bool cancel = false;
        controls::User user;
        qint32 mode = 0;
        m_frm = nullptr;
        m_handled = false;
        editors().TextEvents(&m_parent, QLatin1String(fieldName), text, m_rect, cancel, user, m_frm, mode);
        m_handled = user.Handled;
        EXPECT_FALSE(cancel);
    }
    void clicked(const char* fieldName)
    {
        // A shared pop-up shows again only once it is hidden.
        QApplication::processEvents();
        this->opened.clear();
        editors().ButtonEvents(QLatin1String(fieldName), m_rect, &m_parent);
    }
    RecordedPop* handedBack() const { return dynamic_cast<RecordedPop*>(m_frm); }

    QWidget m_parent;
    controls::Rect m_rect{1000, 1000, 3000, 1300};
    accounts::test::FakeRights m_rights;
    QWidget* m_frm = nullptr;
    bool m_handled = false;
};

} // namespace qv::expenses::test
