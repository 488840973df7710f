// The own company screen over stand-in sessions: its rights, titles and captions in both languages,
// the layout, the save as a table of edits and the statements they send, the refusals that keep
// the record in edit and the screen open, the read when the view answers nothing, and the address
// button.
#include "companytestsupport.h"

#include "frmmycompany.h"
#include "frmpickaddress.h"

#include "admintexts.h"
#include "clsrecordset.h"
#include "clssheetstitles.h"
#include "frmglobalmain.h"
#include "language.h"
#include "recordsheet.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <gtest/gtest.h>

namespace qv::manager::company {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using testing::BoxRecorder;
using testing::CompanyData;
using testing::kSelectSelf;

// Exercises the own-company screen inside a main window, with CompanyData answering its reads and
// logging its writes, so that tests can compare the exact statements sent. open() builds session
// and main window for a set of rights and rows; screen() then builds the screen, which reads the
// view at once, so the reply must be in place before it. Tests edit through rs(), save, and check
// the log, the boxes caught by BoxRecorder and the record's edit state. Replies can be swapped
// through m_data between two reads to play a change on the server.
const QString kUpdatePrefix = QStringLiteral("Update TBLACCOUNT | ");

class FrmMyCompanyTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override
    {
        // The screen goes first because it was built from parts of the main window. The factory
        // entry is taken out after every test, as it is kept outside the fixture and would still
        // be there for the next one.
        m_screen.reset();
        m_main.reset();
        ScreenFactories::remove(QStringLiteral("frmMyCompany"));
        text::setLanguageOverride(std::nullopt);
    }

    // A main window over a user with these own-company operations, the view answering rows.
    void open(const QSet<qint32>& allowed = {1, 2, 4, 8}, std::optional<Recordset> self = testing::ownCompany())
    {
        m_screen.reset();
        m_main.reset();
        auto data = std::make_unique<CompanyData>(m_log);
        data->rights->allowed = allowed;
        // Without rows the statement gets no entry in reads, and the read is answered with -1.
        if (self)
            data->reads[kSelectSelf] = *self;
        // The pointer is taken while data still owns the object; after the move below m_data is
        // good only until the main window goes or open() runs again.
        m_data = data.get();
        ManagerSession session;
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<manager::testing::FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
    }
    frmMyCompany& screen()
    {
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmMyCompany>(context);
        return *m_screen;
    }
    // rs() and value() need a screen() call first, since open() leaves m_screen null.
    datasource::ClsRecordset& rs() { return *m_screen->rsMyCompany(); }
    QString value(const char* field) { return rs().Item(QString::fromLatin1(field))->GetValue(0).displayText(); }
    // What is left after the prefix is the set list, the source and the condition with bars
    // between them; the source is empty for the company's saves.
    QStringList updates() const
    {
        QStringList out;
        for (const QString& line : m_log)
            if (line.startsWith(kUpdatePrefix))
                out << line.mid(kUpdatePrefix.size());
        return out;
    }

    QStringList m_log;
    CompanyData* m_data = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmMyCompany> m_screen;
};

TEST_F(FrmMyCompanyTest, TheUpdateRightAloneMakesTheRecordEditable)
{
    struct Case {
        QSet<qint32> allowed;
        bool editable;
    };
    // The rows {1, 2, 8} and {1, 4} settle it: the three other rights together leave the record
    // closed, and 4 beside the select right is enough.
    const Case cases[] = {{{1}, false}, {{1, 2, 8}, false}, {{1, 4}, true}, {{1, 2, 4, 8}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editable);
        open(c.allowed);
        BoxRecorder boxes;
        frmMyCompany& s = screen();
        EXPECT_EQ(s.sheetMyCompany()->EditModify(), c.editable);
        EXPECT_FALSE(s.sheetMyCompany()->EditAddNew());
        EXPECT_FALSE(s.sheetMyCompany()->EditCopy());
        EXPECT_FALSE(s.sheetMyCompany()->EditDelete());
        EXPECT_EQ(value("F_ACCSNAME"), QStringLiteral("Acme"));
        EXPECT_EQ(s.myCompanyID(), testing::kOwner);
        m_log.clear();
        // A typed change is taken only with the right; without it nothing reaches the server.
        const bool refused = rs().Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("777")));
        // Modify() answers true for a refusal, hence the turned comparison. SaveMyCompanySheet()
        // is called in both cases and must find nothing to send when the edit was not taken.
        EXPECT_EQ(refused, !c.editable);
        (void)s.SaveMyCompanySheet();
        EXPECT_EQ(updates().size(), c.editable ? 1 : 0);
    }
}

