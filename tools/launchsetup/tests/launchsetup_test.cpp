// The configurator's start-up and window over a registry store in a temporary folder. The window is
// shown without a modal loop and every box goes to a recording port, so no test waits on a user.
#include "formmain.h"
#include "globaldeclare.h"

#include "installationsetup.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "tconninfo.h"
#include "tsysreg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::launchsetup {
namespace {

using config::TSysReg;

// Serves both as what install() writes and as what stored() reads back. The rows fill it by
// position, and the last two members are both bool, so swapping noAsk and logRequired would still
// compile.
struct Stored {
    qint32 location = config::dslLocal;
    QString remote;
    bool noAsk = false;
    bool logRequired = false;
};

// googletest builds a new fixture for each test, so no test sees the store or the recorded boxes
// of another. Within one test the usual path is install(), then open(), then clicks on the window,
// then stored() to see what reached the store.
class LaunchSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Several tests compare message texts word for word, so the language must not depend on
        // the machine. TearDown lifts the override again, including one a test has set itself.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Made anew on each call from the current m_sub. Two calls with the same m_sub name the same
    // two folders, which is how stored() sees what a window saved; after m_sub changes, later
    // calls work on another store.
    [[nodiscard]] registry::RegistryStore store() const
    {
        return registry::RegistryStore(m_dir.filePath(m_sub + QStringLiteral("/machine")),
                                       m_dir.filePath(m_sub + QStringLiteral("/user")));
    }

    // A failed ASSERT in this helper ends only the helper, not the test that called it.
    void install(config::TInstType type, const Stored& s)
    {
        // StandaloneCancelAndEscapeLeaveWithoutSaving calls this twice on one store, so preparing
        // must also succeed where an installation already exists.
        ASSERT_TRUE(config::InstallationSetup::prepare(store(), type).ok());
        config::TGlobalSettings settings(GlobalDeclare::AppTitle(), store());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        settings.setLaunchDataServerAt(s.location);
        settings.setRemoteServerName(s.remote);
        settings.setNoAskLocation(s.noAsk);
        settings.setLogRequired(s.logRequired);
        ASSERT_TRUE(settings.SaveToReg().ok());
    }

    // The settings as stored now.
    [[nodiscard]] Stored stored() const
    {
        // Loaded afresh from the store, so values that a window holds but has not saved do not
        // appear here. The check below is an EXPECT because googletest's ASSERT macros cannot be
        // used in a function that returns a value.
        config::TGlobalSettings settings(GlobalDeclare::AppTitle(), store());
        EXPECT_TRUE(settings.LoadFromReg().ok());
        // The log flag is read as the raw stored value. If the key cannot be opened or the value
        // is absent, the QVariant stays invalid, toInt() gives 0 and the flag is reported as
        // false.
        QVariant log;
        TSysReg reg(store());
        qint32 type = 0;
        if (reg.OpenKey(settings.RootKey(), config::TGlobalSettings::ProductKeyPath(), TSysReg::KEY_READ) == 0)
            (void)reg.GetValue(QStringLiteral("LOGREQUIRED"), log, type);
        return {settings.LaunchDataServerAt(), settings.RemoteServerName(), settings.NoAskLocation(), log.toInt() != 0};
    }

    // An active connection entry whose operation log holds `bytes` bytes (-1: no file).
    void activeLog(int bytes)
    {
        config::TGlobalSettings settings(GlobalDeclare::AppTitle(), store());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        config::TConnInfo entry(GlobalDeclare::AppTitle(), store());
        entry.setDatabase(QStringLiteral("Sales"));
        entry.setLogFileName(m_dir.filePath(m_sub + QStringLiteral("/sales.log")));
        ASSERT_TRUE(entry.SaveToReg(settings).ok());
        ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());
        // With 0 the file is created but stays empty; with -1 the entry names a file that does not
        // exist. Both cases must suppress the upload offer, so they are kept apart.
        if (bytes >= 0) {
            QFile log(entry.LogFileName());
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
            // Filler, not log records: the upload tests only need the file to have a size. The
            // text is flushed when the QFile goes out of scope at the end of this block.
            log.write(QByteArray(bytes, 'x'));
        }
    }

    // A shown window over freshly loaded settings.
    std::unique_ptr<FormMain> open(bool embedded)
    {
        // Reads what is in the store at this moment, so install() and activeLog() have to run
        // before it.
        auto settings = GlobalDeclare::LoadGlobalSettings(store());
        EXPECT_TRUE(settings.ok());
        auto form = std::make_unique<FormMain>(settings.value(), embedded);
        form->show();
        return form;
    }

    QTemporaryDir m_dir;
    QString m_sub = QStringLiteral("store"); // each table row gets a store of its own
    // Shared with m_port, so the tests can read the records while the port is in use. It must stay
    // declared before m_port, which is initialised from it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

