// The server kind in the configure dialogs against a private radicale, through a real session of a
// data server in the test's process: the Add dialog's server page with List, the password dialog
// (once a session), the store accounts making the server store the default, and the store chooser
// listing the server's collections of the edited type's kind. Nested dialogs are worked by a runner
// that plays the user's part, so nothing waits on a window.
#include "clssynoutlook.h"
#include "davstore.h"
#include "folderstore.h"
#include "frmconfigure.h"
#include "frmmessage.h"
#include "frmoutlookoption.h"
#include "frmsynchronizeitem.h"
#include "frmstorepassword.h"
#include "frmsyncontent.h"
#include "goldenfiles.h"
#include "mdlsyncontact.h"
#include "mdlconfigprocess.h"
#include "radicaletestserver.h"
#include "serverkindpage.h"
#include "storepasswords.h"
#include "vcardcodec.h"
#include "syncdialogs.h"
#include "syncontact.h"
#include "synctexts.h"
#include "icalitem.h"
#include "mdlsyncalendar.h"
#include "sqlliteral.h"
#include "syncalendar.h"
#include "syntask.h"
#include "syncstores.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv;
using namespace qv::sync;
using sync::testing::RadicaleTestServer;

struct Runner {
    QStringList shown;
    QList<std::function<void(QDialog&)>> steps;
    Runner()
    {
        setSyncDialogRunner([this](QDialog& d) {
            shown << d.objectName();
            if (!steps.isEmpty()) steps.takeFirst()(d);
        });
    }
    ~Runner() { setSyncDialogRunner({}); }
};

std::function<void(QDialog&)> typePassword(const QString& password)
{
    return [password](QDialog& d) {
        auto& p = dynamic_cast<FrmStorePassword&>(d);
        EXPECT_EQ(p.txtPassword->echoMode(), QLineEdit::Password);
        p.txtPassword->setText(password);
        p.cmdOK->click();
    };
}

std::function<void(QDialog&)> cancelPassword()
{
    return [](QDialog& d) { dynamic_cast<FrmStorePassword&>(d).cmdCancel->click(); };
}

QString tree(const FrmSynContent& c)
{
    QStringList out;
    for (int i = 0; i < c.tvOlFolder->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* store = c.tvOlFolder->topLevelItem(i);
        QStringList children;
        for (int j = 0; j < store->childCount(); ++j) children << store->child(j)->text(0);
        out << store->text(0) + u':' + children.join(u'|');
    }
    return out.join(u',');
}

class DavDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        synState().SynDataCenter = m_session.get();
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        SynEditParam() = SynParameter();
        forgetSessionPasswords();
    }
    void exec(const QString& sql) { ASSERT_TRUE(m_fixture.execute(sql)) << m_fixture.error().description.toStdString(); }
    void TearDown() override
    {
        setStorePasswordPrompt({});
        forgetSessionPasswords();
        synState().SynDataCenter = nullptr;
        synState().SynStore.reset();
        m_scopedBoxes.reset();
        if (m_server) m_server->close();
    }
    QByteArray homeBytes() const
    {
        QByteArray all;
        for (QDirIterator it(m_fixture.home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) all += f.readAll();
        }
        return all;
    }

    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
};

TEST_F(DavDialogsTest, TheServerPageRefusesAddressesThePasswordCannotGoTo)
{
    struct Case {
        const char* name;
        const char* address;
        const char* account;
        const char* expected; // the account's address, or the error
    };
    const Case cases[] = {
        {"a host alone is taken as https", "dav.example.com", "li", "https://dav.example.com"},
        {"https kept as typed", " https://dav.example.com/dav/ ", "li", "https://dav.example.com/dav/"},
        {"plain text to this machine", "http://127.0.0.1:5232/", "li", "http://127.0.0.1:5232/"},
        {"plain text to another machine",
         "http://dav.example.com/", "li",
         "The password of the account li is sent only over TLS or to this machine; http://dav.example.com/ is neither."},
        {"no address", "  ", "li", "Please type the server's address."},
        {"not a web address", "ftp://dav.example.com/", "li", "ftp://dav.example.com/ is not the address of a server (http or https)."},
        {"a login inside the address", "https://li:secret@dav.example.com/", "li",
         "https://li:secret@dav.example.com/ is not the address of a server (http or https)."},
        {"no account", "https://dav.example.com/", "", "Please type the account name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerKindPage page;
        page.txtAddress->setText(QString::fromUtf8(c.address));
        page.txtAccount->setText(QString::fromUtf8(c.account));
        StoreAccount made;
        QString error;
        if (page.makeAccount(QStringLiteral("Team"), &made, &error)) {
            EXPECT_EQ(made, (StoreAccount{QStringLiteral("Team"), kServerKind, QString::fromUtf8(c.expected), QString::fromUtf8(c.account)}));
        } else {
            EXPECT_EQ(error.toStdString(), c.expected);
        }
    }
}

TEST_F(DavDialogsTest, AddingAServerStoreListsItsCollectionsAndAsksThePasswordOnce)
{
    QV_REQUIRE_RADICALE(server);
    Runner runner;
    QStringList listed;
    runner.steps << [&](QDialog& d) {
        auto& a = dynamic_cast<FrmStoreAccountAdd&>(d);
        a.cmbKind->setCurrentIndex(a.cmbKind->findData(kServerKind));
        auto* page = dynamic_cast<ServerKindPage*>(a.page(kServerKind));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisibleTo(&a));
        a.txtName->setText(QStringLiteral("Team server"));
        page->txtAddress->setText(server->address().toString());
        page->txtAccount->setText(RadicaleTestServer::user());
        // The first List asks the wrong password: the server's refusal is shown and it is forgotten.
        runner.steps.prepend(typePassword(server->password()));
        runner.steps.prepend(typePassword(QStringLiteral("wrong")));
        page->cmdList->click();
        EXPECT_EQ(page->lstCollections->count(), 0);
        EXPECT_EQ(page->lblStatus->text(),
                  QStringLiteral("The server %1 refused the account quorvel or its password.").arg(server->address().toDisplayString(QUrl::RemovePath)));
        page->cmdList->click();
        for (int i = 0; i < page->lstCollections->count(); ++i) listed << page->lstCollections->item(i)->text();
        EXPECT_TRUE(page->lblStatus->text().isEmpty());
        a.CmdOk->click();
    };
    FrmOutLookOption option;
    option.cmdAdd_Click();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("calendar"), QStringLiteral("contacts"), QStringLiteral("tasks")}));
    EXPECT_EQ(option.CmbProfile->currentText(), u"Team server") << "the account just added is shown";
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    option.CmdOk_Click();
    EXPECT_EQ(runner.shown, (QStringList{QStringLiteral("FrmStoreAccountAdd"), QStringLiteral("FrmStorePassword"),
                                         QStringLiteral("FrmStorePassword")}));

    QList<StoreAccount> accounts;
    QString error;
    ASSERT_TRUE(SyncStores().accounts(&accounts, &error));
    EXPECT_TRUE(accounts.contains(StoreAccount{QStringLiteral("Team server"), kServerKind, server->address().toString(), RadicaleTestServer::user()}));
    QString name;
    ASSERT_TRUE(SyncStores().defaultName(&name, &error));
    EXPECT_EQ(name, u"Team server");
    EXPECT_TRUE(dynamic_cast<DavStore*>(synState().SynStore.get()));
    // The registry and every other file of the user hold no password.
    const QByteArray written = homeBytes();
    EXPECT_TRUE(written.contains("Team server"));
    EXPECT_FALSE(written.contains(server->password().toUtf8()));
}

