// A new proposal and a new contract typed on their list screen and saved by F5 (the Records menu's
// Refresh, which saves the record before it reads the list again), as on the other record screens:
// the record is the server's afterwards, with the number the server gave it. Save Record and Ctrl+S
// store it where it stands; the type and status cells of the grids open their lists by F4; a
// contract made from an approved quotation lands on its products, and an approved contract's tabs
// are read-only from the moment they show.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"

#include "clsmenu.h"
#include "connection.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmmain.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "popuplist.h"
#include "recordcontroller.h"
#include "recordsheet.h"
#include "sftext.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "stringtable.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace qv::client::test {
namespace {

TEST(NewUserDocumentSaveTest, F5SavesANewProposalAndContract)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    QStringList saved;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        const struct {
            const char* title;
            const char* list;
            const char* nameField;
            const char* numberField;
        } kinds[] = {{"Proposals", "MyProposals", "F_PPSNAME", "F_PPSNO"}, {"Contracts", "MyContracts", "F_SCNAME", "F_SCNO"}};
        for (const auto& k : kinds) {
            const QString place = QString::fromLatin1(k.title);
            if (!navigation || !navigation->ShowChildFrm(place, QString::fromLatin1(k.list))) {
                problems << place + QStringLiteral(" did not open");
                continue;
            }
            auto* screen = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
            datasource::ClsRecordset* rows = screen ? screen->Grid1()->GridRecordset() : nullptr;
            const QString name = place + QStringLiteral(" typed");
            if (!rows || rows->NewRecord() || rows->Modify(QString::fromLatin1(k.nameField), Variant::fromString(name))) {
                problems << place + QStringLiteral(": no new record took the name");
                continue;
            }
            QAction* refresh = window.menu().actionOf(QStringLiteral("Mnu_Refresh"));
            window.SetMenuToolbarStatus();
            if (!refresh || !refresh->isEnabled()) {
                problems << place + QStringLiteral(": F5 is not enabled on the new record");
                continue;
            }
            refresh->trigger();
            QApplication::processEvents();
            rows = screen->Grid1()->GridRecordset();
            for (qint32 row = 1; rows && row <= rows->Rows(); ++row) {
                if (records::RecordController::valueOf(*rows, QLatin1String(k.nameField), row).displayText() == name)
                    saved << place + u'|'
                                 + (records::RecordController::valueOf(*rows, QLatin1String(k.numberField), row)
                                            .displayText()
                                            .isEmpty()
                                        ? QStringLiteral("no number")
                                        : QStringLiteral("numbered"));
            }
        }
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("Proposals|numbered"), QStringLiteral("Contracts|numbered")}));
    text::setLanguageOverride(std::nullopt);
}

// The sales database of the installation, opened beside the data server (its writes wait for the
// server's lock).
std::unique_ptr<db::Connection> salesDatabase(const NewUserHome& home)
{
    db::Connection::Options options;
    options.path = home.path(QStringLiteral("home/sales.db"));
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    if (!opened.ok()) {
        ADD_FAILURE() << opened.error().description.toStdString();
        return nullptr;
    }
    return std::move(opened).value();
}

// The cells of a query's rows, "a|b" per row, rows joined by ';'.
QString rowsOf(db::Connection& db, const QString& sql)
{
    auto found = db.query(sql);
    if (!found.ok())
        return QStringLiteral("error: ") + found.error().description;
    QStringList rows;
    for (int r = 0; r < found.value().recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < found.value().fieldCount(); ++c)
            cells << found.value().value(r, c).displayText();
        rows << cells.join(u'|');
    }
    return rows.join(u';');
}

datasource::ClsRecordset* listRows(shell::FrmMain& window)
{
    auto* screen = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
    return screen ? screen->Grid1()->GridRecordset() : nullptr;
}

