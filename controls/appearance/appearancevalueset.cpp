// The editor keeps no copy of the scheme: every edit is written into the shared scheme before the
// tree's ChangeItemValue reaches the preview, because the editor is attached to the tree first.
// Qt's combo boxes select their first entry on their own when filled; the system's lists show
// nothing until something is chosen, so every fill ends with no entry shown unless the handling
// selects one, and a selection made in code runs the same handler as the user's.
#include "appearancevalueset.h"

#include "appearancefields.h"
#include "appearancetexts.h"
#include "currency.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace qv::appearance {

namespace {

// As an unsigned 32-bit number this is 0x8000000F: -2147483648 is the high bit, plus 15.
// SelectItem casts it to quint32 for paintSwatch, and the bit pattern must survive that cast.
constexpr qint32 kButtonFace = -2147483633; // the system's button-face colour number
// The sum of three flags in the order named: 1 + 256 + 65536 = 65793.
constexpr int kFontDialogFlags = 65793;      // screen fonts, effects, the font must exist
const QString kBoldText = QStringLiteral("加粗");
const QString kNormalText = QStringLiteral("一般");

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(qv::ui::twipsToPixels(left), qv::ui::twipsToPixels(top), qv::ui::twipsToPixels(width),
                        qv::ui::twipsToPixels(height));
}

// What walkFields returns when no item tree is attached; both list builders pass it on to their
// caller.
qv::ErrorInfo noObject()
{
    return qv::ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"),
                               QStringLiteral("AppearanceValueSet"));
}

// The kind of an item by the first letters of its name; anything else leaves kind as it was.
void GetItemType(const QString& name, QString& kind)
{
    // The comparison counts case, and left() gives the whole text when the name is shorter, so a
    // short name simply fails to match. FontSizeList gives "Font"; a name starting "color" would
    // leave kind alone.
    if (name.left(5) == QLatin1String("Color"))
        kind = QStringLiteral("Color");
    else if (name.left(4) == QLatin1String("Font"))
        kind = QStringLiteral("Font");
}

} // namespace

