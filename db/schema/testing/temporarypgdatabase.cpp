// The template is made on first use and kept for the program's life; the private server goes with
// the program, so nothing is left behind. Under the test scripts the first program makes it on the
// cluster the run keeps, and the later programs' copies of that cluster bring it whole.
#include "temporarypgdatabase.h"

#include "pgschematool.h"
#include "pgtestserver.h"

#include <QCryptographicHash>

namespace qv::schema::testing {

namespace {

using pg::testing::PgTestServer;

// The template a kept cluster brings (see PgTestServer::Preparation): its name appears only when
// the schema is complete in it.
const QString kKeptTemplate = QStringLiteral("qv_schema_template_kept");

// The schema and the test user's rights applied to the empty database name.
Result<QString> fillTemplate(PgTestServer &server, const SchemaTool &tool, const QString &name)
{
    // Closed before the copies are made: a template must have no sessions.
    auto connection = pg::PgConnection::open(server.options(name));
    if (!connection.ok())
        return connection.error();
    auto applied = PgSchemaTool(tool).apply(*connection.value());
    if (!applied.ok())
        return applied.error();
    // The test user's login works with the tables as a data server's login does.
    auto grant = connection.value()->queryValue(
        QStringLiteral("SELECT format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1$I; "
                       "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1$I; GRANT %2$I TO %1$I; "
                       "GRANT %3$I TO %1$I', $1::text, $2::text, $3::text)"),
        {Variant::fromString(PgTestServer::peerRole()), Variant::fromString(PgSchemaTool::clientReadRole()),
         Variant::fromString(PgSchemaTool::clientWriteRole())});
    if (!grant.ok())
        return grant.error();
    if (Status s = connection.value()->executeScript(grant.value().stringRef()); !s.ok())
        return s.error();
    return name;
}

// What names the kept cluster's work: every step as PostgreSQL records it, and the rights given.
QString preparationKey()
{
    auto tool = SchemaTool::serverSchema();
    if (!tool.ok())
        return QStringLiteral("no schema: ") + tool.error().description;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("%1 %2 %3\n").arg(kKeptTemplate, PgSchemaTool::clientReadRole(), PgSchemaTool::clientWriteRole()).toUtf8());
    for (const SchemaStep &step : tool.value().steps())
        hash.addData(QStringLiteral("%1\t%2\t%3\n").arg(step.version).arg(step.name, step.postgresChecksum()).toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

// Made under another name and renamed when complete, so that a cluster kept after a failure holds
// no template that looks whole.
QString prepareKeptTemplate(PgTestServer &server)
{
    auto tool = SchemaTool::serverSchema();
    if (!tool.ok())
        return tool.error().description;
    auto admin = pg::PgConnection::open(server.options(QStringLiteral("postgres")));
    if (!admin.ok())
        return admin.error().description;
    const QString making = kKeptTemplate + QStringLiteral("_making");
    if (auto made = admin.value()->execute(QStringLiteral("CREATE DATABASE ") + making); !made.ok())
        return made.error().description;
    if (auto filled = fillTemplate(server, tool.value(), making); !filled.ok())
        return filled.error().description;
    if (auto renamed = admin.value()->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(making, kKeptTemplate));
        !renamed.ok())
        return renamed.error().description;
    return {};
}

// Set before any test starts the program's server.
[[maybe_unused]] const bool g_prepared = [] {
    PgTestServer::setPreparation({&preparationKey, &prepareKeptTemplate});
    return true;
}();

// Answers the template's name, or the reason there is none; tried once per program.
const Result<QString> &schemaTemplate()
{
    static const Result<QString> made = []() -> Result<QString> {
        PgTestServer *server = PgTestServer::shared();
        if (!server)
            return ErrorInfo::make(err::BadFormat, QStringLiteral("No PostgreSQL test server: ") + PgTestServer::reason());
        auto admin = pg::PgConnection::open(server->options(QStringLiteral("postgres")));
        if (!admin.ok())
            return admin.error();
        auto kept = admin.value()->queryValue(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = $1::text"),
                                              {Variant::fromString(kKeptTemplate)});
        if (!kept.ok())
            return kept.error();
        if (kept.value().toLong().valueOr(0) > 0)
            return kKeptTemplate;
        auto tool = SchemaTool::serverSchema();
        if (!tool.ok())
            return tool.error();
        auto name = server->createDatabase(QStringLiteral("qv_schema_template"));
        if (!name.ok())
            return name.error();
        return fillTemplate(*server, tool.value(), name.value());
    }();
    return made;
}

} // namespace

TemporaryPgDatabase::TemporaryPgDatabase()
{
    const Result<QString> &from = schemaTemplate();
    if (!from.ok()) {
        m_error = from.error();
        return;
    }
    PgTestServer *server = PgTestServer::shared();
    auto admin = pg::PgConnection::open(server->options(QStringLiteral("postgres")));
    if (!admin.ok()) {
        m_error = admin.error();
        return;
    }
    static int made = 0;
    const QString name = QStringLiteral("%1_copy%2").arg(from.value()).arg(++made);
    auto created = admin.value()->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, from.value()));
    if (!created.ok()) {
        m_error = created.error();
        return;
    }
    m_name = name;
}

TemporaryPgDatabase::~TemporaryPgDatabase()
{
    if (m_name.isEmpty())
        return;
    if (PgTestServer *server = PgTestServer::shared()) {
        if (auto admin = pg::PgConnection::open(server->options(QStringLiteral("postgres"))); admin.ok())
            (void)admin.value()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
}

pg::ConnectOptions TemporaryPgDatabase::options(const QString &role) const
{
    PgTestServer *server = PgTestServer::shared();
    pg::ConnectOptions o = server ? server->options(m_name) : pg::ConnectOptions{};
    o.clientRole = PgSchemaTool::clientReadRole();
    o.clientWriteRole = PgSchemaTool::clientWriteRole();
    if (!role.isEmpty() && role != PgTestServer::superUser()) {
        o.user = role;
        o.password.clear();
    }
    return o;
}

std::unique_ptr<pg::PgConnection> TemporaryPgDatabase::connect(const QString &role)
{
    if (!ok())
        return nullptr;
    auto connection = pg::PgConnection::open(options(role));
    if (!connection.ok()) {
        m_error = connection.error();
        return nullptr;
    }
    return std::move(connection).value();
}

} // namespace qv::schema::testing
