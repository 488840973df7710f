// The library shows every message of the import itself and never fails towards its caller, so the
// command has nothing to report once the library was called.
#include "importcommand.h"

#include "childscreen.h"
#include "clsimport.h"
#include "dialogtexts.h"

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
        type = QStringLiteral("Price"); // the lists, items and discounts of the import's Export folder
    else
        return 0;

    import::ClsImport importer;
    importer.setImportFontName(context.style.FontPopNameFrom.isEmpty() ? dialogs::DialogTexts::fontName()
                                                                       : context.style.FontPopNameFrom);
    importer.setImportFontSize(importFontSize(context.style.FontPopSizeFrom));
    importer.setImportBackColor(qint32(context.style.ColorPopFormBack));
    importer.setImportType(type);
    importer.setConn(context.localConnection);
    if (context.importData)
        (void)context.importData(importer, context.dataCenter);
    else
        (void)importer.ImportData(context.dataCenter);
    // The price lists come in without a form of their own: the list is read again to show them.
    if (type == u"Price" && context.activeScreen)
        context.activeScreen->FrmChildCommand(QStringLiteral("Refresh"));
    return 0;
}

} // namespace qv::client