// Each child widget is created with this as its parent, so Qt destroys them with the editor and
// the destructor has only the tree to deal with.
AppearanceValueSet::AppearanceValueSet(QWidget* parent)
    : QWidget(parent),
      m_optDefaultScheme(new QRadioButton(this)),
      m_optUserScheme(new QRadioButton(this)),
      m_lblScheme(new QLabel(this)),
      m_cmbScheme(new QComboBox(this)),
      m_cmdSaveAs(new QPushButton(this)),
      m_cmdDelete(new QPushButton(this)),
      m_lblMainItems(new QLabel(this)),
      m_cmbMainItems(new QComboBox(this)),
      m_cmdColorSet(new QPushButton(this)),
      m_picSet(new QLabel(this)),
      m_lblItems(new QLabel(this)),
      m_cmbItems(new QComboBox(this)),
      m_cmdFontSet(new QPushButton(this)),
      m_txtFont(new QLineEdit(this)),
      m_dialogs(std::make_shared<QtAppearanceDialogPort>())
{
    setObjectName(QStringLiteral("AppearanceValueSet"));
    resize(qv::ui::twipsToPixels(5970), qv::ui::twipsToPixels(2145));
    place(m_optDefaultScheme, 45, 60, 2070, 195);
    place(m_optUserScheme, 2115, 90, 1440, 195);
    place(m_lblScheme, 60, 315, 630, 195);
    place(m_cmbScheme, 30, 540, 3120, 315);
    place(m_cmdSaveAs, 3270, 555, 1185, 315);
    place(m_cmdDelete, 4620, 555, 1185, 315);
    place(m_lblMainItems, 60, 930, 795, 195);
    place(m_cmbMainItems, 30, 1155, 3120, 315);
    place(m_cmdColorSet, 3270, 1185, 1185, 315);
    place(m_picSet, 4620, 1185, 1185, 315);
    place(m_lblItems, 60, 1545, 420, 195);
    place(m_cmbItems, 30, 1755, 3120, 315);
    place(m_cmdFontSet, 3270, 1770, 1185, 315);
    place(m_txtFont, 4620, 1770, 1185, 315);
    m_picSet->setAutoFillBackground(true);
    m_picSet->setFrameShape(QFrame::Panel);
    m_picSet->setFrameShadow(QFrame::Sunken);
    m_txtFont->setReadOnly(true);
    m_txtFont->setText(QStringLiteral("Text"));
    // Set before the connections below exist, so building the editor raises no Click. The host
    // hears DefaultSchemes only when the button is switched on again later.
    m_optDefaultScheme->setChecked(true);
    m_cmdDelete->setEnabled(false);
    m_sample = FontChoice{m_fontName, m_fontSize, false};
    paintSwatch(m_swatchColor);
    setCaptions();
    applyFont();

    // Switching between the two buttons toggles both, one off and one on. Acting only on the "on"
    // signal gives one Click per switch instead of two.
    connect(m_optDefaultScheme, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onDefaultSchemeOn();
    });
    connect(m_optUserScheme, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onUserSchemeOn();
    });
    // activated comes from a user's choice and not from setCurrentIndex. The fills can therefore
    // move the index freely without running a handler, and select() has to call the handler
    // itself.
    connect(m_cmbScheme, &QComboBox::activated, this, [this](int) { onSchemeSelected(); });
    connect(m_cmbMainItems, &QComboBox::activated, this, [this](int) { onMainItemSelected(); });
    connect(m_cmbItems, &QComboBox::activated, this, [this](int) { onItemSelected(); });
    // Saving is left to the listeners: the editor passes the click on and changes nothing of its
    // own.
    connect(m_cmdSaveAs, &QPushButton::clicked, this, [this] { raiseClick(QStringLiteral("SaveAs")); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(m_cmdColorSet, &QPushButton::clicked, this, [this] { onColorSetClicked(); });
    connect(m_cmdFontSet, &QPushButton::clicked, this, [this] { onFontSetClicked(); });
}

AppearanceValueSet::~AppearanceValueSet()
{
    // The tree was given a bare pointer to this editor and may outlive it through other shared
    // owners, so the pointer must be withdrawn before the editor goes.
    if (m_item)
        m_item->detach(this);
}

qint32 AppearanceValueSet::FontSize() const
{
    // nearbyint rounds halves to the even number in the default rounding mode: 10.5 gives 10 and
    // 11.5 gives 12. m_fontSize keeps its fraction.
    return qint32(std::nearbyint(m_fontSize));
}

void AppearanceValueSet::setFontSize(qint32 points)
{
    // The new size is stored before the signal, but the widgets change after it: a directly
    // connected slot reads the new FontSize while the children still show the old font.
    m_fontSize = points;
    emit propertyChanged(QStringLiteral("Font"));
    applyFont();
}

void AppearanceValueSet::setFontName(const QString& name)
{
    m_fontName = name;
    emit propertyChanged(QStringLiteral("Font"));
    applyFont();
}

void AppearanceValueSet::setItem(std::shared_ptr<ClsItem> item)
{
    // The linking itself is in attachTree so that readProperties can use it without announcing a
    // property change.
    attachTree(std::move(item));
    emit propertyChanged(QStringLiteral("Item"));
}

void AppearanceValueSet::attachTree(std::shared_ptr<ClsItem> item)
{
    // Detaching first keeps the old tree from driving this editor after the change. A null item is
    // accepted and leaves the editor without a tree, which the handlers test for before they use
    // m_item.
    if (m_item)
        m_item->detach(this);
    m_item = std::move(item);
    if (m_item)
        m_item->attach(this);
}

std::shared_ptr<clsAppearance> AppearanceValueSet::Appearance()
{
    // Created on first use, so callers in this class can dereference the result. The caller shares
    // the object rather than getting a copy: a change made through the pointer is a change to the
    // edited scheme.
    if (!m_appearance)
        m_appearance = std::make_shared<clsAppearance>();
    return m_appearance;
}

void AppearanceValueSet::setAppearance(std::shared_ptr<clsAppearance> scheme)
{
    // Null is allowed; the next call of Appearance() then makes a new scheme. Nothing is redrawn
    // here: the swatch and the sample take the new values when SelectItem next runs.
    m_appearance = std::move(scheme);
    emit propertyChanged(QStringLiteral("Appearance"));
}

// ---- value lists

void AppearanceValueSet::AddScheme(const QString& name)
{
    // Names are added only while the user schemes are listed; in default mode the call does
    // nothing.
    if (!m_optUserScheme->isChecked())
        return;
    // Adding to an empty combo box makes Qt move the index from -1 to 0. Putting the remembered
    // index back keeps the box blank in that case and leaves an existing selection as it was.
    const int shown = m_cmbScheme->currentIndex();
    m_cmbScheme->addItem(name);
    m_cmbScheme->setCurrentIndex(shown);
}

// Visits the items main item by main item, in tree order, and hands each name with its SQL text to
// entry. It stops at the first value that does not convert, by which time entry has already run
// for the items before it.
qv::Status AppearanceValueSet::walkFields(const std::function<void(const QString&, const QString&)>& entry)
{
    if (!m_item)
        return noObject();
    // The tree and its main items are counted from 1, so the loops run up to and including
    // Count().
    for (qint32 m = 1; m <= m_item->Count(); ++m) {
        const ClsItem::Entry main = m_item->Item(qv::Variant::fromLong(m)).value();
        for (qint32 i = 1; i <= main->Count(); ++i) {
            const QString name = main->Item(qv::Variant::fromLong(i)).value()->Name;
            // A name without a field has already been reported through ShowMessage by this call
            // and comes back empty; the walk leaves it out and goes on.
            const qv::Variant value = GetAppearanceValue(name);
            if (value.isEmpty())
                continue;
            // The value goes in as the scheme holds it, so a colour carried as a single stays whole.
            const qv::Result<QString> sql = fieldValueSql(name, value);
            if (!sql.ok())
                return sql.error();
            entry(name, sql.value());
        }
    }
    return {};
}

// Builds name=value pairs parted by commas. With ColorAlternatingBackgroundgrid at 255 and
// FontBoldList true, in that order, the text is
// "ColorAlternatingBackgroundgrid=255,FontBoldList=1". On an error the part built so far is
// dropped.
qv::Result<QString> AppearanceValueSet::GetListSetValue()
{
    QString list;
    const qv::Status walked = walkFields([&list](const QString& name, const QString& sql) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += name + QLatin1Char('=') + sql;
    });
    if (!walked.ok())
        return walked.error();
    return list;
}

