// The two template screens over the template fixture, in each language: the rights' table of both,
// the status words by focus, the layout and its 50-pixel rule, file drops (Word files added in the
// order of the drop, text ignored, nothing on a list that allows no changes), the "New Word" command
// and the link opening the editor. The screens are grabbed to PNGs for a look.
#include "frmcorrespondencetemplates.h"

#include "templatesfixture.h"

#include "clsgridusercommand.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "grid.h"
#include "popupservices.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace qv::correspondence::test {
namespace {

using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::ScreensTest;
using accounts::test::showLoaded;

TEST(TemplateScreensLayout, FiveMarginPixelsOnceLargerThanFiftyPixels)
{
    // The design size at 15 twips a pixel.
    const std::optional<QRectF> place = FrmCorrespondenceTemplates::layoutOf(9090, 6120, 15, 15);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, QRectF(75, 75, 9090 - 150, 6120 - 150));
    for (const auto& [w, h] : {std::pair{750.0, 6120.0}, std::pair{9090.0, 750.0}, std::pair{700.0, 700.0}})
        EXPECT_FALSE(FrmCorrespondenceTemplates::layoutOf(w, h, 15, 15).has_value()) << w << 'x' << h;
    EXPECT_TRUE(FrmCorrespondenceTemplates::layoutOf(765, 765, 15, 15).has_value());
}

class TemplateScreensTest : public ScreensTest<TemplatesTest> {
protected:
    void SetUp() override
    {
        ScreensTest<TemplatesTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
    }
    void TearDown() override
    {
        popups::setPopupRights(nullptr);
        ScreensTest<TemplatesTest>::TearDown();
    }
    const FrmCorrespondenceTemplates::Kind& kind(bool isPublic)
    {
        return FrmCorrespondenceTemplates::kinds().at(isPublic ? 1 : 0);
    }
    static std::unique_ptr<QMimeData> filesData(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    static void focus(QWidget& screen, QWidget* control)
    {
        screen.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    static bool offersNewWord(grid::Grid& g) { return g.GridUserCommands().Count() > 0; }

    FakeRights m_rights;
};

TEST_P(TemplateScreensTest, TheRightsDecideWhatEachScreenOffers)
{
    struct Case {
        bool isPublic;
        QStringList denied;
        bool addNew, copy, remove, modify, newWord;
    };
    const QList<Case> cases{
        {false, {}, true, true, true, true, true},
        {false, {"7,4,2", "7,4,4", "7,4,5"}, false, false, true, true, true},
        {true, {}, true, true, true, true, true},
        {true, {"7,5,2"}, false, false, true, true, false},
        {true, {"7,5,4"}, true, true, false, true, true},
        {true, {"7,5,5"}, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        m_rights.denied = c.denied;
        FrmCorrespondenceTemplates screen(kind(c.isPublic), c.isPublic ? &m_public : &m_personal);
        showLoaded(screen, QSize(606, 408));
        grid::Grid& g = *screen.Grid1();
        const std::string what = (c.isPublic ? "public " : "personal ") + c.denied.join(u' ').toStdString();
        EXPECT_EQ(g.GridRecordset(), &(c.isPublic ? m_public : m_personal).CorrespondenceTemplates) << what;
        EXPECT_EQ(g.EditAddNew(), c.addNew) << what;
        EXPECT_EQ(g.EditCopy(), c.copy) << what;
        EXPECT_EQ(g.EditDelete(), c.remove) << what;
        EXPECT_EQ(g.EditModify(), c.modify) << what;
        EXPECT_EQ(offersNewWord(g), c.newWord) << what;
        if (c.newWord) {
            EXPECT_EQ(g.GridUserCommands().NewEnum().first()->DisplayName(),
                      GetParam() == text::Language::Chinese ? QStringLiteral("新建Word") : QStringLiteral("New Word"));
        }
        EXPECT_EQ(g.DragInMode(), 2);
        // Each list under its own caption, the template's name its link.
        EXPECT_EQ(g.GridTitles().TitleInforName, c.isPublic ? QStringLiteral("CorrespondencePublicTemplates")
                                                             : QStringLiteral("CorrespondencePersonalTemplates"));
        const auto name = g.GridTitles().Item(Variant::fromString(QStringLiteral("FILE__NAME")));
        ASSERT_TRUE(name);
        EXPECT_FALSE(name->Jump.isMissing()) << what;
        const auto description = g.GridTitles().Item(Variant::fromString(QStringLiteral("F_CRSPDTMPLTDESCRIPT")));
        ASSERT_TRUE(description);
        EXPECT_TRUE(description->DisplayCommand) << what;
        if (c.denied.isEmpty())
            grab(screen, QString::fromLatin1(c.isPublic ? "public-templates" : "personal-templates") + suffix());
        bool cancel = false;
        screen.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel) << what;
        screen.Form_Unload();
    }
}

TEST_P(TemplateScreensTest, StatusWordsFollowTheFocusAndDropsAddWordFiles)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "one language is enough for the words and drops";
    m_window.resize(700, 500);
    m_window.show();
    FrmCorrespondenceTemplates screen(kind(true), &m_public, &m_window);
    QLineEdit other(&screen);
    showLoaded(screen, QSize(606, 408));
    grid::Grid& g = *screen.Grid1();
    // The grid lays out 5 pixels in.
    EXPECT_EQ(g.geometry(), QRect(5, 5, 596, 398));
    // No focus, or the focus elsewhere: every word is off and does nothing.
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("New")), 0);
    focus(screen, &other);
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("New")), 0);
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("Save Query")), 0);
    screen.FrmChildCommand(QStringLiteral("New"));
    EXPECT_EQ(m_dialog->shown, 0);
    focus(screen, &g);
    EXPECT_EQ(screen.GetControlStatus(QStringLiteral("Save Query")), 1);

    // Files: Word files added in the order of the drop, the other one refused once.
    qint32 copy = 1;
    auto drop = filesData({local(QStringLiteral("One.docx"), m_blank), local(QStringLiteral("Two.txt"), "two"),
                           local(QStringLiteral("Three.docx"), m_blank)});
    g.AcceptDrop(drop.get(), copy);
    EXPECT_EQ(stored(), QStringLiteral("1:%1:One.docx:%2,1:%1:Three.docx:%2").arg(kRunner).arg(m_blank.size()));
    EXPECT_EQ(reported(QStringLiteral("Only Word document can be template file.")), 1);
    // Text is no drop.
    QMimeData plain;
    plain.setText(QStringLiteral("hello"));
    g.AcceptDrop(&plain, copy);
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("2"));
    // A list that allows no changes takes no files.
    g.setEditModify(false);
    drop = filesData({local(QStringLiteral("Four.docx"), m_blank)});
    g.AcceptDrop(drop.get(), copy);
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("2"));
    g.setEditModify(true);

    // "New Word": a new row on the editor's new document.
    g.UserCommandClick(QStringLiteral("NewDocument"));
    EXPECT_EQ(m_public.CorrespondenceTemplates.EditStatus(), Enum_EditStatus::E_AddNew);
    ASSERT_TRUE(m_word.window());
    EXPECT_FALSE(m_window.isEnabled());
    closeEditor();
    EXPECT_TRUE(m_window.isEnabled());
    EXPECT_EQ(screen.Save(), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("3"));
    bool cancel = false;
    screen.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    screen.Form_Unload();
    EXPECT_EQ(m_public.State, 0);
}

