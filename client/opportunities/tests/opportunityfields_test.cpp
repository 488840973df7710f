// The opportunity field editors against a running data server: which buttons open nothing (without
// a record, in query mode, without a method or an account), typed methods, stages, lead sources,
// currencies and accounts resolved or a pop-up handed back, the forecast currency kept once a
// revenue was entered, cleared fields emptied, and the sales-team pop-up of a new opportunity
// showing the user's forecast.
#include "opportunitiesfixture.h"

#include "clsaccount.h"
#include "clsaddress.h"
#include "clssalesteam.h"
#include "currencysheethook.h"

#include "frmpopcurrency.h"
#include "frmpoplistid.h"
#include "frmpoppick.h"
#include "frmpoppicknew.h"
#include "mdlprocessform.h"
#include "pickercontrollers.h"
#include "popupregistration.h"
#include "screenports.h"

#include <QApplication>

namespace qv::opportunities::test {
namespace {

class AllowRights : public screens::ScreenRights {
public:
    bool LoadFromDB(qint32&, QString&) override { return true; }
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32>) override
    {
        return !denied.contains(QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation));
    }
    QStringList denied;
};

class OpportunityFieldsTest : public OpportunitiesTest {
protected:
    void SetUp() override
    {
        OpportunitiesTest::SetUp();
        if (HasFatalFailure())
            return;
        installPopups(m_address, m_team);
        popups::setPopupRights(&m_rights);
        popups::setPickerController(popups::PickerGroup::Account, &m_accountPicker);
        accounts::ClsAddress::setCallingRecord(1, &m_opportunity.OpportunityRecordset);
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE = 'Customer' WHERE F_ACCID = '%1'").arg(m_acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ADDRCITY, F_ISPRIMARY) "
                                           "VALUES ('ad1', '%1', '1 Main St', 'Springfield', 1)")
                                .arg(m_acme)));
        m_usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE "
                                           "F_CURRCODE = 'EUR')")));
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
    }
    void TearDown() override
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        accounts::ClsAddress::setCallingRecord(1, nullptr);
        popups::setPickerController(popups::PickerGroup::Account, nullptr);
        popups::setPopupRights(nullptr);
        uninstallPopups();
        OpportunitiesTest::TearDown();
    }
    // Types text into field: the form handed back, or none.
    QWidget* type(const char* name, const QString& text)
    {
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_opportunity.TextEvents(nullptr, QLatin1String(name), text, rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel) << name;
        EXPECT_EQ(user.Handled, frm != nullptr) << name;
        return frm;
    }
    // The class of the pop-up the field's button opened, or empty.
    QString opened(const char* name)
    {
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_opportunity.ButtonEvents(QLatin1String(name), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        const QString kind = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        for (QWidget* form : pops)
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        return kind.section(QStringLiteral("::"), -1);
    }

    AllowRights m_rights;
    accounts::ClsAccount m_accountPicker;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    QString m_acme;
    QString m_usd;
};