// Stands the list on the row whose field holds value; false when none does.
bool standOn(datasource::ClsRecordset& rows, const char* field, const QString& value)
{
    for (qint32 row = 1; row <= rows.Rows(); ++row) {
        if (records::RecordController::valueOf(rows, QLatin1String(field), row).displayText() == value) {
            rows.setAbsolutePosition(row);
            return true;
        }
    }
    return false;
}

// A new proposal and a new contract, each stored three ways where it stands: the Records menu's
// Save Record, Ctrl+S from the list and F5; the database holds each row as typed, numbered by the
// server, once. No field of either sheet takes typing that is not stored.
TEST(NewUserDocumentSaveTest, SaveRecordCtrlSAndF5StoreANewProposalAndContract)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        const struct {
            const char* title;
            const char* list;
            const char* nameField;
        } kinds[] = {{"Proposals", "MyProposals", "F_PPSNAME"}, {"Contracts", "MyContracts", "F_SCNAME"}};
        const struct {
            const char* name;
            std::function<void(QWidget*)> press;
        } ways[] = {{"menu", [&window](QWidget*) { window.menu().actionOf(QStringLiteral("Mnu_SaveRecord"))->trigger(); }},
                    {"ctrl+s", [](QWidget* focus) { QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier); }},
                    {"f5", [](QWidget* focus) { QTest::keyClick(focus, Qt::Key_F5); }}};
        for (const auto& k : kinds) {
            const QString place = QString::fromLatin1(k.title);
            if (!navigation || !navigation->ShowChildFrm(place, QString::fromLatin1(k.list))) {
                problems << place + QStringLiteral(" did not open");
                continue;
            }
            // Every field the sheet lets the user type is stored, itself or as the key its name is
            // looked up by (the names picked from their lists); no typed value is dropped.
            if (datasource::ClsRecordset* rows = listRows(window)) {
                static const QStringList picked{
                    QStringLiteral("ACC_SNAME"),          QStringLiteral("OPP_NAME"),          QStringLiteral("CONTACT_SURNAME"),
                    QStringLiteral("CONTACT_GIVENNAME"),  QStringLiteral("NODE_NAME"),         QStringLiteral("PL_NAME"),
                    QStringLiteral("CURR_CODE"),          QStringLiteral("CURR_SIGN"),         QStringLiteral("PPSTYPE_DESCRIPT"),
                    QStringLiteral("PPSSTATUS_DESCRIPT"), QStringLiteral("SCTYPE_DESCRIPT"), QStringLiteral("SCSTATUS_DESCRIPT")};
                for (datasource::ClsFields* field : rows->NewEnum()) {
                    if (field->Edit && !field->SaveToDB && !picked.contains(field->Name))
                        problems << place + QStringLiteral(": ") + field->Name + QStringLiteral(" takes typing and is never stored");
                }
            }
            for (const auto& way : ways) {
                auto* screen = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
                datasource::ClsRecordset* rows = listRows(window);
                const QString name = place + u' ' + QLatin1String(way.name);
                if (!screen || !rows || rows->NewRecord() || rows->Modify(QString::fromLatin1(k.nameField), Variant::fromString(name))) {
                    problems << name + QStringLiteral(": no new record took the name");
                    continue;
                }
                screen->Grid1()->setFocus();
                window.SetMenuToolbarStatus();
                if (!window.menu().actionOf(QStringLiteral("Mnu_SaveRecord"))->isEnabled())
                    problems << name + QStringLiteral(": Save Record is not enabled on the new record");
                way.press(screen->Grid1());
                QApplication::processEvents();
                if (rows->EditStatus() != datasource::Enum_EditStatus::E_Default)
                    problems << name + QStringLiteral(": still not stored");
            }
            // A name typed over in the sheet's field, still in its editor, is stored by Ctrl+S too.
            auto* screen = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
            QLineEdit* edit = nullptr;
            for (QWidget* control : screen && screen->Sheet() ? screen->Sheet()->fieldControls() : QList<QWidget*>{}) {
                if (auto* text = qobject_cast<sheets::SFText*>(control); text && text->Tag == QLatin1String(k.nameField))
                    edit = text->singleLineBox();
            }
            if (!edit) {
                problems << place + QStringLiteral(": no name field on the sheet");
                continue;
            }
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, place + QStringLiteral(" renamed"));
            window.SetMenuToolbarStatus();
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
        }
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    };
    EXPECT_EQ(runClientProgram(hooks), 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    auto db = salesDatabase(home);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(rowsOf(*db, QStringLiteral("SELECT F_PPSNAME, F_PPSNO IS NOT NULL FROM TBLPROPOSAL ORDER BY F_PPSNAME")).toStdString(),
              "Proposals ctrl+s|1;Proposals menu|1;Proposals renamed|1");
    EXPECT_EQ(rowsOf(*db, QStringLiteral("SELECT F_SCNAME, F_SCNO IS NOT NULL FROM TBLSLCNTRCT ORDER BY F_SCNAME")).toStdString(),
              "Contracts ctrl+s|1;Contracts menu|1;Contracts renamed|1");
    text::setLanguageOverride(std::nullopt);
}