TEST_F(DavDialogsTest, TheStoreChooserListsTheServersCollectionsOfTheTypesKind)
{
    QV_REQUIRE_RADICALE(server);
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, server->address().toString(), RadicaleTestServer::user()}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error));
    Runner runner;

    // Cancelled, the store shows no collection, and coming back to the window asks no more.
    runner.steps << cancelPassword();
    SynEditParam().TransObject = QStringLiteral("Contact");
    {
        FrmSynContent chooser(QStringLiteral("Contact"));
        EXPECT_EQ(tree(chooser).toStdString(), "Team:");
        chooser.FillFolderTree();
        EXPECT_EQ(runner.shown, QStringList{QStringLiteral("FrmStorePassword")});
    }
    forgetSessionPasswords();

    runner.steps << typePassword(server->password());
    const struct {
        const char* type;
        const char* expected;
    } cases[] = {
        {"Contact", "Team:contacts"},
        {"Calendar", "Team:calendar"},
        {"Task", "Team:tasks"},
    };
    for (const auto& c : cases) {
        SynEditParam().TransObject = QString::fromLatin1(c.type);
        FrmSynContent chooser(QString::fromLatin1(c.type));
        EXPECT_EQ(tree(chooser).toStdString(), c.expected) << c.type;
    }
    EXPECT_EQ(runner.shown.count(QStringLiteral("FrmStorePassword")), 2);

    // The chosen address book is kept by its name and found again by the synchronisation.
    SynEditParam().TransObject = QStringLiteral("Contact");
    FrmSynContent chooser(QStringLiteral("Contact"));
    chooser.tvOlFolder_NodeClick(chooser.node(QStringLiteral("Team\\") + RadicaleTestServer::contactsPath()));
    chooser.cmdAdd_Click();
    EXPECT_EQ(chooser.entries(), QStringList{QStringLiteral("Team\\contacts")});
    chooser.CmdOk_Click();
    SynFolder folder;
    ASSERT_EQ(ResolveOutlookFolder(QStringLiteral("Team\\contacts"), folder), 0);
    EXPECT_EQ(folder.collection.id, RadicaleTestServer::contactsPath());
    EXPECT_EQ(runner.shown.count(QStringLiteral("FrmStorePassword")), 2);
}


// A card as an English user's store holds it: the surname in the given name.
VCard englishCard(const char* uid, const char* surname, const char* given, const char* company)
{
    VCard c;
    c.uid = QString::fromUtf8(uid);
    c.name.family = QString::fromUtf8(surname);
    c.name.given = QString::fromUtf8(given);
    if (*company) c.organization = {QString::fromUtf8(company)};
    c.emails = {{{}, QStringLiteral("li@example.com")}};
    return c;
}

// The server's hrefs and ETags of a collection, as the test lists them itself.
QMap<QString, QString> listing(const RadicaleTestServer& server, const QString& path)
{
    const sync::testing::RawAnswer a = server.request(
        "PROPFIND", path, "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>", {{"Depth", "1"}});
    QMap<QString, QString> out;
    static const QRegularExpression entry(QStringLiteral("<href>([^<]+)</href><propstat><prop><getetag>([^<]+)</getetag>"));
    for (auto it = entry.globalMatch(QString::fromUtf8(a.body)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) != path) out.insert(m.captured(1), m.captured(2).replace(QStringLiteral("&quot;"), QStringLiteral("\"")));
    }
    return out;
}

