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
#include "frmpoppick.h"
#include "frmpoppicknew.h"
#include "popform.h"
#include "popupregistration.h"
#include "popupservices.h"
#include "userright/datacenterrightsource.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"
#include "userright/rightscheckport.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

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

// A test of a linked-row controller (a contact's opportunities, an opportunity's contacts): the
// account Acme of the runner with contacts (contactRows: value rows of F_CNTCTID, F_ACCID with %1
// for Acme, F_SURNAME, F_GIVENNAME, F_EMAIL and the further columns; ownerRows: the rows of their
// primary owners), the runner's opportunities Pumps and Valves of Acme, and the runner's own rights
// over the session on demand.
class LinkedRowsTest : public OpportunitiesTest {
protected:
    LinkedRowsTest(QString contactRows, QString ownerRows, QString furtherColumns = {})
        : m_contactRows(std::move(contactRows)), m_ownerRows(std::move(ownerRows)),
          m_furtherColumns(std::move(furtherColumns))
    {
    }
    void SetUp() override
    {
        OpportunitiesTest::SetUp();
        if (HasFatalFailure())
            return;
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_EMAIL")
                            + m_furtherColumns + QStringLiteral(") VALUES ") + QString(m_contactRows).arg(m_acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ") + m_ownerRows));
        m_pumps = addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        m_valves = addOpportunity(QStringLiteral("Valves"), kRunner, m_acme);
    }
    void TearDown() override
    {
        records::setRecordServices({.dataCenter = records::recordServices().dataCenter});
        OpportunitiesTest::TearDown();
    }
    // Deletes the current row of ds as the grid does: asked first, No keeps the row (rows: its
    // rows then), Yes deletes and saves it.
    void deleteAsked(ClsRecordset& ds, const std::function<QStringList()>& rows)
    {
        const QStringList before = rows();
        m_boxes->enqueueAnswer(ui::MessageAnswer::No);
        EXPECT_FALSE(ds.DeleteRecord());
        EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
        EXPECT_EQ(rows(), before);
        ASSERT_EQ(m_boxes->records().size(), 1);
        EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));

        m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
        ASSERT_FALSE(ds.DeleteRecord());
        if (ds.EditStatus() == Enum_EditStatus::E_Delete) {
            ASSERT_EQ(ds.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
        }
    }
    // The runner's own rights over the session, as the program loads them (the messages recorded).
    void useSessionRights()
    {
        m_source = std::make_unique<userright::DataCenterRightSource>(m_dc->DataCenter());
        ASSERT_TRUE(m_user.LoadFromDB(*m_source).ok());
        m_operations = std::make_unique<userright::MdlProcessOperation>(m_user, *m_source, m_port);
        records::RecordServices services = records::recordServices();
        services.operations = m_operations.get();
        records::setRecordServices(services);
    }

    const QString m_contactRows, m_ownerRows, m_furtherColumns;
    QString m_acme, m_pumps, m_valves;
    userright::PersonalInformation m_user;
    std::unique_ptr<userright::DataCenterRightSource> m_source;
    accounts::test::RecordingRightsPort m_port;
    std::unique_ptr<userright::MdlProcessOperation> m_operations;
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

    // An account short name that names no account: the pick-or-new picker with the typed text, or
    // the plain account picker (its columns' view 2) without the right to create accounts.
    void expectUnknownAccountPickers()
    {
        QWidget* picker = type("ACC_SNAME", QStringLiteral("Nowhere Inc"));
        EXPECT_NE(qobject_cast<popups::FrmPopPickNew*>(picker), nullptr);
        delete picker;
        m_rights.denied << QStringLiteral("2,1,2");
        picker = type("ACC_SNAME", QStringLiteral("Nowhere Inc"));
        auto* accountPick = qobject_cast<popups::FrmPopPick*>(picker);
        ASSERT_NE(accountPick, nullptr);
        EXPECT_EQ(accountPick->m_ViewByColumnsName, 2);
        delete picker;
    }

    accounts::ClsAccount m_accountPicker;
    accounts::test::FakeRights m_rights;
};

} // namespace qv::opportunities::test