TEST_F(OpportunityFieldsTest, ButtonsOpenNothingWithoutARecordAMethodOrAnAccountAndSomeNotInQueryMode)
{
    const struct {
        const char* field;
        const char* edit;  // a new record without method or account
        const char* query; // in query mode
    } cases[] = {
        {"SSTAGE_NAME", "", ""},
        {"ADDR_DETAIL", "", ""},
        {"PRIM_LOGINNAME", "FrmPopNewDelete", ""},
        {"SMETHOD_NAME", "FrmPopListID", "FrmPopListID"},
        {"CURR_CODE", "FrmPopPick", "FrmPopPick"},
        {"ACC_SNAME", "FrmPopPickNew", "FrmPopPickNew"},
        {"F_OPPCLSDATE", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_OPPNAME", "", ""},
    };
    set("F_SMETHODIDX", Variant::null());
    for (const auto& c : cases) {
        EXPECT_EQ(opened(c.field), QLatin1String(c.edit)) << c.field;
    }
    set("F_SMETHODIDX", Variant::fromLong(1));
    EXPECT_EQ(opened("SSTAGE_NAME"), QStringLiteral("FrmPopListID"));
    set("F_ACCID", Variant::fromString(m_acme));
    EXPECT_EQ(opened("ADDR_DETAIL"), QStringLiteral("FrmPopNewDelete"));

    ASSERT_FALSE(m_opportunity.OpportunityRecordset.UndoRecord());
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    for (const auto& c : cases) {
        EXPECT_EQ(opened(c.field), QLatin1String(c.query)) << c.field;
    }
    // Typed text in query mode is a criterion: nothing is looked up or written.
    EXPECT_EQ(type("CURR_CODE", QStringLiteral("USD")), nullptr);
    EXPECT_EQ(RecordController::fieldOf(m_opportunity.OpportunityRecordset, QStringLiteral("F_OPPCURRIDX"))->QueryValue,
              QString());

    // Without a record (an account's list with no account to follow) nothing opens at all.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.CancelQuery());
    ASSERT_EQ(m_opportunity.MyOpenRecordset(5), 0);
    ASSERT_EQ(m_opportunity.OpportunityRecordset.EditStatus(), Enum_EditStatus::E_Nothing);
    for (const auto& c : cases) {
        EXPECT_EQ(opened(c.field), QString()) << c.field;
    }
}

TEST_F(OpportunityFieldsTest, ATypedMethodClearsTheStageAndAStageNeedsAMethod)
{
    EXPECT_EQ(type("SSTAGE_NAME", QStringLiteral("Propose")), nullptr);
    EXPECT_EQ(field("F_SSTAGEIDX"), QStringLiteral("12"));
    set("SMETHOD_NAME", Variant::fromString(QStringLiteral("quick sale")));
    EXPECT_EQ(type("SMETHOD_NAME", QStringLiteral("quick sale")), nullptr);
    EXPECT_EQ(field("F_SMETHODIDX"), QStringLiteral("2"));
    EXPECT_EQ(field("SMETHOD_NAME"), QStringLiteral("quick sale"));
    EXPECT_TRUE(isNull("F_SSTAGEIDX"));
    EXPECT_TRUE(isNull("SSTAGE_NAME"));
    // A stage of another method is not found: the stage list comes back, starting at the text.
    auto* list = qobject_cast<popups::FrmPopListID*>(type("SSTAGE_NAME", QStringLiteral("Propose")));
    EXPECT_NE(list, nullptr);
    // No method: the typed stage goes.
    set("SSTAGE_NAME", Variant::fromString(QStringLiteral("Close")));
    EXPECT_EQ(type("SMETHOD_NAME", QString()), nullptr);
    EXPECT_TRUE(isNull("F_SMETHODIDX"));
    set("SSTAGE_NAME", Variant::fromString(QStringLiteral("Close")));
    EXPECT_EQ(type("SSTAGE_NAME", QStringLiteral("Close")), nullptr);
    EXPECT_TRUE(isNull("SSTAGE_NAME"));
    EXPECT_TRUE(isNull("F_SSTAGEIDX"));
}

TEST_F(OpportunityFieldsTest, TypedCodesAndSourcesAreRewrittenAndTheForecastCurrencyStaysOnceARevenueIsEntered)
{
    const QString referral = scalar(QStringLiteral("SELECT F_CLUESRCIDX FROM TURCLUESRC WHERE F_CLUESRCDESCRIPT = 'Referral'"));
    EXPECT_EQ(type("CLUESRC_DESCRIPT", QStringLiteral("referral")), nullptr);
    EXPECT_EQ(field("F_CLUESRCIDX"), referral);
    EXPECT_EQ(field("CLUESRC_DESCRIPT"), QStringLiteral("Referral"));

    // No revenue: the forecast follows the opportunity's currency.
    EXPECT_EQ(type("CURR_CODE", QStringLiteral("usd")), nullptr);
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("USD"));
    EXPECT_EQ(field("F_OPPCURRIDX"), m_usd);
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));
    // With a revenue it keeps its own, for a currency and for an account alike.
    set("FORE_REVENUE", Variant::fromDouble(500));
    EXPECT_EQ(type("CURR_CODE", QStringLiteral("EUR")), nullptr);
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("EUR"));
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));
    EXPECT_EQ(field("FORE_CURR_IDX"), m_usd);
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("Acme")), nullptr);
    EXPECT_EQ(field("F_ACCID"), m_acme);
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));
    // The forecast currency alone changes only the forecast's.
    EXPECT_EQ(type("FORE_CURR_CODE", QStringLiteral("EUR")), nullptr);
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("EUR"));
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("EUR"));
    EXPECT_NE(qobject_cast<popups::FrmPopPick*>(type("FORE_CURR_CODE", QStringLiteral("XXQ"))), nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// A lead source is typed as the list shows it: by its Chinese name under a Chinese language (the
// English one then finds nothing and opens the list), by its English name otherwise; the field shows
// the name in the user's language.
TEST_F(OpportunityFieldsTest, ASourceIsFoundByTheNameInTheUsersLanguage)
{
    const QString referral = scalar(QStringLiteral("SELECT F_CLUESRCIDX FROM TURCLUESRC WHERE F_CLUESRCDESCRIPT = 'Referral'"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT F_CLUESRCCDESCRIPT FROM TURCLUESRC WHERE F_CLUESRCIDX = %1").arg(referral)),
              QStringLiteral("推荐"));
    // Every frame that names a row's source names it in Chinese too, for a Chinese client to show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLQUERYINFO WHERE F_QI_Select_Source LIKE "
                                    "'%AS CLUESRC_DESCRIPT%' AND F_QI_Select_Source NOT LIKE '%AS CLUESRC_CDESCRIPT%'")),
              QStringLiteral("0"));
    EXPECT_NE(scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLQUERYINFO WHERE F_QI_Select_Source LIKE "
                                    "'%AS CLUESRC_CDESCRIPT%'")),
              QStringLiteral("0"));
    const struct {
        text::Language language;
        QString text;
        QString shown; // empty: not found, the list is handed back
    } cases[] = {
        {text::Language::Chinese, QStringLiteral("推荐"), QStringLiteral("推荐")},
        {text::Language::Chinese, QStringLiteral("Referral"), {}},
        {text::Language::English, QStringLiteral("推荐"), {}},
        {text::Language::English, QStringLiteral("referral"), QStringLiteral("Referral")},
    };
    const std::optional<text::Language> language = text::languageOverride();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        set("F_CLUESRCIDX", Variant::null());
        set("CLUESRC_DESCRIPT", Variant::null());
        text::setLanguageOverride(c.language);
        QWidget* back = type("CLUESRC_DESCRIPT", c.text);
        text::setLanguageOverride(language);
        if (c.shown.isEmpty()) {
            EXPECT_NE(qobject_cast<popups::FrmPopListID*>(back), nullptr);
            EXPECT_TRUE(isNull("F_CLUESRCIDX"));
            if (back)
                back->close();
        } else {
            EXPECT_EQ(back, nullptr);
            EXPECT_EQ(field("F_CLUESRCIDX"), referral);
            EXPECT_EQ(field("CLUESRC_DESCRIPT"), c.shown);
        }
    }
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
}

