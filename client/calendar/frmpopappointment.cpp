// The window is laid out in twips as designed; the focus rules run on the application's focus
// changes: entering the sheet closes the pickers opened from it, and leaving it for another control
// of the window stays in the sheet while the field being edited cannot be stored.
#include "frmpopappointment.h"

#include "calendarscreenstexts.h"

#include "appointmentsheet.h"
#include "clsfields.h"
#include "sftext.h"
#include "clsrecordset.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "pickercontrollers.h"
#include "popformregistry.h"
#include "recordcontroller.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QScreen>

#include <exception>
#include <optional>

namespace qv::calendar {

using screens::MdlProcessForm;

namespace {

const QString kFormName = QStringLiteral("FrmPopAppointment");

// The columns an appointment handed over or assigned to the user keeps as its giver set them.
const char* const kGuarded[] = {"F_ACTNAME", "F_ACTPETIME", "F_ACTPSTIME", "F_ACTTYPE"};

// The whole number a column holds; none for Empty, Null or text that is no number.
std::optional<qint32> numberOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<qint32> n = value.toLong();
    return n.ok() ? std::optional<qint32>(n.value()) : std::nullopt;
}

bool inside(const QWidget* outer, const QWidget* w)
{
    return outer && w && (w == outer || outer->isAncestorOf(w));
}

} // namespace

void FrmPopAppointment::registerForm(bool on)
{
    if (!on) {
        screens::PopFormRegistry::registerForm(kFormName, {});
        return;
    }
    screens::PopFormRegistry::registerForm(kFormName, [](QWidget* parent) { return new FrmPopAppointment(parent); });
}

FrmPopAppointment::FrmPopAppointment(QWidget* parent)
    : popups::PopupForm(Frame::FixedDialog, popups::PopupBuild::Client, parent)
{
    setObjectName(kFormName);
    // Not shown in the task bar: a tool window owned by its opener.
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    setFixedSize(s.toPixelsX(7905), s.toPixelsY(5475));
    m_sheet = new sheets::AppointmentSheet(this);
    m_sheet->setObjectName(QStringLiteral("Appointment1"));
    m_sheet->setGeometry(s.toPixelsX(45), s.toPixelsY(45), s.toPixelsX(7845), s.toPixelsY(5010));
    m_sheet->addListener(this);
    for (sheets::SFText* field : m_sheet->textFields()) {
        if (field)
            field->multiLineBox()->installEventFilter(this);
    }
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("Cmd_Ok"));
    m_ok->setGeometry(s.toPixelsX(5220), s.toPixelsY(5040), s.toPixelsX(1230), s.toPixelsY(375));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    m_cancel->setGeometry(s.toPixelsX(6570), s.toPixelsY(5040), s.toPixelsX(1230), s.toPixelsY(375));
    connect(m_ok, &QPushButton::clicked, this, &FrmPopAppointment::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FrmPopAppointment::cancelClicked);
    connect(qApp, &QApplication::focusChanged, this, &FrmPopAppointment::focusMoved);
}

FrmPopAppointment::~FrmPopAppointment()
{
    if (m_sheet) {
        m_sheet->removeListener(this);
        m_sheet->setSheetRecordset(nullptr);
    }
}

void FrmPopAppointment::Form_Load()
{
    registerPopup();
    bool loaded = false;
    try {
        loaded = loadSheet();
    } catch (const std::exception&) {
        loaded = false;
    }
    if (!loaded)
        closeWhenActive(); // without a message of its own
}

bool FrmPopAppointment::loadSheet()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(m_sheet, Style::RecordSheet);
    (void)Style::SetScreenStyle(m_ok, Style::DialogControl);
    (void)Style::SetScreenStyle(m_cancel, Style::DialogControl);
    const quint32 back = Style::current().ColorBackgroundSheet;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
    setPalette(palette);
    setAutoFillBackground(true);
    m_ok->setText(CalendarScreensTexts::text(CalendarScreensTexts::Ok));
    m_cancel->setText(CalendarScreensTexts::text(CalendarScreensTexts::Cancel));
    if (!m_DataSource)
        return false;
    m_sheet->setSheetRecordset(m_DataSource);
    decideEditing();
    if (m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), m_ColumnsName.displayText(), QString()))
        return false;
    m_sheet->InitDisplay();
    setWindowTitle(m_sheet->SheetTitles().CaptionName.displayText());
    // Centred on the screen.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    return true;
}

