// The library shows every message of a file import itself; the price lists come in without a window,
// so what they brought (or why nothing came in) is told here.
#include "importcommand.h"

#include "childscreen.h"
#include "clsimport.h"
#include "dialogtexts.h"
#include "importtexts.h"
#include "messageboxport.h"

#include "variant.h"

namespace qv::client {

qint16 importFontSize(float popSize)
{
    const Result<qint16> size = Variant::fromSingle(popSize).toInteger();
    return size.ok() ? size.value() : qint16(9);
}

qint32 RunImportCommand(const ImportCommandContext& context)
{
    if (context.activeScreen && context.activeScreen->Save() != 0)
        return 0;
    QString type;
    if (context.titleName == u"Contacts")
        type = QStringLiteral("Contact");
    else if (context.titleName == u"Accounts")
        type = QStringLiteral("Account");
    else if (context.titleName == u"PriceLists")
        type = QStringLiteral("Price"); // the lists file the user chooses, its items and discounts beside it
    else
        return 0;

    import::ClsImport importer;
    importer.setImportFontName(context.style.FontPopNameFrom.isEmpty() ? dialogs::DialogTexts::fontName()
                                                                       : context.style.FontPopNameFrom);
    importer.setImportFontSize(importFontSize(context.style.FontPopSizeFrom));
    importer.setImportBackColor(qint32(context.style.ColorPopFormBack));
    importer.setImportType(type);
    importer.setConn(context.localConnection);
    const qint32 done =
        context.importData ? context.importData(importer, context.dataCenter) : importer.ImportData(context.dataCenter);
    if (type == u"Price") {
        QStringList lines;
        if (done < 0 && !importer.LastError().description.isEmpty())
            lines << importer.LastError().description;
        if (!importer.PriceSummary().isEmpty())
            lines << importer.PriceSummary();
        const QString title = import::importText(193);
        if (!lines.isEmpty() && done < 0)
            (void)ui::messageBoxPort()->warning(title, lines.join(QStringLiteral("\n\n")));
        else if (!lines.isEmpty())
            (void)ui::messageBoxPort()->information(title, lines.join(QStringLiteral("\n\n")));
    }
    // The price lists come in without a form of their own: the list is read again to show them.
    if (type == u"Price" && context.activeScreen)
        context.activeScreen->FrmChildCommand(QStringLiteral("Refresh"));
    return 0;
}

} // namespace qv::client
