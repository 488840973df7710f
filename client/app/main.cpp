// QuorvelSales, the client program.
#include "clientprogram.h"
#include "largeblocks.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qv::rpc::keepLargeBlocksOnHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvelSales"));
    return qv::client::runClientProgram();
}