// The word is searched for as a case-sensitive part of each argument: "xEmbeddedy" counts,
// "embedded" does not. It needs no store, hence no fixture.
TEST(GlobalDeclareTest, EmbeddedIsFoundAnywhereInTheCommandLineButOnlyInItsOwnCase)
{
    struct Case {
        const char* name;
        QStringList args;
        bool embedded;
    };
    const Case cases[] = {
        {"word of its own", {QStringLiteral("Embedded")}, true},
        {"after a slash", {QStringLiteral("/Embedded")}, true},
        {"inside a longer word", {QStringLiteral("xEmbeddedy")}, true},
        {"second argument", {QStringLiteral("-v"), QStringLiteral("Embedded")}, true},
        {"lower case", {QStringLiteral("embedded")}, false},
        {"no argument", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalDeclare::isEmbedded(c.args), c.embedded) << c.name;
}

TEST_F(LaunchSetupTest, ClientInstallationWithUnreadableSettingsGetsTheFirstRunDefaults)
{
    // Each value differs from its first-run default (local against remote, "x" against empty, true
    // against false twice), so a value left over from before would fail one of the checks below.
    install(config::itClient, {config::dslLocal, QStringLiteral("x"), true, true});
    {
        TSysReg reg(store());
        ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_CURRENT_USER, config::TGlobalSettings::ProductKeyPath(), TSysReg::KEY_ALL_ACCESS), 0);
        // One missing value is enough to make the user's settings unreadable. The other three are
        // still there, yet all four must come back as defaults.
        ASSERT_EQ(reg.DeleteValue(QStringLiteral("REMOTESERVERNAME")), 0);
    }
    auto settings = GlobalDeclare::LoadGlobalSettings(store());
    ASSERT_TRUE(settings.ok()) << settings.error().description.toStdString();
    // Read from the store and not from the returned settings, which proves that the defaults were
    // written and not just handed back.
    const Stored now = stored();
    EXPECT_EQ(now.location, config::dslRemote);
    EXPECT_EQ(now.remote, QString());
    EXPECT_FALSE(now.noAsk);
    EXPECT_FALSE(now.logRequired);

    // Built from the result of the fallback itself instead of through open(), which would load the
    // settings a second time.
    auto form = std::make_unique<FormMain>(settings.value(), false);
    form->show();
    EXPECT_TRUE(form->optionRemote()->isChecked());
    EXPECT_TRUE(form->textRemoteServerName()->text().isEmpty());
    // OK is refused with the defaults until a name is given.
    form->cmdOK()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("The remote server name has not been specified!"));
    EXPECT_TRUE(form->isVisible());
}

// The counterpart of the test above: the fallback to defaults belongs to client installations, and
// the other types must get the error back with nothing stored.
TEST_F(LaunchSetupTest, SettingsErrorsOtherThanAClientsUnreadableSettingsArePassedOn)
{
    struct Case {
        const char* name;
        qint32 installationType;
        quint32 number;
    };
    // The first two rows have a valid type but no user settings; the third has a type that is not
    // accepted at all. The differing numbers show which of the two checks stopped the load.
    const Case cases[] = {
        {"isolated installation", config::itIsolated, 0x80040217u},
        {"server installation", config::itServer, 0x80040217u},
        {"invalid installation type", 9, 0x80040203u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty folder of its own, because install() would also write the
        // user settings that have to be absent here.
        QTemporaryDir dir;
        const registry::RegistryStore s(dir.filePath(QStringLiteral("m")), dir.filePath(QStringLiteral("u")));
        TSysReg reg(s);
        ASSERT_GE(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, QString(), TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_GT(reg.CreateSubKey(config::TGlobalSettings::ProductKeyPath()), 0);
        ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, config::TGlobalSettings::ProductKeyPath(), TSysReg::KEY_ALL_ACCESS), 0);
        // The type is the only value written, so reading it succeeds or fails by itself before the
        // user's settings matter.
        ASSERT_EQ(reg.SetValue(QStringLiteral("INSTALLATION TYPE"), c.installationType, 4), 0);
        auto settings = GlobalDeclare::LoadGlobalSettings(s);
        ASSERT_FALSE(settings.ok());
        EXPECT_EQ(settings.error().number, c.number);
        // The program uses the source as the title of its critical box, so it has to be the
        // application's title.
        EXPECT_EQ(settings.error().source, GlobalDeclare::AppTitle());
        // Nothing was written for the user.
        TSysReg user(s);
        // A result other than 0 means the key could not be opened. The client fallback would have
        // created it.
        EXPECT_NE(user.OpenKey(TSysReg::HKEY_CURRENT_USER, config::TGlobalSettings::ProductKeyPath(), TSysReg::KEY_READ), 0);
    }
}

