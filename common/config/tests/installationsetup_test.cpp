// The installation step: each installation type gets settings that load, and running it again
// keeps what the user has changed since.
#include "configtestfixture.h"
#include "installationsetup.h"
#include "tglobalsettings.h"

using namespace qv::config;
using namespace qv::config::test;

namespace {
// Adds nothing to ConfigTest. TEST_F uses the class name as the suite name, so a class of its own
// lists these tests apart from the other suites built on the same fixture.
class InstallationSetupTest : public ConfigTest {};
} // namespace

TEST_F(InstallationSetupTest, EachTypeGetsSettingsThatLoad)
{
    struct Case {
        TInstType instType;
        qint32 rootKey;
        qint32 location;
        bool noAsk;
    };
    const std::vector<Case> cases = {
        {itIsolated, TSysReg::HKEY_CURRENT_USER, dslLocal, true},
        {itClient, TSysReg::HKEY_CURRENT_USER, dslRemote, false},
        {itServer, TSysReg::HKEY_LOCAL_MACHINE, dslLocal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instType);
        // Each case gets a store of its own instead of store(). A second prepare keeps settings it
        // finds, so what the isolated case wrote under the current user could otherwise show
        // through in the client case, which uses the same root key.
        QTemporaryDir dir;
        const qv::registry::RegistryStore own(dir.filePath(QStringLiteral("m")), dir.filePath(QStringLiteral("u")));
        ASSERT_TRUE(InstallationSetup::prepare(own, c.instType).ok());
        TGlobalSettings settings(QStringLiteral("t"), own);
        ASSERT_TRUE(settings.LoadFromReg().ok());
        EXPECT_EQ(settings.RootKey(), c.rootKey);
        EXPECT_EQ(settings.LaunchDataServerAt(), c.location);
        EXPECT_EQ(settings.NoAskLocation(), c.noAsk);
        EXPECT_FALSE(settings.LogRequired());
        EXPECT_EQ(settings.TokenRequestMaxInterval(), 500);
        EXPECT_EQ(settings.TokenRequestMaxCount(), 6);
        EXPECT_EQ(settings.ActiveDatabase().value(), QString());
        EXPECT_EQ(settings.RunningDatabase().value(), QString());
    }
}

TEST_F(InstallationSetupTest, RunningAgainKeepsTheUsersChoices)
{
    ASSERT_TRUE(InstallationSetup::prepare(store(), itClient).ok());
    TGlobalSettings settings(QStringLiteral("t"), store());
    ASSERT_TRUE(settings.LoadFromReg().ok());
    settings.setRemoteServerName(QStringLiteral("chosen"));
    ASSERT_TRUE(settings.SaveToReg().ok());
    // There is no SaveToReg after this call, so the name can reach the second settings object only
    // if the setter writes to the store itself.
    ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());

    ASSERT_TRUE(InstallationSetup::prepare(store(), itClient).ok());
    // A fresh object has no fields left over from the first one, so what it reports was read from
    // the store after the second prepare.
    TGlobalSettings reloaded(QStringLiteral("t"), store());
    ASSERT_TRUE(reloaded.LoadFromReg().ok());
    EXPECT_EQ(reloaded.RemoteServerName(), QStringLiteral("chosen"));
    EXPECT_EQ(reloaded.ActiveDatabase().value(), QStringLiteral("Sales"));
}

TEST_F(InstallationSetupTest, RefusesUnknownTypes)
{
    for (const auto instType : {itUnknown, TInstType(4)}) {
        SCOPED_TRACE(instType);
        EXPECT_FALSE(InstallationSetup::prepare(store(), instType).ok());
        // The refusal has to come before the machine file is created. store() names the same
        // folder on each call, so a file left by the first type would also be noticed here.
        EXPECT_FALSE(QFile::exists(store().fileName(TSysReg::HKEY_LOCAL_MACHINE)));
    }
}
