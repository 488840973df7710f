// Small local databases for the item tree: a file in a temporary folder made from SQL text.
#pragma once

#include "clsitem.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace qv::appearance::testing {

// Writes the database file made from sql into dir and answers its path ("" on failure).
[[nodiscard]] QString makeDatabase(const QTemporaryDir& dir, const QString& sql);

// A tree built in code: main items with their (display name, name) items.
[[nodiscard]] std::shared_ptr<ClsItem> makeTree(const QList<QPair<QString, QStringList>>& mainItems);

} // namespace qv::appearance::testing
