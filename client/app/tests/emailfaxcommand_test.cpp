// Send Email and Send Fax: the save-first rule, and the send context each focused list fills (kind,
// recipient source, attachment source, folders) before the template dialog opens, as a case table.
#include "emailfaxcommand.h"

#include "childscreen.h"
#include "clsrecordset.h"
#include "mdlemailfaxglobal.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::client;

// Stands in for the screen in front. Its two settings are what Save answers and which control it
// names as active; everything else is fixed. The commands reach it as a plain ChildScreen pointer,
// and the tests read the public save counter afterwards.
class FakeScreen : public shell::ChildScreen {
public:
    FakeScreen(int answer, QString control) : m_answer(answer), m_control(std::move(control)) {}
    void FrmChildCommand(const QString&) override {}
    int Save() override
    {
        // Counted before answering, so a refused save shows up in the counter just like one that
        // went through.
        ++saves;
        return m_answer;
    }
    int GetControlStatus(const QString&) override { return 1; }
    QString ActiveControlName() const override { return m_control; }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    QWidget* widget() override { return nullptr; }
    int saves = 0;

private:
    int m_answer;
    QString m_control;
};

class EmailFaxCommand : public ::testing::Test {
protected:
    // Gives each instance name the expectations use a recordset of its own. The recordsets are
    // never filled: only their addresses matter, because nameOf turns an address back into a name.
    EmailFaxCommand()
    {
        for (const char* name : {"ClsOpportunity", "ClsHostOpportunity", "ClsAccount", "ClsContact", "ClsHostContact",
                                 "ClsActivity", "ClsCalendarActivityList", "ClsAttachment.Public",
                                 "ClsAttachment.Personal"})
            m_sources[QString::fromLatin1(name)] = std::make_unique<datasource::ClsRecordset>();
    }
    // The screen is borrowed and may be null. The two callbacks capture the fixture, so a context
    // must not outlive the test that made it.
    EmailFaxCommandContext context(FakeScreen* screen, const char* title, const char* list)
    {
        EmailFaxCommandContext c;
        c.activeScreen = screen;
        c.titleName = QString::fromLatin1(title);
        c.listName = QString::fromLatin1(list);
        // A name that was not registered gives null, which the expectations then see as an empty
        // name.
        c.dataSource = [this](const QString& instance) -> datasource::ClsRecordset* {
            auto it = m_sources.find(instance);
            return it == m_sources.end() ? nullptr : it->second.get();
        };
        c.dataFolder = QStringLiteral("/opt/q/share/quorvel");
        c.attachmentFolder = QStringLiteral("/home/u/.q/Attachment");
        // Takes the place of the template dialog. The send context is copied into last, so it can
        // be examined after the command has returned.
        c.showDialog = [this](emailfax::MdlEmailFaxGlobal& send) {
            ++shown;
            last = send;
        };
        return c;
    }
    // Looks a recordset up by address. Null gives an empty string, and a recordset that is not the
    // fixture's gives "?", so a failed comparison prints a name instead of a pointer.
    QString nameOf(const datasource::ClsRecordset* source) const
    {
        for (const auto& [name, rs] : m_sources) {
            if (rs.get() == source)
                return name;
        }
        return source ? QStringLiteral("?") : QString();
    }

    std::map<QString, std::unique_ptr<datasource::ClsRecordset>> m_sources;
    int shown = 0;
    emailfax::MdlEmailFaxGlobal last;
};

