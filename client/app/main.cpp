// QuorvelSales, the client program.
#include "clientprogram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvelSales"));
    return qv::client::runClientProgram();
}
