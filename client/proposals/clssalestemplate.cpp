// The template list is the records base's one scope over the kind's frame; its save is the base's
// one-row save. A copy is a new row written through recordwrite and the source's tree copied by the
// document tree (the server copies the files), so the copy owns sections of its own.
#include "clssalestemplate.h"

#include "clsfields.h"

#include "documenttree.h"
#include "errorreporter.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "recordwrite.h"
#include "rowtext.h"
#include "sqlliteral.h"

#include <QUuid>

#include <utility>

namespace qv::proposals {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;

namespace {

// A template's name holds at most 128 bytes.
constexpr qint32 kNameBytes = 128;

// The description opens the text editor; the rest is typed.
const fieldevents::FieldEvents& templateFields()
{
    using fieldevents::plain;
    using fieldevents::Popup;
    using fieldevents::When;
    static const fieldevents::FieldEvents events({{"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}}}, {}, {});
    return events;
}

} // namespace

class ClsSalesTemplate::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsSalesTemplate& owner) : m_owner(owner) {}
    // A copied row takes the source's document once it is stored: the source is the row current now.
    void CopyRecordBefore(bool& cancel) override
    {
        if (!cancel)
            m_owner.m_copySource = valueOf(m_owner.TemplateRecordset, m_owner.spec().key).displayText();
    }
    void UndoRecordAfter() override { m_owner.m_copySource.clear(); }

private:
    ClsSalesTemplate& m_owner;
};

ClsSalesTemplate::ClsSalesTemplate(Spec spec, QObject* parent)
    : ClsSalesTree(std::move(spec), parent), m_events(std::make_unique<Events>(*this))
{
    declareTree(TemplateRecordset, QStringLiteral("TemplateRecordset"), false, {.asksBeforeDelete = true});
    TemplateRecordset.addListener(m_events.get());
}

ClsSalesTemplate::~ClsSalesTemplate()
{
    leaveList();
    TemplateRecordset.removeListener(m_events.get());
}

const fieldevents::FieldEvents* ClsSalesTemplate::fieldTable() const
{
    return &templateFields();
}

qint32 ClsSalesTemplate::m_SaveTemplateToDB()
{
    ClsRecordset& ds = TemplateRecordset;
    QString stored;
    bool adding = false;
    const QString copyOf = ds.EditStatus() == Enum_EditStatus::E_Copy ? std::exchange(m_copySource, QString()) : QString();
    const qint32 answer = saveListRow(QStringLiteral("m_SaveTemplateToDB"), {.table = spec().table, .keyField = spec().key}, stored, adding);
    if (answer == Saved) {
        // The list shows who made a new template at once, as it will once read again.
        if (ClsFields* creator = fieldOf(ds, QStringLiteral("CREATOR_LOGINNAME")); creator && adding && !stored.isEmpty())
            showStored(QStringLiteral("SELECT F_ULOGINNAME FROM VW_USER WHERE F_UID = ( SELECT F_CREATORID FROM ") + spec().table
                           + QStringLiteral(" WHERE ") + spec().key + QStringLiteral(" = ") + sqlliteral::quoteText(stored)
                           + QStringLiteral(" )"),
                       {creator});
        if (!copyOf.isEmpty())
            (void)copyDocument(copyOf, stored, valueOf(ds, spec().nameField).displayText());
    } else if (answer == Failed) {
        // The copy's edit stays: a later save still brings the document along.
        m_copySource = copyOf;
    }
    return answer;
}

bool ClsSalesTemplate::copyDocument(const QString& source, const QString& target, const QString& name)
{
    // The source's document as stored (the list's row may not show one its window made since).
    client::MdlDataCenter* dc = session();
    if (!dc)
        return false;
    Recordset row;
    const QString select = QStringLiteral("SELECT F_NODEID FROM ") + spec().table + QStringLiteral(" WHERE ") + spec().key
        + QStringLiteral(" = ") + sqlliteral::quoteText(source);
    const bool read = dc->DataCenter().OpenRecordsetByString(row, select) >= 0 && row.isOpen();
    const bool hasDocument = read && row.recordCount() > 0 && !row.value(0, 0).displayText().isEmpty();
    row.close();
    if (read && !hasDocument)
        return true;
    DocumentTree tree(spec().table, spec().key);
    Status copied = tree.open(target);
    if (copied.ok())
        copied = tree.fromTemplate(source, name);
    if (copied.ok()) {
        if (ClsFields* node = fieldOf(TemplateRecordset, QStringLiteral("F_NODEID")))
            (void)node->SetValue(Variant::fromString(tree.root()->NodeID()), 0);
        return true;
    }
    qint32 number = qint32(copied.error().number);
    QString description = copied.error().description;
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("Duplicate"), number, description);
    return false;
}

bool ClsSalesTemplate::runTreeWord(const QString& word)
{
    if (word == QLatin1String("Duplicate"))
        (void)duplicate();
    else if (word == QLatin1String("Rename"))
        (void)rename();
    else
        return false;
    return true;
}

std::optional<QString> ClsSalesTemplate::askName(const QString& current)
{
    std::optional<QString> typed;
    if (m_nameAsker) {
        typed = m_nameAsker(current);
    } else {
        QString text = current;
        if (screens::ShowPopInputText(screens::MdlProcessForm::mainWindow(), say("Template name", "模板名称"), text, kNameBytes) == 0)
            typed = text;
    }
    if (typed)
        typed = typed->trimmed();
    if (typed && typed->isEmpty())
        return std::nullopt;
    return typed;
}

qint32 ClsSalesTemplate::rename()
{
    ClsRecordset& ds = TemplateRecordset;
    if (!session() || isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    const QString current = valueOf(ds, spec().nameField).displayText();
    const std::optional<QString> name = askName(current);
    if (!name || *name == current)
        return 0;
    if (ds.Modify(spec().nameField, Variant::fromString(*name)))
        return -1;
    return ds.UpdateRecord() == Enum_EditRecord::E_Succeed ? 0 : -1;
}

qint32 ClsSalesTemplate::duplicate()
{
    ClsRecordset& ds = TemplateRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    const QString source = valueOf(ds, spec().key).displayText();
    const QString sourceName = valueOf(ds, spec().nameField).displayText();
    if (source.isEmpty())
        return 0;
    const std::optional<QString> name = askName(say("Copy of %1", "%1 的副本").arg(sourceName));
    if (!name)
        return 0;
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    sqlliteral::RowText row;
    row.text(spec().nameField, *name);
    row.textOrNull(QStringLiteral("F_DESCRIPT"), valueOf(ds, QStringLiteral("F_DESCRIPT")).displayText());
    row.flag(QStringLiteral("F_ISACTIVATED"), valueOf(ds, QStringLiteral("F_ISACTIVATED")).toBoolean().valueOr(true));
    proxy::DataCenter& server = dc->DataCenter();
    if (recordwrite::insertRecord(server, {spec().table, spec().key}, key, row) < 0) {
        dc->ShowDCenterError(QStringLiteral("Duplicate"));
        return -1;
    }
    // The copy's document is a copy of the source's, files and all.
    if (!copyDocument(source, key, *name)) {
        // No copy without its document.
        (void)server.Delete(spec().table, spec().key + QStringLiteral(" = ") + sqlliteral::quoteText(key));
        return -1;
    }
    (void)ds.RefreshDataSource();
    (void)landOn(ds, spec().key, Variant::fromString(key));
    return 0;
}

} // namespace qv::proposals
