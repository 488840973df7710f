// TGlobalSettings: the installation types and where they put the settings, loading and saving the
// six settings with their stop-at-first-failure rule, the connection-entry names and list, and
// every error with its number, source and text.
#include "configtestfixture.h"
#include "configmessages.h"
#include "installationsetup.h"
#include "tglobalsettings.h"

using namespace qv::config;
using namespace qv::config::test;
namespace type = qv::registry::type;

namespace {

// Passed to every TGlobalSettings built in these tests, because expectError compares it with the
// source carried by the error. An object built with another source would fail that check even if
// its number and text were right.
const QString kSource = QStringLiteral("Test Program");

// Two places in the store matter here. The installation type sits in the product key under
// HKEY_LOCAL_MACHINE, while the settings sit at the same path under the root that the type
// selects. For types 1 and 2 these are different keys, for type 3 they are one key.
class TGlobalSettingsTest : public ConfigTest {
protected:
    // Tests call this on a store without the product key, so it relies on put creating a missing
    // key. The value type can be changed to store the number as text or to store something that is
    // no number.
    void setInstallationType(const QVariant& value, qint32 valueType = type::Number)
    {
        put(TSysReg::HKEY_LOCAL_MACHINE, TGlobalSettings::ProductKeyPath(), QStringLiteral("INSTALLATION TYPE"), value,
            valueType);
    }
    // An installation of the type with every setting in place.
    void install(TInstType instType)
    {
        // ASSERT_TRUE compiles only in a function that returns void. When it fails it leaves this
        // helper, and the calling test carries on to its own checks.
        ASSERT_TRUE(InstallationSetup::prepare(store(), instType).ok());
    }
    // The expected mapping is written out again here instead of being asked of TGlobalSettings, so
    // a wrong root chosen by the class shows up as a difference.
    static qint32 settingsRoot(TInstType instType)
    {
        return instType == itServer ? TSysReg::HKEY_LOCAL_MACHINE : TSysReg::HKEY_CURRENT_USER;
    }
};

// Uses EXPECT and not ASSERT, so a wrong number does not hide a wrong source or text in the same
// error.
void expectError(const qv::ErrorInfo& error, quint32 number, const QString& description)
{
    EXPECT_EQ(error.number, number);
    EXPECT_EQ(error.source, kSource);
    EXPECT_EQ(error.description, description);
}

} // namespace

// Construction alone does not read the installation type. Type 0 and root 0 therefore mean "not
// chosen yet", and 0 is also a number that Initialize rejects.
TEST_F(TGlobalSettingsTest, NewObjectHoldsTheDefaults)
{
    TGlobalSettings settings(kSource, store());
    EXPECT_EQ(settings.InstType(), 0);
    EXPECT_EQ(settings.RootKey(), 0);
    EXPECT_EQ(settings.RemoteServerName(), QString());
    EXPECT_EQ(settings.LaunchDataServerAt(), 0);
    EXPECT_FALSE(settings.NoAskLocation());
    EXPECT_FALSE(settings.LogRequired());
    // 500 and 6 are the values that remain when a load stops early, so the partial-load test below
    // depends on them too.
    EXPECT_EQ(settings.TokenRequestMaxInterval(), 500);
    EXPECT_EQ(settings.TokenRequestMaxCount(), 6);
    // The paths are spelled out here on purpose. The other tests call ProductKeyPath and
    // ConnInfoKeyPath both to store and to read, so they would follow a changed path without
    // noticing it.
    EXPECT_EQ(TGlobalSettings::ProductKeyPath(), QStringLiteral("Software\\QUORVEL\\QUORVEL Sales System\\2.00.000"));
    EXPECT_EQ(TGlobalSettings::ConnInfoKeyPath(),
              QStringLiteral("Software\\QUORVEL\\QUORVEL Sales System\\2.00.000\\DB Connection"));
}