TEST_F(OpportunityFieldsTest, AnAccountIsFoundTrimmedAndLiterallyAndClearingItKeepsTheCurrencies)
{
    const QString oneil = addAccount(QStringLiteral("O'Neil"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = %1 WHERE F_ACCID = '%2'").arg(m_usd, m_acme)));
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("O'Neil")), nullptr);
    EXPECT_EQ(field("F_ACCID"), oneil);
    EXPECT_TRUE(isNull("CURR_CODE"));

    EXPECT_EQ(type("ACC_SNAME", QStringLiteral(" Acme ")), nullptr);
    const char* columns[] = {"F_ACCID", "F_OPPADDRID", "ADDR_DETAIL", "ADDR_CITY", "ACC_TYPE", "CURR_CODE", "FORE_CURR_CODE"};
    QStringList written;
    for (const char* c : columns)
        written << field(c);
    EXPECT_EQ(written.join(u'|'), m_acme + QStringLiteral("|ad1|1 Main St|Springfield|Customer|USD|USD"));

    EXPECT_EQ(type("ACC_SNAME", QString()), nullptr);
    for (const char* c : {"F_ACCID", "F_OPPADDRID", "ADDR_DETAIL", "ADDR_CITY", "ACC_TYPE"})
        EXPECT_TRUE(isNull(c)) << c;
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("USD"));
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));

    // Not found: the pick-or-new picker makes no account before its New, which starts one with
    // the text as typed; without the right to create accounts the plain picker comes back.
    auto* pickNew = qobject_cast<popups::FrmPopPickNew*>(type("ACC_SNAME", QStringLiteral(" Newco ")));
    ASSERT_NE(pickNew, nullptr);
    pickNew->show();
    QApplication::processEvents();
    EXPECT_NE(m_accountPicker.AccountRecordset.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME LIKE '%Newco%'")), QStringLiteral("0"));
    static_cast<grid::GridListener*>(pickNew)->UserCommand(QStringLiteral("New"));
    EXPECT_EQ(RecordController::valueOf(m_accountPicker.AccountRecordset, QStringLiteral("F_ACCSNAME")).displayText(),
              QStringLiteral(" Newco "));
    // Picked, the new account is stored with the name as typed and the own company's currency.
    EXPECT_EQ(pickNew->PickNew(), 0) << shown.join(u'\n').toStdString();
    const QString made = field("F_ACCID");
    ASSERT_FALSE(made.isEmpty());
    EXPECT_NE(made, m_acme);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCSNAME || '|' || F_ACCCURRIDX FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(made)),
              QStringLiteral(" Newco |") + QString::number(m_dc->SelfCurrencyIndex));
    EXPECT_EQ(field("ACC_SNAME"), QStringLiteral(" Newco "));
    pickNew->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    m_rights.denied << QStringLiteral("2,1,2");
    QWidget* frm = type("ACC_SNAME", QStringLiteral("Newco"));
    EXPECT_NE(qobject_cast<popups::FrmPopPick*>(frm), nullptr);
    EXPECT_EQ(qobject_cast<popups::FrmPopPickNew*>(frm), nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(OpportunityFieldsTest, ANewOpportunitysSalesTeamShowsTheUsersForecastInHisRow)
{
    set("FORE_PROBABILITY", Variant::fromLong(40));
    set("FORE_REVENUE", Variant::fromDouble(800));
    EXPECT_EQ(opened("PRIM_LOGINNAME"), QStringLiteral("FrmPopNewDelete"));
    ClsRecordset& team = m_opportunity.SalesTeamRecordset;
    ASSERT_EQ(team.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(team, QStringLiteral("F_UID"), 1).displayText(), QString::number(kRunner));
    EXPECT_EQ(RecordController::valueOf(team, QStringLiteral("F_OFCPRBBLT"), 1).displayText(), QStringLiteral("40"));
    EXPECT_EQ(RecordController::valueOf(team, QStringLiteral("F_OFCREVENUE"), 1).displayText(), QStringLiteral("800"));
    EXPECT_EQ(RecordController::valueOf(team, QStringLiteral("CURR_SIGN"), 1).displayText(), field("FORE_CURR_SIGN"));
}

// The revenue editor reads its titles from the client's own definitions: amount, forecast currency
// (with the button that picks another) and rate, without a message.
TEST_F(OpportunityFieldsTest, TheRevenueEditorShowsTheAmountTheCurrencyAndTheRate)
{
    client::installCurrencySheet();
    controls::Rect rect{1500, 1500, 4500, 1800};
    m_opportunity.ButtonEvents(QStringLiteral("FORE_REVENUE"), rect, nullptr);
    QApplication::processEvents();
    const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    auto* editor = qobject_cast<popups::FrmPopCurrency*>(pops.first());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->sheet(), nullptr);
    QStringList shownFields;
    for (QWidget* child : editor->sheet()->widget()->findChildren<QWidget*>()) {
        const QString tag = child->property("Tag").toString();
        if (!tag.isEmpty() && !shownFields.contains(tag))
            shownFields << tag;
    }
    EXPECT_EQ(shownFields, (QStringList{QStringLiteral("FORE_REVENUE"), QStringLiteral("FORE_CURR_CODE"),
                                        QStringLiteral("FORE_CURR_EXRATE")}));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

} // namespace
} // namespace qv::opportunities::test
