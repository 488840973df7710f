// PersonalInformation: reads through to the bound user, the rights check on his effective word,
// and the errors raised to the caller.
#include "personalinformation.h"

#include "language.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::observa;

// Checks PersonalInformation against a user built in memory, with no database. The fixture fills a
// TDBUserFields, wraps it in a shared TDBUser and attaches that to m_info. The tests then ask
// m_info for fields and permissions, and keep m_user at hand so that they can change the same user
// after the attachment.
class PersonalInformationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected error texts are English, so the language is pinned here and released again
        // in TearDown.
        text::setLanguageOverride(text::Language::English);
        TDBUserFields f;
        f.UID = 7;
        f.ISACTIVE = true;
        f.ULOGINNAME = "alice";
        f.TEAMID = 3;
        f.UROLES = 0x5;
        f.MODULEAUTH = 0x10;
        // Record types count from 1 and slots from 0, hence the - 1. The third word is the first
        // two combined: 0x1 | 0x100 = 0x101.
        f.RecordAuthorities[ertAccount - 1] = {0x1, 0x100, 0x101, {}};
        f.RecordAuthorities[ertQuotation - 1] = {0x100, 0, 0x100, {}};
        m_user = std::make_shared<TDBUser>(f);
        m_info.AttachUser(m_user, nullptr);
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    std::shared_ptr<TDBUser> m_user;
    PersonalInformation m_info;
};

TEST_F(PersonalInformationTest, ReadsTheBoundUserAtEachCall)
{
    EXPECT_EQ(m_info.UID().value(), 7);
    EXPECT_EQ(m_info.LoginName().value(), "alice");
    EXPECT_EQ(m_info.TEAMID().value(), 3);
    EXPECT_EQ(m_info.RolesMask().value(), 0x5);
    EXPECT_EQ(m_info.ModuleAuthorities().value(), 0x10);
    EXPECT_EQ(m_info.PermissionOn(ertAccount, arATS_Team, opSelect).value(), psEnabled);

    // SumAuth drops from 0x101 to 0x1 while the other words stay, so the change to psDisabled
    // shows that the check reads SumAuth, and at call time.
    m_user->modify([](TDBUserFields& f) {
        f.MODULEAUTH = 0x100;
        f.RecordAuthorities[ertAccount - 1].SumAuth = 0x1;
    });
    EXPECT_EQ(m_info.ModuleAuthorities().value(), 0x100);
    EXPECT_EQ(m_info.PermissionOn(ertAccount, arATS_Team, opSelect).value(), psDisabled);
}

TEST_F(PersonalInformationTest, QuotationUpdateNeedsTheUpdateBit)
{
    // The user may read the team's quotations but was never given the right to change them.
    EXPECT_EQ(m_info.PermissionOn(ertQuotation, arATS_Team, opSelect).value(), psEnabled);
    EXPECT_EQ(m_info.PermissionOn(ertQuotation, arATS_Team, opUpdate).value(), psDisabled);
}

TEST_F(PersonalInformationTest, RaisesTheImproperRangeError)
{
    const auto r = m_info.PermissionOn(ertActivity, arATS_Self, opSelect);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, 0x8004026Cu);
    EXPECT_EQ(r.error().source, "QUORVEL Sales System - Data Server");
    EXPECT_EQ(r.error().description, "Improperly access range specified.");

    EXPECT_EQ(m_info.PermissionOn(ertAccount, 40, opSelect).error().number, 9u);
    // Ungoverned types never look at the range.
    EXPECT_EQ(m_info.PermissionOn(ertCorrespondence, arUnknown, opSelect).value(), psUnknown);
}

TEST_F(PersonalInformationTest, UnboundObjectFailsEveryMember)
{
    // Without AttachUser there is no user to read, and the members answer with error 91.
    PersonalInformation unbound;
    EXPECT_EQ(unbound.UID().error().number, 91u);
    EXPECT_EQ(unbound.LoginName().error().number, 91u);
    EXPECT_EQ(unbound.PermissionOn(ertAccount, arATS_Self, opSelect).error().number, 91u);
}

} // namespace