TEST_F(EmailFaxCommand, TheFocusedListFillsTheSendContext)
{
    // One row is one command run. An empty string for records or attachments expects the source to
    // be null.
    struct Case {
        bool email;
        const char* title;
        const char* list;
        const char* control; // nullptr: no screen
        qint32 kind;
        const char* records;
        const char* attachments;
    };
    // The focused control and the command both count. Opportunities/Contacts expects kind 10 by
    // e-mail but 2 by fax, with ClsHostContact as recipients both times. The rows run in order
    // within one test, so a row also shows that nothing of the row before it is carried over.
    const Case cases[] = {
        {true, "Contacts", "MyContacts", "Grid1", 2, "ClsContact", ""},
        {false, "Contacts", "MyContacts", "Grid1", 2, "ClsContact", ""},
        {true, "Opportunities", "Attachments", "Grid2", 1, "ClsOpportunity", "ClsAttachment.Personal"},
        {true, "Activities", "Attachments", "Grid1", 3, "ClsActivity", "ClsAttachment.Public"},
        // a fax from an attachment list is one without records, and carries nothing
        {false, "Activities", "Attachments", "Grid1", 12, "", ""},
        // an e-mail from a contact list after one from an attachment list carries no attachments
        {true, "Accounts", "Contacts", "Grid1", 2, "ClsContact", ""},
        {true, "Opportunities", "Contacts", "Grid1", 10, "ClsHostContact", ""},
        {false, "Opportunities", "Contacts", "Grid1", 2, "ClsHostContact", ""},
        {true, "Contacts", "Opportunities", "Grid1", 1, "ClsHostOpportunity", ""},
        {true, "Calendar", "Daily", "Grid1", 3, "ClsCalendarActivityList", ""},
        {true, "Accounts", "MyAccounts", "Account1", 9, "ClsAccount", ""},
        {true, "Quotes", "MyQuotes", "Grid1", 12, "", ""},
        {false, "Contracts", "AllContracts", "Grid1", 12, "", ""},
        // Categories and Notes under Accounts name no entity, even on the account sheet
        {true, "Accounts", "Notes", "Account1", 12, "", ""},
        // the recipients' controller is not there yet: kind 4 without records
        {false, "Correspondence", "MyCorrespondenceRequests", "Grid2", 4, "", ""},
        {true, "Contacts", "MyContacts", nullptr, 12, "", ""},
        {false, "Contacts", "MyContacts", nullptr, 12, "", ""},
    };
    for (const Case& c : cases) {
        // The screen lives for one pass and the context holds only its raw pointer; a null control
        // makes a null screen.
        std::unique_ptr<FakeScreen> screen =
            c.control ? std::make_unique<FakeScreen>(0, QString::fromLatin1(c.control)) : nullptr;
        const EmailFaxCommandContext ctx = context(screen.get(), c.title, c.list);
        // The counter runs on over all rows, so each row compares with its own starting value. If
        // the dialog did not open, last would still hold the previous row, which is why the check
        // below ends the test.
        const int before = shown;
        EXPECT_EQ(c.email ? RunSendEmail(ctx) : RunSendFax(ctx), 0);
        const std::string where = std::string(c.email ? "email " : "fax ") + c.title + "/" + c.list;
        ASSERT_EQ(shown, before + 1) << where;
        if (screen) {
            EXPECT_EQ(screen->saves, 1) << where;
        }
        EXPECT_EQ(last.SendAsEmail, c.email) << where;
        EXPECT_EQ(last.SendKind, c.kind) << where;
        EXPECT_EQ(nameOf(last.RecipientSource), QString::fromLatin1(c.records)) << where;
        if (c.email) {
            EXPECT_EQ(nameOf(last.AttachmentSource), QString::fromLatin1(c.attachments)) << where;
            EXPECT_EQ(last.AttachmentFolder, QStringLiteral("/home/u/.q/Attachment")) << where;
        }
        // The data folder handed in with "/Template" appended; checked for both commands.
        EXPECT_EQ(last.TemplateFolder, QStringLiteral("/opt/q/share/quorvel/Template")) << where;
    }
}

TEST_F(EmailFaxCommand, AScreenThatDoesNotSaveOpensNothing)
{
    // Both commands answer 0 although the save answered 1, so the return value does not tell a
    // refused save from a sent one; the dialog counter does. A new screen in each pass keeps its
    // save count at 1.
    for (const bool email : {true, false}) {
        FakeScreen screen(1, QStringLiteral("Grid1"));
        const EmailFaxCommandContext ctx = context(&screen, "Contacts", "MyContacts");
        EXPECT_EQ(email ? RunSendEmail(ctx) : RunSendFax(ctx), 0);
        EXPECT_EQ(screen.saves, 1);
        EXPECT_EQ(shown, 0);
    }
}

} // namespace
