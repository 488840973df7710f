// The world of the consistency checks: the local definitions built from db/local and a sales database
// built from db/server, read through a data server session of the fixture's user alice, with the
// look-ups the checks are fed by (the columns a source answers, a table's shape, the frames).
#pragma once

#include "datachecks.h"

#include "datacenter.h"
#include "datahostfixture.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "sheetlayout.h"

#include "calleridentity.h"
#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QDir>

namespace qv::datachecks::test {

class ConsistencyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        const QString local = QDir(m_fixture.home()).filePath(QStringLiteral("Base.idb"));
        const Status built =
            qv::schema::testing::LocalTemplate::build(local, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        auto fields = localdb::readViewFields(local);
        ASSERT_TRUE(fields.ok()) << fields.error().description.toStdString();
        m_fields = fieldRows(fields.value());
        db::Connection::Options options;
        options.path = local;
        options.readOnly = true;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        auto titles = opened.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
        ASSERT_TRUE(titles.ok());
        m_titles = titleRows(titles.value());

        m_server = m_fixture.connection();
        ASSERT_TRUE(m_server);
        // Alice opens the frames of every range.
        ASSERT_TRUE(
            m_fixture.execute(datahost::test::DataHostFixture::everyRight(QString::number(datahost::test::kAlice))));
        auto observator = m_fixture.makeObservator();
        m_session = std::make_unique<datahost::DataCenter>(
            datahost::CallerIdentity{datahost::CallerIdentity::Kind::Local, datahost::test::kDomain,
                                     QStringLiteral("alice")},
            [observator] { return observator; });
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo()->Description().toStdString();
    }

    // The definitions of the listed views only (other subsystems keep their own checks).
    QList<FieldRow> fieldsOf(const QList<ViewSource>& sources) const
    {
        QSet<QString> ours;
        for (const ViewSource& s : sources)
            ours.insert(s.view);
        QList<FieldRow> rows;
        for (const FieldRow& f : m_fields) {
            if (ours.contains(f.view))
                rows << f;
        }
        return rows;
    }

    // The columns of a source as the session reads them (no rows): "frame:" a server frame,
    // "table:" a table or view, "select:" a SELECT text.
    std::optional<QStringList> columnsOf(const QString& source)
    {
        Recordset rs;
        qint32 answer = -1;
        if (source.startsWith(QLatin1String("frame:")))
            answer = m_session->OpenRecordset(rs, source.mid(6), QStringLiteral("NONE"), QStringLiteral("1 = 0"));
        else if (source.startsWith(QLatin1String("table:")))
            answer = m_session->OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM ") + source.mid(6)
                                                              + QStringLiteral(" WHERE 1 = 0"));
        else if (source.startsWith(QLatin1String("select:")))
            answer = m_session->OpenRecordsetByString(rs, source.mid(7) + QStringLiteral(" WHERE 1 = 0"));
        if (answer != 0)
            return std::nullopt;
        QStringList names;
        for (const FieldInfo& f : rs.fields())
            names << f.name;
        return names;
    }

    std::optional<TableShape> shapeOf(const QString& table)
    {
        auto columns = m_server->query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"),
                                       {Variant::fromString(table)});
        auto key = m_server->query(QStringLiteral("SELECT F_RECIDFIELD FROM SYSTBLCONTENT WHERE F_TBLNAME = ?1"),
                                   {Variant::fromString(table)});
        if (!columns.ok() || !key.ok() || columns.value().recordCount() == 0)
            return std::nullopt;
        TableShape shape;
        for (int row = 0; row < columns.value().recordCount(); ++row)
            shape.columns << columns.value().value(row, 0).displayText();
        if (key.value().recordCount() > 0)
            shape.key = key.value().value(0, 0).displayText();
        return shape;
    }

    QSet<QString> frames()
    {
        auto rows = m_server->query(QStringLiteral("SELECT F_QINAME FROM SYSTBLQUERYINFO"));
        QSet<QString> names;
        for (int row = 0; rows.ok() && row < rows.value().recordCount(); ++row)
            names << rows.value().value(row, 0).displayText();
        return names;
    }

    datahost::test::DataHostFixture m_fixture;
    QList<FieldRow> m_fields;
    QList<TitleRow> m_titles;
    db::Database* m_server = nullptr; // the fixture's connection
    std::unique_ptr<datahost::DataCenter> m_session;
};

// A sheet kind as its layout binds it: every column its controls are bound to.
inline SheetKind sheetKind(const char* kind, const char* titlesKey)
{
    return {QString::fromLatin1(kind), QString::fromLatin1(titlesKey),
            sheets::SheetLayout::forKind(QString::fromLatin1(kind)).boundTags()};
}

} // namespace qv::datachecks::test
