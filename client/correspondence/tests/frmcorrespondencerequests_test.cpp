// The requests screen over the template fixture: the grids' thirds and the 50-pixel rule, the
// recipients grid's New adding no blank row, the status words by the focused grid, and the action
// menu's items doing nothing while the recipients grid has the focus.
#include "frmcorrespondencemycorrespondencerequests.h"

#include "clscorrespondence.h"
#include "clscorrrecipients.h"
#include "templatesfixture.h"

#include "clsgridtitles.h"
#include "grid.h"

#include <QPushButton>
#include "gridpopup.h"
#include "localdatabase.h"
#include "popupregistration.h"
#include "popupservices.h"

#include <QTest>

namespace qv::correspondence::test {
namespace {

using accounts::test::FakeRights;
using accounts::test::showLoaded;
using Screen = FrmCorrespondenceMyCorrespondenceRequests;

TEST(RequestsScreenLayout, TheRequestsTakeAThirdAndTheRecipientsTwoThirdsOnceLargerThanFiftyPixels)
{
    // 60 x 60 pixels at 15 twips a pixel.
    const std::optional<Screen::Layout> place = Screen::layoutOf(900, 900, 15, 15);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->grid1, QRectF(75, 75, 750, 225));  // 50 x 15 pixels
    EXPECT_EQ(place->grid2, QRectF(75, 375, 750, 450)); // 50 x 30 pixels, 5 below
    for (const auto& [w, h] : {std::pair{750.0, 900.0}, std::pair{900.0, 750.0}})
        EXPECT_FALSE(Screen::layoutOf(w, h, 15, 15).has_value()) << w << 'x' << h;
}

class RequestsScreenTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        m_requests.setFileStore(&m_store);
        m_requests.setMainForm(&m_window);
        m_recipients.setRequestHost(&m_requests.Correspondence);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES ('fa', 'A', 'docx')")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CREATORID) VALUES "
                                           "('ra', 'A', 'fa', %1)")
                                .arg(kRunner)));
    }
    void TearDown() override
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        m_recipients.MyCloseRecordset();
        m_requests.MyCloseRecordset();
        popups::setPopupRights(nullptr);
        TemplatesTest::TearDown();
    }
    FakeRights m_rights;
    ClsCorrespondence m_requests;
    ClsCorrRecipients m_recipients;
};

TEST_F(RequestsScreenTest, TheRecipientsGridAddsNoBlankRowAndTheActionsFollowTheFocus)
{
    m_window.resize(800, 600);
    m_window.show();
    Screen screen(&m_requests, &m_recipients, &m_window);
    showLoaded(screen, QSize(700, 500));
    grid::Grid& g1 = *screen.Grid1();
    grid::Grid& g2 = *screen.Grid2();
    EXPECT_EQ(g1.GridRecordset(), &m_requests.Correspondence);
    EXPECT_EQ(g2.GridRecordset(), &m_recipients.CorrespondenceRecipientsRecordset);
    EXPECT_EQ(g1.GridUserCommands().Count(), 3);
    EXPECT_EQ(g1.GridTitles().TitleInforName, QStringLiteral("Correspondence"));
    EXPECT_EQ(g2.GridTitles().TitleInforName, QStringLiteral("CorrespondenceRecipients"));
    // The fields with an editor show its button in the cell.
    for (const auto& [g, field] : {std::pair{&g1, "FILE__NAME"}, std::pair{&g1, "OPP_NAME"}, std::pair{&g1, "F_SHIPTIME"},
                                   std::pair{&g1, "DLVRMTHD_NAME"}, std::pair{&g2, "ACC_SNAME"}, std::pair{&g2, "O_ADDR_DETAIL"}}) {
        const auto title = g->GridTitles().Item(Variant::fromString(QLatin1String(field)));
        ASSERT_TRUE(title) << field;
        EXPECT_TRUE(title->DisplayCommand) << field;
    }

    screen.activateWindow();
    g2.setFocus();
    QApplication::processEvents();
    // New on the recipients grid: the picker, never a blank row.
    g2.Cmd_NewRecord()->click();
    QApplication::processEvents();
    EXPECT_NE(m_recipients.CorrespondenceRecipientsRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(m_recipients.CorrespondenceRecipientsRecordset.Rows(), 0);
    for (QWidget* form : screens::MdlProcessForm::PopFrms())
        form->close();
    QApplication::processEvents();
    // "Import" follows the contact new-right there, "Synchronize" is always on.
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("Synchronize")), 1);
    m_rights.denied << QStringLiteral("3,1,2");
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("Import")), 0);
    m_rights.denied.clear();
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("Import")), 1);
    // The action menu's items do nothing while the recipients grid has the focus.
    shown.clear();
    screen.Correspondence(QStringLiteral("Mnu_EditCorrespondenceTemplate"));
    screen.Correspondence(QStringLiteral("Mnu_ViewforAllRecipients"));
    EXPECT_FALSE(m_word.window());
    EXPECT_TRUE(shown.isEmpty());
    // With the requests grid focused the edit item opens the request's document.
    g1.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLFILE SET F_FDATA = X'%1', F_FSIZE = %2 WHERE F_FILEID = 'fa'")
                            .arg(QString::fromLatin1(m_blank.toHex()))
                            .arg(m_blank.size())));
    screen.Correspondence(QStringLiteral("Mnu_EditCorrespondenceTemplate"));
    ASSERT_TRUE(m_word.window()) << shown.join(u'\n').toStdString();
    closeEditor();
    bool cancel = false;
    screen.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    screen.Form_Unload();
}

