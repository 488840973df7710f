// The schema comes from the resources built into the program, the same steps DataHost applies.
#include "temporarydatabase.h"

#include "schematemplate.h"
#include "schematool.h"

namespace qv::schema::testing {

namespace {

// What both ways of making the database start with: the folder, the file's path in it, the schema.
Result<SchemaTool> start(const QTemporaryDir &dir, QString &path)
{
    // path is set only once the folder is valid; on this failure the caller's path stays empty.
    if (!dir.isValid())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("Cannot create a temporary folder."));
    path = dir.filePath(QStringLiteral("sales.db"));
    return SchemaTool::serverSchema();
}

} // namespace

// A constructor has no result to return, so a failure at any stage is kept in m_error, which ok()
// reads.
TemporaryDatabase::TemporaryDatabase(Made made)
{
    if (made == Made::Copied) {
        copyTemplate({}, {});
        return;
    }
    auto tool = start(m_dir, m_path);
    if (!tool.ok()) {
        m_error = tool.error();
        return;
    }
    auto applied = tool.value().apply(m_path);
    if (!applied.ok())
        m_error = applied.error();
}

TemporaryDatabase::TemporaryDatabase(const QString &variant, const SchemaTemplate::Prepare &prepare)
{
    copyTemplate(variant, prepare);
}

void TemporaryDatabase::copyTemplate(const QString &variant, const SchemaTemplate::Prepare &prepare)
{
    auto tool = start(m_dir, m_path);
    if (!tool.ok()) {
        m_error = tool.error();
        return;
    }
    // An empty variant picks the plain template of the steps, and prepare is then not called.
    auto from = variant.isEmpty() ? SchemaTemplate::ensure(tool.value(), SchemaTemplate::folder())
                                  : SchemaTemplate::ensure(tool.value(), SchemaTemplate::folder(), variant, prepare);
    if (!from.ok()) {
        m_error = from.error();
        return;
    }
    // copy refuses a path that already exists; the folder was made for this object and start only
    // names the file, so nothing is there yet.
    if (Status s = SchemaTemplate::copy(from.value(), m_path); !s.ok())
        m_error = s.error();
}

std::unique_ptr<db::Connection> TemporaryDatabase::connect()
{
    if (!ok())
        return nullptr;
    db::Connection::Options options;
    options.path = m_path;
    auto connection = db::Connection::open(options);
    // The reason stays in m_error, so from here ok() is false and later calls return null without
    // trying to open the file.
    if (!connection.ok()) {
        m_error = connection.error();
        return nullptr;
    }
    return std::move(connection).value();
}

} // namespace qv::schema::testing