// Walks the valid range 1 to 3 and its neighbours 0 and 4 on either side.
TEST_F(TGlobalSettingsTest, InstallationTypes)
{
    struct Case {
        qint32 instType;
        bool ok;
        qint32 rootKey;
    };
    const std::vector<Case> cases = {
        {0, false, 0},
        {1, true, TSysReg::HKEY_CURRENT_USER},
        {2, true, TSysReg::HKEY_CURRENT_USER},
        {3, true, TSysReg::HKEY_LOCAL_MACHINE},
        {4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instType);
        setInstallationType(c.instType);
        // A fresh object is needed in each round, since one that has initialised successfully does
        // not read the type again.
        TGlobalSettings settings(kSource, store());
        const qv::Status status = settings.Initialize();
        EXPECT_EQ(status.ok(), c.ok);
        // A rejected type is still kept. With 4 stored, InstType() answers 4 while RootKey() stays
        // 0 and isInitialized() stays false, so a non-zero InstType() does not prove that the
        // object is usable.
        EXPECT_EQ(settings.InstType(), c.instType);
        EXPECT_EQ(settings.RootKey(), c.rootKey);
        EXPECT_EQ(settings.isInitialized(), c.ok);
        if (!c.ok)
            expectError(status.error(), 0x80040203, QStringLiteral("Invalid database installation type."));
    }
}

// A failed Initialize does not settle the object. The first call reads 4 and fails, the second
// reads the store again, finds 3 and selects the machine root.
TEST_F(TGlobalSettingsTest, InvalidTypeIsReadAgainNextTime)
{
    setInstallationType(4);
    TGlobalSettings settings(kSource, store());
    EXPECT_FALSE(settings.Initialize().ok());
    setInstallationType(3);
    EXPECT_TRUE(settings.Initialize().ok());
    EXPECT_EQ(settings.RootKey(), TSysReg::HKEY_LOCAL_MACHINE);
}

// Success does settle it. The store changes from 1 to 3 between the calls, yet the second call
// only reports success and the object keeps type 1 and the user root.
TEST_F(TGlobalSettingsTest, InitializeReadsOnlyOnce)
{
    setInstallationType(1);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    setInstallationType(3);
    EXPECT_TRUE(settings.Initialize().ok());
    EXPECT_EQ(settings.InstType(), 1);
    EXPECT_EQ(settings.RootKey(), TSysReg::HKEY_CURRENT_USER);
}

// The blocks share one store and build on each other: no key, then a key without the value, then a
// text that is no number, then a text that is one. Moving a block changes the state it tests.
TEST_F(TGlobalSettingsTest, UnreadableInstallationType)
{
    // The three failing blocks give this one text and number 0x80040216. A number that can be read
    // but lies outside 1 to 3 gives 0x80040203 instead.
    const QString text = QStringLiteral("Error occured while reading the system installation type information.");
    {
        SCOPED_TRACE("no product key");
        TGlobalSettings settings(kSource, store());
        expectError(settings.Initialize().error(), 0x80040216, text);
    }
    {
        SCOPED_TRACE("no value");
        createKey(TSysReg::HKEY_LOCAL_MACHINE, TGlobalSettings::ProductKeyPath());
        TGlobalSettings settings(kSource, store());
        expectError(settings.Initialize().error(), 0x80040216, text);
    }
    {
        SCOPED_TRACE("not a number");
        // The text cannot be turned into a number, so this counts as a failed read and not as an
        // invalid type.
        setInstallationType(QStringLiteral("server"), type::Text);
        TGlobalSettings settings(kSource, store());
        expectError(settings.Initialize().error(), 0x80040216, text);
    }
    {
        SCOPED_TRACE("a number in text form");
        // What decides is whether the value converts, not its stored type: the text "3" is read as
        // 3 and passes the range check.
        setInstallationType(QStringLiteral("3"), type::Text);
        TGlobalSettings settings(kSource, store());
        EXPECT_TRUE(settings.Initialize().ok());
        EXPECT_EQ(settings.InstType(), 3);
    }
}