// The template picker and the add-recipient picker list their rows as they open: a user finds
// nothing to pick in an empty list he has not searched.
TEST_F(RequestsScreenTest, TheTemplateAndRecipientPickersOpenWithTheirRows)
{
    addTemplate(QStringLiteral("t-1"), true, kRunner, QStringLiteral("Letterhead"), m_blank);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('k1', 'Lee', 'Ann')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('k1', %1, 1)").arg(kRunner)));
    // The pickers read their columns as the program does, from the local database.
    Result<Recordset> fields = localdb::readViewFields(s_dir->filePath(QStringLiteral("Base.idb")));
    ASSERT_TRUE(fields.ok());
    Result<Recordset> titles = m_base->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    ASSERT_TRUE(titles.ok());
    popups::installPopups(m_dc.get(), &titles.value(), &fields.value());
    struct Uninstall {
        ~Uninstall() { popups::uninstallPopups(); }
    } uninstall;
    m_window.resize(800, 600);
    m_window.show();
    Screen screen(&m_requests, &m_recipients, &m_window);
    showLoaded(screen, QSize(700, 500));
    ASSERT_GT(m_requests.Correspondence.Rows(), 0);
    const auto openedRows = [](const char* className) -> qint32 {
        for (QWidget* form : screens::MdlProcessForm::PopFrms()) {
            if (auto* popup = qobject_cast<popups::GridPopup*>(form); popup && QLatin1String(form->metaObject()->className()) == QLatin1String(className))
                return popup->Grid1()->GridRecordset() ? popup->Grid1()->GridRecordset()->Rows() : -1;
        }
        return -2; // not open
    };
    // The document's button: the template picker with the template in it.
    controls::Rect at{};
    m_requests.ButtonEvents(QStringLiteral("FILE__NAME"), at, &screen);
    QApplication::processEvents();
    EXPECT_EQ(openedRows("qv::popups::FrmPopPick"), 1) << shown.join(u'\n').toStdString();
    for (QWidget* form : screens::MdlProcessForm::PopFrms())
        form->close();
    QApplication::processEvents();
    // New on the recipients grid: the contacts to add, listed.
    screen.activateWindow();
    screen.Grid2()->setFocus();
    QApplication::processEvents();
    screen.Grid2()->Cmd_NewRecord()->click();
    QApplication::processEvents();
    EXPECT_EQ(openedRows("qv::popups::FrmPopAdd"), 1) << shown.join(u'\n').toStdString();
    bool cancel = false;
    screen.Form_QueryUnload(cancel);
    screen.Form_Unload();
}

} // namespace
} // namespace qv::correspondence::test
