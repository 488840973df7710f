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
#include "timescale.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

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

    // Nothing changed but the first run's own cards: the token was asked for after them, over the
    // listing as they left it, with the CTag they left, so the second run is that CTag alone and reads
    // nothing; and so is the run after it.
    DavStore::waitForTokens(); // the first run's token, counted with it
    const int all = dav::DavClient::sentByAll();
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll() - all, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 0);
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_EQ(rows(), rowsBefore);
    const int unchanged = dav::DavClient::sentByAll();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll() - unchanged, 1);
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 0);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(m_asked, 1) << "a second run asks for no password";

    // Another program's PUT between runs is carried into the contact.
    VCard chen = englishCard("c1", "Chen", "Jie", "");
    chen.emails = {{{}, QStringLiteral("chen.jie@example.com")}};
    put(*server, book + QStringLiteral("c1.vcf"), chen);
    const int beforeChange = dav::DavClient::sentByAll();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(dav::DavClient::sentByAll() - beforeChange, 2) << "the CTag, then what changed, that one card's data with it";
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

// Debian's vdirsyncer as a second client of the server's address book: a configuration of the test's
// own pairs the address book with a folder (the server wins a conflict), its password in a file of the
// test's folder. Each call waits for the program, bounded.
class SecondClient {
public:
    SecondClient(const RadicaleTestServer& server, const QString& book) : m_cards(m_dir.filePath(QStringLiteral("cards")))
    {
        QDir().mkpath(m_cards);
        QFile password(m_dir.filePath(QStringLiteral("password")));
        if (password.open(QIODevice::WriteOnly)) password.write(server.password().toUtf8());
        password.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        password.close();
        QFile config(m_dir.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly)) return;
        QUrl url = server.address();
        url.setPath(book);
        config.write(QStringLiteral("[general]\nstatus_path = \"%1/\"\n\n[pair book]\na = \"server\"\nb = \"folder\"\n"
                                    "collections = null\nconflict_resolution = \"a wins\"\n\n[storage server]\n"
                                    "type = \"carddav\"\nurl = \"%2\"\nusername = \"%3\"\npassword.fetch = [\"command\", \"cat\", \"%4\"]\n\n"
                                    "[storage folder]\ntype = \"filesystem\"\npath = \"%5/\"\nfileext = \".vcf\"\n")
                         .arg(m_dir.filePath(QStringLiteral("status")), url.toString(), RadicaleTestServer::user(),
                              password.fileName(), m_cards)
                         .toUtf8());
    }
    [[nodiscard]] static QString program() { return QStandardPaths::findExecutable(QStringLiteral("vdirsyncer")); }
    // Runs "vdirsyncer -c config <command>"; empty on success, else what it printed.
    [[nodiscard]] QString run(const QString& command) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(program(), {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("config")), command});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("vdirsyncer did not finish");
        }
        const QString out = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : out;
    }
    // The folder's card of a UID ("" when none).
    [[nodiscard]] QString fileOf(const QString& uid) const
    {
        for (const QString& name : QDir(m_cards).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            QFile f(QDir(m_cards).filePath(name));
            QList<VCard> cards;
            QString error;
            if (f.open(QIODevice::ReadOnly) && readVCards(f.readAll(), &cards, &error) && cards.size() == 1 && cards.first().uid == uid)
                return f.fileName();
        }
        return {};
    }
    [[nodiscard]] int count() const { return int(QDir(m_cards).entryList({QStringLiteral("*.vcf")}, QDir::Files).size()); }

private:
    QTemporaryDir m_dir;
    QString m_cards;
};

// Writing requests of this process's server stores.
int davWrites()
{
    int n = 0;
    for (const char* method : {"PUT", "DELETE", "PROPPATCH", "MKCOL", "MOVE", "COPY"}) n += dav::DavClient::sentByAll(method);
    return n;
}