void FrmPopAppointment::decideEditing()
{
    datasource::ClsRecordset* ds = m_DataSource;
    if (!ds)
        return;
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    const std::optional<qint32> actor =
        numberOf(records::RecordController::valueOf(*ds, QStringLiteral("F_ACTORID")));
    const bool own = dc && actor && *actor == dc->UserID;
    if (!own) {
        const datasource::Enum_EditStatus status = ds->EditStatus();
        const bool fresh =
            status == datasource::Enum_EditStatus::E_AddNew || status == datasource::Enum_EditStatus::E_Copy;
        ds->EditModify = fresh;
        m_sheet->setEditModify(fresh);
        return;
    }
    ds->EditModify = true;
    m_sheet->setEditModify(true);
    // Handed over (2) or assigned (3): what the giver decided stays.
    const std::optional<qint32> type =
        numberOf(records::RecordController::valueOf(*ds, QStringLiteral("F_ACTASSTYPEIDX")));
    const bool locked = type && *type != 1;
    for (const char* name : kGuarded) {
        if (datasource::ClsFields* f = records::RecordController::fieldOf(*ds, QLatin1String(name)))
            f->Edit = !locked;
    }
}

void FrmPopAppointment::okClicked()
{
    if (!m_sheet->Save())
        (void)MdlProcessForm::UnloadPopFrm(this);
}

void FrmPopAppointment::cancelClicked()
{
    (void)MdlProcessForm::UnloadPopFrm(this);
}

void FrmPopAppointment::showEvent(QShowEvent* event)
{
    PopupForm::showEvent(event);
    // Typing goes into the description from the start, so a user can type and press Enter.
    for (sheets::SFText* field : m_sheet->textFields()) {
        if (field && field->Tag == QLatin1String("F_ACTNAME")) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

namespace {

bool isPlainEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void FrmPopAppointment::keyPressEvent(QKeyEvent* event)
{
    // The window is no dialog, so no button is the default one: an Enter no field took is OK's.
    if (isPlainEnter(*event)) {
        event->accept();
        if (focusWidget() == m_cancel)
            cancelClicked();
        else
            okClicked();
        return;
    }
    PopupForm::keyPressEvent(event);
}

bool FrmPopAppointment::eventFilter(QObject* watched, QEvent* event)
{
    // The description and the notes are multi-line boxes one line high: Enter there is OK as in any
    // other field, Ctrl+Enter the new line.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) {
            if (isPlainEnter(*key)) {
                okClicked();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers().testFlag(Qt::ControlModifier)) {
                box->insertPlainText(QStringLiteral("\n"));
                return true;
            }
        }
    }
    return PopupForm::eventFilter(watched, event);
}

void FrmPopAppointment::focusMoved(QWidget* from, QWidget* to)
{
    if (m_refocusing || !isVisible() || !m_sheet)
        return;
    const bool fromSheet = inside(m_sheet, from);
    const bool toSheet = inside(m_sheet, to);
    if (toSheet && !fromSheet) {
        // Pickers opened from the sheet's fields close when the user comes back to it.
        (void)MdlProcessForm::UnloadChildPopFrm(this);
        return;
    }
    if (fromSheet && !toSheet && inside(this, to) && m_sheet->SaveField()) {
        m_refocusing = true;
        from->setFocus();
        m_refocusing = false;
    }
}

void FrmPopAppointment::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                             controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    if (auto* controller = dynamic_cast<popups::PickerController*>(m_ClsColumnsDataSource.data()))
        controller->TextEvents(this, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    // A picker handed back is shown owned by this window.
    ParentForm = this;
}

void FrmPopAppointment::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (auto* controller = dynamic_cast<popups::PickerController*>(m_ClsColumnsDataSource.data()))
        controller->ButtonEvents(FieldName, Rect, this);
}

bool FrmPopAppointment::queryUnload(bool fromCode)
{
    try {
        // What OK did not save is dropped; after a saved OK there is nothing to undo.
        if (datasource::ClsRecordset* ds = m_sheet->SheetRecordset())
            (void)ds->UndoRecord();
        if (!childPopupsClosed())
            return true;
        if (!fromCode)
            leaveRegister();
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

void FrmPopAppointment::unloadForm()
{
    m_sheet->setSheetRecordset(nullptr);
    popups::PopupForm::unloadForm();
    m_ClsColumnsDataSource = nullptr;
}

} // namespace qv::calendar
