// A close that the window system made (not the register's) also takes the form out of the register:
// the form is gone afterwards, and a later sweep must not close, and so write, it a second time.
#include "frmpoptext.h"

#include "clsrecordset.h"
#include "popformregistry.h"

#include "olecolor.h"
#include "screenstyle.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace qv::popups {

using datasource::Enum_EditStatus;

// The query state is always editable. In the client's build a non-editable field is let through
// while the status is E_Nothing: the two status tests below do not apply then, so Locked alone
// decides. In the other build the same field is read-only at once.
bool popTextReadOnly(datasource::ClsRecordset& dataSource, const QString& field, PopupBuild build)
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = dataSource.EditStatus();
    if (status == E_Query)
        return false;
    const bool client = build == PopupBuild::Client;
    datasource::ClsFields* f = dataSource.Item(field);
    const bool notEditable = !dataSource.GetEdit() || !f || !f->Edit;
    if (notEditable && (!client || status != E_Nothing))
        return true;
    // Each state has its own switch: existing rows need EditModify, copied and new ones
    // EditAddNew.
    if ((status == E_Default || status == E_Modify) && !dataSource.EditModify)
        return true;
    if ((status == E_Copy || status == E_AddNew) && !dataSource.EditAddNew)
        return true;
    return client && dataSource.Locked();
}

// Tabs go first so that spaces hidden behind them are trimmed as well: tab, space, ab, space, tab
// becomes ab. Only spaces are cut at the ends, so leading and trailing line breaks survive.
// Outside the client's build the text is returned unchanged.
QString popTextToWrite(const QString& text, PopupBuild build)
{
    QString result = text;
    if (build != PopupBuild::Client)
        return result;
    result.remove(QLatin1Char('\t'));
    qsizetype first = 0;
    qsizetype last = result.size();
    while (first < last && result.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && result.at(last - 1) == QLatin1Char(' '))
        --last;
    return result.mid(first, last - first);
}

FrmPopText::FrmPopText(QWidget* parent, PopupBuild build) : PopupForm(Frame::Borderless, build, parent)
{
    setObjectName(QStringLiteral("FrmPopText"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Txt_Value"));
    m_text->setGeometry(20, 15, 266, 176);
    // Routes the editor's key and focus events to eventFilter, which closes on Escape and switches
    // the background.
    m_text->installEventFilter(this);
    resetPointerOver(m_text->viewport());
    setDragResize(true);
}

void FrmPopText::Form_Load()
{
    registerPopup();
    setSizePixels(200, 100);
    applyLook(dialogs::MdlProcessScreenStyle::DialogForm, m_text, dialogs::MdlProcessScreenStyle::DialogControl);
    placeAtAnchor();
    m_text->setPlainText(m_Value.isMissing() ? QString() : m_Value.displayText());
    // Without a data source there is nowhere to write, so the text is read-only.
    m_readOnly = m_DataSource ? popTextReadOnly(*m_DataSource, m_FieldName, build()) : true;
    m_text->setReadOnly(m_readOnly);
    setBackground(false);
    clearFilled();
}

QWidget* FrmPopText::fittedControl() const
{
    return m_text;
}

void FrmPopText::setBackground(bool focused)
{
    QPalette palette = m_text->palette();
    // Only a read-only editor that has the focus gets the border colour; every other combination
    // shows the window background.
    const quint32 ole = focused && m_readOnly ? ui::syscolor::ActiveBorder : ui::syscolor::WindowBackground;
    // The system's colours, not those the dialog look gave the form.
    palette.setColor(QPalette::Base, ui::oleToColor(ole));
    m_text->setPalette(palette);
}

// True means refused. False covers written, unchanged and read-only alike, so callers cannot tell
// from it whether anything was stored.
bool FrmPopText::writeShown()
{
    if (m_readOnly || !m_DataSource)
        return false;
    const QString text = popTextToWrite(m_text->toPlainText(), build());
    // An unchanged text is not written: it would mark a saved record as changed.
    if (datasource::ClsFields* field = m_DataSource->Item(m_FieldName)) {
        const Variant held = field->GetValue(0);
        // A missing value compares as empty text, so closing an untouched editor over an empty
        // field writes nothing.
        if ((held.isMissing() ? QString() : held.displayText()) == text)
            return false;
    }
    return m_DataSource->Modify(m_FieldName, Variant::fromString(text));
}

// Unlike a plain close, a refused text keeps the editor open with the focus, and false tells the
// caller to stop. A hidden form has nothing pending.
bool FrmPopText::commitPending()
{
    if (!isVisible())
        return true;
    if (writeShown()) {
        takeFocus();
        return false;
    }
    // Closing runs writeShown again through queryUnload; it writes nothing when the field already
    // holds the text.
    closeSelf();
    return true;
}

bool FrmPopText::queryUnload(bool fromCode)
{
    // A refused text is dropped: the close goes on and the field keeps its value.
    (void)writeShown();
    if (build() == PopupBuild::SystemManager)
        return false;
    // True refuses the close while a child pop-up stays open. The text has already been written by
    // then.
    if (!childPopupsClosed())
        return true;
    if (!fromCode)
        leaveRegister();
    return false;
}

void FrmPopText::unloadForm()
{
    if (build() == PopupBuild::Client)
        PopupForm::unloadForm();
    m_DataSource = nullptr;
    m_ParentForm = nullptr;
    // The next opening makes a new pop-up.
    screens::PopFormRegistry::releaseShared(this);
    // Deletion waits for the event loop because the form is still inside its own close handling.
    deleteLater();
}

bool FrmPopText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Closing by Escape still writes the text through queryUnload. Returning true
                // keeps the key from the editor.
                closeSelf();
                return true;
            }
            break;
        case QEvent::FocusIn:
            setBackground(true);
            break;
        case QEvent::FocusOut:
            setBackground(false);
            if (build() == PopupBuild::SystemManager && isVisible())
                QTimer::singleShot(0, this, [this] {
                    if (isVisible())
                        close();
                });
            break;
        default:
            break;
        }
    }
    return PopupForm::eventFilter(watched, event);
}

} // namespace qv::popups
