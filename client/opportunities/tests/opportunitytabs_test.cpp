// An opportunity's Contacts and Organization Analysis tabs over the opportunity and contact
// controllers on a running data server: the layout, the bindings and rights, the grid's New that
// opens the contact picker instead of adding a row (the contacts tab with the opportunity account's
// contacts, the organisation tab with every contact the user may pick), the e-mail column, the
// chart's switch refused while the grid's row cannot be saved, a loop of managers, a clicked name
// followed to the contact. The tabs are grabbed to PNGs (also as a thumbnail) in both languages.
#include "clshostcontact.h"

#include "opportunitiesfixture.h"

#include "clsaccount.h"
#include "clsaddress.h"
#include "clssalesteam.h"
#include "frmaccounttab.h"

#include "charttexts.h"
#include "frmpopadd.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "popform.h"
#include "popupregistration.h"
#include "recordsheet.h"
#include "screenports.h"

#include <QApplication>

namespace qv::opportunities::test {
namespace {

using accounts::FrmAccountTab;
using accounts::test::FakeRights;
using accounts::test::MailStub;
using datasource::Enum_EditRecord;

class RecordingJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& key, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << key + u'=' + value.displayText();
        return 0;
    }
    QStringList jumps;
};

TEST(OpportunityTabLayoutTest, AtAThousandByEightHundredPixelsTheSheetTakesAThirdAndTheGridTwoThirds)
{
    // 15 twips a pixel: 1000 x 800 pixels.
    const auto l = FrmAccountTab::layoutOf(15000, 12000, 15, 15);
    ASSERT_TRUE(l.has_value());
    EXPECT_DOUBLE_EQ(l->sheet.width() / 15, 990);
    EXPECT_NEAR(l->sheet.height() / 15, 261.67, 0.005);
    EXPECT_DOUBLE_EQ(l->lower.top() - (l->sheet.top() + l->sheet.height()), 75);
    EXPECT_NEAR(l->lower.height() / 15, 523.33, 0.005);
}

class OpportunityTabsTest : public accounts::test::ScreensTest<OpportunitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<OpportunitiesTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        installPopups(m_address, m_team);
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_JOBTITLE, "
                                           "F_OFFICETEL, F_EMAIL) VALUES "
                                           "('c1', '%1', 'Smith', 'Sam', 'Director', '555-0101', 'sam@acme.example'), "
                                           "('c2', '%1', 'Jones', 'Jo', 'Buyer', '555-0102', 'jo@acme.example'), "
                                           "('c3', '%2', 'Carter', 'Cy', 'Owner', '555-0200', 'cy@bright.example')")
                                .arg(m_acme, m_bright)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', %1, 1), "
                                           "('c2', %1, 1), ('c3', %1, 1)")
                                .arg(kRunner)));
        m_pumps = addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_CNTCTROLE, F_INFIDX) VALUES "
                                           "('%1', 'c1', 'Sponsor', 1)")
                                .arg(m_pumps)));
        m_contacts.setOpportunityHost(&m_opportunity.OpportunityRecordset);
        m_opportunity.IDValue = Variant::fromString(m_pumps);
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        closePopups();
        m_contacts.MyCloseRecordset();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<OpportunitiesTest>::TearDown();
    }
    std::unique_ptr<FrmAccountTab> load(const char* formName)
    {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(formName));
        EXPECT_NE(kind, nullptr) << formName;
        if (!kind)
            return nullptr;
        auto tab = std::make_unique<FrmAccountTab>(*kind, &m_opportunity, &m_contacts);
        accounts::test::showLoaded(*tab, QSize(980, 660));
        return tab;
    }
    QStringList surnames(ClsRecordset& ds)
    {
        QStringList list;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            list << RecordController::valueOf(ds, QStringLiteral("F_SURNAME"), row).displayText();
        list.sort();
        return list;
    }
    // The grid's New: whether the grid was kept from adding a row, and the add picker it opened.
    popups::FrmPopAdd* pressNew(FrmAccountTab& tab)
    {
        controls::User user;
        tab.NewRecord(user);
        EXPECT_TRUE(user.Handled);
        QApplication::processEvents();
        for (QWidget* form : screens::MdlProcessForm::PopFrms()) {
            if (auto* add = qobject_cast<popups::FrmPopAdd*>(form))
                return add;
        }
        return nullptr;
    }

    FakeRights m_rights;
    RecordingJumps m_jumps;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    ClsHostContact m_contacts;
    QString m_acme, m_bright, m_pumps;
};