// The store is kept between rounds, so values written under the user root are still there when the
// server round reads the machine root.
TEST_F(TGlobalSettingsTest, LoadsFromTheRootTheTypeSelects)
{
    for (const TInstType instType : {itIsolated, itClient, itServer}) {
        SCOPED_TRACE(instType);
        install(instType);
        // The name differs for each type, so a value left by an earlier round cannot pass for the
        // right one. A server object reading the user root would find the client's host name.
        put(settingsRoot(instType), TGlobalSettings::ProductKeyPath(), QStringLiteral("REMOTESERVERNAME"),
            QStringLiteral("host-%1").arg(instType), type::Text);
        TGlobalSettings settings(kSource, store());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        EXPECT_EQ(settings.RemoteServerName(), QStringLiteral("host-%1").arg(instType));
        // A server installation reads the very key that holds the installation type.
        if (instType == itServer) {
            EXPECT_EQ(settings.RootKey(), TSysReg::HKEY_LOCAL_MACHINE);
        }
    }
}

TEST_F(TGlobalSettingsTest, TruthValuesReadAsNotZeroAndWriteAsOne)
{
    install(itIsolated);
    const QString product = TGlobalSettings::ProductKeyPath();
    // 5 stands for any number that is not zero. It loads as true, and the object keeps only the
    // truth value and not the 5.
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("NOASKLOCATION"), 5, type::Number);
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("LOGREQUIRED"), 0, type::Number);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.LoadFromReg().ok());
    EXPECT_TRUE(settings.NoAskLocation());
    EXPECT_FALSE(settings.LogRequired());
    settings.setLogRequired(true);
    ASSERT_TRUE(settings.SaveToReg().ok());
    // SaveToReg also writes settings that were not changed, so the stored 5 becomes 1 although
    // setNoAskLocation was not called. The expected number is 1, whereas TSysReg::SetValue stores
    // a bool true as -1.
    EXPECT_EQ(get(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("NOASKLOCATION")), QVariant(1));
    EXPECT_EQ(get(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("LOGREQUIRED")), QVariant(1));
}

TEST_F(TGlobalSettingsTest, AMissingValueStopsTheLoadWhereItStands)
{
    // The six values in reading order, with what the test stores for each.
    struct Stored {
        QString name;
        QVariant value;
        qint32 type;
    };
    // Each value differs from the object's default, for instance 250 against 500 and 9 against 6.
    // Without that, a loaded setting could not be told from one that was skipped.
    const std::vector<Stored> values = {
        {QStringLiteral("REMOTESERVERNAME"), QStringLiteral("server-a"), type::Text},
        {QStringLiteral("LAUNCHDATASERVERAT"), 2, type::Number},
        {QStringLiteral("NOASKLOCATION"), 1, type::Number},
        {QStringLiteral("LOGREQUIRED"), 1, type::Number},
        {QStringLiteral("TOKENREQUESTMAXINTERVAL"), 250, type::Number},
        {QStringLiteral("TOKENREQUESTMAXCOUNT"), 9, type::Number},
    };
    for (std::size_t missing = 0; missing < values.size(); ++missing) {
        SCOPED_TRACE(values[missing].name.toStdString());
        install(itClient);
        // Storing all six again puts back the value that the round before removed, so exactly one
        // is missing in each round.
        for (const Stored& v : values)
            put(TSysReg::HKEY_CURRENT_USER, TGlobalSettings::ProductKeyPath(), v.name, v.value, v.type);
        remove(TSysReg::HKEY_CURRENT_USER, TGlobalSettings::ProductKeyPath(), values[missing].name);

        TGlobalSettings settings(kSource, store());
        const qv::Status status = settings.LoadFromReg();
        // The error is the same whichever value is missing and does not name it.
        expectError(status.error(), 0x80040217, QStringLiteral("Error occured while reading the system settings."));
        // Values before the missing one are loaded, the rest keep the object's defaults.
        EXPECT_EQ(settings.RemoteServerName(), missing > 0 ? QStringLiteral("server-a") : QString());
        // The index of the missing value is compared with the position of the setting. With
        // missing = 2, the server name and the 2 are loaded, both flags stay false, and the token
        // settings stay at 500 and 6.
        EXPECT_EQ(settings.LaunchDataServerAt(), missing > 1 ? 2 : 0);
        EXPECT_EQ(settings.NoAskLocation(), missing > 2);
        EXPECT_EQ(settings.LogRequired(), missing > 3);
        EXPECT_EQ(settings.TokenRequestMaxInterval(), missing > 4 ? 250 : 500);
        // This is the last value read, so it is either the missing one or comes after the stop.
        // The stored 9 does not reach the object in any round.
        EXPECT_EQ(settings.TokenRequestMaxCount(), 6);
    }
}