// The address books other programs exported, on the server: the first run takes them, three more
// with nothing changed write nothing on either side (no writing request, no row touched, no ETag
// moved); vdirsyncer then syncs the same address book to a folder, a card changed in its folder
// arrives here with the right names, and a contact changed here arrives in its folder, where
// python3-vobject reads the values the contact holds.
TEST_F(DavContactRunTest, RealWorldCardsRunWithoutWritesAndASecondClientSeesTheSameContacts)
{
    QV_REQUIRE_RADICALE(server);
    const QDir corpus(QStringLiteral(QUORVEL_CORPUS_DIR));
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    if (SecondClient::program().isEmpty()) {
        if (RadicaleTestServer::required()) FAIL() << "vdirsyncer is required here (Debian's vdirsyncer package)";
        GTEST_SKIP() << "vdirsyncer is not installed (Debian's vdirsyncer package)";
    }
    const QString book = prepare(*server, QStringLiteral("corpus"));
    ASSERT_FALSE(book.isEmpty());
    answerPassword(*server);
    // Every card of every file, each as its own item as the server keeps them; the server refuses a
    // few (what its own reader cannot take).
    int offered = 0;
    int stored = 0;
    for (const QString& folder : corpus.entryList({QStringLiteral("vcard-*")}, QDir::Dirs)) {
        const QDir files(corpus.filePath(folder));
        for (const QString& name : files.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            QFile f(files.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<VCardDocument> documents;
            QString error;
            ASSERT_TRUE(readVCardDocuments(f.readAll(), &documents, &error)) << name.toStdString() << ": " << error.toStdString();
            for (VCardDocument d : documents) {
                // The server keeps an item only under a UID: a card without one is given one.
                if (std::none_of(d.properties.cbegin(), d.properties.cend(), [](const VCardProperty& p) { return p.name == u"UID"; }))
                    d.properties.append(VCardProperty{{}, QStringLiteral("UID"), {}, "corpus-" + QByteArray::number(offered + 1)});
                QByteArray body;
                appendVCardDocument(&body, d);
                const sync::testing::RawAnswer put = server->request("PUT", book + QStringLiteral("card%1.vcf").arg(++offered), body,
                                                                     {{"Content-Type", "text/vcard"}});
                stored += put.status == 201 || put.status == 204;

            }
        }
    }
    // Radicale's own reader refuses some of the 2.1 cards (Android, Outlook, Lotus Notes, BlackBerry).
    ASSERT_GT(stored, 15) << "of " << offered;

    Runner runner;
    QStringList reviews;
    FrmSynchronizeItem window;
    openWindow(window);
    const auto run = [&] {
        runner.steps << [&](QDialog& d) {
            auto& review = dynamic_cast<FrmMessage&>(d);
            reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                           + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
            review.cmdAccept->click();
        };
        window.CmdSynchronize_Click();
    };
    // Every row a run could write, with its version.
    const auto rows = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_CNTCTID, F_MDFCOUNT FROM TBLCONTACT ORDER BY F_CNTCTID")) + u'#'
               + m_fixture.rows(QStringLiteral("SELECT F_ACCID, F_MDFCOUNT FROM TBLACCOUNT ORDER BY F_ACCID")) + u'#'
               + m_fixture.rows(QStringLiteral("SELECT F_ADDRID, F_MDFCOUNT FROM TBLADDRESS ORDER BY F_ADDRID")) + u'#'
               + m_fixture.rows(QStringLiteral("SELECT F_HREF, F_ETAG, F_RECID, F_RECMDFCOUNT, F_SYNCTIME FROM T_PSYNCLINK ORDER BY F_HREF"));
    };
    run();
    ASSERT_EQ(reviews.size(), 1);
    const int contacts = contactCount().toInt();
    EXPECT_GT(contacts, 15) << reviews.first().toStdString() << " " << window.state().toStdString();
    const auto nothingChanged = [&](const char* when) {
        const QMap<QString, QString> onServer = listing(*server, book);
        const QString before = rows();
        for (int i = 0; i < 3; ++i) {
            const int writes = davWrites();
            run();
            EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << when << " run " << i;
            EXPECT_EQ(davWrites() - writes, 0) << when << " run " << i;
            EXPECT_EQ(rows(), before) << when << " run " << i;
            EXPECT_EQ(listing(*server, book), onServer) << when << " run " << i;
        }
    };
    nothingChanged("after the first run");

    // The second client takes the same address book into its folder.
    SecondClient other(*server, book);
    ASSERT_EQ(other.run(QStringLiteral("discover")), QString());
    ASSERT_EQ(other.run(QStringLiteral("sync")), QString());
    EXPECT_EQ(other.count(), listing(*server, book).size());
    // A card renamed in its folder arrives with the right names: the family name the surname.
    const QString linked = m_fixture.rows(QStringLiteral(
        "SELECT k.F_ITEMUID, k.F_RECID FROM T_PSYNCLINK k WHERE k.F_UID = 5 AND k.F_ITEMTYPE = 10 AND k.F_ITEMUID <> '' "
        "AND k.F_ITEMUID NOT LIKE '%/%' ORDER BY k.F_HREF LIMIT 1"));
    const QString uid = linked.section(u'/', 0, 0);
    const QString contactKey = linked.section(u'/', 1);
    ASSERT_FALSE(uid.isEmpty());
    const QString file = other.fileOf(uid);
    ASSERT_FALSE(file.isEmpty()) << uid.toStdString();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCardDocument> documents;
        QString error;
        ASSERT_TRUE(readVCardDocuments(f.readAll(), &documents, &error)) << error.toStdString();
        f.close();
        ASSERT_EQ(documents.size(), 1);
        QList<VCardProperty>& properties = documents.first().properties;
        properties.removeIf([](const VCardProperty& p) { return p.name == u"N" || p.name == u"FN"; });
        properties.insert(1, VCardProperty{{}, QStringLiteral("N"), {}, QByteArrayLiteral("Holmes;Sherlock;;;")});
        properties.insert(1, VCardProperty{{}, QStringLiteral("FN"), {}, QByteArrayLiteral("Sherlock Holmes")});
        QByteArray body;
        appendVCardDocument(&body, documents.first());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(body), body.size());
    }
    ASSERT_EQ(other.run(QStringLiteral("sync")), QString());
    run();
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME FROM TBLCONTACT WHERE F_CNTCTID = '") + contactKey + u'\''),
              u"Holmes/Sherlock");
    EXPECT_EQ(contactCount().toInt(), contacts) << "changed in place, not added";

    // A contact changed here arrives in the second client's folder with the values it holds.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"),
                                QStringLiteral("F_EMAIL='sherlock@baker.example', F_MOBILETEL='+44 20 7224 3688'"), {},
                                QStringLiteral("F_CNTCTID='") + contactKey + u'\''),
              0)
        << m_session->ErrInfo().Description().toStdString();
    run();
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    ASSERT_EQ(other.run(QStringLiteral("sync")), QString());
    const QString arrived = other.fileOf(uid);
    ASSERT_FALSE(arrived.isEmpty());
    const QStringList read = sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), arrived).trimmed().split(u'\n');
    const std::string readText = read.join(u'\n').toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("n=Holmes|Sherlock|||"))) << readText;
    EXPECT_TRUE(read.contains(QStringLiteral("fn=Sherlock Holmes"))) << readText;
    EXPECT_EQ(read.filter(QRegularExpression(QStringLiteral("^email=[^/]*/sherlock@baker\\.example$"))).size(), 1) << readText;
    EXPECT_EQ(read.filter(QRegularExpression(QStringLiteral("^tel=[^/]*cell[^/]*/\\+44 20 7224 3688$"))).size(), 1) << readText;
    // The card as the folder has it is the card as this system reads it.
    QFile f(arrived);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards(f.readAll(), &cards, &error)) << error.toStdString();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), arrived).trimmed().toStdString(),
              sync::testing::dumpVCard(cards.first()).trimmed().toStdString());
    nothingChanged("after the second client's sync");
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

