// The currency sheet builds its fields from the titles each time InitDisplay runs and keeps them
// where it stacked them: resizing moves nothing. Everything about showing and saving a value is the
// record sheet's; only the lock rule, the handled events and the focus bookkeeping differ.
#include "currencysheet.h"

#include "mdlsheets.h"
#include "sftext.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "olecolor.h"
#include "propertybag.h"
#include "twipsscale.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace qv::sheets {

using qv::datasource::ClsFields;
using qv::datasource::Enum_EditStatus;

namespace {
const QString kLayoutFont = QStringLiteral("MS Sans Serif");
} // namespace

CurrencySheet::CurrencySheet(QWidget* parent) : RecordSheet(parent)
{
    // The status permissions come from the data source itself; the sheet never sets its switches.
    m_passSwitches = false;
    CurrentTextIndex = -1;
    const QFont layoutFont = qv::ui::mapFont(kLayoutFont, 8.25);
    resize(qv::ui::TwipsScale::forDevice(this).toPixels(QSize(DesignWidthTwips, DesignHeightTwips)));
    // No frame: no caption tab, record buttons, user commands or focus traps.
    setStyle(-1);
    for (QWidget* part : {static_cast<QWidget*>(Cmd_NewRecord()), static_cast<QWidget*>(Cmd_CopyRecord()),
                          static_cast<QWidget*>(Cmd_DeleteRecord()), static_cast<QWidget*>(Cmd_Undo()),
                          static_cast<QWidget*>(UserCommandTemplate()), Pic_TableStart(), Pic_TableUp(), Pic_TableDown()})
        part->hide();

    auto* title = new QLabel(QStringLiteral("Lbl_Title"), this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    title->setFont(layoutFont);
    title->setAutoFillBackground(false);
    placeTwips(title, QRect(0, 0, 1380, 270));
    title->hide();
    m_lblTitle.append(title);

    auto* text = new SFText(this);
    text->InitProperties();
    // A field the edit state makes read-only looks so before the user tries to type in it.
    text->setLockShownUnfocused(true);
    text->setBoxFont(layoutFont);
    text->setText(QStringLiteral("Txt_Value"));
    text->setStyle(1);
    text->setTwipsGeometry(QRect(0, 0, 1230, 270));
    text->hide();
    m_txtValue.append(text);

    auto* button = new QPushButton(this);
    button->setFont(layoutFont);
    button->setIcon(QIcon(fieldButtonPixmap(FieldButtonPicture::Ellipsis)));
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, QRect(0, 0, 240, 240));
    button->hide();
    m_cmdValue.insert(0, button);

    m_announcedSize = size();
    InitProperties();
}

CurrencySheet::~CurrencySheet() = default;

// ---- building

void CurrencySheet::removeFields()
{
    while (m_lblTitle.size() > 1)
        delete m_lblTitle.takeLast();
    while (m_txtValue.size() > 1)
        delete m_txtValue.takeLast();
    for (auto it = m_cmdValue.begin(); it != m_cmdValue.end();) {
        if (it.key() == 0) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_cmdValue.erase(it);
    }
    CurrentTextIndex = -1;
}

bool CurrencySheet::InitDisplay()
{
    removeFields();
    (void)SysSetDefaultTitles();
    if (SheetRecordset() == nullptr)
        return false;
    const int tx = hp();
    const int ty = vp();
    QLabel* labelModel = titleTemplate();
    SFText* textModel = textTemplate();
    QPushButton* buttonModel = buttonTemplate();
    const QRect labelSize = twipsRect(labelModel);
    const QRect textSize = twipsRect(textModel);
    const QRect buttonSize = twipsRect(buttonModel);
    const QList<std::shared_ptr<ClsSheetsTitle>> titles = SheetTitles().NewEnum();
    // The title column is as wide as its longest title in the label font, never narrower than
    // designed: a right-aligned title cut on the left reads as another word ("verted Amount").
    const QFontMetrics titleMetrics(labelModel->font());
    int labelWidth = labelSize.width();
    for (const auto& t : titles)
        labelWidth = std::max(labelWidth, (titleMetrics.horizontalAdvance(t->DisplayName) + 4) * tx);
    for (qsizetype g = 1; g <= titles.size(); ++g) {
        const ClsSheetsTitle& t = *titles.at(g - 1);
        auto* label = new QLabel(labelModel->text(), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(labelModel->alignment());
        label->setFont(labelModel->font());
        label->setPalette(labelModel->palette());
        label->setAutoFillBackground(false);
        label->setProperty("Tag", t.Name);
        QRect l(15 * tx, 15 * ty, labelWidth, labelSize.height());
        if (g > 1) {
            const QRect above = twipsRect(m_lblTitle.last());
            l.moveTop(above.top() + above.height() + 3 * ty);
        }
        placeTwips(label, l);
        m_lblTitle.append(label);
        label->show();

        auto* text = new SFText(this);
        text->InitProperties();
        text->setLockShownUnfocused(textModel->lockShownUnfocused());
        text->setBoxFont(textModel->Font());
        text->setStyle(textModel->Style());
        text->setBorderColor(textModel->BorderColor());
        text->Tag = t.Name;
        QRect box(l.left() + l.width() + 5 * tx, l.top(), textSize.width(), textSize.height());
        text->setTwipsGeometry(box);
        m_txtValue.append(text);
        text->show();

        if (t.DisplayCommand) {
            auto* button = new QPushButton(this);
            button->setFont(buttonModel->font());
            button->setIcon(buttonModel->icon());
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty("Tag", t.Name);
            placeTwips(button, QRect(box.left() + box.width() - buttonSize.width(), box.top(), buttonSize.width(),
                                     buttonSize.height()));
            connect(button, &QPushButton::clicked, this, [this, button] { fieldButtonClicked(button); });
            m_cmdValue.insert(int(g), button);
            box.setWidth(box.width() - buttonSize.width());
            text->setTwipsGeometry(box);
            button->show();
        }
    }
    bindFieldEvents();
    Display_field();
    Display_Value();
    if (!titles.isEmpty()) {
        const QRect lastText = twipsRect(m_txtValue.last());
        const QRect lastLabel = twipsRect(m_lblTitle.last());
        const int width = lastText.left() + lastText.width() + buttonSize.width() + 15 * tx;
        const int height = lastLabel.top() + lastLabel.height() + 15 * ty;
        // Width first, then height: each change is announced on its own.
        resizeTwips(width, heightTwips());
        resizeTwips(width, height);
    }
    return false;
}

void CurrencySheet::resizeTwips(int widthTwips, int heightTwips)
{
    resize(qv::ui::TwipsScale::forDevice(this).toPixels(QSize(widthTwips, heightTwips)));
    // A hidden widget gets its resize event only when shown, so the change is announced here.
    raiseResize();
}

void CurrencySheet::raiseResize()
{
    if (size() == m_announcedSize)
        return;
    m_announcedSize = size();
    raiseEvent([](SheetListener* l) { l->Resize(); });
}

void CurrencySheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    raiseResize();
}

