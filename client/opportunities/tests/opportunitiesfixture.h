// What the opportunity controller tests share: the account tests' running data server and client
// definitions, the runner (5, team 1) holding every right of accounts, contacts, opportunities and
// sales methods, a sales method with two stages, and helpers that put opportunities and accounts
// beside the server and read back what it stored.
#pragma once

#include "accountsfixture.h"

#include "clsopportunity.h"

#include "clsaccount.h"
#include "clsfields.h"
#include "datahostfixture.h"
#include "mdlprocessform.h"
#include "popform.h"
#include "popupregistration.h"
#include "popupservices.h"

#include <QApplication>
#include <QWidget>

namespace qv::opportunities::test {

using records::RecordController;
using accounts::test::kAlice;
using accounts::test::kBob;
using client::test::kRunner;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

class OpportunitiesTest : public accounts::test::AccountsServerTest {
protected:
    explicit OpportunitiesTest(bool overTls = false) : AccountsServerTest(overTls) {}

    // Rights are read at the first log-in, so they are given before the base logs in.
    void SetUp() override
    {
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("1,2,3,18"))));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                                           "(1, 'Solution selling', 1), (2, 'Quick sale', 0)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                                           "VALUES (11, 1, 1, 'Qualify'), (12, 1, 2, 'Propose'), (21, 2, 1, 'Close')")));
        AccountsServerTest::SetUp();
    }
    void TearDown() override
    {
        m_opportunity.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    // An opportunity of owner named name (its access row and the owner's forecast row), put beside
    // the server; further members get a share row and a forecast row of their own.
    QString addOpportunity(const QString& name, qint32 owner, const QString& accountID = {}, const QList<qint32>& members = {})
    {
        const QString id = QStringLiteral("opp-%1").arg(++m_made);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('%1', '%2', %3)")
                                .arg(id, QString(name).replace(u'\'', QStringLiteral("''")),
                                     accountID.isEmpty() ? QStringLiteral("NULL") : u'\'' + accountID + u'\'')));
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)));
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('%1', %2)").arg(id).arg(owner)));
        for (qint32 uid : members) {
            EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 0)").arg(id).arg(uid)));
            EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('%1', %2)").arg(id).arg(uid)));
        }
        return id;
    }
    // Every row sql answers (cells '/', rows ',').
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }

    QString field(const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(m_opportunity.OpportunityRecordset, QLatin1String(name), row).displayText();
    }
    bool isNull(const char* name)
    {
        return RecordController::valueOf(m_opportunity.OpportunityRecordset, QLatin1String(name)).isMissing();
    }
    void set(const char* name, const Variant& value, ClsRecordset* ds = nullptr)
    {
        ClsFields* f = RecordController::fieldOf(ds ? *ds : m_opportunity.OpportunityRecordset, QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FALSE(f->SetValue(value, 0)) << name;
    }
    // The F_OPPID of each row, sorted.
    QStringList keys()
    {
        QStringList list;
        for (qint32 row = 1; row <= m_opportunity.OpportunityRecordset.Rows(); ++row)
            list << field("F_OPPID", row);
        list.sort();
        return list;
    }

    ClsOpportunity m_opportunity;
};

// Hides the pop-ups shown and closes the pop-up frames, so that the next test starts without them.
inline void closePopups()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<screens::PopForm*>(w))
            w->hide();
    }
    for (QWidget* form : screens::MdlProcessForm::PopFrms())
        form->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
}

// A field-editor test of a linked-row controller: the pop-ups installed over the running server,
// the controller's editors poked as a sheet pokes them (typed text, a field's button) and the pop-up
// that came up, the account picker the editors open.
template <class Base>
class FieldPopupsTest : public Base {
protected:
    // The controller whose editors are poked, and its opening on the test's host record.
    virtual popups::PickerController& editors() = 0;
    virtual void openHost() = 0;

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        popups::installPopups(this->m_dc.get(), this->s_titles, this->s_fields);
        popups::setPopupRights(&m_rights);
        popups::setPickerController(popups::PickerGroup::Account, &m_accountPicker);
        openHost();
    }
    void TearDown() override
    {
        closePopups();
        screens::MdlProcessForm::resetForTests();
        popups::setPickerController(popups::PickerGroup::Account, nullptr);
        popups::setPopupRights(nullptr);
        popups::uninstallPopups();
        Base::TearDown();
    }
    // The text event of field with text: what it handed back.
    QWidget* type(const char* name, const QString& text)
    {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        editors().TextEvents(nullptr, QLatin1String(name), text, rect, cancel, user, frm, mode);
        EXPECT_EQ(user.Handled, frm != nullptr) << name;
        return frm;
    }
    // The class of the pop-up the field's button showed (empty: none). Shown pop-ups are looked for
    // among the windows, as a form an earlier test left loaded may be shown again unregistered.
    QString press(const char* name)
    {
        closePopups();
        controls::Rect rect{1500, 1500, 4500, 1800};
        editors().ButtonEvents(QLatin1String(name), rect, nullptr);
        QApplication::processEvents();
        QString opened;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<screens::PopForm*>(w))
                opened = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        }
        closePopups();
        return opened;
    }

    accounts::ClsAccount m_accountPicker;
    accounts::test::FakeRights m_rights;
};

} // namespace qv::opportunities::test