// What a run kept of the server found damaged (a row of its listing cut short): the next run takes
// none of it and lists the address book in full, so every card is found where it was; nothing is
// taken as new or as deleted on either side.
TEST_F(DavContactRunTest, AKeptStateFoundDamagedMakesTheNextRunCompareInFull)
{
    QV_REQUIRE_RADICALE(server);
    const QString book = prepare(*server, QStringLiteral("damaged"));
    ASSERT_FALSE(book.isEmpty());
    answerPassword(*server);
    put(*server, book + QStringLiteral("w1.vcf"), englishCard("w1", "Wang", "Fang", ""));
    put(*server, book + QStringLiteral("z1.vcf"), englishCard("z1", "Zhou", "Min", ""));
    put(*server, book + QStringLiteral("c1.vcf"), englishCard("c1", "Chen", "Jie", ""));
    Runner runner;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    QStringList reviews;
    const auto run = [&] {
        runner.steps << [&reviews](QDialog& d) {
            auto& review = dynamic_cast<FrmMessage&>(d);
            reviews << review.lblToStoreNew->text() + u'|' + review.lblToSystemNew->text() + u'|'
                           + (review.lblDeletions->isHidden() ? QString() : review.lblDeletions->text());
            review.cmdAccept->click();
        };
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, 0);
    };
    run();
    ASSERT_EQ(contactCount(), u"3");
    const QMap<QString, QString> linked = links();
    ASSERT_EQ(linked.size(), 3);
    // Every row of every kept listing with its kind and size cut off.
    const QDir state(QDir::cleanPath(SyncStores::serverStateFolder()));
    int damaged = 0;
    for (const QString& name : state.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(state.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        const QRegularExpression row(QStringLiteral("(\\[\"[^\"]*w1\\.vcf\",\"(?:\\\\\"|[^\"])*\"),\"c\",[-0-9.e+]+\\]"));
        if (!text.contains(row)) continue;
        text.replace(row, QStringLiteral("\\1]"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        ++damaged;
    }
    ASSERT_GE(damaged, 1) << "no kept listing found in " << state.path().toStdString() << ": "
                          << state.entryList(QDir::Files).join(u' ').toStdString();
    run();
    ASSERT_EQ(reviews.size(), 2);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|Addtions:0|");
    EXPECT_EQ(contactCount(), u"3");
    EXPECT_EQ(links(), linked);
    EXPECT_EQ(listing(*server, book).size(), 3);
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
    // The first listing with the cards' data, refused at the bound; the listing again without the data;
    // then the one read, refused at the bound.
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 3);
    EXPECT_TRUE(runner.shown.isEmpty()) << "no review: " << runner.shown.join(u',').toStdString();
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_TRUE(links().isEmpty());
    EXPECT_EQ(contactCount(), u"1");
    // Radicale goes on composing the answers the store gave up on, holding its storage: the book's
    // removal waits for them, so the next test's writes find the server idle.
    EXPECT_EQ(server->request("DELETE", book, {}, {}, {}, 300000).status, 200);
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

    // Nothing changed: the second run is one request (the report of what changed since the token asked
    // for after the first run's writes: nothing) and reads and writes nothing.
    DavStore::waitForTokens(); // the first run's token, counted with it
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

    // Nothing changed: the second run is one request (the report of what changed since the token asked
    // for after the first run's writes: nothing) and reads nothing.
    DavStore::waitForTokens(); // the first run's token, counted with it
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

namespace {

// The real-world calendars through the server: every event of the corpus (each UID of a file an item
// of its own, as the folder store lists them) put on a calendar of radicale's, as another program
// would have left them there.
class DavCalendarRunTest : public DavDialogsTest {
protected:
    void SetUp() override
    {
        DavDialogsTest::SetUp();
        ASSERT_TRUE(m_local.isValid());
        const QString base = m_local.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = base;
        synState().CalendarStartTime = QDateTime(QDate(1899, 12, 30), QTime(6, 0));
        synState().CalendarEndTime = QDateTime(QDate(1899, 12, 30), QTime(17, 30));
    }
    // The server's calendar as the store "Team"'s default collection of the calendar, both ways,
    // the system winning a conflict.
    void useCalendar(RadicaleTestServer& server, const QString& name)
    {
        m_calendar = server.makeCalendar(name, QStringLiteral("VEVENT"));
        ASSERT_FALSE(m_calendar.isEmpty());
        QString error;
        ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, server.address().toString(), RadicaleTestServer::user()},
                                      &error));
        ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error));
        setStorePasswordPrompt([&server](const StoreAccount&, QString* password) {
            *password = server.password();
            return true;
        });
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 30, 'Team\\")
             + name + QStringLiteral("', 1)"));
        {
            FrmConfigure first(QStringLiteral("Calendar"));
            ASSERT_EQ(first.FillItemList(), 0);
        }
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, "
                            "TransConflictOption = 4, CalendarTransItem = 0 WHERE F_UID = 5 AND TransObject = 'Calendar'"));
        SetSynParamenter(SynRunParam(), QStringLiteral("Calendar"));
        ASSERT_TRUE(SynRunParam().IsTrans);
    }
    // One run with the review accepted: its four counts.
    QString run(qint32* failed)
    {
        Runner runner;
        QString review;
        runner.steps << [&](QDialog& d) {
            auto& r = dynamic_cast<FrmMessage&>(d);
            review = r.lblToStoreNew->text() + u'|' + r.lblToStoreModify->text() + u'|' + r.lblToSystemNew->text() + u'|'
                     + r.lblToSystemModify->text();
            r.cmdAccept->click();
        };
        FrmSynchronizeItem window;
        window.lvCategory_ItemClick(window.row(QStringLiteral("Calendar")));
        EXPECT_EQ(SynCalendar(window, failed), 0);
        return review;
    }
    QString rows()
    {
        return m_fixture.rows(QStringLiteral("SELECT F_ACTID, F_ACTNAME, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTNEEDREPT, "
                                             "F_ACTREPTIDX, F_ACTREPTEDATE, F_ACTCOMMENT, F_MDFCOUNT FROM TBLACTIVITY ORDER BY F_ACTID"));
    }
    QString m_calendar;
    QTemporaryDir m_local;
};