// Fills two lists whose positions match: the names "A,B" go with the values "255,1". Whether
// ListNames is empty decides for both, so texts passed in with names are continued, while with no
// names ListVlues is overwritten. On an error the pairs already added stay in the caller's texts.
qv::Status AppearanceValueSet::GetListAppearanceFldString(QString& ListNames, QString& ListVlues)
{
    return walkFields([&ListNames, &ListVlues](const QString& name, const QString& sql) {
        if (!ListNames.isEmpty()) {
            ListNames += QLatin1Char(',') + name;
            ListVlues += QLatin1Char(',') + sql;
        } else {
            ListNames = name;
            ListVlues = sql;
        }
    });
}

// A finished load yields the value false, here and in LoadUserSchemes, so a caller learns of
// success from ok() and not from the value.
qv::Result<bool> AppearanceValueSet::LoadDefaultSchemes(const ClsAppearances& Schemes)
{
    m_cmbScheme->clear();
    const bool chinese = isChinese();
    for (const ClsAppearances::Scheme& scheme : Schemes.NewEnum())
        m_cmbScheme->addItem(chinese ? scheme->ChineseName : scheme->EnglisName);
    m_cmbScheme->setCurrentIndex(-1);
    return false;
}

qv::Result<bool> AppearanceValueSet::LoadUserSchemes(qv::Recordset& RstScheme)
{
    m_cmbScheme->clear();
    const bool defaultMode = m_optDefaultScheme->isChecked();
    // In default mode the column name ends in the language word, giving ScreenStyleNameEnglish or
    // ScreenStyleNameChinese. User schemes have one column without an ending, so languageWord()
    // must match the stored column names exactly.
    const QString column = defaultMode ? QStringLiteral("ScreenStyleName") + languageWord() : QStringLiteral("ScreenStyleName");
    qv::Status failed;
    // Before the first row the cursor is moved onto it. Otherwise reading starts at the current
    // row and earlier rows are not listed; a caller wanting the whole set must position the cursor
    // first.
    if (RstScheme.bof() && !RstScheme.eof())
        (void)RstScheme.moveNext();
    while (!RstScheme.eof()) {
        const qv::Result<qv::Variant> cell = RstScheme.valueOrError(column);
        if (!cell.ok()) {
            failed = cell.error();
            break;
        }
        if (defaultMode) {
            // Null names and the entry "Default" are passed over in default mode. User names have
            // no such filter, and one that does not convert to text ends the load.
            if (!cell.value().isNull() && cell.value().displayText() != QLatin1String("Default"))
                m_cmbScheme->addItem(cell.value().displayText());
        } else {
            const qv::Result<QString> name = cell.value().toString();
            if (!name.ok()) {
                failed = name.error();
                break;
            }
            m_cmbScheme->addItem(name.value());
        }
        (void)RstScheme.moveNext();
    }
    // Runs before the error is returned, so a load that failed midway also shows no selection; the
    // names read until then stay in the list.
    m_cmbScheme->setCurrentIndex(-1);
    if (!failed.ok())
        return failed.error();
    return false;
}