TEST_F(FrmMyCompanyTest, TheSelectRightOpensTheScreenFromItsItem)
{
    // The main window makes this screen itself, so its factory has to be registered before the
    // item is selected; m_screen stays null and the test works on the active form.
    registerCompanyScreen();
    open({1});
    // Set to values other than 0, so that finding 0 afterwards proves that the opening has reset
    // them.
    m_main->navigation().g_CurrentUserID = 12;
    m_main->navigation().g_CurrentRoleMask = 4;
    EXPECT_FALSE(m_main->columns().selectColumnbar(QStringLiteral("MyCompanyManage"), QStringLiteral("lstMyCompany")));
    ASSERT_TRUE(m_main->ActiveForm());
    EXPECT_EQ(m_main->ActiveForm()->objectName(), QStringLiteral("frmMyCompany"));
    auto* opened = qobject_cast<frmMyCompany*>(m_main->ActiveForm());
    ASSERT_TRUE(opened != nullptr);
    EXPECT_FALSE(opened->sheetMyCompany()->EditModify());
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 0);
    EXPECT_EQ(m_main->navigation().g_CurrentRoleMask, 0);
    EXPECT_EQ(opened->sheetMyCompany()->property("sheetKind").toString(), QStringLiteral("CompanyAccount"));
}

TEST_F(FrmMyCompanyTest, TitlesCaptionAndFontsInBothLanguages)
{
    struct Case {
        text::Language language;
        QString caption;
        QString font;
        int captionSize;
        float size;
        QStringList names;
    };
    const Case cases[] = {
        {text::Language::English, QStringLiteral("Company Information"), QStringLiteral("MS Sans Serif"), 10, 8,
         {QStringLiteral("Company Short Name"), QStringLiteral("Company Name"), QStringLiteral("Description"),
          QStringLiteral("Tax NO"), QStringLiteral("Bank Name"), QStringLiteral("Bank Account"), QStringLiteral("Currency"),
          QStringLiteral("Main Phone Number"), QStringLiteral("Main Fax Number"), QStringLiteral("Company Address"),
          QStringLiteral("URL"), QStringLiteral("Created By"), QStringLiteral("Created"), QStringLiteral("Last Update By"),
          QStringLiteral("Last Updated"), QStringLiteral("Updates")}},
        {text::Language::Chinese, QStringLiteral("公司信息"), QStringLiteral("宋体"), 11, 9,
         {QStringLiteral("公司简称"), QStringLiteral("公司名称"), QStringLiteral("简述"), QStringLiteral("税号"),
          QStringLiteral("开户银行"), QStringLiteral("开户银行帐号"), QStringLiteral("货币"), QStringLiteral("电话号码"),
          QStringLiteral("传真号码"), QStringLiteral("公司地址"), QStringLiteral("网址"), QStringLiteral("创建人"),
          QStringLiteral("创建时间"), QStringLiteral("最近更新人"), QStringLiteral("最近更新时间"), QStringLiteral("更新次数")}},
    };
    // In the order of the titles and parallel to names in each case. The first two are easily
    // swapped: F_ACCSNAME carries the title Company Name, while F_ACCNAME is the Company Short
    // Name.
    const QStringList fields = {QStringLiteral("F_ACCNAME"),     QStringLiteral("F_ACCSNAME"),       QStringLiteral("F_ACCDESCRIPT"),
                                QStringLiteral("F_TAXNO"),       QStringLiteral("F_BANKNAME"),       QStringLiteral("F_BANKNO"),
                                QStringLiteral("CURR_CODE"),     QStringLiteral("F_ACCTEL"),         QStringLiteral("F_ACCFAX"),
                                QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("F_ACCURL"),         QStringLiteral("CREATOR_LOGINNAME"),
                                QStringLiteral("F_CREATTIME"),   QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("F_MRMTIME"),
                                QStringLiteral("F_MDFCOUNT")};
    const QStringList buttons = {QStringLiteral("CURR_CODE"), QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"),
                                 QStringLiteral("M_ADDR_DETAIL")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.toStdString());
        text::setLanguageOverride(c.language);
        open();
        frmMyCompany& s = screen();
        sheets::RecordSheet* sheet = s.sheetMyCompany();
        EXPECT_EQ(sheet->objectName(), QStringLiteral("sheetMyCompany"));
        EXPECT_EQ(sheet->Caption(), c.caption);
        EXPECT_EQ(sheet->CaptionFont().family(), c.font);
        EXPECT_EQ(sheet->CaptionFont().pointSize(), c.captionSize);
        EXPECT_EQ(sheet->FontName(), c.font);
        EXPECT_EQ(sheet->FontSize(), c.size);
        auto& titles = sheet->SheetTitles();
        ASSERT_EQ(titles.Count(), 16);
        // Titles count from 1 and the lists from 0, so title 10 is checked against fields[9],
        // M_ADDR_DETAIL.
        for (qint32 i = 1; i <= titles.Count(); ++i) {
            const auto title = titles.Item(Variant::fromLong(i));
            ASSERT_TRUE(title != nullptr);
            EXPECT_EQ(title->Name, fields[i - 1]);
            EXPECT_EQ(title->DisplayName, c.names[i - 1]);
            EXPECT_EQ(title->DisplayCommand, buttons.contains(fields[i - 1])) << title->Name.toStdString();
        }
        // The currency index is a field without a title; the read-only fields take no typing.
        EXPECT_TRUE(rs().Item(QStringLiteral("F_ACCCURRIDX"))->Edit);
        for (const char* readOnly : {"CURR_CODE", "M_ADDR_DETAIL", "CREATOR_LOGINNAME", "F_CREATTIME", "MRMPSN_LOGINNAME",
                                     "F_MRMTIME", "F_MDFCOUNT"})
            EXPECT_FALSE(rs().Item(QString::fromLatin1(readOnly))->Edit) << readOnly;
    }
}

