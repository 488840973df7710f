// clsGetRecord: the report viewer's entry and its report record. As the entry, the caller sets
// ReportName and FrameName and calls ViewReport (or ViewPeportByProduct), which keeps its arguments in
// the report state, picks the window for the report name and shows it modally. As a record, its 25
// texts item1 ... item25 hold one report row for the loaders and windows.
//
// ReportName, FrameName and the colours are read and written through to the one report state, so a
// value set through one instance is seen through all; creating any instance (a record included) puts
// the colours back to their defaults.
#pragma once

#include "reportstate.h"
#include "result.h"

#include <QDate>
#include <QString>

#include <array>

namespace qv::proxy {
class DataCenter;
}

namespace qv::reports {

class ReportFileDialog;

// Source of the entry's own errors.
inline constexpr char kViewReportSource[] = "View Report";

class clsGetRecord {
public:
    clsGetRecord();

    QString item1, item2, item3, item4, item5, item6, item7, item8, item9, item10, item11, item12, item13;
    QString item14, item15, item16, item17, item18, item19, item20, item21, item22, item23, item24, item25;

    // The field named "item1" ... "item25" (null for any other name): how windows read a record.
    [[nodiscard]] QString* item(const QString& name);
    [[nodiscard]] const QString* item(const QString& name) const;
    [[nodiscard]] QString itemText(int number) const;
    // The field numbered 1 ... 25 (null for any other number): how loaders fill a record.
    [[nodiscard]] QString* item(int number);

    // Answers 0 once the window is closed, also when no window belongs to the report name. Errors of
    // the template choice come back as the error: the dialog's cancel error, or -1 "View Report"
    // with text 3011 (no such file) or 3010 (neither .vts nor .xls).
    [[nodiscard]] Result<qint32> ViewReport(QString& sGroupTitle, qint32& sReportType, proxy::DataCenter* cDataCenter,
                                            ReportFileDialog* oDlg, const QDate& sBeginDate = QDate(2000, 1, 1),
                                            const QDate& sEndDate = QDate(2000, 1, 1), QString sCondition = {},
                                            QString sSortOrder = {}, qint32 sUserID = 0);

    [[nodiscard]] QString ReportName() const;
    void setReportName(const QString& name);
    [[nodiscard]] QString FrameName() const;
    void setFrameName(const QString& name);

    [[nodiscard]] qint32 TitleBackColor() const;
    void setTitleBackColor(qint32 color);
    [[nodiscard]] qint32 TitleTextColor() const;
    void setTitleTextColor(qint32 color);
    [[nodiscard]] qint32 BarTextColor() const;
    void setBarTextColor(qint32 color);
    [[nodiscard]] qint32 BarBackColor() const;
    void setBarBackColor(qint32 color);
    [[nodiscard]] qint32 GridBackColor() const;
    void setGridBackColor(qint32 color);

    // 0 once the product statistics window is closed, -1 when anything on the way fails.
    [[nodiscard]] qint32 ViewPeportByProduct(QString& sGroupTitle, qint32& sReportType, proxy::DataCenter* cDataCenter,
                                             ReportFileDialog* oDlg, QString sCondition = {}, QString sSortOrder = {},
                                             qint32 sUserID = 0, qint32 sTeamID = 0,
                                             Enum_PrdReportMode sOpenMode = Enum_PrdReportMode::E_MyPrdReport);
};

// The folder the report viewer's own files live in (templates under "RptTemplate", the help page).
[[nodiscard]] QString reportDataFolder();
// Sets that folder (the program at start-up from its installation, tests to a temporary folder);
// empty goes back to the default beside the program.
void setReportDataFolder(const QString& folder);

} // namespace qv::reports
