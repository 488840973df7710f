// The grid pop-ups close themselves only through the register, so their close request runs in
// one place whatever started it (a command, the close box, the register walking).
#include "gridpopup.h"

#include "gridlayout.h"
#include "popframe.h"
#include "popupstexts.h"

#include "clsrecordset.h"
#include "grid.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QFont>
#include <QResizeEvent>

namespace qv::popups {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using screens::MdlProcessForm;

// Gives the grid pop-ups their common window life and holds the write-back of a picked row. The
// constructor builds the grid and listens to it; Form_Load registers, styles and places the
// window, then calls loaded() for the derived form's own steps. A close request passes through
// queryUnload, which may refuse it, and unloadForm drops the field map. writePickedRow works apart
// from the window: it changes a parent record through its fields and puts earlier values back when
// a write is refused.
GridPopup::GridPopup(const QString& name, QWidget* parent) : PopupForm(Frame::FixedDialog, PopupBuild::Client, parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(8.25);
    m_grid->setCaptionFont(caption);
    m_grid->setFontSize(8.25f);
    m_grid->setUserCommandsFontSize(8.25f);
    m_grid->setEnableSum(false);
    m_grid->addListener(this);
    // Every button and the text to find have their access key (Alt+letter), unique in the box:
    // the commands' keys come with their texts (Pick, New, Add, Delete, Close).
    giveFindRowAccessKeys(*m_grid);
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the window becomes
    // 562 x 303 pixels.
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    setSizePixels(s.toPixelsX(8430), s.toPixelsY(4545));
}

void giveFindRowAccessKeys(grid::Grid& grid)
{
    grid.Cmd_Find()->setText(PopupsTexts::text(PopupsTexts::FindCommand));
    grid.lbl_Find2()->setText(PopupsTexts::text(PopupsTexts::StartingWith));
    // A label cannot take the focus itself; its access key works only through the buddy, which
    // here is the text to find.
    grid.lbl_Find2()->setBuddy(grid.Txt_Find());
}

GridPopup::~GridPopup()
{
    // The grid is a child widget and is destroyed only later, by the QWidget base. Leaving its
    // listeners first keeps it from calling into an object whose derived parts are gone, also
    // during the next call.
    m_grid->removeListener(this);
    // The grid lets go of a data source that may be gone before it.
    m_grid->setGridRecordset(nullptr);
}

void GridPopup::Form_Load()
{
    registerPopup();
    applyLook(dialogs::MdlProcessScreenStyle::ChildWindow, m_grid, dialogs::MdlProcessScreenStyle::PopGrid);
    placeAtAnchor();
    clearFilled();
    // The flag is reset before loaded(), so a failSetup() called from there is not wiped out.
    m_setupFailed = false;
    loaded();
}

void GridPopup::resizeEvent(QResizeEvent* event)
{
    PopupForm::resizeEvent(event);
    // The grid sits in no layout, so it has to follow the window's size here.
    m_grid->setGeometry(0, 0, width(), height());
}

// Focus entering the grid asks for the pop-ups opened from this one to be unloaded. The outcome is
// ignored here; queryUnload checks it again before closing.
void GridPopup::EnterFocus()
{
    (void)MdlProcessForm::UnloadChildPopFrm(this);
}

void GridPopup::closeByCommand()
{
    takeFocus();
    closeSelf();
}

bool GridPopup::queryUnload(bool fromCode)
{
    // True means refused. The order counts: refuseClose() runs only once the child pop-ups are
    // closed, and the layout is stored only when both have agreed.
    bool refused = !childPopupsClosed() || refuseClose();
    if (!refused) {
        if (!fromCode)
            leaveRegister();
        refused = screens::SaveFormGridInformation(this) != 0;
    }
    if (refused)
        takeFocus();
    return refused;
}

void GridPopup::unloadForm()
{
    m_FieldMap.clear();
    PopupForm::unloadForm();
}

// This returns to the caller like any other call, so the set-up code must stop by itself
// afterwards.
void GridPopup::failSetup()
{
    m_setupFailed = true;
    closeWhenActive();
}

bool GridPopup::readTitles(const QString& titlesKey)
{
    return m_grid->GridTitles().ReadTitlesInformation(viewTitles(), titlesKey);
}

void GridPopup::finishGrid()
{
    (void)screens::LoadFormGridInformation(this);
    // The stored layout is loaded before the grid is drawn, so that the drawing uses it. A failed
    // load is ignored and the grid is drawn all the same.
    m_grid->InitDisplay();
    setWindowTitle(m_grid->Caption());
}

void GridPopup::addCommand(const QString& name, int textId, bool right)
{
    (void)m_grid->GridUserCommands().Add(name, PopupsTexts::text(textId),
                                         right ? controls::UserCommandStyle::CommandBarRight
                                               : controls::UserCommandStyle::CommandBarLeft);
}

datasource::ClsFields* fieldOf(ClsRecordset* rs, const QString& name)
{
    if (!rs)
        return nullptr;
    for (datasource::ClsFields* f : rs->NewEnum())
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// A missing column and a null record both give an empty Variant, so a caller that must tell them
// from an empty value has to use fieldOf.
Variant valueOf(ClsRecordset* rs, const QString& name, qint32 row)
{
    const datasource::ClsFields* f = fieldOf(rs, name);
    return f ? f->GetValue(row) : Variant();
}

namespace {

bool endsAsKey(const QString& name)
{
    return name.endsWith(QLatin1String("IDX"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("ID"), Qt::CaseInsensitive);
}

// A column the record lacks counts as not F_Other, so it is not skipped and the write itself
// decides.
bool isOther(ClsRecordset& parent, const QString& field)
{
    const datasource::ClsFields* f = fieldOf(&parent, field);
    return f && f->FieldType == Enum_FieldType::F_Other;
}

} // namespace

bool writePickedRow(ClsRecordset& parent, const QString& keyField, const Variant& keyValue,
                    const QList<screens::PopFieldPair>& map, const std::function<Variant(const QString&)>& listValue)
{
    struct Written {
        QString field;
        Variant before;
    };
    // Each entry is added before its write is tried, so the refused field is put back as well.
    QList<Written> written;
    const auto before = [&parent](const QString& field) { return valueOf(&parent, field); };
    // Returns true so that a caller can write "return refuse()". For a field that went from A to B
    // to C the list holds A, then B; going backwards sets B and last A.
    const auto refuse = [&parent, &written] {
        // Newest first, so a field written twice ends with its first value.
        for (qsizetype i = written.size() - 1; i >= 0; --i)
            if (datasource::ClsFields* f = fieldOf(&parent, written.at(i).field))
                (void)f->SetValue(written.at(i).before);
        return true;
    };

    if (parent.EditStatus() == Enum_EditStatus::E_Query) {
        // The length is that of the key field's name, also when the pairs are tested. With key
        // F_ACCID the key and a pair into F_CNTCTID are skipped while ACC_SNAME is written; with a
        // key named "ID" the endings are not tested at all.
        const bool longKey = keyField.size() >= 3;
        if (!isOther(parent, keyField) && !(longKey && endsAsKey(keyField))) {
            written.append({keyField, before(keyField)});
            if (parent.Modify(keyField, keyValue))
                return refuse();
        }
        for (const screens::PopFieldPair& pair : map) {
            if (isOther(parent, pair.HostFieldName) || (longKey && endsAsKey(pair.HostFieldName)))
                continue;
            written.append({pair.HostFieldName, before(pair.HostFieldName)});
            if (parent.Modify(pair.HostFieldName, listValue(pair.PopFieldName)))
                return refuse();
        }
        return false;
    }

    written.append({keyField, before(keyField)});
    if (parent.Modify(keyField, keyValue)) {
        written.clear(); // refused before anything was stored
        return true;
    }
    for (const screens::PopFieldPair& pair : map) {
        datasource::ClsFields* f = parent.Item(pair.HostFieldName); // a missing column is reported there
        if (!f)
            return refuse();
        written.append({pair.HostFieldName, f->GetValue()});
        // SetValue returns true on refusal, like Modify, and then the key and the earlier pairs
        // are undone too.
        if (f->SetValue(listValue(pair.PopFieldName)))
            return refuse();
    }
    return false;
}

} // namespace qv::popups