TEST_P(OpportunityTabsTest, TheContactsTabAddsTheAccountsContactsThroughThePicker)
{
    m_rights.denied << QStringLiteral("1,1,2");
    auto tab = load("FrmOpportunityContacts");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Sheet()->objectName(), QStringLiteral("Opportunity1"));
    EXPECT_EQ(tab->Sheet()->SheetRecordset(), &m_opportunity.OpportunityRecordset);
    EXPECT_EQ(tab->Grid1()->GridRecordset(), &m_contacts.ContactRecordset);
    EXPECT_EQ(tab->Grid1()->GridTitles().TitleInforName, QStringLiteral("OpportunityContact"));
    EXPECT_EQ(m_contacts.State, 1);
    // Without the own-opportunity create right the sheet neither adds nor copies; links are removed.
    EXPECT_FALSE(tab->Sheet()->EditAddNew());
    EXPECT_FALSE(tab->Sheet()->EditCopy());
    EXPECT_TRUE(tab->Grid1()->EditDelete());
    EXPECT_EQ(surnames(m_contacts.ContactRecordset), QStringList{QStringLiteral("Smith")});
    grab(*tab, QStringLiteral("opportunity-contacts-tab") + suffix());

    // New never makes a row of its own: the picker offers the contacts of the opportunity's account.
    popups::FrmPopAdd* picker = pressNew(*tab);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(m_contacts.ContactRecordset.Rows(), 1);
    ClsRecordset* offered = picker->Grid1()->GridRecordset();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(surnames(*offered), (QStringList{QStringLiteral("Jones"), QStringLiteral("Smith")}));
    EXPECT_EQ(picker->windowTitle().isEmpty(), false);
    // Jones added and saved: the link is stored.
    for (qint32 row = 1; row <= offered->Rows(); ++row) {
        if (RecordController::valueOf(*offered, QStringLiteral("F_SURNAME"), row).displayText() == QLatin1String("Jones"))
            offered->setAbsolutePosition(row);
    }
    ASSERT_EQ(picker->AddRecord(), 0);
    closePopups();
    EXPECT_EQ(RecordController::valueOf(m_contacts.ContactRecordset, QStringLiteral("F_CNTCTID")).displayText(),
              QStringLiteral("c2"));
    EXPECT_EQ(RecordController::valueOf(m_contacts.ContactRecordset, QStringLiteral("ACL_UID")).displayText(),
              QString::number(kRunner));
    ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_OPPID = '%1'").arg(m_pumps)),
              QStringLiteral("2"));

    // Without the own-contact create right the picker has no New and the grid no Copy.
    m_rights.denied << QStringLiteral("3,1,2");
    tab->Form_Unload();
    tab = load("FrmOpportunityContacts");
    EXPECT_FALSE(tab->Grid1()->EditCopy());
    picker = pressNew(*tab);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->metaObject()->className(), QByteArray("qv::popups::FrmPopAdd"));
    EXPECT_FALSE(picker->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("New"))).ok());
    closePopups();

    // The e-mail column hands the cell's address to the mail program.
    if (GetParam() == text::Language::English) {
        MailStub mail;
        m_contacts.ContactRecordset.setAbsolutePosition(1);
        const QString address =
            RecordController::valueOf(m_contacts.ContactRecordset, QStringLiteral("F_EMAIL")).displayText();
        bool cancel = false;
        tab->Jump(QStringLiteral("F_EMAIL"), Variant::fromString(QStringLiteral("Email")), cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(mail.arguments(), QStringLiteral("mailto:") + address + u'\n');
    }
    tab->Form_Unload();
    EXPECT_EQ(m_contacts.State, 0);
    EXPECT_EQ(m_opportunity.IDValue.displayText(), m_pumps);
}

