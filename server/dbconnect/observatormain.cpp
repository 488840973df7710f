/*
 * processCommandLine() drops the program's name, so that only real arguments can hold the word
 * createsInstance() searches for.
 */
#include "observatormain.h"

#include <QCoreApplication>

namespace qv::server {

bool ObservatorMain::createsInstance(const QString &commandLine)
{
    return !commandLine.contains(QLatin1String("RegServer"), Qt::CaseInsensitive);
}

QString ObservatorMain::processCommandLine()
{
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

} // namespace qv::server