TEST_F(LaunchSetupTest, OkWithoutTouchingAnythingWritesNothing)
{
    // A local location with the log flag off is a pair that a save would not leave alone: the
    // first row of the next test starts from the same values and ends with the flag on. That makes
    // an unwanted save visible in the last check.
    install(config::itClient, {config::dslLocal, QString(), false, false});
    auto form = open(false);
    EXPECT_TRUE(form->optionLocal()->isChecked());
    EXPECT_FALSE(form->textRemoteServerName()->isEnabled());
    EXPECT_FALSE(form->changed());
    form->cmdOK()->click();
    EXPECT_TRUE(form->confirmed());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // Showing the local choice set the log flag in the window only.
    EXPECT_FALSE(stored().logRequired);
}

// The flag is never set by a row's action, only as a result of the location: choosing local turns
// it on, choosing remote turns it off, and a location that is neither leaves it as it was.
TEST_F(LaunchSetupTest, ChangesAreSavedWithTheLogFlagFollowingTheLocation)
{
    struct Case {
        const char* name;
        Stored before;
        std::function<void(FormMain&)> act;
        Stored after;
    };
    // Two rows mark edges. A name of two blanks is not empty, so it is accepted and stored
    // untrimmed; location 5 matches neither option and must survive a save caused by another
    // field.
    const Case cases[] = {
        {"only ticking no-ask on a local installation", {config::dslLocal, QString(), false, false},
         [](FormMain& f) { f.checkNoAskLocation()->click(); }, {config::dslLocal, QString(), true, true}},
        {"choosing local", {config::dslRemote, QStringLiteral("far"), false, false},
         [](FormMain& f) { f.optionLocal()->click(); }, {config::dslLocal, QStringLiteral("far"), false, true}},
        {"choosing remote", {config::dslLocal, QStringLiteral("far"), false, true},
         [](FormMain& f) { f.optionRemote()->click(); }, {config::dslRemote, QStringLiteral("far"), false, false}},
        {"a name of blanks", {config::dslRemote, QStringLiteral("far"), false, false},
         [](FormMain& f) { f.textRemoteServerName()->setText(QStringLiteral("  ")); }, {config::dslRemote, QStringLiteral("  "), false, false}},
        {"unknown location kept", {5, QString(), false, true},
         [](FormMain& f) { f.checkNoAskLocation()->click(); }, {5, QString(), true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sub = QString::fromLatin1(c.name);
        install(config::itClient, c.before);
        auto form = open(false);
        // With neither option checked the window has no choice to write back, so 5 can only stay 5
        // if it is carried through.
        if (c.before.location == 5) {
            EXPECT_FALSE(form->optionLocal()->isChecked());
            EXPECT_FALSE(form->optionRemote()->isChecked());
        }
        c.act(*form);
        form->cmdOK()->click();
        EXPECT_TRUE(form->confirmed());
        const Stored now = stored();
        EXPECT_EQ(now.location, c.after.location);
        EXPECT_EQ(now.remote, c.after.remote);
        EXPECT_EQ(now.noAsk, c.after.noAsk);
        EXPECT_EQ(now.logRequired, c.after.logRequired);
    }
    // The records are not cleared between rows, so this one check covers all of them.
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(LaunchSetupTest, EmptyRemoteNameIsRefusedUntilANameIsTyped)
{
    install(config::itClient, {config::dslLocal, QString(), false, false});
    auto form = open(false);
    form->optionRemote()->click();
    EXPECT_TRUE(form->textRemoteServerName()->isEnabled());
    form->cmdOK()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(m_boxes->records()[0].request.title, GlobalDeclare::AppTitle());
    EXPECT_TRUE(form->isVisible());
    // The window already shows the remote choice, but a refused OK must leave the store untouched.
    EXPECT_EQ(stored().location, config::dslLocal);

    // Typing goes on in the same window, which shows that a refusal does not use it up.
    form->textRemoteServerName()->setText(QStringLiteral("SalesServer"));
    form->cmdOK()->click();
    EXPECT_TRUE(form->confirmed());
    EXPECT_EQ(stored().remote, QStringLiteral("SalesServer"));
}

// The offer needs a client installation, a stored location that was not remote, and a log file
// with content. Each row that expects no question breaks just one of these.
TEST_F(LaunchSetupTest, UploadIsOfferedOnlyWhenAClientMovesToARemoteServerWithALog)
{
    struct Case {
        const char* name;
        config::TInstType type;
        Stored before;
        int logBytes;
        ui::MessageAnswer answer;
        bool asked;
        bool uploaded;
    };
    const Case cases[] = {
        {"local to remote, answered yes", config::itClient, {config::dslLocal, QString(), false, true}, 10, ui::MessageAnswer::Yes, true, true},
        {"local to remote, answered no", config::itClient, {config::dslLocal, QString(), false, true}, 10, ui::MessageAnswer::No, true, false},
        {"empty log", config::itClient, {config::dslLocal, QString(), false, true}, 0, ui::MessageAnswer::Yes, false, false},
        {"no log file", config::itClient, {config::dslLocal, QString(), false, true}, -1, ui::MessageAnswer::Yes, false, false},
        {"remote to remote", config::itClient, {config::dslRemote, QStringLiteral("old"), false, false}, 10, ui::MessageAnswer::Yes, false, false},
        {"isolated installation", config::itIsolated, {config::dslLocal, QString(), false, true}, 10, ui::MessageAnswer::Yes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sub = QString::fromLatin1(c.name);
        install(c.type, c.before);
        activeLog(c.logBytes);
        m_boxes->clear();
        // Rows that expect no question get a Yes as well, so a wrongly made offer would also lead
        // to an upload and show in both counts.
        m_boxes->enqueueAnswer(c.answer);
        auto form = open(false);
        int uploads = 0;
        // Takes the place of the function the program passes in, so no server is contacted and the
        // calls can be counted.
        form->setLogUploader([&](QWidget*, config::TGlobalSettings& s) {
            ++uploads;
            // The settings are stored before the upload starts.
            EXPECT_EQ(stored().location, config::dslRemote);
            EXPECT_EQ(s.RemoteServerName(), QStringLiteral("SalesServer"));
        });
        // In the remote-to-remote row this click changes nothing; the new server name is the
        // change that gets saved.
        form->optionRemote()->click();
        form->textRemoteServerName()->setText(QStringLiteral("SalesServer"));
        form->cmdOK()->click();
        // Holds for a No as well: declining skips the upload, while the new location stays saved
        // and the window closes.
        EXPECT_TRUE(form->confirmed());
        EXPECT_EQ(m_boxes->records().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(m_boxes->records()[0].request.text,
                      QStringLiteral("Do you want to upload the local operation log to the remote server now?"));
        }
        EXPECT_EQ(uploads, c.uploaded ? 1 : 0);
        EXPECT_EQ(stored().remote, QStringLiteral("SalesServer"));
    }
}

// With QUORVEL_SCREENSHOT_DIR set, the windows of this test are saved there for a look by eye.
void saveScreenshot(QWidget& window, const QString& name)
{
    // Unset and empty are treated alike and save nothing. The language code becomes part of the
    // file name, so pictures taken in two languages do not overwrite each other.
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + name + QLatin1Char('.') + text::languageCode(text::currentLanguage()) + QStringLiteral(".png"));
}

TEST_F(LaunchSetupTest, ButtonsFollowTheWayTheProgramWasStarted)
{
    // Replaces the English set in SetUp. This is possible here because the test checks only which
    // buttons are visible and default, not their texts.
    if (qEnvironmentVariable("QUORVEL_LANG") == QLatin1String("zh"))
        text::setLanguageOverride(text::Language::Chinese);
    install(config::itClient, {config::dslLocal, QString(), false, false});
    auto alone = open(false);
    EXPECT_TRUE(alone->cmdOK()->isVisible());
    EXPECT_TRUE(alone->cmdCancel()->isVisible());
    EXPECT_FALSE(alone->cmdContinue()->isVisible());
    EXPECT_TRUE(alone->cmdOK()->isDefault());
    saveScreenshot(*alone, QStringLiteral("launchsetup-alone"));

    auto embedded = open(true);
    EXPECT_FALSE(embedded->cmdOK()->isVisible());
    EXPECT_FALSE(embedded->cmdCancel()->isVisible());
    EXPECT_TRUE(embedded->cmdContinue()->isVisible());
    EXPECT_TRUE(embedded->cmdContinue()->isDefault());
    // Nothing is checked after this; the remote choice and the name only fill the window for the
    // picture.
    embedded->optionRemote()->click();
    embedded->textRemoteServerName()->setText(QStringLiteral("SalesServer"));
    saveScreenshot(*embedded, QStringLiteral("launchsetup-embedded"));
}

TEST_F(LaunchSetupTest, EmbeddedWindowLeavesOnlyThroughOkAndEnterPressesIt)
{
    install(config::itClient, {config::dslLocal, QString(), false, false});
    auto form = open(true);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // QWidget::close() returns false when the window refuses the close event, so this covers the
    // title bar's close button too.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    form->checkNoAskLocation()->click();
    // An auto-default push button becomes the default while it has the focus. Focus on the check
    // box leaves the window's own default, cmdContinue, to be pressed by Return.
    form->checkNoAskLocation()->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_TRUE(form->confirmed());
    EXPECT_TRUE(stored().noAsk);
}

TEST_F(LaunchSetupTest, StandaloneCancelAndEscapeLeaveWithoutSaving)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "cancel");
        // Runs again for the second way out, so both passes start from the same stored values.
        install(config::itClient, {config::dslLocal, QString(), false, false});
        auto form = open(false);
        // The window is given a complete, valid change first; without it, an exit that saved would
        // look the same as one that did not.
        form->optionRemote()->click();
        form->textRemoteServerName()->setText(QStringLiteral("SalesServer"));
        if (escape)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            form->cmdCancel()->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->confirmed());
        EXPECT_EQ(stored().location, config::dslLocal);
        EXPECT_EQ(stored().remote, QString());
    }
}