QDir corpusDir()
{
    const QByteArray named = qgetenv("QUORVEL_CORPUS_DIR");
    return QDir(named.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(named));
}

TEST_F(DavCalendarRunTest, RealWorldEventsRunThreeTimesWithoutAWrite)
{
    QV_REQUIRE_RADICALE(server);
    if (!corpusDir().exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpusDir().path().toStdString();
    useCalendar(*server, QStringLiteral("corpus-events")); // the shared server holds the contact tests' "corpus" book
    QTemporaryDir split;
    FolderStore files(split.path());
    QString error;
    ASSERT_TRUE(files.createCollection(QStringLiteral("c"), {}, &error));
    for (const qv::sync::testing::CorpusFolder& folder : qv::sync::testing::calendarCorpusFolders(corpusDir())) {
        const QDir& dir = folder.dir;
        for (const QString& name : dir.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(dir.filePath(name), split.filePath(QStringLiteral("c/") + folder.name + u'-' + name)));
        }
    }
    QList<StoreItemRef> listed;
    ASSERT_TRUE(files.items(QStringLiteral("c"), &listed, &error)) << error.toStdString();
    int put = 0;
    int events = 0;
    for (const StoreItemRef& ref : listed) {
        if (ref.kind != ItemKind::Event) continue;
        ++events;
        QByteArray data;
        QString etag;
        if (files.fetch(QStringLiteral("c"), ref.href, &data, &etag, &error) != StoreResult::Ok) continue;
        // The server takes what it can store: one UID a resource (a file without one, or one it cannot
        // read, it refuses with a 400).
        const int status = server->request("PUT", m_calendar + QStringLiteral("e%1.ics").arg(put), data,
                                           {{"Content-Type", "text/calendar"}, {"If-None-Match", "*"}})
                               .status;
        if (status == 201 || status == 204) ++put;
    }
    std::cerr << put << " of " << events << " real-world events taken by the server\n";
    ASSERT_GT(put, 40);

    qint32 failed = -1;
    const QString first = run(&failed);
    EXPECT_EQ(failed, 0) << first.toStdString();
    const int activities = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")).toInt();
    std::cerr << "first run: " << first.toStdString() << ", " << activities << " appointments, " << failed << " writes failed\n";
    EXPECT_GT(activities, 40);
    for (int i = 2; i <= 3; ++i) {
        const QMap<QString, QString> before = listing(*server, m_calendar);
        const QString rowsBefore = rows();
        const int puts = dav::DavClient::sentByAll("PUT");
        const QString review = run(&failed);
        EXPECT_EQ(review.toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << "run " << i;
        EXPECT_EQ(failed, 0) << "run " << i;
        EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0) << "run " << i;
        std::cerr << "run " << i << ": " << review.toStdString() << ", " << dav::DavClient::sentByAll("PUT") - puts << " writes, " << failed
                  << " failed\n";
        EXPECT_EQ(listing(*server, m_calendar), before) << "run " << i;
        EXPECT_EQ(rows(), rowsBefore) << "run " << i;
    }
}

