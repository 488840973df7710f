// QuorvelSales, the client program.
#include "clientprogram.h"
#include "largeblocks.h"
#include "registerreportwindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qv::rpc::keepLargeBlocksOnHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvelSales"));
    // The report windows the report viewer opens by name.
    qv::reports::registerReportWindows();
    return qv::client::runClientProgram();
}