TEST_P(OpportunityTabsTest, TheOrganisationTabChartsTheLinkedContactsUnderTheirManagers)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c2')").arg(m_pumps)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_MANAGERID = 'c1' WHERE F_CNTCTID = 'c2'")));
    auto tab = load("FrmOpportunityOrganization");
    ASSERT_NE(tab, nullptr);
    charts::Organization* chart = tab->Organization1();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ChartRecordset(), &m_contacts.ContactRecordset);
    EXPECT_EQ(chart->F_LevelOfInfluence(), QStringLiteral("INFLUENCE_DESCRIPT"));
    EXPECT_EQ(tab->Grid1()->GridTitles().TitleInforName, QStringLiteral("OpportunityOrganization"));
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(tab->Grid1()->isVisible());
    EXPECT_EQ(chart->layout().boxes.size(), 2U);
    grab(*tab, QStringLiteral("opportunity-organization-tab") + suffix());
    chart->chooseZoom(0);
    QApplication::processEvents();
    EXPECT_EQ(chart->ZoomPercent(), 0);
    grab(*tab, QStringLiteral("opportunity-organization-thumbnail") + suffix());

    // A clicked name goes to the contact.
    bool cancel = false;
    emit chart->Jump(QStringLiteral("F_CNTCTID"), Variant::fromString(QStringLiteral("c1")), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_CNTCTID=c1")});

    // The picker offers every contact the user may pick, not only the account's: its first list
    // shows them at once, as every picker's, and the next one too.
    popups::FrmPopAdd* picker = pressNew(*tab);
    ASSERT_NE(picker, nullptr);
    ClsRecordset* offered = picker->Grid1()->GridRecordset();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->Rows(), 3);
    ASSERT_FALSE(offered->RefreshDataSource());
    EXPECT_EQ(surnames(*offered),
              (QStringList{QStringLiteral("Carter"), QStringLiteral("Jones"), QStringLiteral("Smith")}));
    closePopups();

    // To the grid and back; back is refused while the grid's row cannot be saved.
    emit chart->SwitchCommand();
    EXPECT_TRUE(tab->Grid1()->isVisible());
    EXPECT_FALSE(chart->isVisible());
    ASSERT_TRUE(m_host.fixture().refuseWrites(QStringLiteral("frozen"), QStringLiteral("TBLOPPVSCNTCT"),
                                              QStringLiteral("UPDATE"), QStringLiteral("links are frozen"))
                    .ok());
    ASSERT_FALSE(m_contacts.ContactRecordset.Modify(QStringLiteral("CONTACT_ROLE"), Variant::fromString(QStringLiteral("X"))));
    tab->SwitchCommand();
    EXPECT_TRUE(tab->Grid1()->isVisible());
    EXPECT_FALSE(chart->isVisible());
    ASSERT_FALSE(m_contacts.ContactRecordset.UndoRecord());
    tab->SwitchCommand();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->geometry(), tab->Grid1()->geometry());

    // Managers in a loop: the chart says so, the grid still lists both.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_MANAGERID = 'c2' WHERE F_CNTCTID = 'c1'")));
    m_boxes->clear();
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    QApplication::processEvents();
    bool told = false;
    for (const auto& record : m_boxes->records())
        told = told || record.request.text.contains(charts::chartText(711));
    EXPECT_TRUE(told);
    EXPECT_EQ(surnames(m_contacts.ContactRecordset), (QStringList{QStringLiteral("Jones"), QStringLiteral("Smith")}));
    tab->Form_Unload();
    EXPECT_EQ(chart->ChartRecordset(), nullptr);
    EXPECT_EQ(m_contacts.State, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, OpportunityTabsTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::opportunities::test