void CurrencySheet::paintEvent(QPaintEvent*) {}

void CurrencySheet::mousePressEvent(QMouseEvent*) {}

// ---- display and saving

bool CurrencySheet::fieldEditable(ClsFields* field, bool)
{
    qv::datasource::ClsRecordset* ds = SheetRecordset();
    const Enum_EditStatus status = ds->EditStatus();
    if (status == Enum_EditStatus::E_Query)
        return true;
    // The data source's own switches for the record's status, as its Modify applies them.
    const bool byStatus = ((status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Modify) && ds->EditModify)
        || ((status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) && ds->EditAddNew);
    return byStatus && field->Edit && EditModify() && !ds->Locked() && ds->GetEdit(ds->AbsolutePosition());
}

void CurrencySheet::displayFailed(const QString&, const qv::ErrorInfo& error)
{
    ShowErrMessage(QStringLiteral("Display_Value"), qint32(error.number), error.description);
}

void CurrencySheet::textGotFocus(int index)
{
    // The lock stays as the last display set it.
    CurrentTextIndex = index;
}

bool CurrencySheet::textLeaving(int index, QWidget*)
{
    if (!Save_FieldValue(index))
        return true;
    CurrentTextIndex = index;
    if (!m_txtValue.at(index)->hasFieldFocus())
        m_txtValue.at(index)->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CurrencySheet::Save()
{
    qv::datasource::ClsRecordset* ds = SheetRecordset();
    if (ds == nullptr)
        return false;
    if (CurrentTextIndex >= 0 && CurrentTextIndex < m_txtValue.size() && Save_FieldValue(CurrentTextIndex)) {
        m_txtValue.at(CurrentTextIndex)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return ds->UpdateRecord() != qv::datasource::Enum_EditRecord::E_Succeed;
}

// ---- the data source's events

void CurrencySheet::ValueChange(qint32, qint32 Col)
{
    ClsFields* field = SheetRecordset() != nullptr ? SheetRecordset()->fieldAt(Col) : nullptr;
    if (field != nullptr && IsDisplayedField(field->Name))
        Display_Value();
}

void CurrencySheet::ValueQueryChange(const QString&) { Display_Value(); }

// ---- saved properties

void CurrencySheet::InitProperties()
{
    setColor_Title_Text(0);
    setColor_Background(kDefaultBackground);
    setEditModify(true);
}

void CurrencySheet::ReadProperties(const qv::controls::PropertyBag& bag)
{
    // The labels and buttons take the stored font; the text fields keep the template's until the
    // host writes FontName or FontSize.
    readStoredFont(bag, titleTemplate()->font(), titlesAndButtons());
    readStoredRecordset(bag);
    if (const auto c = storedColour(bag, QStringLiteral("Color_Title_Text"), 0u))
        setColor_Title_Text(*c);
    if (const auto c = storedColour(bag, QStringLiteral("Color_Background"), kDefaultBackground))
        setColor_Background(*c);
    setEditModify(bag.ReadProperty(QStringLiteral("EditModify"), true).toBool());
}

void CurrencySheet::WriteProperties(qv::controls::PropertyBag& bag) const
{
    writeStoredRecordset(bag);
    bag.WriteProperty(QStringLiteral("Color_Title_Text"), Color_Title_Text(), 0u);
    bag.WriteProperty(QStringLiteral("Color_Background"), Color_Background(), kDefaultBackground);
    writeStoredFont(bag);
    bag.WriteProperty(QStringLiteral("EditModify"), EditModify(), true);
}

} // namespace qv::sheets
