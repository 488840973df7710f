// An audit request's notice, written in the requester's language, reaches the auditor in his: the
// receiving client shows the program's own notices in the language in use, and any other message
// as it was sent.
#include "noticewords.h"

#include "language.h"

#include <gtest/gtest.h>

namespace qv::client {
namespace {

TEST(NoticeWords, AnAuditNoticeIsShownInTheReadersLanguageAndOtherMessagesAsSent)
{
    const struct {
        const char* english;
        const char* chinese;
    } notices[] = {
        {"A quote awaits your audit.", "有一份报价需要您审核。"},
        {"A price list awaits your audit.", "有一份价格表等待您审核。"},
        {"At least one expense record should be audited.", "至少有一条新的费用记录需要审核。"},
    };
    for (const auto& n : notices) {
        const QString en = QString::fromUtf8(n.english);
        const QString zh = QString::fromUtf8(n.chinese);
        text::setLanguageOverride(text::Language::Chinese);
        EXPECT_EQ(noticeInUsersLanguage(en), zh) << n.english;
        EXPECT_EQ(noticeInUsersLanguage(zh), zh) << n.english;
        EXPECT_EQ(noticeInUsersLanguage(u' ' + en), zh) << "as the expense audit sends it";
        text::setLanguageOverride(text::Language::English);
        EXPECT_EQ(noticeInUsersLanguage(zh), en) << n.english;
        EXPECT_EQ(noticeInUsersLanguage(en), en) << n.english;
    }
    const QString typed = QStringLiteral("A quote awaits your audit. Call me.");
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(noticeInUsersLanguage(typed), typed);
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client