TEST_F(FrmMyCompanyTest, ASmallScreenKeepsItsLayout)
{
    open();
    frmMyCompany& s = screen();
    // A widget that is not shown does not get its resize event at once, so the event is sent by
    // hand; the old size is read before resize() changes it.
    const auto resize = [&](int w, int h) {
        const QSize old = s.size();
        s.resize(w, h);
        QResizeEvent event(QSize(w, h), old);
        QCoreApplication::sendEvent(&s, &event);
    };
    resize(615, 415);
    EXPECT_EQ(s.sheetMyCompany()->geometry(), QRect(5, 5, 605, 405));
    // With either side at 50 or below, the sheet keeps the geometry of the last larger size. The
    // border is 5 on every side, so 615 by 415 leaves 605 by 405, and 51 by 51, just over the
    // limit, leaves 41 by 41.
    for (const QSize small : {QSize(50, 300), QSize(300, 50), QSize(40, 40)}) {
        resize(small.width(), small.height());
        EXPECT_EQ(s.sheetMyCompany()->geometry(), QRect(5, 5, 605, 405));
    }
    resize(51, 51);
    EXPECT_EQ(s.sheetMyCompany()->geometry(), QRect(5, 5, 41, 41));
}

TEST_F(FrmMyCompanyTest, SavesAsATable)
{
    const QString rest = QStringLiteral(" | F_ACCID='OWN-1'");
    struct Case {
        const char* name;
        // Each edit is typed through Modify(), which turns an empty text into Null, so the cleared
        // short name is saved as NULL. The tax number held is only a marker: it is typed like the
        // others and then replaced in the field by an empty text, saved as ''.
        std::vector<std::pair<QString, Variant>> edits;
        QString setList; // empty: nothing written
    };
    const Case cases[] = {
        {"a company name with a quote",
         {{QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("O'Neil Ltd"))}},
         QStringLiteral("F_ACCSNAME='O''Neil Ltd', F_ACCNAME='AC', F_ACCDESCRIPT=NULL, F_TAXNO=NULL, F_BANKNAME=NULL, "
                        "F_BANKNO=NULL, F_ACCURL=NULL, F_ACCTEL='555-1', F_ACCFAX=NULL")},
        {"a cleared short name and an empty tax number",
         {{QStringLiteral("F_ACCNAME"), Variant::fromString(QString())}, {QStringLiteral("F_TAXNO"), Variant::fromString(QStringLiteral("held"))}},
         QStringLiteral("F_ACCSNAME='Acme', F_ACCNAME=NULL, F_ACCDESCRIPT=NULL, F_TAXNO='', F_BANKNAME=NULL, "
                        "F_BANKNO=NULL, F_ACCURL=NULL, F_ACCTEL='555-1', F_ACCFAX=NULL")},
        {"phone and tax number",
         {{QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("010-8888"))},
          {QStringLiteral("F_TAXNO"), Variant::fromString(QStringLiteral("TX-9"))}},
         QStringLiteral("F_ACCSNAME='Acme', F_ACCNAME='AC', F_ACCDESCRIPT=NULL, F_TAXNO='TX-9', F_BANKNAME=NULL, "
                        "F_BANKNO=NULL, F_ACCURL=NULL, F_ACCTEL='010-8888', F_ACCFAX=NULL")},
        {"no edit", {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        BoxRecorder boxes;
        frmMyCompany& s = screen();
        for (const auto& [field, v] : c.edits)
            ASSERT_FALSE(rs().Modify(field, v)) << field.toStdString();
        // A text the row holds empty (typed, a cleared field is Null) is written as two quotes.
        if (value("F_TAXNO") == u"held")
            (void)rs().Item(QStringLiteral("F_TAXNO"))->SetValue(Variant::fromString(QString()), 0);
        // Swapped after the edit and before the save, so that a read following the save finds the
        // raised count 4.
        m_data->reads[kSelectSelf] = testing::ownCompany(QStringLiteral("Acme"), QStringLiteral("4"));
        // Drops the reads made while opening. The case without an edit then asks for an empty log,
        // meaning that its save does not even read.
        m_log.clear();
        EXPECT_FALSE(s.SaveMyCompanySheet());
        if (c.setList.isEmpty()) {
            EXPECT_TRUE(updates().isEmpty());
            EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u';').toStdString();
        } else {
            EXPECT_EQ(updates(), QStringList{c.setList + QStringLiteral(" | ") + rest});
            EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);
        }
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST_F(FrmMyCompanyTest, TheStampsOfTheServerAreShownAfterASave)
{
    open();
    frmMyCompany& s = screen();
    EXPECT_EQ(value("F_MDFCOUNT"), QStringLiteral("3"));
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("1"))));
    // This reply has no F_ACCTEL, so the column is Null in it; the typed 1 checked last shows that
    // the Null does not wipe the record's value.
    m_data->reads[kSelectSelf] = testing::companyRows({{{QStringLiteral("F_ACCID"), testing::kOwner},
                                                         {QStringLiteral("F_ACCSNAME"), QStringLiteral("Acme")},
                                                         {QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("root")},
                                                         {QStringLiteral("F_MRMTIME"), QStringLiteral("2026-12-19 20:01:02")},
                                                         {QStringLiteral("F_MDFCOUNT"), QStringLiteral("4")},
                                                         {QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("setup")}}});
    EXPECT_FALSE(s.SaveMyCompanySheet());
    EXPECT_EQ(value("MRMPSN_LOGINNAME"), QStringLiteral("root"));
    EXPECT_EQ(value("F_MDFCOUNT"), QStringLiteral("4"));
    EXPECT_EQ(value("CREATOR_LOGINNAME"), QStringLiteral("setup"));
    EXPECT_FALSE(rs().Item(QStringLiteral("F_MRMTIME"))->GetValue(0).isMissing());
    // A stamp the view leaves empty keeps what the record showed.
    EXPECT_EQ(value("F_ACCTEL"), QStringLiteral("1"));
}