// Loading looks at whether a value converts and not at its stored type: the number 7 becomes the
// text "7", the text "2" becomes 2, and a number stored high byte first still reads as 12.
TEST_F(TGlobalSettingsTest, ValuesOfAnotherTypeAreConverted)
{
    install(itIsolated);
    const QString product = TGlobalSettings::ProductKeyPath();
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("REMOTESERVERNAME"), 7, type::Number);
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("LAUNCHDATASERVERAT"), QStringLiteral("2"), type::Text);
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("TOKENREQUESTMAXCOUNT"), 12, type::NumberBigEndian);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.LoadFromReg().ok());
    EXPECT_EQ(settings.RemoteServerName(), QStringLiteral("7"));
    EXPECT_EQ(settings.LaunchDataServerAt(), 2);
    EXPECT_EQ(settings.TokenRequestMaxCount(), 12);

    // A single binary byte does not convert to a number, and this fails the load in the same way
    // as a missing value.
    put(TSysReg::HKEY_CURRENT_USER, product, QStringLiteral("TOKENREQUESTMAXCOUNT"), QByteArray("\x01"), type::Binary);
    // A new object is used because the first one already holds 12 from its successful load.
    TGlobalSettings again(kSource, store());
    EXPECT_EQ(again.LoadFromReg().error().number, 0x80040217u);
    EXPECT_EQ(again.TokenRequestMaxInterval(), 500);
}

TEST_F(TGlobalSettingsTest, SavesAndReloads)
{
    install(itClient);
    TGlobalSettings settings(kSource, store());
    // Loading first fills the object from the store, so the later save writes back the token
    // settings as they were found.
    ASSERT_TRUE(settings.LoadFromReg().ok());
    // The spaces at both ends check that neither saving nor loading trims the name.
    settings.setRemoteServerName(QStringLiteral(" sales-server "));
    settings.setLaunchDataServerAt(dslLocal);
    settings.setNoAskLocation(true);
    settings.setLogRequired(true);
    ASSERT_TRUE(settings.SaveToReg().ok());

    // Reading through a second object proves that the values went through the store and were not
    // just remembered by the first.
    TGlobalSettings reloaded(kSource, store());
    ASSERT_TRUE(reloaded.LoadFromReg().ok());
    EXPECT_EQ(reloaded.RemoteServerName(), QStringLiteral(" sales-server "));
    EXPECT_EQ(reloaded.LaunchDataServerAt(), dslLocal);
    EXPECT_TRUE(reloaded.NoAskLocation());
    EXPECT_TRUE(reloaded.LogRequired());
    EXPECT_EQ(reloaded.TokenRequestMaxInterval(), 500);
    EXPECT_EQ(reloaded.TokenRequestMaxCount(), 6);
    // The installation type and the entry names are not the settings' to write.
    EXPECT_EQ(get(TSysReg::HKEY_LOCAL_MACHINE, TGlobalSettings::ProductKeyPath(), QStringLiteral("INSTALLATION TYPE")),
              QVariant(2));
}