TEST_F(LaunchSetupTest, FailedSaveKeepsTheWindowAndEmbeddedThenOffersCancel)
{
    install(config::itClient, {config::dslLocal, QString(), false, false});
    // The window has to be open before the store is damaged, because loading the settings from the
    // damaged file would fail first.
    auto form = open(true);
    // A damaged store file is refused as a whole, so the save fails.
    QFile user(m_dir.filePath(m_sub + QStringLiteral("/user/user.json")));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
    user.write("not a store");
    // Closing flushes the text to disk, so the save below meets the damaged file and not an empty
    // one.
    user.close();
    // An untouched window writes nothing on leaving, so a change is needed for the save to be
    // tried at all.
    form->checkNoAskLocation()->click();
    form->cmdContinue()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Error occured while saving the system settings."));
    EXPECT_FALSE(form->confirmed());
    EXPECT_TRUE(form->isVisible());
    // An embedded window starts without Cancel and refuses Escape and closing. After a failed save
    // the button appears, since otherwise a lasting store error would keep the user in the window.
    EXPECT_TRUE(form->cmdCancel()->isVisible());
    form->cmdCancel()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->confirmed());
}

} // namespace
} // namespace qv::launchsetup

// The tests create widgets, which need a QApplication for their whole run, so the program has its
// own main instead of googletest's.
int main(int argc, char** argv)
{
    // A direct run of the program must not open windows either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it. A platform named by the caller is kept.
    QApplication app(argc, argv);
    // Has to come before the tests run, as they compare the application title and message texts
    // that come from this source.
    qv::launchsetup::GlobalDeclare::installTextSource();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