// F_ACCSNAME is emptied, so the save stops with its own box before any statement is sent and
// answers true, its sign for failure. The record stays in edit, and typing a name is enough to let
// the same screen close.
TEST_F(FrmMyCompanyTest, NoCompanyNameIsRefusedAndKeepsTheScreenOpen)
{
    open();
    BoxRecorder boxes;
    frmMyCompany& s = screen();
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QString())));
    m_log.clear();
    EXPECT_TRUE(s.SaveMyCompanySheet());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactMyCompany"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("Company name can't be null !"));
    EXPECT_TRUE(testing::writesOf(m_log).isEmpty());
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);

    // Neither the screen nor the main window closes while the record cannot be saved.
    m_main->navigation().g_UnloadCancelled = false;
    // close() tries the save again; its failure keeps the window open and sets g_UnloadCancelled,
    // which was put to false just before so that the change can only come from here.
    EXPECT_FALSE(s.close());
    EXPECT_TRUE(m_main->navigation().g_UnloadCancelled);
    EXPECT_TRUE(testing::writesOf(m_log).isEmpty());

    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme 2"))));
    EXPECT_TRUE(s.close());
    EXPECT_FALSE(m_main->navigation().g_UnloadCancelled);
    // The log was last cleared before the first refusal, so this single update is the one sent by
    // the successful close.
    EXPECT_EQ(updates().size(), 1);
}