// The hostile inputs of the corpus (fuzzing finds) on radicale: those it takes by a PUT, else each
// placed in its own storage folder as another program's file would lie there. The run over the
// calendar ends within a second an event, in the items it names or in the server's own refusal said
// as such, with nothing half written: no appointment without its link, and the next run the same.
TEST_F(DavCalendarRunTest, HostileEventsOnTheServerEndClearlyAndWriteNothingHalf)
{
    QV_REQUIRE_RADICALE(server);
    const QDir fuzz(corpusDir().filePath(QStringLiteral("new/fuzz-libical")));
    if (!fuzz.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << fuzz.path().toStdString();
    useCalendar(*server, QStringLiteral("hostile-events"));
    int offered = 0;
    int kept = 0;
    for (const QString& name : fuzz.entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(u"vcard") || name.endsWith(u".txt")) continue;
        QFile f(fuzz.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++offered;
        const int status = server->request("PUT", m_calendar + name + QStringLiteral(".ics"), f.readAll(),
                                           {{"Content-Type", "text/calendar"}, {"If-None-Match", "*"}})
                               .status;
        if (status == 201 || status == 204) {
            ++kept;
            continue;
        }
        QFile placed(server->storageFolder() + QStringLiteral("/collection-root") + m_calendar + name + QStringLiteral(".ics"));
        ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
        f.seek(0);
        ASSERT_EQ(placed.write(f.readAll()), f.size());
    }
    // Each run as the window runs it: its last line and tip.
    setSynDriver(QStringLiteral("Calendar"), [](FrmSynchronizeItem& w) { return SynCalendar(w); });
    const auto windowRun = [&](QString* review) {
        Runner runner;
        runner.steps << [review](QDialog& d) {
            auto& r = dynamic_cast<FrmMessage&>(d);
            *review = r.lblToStoreNew->text() + u'|' + r.lblToStoreModify->text() + u'|' + r.lblToSystemNew->text() + u'|'
                      + r.lblToSystemModify->text();
            r.cmdAccept->click();
        };
        FrmSynchronizeItem window;
        window.lvCategory_ItemClick(window.row(QStringLiteral("Calendar")));
        window.CmdSynchronize_Click();
        return window.state() + u'\n' + window.lblState->toolTip();
    };
    const auto linked = [&] {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY A WHERE NOT EXISTS (SELECT 1 FROM T_PSYNCLINK L "
                                               "WHERE L.F_RECID = A.F_ACTID)"));
    };
    QString review;
    QElapsedTimer clock;
    clock.start();
    const QString state = windowRun(&review);
    const qint64 ms = clock.elapsed();
    const QString rows = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY"));
    std::cerr << kept << " of " << offered << " hostile files taken by the server's PUT, the rest placed in its folder; the run " << ms
              << " ms: " << review.toStdString() << ", " << rows.toStdString() << " appointments; " << state.section(u'\n', 0, 0).toStdString()
              << '\n';
    EXPECT_LT(ms, qv::testing::scaledMs(1000LL * offered)) << "a second an event at most" << " (bound stretched by " << qv::testing::timeScale() << " for this run's load)";
    EXPECT_FALSE(state.startsWith(u"Synchronize Succeed.")) << state.toStdString();
    EXPECT_FALSE(state.contains(u"No error")) << state.toStdString();
    EXPECT_EQ(linked(), u"0") << "every appointment has its link";
    const QString rowsBefore = this->rows();
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString again = windowRun(&review);
    EXPECT_EQ(again.section(u'\n', 0, 0), state.section(u'\n', 0, 0));
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(this->rows(), rowsBefore);
    setSynDriver(QStringLiteral("Calendar"), {});
}

