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
#include "syntask.h"
#include "icalitem.h"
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
#include <QPushButton>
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
    option.CmbProfile->setCurrentText(QStringLiteral("Team server"));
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
    c.name.given = QString::fromUtf8(surname);
    c.name.family = QString::fromUtf8(given);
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

TEST_F(DavDialogsTest, TheContactRunCarriesBothWaysThroughTheServer)
{
    QV_REQUIRE_RADICALE(server);
    QTemporaryDir local;
    const QString base = local.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base));
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    synState().LocalCnnString = base;
    QList<SynMapRow> map;
    ASSERT_EQ(LoadFieldMap(QStringLiteral("TBLCONTACT"), &map), 0);

    const QString book = server->makeAddressBook(QStringLiteral("run"));
    ASSERT_FALSE(book.isEmpty());
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, server->address().toString(), RadicaleTestServer::user()}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error));
    int asked = 0;
    setStorePasswordPrompt([&](const StoreAccount&, QString* password) {
        ++asked;
        *password = server->password();
        return true;
    });
    const auto put = [&](const QString& href, const VCard& card) {
        const int status = server->request("PUT", href, writeVCard(card), {{"Content-Type", "text/vcard"}}).status;
        EXPECT_TRUE(status == 201 || status == 204) << status;
    };
    // The server: a card of a contact of the system and one of someone new.
    put(book + QStringLiteral("w1.vcf"), englishCard("w1", "Wang", "Fang", ""));
    put(book + QStringLiteral("c1.vcf"), englishCard("c1", "Chen", "Jie", ""));
    // The system: three contacts, one of them the server's.
    QStringList keys;
    for (const auto& [surname, given, company] : {std::tuple{"Li", "Ming", "Acme"}, std::tuple{"Wang", "Fang", ""},
                                                  std::tuple{"Zhao", "Lei", ""}}) {
        QString key;
        ASSERT_EQ(SaveOlContact(englishCard("", surname, given, company), 1, map, {}, &key), 0);
        keys << key;
    }
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Team\\run', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 4 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    ASSERT_TRUE(SynRunParam().IsTrans);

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
    const auto links = [&] {
        QMap<QString, QString> out;
        // Cells joined by '/', rows by ','; an ETag holds neither.
        const QStringList rows = m_fixture.rows(QStringLiteral("SELECT F_HREF, F_ETAG FROM T_PSYNCLINK WHERE F_UID = 5 ORDER BY F_HREF")).split(u',', Qt::SkipEmptyParts);
        for (const QString& row : rows) out.insert(row.section(u'/', 0, -2), row.section(u'/', -1));
        return out;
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
    EXPECT_EQ(asked, 1);

    // Nothing changed: the second run lists and reads nothing.
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 0);
    EXPECT_EQ(dav::DavClient::sentByAll("PUT") - puts, 0);
    EXPECT_EQ(listing(*server, book), onServer);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(asked, 1) << "a second run asks for no password";

    // Another program's PUT between runs is carried into the contact.
    VCard chen = englishCard("c1", "Chen", "Jie", "");
    chen.emails = {{{}, QStringLiteral("chen.jie@example.com")}};
    put(book + QStringLiteral("c1.vcf"), chen);
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_SURNAME = 'Chen'")), u"chen.jie@example.com");
    EXPECT_EQ(links(), listing(*server, book));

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
    beforeAccept = [&] { put(liHref, elsewhere); };
    run(1);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    EXPECT_TRUE(server->request("GET", liHref).body.contains("TITLE:Changed elsewhere"));
    EXPECT_FALSE(server->request("GET", liHref).body.contains("li.ming@acme.example"));

    // Every card on the server reads back in python as this codec reads it, with a family name.
    QTemporaryDir files;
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

    // Nothing changed: the second run lists the ETags and reads nothing.
    const int reports = dav::DavClient::sentByAll("REPORT");
    const int puts = dav::DavClient::sentByAll("PUT");
    const QString rowsBefore = rows();
    run(0);
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(dav::DavClient::sentByAll("REPORT") - reports, 0);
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