// The contact runs against the server: a copy of the local database, an address book of the test's
// own as the type's default folder, the server store "Team" the default, both ways.
class DavContactRunTest : public DavDialogsTest {
protected:
    void TearDown() override
    {
        setSynDriver(QStringLiteral("Contact"), {});
        DavDialogsTest::TearDown();
    }
    // The run's address book; empty (the test failed) when it cannot be prepared.
    QString prepare(RadicaleTestServer& server, const QString& bookName)
    {
        const QString base = m_local.filePath(QStringLiteral("Base.idb"));
        if (!QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base)) {
            ADD_FAILURE() << "the local database cannot be copied";
            return {};
        }
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = base;
        const QString book = server.makeAddressBook(bookName);
        QString error;
        if (LoadFieldMap(QStringLiteral("TBLCONTACT"), &m_map) != 0 || book.isEmpty()
            || !SyncStores().save({QStringLiteral("Team"), kServerKind, server.address().toString(), RadicaleTestServer::user()}, &error)
            || !SyncStores().setDefault(QStringLiteral("Team"), &error)) {
            ADD_FAILURE() << "the run cannot be prepared: " << error.toStdString();
            return {};
        }
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Team\\%1', 1)").arg(bookName));
        {
            FrmConfigure first(QStringLiteral("Contact"));
            EXPECT_EQ(first.FillItemList(), 0);
        }
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 4 "
                            "WHERE F_UID = 5 AND TransObject = 'Contact'"));
        SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
        EXPECT_TRUE(SynRunParam().IsTrans);
        return book;
    }
    // A contact of the system; its key.
    QString addContact(const char* surname, const char* given, const char* company)
    {
        QString key;
        EXPECT_EQ(SaveOlContact(englishCard("", surname, given, company), 1, m_map, {}, &key), 0);
        return key;
    }
    void put(const RadicaleTestServer& server, const QString& href, const VCard& card)
    {
        const int status = server.request("PUT", href, writeVCard(card), {{"Content-Type", "text/vcard"}}).status;
        EXPECT_TRUE(status == 201 || status == 204) << status;
    }
    // The user's links as href -> ETag.
    QMap<QString, QString> links()
    {
        QMap<QString, QString> out;
        // Cells joined by '/', rows by ','; an ETag holds neither.
        const QStringList rows = m_fixture.rows(QStringLiteral("SELECT F_HREF, F_ETAG FROM T_PSYNCLINK WHERE F_UID = 5 ORDER BY F_HREF")).split(u',', Qt::SkipEmptyParts);
        for (const QString& row : rows) out.insert(row.section(u'/', 0, -2), row.section(u'/', -1));
        return out;
    }
    QString contactCount() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")); }
    // A password prompt that answers the server's password and counts the questions.
    void answerPassword(const RadicaleTestServer& server)
    {
        setStorePasswordPrompt([this, password = server.password()](const StoreAccount&, QString* given) {
            ++m_asked;
            *given = password;
            return true;
        });
    }
    // The window as the user works it: the contact row selected, the transfer installed.
    void openWindow(FrmSynchronizeItem& window)
    {
        installContactTransfer();
        window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    }
    static std::function<void(QDialog&)> accept()
    {
        return [](QDialog& d) { dynamic_cast<FrmMessage&>(d).cmdAccept->click(); };
    }

    QTemporaryDir m_local;
    QList<SynMapRow> m_map;
    int m_asked = 0;
};