// Reads through Appearance(), so asking for a value creates the scheme when none was set. An
// unknown name gives a ShowMessage and an empty value.
qv::Variant AppearanceValueSet::GetAppearanceValue(const QString& name)
{
    const AppearanceField* field = findAppearanceField(name);
    if (!field) {
        raiseShowMessage(QStringLiteral("GetAppearanceValue"),
                         isChinese() ? name + QStringLiteral("没有给定值。")
                                     : QStringLiteral("You have not specified ") + name + QStringLiteral("'s value."));
        return {};
    }
    return fieldValue(*Appearance(), *field);
}

// The returned status speaks of the conversion alone. An unknown name is reported through
// ShowMessage and still returns success, with the scheme untouched.
qv::Status AppearanceValueSet::EditAppearanceValue(const QString& name, const qv::Variant& value)
{
    const AppearanceField* field = findAppearanceField(name);
    if (!field) {
        raiseShowMessage(QStringLiteral("EditAppearanceValue"),
                         isChinese() ? name + QStringLiteral("的值设定为:") + value.displayText() + QStringLiteral("时出错!")
                                     : QStringLiteral("Error occours while setting ") + name + QStringLiteral("'s value."));
        return {};
    }
    return setFieldValue(*Appearance(), *field, value);
}

qv::Result<QString> AppearanceValueSet::GetFldValueString(const QString& name, const QString& value) const
{
    return fieldValueSql(name, qv::Variant::fromString(value));
}

// ---- host side

