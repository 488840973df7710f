// The five lists of the opportunity detail report. Each reads its recordset from the first row and
// releases it; the note list shows only the notes the report's user may see.
#include "mdlrecordset.h"

#include "recordrows.h"

#include "displaypicture.h"
#include "recordsettext.h"
#include "reportstate.h"

namespace qv::reports::mdlRecordSet {

using namespace detail;

namespace {

void loadAndRelease(Recordset& rs, const RowFiller& fill)
{
    loadRewinding(rs, reportState().ReportRecords, fill);
    rs = Recordset();
}

} // namespace

QString opportunityNoteFilter(qint32 userId)
{
    return QStringLiteral("F_SHAREABLE = 1 OR F_CREATORID= ") + QString::number(userId);
}

void LoadOpportunityContactRecords(Recordset& rs)
{
    loadAndRelease(rs, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_SURNAME"}, {2, u"F_GIVENNAME"}, {3, u"F_JOBTITLE"}, {4, u"ACC_SNAME"},
                               {5, u"ACC_ADDR_PROVINCE"}, {6, u"F_OFFICETEL"}, {7, u"F_OFFICEFAX"}, {8, u"CONTACT_ROLE"}});
    });
}

void LoadOpportunityCompetitorRecords(Recordset& rs)
{
    loadAndRelease(rs, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_ACCSNAME"}, {2, u"CPTTRANK_NAME"}, {3, u"F_DESCRIPT"}});
    });
}

void LoadOpportunityActivityRecords(Recordset& rs)
{
    loadAndRelease(rs, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_ACTCMPLTTIME"}, {2, u"F_ACTTYPE"}, {3, u"CONTACT_SURNAME"},
                               {4, u"CONTACT_GIVENNAME"}, {5, u"F_ACTNAME"}, {6, u"ACT_STATUS"}});
    });
}

void LoadOpportunityNoteRecords(Recordset& rs)
{
    // Private notes of other users must never be listed: a filter that cannot be set lists nothing
    // rather than every note.
    Result<Recordset> visible = filteredByText(rs, opportunityNoteFilter(reportState().ReportUserID));
    if (!visible.ok()) {
        reportState().ReportRecords = RecordList();
        rs = Recordset();
        return;
    }
    Recordset notes = std::move(visible).value();
    loadAndRelease(notes, [](const Recordset& row, clsGetRecord& r) {
        const std::optional<Variant> created = cell(row, u"F_CREATTIME");
        if (created)
            r.item1 = formatDisplayPicture(*created, QStringLiteral("yyyy-mm-dd"));
        setPlainItems(r, row, {{2, u"CREATOR_SURNAME"}, {3, u"CREATOR_GIVENNAME"}, {4, u"F_NOTE"}});
    });
    rs = Recordset();
}

void LoadOpportunityProductRecords(Recordset& rs)
{
    loadAndRelease(rs, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_PRDSPEC"}, {2, u"F_PRDNAME"}, {3, u"PRD_COUNT"}, {4, u"PRDLINE_DESCRIPT"}});
    });
}

} // namespace qv::reports::mdlRecordSet
