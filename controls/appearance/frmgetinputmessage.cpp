// The list is read from the caller's own recordset so that, as the caller expects, it stands on the
// matching row afterwards. Texts of this dialog are the same few words in both languages' tables of
// the caller's choice, so they are held here by language rather than in the string table.
#include "frmgetinputmessage.h"

#include "appearancetexts.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::appearance {

namespace {

// Positions are given in twips, 1440 to the inch. At 96 dots per inch that is 15 twips a pixel, so
// a button 1125 by 330 twips comes to 75 by 22 pixels.
void placeInputChild(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(qv::ui::twipsToPixels(left), qv::ui::twipsToPixels(top), qv::ui::twipsToPixels(width),
                        qv::ui::twipsToPixels(height));
}

} // namespace

// The child widgets belong to the dialog through their parent and are deleted with it. The window
// flags ask for a title but no close button; Escape can still close the dialog and ends in done().
FrmGetInputMessage::FrmGetInputMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lblListShow(new QLabel(this)),
      m_cmbListShow(new QComboBox(this)),
      m_cmdOK(new QPushButton(this)),
      m_cmdCancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("FrmGetInputMessage"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(qv::ui::twipsToPixels(4980), qv::ui::twipsToPixels(990));
    setModal(true);
    m_cmbListShow->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list, which is
    // meant to hold the recordset's names only.
    m_cmbListShow->setInsertPolicy(QComboBox::NoInsert);
    placeInputChild(m_lblListShow, 270, 270, 480, 195);
    placeInputChild(m_cmbListShow, 810, 225, 2625, 315);
    placeInputChild(m_cmdOK, 3690, 90, 1125, 330);
    placeInputChild(m_cmdCancel, 3690, 495, 1125, 330);
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    setTabOrder(m_cmbListShow, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOk(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        // Set before reject(), since reject() runs done(), which looks at SelectResult to tell how
        // the dialog was closed.
        SelectResult = GetInput_SelectResult::Input_CommandCancel;
        reject();
    });
}

void FrmGetInputMessage::showModal()
{
    load();
    exec();
}

void FrmGetInputMessage::load()
{
    // The same form is shown again for later requests, so the state of the last showing is cleared
    // before the list is filled.
    SelectResult = GetInput_SelectResult::Input_CommandNothing;
    InputResult = GetInput_InputResult::Input_IsNothing;
    m_inputName.clear();
    m_cmbListShow->clear();
    m_cmbListShow->setEditText(QString());
    m_cmdOK->setEnabled(true);
    // A failed load does not stop the dialog from opening; it appears with OK disabled, leaving
    // the user to cancel.
    if (!LoadListShow()) {
        qv::ui::messageBoxPort()->information(QStringLiteral("Message"), QStringLiteral("Please init datasource."));
        m_cmdOK->setEnabled(false);
    }
    // The fonts have to be set before the label is given its text and size, because adjustSize
    // measures with the font then in force.
    SetMyStyle();
    const bool chinese = isChinese();
    m_lblListShow->setText(chinese ? QStringLiteral("名称:") : QStringLiteral("Name:"));
    m_lblListShow->adjustSize();
    m_cmdOK->setText(chinese ? QStringLiteral("确定") : QStringLiteral("Ok"));
    m_cmdCancel->setText(chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
}

bool FrmGetInputMessage::LoadListShow()
{
    // Without a column there is nothing to list, which counts as success: the list stays empty and
    // OK stays enabled.
    if (ListConnField.isEmpty())
        return true;
    if (!RstSource || !RstSource->isOpen())
        return false;
    // An empty recordset skips both the move and the loop and also counts as loaded, with no names
    // to pick.
    if (RstSource->recordCount() > 0 && !RstSource->moveFirst().ok())
        return false;
    while (RstSource->recordCount() > 0 && !RstSource->eof()) {
        const qv::Result<qv::Variant> cell = RstSource->valueOrError(ListConnField);
        if (!cell.ok())
            return false;
        const qv::Result<QString> name = cell.value().toString();
        if (!name.ok())
            return false; // a Null name
        m_cmbListShow->addItem(name.value());
        (void)RstSource->moveNext();
    }
    // Qt makes the first item added to an empty combo box the current one. Without this reset the
    // first name would stand in the field and OK would accept it unasked.
    m_cmbListShow->setCurrentIndex(-1);
    m_cmbListShow->setEditText(QString());
    return true;
}

void FrmGetInputMessage::SetMyStyle()
{
    const QFont font = qv::ui::mapFont(MyFontName, MyFontSize);
    for (QWidget* w : {static_cast<QWidget*>(m_cmdOK), static_cast<QWidget*>(m_cmdCancel), static_cast<QWidget*>(m_lblListShow)})
        w->setFont(font);
    // The signed number is reinterpreted, not converted by value: a system colour has the top bit
    // set and is negative as qint32, so -2147483633 becomes 0x8000000F again.
    const QColor back = qv::ui::oleToColor(quint32(MyBackColor));
    // A number that is no colour leaves the dialog's colour as it was.
    if (back.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, back);
        setPalette(palette);
        setAutoFillBackground(true);
    }
}

void FrmGetInputMessage::onOk()
{
    const QString text = m_cmbListShow->currentText();
    if (text.isEmpty()) {
        qv::ui::messageBoxPort()->information(appearanceText(100), isChinese() ? QStringLiteral("请输入或选择一个名称。")
                                                                                : QStringLiteral("Please enter or select a name."));
        return;
    }
    SelectResult = GetInput_SelectResult::Input_CommandOk;
    m_inputName = text;
    if (!RstSource || !RstSource->isOpen())
        return; // the click ends here; the dialog stays open
    // Loading the list left the recordset at its end, so the search has to start again from the
    // first row.
    if (RstSource->recordCount() > 0 && !RstSource->moveFirst().ok())
        return;
    while (RstSource->recordCount() > 0 && !RstSource->eof()) {
        const qv::Result<qv::Variant> cell = RstSource->valueOrError(ListConnField);
        if (!cell.ok())
            return;
        // The comparison is exact, letter case included: with "Blue" in the column, "blue" is
        // taken as new. The first matching row wins, and returning from here leaves the recordset
        // standing on it. Null names are passed over.
        if (!cell.value().isNull() && cell.value().displayText() == text) {
            QString id;
            // The id column is optional; without one a picked name is still reported as existing,
            // with an empty id.
            if (!IDField.isEmpty()) {
                const qv::Result<qv::Variant> idCell = RstSource->valueOrError(IDField);
                if (!idCell.ok())
                    return;
                id = idCell.value().displayText();
            }
            InputResult = GetInput_InputResult::Input_IsSelect;
            IDValue = id;
            accept();
            return;
        }
        (void)RstSource->moveNext();
    }
    // Reached when no row matched, which includes an empty recordset; the recordset then stands on
    // no matching row.
    InputResult = GetInput_InputResult::Input_IsNew;
    accept();
}

// accept(), reject() and Escape all pass through here. OK and Cancel have set SelectResult by
// then, so the value Input_CommandNothing left by load() marks the other ways of closing.
void FrmGetInputMessage::done(int result)
{
    // Closed neither by OK nor by Cancel: as a Cancel that accepted nothing.
    if (SelectResult == GetInput_SelectResult::Input_CommandNothing) {
        SelectResult = GetInput_SelectResult::Input_CommandCancel;
        InputResult = GetInput_InputResult::Input_IsNothing;
        m_inputName.clear();
    }
    QDialog::done(result);
}

} // namespace qv::appearance