// Two different causes lead to the same error: an object that has not chosen a root, and a chosen
// root without the product key.
TEST_F(TGlobalSettingsTest, SaveNeedsAnExistingKeyAndAnInitialisedObject)
{
    const QString text = QStringLiteral("Error occured while saving the system settings.");
    TGlobalSettings uninitialised(kSource, store());
    expectError(uninitialised.SaveToReg().error(), 0x80040218, text);

    setInstallationType(2); // no product key under the user root
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    expectError(settings.SaveToReg().error(), 0x80040218, text);
    // The failed save left nothing behind. SaveToReg does not create the product key, so that has
    // to exist beforehand.
    EXPECT_TRUE(valueNames(TSysReg::HKEY_CURRENT_USER, TGlobalSettings::ProductKeyPath()).isEmpty());
}

// The default and the running entry name are stored apart: setting one to "Other" leaves the other
// at "Sales".
TEST_F(TGlobalSettingsTest, DefaultAndRunningEntryNames)
{
    install(itIsolated);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    EXPECT_EQ(settings.ActiveDatabase().value(), QString());
    ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());
    ASSERT_TRUE(settings.setRunningDatabase(QStringLiteral("Other")).ok());
    EXPECT_EQ(settings.ActiveDatabase().value(), QStringLiteral("Sales"));
    EXPECT_EQ(settings.RunningDatabase().value(), QStringLiteral("Other"));
    // The empty name is a valid value and is stored as such.
    ASSERT_TRUE(settings.setActiveDatabase(QString()).ok());
    // Reading back an empty name does not show that anything was stored, so the value's own name
    // is looked up. It also shows that the default entry name lives in the connection key, not in
    // the product key.
    EXPECT_TRUE(valueNames(TSysReg::HKEY_CURRENT_USER, TGlobalSettings::ConnInfoKeyPath()).contains(QStringLiteral("DEFAULT")));
    const qv::Result<QString> active = settings.ActiveDatabase();
    ASSERT_TRUE(active.ok());
    EXPECT_EQ(active.value(), QString());
}

// Initialize succeeds here because it needs only the installation type. The four calls then fail
// one by one, each with its own number from 0x8004021c to 0x8004021f, and the setters do not
// create the missing key.
TEST_F(TGlobalSettingsTest, EntryNameErrors)
{
    setInstallationType(1); // no connection key
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    expectError(settings.ActiveDatabase().error(), 0x8004021c,
                QStringLiteral("Error occured while reading the default database information."));
    expectError(settings.setActiveDatabase(QStringLiteral("x")).error(), 0x8004021d,
                QStringLiteral("Error occured while saving the default database information."));
    expectError(settings.RunningDatabase().error(), 0x8004021e,
                QStringLiteral("Error occured while reading the running database information."));
    expectError(settings.setRunningDatabase(QStringLiteral("x")).error(), 0x8004021f,
                QStringLiteral("Error occured while saving the running database information."));
}

TEST_F(TGlobalSettingsTest, ListsAndDeletesConnectionEntries)
{
    install(itIsolated);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    // The stale entry shows that GetConnInfos replaces the list it is given instead of adding to
    // it.
    QStringList names = {QStringLiteral("stale")};
    qv::Result<qint32> count = settings.GetConnInfos(names);
    ASSERT_TRUE(count.ok());
    EXPECT_EQ(count.value(), 0);
    EXPECT_TRUE(names.isEmpty());

    const QString conn = TGlobalSettings::ConnInfoKeyPath();
    createKey(TSysReg::HKEY_CURRENT_USER, conn + QStringLiteral("\\Sales"));
    createKey(TSysReg::HKEY_CURRENT_USER, conn + QStringLiteral("\\Archive"));
    // Creates two levels, but only "Nested" is a connection entry, as "Below" is not directly
    // under the connection key.
    createKey(TSysReg::HKEY_CURRENT_USER, conn + QStringLiteral("\\Nested\\Below"));
    // This writes a value into the connection key. Values are not entries, so the count that
    // follows is 3 and not 4.
    ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());
    count = settings.GetConnInfos(names);
    EXPECT_EQ(count.value(), 3);
    // The names come back in alphabetical order, although "Sales" was created first.
    EXPECT_EQ(names, QStringList({"Archive", "Nested", "Sales"}));

    ASSERT_TRUE(settings.DeleteConnInfo(QStringLiteral("Sales")).ok());
    EXPECT_EQ(settings.GetConnInfos(names).value(), 2);
    EXPECT_EQ(names, QStringList({"Archive", "Nested"}));
    // "DEFAULT" still names the deleted entry.
    EXPECT_EQ(settings.ActiveDatabase().value(), QStringLiteral("Sales"));

    const QString text = QStringLiteral("Error occured while deleting the system database entries information.");
    // An entry already deleted, an entry that still has a key below it and an empty name are
    // refused with the same error.
    expectError(settings.DeleteConnInfo(QStringLiteral("Sales")).error(), 0x80040221, text);
    expectError(settings.DeleteConnInfo(QStringLiteral("Nested")).error(), 0x80040221, text);
    expectError(settings.DeleteConnInfo(QString()).error(), 0x80040221, text);
    // None of the refused deletions removed anything, so "Nested" is still there with its subkey.
    EXPECT_EQ(settings.GetConnInfos(names).value(), 2);
}

