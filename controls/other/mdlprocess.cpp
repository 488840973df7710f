// The error report, the picture-file picker and the folders of the library's module.
#include "mdlprocess.h"

#include "othertexts.h"

#include "docbundle/docbundlepaths.h"
#include "proxy/datacenter.h"

#include "messageboxport.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace qv::other::MdlProcess {
namespace {

// Not owned and not cleared when the session is destroyed, unlike the form below, so the caller
// must set it to null or to another session before that.
thread_local qv::proxy::DataCenter* t_dataCenter = nullptr;
thread_local QPointer<QWidget> t_parentForm;
thread_local FrmShowErr t_errorBox;
thread_local FrmShowInfor t_infoBox;
thread_local std::shared_ptr<PictureFileDialog> t_dialog;

// Adds description on a new line unless the box holds it already.
void appendDescription(QString& box, const QString& description)
{
    if (box != description)
        box += QStringLiteral("\r\n") + description;
}

// Marks a box visible for the time it is on the screen, also when the port's show unwinds.
template <class Box>
class ShownBox {
public:
    explicit ShownBox(Box& box) : m_box(box) { m_box.visible = true; }
    // Clears every field, not just visible, so errorBox and informationBox return texts only while
    // a box is on the screen.
    ~ShownBox() { m_box = Box(); }
    ShownBox(const ShownBox&) = delete;
    ShownBox& operator=(const ShownBox&) = delete;

private:
    Box& m_box;
};

void showInformation(const QString& title, const QString& description)
{
    // A nested report must leave before a ShownBox is made: a second one would clear the record on
    // its way out while the first box is still open.
    if (t_infoBox.visible) {
        t_infoBox.Caption = title;
        appendDescription(t_infoBox.Txt_ErrDescription, description);
        return;
    }
    QApplication::beep();
    t_infoBox.Caption = title;
    t_infoBox.Txt_ErrDescription = description;
    t_infoBox.CmdOk = otherText(600);
    // Made once the fields are filled and kept to the end of the function, so visible holds for
    // the whole of show.
    ShownBox shown(t_infoBox);
    qv::ui::MessageBoxRequest request;
    request.title = t_infoBox.Caption;
    request.text = t_infoBox.Txt_ErrDescription;
    request.icon = qv::ui::MessageIcon::Information;
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

void showError(const QString& title, const QString& titleLine, const QString& description)
{
    if (t_errorBox.visible) {
        t_errorBox.Caption = title;
        t_errorBox.Txt_Title = titleLine;
        appendDescription(t_errorBox.Txt_ErrDescription, description);
        return;
    }
    QApplication::beep();
    t_errorBox.Caption = title;
    t_errorBox.Txt_Title = titleLine;
    t_errorBox.Txt_ErrDescription = description;
    t_errorBox.CmdOk = otherText(600);
    ShownBox shown(t_errorBox);
    qv::ui::MessageBoxRequest request;
    request.title = t_errorBox.Caption;
    request.text = t_errorBox.Txt_Title + QStringLiteral("\r\n") + t_errorBox.Txt_ErrDescription;
    request.icon = qv::ui::MessageIcon::Critical;
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

class QtPictureFileDialog : public PictureFileDialog {
public:
    std::optional<QString> getOpenFileName(QWidget* parent, const QString& filter) override
    {
        const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
        // QFileDialog returns an empty string on cancel; it becomes none here, as the interface
        // promises.
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }
};

} // namespace

void setG_DataCenter(qv::proxy::DataCenter* session)
{
    t_dataCenter = session;
}

qv::proxy::DataCenter* g_DataCenter()
{
    return t_dataCenter;
}

void setG_ParentForm(QWidget* form)
{
    t_parentForm = form;
}

QWidget* g_ParentForm()
{
    return t_parentForm.data();
}

FrmShowErr errorBox()
{
    return t_errorBox;
}

FrmShowInfor informationBox()
{
    return t_infoBox;
}

// Chooses the box by Number alone. A component error arrives negative in the signed type:
// -2147221499 is turned back into 0x80040005 before displayNumber makes the text from it.
void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description)
{
    try {
        if (Number == 0) {
            if (!Description.isEmpty())
                showInformation(Title, Description);
            return;
        }
        showError(Title, otherText(1) + qv::ErrorInfo::displayNumber(quint32(Number)), Description);
    } catch (...) {
        // A reporter that fails must not take its caller down with it.
    }
}

// The server's error wins over runtimeError whenever its number is not 0. Without a session only
// runtimeError is left, and its default shows nothing.
void ShowDCenterError(const QString& Operation, const qv::ErrorInfo& runtimeError)
{
    qv::ErrorInfo server;
    if (t_dataCenter)
        server = t_dataCenter->ErrInfo().error();
    if (server.number != 0) {
        // A server failure is information for the user: its text, not its number.
        ShowErrMessage(Operation, 0, otherText(1) + server.description);
        return;
    }
    ShowErrMessage(Operation, qint32(runtimeError.number), runtimeError.description);
}

void setPictureFileDialog(std::shared_ptr<PictureFileDialog> dialog)
{
    t_dialog = std::move(dialog);
}

// Reads the parts in pairs of description and patterns: "Bitmaps|*.bmp;*.dib|Icons|*.ico" becomes
// "Bitmaps (*.bmp *.dib);;Icons (*.ico)".
QString qtFileFilter(const QString& systemFilter)
{
    const QStringList parts = systemFilter.split(u'|');
    QStringList filters;
    // The bound i + 1 drops a last description that has no patterns after it, such as the empty
    // part left by a closing bar.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // A filter ending in two bars leaves a pair of empty parts, which would otherwise show as
        // an entry " ()".
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString pictureFileFilter()
{
    // The first group of text 510 is "all pictures": it also takes every format this Qt build reads,
    // so a picture the product image can show is never hidden by the dialog.
    QStringList parts = otherText(510).split(u'|');
    // A text without a bar has no pattern part to widen and goes on unchanged.
    if (parts.size() >= 2) {
        QStringList patterns = parts.at(1).split(u';', Qt::SkipEmptyParts);
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
            // Ignoring case keeps a format out that the text already lists in capitals, such as
            // *.BMP beside *.bmp.
            if (!patterns.contains(pattern, Qt::CaseInsensitive))
                patterns.append(pattern);
        }
        // Put back in the system form, so that qtFileFilter does the whole conversion in one
        // place.
        parts[1] = patterns.join(u';');
    }
    return qtFileFilter(parts.join(u'|'));
}

qint16 PickPictureFile(QString& FileName, QWidget* parent)
{
    // Holds its own reference, so the dialog stays alive even if setPictureFileDialog replaces it
    // while it is open.
    std::shared_ptr<PictureFileDialog> dialog = t_dialog;
    if (!dialog)
        dialog = std::make_shared<QtPictureFileDialog>();
    const std::optional<QString> chosen = dialog->getOpenFileName(parent, pictureFileFilter());
    // An installed dialog may return an empty path instead of none; both count as cancelled, and
    // FileName is not touched.
    if (!chosen || chosen->isEmpty())
        return -1;
    FileName = *chosen;
    return 0;
}

QString SpecialFolderPath(qint32 FolderId)
{
    // Numbers in the gaps, such as 12 to 15 or 28, end here. A number inside the ranges without a
    // case below, such as 6, also gives an empty string, so the caller cannot tell the two apart.
    const bool known = (FolderId >= 0 && FolderId <= 11) || (FolderId >= 16 && FolderId <= 27)
                       || (FolderId >= 29 && FolderId <= 34);
    if (!known)
        return {};
    std::optional<QStandardPaths::StandardLocation> location;
    switch (FolderId) {
    case 0:
    case 16: location = QStandardPaths::DesktopLocation; break;
    case 5: location = QStandardPaths::DocumentsLocation; break;
    case 26: location = QStandardPaths::GenericDataLocation; break;
    case 32: location = QStandardPaths::GenericCacheLocation; break;
    default: break;
    }
    return location ? QStandardPaths::writableLocation(*location) : QString();
}

// The folder may end in a slash or not: "C:/tmp" and "C:/tmp/" lead to the same path. The name
// depends on nothing but the type, so two pictures of one type opened into the same folder share
// one file.
QString pictureFilePath(const QString& Folder, const QString& StoredType)
{
    QString folder = Folder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The type comes from stored data, so it is cleaned before it becomes part of a path;
    // otherwise separators in it could lead out of Folder.
    return folder + QStringLiteral("qvrPic.") + qv::docbundle::cleanFileNamePart(StoredType);
}

} // namespace qv::other::MdlProcess
