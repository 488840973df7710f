// The recipient is read afresh for every message: an administrator may have made him inactive since
// he logged in. Stored messages are written and taken with the server's own statements, outside any
// client transaction (the commit that released them has happened).
#include "notificationservice.h"

#include "datahosterrors.h"
#include "notificationcenter.h"

#include "datevalue.h"
#include "tdbuser.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

Variant now()
{
    const QDateTime local = QDateTime::currentDateTime();
    const Result<double> day = dates::fromQDateTime(QDateTime(local.date(), QTime(local.time().hour(),
                                                                                  local.time().minute(),
                                                                                  local.time().second())));
    return day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

Variant daysAgo(int days)
{
    const QDateTime then = QDateTime::currentDateTime().addDays(-days);
    const Result<double> day = dates::fromQDateTime(then);
    return day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

} // namespace

NotificationService::~NotificationService()
{
    if (m_center)
        m_center->leave(this);
}

NotificationCenter& NotificationService::center()
{
    if (!m_center)
        m_center = NotificationCenter::of(m_session.sharedObservator());
    return *m_center;
}

Result<qint32> NotificationService::recipientOf(const QString& loginName)
{
    QString domain;
    QString login = loginName.trimmed();
    const qsizetype slash = login.indexOf(u'\\');
    if (slash >= 0) {
        domain = login.left(slash);
        login = login.mid(slash + 1);
    }
    if (login.isEmpty())
        return makeError(errors::NotificationRecipientUnknown);
    QString sql = QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_ULOGINNAME = ?1 AND F_ISACTIVE <> 0");
    QList<Variant> params{Variant::fromString(login)};
    if (slash >= 0) {
        sql += QStringLiteral(" AND F_NTDOMAIN = ?2");
        params << Variant::fromString(domain);
    }
    auto found = m_session.rows(sql, params);
    if (!found.ok())
        return found.error();
    // A login name two domains share names nobody in particular.
    if (found.value().recordCount() != 1)
        return makeError(errors::NotificationRecipientUnknown);
    return found.value().value(0, 0).toLong();
}

Status NotificationService::send(const QString& recipient, const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxTextLength)
        return makeError(errors::NotificationTextNotAcceptable);
    auto to = recipientOf(recipient);
    if (!to.ok())
        return to.error();
    if (!center().takeSend(m_session.uid()))
        return makeError(errors::NotificationRateExceeded);
    const observa::TDBUser& sender = m_session.user();
    Outgoing message{to.value(),
                     rpc::NoticeMessage{QString::fromLatin1(kTopic),
                                        {Variant::fromString(sender.ULOGINNAME()), Variant::fromString(sender.UNAME()),
                                         now(), Variant::fromString(text)}}};
    if (m_session.clientTransactionOpen()) {
        m_held.push_back(std::move(message));
        return {};
    }
    return post(message);
}

Status NotificationService::post(const Outgoing& message)
{
    if (center().deliver(message.recipient, message.notice) > 0)
        return {};
    const QList<Variant>& values = message.notice.values;
    if (const Status s = m_session.run(QStringLiteral("INSERT INTO SYSTBLNOTICE ( F_RECIPIENTID, F_SENDERLOGIN, "
                                                      "F_SENDERNAME, F_SENTTIME, F_TEXT ) VALUES ( ?1, ?2, ?3, ?4, ?5 )"),
                                       {Variant::fromLong(message.recipient), values.at(0), values.at(1), values.at(2),
                                        values.at(3)});
        !s.ok())
        return s;
    // A recipient who never logs in keeps only his latest messages. The insert tells the other data
    // servers of the database (step 1721): one where the recipient receives hands it on at once.
    return m_session.run(QStringLiteral("DELETE FROM SYSTBLNOTICE WHERE F_RECIPIENTID = ?1 AND F_NOTICEID NOT IN ( "
                                        "SELECT F_NOTICEID FROM SYSTBLNOTICE WHERE F_RECIPIENTID = ?1 "
                                        "ORDER BY F_NOTICEID DESC LIMIT ?2 )"),
                         {Variant::fromLong(message.recipient), Variant::fromLong(kKeptPerRecipient)});
}

Status NotificationService::receive(const std::shared_ptr<rpc::NoticeChannel>& channel)
{
    if (!channel)
        return {}; // a session without a client connection has nobody to show messages to
    const qint32 uid = m_session.uid();
    center().receive(this, uid, channel);
    m_receiving = true;
    if (const Status s = m_session.run(QStringLiteral("DELETE FROM SYSTBLNOTICE WHERE F_SENTTIME < ?1"), {daysAgo(kKeptDays)});
        !s.ok())
        return s;
    // What waited for him, taken in turn with what the database tells of, so nothing comes twice.
    return center().handOnStored(m_session.connection(), {uid});
}

void NotificationService::transactionEnded(bool committed)
{
    std::vector<Outgoing> held = std::move(m_held);
    m_held.clear();
    if (!committed)
        return;
    for (const Outgoing& message : held)
        (void)post(message); // the commit stands; a message that cannot be kept is lost alone
}

void NotificationService::sessionEnding()
{
    m_held.clear();
    if (m_receiving && m_center)
        m_center->leave(this);
    m_receiving = false;
}

} // namespace qv::datahost