TEST_F(TGlobalSettingsTest, MissingConnectionKeyNamesItsPath)
{
    setInstallationType(1);
    TGlobalSettings settings(kSource, store());
    ASSERT_TRUE(settings.Initialize().ok());
    const QString text = QStringLiteral("Error occured while opening system registry key '")
        + TGlobalSettings::ConnInfoKeyPath() + QStringLiteral("'.");
    QStringList names;
    // Listing and deleting report the connection key that could not be opened, with its path. This
    // differs from 0x80040221, which means that the key was opened but the entry could not be
    // deleted.
    expectError(settings.GetConnInfos(names).error(), 0x80040223, text);
    expectError(settings.DeleteConnInfo(QStringLiteral("Sales")).error(), 0x80040223, text);
}

TEST_F(TGlobalSettingsTest, ReadsTheDataServerAppId)
{
    // Initialize is not called, because the application ID is read from HKEY_CLASSES_ROOT whatever
    // the installation type.
    TGlobalSettings settings(kSource, store());
    expectError(settings.DataServerAppID().error(), 0x80040222,
                QStringLiteral("Error occured while reading the Data Server Interfacd ID."));
    put(TSysReg::HKEY_CLASSES_ROOT, QStringLiteral("AppID\\DataHost.EXE"), QStringLiteral("AppID"),
        QStringLiteral("{00000000-1111-2222-3333-444444444444}"), type::Text);
    // The same object finds the value once it is there, so the earlier failure was not remembered.
    EXPECT_EQ(settings.DataServerAppID().value(), QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
}

TEST_F(TGlobalSettingsTest, TextsComeFromTheProgramsTableWhenItHasThem)
{
    // The text source is set for the whole class and not for one object. It returns an empty
    // string for the ids it does not know, and that is the sign to use the English text.
    ConfigMessages::setTextSource([](int id) {
        return id == ConfigMessages::InvalidInstallationType ? QStringLiteral(u"无效的数据库安装类型。") : QString();
    });
    setInstallationType(0);
    TGlobalSettings settings(kSource, store());
    EXPECT_EQ(settings.Initialize().error().description, QStringLiteral(u"无效的数据库安装类型。"));
    // A number the table lacks still has its English text.
    EXPECT_EQ(ConfigMessages::text(ConfigMessages::ReadSettingsFailed),
              QStringLiteral("Error occured while reading the system settings."));
    // An empty function takes the source away again. Without this, later tests in the same process
    // would get the Chinese text where they expect the English one. The checks above are EXPECT,
    // so a failed one does not skip this line.
    ConfigMessages::setTextSource({});
    // The failed Initialize runs again on the same object and looks up its text anew, so the
    // change of source shows at once.
    EXPECT_EQ(settings.Initialize().error().description, QStringLiteral("Invalid database installation type."));
}