TEST_F(DavContactRunTest, TheContactRunCarriesBothWaysThroughTheServer)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("run"));
    ASSERT_FALSE(book.isEmpty());
    QString error;
    answerPassword(*server);
    // The server: a card of a contact of the system and one of someone new.
    put(*server, book + QStringLiteral("w1.vcf"), englishCard("w1", "Wang", "Fang", ""));
    put(*server, book + QStringLiteral("c1.vcf"), englishCard("c1", "Chen", "Jie", ""));
    // The system: three contacts, one of them the server's.
    QStringList keys;
    for (const auto& [surname, given, company] : {std::tuple{"Li", "Ming", "Acme"}, std::tuple{"Wang", "Fang", ""},
                                                  std::tuple{"Zhao", "Lei", ""}}) {
        keys << addContact(surname, given, company);
    }

    Runner runner;
    QStringList reviews;
    std::function<void()> beforeAccept;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto run = [&](qint32 expectedFailures) {
        runner.steps << [&](QDialog& d) {
            auto& review = dynamic_cast<FrmMessage&>(d);
            reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                           + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
            if (beforeAccept) beforeAccept();
            review.cmdAccept->click();
        };
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, expectedFailures);
        beforeAccept = {};
    };
    const auto rows = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME, F_EMAIL, F_MDFCOUNT FROM TBLCONTACT ORDER BY F_SURNAME"));
    };

    // The first run: the system's new contacts go to the server, the server's new card into the system.
    run(0);
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:2|be modified:1|Addtions:1|be modified:0");
    QMap<QString, QString> onServer = listing(*server, book);
    EXPECT_EQ(onServer.size(), 4);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"4");
    // The links hold the server's hrefs and ETags, and the UIDs of the cards.
    EXPECT_EQ(links(), onServer);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMUID = 'c1'")), u"1");
    EXPECT_EQ(m_asked, 1);

    // Nothing changed: the second run is one request, the server's answer that nothing changed since
    // the last listing, and reads nothing.
    const int all = dav::DavClient::sentByAll();
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll() - all, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(m_asked, 1) << "a second run asks for no password";

    // Another program's PUT between runs is carried into the contact.
    VCard chen = englishCard("c1", "Chen", "Jie", "");
    chen.emails = {{{}, QStringLiteral("chen.jie@example.com")}};
    put(*server, book + QStringLiteral("c1.vcf"), chen);
    const int beforeChange = dav::DavClient::sentByAll();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(dav::DavClient::sentByAll() - beforeChange, 2) << "what changed, then that one card";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_SURNAME = 'Chen'")), u"chen.jie@example.com");
    EXPECT_EQ(links(), listing(*server, book));

    // Both sides agree now: every contact's card, fetched back by the test, reads in python3-vobject
    // with the contact's own values (the English rule: the surname in the given name).
    QTemporaryDir files;
    const QStringList contacts = m_fixture.rows(QStringLiteral(
        "SELECT k.F_ITEMUID, k.F_HREF, c.F_SURNAME, c.F_GIVENNAME, c.F_EMAIL FROM TBLCONTACT c "
        "LEFT JOIN T_PSYNCLINK k ON k.F_RECID = c.F_CNTCTID AND k.F_UID = 5 ORDER BY c.F_SURNAME")).split(u',', Qt::SkipEmptyParts);
    ASSERT_EQ(contacts.size(), 4);
    for (const QString& row : contacts) {
        SCOPED_TRACE(row.toStdString());
        // The href holds '/': the cells are counted from both ends.
        const QString uid = row.section(u'/', 0, 0);
        const QString href = row.section(u'/', 1, -4);
        const QString surname = row.section(u'/', -3, -3);
        const QString given = row.section(u'/', -2, -2);
        const QString email = row.section(u'/', -1);
        ASSERT_TRUE(href.startsWith(book));
        const sync::testing::RawAnswer got = server->request("GET", href);
        ASSERT_EQ(got.status, 200);
        const QString file = files.filePath(uid + QStringLiteral(".vcf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(got.body) == got.body.size());
        f.close();
        const QStringList read = sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), file).trimmed().split(u'\n');
        EXPECT_TRUE(read.contains(QStringLiteral("uid=") + uid)) << read.join(u'\n').toStdString();
        // vobject reads N's family name as the contact's surname.
        EXPECT_TRUE(read.contains(QStringLiteral("n=%1|%2|||").arg(surname, given))) << read.join(u'\n').toStdString();
        EXPECT_TRUE(read.contains(QStringLiteral("fn=%1 %2").arg(surname, given)) || read.contains(QStringLiteral("fn=%1 %2").arg(given, surname)))
            << read.join(u'\n').toStdString();
        EXPECT_EQ(read.filter(QRegularExpression(QStringLiteral("^email=.*/%1$").arg(QRegularExpression::escape(email)))).size(), 1)
            << read.join(u'\n').toStdString();
    }

    // A card changed on the server between the collect and the writes (the review open) is not
    // overwritten: its replacement meets the conflict and the run counts it.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='li.ming@acme.example'"), {},
                                QStringLiteral("F_CNTCTID='") + keys.first() + u'\''),
              0);
    const QString liHref = book + FolderStore::fileNameOf(keys.first(), ItemKind::Contact);
    ASSERT_TRUE(listing(*server, book).contains(liHref));
    VCard elsewhere = englishCard("", "Li", "Ming", "Acme");
    elsewhere.uid = keys.first();
    elsewhere.title = QStringLiteral("Changed elsewhere");
    beforeAccept = [&] { put(*server, liHref, elsewhere); };
    // Run as the user starts it: the state line tells of the card not written instead of success.
    installContactTransfer();
    runner.steps << [&](QDialog& d) {
        auto& review = dynamic_cast<FrmMessage&>(d);
        reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                       + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
        beforeAccept();
        review.cmdAccept->click();
    };
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Synchronization ended: 1 item(s) could not be written (refused, or changed elsewhere during the run).");
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    EXPECT_TRUE(server->request("GET", liHref).body.contains("TITLE:Changed elsewhere"));
    EXPECT_FALSE(server->request("GET", liHref).body.contains("li.ming@acme.example"));

    // Every card on the server reads back in python as this codec reads it, with a family name.
    for (auto it = onServer.cbegin(); it != onServer.cend(); ++it) {
        const QByteArray body = server->request("GET", it.key()).body;
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(body, &cards, &error));
        ASSERT_EQ(cards.size(), 1);
        const QString file = files.filePath(QString::number(qHash(it.key())) + QStringLiteral(".vcf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(body) == body.size());
        f.close();
        EXPECT_EQ(sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), file).trimmed().toStdString(),
                  sync::testing::dumpVCard(cards.first()).trimmed().toStdString());
        EXPECT_FALSE(cards.first().name.family.isEmpty());
    }
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// The runs take the collections the store found before, without asking; a collection made on the
// server since, and chosen for the run, is sought there once more and synchronised.
TEST_F(DavContactRunTest, ARunFindsACollectionMadeOnTheServerSinceTheLastOne)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("before"));
    ASSERT_FALSE(book.isEmpty());
    answerPassword(*server);
    put(*server, book + QStringLiteral("w1.vcf"), englishCard("w1", "Wang", "Fang", ""));
    Runner runner;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto run = [&] {
        runner.steps << accept();
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, 0);
    };
    run();
    EXPECT_EQ(contactCount(), u"1");

    const QString later = server->makeAddressBook(QStringLiteral("later"));
    ASSERT_FALSE(later.isEmpty());
    put(*server, later + QStringLiteral("c1.vcf"), englishCard("c1", "Chen", "Jie", ""));
    exec(QStringLiteral("UPDATE T_POutlookSyncFolder SET OutlookFolder = 'Team\\later' WHERE F_UID = 5 AND TransObjectID = 10"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    run();
    EXPECT_EQ(contactCount(), u"2");
    // Both ways: Chen into the system, Wang's card into the new collection, each linked there.
    EXPECT_EQ(listing(*server, later).size(), 2);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5 AND F_HREF LIKE '%/later/%'")), u"2");
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// The run as the user starts it, with a wrong password: Radicale's refusal (after its delay of about
// a second) is the run's failure, shown in the window's state line, and nothing is written on either
// side. The refused password is forgotten, so the next run asks again.
TEST_F(DavContactRunTest, AWrongPasswordFailsTheRunWithTheServersReasonAndWritesNothing)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("refused"));
    ASSERT_FALSE(book.isEmpty());
    put(*server, book + QStringLiteral("w1.vcf"), englishCard("w1", "Wang", "Fang", ""));
    (void)addContact("Li", "Ming", "Acme");
    const QString before = m_fixture.rows(QStringLiteral("SELECT F_CNTCTID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_MDFCOUNT FROM TBLCONTACT"));
    const QMap<QString, QString> onServer = listing(*server, book);
    QStringList answers{QStringLiteral("not-the-password"), server->password()};
    setStorePasswordPrompt([&](const StoreAccount&, QString* given) {
        ++m_asked;
        if (answers.isEmpty()) return false;
        *given = answers.takeFirst();
        return true;
    });
    Runner runner;
    FrmSynchronizeItem window;
    openWindow(window);

    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), QStringLiteral("Translate fail! The server %1 refused the account quorvel or its password.")
                                  .arg(server->address().toDisplayString(QUrl::RemovePath)));
    EXPECT_TRUE(runner.shown.isEmpty()) << "no review: " << runner.shown.join(u',').toStdString();
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CNTCTID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_MDFCOUNT FROM TBLCONTACT")), before);
    EXPECT_TRUE(links().isEmpty());
    EXPECT_FALSE(window.progressVisible());

    runner.steps << accept();
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Synchronize Succeed.");
    EXPECT_EQ(m_asked, 2);
    EXPECT_EQ(runner.shown, QStringList{QStringLiteral("FrmMessage")});
    EXPECT_EQ(listing(*server, book).size(), 2);
    EXPECT_EQ(links(), listing(*server, book));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// The server stopped in the write pass, after the first card written: the run fails with the reason,
