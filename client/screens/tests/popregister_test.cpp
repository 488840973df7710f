// The register of open pop-ups: newest first when the user comes back to the form a pop-up came
// from, a refusing pop-up keeping the focus and the older ones, nothing done while the focus is
// elsewhere or on the form itself, and every registered form kept alive until it leaves.
#include "fakepopups.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace qv::screens::test {
namespace {

class PopRegisterTest : public testing::Test {
protected:
    void SetUp() override
    {
        MdlProcessForm::resetForTests();
        for (const char* name : {"A", "B", "C"}) {
            m_pops.push_back(std::make_unique<FakePop>(QString::fromLatin1(name), &m_log));
            ASSERT_EQ(MdlProcessForm::AddPopFrm(m_pops.back().get()), 0);
            m_pops.back()->show();
        }
        m_elsewhere.resize(100, 40);
        m_elsewhere.show();
    }
    void TearDown() override { MdlProcessForm::resetForTests(); }

    FakePop& pop(int i) { return *m_pops.at(i); }
    [[nodiscard]] QList<QWidget*> all() { return {m_pops[0].get(), m_pops[1].get(), m_pops[2].get()}; }

    QStringList m_log;
    std::vector<std::unique_ptr<FakePop>> m_pops;
    QLineEdit m_elsewhere;
};

TEST_F(PopRegisterTest, ComingBackToAClosesTheNewerOnesNewestFirst)
{
    pop(0).focusInside();
    ASSERT_TRUE(MdlProcessForm::focusInside(&pop(0)));
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&pop(0)), 0);
    EXPECT_EQ(m_log, (QStringList{"C closed", "B closed"}));
    EXPECT_EQ(MdlProcessForm::PopFrms(), QList<QWidget*>{&pop(0)});
    EXPECT_TRUE(pop(0).isVisible());
    EXPECT_FALSE(MdlProcessForm::PopFrmWalking());
}

TEST_F(PopRegisterTest, ARefusingNewestPopUpKeepsTheFocusAndTheOlderOnes)
{
    pop(2).refuse = true;
    pop(0).focusInside();
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&pop(0)), -1);
    EXPECT_EQ(m_log, QStringList{"C refused"});
    EXPECT_EQ(MdlProcessForm::PopFrms(), all());
    EXPECT_EQ(pop(2).focusWidget(), pop(2).edit);
    EXPECT_FALSE(MdlProcessForm::UnloadCancelled);
    EXPECT_FALSE(MdlProcessForm::PopFrmWalking());
}

TEST_F(PopRegisterTest, NothingHappensUnlessTheFocusIsBelowTheForm)
{
    struct Case {
        const char* name;
        std::function<void()> focus;
    };
    const Case cases[] = {
        {"focus in another window",
         [&] {
             QApplication::setActiveWindow(&m_elsewhere);
             m_elsewhere.setFocus();
         }},
        {"focus on the form itself",
         [&] {
             pop(0).setFocusPolicy(Qt::StrongFocus);
             QApplication::setActiveWindow(&pop(0));
             pop(0).setFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&pop(0)), 0);
        EXPECT_EQ(MdlProcessForm::UnloadPopFrm(&pop(0)), 0);
        EXPECT_TRUE(m_log.isEmpty());
        EXPECT_EQ(MdlProcessForm::PopFrms(), all());
    }
}

TEST_F(PopRegisterTest, UnloadPopFrmTakesOnlyThatFormOut)
{
    pop(1).focusInside();
    EXPECT_EQ(MdlProcessForm::UnloadPopFrm(&pop(1)), 0);
    EXPECT_EQ(m_log, QStringList{"B closed"});
    EXPECT_EQ(MdlProcessForm::PopFrms(), (QList<QWidget*>{&pop(0), &pop(2)}));

    // A form that is not registered is not closed.
    FakePop stranger(QStringLiteral("S"), &m_log);
    stranger.focusInside();
    m_log.clear();
    EXPECT_EQ(MdlProcessForm::UnloadPopFrm(&stranger), 0);
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(stranger.isVisible());
}

TEST_F(PopRegisterTest, ARefusingFormOfUnloadPopFrmGetsTheFocusBack)
{
    pop(1).refuse = true;
    pop(1).focusInside();
    m_elsewhere.activateWindow();
    pop(1).focusInside();
    EXPECT_EQ(MdlProcessForm::UnloadPopFrm(&pop(1)), -1);
    EXPECT_TRUE(MdlProcessForm::UnloadCancelled); // as the refusing form left it
    EXPECT_EQ(MdlProcessForm::PopFrms(), all());
    EXPECT_EQ(QApplication::focusWidget(), pop(1).edit);
}

TEST_F(PopRegisterTest, AnEmptyReferenceChangesNothing)
{
    EXPECT_EQ(MdlProcessForm::AddPopFrm(nullptr), 0);
    EXPECT_EQ(MdlProcessForm::PopFrms(), all());
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(nullptr), 0);
    EXPECT_EQ(MdlProcessForm::UnloadPopFrm(nullptr), 0);
    EXPECT_EQ(MdlProcessForm::PopFrms(), all());
}

TEST_F(PopRegisterTest, AWindowThatIsNotRegisteredClosesEveryPopUp)
{
    QWidget main;
    auto* edit = new QLineEdit(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    edit->setFocus();
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&main), 0);
    EXPECT_EQ(m_log, (QStringList{"C closed", "B closed", "A closed"}));
    EXPECT_TRUE(MdlProcessForm::PopFrms().isEmpty());
}

TEST_F(PopRegisterTest, AFormIsHeldUntilTheRegisterLetsItGo)
{
    QPointer<FakePop> held = new FakePop(QStringLiteral("D"), &m_log);
    held->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_EQ(MdlProcessForm::AddPopFrm(held), 0);
    held->show();

    // Closed by other code while registered: hidden, but not freed under the register.
    held->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(MdlProcessForm::PopFrms().size(), 4);

    // The register closes it: it leaves and is freed as it wished.
    QWidget main;
    auto* edit = new QLineEdit(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    edit->setFocus();
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&main), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(held.isNull());

    // A form deleted from outside leaves an empty entry that the next walk drops.
    auto* gone = new FakePop(QStringLiteral("E"), &m_log);
    (void)MdlProcessForm::AddPopFrm(gone);
    delete gone;
    EXPECT_TRUE(MdlProcessForm::PopFrms().isEmpty());
    EXPECT_EQ(MdlProcessForm::UnloadChildPopFrm(&main), 0);
}

} // namespace
} // namespace qv::screens::test