// A row made for a new document (New Word) holds that document: Escape in the grid, the editor
// closed, neither drops it unasked; it is saved as the user leaves it. Each list, by keyboard.
TEST_P(TemplateScreensTest, ANewDocumentsRowOutlivesEscapeAndIsSaved)
{
    if (GetParam() == text::Language::Chinese)
        GTEST_SKIP() << "the keys are the same in both languages";
    m_window.resize(700, 500);
    m_window.show();
    for (const bool isPublic : {false, true}) {
        SCOPED_TRACE(isPublic ? "public" : "personal");
        ClsCorrespondenceTemplate& controller = isPublic ? m_public : m_personal;
        FrmCorrespondenceTemplates screen(kind(isPublic), &controller, &m_window);
        showLoaded(screen, QSize(606, 408));
        grid::Grid& g = *screen.Grid1();
        const QString before = count("TBLCRSPDTMPLT");
        const qint32 rows = controller.CorrespondenceTemplates.Rows();
        focus(screen, &g);
        g.UserCommandClick(QStringLiteral("NewDocument"));
        ASSERT_EQ(controller.CorrespondenceTemplates.EditStatus(), Enum_EditStatus::E_AddNew);
        ASSERT_TRUE(m_word.window());
        closeEditor();
        focus(screen, &g);
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
        QTest::keyClick(keys, Qt::Key_Escape);
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_EQ(controller.CorrespondenceTemplates.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(controller.CorrespondenceTemplates.Rows(), rows + 1);
        EXPECT_EQ(value(controller.CorrespondenceTemplates, "FILE__NAME"), QStringLiteral("New Documents"));
        EXPECT_EQ(screen.Save(), 0) << shown.join(u'\n').toStdString();
        EXPECT_EQ(count("TBLCRSPDTMPLT"), QString::number(before.toInt() + 1));
        bool cancel = false;
        screen.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        screen.Form_Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TemplateScreensTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::correspondence::test
