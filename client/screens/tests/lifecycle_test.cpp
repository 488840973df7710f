// The screen protocol: the order of load, save and close; a screen that refuses to close; column
// layouts and the file module's temporary document; fitting the screen to the screen area.
#include "navigatorfixture.h"
#include "popform.h"

#include "barquery.h"
#include "clscolumns.h"
#include "navigationstate.h"
#include "updateslock.h"

#include <QPointer>

namespace qv::screens::test {
namespace {

// Each test opens a screen through the navigator or the column bar and then compares what the
// fakes recorded. The log takes the calls on the screen and its controls in order, files tells
// whether the temporary document was deleted, and screens finds a built screen by its form name.
// Refusals are produced by setting saveFails on a control, so one flag decides whether a close
// goes through.
class LifecycleTest : public NavigatorTest {
protected:
    // Registers the form before asking for the place, since the navigator builds the screen during
    // ShowChildFrm. The form must be the one the navigator looks up for that list under Accounts,
    // because the entry in screens is dereferenced unchecked. The types become the screen's
    // controls in the given order.
    FakeScreen& open(const QString& form, const char* list, const QStringList& types)
    {
        registerScreen(form, types);
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QString::fromLatin1(list)), 0);
        return *screens.value(form);
    }
};

TEST_F(LifecycleTest, LoadLaysLayoutsOverTitlesAndCloseSavesInProtocolOrder)
{
    window->show();
    FakeScreen& screen = open(QStringLiteral("FrmAccountsMyAccounts"), "MyAccounts",
                              {QStringLiteral("Grid"), QStringLiteral("Account"), QStringLiteral("Grid")});
    // Controls are named by type and position from 1, so Grid, Account, Grid become Grid1,
    // Account2, Grid3. Only the grids get titles, and both get them before the screen loads its
    // data.
    EXPECT_EQ(log, (Log{"FrmAccountsMyAccounts load", "Grid1 titles", "Grid3 titles", "FrmAccountsMyAccounts data"}));
    // Focus makes Account2 the active control, which is why it is saved twice below: once ahead of
    // all the others and once in its turn.
    screen.controls.at(1)->setFocus();
    log.clear();
    files.tempFile = true;

    EXPECT_FALSE(window->UnloadActiveFrm());
    // The active sheet saves first, then every control in order; two grids store two layouts, and
    // the temporary document goes once.
    EXPECT_EQ(log, (Log{"Account2 save", "Grid1 save", "Account2 save", "Grid3 save", "Grid1 titles", "Grid3 titles",
                        "FrmAccountsMyAccounts unbind", "FrmAccountsMyAccounts exitRecordsets"}));
    EXPECT_EQ(files.deleted, 1);
    EXPECT_FALSE(MdlProcessForm::UnloadCancelled);
    EXPECT_EQ(window->activeScreen(), nullptr);
    EXPECT_EQ(navigator->loadedForm(QStringLiteral("FrmAccountsMyAccounts")), nullptr);
}

TEST_F(LifecycleTest, TheOpeningKeepsTheWindowLockedWhileTheScreenSizesItself)
{
    // No load would leave -1 here, so the test also fails if the hook is never run.
    int locksWhileLoading = -1;
    FakeScreen::onData = [&] { locksWhileLoading = ui::UpdatesLock::lockCount(window.get()); };
    open(QStringLiteral("FrmAccountsMyAccounts"), "MyAccounts", {QStringLiteral("Grid")});
    EXPECT_EQ(locksWhileLoading, 1);
    // A lock left over would keep the window from repainting, so the count has to be back at zero
    // once the opening returns.
    EXPECT_EQ(ui::UpdatesLock::lockCount(window.get()), 0);
    EXPECT_TRUE(window->updatesEnabled());
}

