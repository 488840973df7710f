// Texts in failure messages as their characters. Every source of a program includes it or none: the
// printer GoogleTest picks for QString must be the same in all of them.
#pragma once

#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
