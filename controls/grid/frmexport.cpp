// The file is written under the name the user chose through Save As (completed with the format's
// extension); no value of the rows reaches the name or the program that opens it.
#include "frmexport.h"

#include "frmcolumndisplayed.h"
#include "griddialogsupport.h"
#include "gridtexts.h"
#include "mdlexport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace qv::grid {

namespace {

// Radio buttons with the same parent exclude each other, so the frame passed in also defines the
// group.
QRadioButton* option(QWidget* frame, int l, int t, int w, int h)
{
    auto* o = new QRadioButton(frame);
    placeTwips(o, l, t, w, h);
    return o;
}

// The desktop's fonts run wider than the ones the layout was drawn with: a caption that does not
// fit takes the free room up to limit (pixels in its frame) instead of being cut.
void widenToText(QAbstractButton* b, int limit)
{
    const int wanted = b->sizeHint().width();
    // A button at x 30 that is 100 wide, wants 180 and has a limit of 200 becomes 170 wide and
    // ends at the limit. A caption that fits leaves the size alone.
    if (wanted > b->width())
        b->resize(qMin(wanted, limit - b->x()), b->height());
}

} // namespace

// The window flags leave out the close button and keyPressEvent swallows Escape, so the user
// leaves through Command1 or Command2.
FrmExport::FrmExport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmExport"));
    setModal(true);
    sizeDialogTwips(this, 6540, 5655);
    Frm_Amount = new QGroupBox(this);
    placeTwips(Frm_Amount, 150, 150, 3015, 1290);
    Opt_Amount[0] = option(Frm_Amount, 375, 375, 2490, 240);
    Opt_Amount[1] = option(Frm_Amount, 375, 750, 2415, 240);
    Frm_Column = new QGroupBox(this);
    placeTwips(Frm_Column, 3300, 150, 3090, 1290);
    Opt_Column[0] = option(Frm_Column, 300, 375, 2040, 240);
    Opt_Column[1] = option(Frm_Column, 300, 750, 2040, 315);
    Cmd_Column = new QPushButton(Frm_Column);
    placeTwips(Cmd_Column, 1755, 675, 1140, 315);
    Frm_format = new QGroupBox(this);
    placeTwips(Frm_format, 150, 1575, 6240, 1515);
    Opt_format[0] = option(Frm_format, 450, 375, 2190, 315);
    Opt_format[1] = option(Frm_format, 450, 900, 2265, 315);
    Opt_format[2] = option(Frm_format, 2925, 375, 3090, 315);
    Opt_format[3] = option(Frm_format, 2925, 900, 1365, 315);
    Txt_format = new QLineEdit(QStringLiteral(","), Frm_format);
    placeTwips(Txt_format, 4500, 900, 1365, 315);
    // Matches the first format being the initial choice; the handler that keeps this box in step
    // is connected only after the defaults are set.
    Txt_format->setEnabled(false);
    setBoxBackground(Txt_format, 0x8000000Fu);
    Frm_file = new QGroupBox(this);
    placeTwips(Frm_file, 150, 3300, 6240, 1665);
    Lbl_file = new QLabel(Frm_file);
    placeTwips(Lbl_file, 225, 375, 240, 195);
    Txt_file = new QLabel(Frm_file);
    Txt_file->setWordWrap(true);
    placeTwips(Txt_file, 225, 675, 4290, 330);
    Cmd_File = new QPushButton(Frm_file);
    placeTwips(Cmd_File, 4800, 675, 1215, 315);
    Lbl_file->setBuddy(Cmd_File); // the label's access key reaches the only control that sets the name
    Chk_file = new QCheckBox(Frm_file);
    placeTwips(Chk_file, 225, 1125, 1890, 315);
    Command1 = new QPushButton(this);
    placeTwips(Command1, 4050, 5175, 1140, 315);
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    placeTwips(Command2, 5250, 5175, 1140, 315);
    Command2->setAutoDefault(false);
    for (QPushButton* b : {Cmd_Column, Cmd_File})
        b->setAutoDefault(false);
    Opt_Amount[1]->setChecked(true);
    Opt_Column[0]->setChecked(true);
    Opt_format[0]->setChecked(true);

    // A switch toggles two buttons and runs this twice. Each run reads the state of the last
    // option instead of the sender's, so the delimiter box ends up right whichever signal comes
    // first.
    for (QRadioButton* o : Opt_format)
        connect(o, &QRadioButton::toggled, this, [this] {
            const bool other = Opt_format[3]->isChecked();
            Txt_format->setEnabled(other);
            setBoxBackground(Txt_format, other ? 0x80000005u : 0x8000000Fu);
        });
    connect(Cmd_Column, &QPushButton::clicked, this, [this] { chooseColumns(); });
    connect(Cmd_File, &QPushButton::clicked, this, [this] { browse(); });
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the font and texts first, because the widening further down measures captions, and ends
// with a full column list.
void FrmExport::Form_Load()
{
    applyDialogFont(this, F_FontName, F_FontSize);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed name has no extension and stays in use unless browse replaces it.
    Txt_file->setText(documents + QStringLiteral("/OUTPUT"));
    setWindowTitle(gridText(300));
    Frm_Amount->setTitle(gridText(301));
    Opt_Amount[0]->setText(gridText(302));
    Opt_Amount[1]->setText(gridText(303));
    Frm_Column->setTitle(gridText(304));
    Opt_Column[0]->setText(gridText(305));
    Opt_Column[1]->setText(gridText(306));
    Frm_format->setTitle(gridText(307));
    for (int i = 0; i < 4; ++i)
        Opt_format[i]->setText(gridText(308 + i));
    Frm_file->setTitle(gridText(312));
    Lbl_file->setText(gridText(313));
    Lbl_file->adjustSize();
    Cmd_File->setText(gridText(314));
    Chk_file->setText(gridText(315));
    Command1->setText(gridText(316));
    Command2->setText(gridText(317));
    Cmd_Column->setText(gridText(318));
    for (QRadioButton* o : Opt_Amount)
        widenToText(o, Frm_Amount->width() - 4);
    widenToText(Opt_Column[0], Frm_Column->width() - 4);
    // The limit is the nearest neighbour to the right where there is one, otherwise the frame's
    // edge less 4 pixels, so a long caption does not cover another control.
    widenToText(Opt_Column[1], Cmd_Column->x());
    widenToText(Opt_format[0], Opt_format[2]->x());
    widenToText(Opt_format[1], Opt_format[3]->x());
    widenToText(Opt_format[2], Frm_format->width() - 4);
    widenToText(Opt_format[3], Txt_format->x());
    widenToText(Chk_file, Frm_file->width() - 4);
    // Choosing the second column option without opening the chooser therefore exports every column
    // listed here.
    fillExportFieldByOrder();
}