TEST_F(LifecycleTest, AScreenThatCannotSaveStaysAndKeepsItsDocument)
{
    window->show();
    registerScreen(QStringLiteral("FrmAccountsMyAccounts"), {QStringLiteral("Grid")});
    // Opened through the column bar and not through open(), so that the bar itself has MyAccounts
    // as its list and the cancelled click has something to stay on.
    ASSERT_FALSE(window->columns().selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")));
    FakeScreen& screen = *screens.value(QStringLiteral("FrmAccountsMyAccounts"));
    ASSERT_EQ(window->activeScreen(), &screen);
    screen.controls.at(0)->saveFails = true;
    files.tempFile = true;
    // The chosen path belongs to the temporary document: the refused close must leave it, the
    // successful one at the end must empty it.
    files.chosenPath = QStringLiteral("/home/user/offer.docx");
    auto* popup = new QWidget(window.get(), Qt::Tool);
    auto* field = new QWidget(popup);
    field->setFocusPolicy(Qt::StrongFocus);
    popup->show();
    (void)MdlProcessForm::AddPopFrm(popup);
    nav().LastNavigationKind = shell::NavColumnBar;

    // A click on another item is cancelled: the column bar stays where it was.
    EXPECT_FALSE(window->columns().clickColumnbar(QStringLiteral("Accounts"), QStringLiteral("AllAccounts")));
    EXPECT_EQ(window->columns().getListName(), QStringLiteral("MyAccounts"));
    EXPECT_EQ(window->activeScreen(), &screen);
    EXPECT_TRUE(MdlProcessForm::UnloadCancelled);
    // QWidget::focusWidget answers for the pop-up's own window, so the check does not depend on
    // which window the platform made active.
    EXPECT_EQ(popup->focusWidget(), field);
    EXPECT_TRUE(files.tempFile);
    EXPECT_EQ(files.deleted, 0);
    EXPECT_EQ(files.chosenPath, QStringLiteral("/home/user/offer.docx"));
    // A refusal is -1 and a finished close 0; the same call on the same screen gives both here,
    // with only saveFails changed in between.
    EXPECT_EQ(ScreenProtocol::UnloadChildFrm(&screen), -1);

    screen.controls.at(0)->saveFails = false;
    (void)MdlProcessForm::UnloadPopFrm(popup);
    // The list of pop-ups holds plain pointers, so the pop-up is taken off it before it is
    // deleted.
    delete popup;
    EXPECT_EQ(ScreenProtocol::UnloadChildFrm(&screen), 0);
    EXPECT_EQ(files.deleted, 1);
    EXPECT_TRUE(files.chosenPath.isEmpty());
    EXPECT_EQ(window->activeScreen(), nullptr);
}

TEST_F(LifecycleTest, AScreenThatGoesTakesItsPopUpsWhereverTheFocusIs)
{
    window->show();
    registerScreen(QStringLiteral("FrmAccountsMyAccounts"), {QStringLiteral("Grid")});
    ASSERT_FALSE(window->columns().selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")));
    FakeScreen& screen = *screens.value(QStringLiteral("FrmAccountsMyAccounts"));
    ASSERT_EQ(window->activeScreen(), &screen);
    // The screen's pop-up and one opened over it from that pop-up, and another of the main window.
    QPointer<PopForm> own = new PopForm(window.get());
    own->m_ParentForm = &screen;
    QPointer<PopForm> nested = new PopForm(window.get());
    nested->m_ParentForm = own.data();
    // A field's pop-up, opened through the main window while the screen is the active one.
    QPointer<PopForm> field = new PopForm(window.get());
    field->m_ParentForm = window.get();
    QPointer<QWidget> other = new QWidget(window.get(), Qt::Tool);
    for (QWidget* w : {static_cast<QWidget*>(own.data()), static_cast<QWidget*>(nested.data()),
                       static_cast<QWidget*>(field.data()), other.data()}) {
        w->show();
        (void)MdlProcessForm::AddPopFrm(w);
    }
    // The focus is outside the screen (the user clicks the column bar).
    window->barQuery()->setFocus();
    QApplication::processEvents();
    nav().LastNavigationKind = shell::NavColumnBar;
    (void)window->columns().clickColumnbar(QStringLiteral("Accounts"), QStringLiteral("AllAccounts"));
    EXPECT_EQ(window->columns().getListName(), QStringLiteral("AllAccounts"));
    QApplication::processEvents();
    // Deleted and hidden both count as gone; the null test comes first so that isVisible is not
    // called on a deleted pop-up.
    EXPECT_TRUE(!own || !own->isVisible());
    EXPECT_TRUE(!nested || !nested->isVisible());
    EXPECT_TRUE(!field || !field->isVisible());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isVisible());
    // The list must have lost the screen's three pop-ups as well, not just hidden them.
    EXPECT_EQ(MdlProcessForm::PopFrms(), QList<QWidget*>{other.data()});
    (void)MdlProcessForm::UnloadPopFrm(other);
    delete other;
    // Deleting through a cleared QPointer does nothing, so this holds whether or not the close
    // destroyed the pop-up.
    delete own;
    delete nested;
}

TEST_F(LifecycleTest, SaveAsksOnlyTheKindsThatSave)
{
    struct Case {
        const char* type;
        bool asked;
    };
    const Case cases[] = {{"Grid", true}, {"Sheet", true}, {"Account", true}, {"Daily", true}, {"Chart", false}, {"Tree", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        log.clear();
        FakeControl control(QString::fromLatin1(c.type), log, nullptr);
        control.setObjectName(QStringLiteral("C"));
        // Every control would fail its save, so a true result can only come from one that was
        // asked: Grid returns true and logs "C save", Chart returns false and logs nothing.
        control.saveFails = true;
        EXPECT_EQ(ScreenProtocol::SaveActiveControl(&control), c.asked);
        EXPECT_EQ(log.contains(QStringLiteral("C save")), c.asked);
    }
    EXPECT_FALSE(ScreenProtocol::SaveActiveControl(nullptr));
}

TEST_F(LifecycleTest, NoScreenUnloadsToZeroAndDeletesNothing)
{
    // A temporary document is present, so a deletion without any screen would show in the counter.
    files.tempFile = true;
    EXPECT_EQ(ScreenProtocol::UnloadActiveFrm(), 0);
    EXPECT_EQ(ScreenProtocol::UnloadChildFrm(nullptr), 0);
    EXPECT_EQ(files.deleted, 0);
}

TEST_F(LifecycleTest, ResizingRefitsTheScreenToTheScreenArea)
{
    window->show();
    FakeScreen& screen = open(QStringLiteral("FrmAccountsMyAccounts"), "MyAccounts", {QStringLiteral("Grid")});
    for (const QSize size : {QSize(1000, 700), QSize(700, 500)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(screen.geometry(), window->screenArea()->rect());
    }
    // The column bar's list alone changes the screen area.
    window->screenArea()->resize(window->screenArea()->width() - 40, window->screenArea()->height());
    EXPECT_EQ(screen.geometry(), window->screenArea()->rect());
}

TEST_F(LifecycleTest, FocusGoesBackToTheFormUnlessItIsAlreadyInside)
{
    window->show();
    // QApplication::focusWidget only reports a widget of the active window, so the main window is
    // made active first.
    QApplication::setActiveWindow(window.get());
    FakeScreen& screen = open(QStringLiteral("FrmAccountsMyAccounts"), "MyAccounts",
                              {QStringLiteral("Grid"), QStringLiteral("Grid")});
    screen.controls.at(1)->setFocus();
    ScreenProtocol::SetFrmFocus(&screen);
    EXPECT_EQ(QApplication::focusWidget(), screen.controls.at(1));
    // From a pop-up back to the main window: the focus goes to the screen in front, to the control
    // that had it last.
    screen.controls.at(0)->setFocus();
    QWidget popup(nullptr, Qt::Tool);
    auto* edit = new QWidget(&popup);
    edit->setFocusPolicy(Qt::StrongFocus);
    popup.show();
    QApplication::setActiveWindow(&popup);
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ScreenProtocol::SetFrmFocus(window.get());
    // Asks the main window for its own focus widget, which is valid even if the platform has not
    // activated the window again.
    EXPECT_EQ(window->focusWidget(), screen.controls.at(0));
}

} // namespace
} // namespace qv::screens::test
