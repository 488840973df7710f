// The world of the option store's tests: a data server running on a fixture database with the
// runner signed in as user 5, the session as the store sees it (its user id forged on demand, its
// writes logged), a writable copy of the shipped local database and a recording message-box port.
#pragma once

#include "optiondatacenter.h"

#include "runningdatahost.h"

#include "db/connection.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

QT_BEGIN_NAMESPACE
// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace qv::options::test {

// The session as the store sees it, with the user id it reports forged on demand and its writes logged.
class WrappedDataCenter : public OptionDataCenter {
public:
    explicit WrappedDataCenter(OptionDataCenter& inner) : m_inner(inner) {}

    std::optional<qint32> forgedUid;
    // A transaction call answered -1 with the forged error, the session not called.
    bool refuseBegin = false;
    bool refuseCommit = false;
    QStringList writes;

    Result<qint32> MyInfoUID() override { return forgedUid ? Result<qint32>(*forgedUid) : m_inner.MyInfoUID(); }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& sql) override { return m_inner.OpenRecordsetByString(rs, sql); }
    qint32 Insert(const QString& table, const QString& fields, const QString& values) override
    {
        writes << QStringLiteral("Insert %1 (%2) %3").arg(table, fields, values);
        return m_inner.Insert(table, fields, values);
    }
    qint32 Update(const QString& table, const QString& set, const QString& from, const QString& condition) override
    {
        writes << QStringLiteral("Update %1 SET %2 WHERE %3").arg(table, set, condition);
        return m_inner.Update(table, set, from, condition);
    }
    qint32 Delete(const QString& table, const QString& condition) override { return m_inner.Delete(table, condition); }
    ErrorInfo ErrInfo() override { return m_refused ? *m_refused : m_inner.ErrInfo(); }
    bool InTransaction() override { return m_inner.InTransaction(); }
    qint32 BeginTrans() override { return refuseBegin ? refuse(QStringLiteral("BeginTrans")) : m_inner.BeginTrans(); }
    qint32 CommitTrans() override { return refuseCommit ? refuse(QStringLiteral("CommitTrans")) : m_inner.CommitTrans(); }
    qint32 RollbackTrans() override { return m_inner.RollbackTrans(); }

private:
    qint32 refuse(const QString& call)
    {
        m_refused = ErrorInfo{0x80040260, call, call + QStringLiteral(" refused")};
        return -1;
    }
    OptionDataCenter& m_inner;
    std::optional<ErrorInfo> m_refused;
};

class StoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        beforeLogin();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        m_proxy = std::make_unique<ProxyOptionDataCenter>(*m_session);
        m_dc = std::make_unique<WrappedDataCenter>(*m_proxy);

        const QString path = m_dir.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db::Connection::Options options;
        options.path = path;
        options.writeAheadLog = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        m_local = std::move(opened).value();
    }

    // What a fixture does to the database before the runner logs in (rights are read at log-in).
    virtual void beforeLogin() {}

    // Runs statements on the fixture database with the test's own connection.
    void server(const QString& sql)
    {
        db::Database* connection = m_host.fixture().connection();
        ASSERT_TRUE(connection);
        const Status done = connection->executeScript(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }
    void local(const QString& sql) { ASSERT_TRUE(m_local->executeScript(sql).ok()) << sql.toStdString(); }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }

    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::unique_ptr<ProxyOptionDataCenter> m_proxy;
    std::unique_ptr<WrappedDataCenter> m_dc;
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_local;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
};

} // namespace qv::options::test