TEST_F(FrmMyCompanyTest, AServerRefusalKeepsTheRecordInEdit)
{
    open();
    BoxRecorder boxes;
    frmMyCompany& s = screen();
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("9"))));
    // One failure is planned, so the update is sent and logged but answered with -1; the box then
    // shows the session's error, and the typed phone stays in the record for another try.
    m_data->failNext(QStringLiteral("Update"));
    EXPECT_TRUE(s.SaveMyCompanySheet());
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("DataCenter.Update"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused Update"));
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(value("F_ACCTEL"), QStringLiteral("9"));
}

TEST_F(FrmMyCompanyTest, AnEmptyViewIsReportedAtLoadAndAtRefresh)
{
    // A row without F_ACCID is treated as no company at all: the recordset ends up with no rows,
    // and each read, the one at load and the one at refresh, shows exactly one box.
    struct Case {
        const char* name;
        Recordset rows;
    };
    const Case cases[] = {
        {"no row", testing::companyRows({})},
        {"a row without a key", testing::companyRows({{{QStringLiteral("F_ACCSNAME"), QStringLiteral("Acme")}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open({1, 4}, c.rows);
        BoxRecorder boxes;
        frmMyCompany& s = screen();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("QueryMyCompanyRS"));
        EXPECT_EQ(boxes.shown[0].titleLine, QStringLiteral("Error1"));
        EXPECT_EQ(boxes.shown[0].description, QStringLiteral("Can't find the information of my company!"));
        EXPECT_EQ(rs().Rows(), 0);
        EXPECT_TRUE(s.myCompanyID().isEmpty());
        boxes.shown.clear();
        (void)rs().RefreshDataSource();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("QueryMyCompanyRS"));
    }
    // A company that disappears between two reads keeps the key of the last good one.
    open();
    BoxRecorder boxes;
    frmMyCompany& s = screen();
    // The key read at load is OWN-1. The refresh finds no row and reports it once, yet the key
    // stays, whereas a first read without a company leaves it empty.
    m_data->reads[kSelectSelf] = testing::companyRows({});
    (void)rs().RefreshDataSource();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(s.myCompanyID(), testing::kOwner);
}

TEST_F(FrmMyCompanyTest, TheAddressButtonOpensThePickerForTheOwnCompany)
{
    open();
    frmMyCompany& s = screen();
    int shown = 0;
    s.setPickerRunner([&](frmPickAddress& picker) {
        ++shown;
        EXPECT_EQ(picker.m_OwnerAccountID, testing::kOwner);
        EXPECT_EQ(picker.rsParent, s.rsMyCompany());
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pick Address"));
    });
    auto& listener = static_cast<sheets::SheetListener&>(s);
    controls::Rect pressed{};
    // Three other button names and the address name in small letters open nothing, so the name is
    // compared with its letter case.
    for (const char* other : {"CURR_CODE", "F_ACCTEL", "F_ACCFAX", "m_addr_detail"})
        listener.Button(QString::fromLatin1(other), pressed);
    EXPECT_EQ(shown, 0);
    listener.Button(QStringLiteral("M_ADDR_DETAIL"), pressed);
    EXPECT_EQ(shown, 1);
}

TEST_F(FrmMyCompanyTest, TheHandedBackStreetIsSavedByTheNextSave)
{
    open();
    frmMyCompany& s = screen();
    // The primary row is the second one, so the street shown afterwards must have been chosen by
    // F_ISPRIMARY and not by taking the first row. The runner calls done() with Accepted in place
    // of a user closing the dialog.
    m_data->reads[testing::kSelectAddresses] = testing::addressRows({{QStringLiteral("A1"), 0, QStringLiteral("First St")},
                                                                      {QStringLiteral("A2"), 1, QStringLiteral("Second St")}});
    s.setPickerRunner([](frmPickAddress& picker) { picker.done(QDialog::Accepted); });
    s.OpenAddressPicker();
    EXPECT_EQ(value("M_ADDR_DETAIL"), QStringLiteral("Second St"));
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);
    m_log.clear();
    EXPECT_FALSE(s.SaveMyCompanySheet());
    // The handed-back street puts the record in edit, but M_ADDR_DETAIL is not among the nine
    // columns of the set list, so the one update carries the company's own texts.
    EXPECT_EQ(updates().size(), 1);
}

} // namespace
} // namespace qv::manager::company