void AppearanceValueSet::attachListener(AppearanceValueSetListener* listener)
{
    // Null and repeated listeners are ignored, so one listener is called once per event. The list
    // holds bare pointers: a listener must detach before it is destroyed.
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void AppearanceValueSet::detachListener(AppearanceValueSetListener* listener)
{
    m_listeners.removeAll(listener);
}

void AppearanceValueSet::setDialogPort(std::shared_ptr<AppearanceDialogPort> port)
{
    // Null brings back the Qt dialogs, so m_dialogs is never null and the click handlers use it
    // without a test.
    m_dialogs = port ? std::move(port) : std::make_shared<QtAppearanceDialogPort>();
}

void AppearanceValueSet::readProperties(const qv::controls::PropertyBag& bag)
{
    attachTree(bag.ReadProperty(QStringLiteral("Item")).value<std::shared_ptr<ClsItem>>());
    // A stored value that holds no scheme gives a null pointer here, which Appearance() later
    // replaces with a new scheme.
    m_appearance = bag.ReadProperty(QStringLiteral("Appearance")).value<std::shared_ptr<clsAppearance>>();
}

void AppearanceValueSet::writeProperties(qv::controls::PropertyBag& bag) const
{
    if (m_item)
        bag.WriteProperty(QStringLiteral("Item"), QVariant::fromValue(m_item));
}

// ---- scheme actions

void AppearanceValueSet::raiseClick(const QString& typeName)
{
    // The copy lets a listener attach or detach others while being called without upsetting the
    // loop. One that is detached during the round is still called in it, so it must live until the
    // round ends.
    const QList<AppearanceValueSetListener*> listeners = m_listeners;
    for (AppearanceValueSetListener* l : listeners)
        l->Click(typeName);
}

void AppearanceValueSet::raiseShowMessage(const QString& module, const QString& message)
{
    const QList<AppearanceValueSetListener*> listeners = m_listeners;
    for (AppearanceValueSetListener* l : listeners)
        l->ShowMessage(module, message);
}

void AppearanceValueSet::onDefaultSchemeOn()
{
    // The buttons are set before Click is raised, so whatever the host changes in answer comes
    // last and stands.
    m_cmdSaveAs->setEnabled(true);
    m_cmdDelete->setEnabled(false);
    raiseClick(QStringLiteral("DefaultSchemes"));
}

void AppearanceValueSet::onUserSchemeOn()
{
    m_cmdDelete->setEnabled(!m_cmbScheme->currentText().isEmpty());
    raiseClick(QStringLiteral("UserSchemes"));
}

void AppearanceValueSet::onSchemeSelected()
{
    // Stored before Click so that a listener can read the chosen name from SchemeName while
    // handling it.
    SchemeName = m_cmbScheme->currentText();
    m_cmdDelete->setEnabled(!SchemeName.isEmpty() && m_optUserScheme->isChecked());
    raiseClick(QStringLiteral("Scheme"));
    // The tree is refreshed after the listeners have run, so a scheme they loaded is the one
    // shown. The text is read again because a listener may have cleared the list.
    if (!m_cmbScheme->currentText().isEmpty() && m_item)
        m_item->Refresh();
}

void AppearanceValueSet::onDeleteClicked()
{
    raiseClick(QStringLiteral("Delete"));
    // Worked out again after the listeners have run, since they may have emptied the list or
    // switched the mode.
    m_cmdDelete->setEnabled(!m_cmbScheme->currentText().isEmpty() && m_optUserScheme->isChecked());
}

// ---- item lists

void AppearanceValueSet::select(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    if (combo == m_cmbMainItems)
        onMainItemSelected();
    else if (combo == m_cmbItems)
        onItemSelected();
}

void AppearanceValueSet::InitItems()
{
    m_cmbMainItems->clear();
    if (!m_item)
        return;
    for (qint32 m = 1; m <= m_item->Count(); ++m)
        m_cmbMainItems->addItem(m_item->Item(qv::Variant::fromLong(m)).value()->DisplayName);
    m_cmbMainItems->setCurrentIndex(-1);
    // Goes through select() so that the choice reaches the tree; setting the index alone would
    // show the first main item without selecting it there.
    if (m_cmbMainItems->count() > 0)
        select(m_cmbMainItems, 0);
}

void AppearanceValueSet::Refresh()
{
    InitItems();
}

void AppearanceValueSet::onMainItemSelected()
{
    if (!m_item)
        return;
    const QString shown = m_cmbMainItems->currentText();
    // The combo box holds display names while the tree is addressed by Name, so the shown text is
    // looked up again. Display names should be unique among the main items, because each match is
    // selected in turn.
    for (const ClsItem::Entry& main : m_item->NewEnum()) {
        if (main->DisplayName == shown)
            m_item->SelectMainItem(main->Name);
    }
}

void AppearanceValueSet::SelectMainItem(const QString& MainItemName)
{
    m_cmbItems->clear();
    if (!m_item)
        return;
    // An unknown main item becomes null, and the second list then stays empty instead of keeping
    // the previous main item's entries.
    const ClsItem::Entry main = m_item->Item(qv::Variant::fromString(MainItemName)).valueOr(nullptr);
    if (main) {
        for (const ClsMainItems::Entry& item : main->NewEnum())
            m_cmbItems->addItem(item->DisplayName);
    }
    m_cmbItems->setCurrentIndex(-1);
    if (m_cmbItems->count() > 0)
        select(m_cmbItems, 0);
}

void AppearanceValueSet::onItemSelected()
{
    if (!m_item)
        return;
    // The main item comes from the tree and not from the first combo box, so the tree's main item
    // must be set before an item is chosen.
    const ClsItem::Entry main = m_item->Item(qv::Variant::fromString(m_item->GetMainItem())).valueOr(nullptr);
    if (!main)
        return;
    const QString shown = m_cmbItems->currentText();
    for (const ClsMainItems::Entry& item : main->NewEnum()) {
        if (item->DisplayName == shown)
            m_item->SelectItem(item->Name);
    }
}

// Shows the item's value and records in m_itemValueType what the two dialog buttons may edit. For
// a name of neither kind only m_itemValue changes; the buttons and the sample stay as they were.
void AppearanceValueSet::SelectItem(const QString& ItemName)
{
    QString kind;
    GetItemType(ItemName, kind);
    m_itemValue = GetAppearanceValue(ItemName);
    if (kind == QLatin1String("Color")) {
        m_cmdColorSet->setEnabled(true);
        m_cmdFontSet->setEnabled(false);
        m_txtFont->clear();
        // The signed Long is reread as unsigned with the same bits: -2147483633 becomes
        // 0x8000000F. A value that does not convert is painted as 0.
        paintSwatch(quint32(m_itemValue.toLong().valueOr(0)));
        m_itemValueType = QStringLiteral("Color");
    } else if (kind == QLatin1String("Font")) {
        m_cmdColorSet->setEnabled(false);
        m_cmdFontSet->setEnabled(true);
        paintSwatch(quint32(kButtonFace));
        // The type in which the scheme holds the value tells the three kinds of font item apart:
        // text is a name, Single a size, Boolean a bold flag. Changing a member's type in the
        // scheme would change the branch taken here.
        switch (m_itemValue.type()) {
        case qv::VarType::String:
            if (m_itemValue.stringRef().isEmpty())
                break;
            m_txtFont->setText(m_itemValue.stringRef());
            m_sample.name = m_itemValue.stringRef();
            m_itemValueType = QStringLiteral("FontName");
            break;
        case qv::VarType::Single:
            m_sample.size = m_itemValue.toSingle().valueOr(0);
            m_txtFont->setText(QStringLiteral("ABC"));
            m_itemValueType = QStringLiteral("FontSize");
            break;
        case qv::VarType::Boolean:
            m_sample.bold = m_itemValue.toBoolean().valueOr(false);
            m_txtFont->setText(m_sample.bold ? kBoldText : kNormalText);
            m_itemValueType = QStringLiteral("FontBold");
            break;
        default:
            break;
        }
        // m_sample keeps the parts the current item did not set. After a font name and then a size
        // are selected, the sample shows that name in that size.
        showSample();
    }
}

void AppearanceValueSet::ChangeItemName(const QString& MainItemName, const QString& ItemName)
{
    if (!m_item)
        return;
    for (const ClsItem::Entry& main : m_item->NewEnum()) {
        if (main->Name != MainItemName)
            continue;
        const int mainAt = m_cmbMainItems->findText(main->DisplayName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The item exists in the tree but its display name is not in the list; listeners get error
        // 383 and the selection stays as it was.
        if (mainAt < 0) {
            for (AppearanceValueSetListener* l : QList<AppearanceValueSetListener*>(m_listeners))
                l->Error(QStringLiteral("ChangeItemName"), 383, QStringLiteral("'Text' property is read-only"));
            return;
        }
        // Must come before the item is looked up, because m_cmbItems lists the items of one main
        // item at a time.
        select(m_cmbMainItems, mainAt);
        for (const ClsMainItems::Entry& item : main->NewEnum()) {
            if (item->Name != ItemName)
                continue;
            const int itemAt = m_cmbItems->findText(item->DisplayName, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (itemAt < 0) {
                for (AppearanceValueSetListener* l : QList<AppearanceValueSetListener*>(m_listeners))
                    l->Error(QStringLiteral("ChangeItemName"), 383, QStringLiteral("'Text' property is read-only"));
                return;
            }
            select(m_cmbItems, itemAt);
            return;
        }
    }
}

// ---- changing a value

void AppearanceValueSet::ChangeItemValue(const QString& ItemName, const QString& ItemValue)
{
    // A value that does not fit its field leaves the scheme as it was; the host hears nothing more.
    (void)EditAppearanceValue(ItemName, qv::Variant::fromString(ItemValue));
}

void AppearanceValueSet::onColorSetClicked()
{
    std::optional<quint32> initial;
    // With no value the dialog opens without a starting colour; with one that is not a whole
    // number it does not open at all.
    if (!m_itemValue.isMissing()) {
        const qv::Result<qint32> start = m_itemValue.toLong();
        if (!start.ok())
            return;
        initial = quint32(start.value());
    }
    const std::optional<quint32> chosen = m_dialogs->chooseColor(this, initial);
    if (!chosen || m_itemValueType != QLatin1String("Color"))
        return;
    paintSwatch(*chosen);
    // The edit is sent to the tree, not straight to the scheme, so everything attached to the tree
    // hears of it. paintSwatch has just put the chosen number in m_swatchColor, and it travels as
    // a signed Long.
    if (m_item)
        m_item->ChangeItemValue(m_item->GetItem(), qv::Variant::fromLong(qint32(m_swatchColor)));
}

void AppearanceValueSet::onFontSetClicked()
{
    // The dialog starts from the whole sample, with the one part under edit replaced by the item's
    // own value.
    FontChoice start = m_sample;
    if (m_itemValueType == QLatin1String("FontSize")) {
        if (!m_itemValue.isMissing())
            start.size = m_itemValue.toSingle().valueOr(float(start.size));
    } else if (m_itemValueType == QLatin1String("FontName")) {
        if (!m_itemValue.isMissing())
            start.name = m_itemValue.displayText();
    } else if (m_itemValueType == QLatin1String("FontBold")) {
        if (!m_itemValue.isMissing())
            start.bold = m_itemValue.toBoolean().valueOr(start.bold);
    } else {
        return;
    }
    const std::optional<FontChoice> chosen = m_dialogs->chooseFont(this, start, kFontDialogFlags);
    if (!chosen)
        return;
    qv::Variant value;
    // The dialog returns name, size and bold together, but only the part that belongs to the
    // selected item is taken. Picking another name while a size item is selected changes the size
    // alone.
    if (m_itemValueType == QLatin1String("FontSize")) {
        m_sample.size = chosen->size;
        // Currency keeps four decimals, so 9.75 passes unchanged; a size that does not fit becomes
        // zero.
        value = qv::Variant::fromCurrency(qv::Currency::fromDouble(m_sample.size).valueOr(qv::Currency()));
    } else if (m_itemValueType == QLatin1String("FontName")) {
        m_sample.name = chosen->name;
        m_txtFont->setText(chosen->name);
        value = qv::Variant::fromString(m_sample.name);
    } else {
        m_sample.bold = chosen->bold;
        value = qv::Variant::fromBoolean(m_sample.bold);
    }
    showSample();
    if (m_item)
        m_item->ChangeItemValue(m_item->GetItem(), value);
}

// ---- look

void AppearanceValueSet::setCaptions()
{
    m_optDefaultScheme->setText(appearanceText(101));
    m_optUserScheme->setText(appearanceText(102));
    m_lblScheme->setText(appearanceText(103));
    m_lblMainItems->setText(appearanceText(104));
    m_lblItems->setText(appearanceText(105));
    m_cmdSaveAs->setText(appearanceText(106));
    m_cmdDelete->setText(appearanceText(107));
    m_cmdColorSet->setText(appearanceText(108));
    m_cmdFontSet->setText(appearanceText(109));
    fitLabels();
}

void AppearanceValueSet::applyFont()
{
    const QFont font = qv::ui::mapFont(m_fontName, m_fontSize);
    // Only direct children are visited, and the sample box is left out because its font shows the
    // edited value rather than the editor's own look.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != m_txtFont)
            child->setFont(font);
    }
    // Name and size of the sample return to the editor's font, while the bold flag keeps its last
    // value.
    m_sample.name = m_fontName;
    m_sample.size = m_fontSize;
    showSample();
    fitLabels();
}

void AppearanceValueSet::fitLabels()
{
    // Labels take the size of their text; option buttons grow when this desktop's font needs more.
    for (QLabel* label : {m_lblScheme, m_lblMainItems, m_lblItems})
        label->adjustSize();
    for (QRadioButton* option : {m_optDefaultScheme, m_optUserScheme})
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
}

void AppearanceValueSet::paintSwatch(quint32 color)
{
    // The number is kept as given, before it is turned into a screen colour. A system colour such
    // as 0x8000000F can thus be sent on as that number and not as the shade it has on this
    // desktop.
    m_swatchColor = color;
    QPalette palette = m_picSet->palette();
    const QColor shown = qv::ui::oleToColor(color);
    // Black stands in on screen for a number with no valid colour; m_swatchColor still holds the
    // number itself.
    palette.setColor(QPalette::Window, shown.isValid() ? shown : QColor(Qt::black));
    m_picSet->setPalette(palette);
}

void AppearanceValueSet::showSample()
{
    // A font needs a size above zero, so zero or less is drawn as 1. m_sample keeps the real size,
    // which the font dialog may start from.
    m_txtFont->setFont(qv::ui::mapFont(m_sample.name, m_sample.size > 0 ? m_sample.size : 1, m_sample.bold));
}

} // namespace qv::appearance
