// Small helpers shared by the report book tests: books made from book file text, the fixture folder.
#pragma once

#include "reportbook.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace qv::reports::testing {

inline QString dataPath(const QString& name)
{
    return QStringLiteral(QUORVEL_REPORTBOOK_TEST_DATA "/") + name;
}

// A book read from the text of a book file ("QVBOOK 1" is put in front).
inline std::unique_ptr<ReportBook> bookFromText(const QString& body)
{
    auto book = std::make_unique<ReportBook>();
    const Status s = book->readBookText(("QVBOOK 1\n" + body).toUtf8(), QStringLiteral("fixture"));
    EXPECT_TRUE(s.ok()) << s.error().description.toStdString();
    return book;
}

} // namespace qv::reports::testing