void FrmExport::keyPressEvent(QKeyEvent* event)
{
    // QDialog would treat Escape as a rejection; accepting the event stops it here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The index is used to pick the save filter and is cast to ExportFormat, so the order of the
// option buttons must agree with both.
int FrmExport::selectedFormat() const
{
    for (int i = 0; i < 4; ++i)
        if (Opt_format[i]->isChecked())
            return i;
    return 0;
}

// Every title by its place 1..N, hidden ones too; titles that share a place in collection order.
void FrmExport::fillExportFieldByOrder()
{
    ExportField.clear();
    if (FrmTitles == nullptr)
        return;
    const QList<std::shared_ptr<ClsGridTitle>> titles = FrmTitles->NewEnum();
    // With three titles at places 1, 2 and 2, all three names are added and place 3 adds none; a
    // title at 0 or 4 would not be listed.
    for (qint32 i = 1; i <= titles.size(); ++i)
        for (const auto& t : titles)
            if (t->Order == float(i))
                ExportField.append(t->Name);
}

void FrmExport::chooseColumns()
{
    // The option is set before the chooser opens and stays set if the user cancels.
    Opt_Column[1]->setChecked(true);
    FrmExportColumnDisplayed chooser(this);
    chooser.FrmTitles = FrmTitles;
    chooser.F_FontName = F_FontName;
    chooser.F_FontSize = F_FontSize;
    // The chooser writes straight into this list on OK; Cancel leaves the previous choice. Its
    // lists are filled from the titles' Visible, so an earlier export choice is not shown again.
    chooser.ExportField = &ExportField;
    chooser.Form_Load();
    runGridDialog(chooser);
}

// Turns the text for one format into Qt's filter syntax. The formats 0 to 3 use the texts 319 to
// 322, and the index is clamped so that a neighbouring text is never read as a filter.
QString FrmExport::saveFilter(int format)
{
    // "Description|pattern|..." pairs; Qt reads the patterns from the brackets of each description.
    const QStringList parts = gridText(319 + qBound(0, format, 3)).split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Takes two parts at a time; a last description without a pattern is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // Cuts the description at its first bracket so that the pattern appears once: "Text
        // (*.txt)" with "*.txt" becomes "Text (*.txt)", not a doubled bracket.
        const qsizetype open = description.indexOf(u'(');
        if (open >= 0)
            description.truncate(open);
        filters.append(description + u'(' + parts.at(i + 1) + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

void FrmExport::browse()
{
    QFileDialog saveAs(this);
    saveAs.setAcceptMode(QFileDialog::AcceptSave);
    saveAs.setFileMode(QFileDialog::AnyFile);
    // The filter is fixed when the dialog opens; a format chosen later does not alter a name
    // already picked.
    saveAs.setNameFilter(saveFilter(selectedFormat()));
    saveAs.selectFile(Txt_file->text());
    runGridDialog(saveAs);
    // Cancelling keeps the name shown before.
    if (saveAs.result() != QDialog::Accepted || saveAs.selectedFiles().isEmpty())
        return;
    Txt_file->setText(saveAs.selectedFiles().constFirst());
}

// Checks the input, fills the shared export state, then runs the export. The checks come first, so
// a refused input leaves that state untouched.
void FrmExport::ok()
{
    const QString title = gridText(300);
    // The box is enabled only for the last format, so its content does not matter for the others.
    // A lone space counts as blank.
    if (Txt_format->isEnabled() && Txt_format->text().trimmed().isEmpty()) {
        showModuleError(title, qv::ErrorInfo::make(kDialogInputError, gridText(323)));
        return;
    }
    if (Txt_file->text().trimmed().isEmpty()) {
        showModuleError(title, qv::ErrorInfo::make(kDialogInputError, gridText(324)));
        return;
    }
    // A reference to the shared state that ExportToFile works from; every setting has to be stored
    // before that call.
    ExportState& s = MdlExport::state();
    s.ExportFileName = Txt_file->text();
    s.ExportRecordset = FrmRecordset;
    s.ExportDelimiter = Txt_format->text();
    s.ExportFontName = F_FontName;
    s.ExportTitles = FrmTitles;
    s.ExportCaption = Grid_Caption;
    s.ExportAllRows = Opt_Amount[1]->isChecked();
    s.ExportDate = QDate();
    // Rebuilds the full list, because an earlier visit to the chooser may have shortened
    // ExportField.
    if (Opt_Column[0]->isChecked())
        fillExportFieldByOrder();
    s.ExportColumns = ExportField;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qv::Status written = MdlExport::ExportToFile(ExportFormat(selectedFormat()));
    // Restored before the result is examined, so an error message does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!written.ok()) {
        showModuleError(title, written.error());
        // A failed export leaves the dialog open with its settings, so the user can change them
        // and try again.
        return;
    }
    if (Chk_file->isChecked()) {
        // Hidden first so that this dialog does not stand in front of the opened file. The name is
        // read from the shared state, so a change the export made to it would be followed.
        hide();
        openGridFile(s.ExportFileName);
    }
    accept();
}

} // namespace qv::grid