// that card stays on the server with its link matching it, and nothing else is written. Once the
// server is back, the next run carries the rest and does not write the first card again.
TEST_F(DavContactRunTest, TheServerStoppedMidRunFailsTheRunAndKeepsWhatWasWritten)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("stopped"));
    ASSERT_FALSE(book.isEmpty());
    answerPassword(*server);
    put(*server, book + QStringLiteral("c1.vcf"), englishCard("c1", "Chen", "Jie", ""));
    for (const auto& [surname, given, company] : {std::tuple{"Li", "Ming", "Acme"}, std::tuple{"Wang", "Fang", ""},
                                                  std::tuple{"Zhao", "Lei", ""}}) {
        (void)addContact(surname, given, company);
    }
    Runner runner;
    runner.steps << accept();
    FrmSynchronizeItem window;
    openWindow(window);
    // The write pass moves the bar before each card: its second step comes after the first card.
    int steps = 0;
    QString stopped = QStringLiteral("the server was not stopped");
    QObject::connect(window.prgbarSyn, &QProgressBar::valueChanged, window.prgbarSyn, [&](int value) {
        if (window.state() == syncText(1044) && value > 0 && ++steps == 2) stopped = server->stop();
    });

    window.CmdSynchronize_Click();
    EXPECT_EQ(stopped, QString());
    EXPECT_TRUE(window.state().startsWith(QStringLiteral("Translate fail! The server %1 cannot be reached: ")
                                              .arg(server->address().toDisplayString(QUrl::RemovePath))))
        << window.state().toStdString();
    EXPECT_EQ(window.lblState->toolTip(), window.state());
    ASSERT_EQ(server->startAgain(), QString());
    QMap<QString, QString> written = listing(*server, book);
    EXPECT_EQ(written.size(), 2);
    written.remove(book + QStringLiteral("c1.vcf"));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(links(), written);
    EXPECT_EQ(contactCount(), u"3") << "the server's card waits for the next run";

    runner.steps << accept();
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Synchronize Succeed.");
    const QMap<QString, QString> all = listing(*server, book);
    EXPECT_EQ(all.size(), 4);
    EXPECT_EQ(all.value(written.firstKey()), written.first()) << "the card written before the stop is not written again";
    EXPECT_EQ(links(), all);
    EXPECT_EQ(contactCount(), u"4");
    EXPECT_EQ(m_asked, 1);
}

