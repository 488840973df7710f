// Every key and value placed into SQL text is formed by the quoting helpers of common/sqlliteral.
#include "clsquoteterms.h"

#include "quotefields.h"
#include "quotestexts.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::quotes {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {
const QString kTermTable = QStringLiteral("TBLQTTERM");
const QString kTermKey = QStringLiteral("F_QTTMID");
} // namespace

class ClsQuoteTerms::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsQuoteTerms& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.newTerm(); }
    void CopyRecordAfter() override { m_owner.newTerm(); }
    void NewRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void ModifyBefore(const QString&, const Variant&, bool& cancel) override
    {
        if (m_owner.TermsRecordset.EditStatus() != Enum_EditStatus::E_Query && m_owner.refusesLocked())
            cancel = true;
    }
    void UpdateRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void DeleteRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked() || !confirmDelete(); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveTermToDB()); }

private:
    ClsQuoteTerms& m_owner;
};

ClsQuoteTerms::ClsQuoteTerms(QObject* parent)
    : DocumentPart(QStringLiteral("F_QTLID"), kTermKey, parent), m_events(std::make_unique<Events>(*this))
{
    declare({.sources = {{&TermsRecordset, QStringLiteral("TermsRecordset"), {}}},
             .keyField = kTermKey,
             .scopes = {{1, QStringLiteral("QuoteTerm"), false, 506}},
             .fetchSource = QStringLiteral("EventTermsRecordset_DataSourceInitUser"),
             .masterScopes = {1}});
    TermsRecordset.addListener(m_events.get());
}

ClsQuoteTerms::~ClsQuoteTerms()
{
    MyCloseRecordset();
    TermsRecordset.removeListener(m_events.get());
}

void ClsQuoteTerms::newTerm()
{
    // The next number after the last term.
    qint32 last = 0;
    for (qint32 row = 1; row <= TermsRecordset.Rows(); ++row) {
        const Result<qint32> n = valueOf(TermsRecordset, QStringLiteral("F_SEQUENCENO"), row).toLong();
        if (n.ok())
            last = std::max(last, n.value());
    }
    setField(TermsRecordset, QStringLiteral("F_SEQUENCENO"), Variant::fromLong(last + 1));
}

void ClsQuoteTerms::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    static const fieldevents::FieldEvents events(
        {{"F_CONTENT", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}}, {}, {});
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)events.button({TermsRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

qint32 ClsQuoteTerms::m_SaveTermToDB()
{
    ClsRecordset& ds = TermsRecordset;
    const QString quote = documentKey();
    if (quote.isEmpty())
        return Failed;
    auto save = SaveTransaction::open(QStringLiteral("m_SaveTermToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            if (insertRow(server, kTermTable, QStringLiteral("F_QTTMID,F_QTLID"),
                          quoteText(made.value()) + u',' + quoteText(quote), client::GetFieldsList(ds),
                          client::GetValuesList(ds), made.value())
                < 0)
                return save->failCall();
            setField(ds, kTermKey, Variant::fromString(made.value()));
            setField(ds, QStringLiteral("F_QTLID"), Variant::fromString(quote));
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.Delete(kTermTable, QStringLiteral("F_QTTMID=") + quoteText(ds.GetDeleteValue(kTermKey).displayText())) < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            const QString set = client::GetSetList(ds);
            if (!set.isEmpty()
                && server.Update(kTermTable, set, QString(),
                                 QStringLiteral("F_QTTMID=") + quoteText(valueOf(ds, kTermKey).displayText()))
                       < 0)
                return save->failCall();
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
}

} // namespace qv::quotes
