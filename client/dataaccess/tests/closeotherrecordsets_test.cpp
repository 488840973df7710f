// CloseOtherRecordsets: which controller instances a title spares, the order of the closes, and
// a failing close that stops the walk and is shown once.
#include "datahelpers.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::client {
namespace {

// Stands in for the controllers' owner: it notes each instance asked to close and can refuse one
// of them by name.
class FakeOwners : public RecordsetOwners {
public:
    Status MyCloseRecordset(const QString& instance) override
    {
        // Noted before the failure check, so a refused instance is the last entry of closed rather
        // than missing from it.
        closed << instance;
        if (instance == failAt)
            return ErrorInfo{5, QStringLiteral("ClsAttachment"), QStringLiteral("The file is in use.")};
        return {};
    }
    QStringList closed;
    QString failAt;
};

class CloseOtherRecordsetsTest : public ::testing::Test {
protected:
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    // Built from m_port, so it must stay declared after it: members are initialised in declaration
    // order.
    ui::ScopedMessageBoxPort m_scoped{m_port};
    FakeOwners m_owners;
};

TEST_F(CloseOtherRecordsetsTest, TitleSparesOnlyItsOwnScreenController)
{
    struct Case {
        const char* title;
        QStringList spared;
    };
    // The screen controllers that a title may spare; each case checks the whole list, so a title
    // sparing one too many fails as well.
    const QStringList mains{QStringLiteral("ClsOpportunity"), QStringLiteral("ClsAccount"), QStringLiteral("ClsContact"),
                            QStringLiteral("ClsActivity"),    QStringLiteral("ClsCalendar"), QStringLiteral("ClsHostCategory"),
                            QStringLiteral("clsCompanyAccount"), QStringLiteral("ClsExpense"),
                            QStringLiteral("ClsExpenseItems")};
    const Case cases[] = {
        {"", {}},
        {"Accounts", {QStringLiteral("ClsAccount")}},
        {"accounts", {}},  // titles compare exactly
        {"Expenses", {QStringLiteral("ClsExpense"), QStringLiteral("ClsExpenseItems")}},
        {"CompanyInformation", {QStringLiteral("clsCompanyAccount")}},
        {"Reports", {}},
    };
    for (const Case& c : cases) {
        const QStringList order = CloseOrder(QString::fromLatin1(c.title));
        for (const QString& main : mains) {
            // The host-category controller is closed by the shared part whatever the title.
            if (main == u"ClsHostCategory")
                continue;
            // Must be in the order exactly when the case does not spare it: for "Expenses" both
            // expense controllers are absent and the others present, while "Reports" spares none.
            EXPECT_EQ(order.contains(main), !c.spared.contains(main)) << c.title << " " << main.toStdString();
        }
        // The last close is the same for every title, known or not.
        EXPECT_EQ(order.last(), QStringLiteral("ClsPickCategroyValue")) << c.title;
    }
}

TEST_F(CloseOtherRecordsetsTest, PickerInstancesCloseEvenWhenTheirClassIsSpared)
{
    const QStringList order = CloseOrder(QStringLiteral("Accounts"));
    EXPECT_FALSE(order.contains(QStringLiteral("ClsAccount")));
    // Sparing goes by the full instance name, so the ".Picker" instance of a spared class is still
    // closed.
    EXPECT_TRUE(order.contains(QStringLiteral("ClsAccount.Picker")));
    EXPECT_LT(order.indexOf(QStringLiteral("ClsOpportunity.Picker")), order.indexOf(QStringLiteral("ClsAccount.Picker")));
}

TEST_F(CloseOtherRecordsetsTest, CategoriesStillClosesTheHostCategoryController)
{
    // Counted rather than looked up, because the name can occur twice: once among the screen
    // controllers and once in the shared part. "Categories" drops the first, leaving 1; no title
    // leaves both, 2.
    EXPECT_EQ(CloseOrder(QStringLiteral("Categories")).count(QStringLiteral("ClsHostCategory")), 1);
    EXPECT_EQ(CloseOrder(QString()).count(QStringLiteral("ClsHostCategory")), 2);
}

TEST_F(CloseOtherRecordsetsTest, ClosesEveryInstanceInOrderWithoutABox)
{
    CloseOtherRecordsets(m_owners, QStringLiteral("Contacts"));
    // Compares the whole list, so a skipped, repeated or reordered close would show.
    EXPECT_EQ(m_owners.closed, CloseOrder(QStringLiteral("Contacts")));
    EXPECT_TRUE(m_port->records().isEmpty());
}

TEST_F(CloseOtherRecordsetsTest, FailingCloseStopsTheWalkAndIsShownOnce)
{
    m_owners.failAt = QStringLiteral("ClsAttachment.Public");
    CloseOtherRecordsets(m_owners, QString());
    ASSERT_FALSE(m_owners.closed.isEmpty());
    EXPECT_EQ(m_owners.closed.last(), QStringLiteral("ClsAttachment.Public"));
    // This instance must not be reached once the public one has failed.
    EXPECT_FALSE(m_owners.closed.contains(QStringLiteral("ClsAttachment.Personal")));
    ASSERT_EQ(m_port->records().size(), 1);
    const ui::MessageBoxRequest& box = m_port->records().front().request;
    EXPECT_EQ(box.title, QStringLiteral("ClsAttachment"));
    // The box is put together from the returned error: its source becomes the title, and its
    // number 5 and description become the text, parted by a line break.
    EXPECT_EQ(box.text, QStringLiteral("Error:5\r\nThe file is in use."));
    EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
}

} // namespace
} // namespace qv::client