// A 50 MB card placed in Radicale's own storage folder by the test: the server answers the run's
// multiget with it, the store refuses the answer at its bound as it arrives, and the run fails with
// that reason, writing nothing.
TEST_F(DavContactRunTest, AnAnswerOverTheBoundFailsTheRunAndWritesNothing)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("huge"));
    ASSERT_FALSE(book.isEmpty());
    answerPassword(*server);
    (void)addContact("Li", "Ming", "Acme");
    QByteArray noise(38 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(185);
    gen.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / qsizetype(sizeof(quint32)));
    // A photo in vCard 3.0's binary form: radicale reads it several times faster than a long text.
    const QByteArray huge = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:huge\r\nFN:Huge Card\r\nN:Card;Huge;;;\r\n"
                            "PHOTO;ENCODING=b;TYPE=JPEG:" + noise.toBase64() + "\r\nEND:VCARD\r\n";
    ASSERT_GT(huge.size(), 50 * 1000 * 1000);
    QFile file(server->storageFolder() + QStringLiteral("/collection-root") + book + QStringLiteral("huge.vcf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(huge) == huge.size());
    file.close();
    // Radicale reads a new file once and keeps what it read: the test's own listing lets it, with time
    // enough, so the run meets only the answer's size.
    const QMap<QString, QString> onServer = [&] {
        const sync::testing::RawAnswer a = server->request(
            "PROPFIND", book, "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>",
            {{"Depth", "1"}}, {}, 300000);
        EXPECT_EQ(a.status, 207);
        return listing(*server, book);
    }();
    ASSERT_EQ(onServer.keys(), QStringList{book + QStringLiteral("huge.vcf")});
    Runner runner;
    FrmSynchronizeItem window;
    openWindow(window);

    const int reports = dav::DavClient::sentByAll("REPORT");
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), QStringLiteral("Translate fail! The answer of the server %1 is larger than 16 MB and was refused.")
                                  .arg(server->address().toDisplayString(QUrl::RemovePath)));
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 2); // the listing, the one read refused
    EXPECT_TRUE(runner.shown.isEmpty()) << "no review: " << runner.shown.join(u',').toStdString();
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_TRUE(links().isEmpty());
    EXPECT_EQ(contactCount(), u"1");
}

