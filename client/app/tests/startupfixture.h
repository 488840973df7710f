// The start-up's test bed: a data server in the test's process on a fixture database whose own
// company has a currency, a local database built from db/local (with extra SQL to break it where a
// test wants), and ports that record what the start-up shows instead of showing it.
#pragma once

#include "clientstartup.h"

#include "runningdatahost.h"

#include "language.h"
#include "localdatabase.h"
#include "localtemplate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::client::test {

class StartUpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_dir.isValid());
        m_localDb = m_dir.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(buildLocal());
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD')")));
    }

    // Rebuilds the local database with extraSql run after the shipped files.
    bool buildLocal(const QString& extraSql = {})
    {
        QStringList files = localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR));
        if (!extraSql.isEmpty()) {
            QFile extra(m_dir.filePath(QStringLiteral("zz_extra.sql")));
            if (!extra.open(QIODevice::WriteOnly) || extra.write(extraSql.toUtf8()) < 0)
                return false;
            files << extra.fileName();
        }
        const Status built = qv::schema::testing::LocalTemplate::build(m_localDb, files);
        EXPECT_TRUE(built.ok()) << built.error().description.toStdString();
        return built.ok();
    }

    ClientStartUp::Ports ports()
    {
        ClientStartUp::Ports p;
        p.showStatus = [this](const QString& text) { m_status << text; };
        p.showError = [this](const ErrorInfo& error) { m_errors << error; };
        p.createDataCenter = [this](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
            auto s = m_host.session();
            if (!s)
                return ErrorInfo{429, QStringLiteral("test"), QStringLiteral("no session")};
            m_lastSession = s.get();
            return s;
        };
        p.passwordCheck = [this](proxy::DataCenter& dc) {
            for (const QString& typed : m_typed) {
                ++m_passwordAsked;
                if (dc.Login(QString(), typed) == 0)
                    return true;
            }
            return false;
        };
        return p;
    }

    QString errorText() const
    {
        QStringList texts;
        for (const ErrorInfo& e : m_errors)
            texts << QStringLiteral("%1: %2").arg(e.number).arg(e.description);
        return texts.join(QLatin1Char('|'));
    }

    RunningDataHost m_host;
    QTemporaryDir m_dir;
    QString m_localDb;
    QStringList m_status;
    QList<ErrorInfo> m_errors;
    QStringList m_typed;
    int m_passwordAsked = 0;
    proxy::DataCenter* m_lastSession = nullptr;
};

} // namespace qv::client::test
