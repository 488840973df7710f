// The SQL texts are the ones the data server expects of these routines; the titles key and the
// column names go in as quoted literals and the numbers through the literal helpers. A column is
// matched by its exact name (letter case counts), as the layout was written.
#include "gridlayout.h"

#include "mdlprocessform.h"
#include "screenstexts.h"

#include "clsgridtitles.h"
#include "contentcontrol.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QHash>
#include <QWidget>

namespace qv::screens {

namespace {

const QString kGrid = QStringLiteral("Grid");

std::optional<qint32> userOf(proxy::DataCenter& dc)
{
    const auto info = dc.MyInfo();
    if (!info)
        return std::nullopt;
    const Result<qint32> uid = info->UID();
    if (!uid.ok())
        return std::nullopt;
    return uid.value();
}

QString numberLiteral(const Variant& value)
{
    return sqlliteral::sqlLiteral(value, datasource::Enum_FieldType::F_Numeral, QString());
}

// Ends a failed save: the transaction is rolled back when the session is in one.
qint16 abandon(proxy::DataCenter& dc)
{
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    return -1;
}

template<class Apply>
qint16 walkGrids(QWidget* window, Apply apply)
{
    if (!window)
        return 0;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        auto* control = dynamic_cast<controls::ContentControl*>(child);
        if (!control || control->controlTypeName() != kGrid)
            continue;
        grid::ClsGridTitles* titles = control->titlesOfControl();
        if (!titles) {
            qint32 number = 91;
            QString description = ScreensTexts::text(ScreensTexts::GridWithoutTitles).arg(child->objectName());
            dialogs::ErrorReporter::instance().ShowErrMessage(ScreensTexts::text(ScreensTexts::Error), number,
                                                              description);
            return -1;
        }
        (void)apply(*titles);
    }
    return 0;
}

} // namespace

qint16 GetSvrValGridInformation(grid::ClsGridTitles& titles)
{
    if (titles.TitleInforName.isEmpty())
        return 0;
    proxy::DataCenter* dc = MdlProcessForm::dataCenter();
    if (!dc)
        return -1;
    const std::optional<qint32> uid = userOf(*dc);
    if (!uid)
        return -1;
    const QString query =
        QStringLiteral("Select T_PVIEWFIELD.F_FIELDNAME,T_PVIEWFIELD.F_HSEQUENCENO,T_PVIEWFIELD.F_FIELDVWWIDTH,"
                       "T_PVIEWFIELD.F_ISVISIBLE From T_PVIEWFIELD,SYSTBLGRIDFRAME")
        + QStringLiteral(" Where T_PVIEWFIELD.F_UID=") + QString::number(*uid)
        + QStringLiteral(" And SYSTBLGRIDFRAME.F_GFNAME=") + sqlliteral::quoteText(titles.TitleInforName)
        + QStringLiteral(" And T_PVIEWFIELD.F_GFID=SYSTBLGRIDFRAME.F_GFID");
    Recordset rows;
    if (dc->OpenRecordsetByString(rows, query) < 0)
        return -1;
    if (rows.recordCount() == 0)
        return -1; // "Get Grid Column ID Failed !": nothing stored for this grid
    const int nameCol = rows.fieldIndex(u"F_FIELDNAME");
    const int orderCol = rows.fieldIndex(u"F_HSEQUENCENO");
    const int widthCol = rows.fieldIndex(u"F_FIELDVWWIDTH");
    const int visibleCol = rows.fieldIndex(u"F_ISVISIBLE");
    if (nameCol < 0 || orderCol < 0 || widthCol < 0 || visibleCol < 0)
        return -1;
    // Each stored row's name is read once; the first row of a name is the one that counts.
    QHash<QString, int> rowOfName;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const Result<QString> name = rows.value(row, nameCol).toString();
        if (name.ok() && !rowOfName.contains(name.value()))
            rowOfName.insert(name.value(), row);
    }
    for (const auto& title : titles.NewEnum()) {
        const auto found = rowOfName.constFind(title->Name);
        if (found == rowOfName.cend())
            continue;
        const int row = *found;
        const Result<float> order = rows.value(row, orderCol).toSingle();
        if (!order.ok())
            return -1;
        title->Order = order.value();
        const Result<qint16> width = rows.value(row, widthCol).toInteger();
        if (!width.ok())
            return -1;
        title->Width = width.value();
        const Result<double> visible = rows.value(row, visibleCol).toDouble();
        if (!visible.ok())
            return -1;
        title->Visible = visible.value() != 0;
    }
    return 0;
}

qint16 SaveGridInfomationToSvr(const grid::ClsGridTitles& titles)
{
    const QList<std::shared_ptr<grid::ClsGridTitle>> all = titles.NewEnum();
    const bool changed = std::any_of(all.cbegin(), all.cend(), [](const auto& t) { return t->DefaultChange; });
    if (!changed || titles.TitleInforName.isEmpty())
        return 0;
    proxy::DataCenter* dc = MdlProcessForm::dataCenter();
    if (!dc)
        return -1;
    const std::optional<qint32> uid = userOf(*dc);
    if (!uid)
        return -1;
    Recordset frame;
    if (dc->OpenRecordsetByString(frame, QStringLiteral("Select F_GFID From SYSTBLGRIDFRAME Where F_GFNAME= ")
                                             + sqlliteral::quoteText(titles.TitleInforName))
        < 0)
        return -1;
    if (frame.recordCount() == 0)
        return -1; // "Get Grid Column ID Failed !": the grid has no frame number
    const Result<qint32> gfid = frame.value(0, 0).toLong();
    if (!gfid.ok())
        return -1;
    // Without a transaction the delete below could not be undone, and a failed insert would lose
    // the stored layout.
    if (dc->BeginTrans() < 0)
        return abandon(*dc);
    const QString user = QString::number(*uid);
    const QString frameId = QString::number(gfid.value());
    if (dc->Delete(QStringLiteral("T_PVIEWFIELD"), QStringLiteral("F_UID =") + user + QStringLiteral(" And F_GFID=") + frameId)
        < 0)
        return abandon(*dc);
    const QString fields = QStringLiteral("F_FIELDNAME,F_GFID,F_UID,F_HSEQUENCENO,F_FIELDVWWIDTH,F_ISVISIBLE");
    for (const auto& title : all) {
        const QStringList values{sqlliteral::quoteText(title->Name),
                                 frameId,
                                 user,
                                 numberLiteral(Variant::fromSingle(title->Order)),
                                 numberLiteral(Variant::fromInteger(title->Width)),
                                 title->Visible ? QStringLiteral("1") : QStringLiteral("0")};
        if (dc->Insert(QStringLiteral("T_PVIEWFIELD"), fields, values.join(QLatin1Char(',')), QString()) < 0)
            return abandon(*dc);
    }
    // A commit that fails is a failed save, not a stored layout.
    if (dc->InTransaction() && dc->CommitTrans() < 0)
        return abandon(*dc);
    return 0;
}

qint16 LoadFormGridInformation(QWidget* window)
{
    return walkGrids(window, [](grid::ClsGridTitles& titles) { return GetSvrValGridInformation(titles); });
}

qint16 SaveFormGridInformation(QWidget* window)
{
    return walkGrids(window, [](grid::ClsGridTitles& titles) { return SaveGridInfomationToSvr(titles); });
}

} // namespace qv::screens