TEST_F(DavDialogsTest, TheCalendarRunCarriesBothWaysThroughTheServer)
{
    QV_REQUIRE_RADICALE(server);
    QTemporaryDir local;
    const QString base = local.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base));
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    synState().LocalCnnString = base;
    synState().CalendarStartTime = QDateTime(QDate(1899, 12, 30), QTime(6, 0));
    synState().CalendarEndTime = QDateTime(QDate(1899, 12, 30), QTime(17, 30));

    const QString calendar = server->makeCalendar(QStringLiteral("agenda"), QStringLiteral("VEVENT"));
    ASSERT_FALSE(calendar.isEmpty());
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, server->address().toString(), RadicaleTestServer::user()}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error));
    setStorePasswordPrompt([&](const StoreAccount&, QString* password) {
        *password = server->password();
        return true;
    });
    const auto event = [](const char* uid, const char* summary, const QDateTime& start, const QDateTime& end) {
        ICalItem e;
        e.uid = QString::fromLatin1(uid);
        e.summary = QString::fromUtf8(summary);
        e.start = start;
        e.end = end;
        return e;
    };
    const auto put = [&](const QString& href, const ICalItem& e) {
        const int status = server->request("PUT", href, writeICalItem(e), {{"Content-Type", "text/calendar"}}).status;
        EXPECT_TRUE(status == 201 || status == 204) << status;
    };
    const QDate day(2004, 5, 6);
    // The server: an event of an activity of the system (no categories) and one of its own.
    put(calendar + QStringLiteral("e1.ics"), event("e1", "Visit Li", QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 0))));
    put(calendar + QStringLiteral("e2.ics"), event("e2", "Fair", QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(17, 0))));
    // The system: the event's activity and one of its own.
    const auto addRow = [&](const char* name, const char* start, const char* end) {
        const Result<QString> key = m_session->NewGUID();
        EXPECT_TRUE(key.ok());
        EXPECT_EQ(m_session->Insert(QStringLiteral("TBLACTIVITY"),
                                    QStringLiteral("F_ACTID,F_ACTORID,F_ACTNAME,F_ACTTYPE,F_ACTESDATE,F_ACTESTIME,F_ACTEETIME"),
                                    sqlliteral::quoteText(key.value()) + QStringLiteral(",5,") + sqlliteral::quoteText(QString::fromUtf8(name))
                                        + QStringLiteral(",'Visit','05/06/2004','") + QString::fromLatin1(start) + QStringLiteral("','")
                                        + QString::fromLatin1(end) + u'\'',
                                    key.value()),
                  0);
        return key.value();
    };
    const QString visit = addRow("Visit Li", "09:00:00", "10:00:00");
    const QString review = addRow("Review", "15:00:00", "16:00:00");
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 30, 'Team\\agenda', 1)"));
    {
        FrmConfigure first(QStringLiteral("Calendar"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 4, "
                        "CalendarTransItem = 0 WHERE F_UID = 5 AND TransObject = 'Calendar'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Calendar"));
    ASSERT_TRUE(SynRunParam().IsTrans);

    Runner runner;
    QStringList reviews;
    std::function<void()> beforeAccept;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Calendar")));
    const auto run = [&](qint32 expectedFailures) {
        runner.steps << [&](QDialog& d) {
            auto& r = dynamic_cast<FrmMessage&>(d);
            reviews << r.lblToStoreNew->text() + u'|' + r.lblToStoreModify->text() + u'|' + r.lblToSystemNew->text() + u'|'
                           + r.lblToSystemModify->text();
            if (beforeAccept) beforeAccept();
            r.cmdAccept->click();
        };
        qint32 failed = -1;
        EXPECT_EQ(SynCalendar(window, &failed), 0);
        EXPECT_EQ(failed, expectedFailures);
        beforeAccept = {};
    };
    const auto links = [&] {
        QMap<QString, QString> out;
        const QStringList rows = m_fixture.rows(QStringLiteral("SELECT F_HREF, F_ETAG FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMTYPE = 30 "
                                                               "ORDER BY F_HREF")).split(u',', Qt::SkipEmptyParts);
        for (const QString& row : rows) out.insert(row.section(u'/', 0, -2), row.section(u'/', -1));
        return out;
    };
    const auto rows = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_ACTNAME, substr(F_ACTESTIME, -8), substr(F_ACTEETIME, -8), F_MDFCOUNT FROM TBLACTIVITY "
                                             "ORDER BY F_ACTNAME"));
    };
    const auto onServer = [&](const QString& href) {
        ICalItem e;
        QString failure;
        EXPECT_TRUE(readICalItem(server->request("GET", href).body, &e, &failure)) << failure.toStdString();
        return e;
    };

    // The first run: the pair takes the activity, each side's own entry goes to the other.
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:1|be modified:1|Addtions:1|be modified:0");
    const QMap<QString, QString> first = listing(*server, calendar);
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(links(), first);
    EXPECT_EQ(eventCategories(onServer(calendar + QStringLiteral("e1.ics"))), u"Visit");
    EXPECT_EQ(onServer(calendar + FolderStore::fileNameOf(review, ItemKind::Event)).uid, review);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT substr(F_ACTESTIME, -8) FROM TBLACTIVITY WHERE F_ACTNAME = 'Fair'")), u"13:00:00");

    // Nothing changed: the second run is one request (nothing changed since the last listing) and
    // reads and writes nothing.
    const int all = dav::DavClient::sentByAll();
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const int gets = dav::DavClient::sentByAll("GET");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll() - all, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("GET") - gets, 0);
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(listing(*server, calendar), first);
    EXPECT_EQ(rows(), rowsBefore);

    // Another program's PUT between runs is carried into the activity.
    ICalItem fair = onServer(calendar + QStringLiteral("e2.ics"));
    fair.start = QDateTime(day, QTime(14, 0));
    fair.end = QDateTime(day, QTime(16, 30));
    put(calendar + QStringLiteral("e2.ics"), fair);
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT substr(F_ACTESTIME, -8) || '-' || substr(F_ACTEETIME, -8) FROM TBLACTIVITY "
                                              "WHERE F_ACTNAME = 'Fair'")),
              u"14:00:00-16:30:00");
    EXPECT_EQ(links(), listing(*server, calendar));

    // An event changed on the server between the collect and the writes meets its stale ETag: not
    // overwritten, counted as failed.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTESTIME='09:30:00'"), {},
                                QStringLiteral("F_ACTID='") + visit + u'\''),
              0);
    ICalItem elsewhere = onServer(calendar + QStringLiteral("e1.ics"));
    elsewhere.summary = QStringLiteral("Changed elsewhere");
    beforeAccept = [&] { put(calendar + QStringLiteral("e1.ics"), elsewhere); };
    run(1);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    const ICalItem kept = onServer(calendar + QStringLiteral("e1.ics"));
    EXPECT_EQ(kept.summary, u"Changed elsewhere");
    EXPECT_EQ(kept.start, QDateTime(day, QTime(9, 0)));

    // Every VEVENT on the server reads back in python3-icalendar as this library reads it, and carries
    // the subject of the activity it is linked to.
    QTemporaryDir files;
    const QMap<QString, QString> stored = listing(*server, calendar);
    ASSERT_FALSE(stored.isEmpty());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QByteArray body = server->request("GET", it.key()).body;
        ICalItem item;
        ASSERT_TRUE(readICalItem(body, &item, &error)) << error.toStdString();
        const QString file = files.filePath(QString::number(qHash(it.key())) + QStringLiteral(".ics"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(body) == body.size());
        f.close();
        EXPECT_EQ(sync::testing::runPythonDump(QStringLiteral("ical_dump.py"), file).trimmed().toStdString(),
                  sync::testing::dumpICalItem(item).trimmed().toStdString());
        // The event the other program changed during the review keeps its own subject.
        if (item.summary != u"Changed elsewhere") {
            EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT a.F_ACTNAME FROM TBLACTIVITY a JOIN T_PSYNCLINK k ON k.F_RECID = a.F_ACTID "
                                                      "WHERE k.F_UID = 5 AND k.F_ITEMTYPE = 30 AND k.F_HREF = ")
                                       + sqlliteral::quoteText(it.key())),
                      item.summary);
        }
    }
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(DavDialogsTest, TheTaskRunCarriesBothWaysThroughTheServer)
{
    QV_REQUIRE_RADICALE(server);
    QTemporaryDir local;
    const QString base = local.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base));
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    synState().LocalCnnString = base;
    synState().CalendarStartTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(8, 30));
    synState().CalendarEndTime = QDateTime(ClsSynOutlook::zeroDate(), QTime(17, 45));

    const QString calendar = server->makeCalendar(QStringLiteral("taskrun"), QStringLiteral("VTODO"));
    ASSERT_FALSE(calendar.isEmpty());
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, server->address().toString(), RadicaleTestServer::user()}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error));
    setStorePasswordPrompt([&](const StoreAccount&, QString* password) {
        *password = server->password();
        return true;
    });
    const auto vtodo = [](const char* uid, const char* summary, const char* category, const QDateTime& start) {
        ICalItem item;
        item.kind = ICalKind::Task;
        item.uid = QString::fromLatin1(uid);
        item.summary = QString::fromUtf8(summary);
        item.categories = {QString::fromUtf8(category)};
        item.start = start;
        return item;
    };
    const auto put = [&](const QString& href, const ICalItem& item) {
        const int status = server->request("PUT", href, writeICalItem(item), {{"Content-Type", "text/calendar"}}).status;
        EXPECT_TRUE(status == 201 || status == 204) << status;
    };
    // The server: the system's call (another hour) and a task of its own.
    put(calendar + QStringLiteral("call.ics"), vtodo("call", "Call Li", "Phone", QDateTime(QDate(2026, 3, 2), QTime(15, 0))));
    put(calendar + QStringLiteral("own.ics"), vtodo("own", "Order paper", "Office", {}));
    // The system: three activities, one of them the server's.
    QStringList keys;
    for (const auto& [name, type, start] : {std::tuple{"Call Li", "Phone", "'2026-03-02 06:00:00'"},
                                            std::tuple{"Quote", "Mail", "NULL"}, std::tuple{"Visit", "Visit", "NULL"}}) {
        const Result<QString> key = m_session->NewGUID();
        ASSERT_TRUE(key.ok());
        ASSERT_EQ(m_session->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID,F_ACTNAME,F_ACTORID,F_ACTTYPE,F_ACTPSTIME"),
                                    QStringLiteral("'%1','%2',5,'%3',%4").arg(key.value(), QLatin1String(name), QLatin1String(type),
                                                                              QLatin1String(start)),
                                    key.value()),
                  0);
        keys << key.value();
    }
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 20, 'Team\\taskrun', 1)"));
    {
        FrmConfigure first(QStringLiteral("Task"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 4, "
                        "TaskTransItem = 0 WHERE F_UID = 5 AND TransObject = 'Task'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Task"));
    ASSERT_TRUE(SynRunParam().IsTrans);

    Runner runner;
    QStringList reviews;
    std::function<void()> beforeAccept;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Task")));
    const auto run = [&](qint32 expectedFailures) {
        runner.steps << [&](QDialog& d) {
            auto& review = dynamic_cast<FrmMessage&>(d);
            reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                           + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
            if (beforeAccept) beforeAccept();
            review.cmdAccept->click();
        };
        qint32 failed = -1;
        EXPECT_EQ(SynTask(window, &failed), 0);
        EXPECT_EQ(failed, expectedFailures);
        beforeAccept = {};
    };
    const auto links = [&] {
        QMap<QString, QString> out;
        const QStringList rows = m_fixture.rows(QStringLiteral("SELECT F_HREF, F_ETAG FROM T_PSYNCLINK WHERE F_UID = 5 ORDER BY F_HREF")).split(u',', Qt::SkipEmptyParts);
        for (const QString& row : rows) out.insert(row.section(u'/', 0, -2), row.section(u'/', -1));
        return out;
    };
    const auto rows = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_ACTNAME, F_ACTTYPE, F_ACTPSTIME, F_CMPLTRATIO, F_MDFCOUNT FROM TBLACTIVITY ORDER BY F_ACTNAME"));
    };

    // The first run: the system wins the matched pair; each side's new task goes to the other.
    run(0);
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:2|be modified:1|Addtions:1|be modified:0");
    QMap<QString, QString> onServer = listing(*server, calendar);
    EXPECT_EQ(onServer.size(), 4);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), u"4");
    EXPECT_EQ(links(), onServer);
    EXPECT_TRUE(server->request("GET", calendar + QStringLiteral("call.ics")).body.contains("DTSTART;TZID=Asia/Shanghai:20260302T060000"));

    // Nothing changed: the second run is one request (nothing changed since the last listing) and
    // reads nothing.
    const int all = dav::DavClient::sentByAll();
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll() - all, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(listing(*server, calendar), onServer);
    EXPECT_EQ(rows(), rowsBefore);

    // Another program's PUT between runs is carried into the activity.
    ICalItem own = vtodo("own", "Order paper", "Office", {});
    own.percentComplete = 50;
    put(calendar + QStringLiteral("own.ics"), own);
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CMPLTRATIO FROM TBLACTIVITY WHERE F_ACTNAME = 'Order paper'")), u"0.5");
    EXPECT_EQ(links(), listing(*server, calendar));

    // A VTODO changed on the server between the collect and the writes meets its stale ETag: the
    // conflict, counted, and the server's version stays.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_CMPLTRATIO=0.25"), {},
                                QStringLiteral("F_ACTID='") + keys.at(1) + u'\''),
              0);
    const QString quoteHref = calendar + FolderStore::fileNameOf(keys.at(1), ItemKind::Task);
    ASSERT_TRUE(listing(*server, calendar).contains(quoteHref));
    ICalItem elsewhere = vtodo("", "Quote", "Mail", {});
    elsewhere.uid = keys.at(1);
    elsewhere.description = QStringLiteral("Changed elsewhere");
    beforeAccept = [&] { put(quoteHref, elsewhere); };
    run(1);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    const QByteArray kept = server->request("GET", quoteHref).body;
    EXPECT_TRUE(kept.contains("Changed elsewhere"));
    EXPECT_FALSE(kept.contains("PERCENT-COMPLETE:25"));

    // Every VTODO on the server reads back in python as this library reads it.
    QTemporaryDir files;
    for (auto it = onServer.cbegin(); it != onServer.cend(); ++it) {
        const QByteArray body = server->request("GET", it.key()).body;
        ICalItem item;
        ASSERT_TRUE(readICalItem(body, &item, &error)) << error.toStdString();
        const QString file = files.filePath(QString::number(qHash(it.key())) + QStringLiteral(".ics"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(body) == body.size());
        f.close();
        EXPECT_EQ(sync::testing::runPythonDump(QStringLiteral("ical_dump.py"), file).trimmed().toStdString(),
                  sync::testing::dumpICalItem(item).trimmed().toStdString());
    }
    EXPECT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().size();
}

} // namespace
