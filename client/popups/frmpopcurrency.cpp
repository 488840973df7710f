// The window is a fixed dialog whose inner area is exactly the sheet: the sheet tells its size
// after it built its fields, and the window follows.
#include "frmpopcurrency.h"

#include "mdlprocessform.h"

#include "screenstyle.h"
#include "twipsscale.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qv::popups {

namespace {
// A function-local static is built on first use, so a factory can be registered even while other
// statics are still being initialised.
CurrencySheetFactory& sheetFactory()
{
    static CurrencySheetFactory factory;
    return factory;
}
} // namespace

void setCurrencySheetFactory(CurrencySheetFactory factory)
{
    // Only pop-ups constructed later use the new factory; an open one keeps the sheet it was built
    // with.
    sheetFactory() = std::move(factory);
}

// Without a factory, or when it makes nothing, m_sheet stays null; the window still exists, and
// Form_Load then closes it.
FrmPopCurrency::FrmPopCurrency(QWidget* parent) : PopupForm(Frame::FixedDialog, PopupBuild::Client, parent)
{
    setObjectName(QStringLiteral("FrmPopCurrency"));
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    // Sizes are in twips; at 96 dpi 15 twips make a pixel, so this is 358 by 213. It holds only
    // until the sheet reports its own size.
    resize(s.toPixelsX(5370), s.toPixelsY(3195));
    if (sheetFactory()) {
        m_sheet.reset(sheetFactory()(this));
        if (m_sheet) {
            m_sheet->widget()->setObjectName(QStringLiteral("Currency1"));
            m_sheet->widget()->setGeometry(s.toPixelsX(90), s.toPixelsY(45), s.toPixelsX(3780), s.toPixelsY(1365));
            m_sheet->setListener(this);
        }
    }
}

FrmPopCurrency::~FrmPopCurrency()
{
    // The sheet's widget is a child of this form and outlives this body, so it must stop calling a
    // listener that is being destroyed.
    if (m_sheet)
        m_sheet->setListener(nullptr);
}

PopupEventsHandler* FrmPopCurrency::handler() const
{
    // Null when the opener does not implement the interface or is not set; Button and Text then
    // call nothing.
    return dynamic_cast<PopupEventsHandler*>(m_ClsColumnsDataSource.data());
}

void FrmPopCurrency::Form_Load()
{
    registerPopup();
    if (!loadSheet())
        closeWhenActive(); // without a message of its own
}

// InitDisplay needs the titles and the data source, so both come first. It raises Resize, which
// fixes the window size before placeAtAnchor positions it.
bool FrmPopCurrency::loadSheet()
{
    if (!m_sheet)
        return false;
    QWidget* sheetWidget = m_sheet->widget();
    sheetWidget->move(0, 0);
    applyLook(dialogs::MdlProcessScreenStyle::ChildWindow, sheetWidget,
              dialogs::MdlProcessScreenStyle::CaptionlessSheet);
    if (m_sheet->ReadTitlesInformation(viewTitles(), m_ColumnsName.displayText(), QString()))
        return false;
    m_sheet->setSheetRecordset(m_DataSource);
    m_sheet->setEditModify(Edit);
    m_sheet->InitDisplay();
    // The fields are built anew at each load: their keys are watched from here.
    for (QWidget* box : sheetWidget->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box)) {
            box->removeEventFilter(this);
            box->installEventFilter(this);
        }
    }
    placeAtAnchor();
    setWindowTitle(m_sheet->CaptionName());
    return true;
}

void FrmPopCurrency::Resize()
{
    if (!m_sheet)
        return;
    // The sheet sits at 0,0, so a sheet of 252 by 91 gives an inner area of exactly 252 by 91.
    setFixedSize(m_sheet->widget()->size());
}

void FrmPopCurrency::LostFocus()
{
    (void)screens::MdlProcessForm::UnloadChildPopFrm(this);
}

void FrmPopCurrency::Button(const QString& FieldName, const controls::Rect& Rect)
{
    if (PopupEventsHandler* h = handler())
        h->ButtonEvents(FieldName, Rect, this);
}

void FrmPopCurrency::Text(const QString& FieldName, QString& TextValue, const controls::Rect& Rect, bool& Cancel,
                          controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    if (PopupEventsHandler* h = handler())
        h->TextEvents(this, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    // A pop-up the controller hands back is shown owned by this one.
    ParentForm = this;
}

// True keeps the window open. The field is written first, then the child pop-ups must close; the
// register is left only when neither objects.
bool FrmPopCurrency::queryUnload(bool fromCode)
{
    if (m_sheet && m_sheet->SaveField()) {
        takeFocus();
        return true;
    }
    if (!childPopupsClosed()) {
        takeFocus();
        return true;
    }
    if (!fromCode)
        leaveRegister();
    return false;
}

// True means nothing is left waiting, which includes a hidden window or one without a sheet; false
// means the value was refused and the focus is back here.
bool FrmPopCurrency::commitPending()
{
    if (!isVisible() || !m_sheet)
        return true;
    if (m_sheet->SaveField()) {
        takeFocus();
        return false;
    }
    closeSelf();
    return true;
}

bool FrmPopCurrency::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with Ctrl, Alt or Shift goes on to the field. The keypad modifier is not in the
        // mask, so keypad Enter closes too.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (enter || key->key() == Qt::Key_Escape) {
            // The close writes the field; a refused value keeps the window open with the focus.
            closeSelf();
            return true;
        }
    }
    return PopupForm::eventFilter(watched, event);
}

void FrmPopCurrency::unloadForm()
{
    // The sheet lets go of the data source before the base class unloads. The opener is cleared
    // last, after which handler() gives null.
    if (m_sheet)
        m_sheet->setSheetRecordset(nullptr);
    PopupForm::unloadForm();
    m_ClsColumnsDataSource = nullptr;
}

} // namespace qv::popups