// The quotation made on My Quotes gets two lines and its approval in the database; Make Contract
// (with the contract lists open, standing on another contract) lands on the new contract's products
// with the quotation's lines. Approved, that contract's products, payments and categories show
// read-only: no New, no editable cell, the status bar saying why where rows show; its execution
// notes stay open. The type
// and status cells of the contract grid open their lists by F4, in both languages, and a pick is
// stored.
class NewUserContractTest : public testing::TestWithParam<text::Language> {};

TEST_P(NewUserContractTest, MakeContractLandsOnItsLinesWhichLockWithTheApprovalAndF4OpensTypeAndStatus)
{
    text::setLanguageOverride(GetParam());
    const bool chinese = GetParam() == text::Language::Chinese;
    const NewUserHome home;
    ASSERT_TRUE(home.ok());
    QStringList problems;
    QString landed;
    QString lockedTabs;
    QString f4Lists;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        const auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        auto* navigation = window.findChild<ClientNavigation*>();
        auto db = salesDatabase(home);
        // As a click in the column bar opens a place (after the jump of Make Contract too).
        const auto open = [&](const char* title, const char* list) {
            window.navigation().NavigationKind = shell::NavColumnBar;
            if (!navigation || !navigation->ShowChildFrm(QString::fromLatin1(title), QString::fromLatin1(list))) {
                problems << QString::fromLatin1(list) + QStringLiteral(" did not open");
                return false;
            }
            return true;
        };
        // A contract of the user's own.
        if (!db || !open("Contracts", "MyContracts"))
            return done();
        datasource::ClsRecordset* rows = listRows(window);
        if (!rows || rows->NewRecord() || rows->Modify(QStringLiteral("F_SCNAME"), Variant::fromString(QStringLiteral("Older")))
            || window.activeScreen()->Save() != 0)
            return problems << QStringLiteral("no older contract"), done();
        // The quotation, its lines and its approval.
        if (!open("Quotes", "MyQuotes"))
            return done();
        rows = listRows(window);
        if (!rows || rows->NewRecord() || rows->Modify(QStringLiteral("F_QTLNAME"), Variant::fromString(QStringLiteral("Pumps")))
            || window.activeScreen()->Save() != 0)
            return problems << QStringLiteral("no quotation"), done();
        const QString quote = records::RecordController::valueOf(*rows, QStringLiteral("F_QTLID")).displayText();
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P-PUMP', 'Vacuum pump'), ('P-FILTER', 'Filter')"),
              QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE) VALUES "
                             "('%1', 'P-PUMP', 20, 350), ('%1', 'P-FILTER', 3, 100)")
                  .arg(quote),
              QStringLiteral("UPDATE TBLQTLIST SET F_LOCKED = 1, F_AUDITSTIDX = 2 WHERE F_QTLID = '%1'").arg(quote)}) {
            if (auto run = db->execute(sql); !run.ok())
                return problems << run.error().description, done();
        }
        // The contract lists open again, standing on the older contract; then the quotations,
        // which read the approval.
        if (!open("Contracts", "MyContracts") || !open("Quotes", "MyQuotes"))
            return done();
        rows = listRows(window);
        if (rows)
            (void)rows->RefreshDataSource();
        auto* quotes = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
        if (!quotes || !rows || !standOn(*rows, "F_QTLID", quote))
            return problems << QStringLiteral("the quotation is not listed"), done();
        // Make Contract, the quotation list's command.
        quotes->Grid1()->UserCommandClick(QStringLiteral("ContractFromQuote"));
        QApplication::processEvents();
        const QString contract =
            rowsOf(*db, QStringLiteral("SELECT F_SCID FROM TBLSLCNTRCT WHERE F_SCNAME = 'Pumps'"));
        auto* products = dynamic_cast<accounts::FrmAccountTab*>(window.activeScreen());
        if (!products || !products->Grid1()->GridRecordset() || !products->Sheet()->SheetRecordset())
            return problems << QStringLiteral("no products screen after Make Contract: ")
                               + (window.activeScreen() ? window.activeScreen()->widget()->objectName() : QStringLiteral("none"))
                               + QStringLiteral(" contract ") + contract,
                   done();
        datasource::ClsRecordset& lines = *products->Grid1()->GridRecordset();
        landed = products->formName() + u'|'
               + QString::number(records::RecordController::valueOf(*products->Sheet()->SheetRecordset(), QStringLiteral("F_SCID"))
                                     .displayText() == contract)
               + u'|' + QString::number(lines.Rows());

        // Approved: every tab of the contract is read-only at once.
        if (auto run = db->execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1, F_AUDITSTIDX = 2 WHERE F_SCID = '%1'").arg(contract));
            !run.ok())
            return problems << run.error().description, done();
        if (!open("Contracts", "MyContracts"))
            return done();
        rows = listRows(window);
        (void)rows->RefreshDataSource();
        if (!standOn(*rows, "F_SCID", contract))
            return problems << QStringLiteral("the approved contract is not listed"), done();
        const QString lockedWords = text::StringTable::load(QStringLiteral("Shell")).text(121);
        QStringList tabs;
        for (const char* tab : {"ProductsList", "Payments", "ContractExecutingNote", "Categories"}) {
            if (!open("Contracts", tab))
                continue;
            auto* screen = dynamic_cast<accounts::FrmAccountTab*>(window.activeScreen());
            grid::Grid* g = screen ? screen->findChild<grid::Grid*>() : nullptr;
            if (!g || !g->GridRecordset())
                continue;
            g->setFocus();
            QApplication::processEvents();
            window.SetMenuToolbarStatus();
            const bool status = g->GridRecordset()->Rows() == 0 || window.panelText(QStringLiteral("Status")).endsWith(lockedWords);
            tabs << QStringLiteral("%1:%2%3%4")
                        .arg(QLatin1String(tab))
                        .arg(window.activeScreen()->GetControlStatus(QStringLiteral("Add New Record")))
                        .arg(int(g->GridRecordset()->Locked()))
                        .arg(int(status));
        }
        lockedTabs = tabs.join(u',');

        // F4 on the type and status cells of the contract grid (the unlocked older contract).
        if (!open("Contracts", "MyContracts"))
            return done();
        rows = listRows(window);
        auto* list = dynamic_cast<accounts::FrmAccountsList*>(window.activeScreen());
        if (!standOn(*rows, "F_SCNAME", QStringLiteral("Older")))
            return problems << QStringLiteral("the older contract is not listed"), done();
        grid::Grid& g = *list->Grid1();
        // Wide enough for the type and status columns to show beside the others.
        window.resize(2800, 900);
        QApplication::processEvents();
        QStringList picked;
        const struct {
            const char* column;
            const char* pickEnglish;
            const char* pickChinese;
        } cells[] = {{"SCTYPE_DESCRIPT", "Framework", "框架合同"}, {"SCSTATUS_DESCRIPT", "Signed", "已签订"}};
        for (const auto& cell : cells) {
            const qint32 at = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String(cell.column))) + 1;
            if (at <= 0) {
                problems << QString::fromLatin1(cell.column) + QStringLiteral(" not shown");
                continue;
            }
            g.setFocus();
            g.layoutState().CurrentColumn = at;
            g.TxtValueShow(true);
            QApplication::processEvents();
            QTest::keyClick(g.Txt_Value0(), Qt::Key_F4);
            QApplication::processEvents();
            auto* popup = screens::MdlProcessForm::PopFrms().isEmpty()
                ? nullptr
                : qobject_cast<popups::PopupList*>(screens::MdlProcessForm::PopFrms().first());
            if (!popup) {
                picked << QString::fromLatin1(cell.column) + QStringLiteral(":nothing");
                continue;
            }
            const QString pick = QString::fromUtf8(chinese ? cell.pickChinese : cell.pickEnglish);
            const auto found = popup->list()->findItems(pick, Qt::MatchExactly);
            if (found.isEmpty()) {
                picked << QString::fromLatin1(cell.column) + QStringLiteral(":no ") + pick;
            } else {
                popup->list()->setCurrentItem(found.first());
                (void)popup->writeSelected();
                picked << QString::fromLatin1(cell.column) + u':'
                              + records::RecordController::valueOf(*rows, QLatin1String(cell.column)).displayText();
            }
            for (QWidget* form : screens::MdlProcessForm::PopFrms())
                form->close();
            QApplication::processEvents();
            screens::MdlProcessForm::resetForTests();
        }
        if (window.activeScreen()->Save() != 0)
            problems << QStringLiteral("the picks were not stored");
        f4Lists = picked.join(u',');
        done();
    };
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    {
        const ui::ScopedMessageBoxPort scope(boxes);
        EXPECT_EQ(runClientProgram(hooks), 0);
    }
    for (const auto& box : boxes->records())
        problems << QStringLiteral("told: ") + box.request.text;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(landed.toStdString(), "FrmContractProducts|1|2");
    EXPECT_EQ(lockedTabs.toStdString(), "ProductsList:011,Payments:011,ContractExecutingNote:101,Categories:011");
    EXPECT_EQ(f4Lists.toStdString(), chinese ? "SCTYPE_DESCRIPT:框架合同,SCSTATUS_DESCRIPT:已签订"
                                             : "SCTYPE_DESCRIPT:Framework,SCSTATUS_DESCRIPT:Signed");
    auto db = salesDatabase(home);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(rowsOf(*db, QStringLiteral("SELECT S.F_SCTYPEIDX, S.F_SCSTATUSIDX FROM TBLSLCNTRCT AS S WHERE S.F_SCNAME = 'Older'")).toStdString(),
              "3|2");
    EXPECT_EQ(rowsOf(*db, QStringLiteral("SELECT I.F_PRDID, I.F_PRDCOUNT FROM TBLQTITEM AS I JOIN TBLSLCNTRCT AS S "
                                         "ON S.F_SCID = I.F_HOSTRECID WHERE S.F_SCNAME = 'Pumps' ORDER BY I.F_PRDID")).toStdString(),
              "P-FILTER|3;P-PUMP|20");
    text::setLanguageOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewUserContractTest, testing::Values(text::Language::English, text::Language::Chinese),
                         [](const testing::TestParamInfo<text::Language>& info) {
                             return info.param == text::Language::Chinese ? std::string("Chinese") : std::string("English");
                         });

} // namespace
} // namespace qv::client::test
