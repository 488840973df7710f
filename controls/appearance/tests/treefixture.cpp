/*
 * Gives tests an item tree in two ways: makeDatabase runs an SQL script into a new database file
 * from which a tree can be read, and makeTree fills a tree directly through Add, without a
 * database.
 */
#include "treefixture.h"

#include "db/connection.h"

namespace qv::appearance::testing {

QString makeDatabase(const QTemporaryDir& dir, const QString& sql)
{
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    qv::db::Connection::Options options;
    options.path = path;
    options.create = true;
    options.writeAheadLog = false;
    auto db = qv::db::Connection::open(options);
    if (!db.ok() || !db.value()->executeScript(sql).ok())
        return {};
    return path;
}

std::shared_ptr<ClsItem> makeTree(const QList<QPair<QString, QStringList>>& mainItems)
{
    auto tree = std::make_shared<ClsItem>();
    for (const auto& main : mainItems) {
        // Add answers null for a name already taken, so the main names passed in must differ by
        // more than case.
        const ClsItem::Entry entry = tree->Add(main.first + QStringLiteral(" caption"), main.first);
        // Items are shown under "<name> caption" so a test can tell display names from names.
        for (const QString& name : main.second)
            (void)entry->Add(name + QStringLiteral(" caption"), name);
    }
    return tree;
}

} // namespace qv::appearance::testing