// vdirsyncer between the same server calendar and a folder of its own: an event moved in vdirsyncer's
// folder arrives moved; a weekly and an all-day appointment made here are read there by
// python3-icalendar with the same rule, times and all-day dates.
TEST_F(DavCalendarRunTest, AnotherSyncProgramSeesTheSameEvents)
{
    QV_REQUIRE_RADICALE(server);
    if (QStandardPaths::findExecutable(QStringLiteral("vdirsyncer")).isEmpty()) GTEST_SKIP() << "vdirsyncer is not installed";
    useCalendar(*server, QStringLiteral("shared"));
    QTemporaryDir other;
    const QString vdir = other.filePath(QStringLiteral("calendars"));
    ASSERT_TRUE(QDir().mkpath(vdir + QStringLiteral("/shared")));
    QFile secret(other.filePath(QStringLiteral("secret")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly) && secret.write(server->password().toUtf8()) > 0);
    secret.close();
    QFile config(other.filePath(QStringLiteral("config")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                                "[pair cal]\na = \"here\"\nb = \"server\"\ncollections = null\nconflict_resolution = \"b wins\"\n\n"
                                "[storage here]\ntype = \"filesystem\"\npath = \"%2/shared/\"\nfileext = \".ics\"\n\n"
                                "[storage server]\ntype = \"caldav\"\nurl = \"%3\"\nusername = \"%4\"\n"
                                "password.fetch = [\"command\", \"cat\", \"%5\"]\n")
                     .arg(other.path(), vdir, server->address().resolved(QUrl(m_calendar)).toString(), RadicaleTestServer::user(),
                          secret.fileName())
                     .toUtf8());
    config.close();
    const auto vdirsyncer = [&](const char* command = "sync") {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("vdirsyncer"), {QStringLiteral("-c"), config.fileName(), QString::fromLatin1(command)});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << command << ": " << p.readAll().toStdString();
    };
    vdirsyncer("discover");
    const auto writeText = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    // Made in vdirsyncer's folder, carried to the server, then here.
    const QByteArray board = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:board-1\r\n"
                             "DTSTAMP:20260101T000000Z\r\nDTSTART:20260302T090000\r\nDTEND:20260302T100000\r\nSUMMARY:Board\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(writeText(vdir + QStringLiteral("/shared/board-1.ics"), board));
    vdirsyncer();
    qint32 failed = -1;
    EXPECT_EQ(run(&failed).toStdString(), "Addtions:0|be modified:0|Addtions:1|be modified:0");
    EXPECT_EQ(failed, 0);
    const auto boardTimes = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_ACTESDATE, F_ACTESTIME, F_ACTEETIME FROM TBLACTIVITY WHERE F_ACTNAME = 'Board'"));
    };
    const QString before = boardTimes();
    EXPECT_TRUE(before.contains(u"2026-03-02")) << before.toStdString();
    // Moved there: two days later, an hour longer.
    ASSERT_TRUE(writeText(vdir + QStringLiteral("/shared/board-1.ics"),
                          QByteArray(board).replace("DTSTART:20260302T090000", "DTSTART:20260304T110000")
                              .replace("DTEND:20260302T100000", "DTEND:20260304T130000")
                              .replace("DTSTAMP:20260101T000000Z", "DTSTAMP:20260102T000000Z")));
    vdirsyncer();
    EXPECT_EQ(run(&failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    const QString moved = boardTimes();
    EXPECT_TRUE(moved.contains(u"2026-03-04") && moved.contains(u"11:00:00") && moved.contains(u"13:00:00")) << moved.toStdString();

    // Made here: a weekly series to its last date and an all-day appointment.
    const auto addRow = [&](const char* name, const char* start, const char* end, const QString& repeat) {
        const Result<QString> key = m_session->NewGUID();
        EXPECT_TRUE(key.ok());
        EXPECT_EQ(m_session->Insert(QStringLiteral("TBLACTIVITY"),
                                    QStringLiteral("F_ACTID,F_ACTORID,F_ACTNAME,F_ACTTYPE,F_ACTESDATE,F_ACTESTIME,F_ACTEETIME,"
                                                   "F_ACTNEEDREPT,F_ACTREPTIDX,F_ACTREPTEDATE"),
                                    sqlliteral::quoteText(key.value()) + QStringLiteral(",5,") + sqlliteral::quoteText(QString::fromUtf8(name))
                                        + QStringLiteral(",'Visit','03/05/2026','") + QString::fromLatin1(start) + QStringLiteral("','")
                                        + QString::fromLatin1(end) + QStringLiteral("',") + repeat,
                                    key.value()),
                  0);
        return key.value();
    };
    const QString weekly = addRow("Weekly review", "14:00:00", "15:30:00", QStringLiteral("1,2,'04/30/2026'"));
    const QString holiday = addRow("Holiday", "00:00:00", "23:59:00", QStringLiteral("0,NULL,NULL"));
    EXPECT_EQ(run(&failed).toStdString(), "Addtions:2|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(failed, 0);
    vdirsyncer();
    // python3-icalendar and dateutil's rrule read vdirsyncer's copies.
    QFile script(other.filePath(QStringLiteral("read.py")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("import sys, icalendar\nfrom dateutil.rrule import rrulestr\n"
                 "for path in sys.argv[1:]:\n"
                 "    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())\n"
                 "    for e in cal.walk('VEVENT'):\n"
                 "        s = e.decoded('DTSTART'); n = e.decoded('DTEND')\n"
                 "        allday = not hasattr(s, 'hour')\n"
                 "        rule = e.get('RRULE')\n"
                 "        days = ''\n"
                 "        if rule is not None:\n"
                 "            text = rule.to_ical().decode()\n"
                 "            days = ' '.join(d.strftime('%m-%d') for d in rrulestr(text, dtstart=s if not allday else None))\n"
                 "        print('%s|%s|%s|%s|%s' % (e['SUMMARY'], s.isoformat()[:16], n.isoformat()[:16], allday, days))\n");
    script.close();
    QStringList read;
    for (const QString& key : {weekly, holiday}) read << vdir + QStringLiteral("/shared/") + FolderStore::fileNameOf(key, ItemKind::Event);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{script.fileName()} + read);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString(),
              "Weekly review|2026-03-05T14:00|2026-03-05T15:30|False|03-05 03-12 03-19 03-26 04-02 04-09 04-16 04-23 04-30\n"
              "Holiday|2026-03-05|2026-03-06|True|");
}

} // namespace
