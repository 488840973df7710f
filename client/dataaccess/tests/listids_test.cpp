// The list-id table: its shape, the ids that share a frame, the empty frame of 608, and the box
// that an id without a frame shows.
#include "listids.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QSet>

namespace qv::client {
namespace {

// Catches message boxes in a recording port, so the tests can tell a silent lookup from one that
// complains.
class ListIdsTest : public ::testing::Test {
protected:
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scoped{m_port};
};

TEST_F(ListIdsTest, TableHoldsEveryIdOnceInAscendingOrder)
{
    const auto table = ListIds::table();
    ASSERT_EQ(table.size(), 179u);
    // Strictly less than the entry before, which proves the ascending order and rules out
    // duplicate ids in one pass.
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].id, table[i].id) << table[i].id;
    EXPECT_EQ(table.front().id, 1);
    EXPECT_EQ(table.back().id, 2203);
    // Fewer names than the 179 ids, because several ids may share a frame: 1 and 42 both give
    // AvailableOpportunity.
    EXPECT_EQ(ListIds::frameNames().size(), 158);
}

TEST_F(ListIdsTest, GivesTheFrameOfEachId)
{
    struct Case {
        qint32 id;
        const char* frame;
    };
    const Case cases[] = {
        {1, "AvailableOpportunity"},       {42, "AvailableOpportunity"},
        {3, "AvailableContact"},           {41, "AvailableContact"},
        {202, "AccountMyTeamAccount"},     {211, "AccountMyTeamAccount"},
        {210, "AccountMyAccountStateStatistic"},
        {212, "AccountMyTeamAccountStateStatistic"},
        {902, "ProductAllProduct"},        {903, "ProductOwnProduct"},
        {906, "ProductNote"},              {907, "ProductAttachment"},
        {1007, "PriceMarketOrientation"},  {1010, "PriceAttachment"},
        {1230, "ProductTemplate"},
        {1107, "ProductCompare"},          {6, "SharingUserList"},
        {250, "SharingUserList"},          {351, "SharingUserList"},
        {551, "SharingUserList"},          {651, "SharingUserList"},
        {751, "SharingUserList"},          {150, "OpportunitySharingUserList"},
        {151, "AccountAddress"},           {251, "AccountAddress"},
        {350, "AccountAddress"},           {1203, "Calendar"},
        {1205, "Calendar_Activity"},       {2005, "RecycleBinContract"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetColumnName(c.id), QString::fromLatin1(c.frame)) << c.id;
    EXPECT_TRUE(m_port->records().isEmpty());
}

TEST_F(ListIdsTest, Id608HasAnEmptyFrameAndShowsNothing)
{
    // The optional holds a value, an empty name, which keeps 608 apart from an unknown id, where
    // it holds none.
    EXPECT_EQ(ListIds::frameOf(608), std::optional<QString>(QString()));
    EXPECT_EQ(GetColumnName(608), QString());
    EXPECT_TRUE(m_port->records().isEmpty());
}

TEST_F(ListIdsTest, UnknownIdShowsItsNumberAndGivesAnEmptyFrame)
{
    // Covers gaps inside the table (7, 14, and 2006 just after 2005) as well as 0 and -1, which
    // lie below its first id.
    for (const qint32 id : {7, 14, 0, -1, 2006}) {
        // The port is shared by all rounds; without clearing, the second id would find two boxes
        // instead of one.
        m_port->clear();
        EXPECT_FALSE(ListIds::frameOf(id).has_value()) << id;
        // The same result as for 608, so a caller of GetColumnName cannot tell the two apart by
        // the name; only the box differs.
        EXPECT_EQ(GetColumnName(id), QString()) << id;
        ASSERT_EQ(m_port->records().size(), 1) << id;
        const ui::MessageBoxRequest& box = m_port->records().front().request;
        EXPECT_EQ(box.title, QStringLiteral("GetColumnName"));
        // The id is appended directly to the message, sign included, so -1 ends the text with
        // "-1".
        EXPECT_EQ(box.text, QStringLiteral("没有找到该栏目名！") + QString::number(id));
        EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
    }
}

} // namespace
} // namespace qv::client
