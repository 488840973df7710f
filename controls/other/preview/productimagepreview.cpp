// Pictures of the product image control and its picture-file list over a fixture product data source
// and a data server running on a fixture database: the list in its four views, then the control with
// a picture opened from the list (larger than the viewport, so with scroll bars).
// Usage: quorvel-productimagepreview <folder> [en|zh]
#include "frmlistview.h"
#include "productimage.h"

#include "clsrecordset.h"
#include "language.h"
#include "previewstart.h"
#include "propertybag.h"
#include "proxy/datacenter.h"
#include "runningdatahost.h"

#include "db/connection.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QStandardItemModel>

#include <cstdio>

namespace {

// The same key goes into the product row, the link rows and the recordset; if one differed, the
// control's query would find no picture.
const QString kProduct = QStringLiteral("5B0E61A2-0000-4000-8000-00000000C0DE");

// A product photograph stand-in: a chair on a floor under a window.
QByteArray productPicture(int w, int h, QColor seat)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(238, 232, 220));
    p.fillRect(QRect(0, h * 2 / 3, w, h / 3), QColor(170, 130, 90));
    p.fillRect(QRect(w / 8, h / 10, w / 4, h / 3), QColor(170, 210, 240));
    p.setPen(QPen(QColor(90, 60, 40), 6));
    p.drawLine(w / 2, h / 5, w / 2, h * 3 / 4);
    p.drawLine(w / 2, h * 3 / 4, w / 2, h * 9 / 10);
    p.drawLine(w * 3 / 4, h * 3 / 4, w * 3 / 4, h * 9 / 10);
    p.setBrush(seat);
    p.drawRoundedRect(QRect(w / 2, h * 2 / 3 - 10, w / 4, 24), 6, 6);
    p.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, so the returned array holds the encoded picture.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Stores one picture as two rows, the file itself and its link to the product. The link is tried
// only when the file went in, and false means that either insert failed. The link gives no
// F_SEQUENCENO, which ProductImage::ShowFirstPicture sorts by ahead of F_FILEID.
bool storeFile(qv::client::test::RunningDataHost& host, const QString& key, const QString& name, const QString& type,
               const QByteArray& data)
{
    auto c = host.fixture().connect();
    using qv::Variant;
    return c->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5)"),
                      {Variant::fromString(key), Variant::fromString(name), Variant::fromString(type),
                       Variant::fromLong(qint32(data.size())), Variant::fromBinary(data)})
               .ok()
           && c->execute(QStringLiteral("INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES (?1, ?2)"),
                         {Variant::fromString(kProduct), Variant::fromString(key)})
                  .ok();
}

} // namespace

int main(int argc, char** argv)
{
    const qv::controls::PreviewStart start = qv::controls::startPreview(argc, argv);
    // A nonzero code ends the run before any application object exists.
    if (start.exitCode != 0)
        return start.exitCode;
    const bool chinese = start.language == qv::text::Language::Chinese;
    QApplication app(argc, argv);
    const auto save = [&start](QWidget& w, const QString& word) {
        return qv::controls::savePreview(w, start, QStringLiteral("other"), word);
    };

    qv::client::test::RunningDataHost host;
    // The fixture speaks English; the pictures are in the language asked for.
    qv::text::setLanguageOverride(start.language);
    if (!host.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(host.problem()));
        return 1;
    }
    auto session = host.session();
    // Login answers 0 on success, so any other number stops the run.
    if (!session || session->Login() != 0) {
        std::fprintf(stderr, "cannot log in to the data server\n");
        return 1;
    }
    // The chain stops at the first insert that fails. The apostrophe in the third name needs no
    // escaping here, because storeFile binds its values as parameters.
    const bool stored = host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('%1', 'Oak chair')").arg(kProduct))
                        && storeFile(host, QStringLiteral("F-1"), chinese ? QStringLiteral("橡木椅正面") : QStringLiteral("Oak chair front"),
                                     QStringLiteral("jpg"), productPicture(420, 300, QColor(200, 60, 40)))
                        && storeFile(host, QStringLiteral("F-2"), chinese ? QStringLiteral("橡木椅侧面") : QStringLiteral("Oak chair side"),
                                     QStringLiteral("jpg"), productPicture(160, 120, QColor(60, 120, 200)))
                        && storeFile(host, QStringLiteral("F-3"), QStringLiteral("O'Brien"), QStringLiteral("jpg"),
                                     productPicture(200, 150, QColor(60, 160, 80)));
    if (!stored) {
        std::fprintf(stderr, "cannot store the fixture pictures\n");
        return 1;
    }

    qv::datasource::ClsRecordset products;
    products.Add(QStringLiteral("F_PRDID"));
    // One row is needed, since the control shows nothing while Rows() is below 1. Rows count from
    // 1, as the assignment below shows.
    products.setRows(1);
    {
        // The block ends the guard's life right after this one assignment.
        const qv::datasource::QuietAssignment quiet;
        products.Item(QStringLiteral("F_PRDID"))->SetValue(qv::Variant::fromString(kProduct), 1);
    }

    QWidget form;
    form.resize(300, 300);
    // Built after the language override, because the constructor reads its menu texts once. As a
    // later local than the form, the session and the recordset, the control is destroyed before
    // all three, so the form does not delete it a second time.
    qv::other::ProductImage control(&form);
    control.ReadProperties(qv::controls::PropertyBag());
    control.setCaption(chinese ? QStringLiteral("产品图片") : QStringLiteral("Product Image"));
    control.setGeometry(10, 10, 260, 260);
    control.setParentForm(&form);
    control.setMyDataCenter(session.get());
    control.setOtherRecordset(&products);
    form.show();
    // Setting the recordset only subscribes to it, so this call loads the first picture. It also
    // fills the current product id, without which Mnu_Display_Click returns without opening a
    // list.
    control.InitDisplay();

    control.Mnu_Display_Click();
    // Null when the click returned early or the window could not be loaded.
    qv::other::FrmListView* list = qv::other::FrmListView::current();
    if (!list) {
        std::fprintf(stderr, "the picture list did not open\n");
        return 1;
    }
    list->selectKeys({QStringLiteral("F-1")});
    const char* views[] = {"list-large", "list-small", "list-list", "list-details"};
    // The mode doubles as the index into views, so the names must stay in the order of modes 0 to
    // 3.
    for (qint32 mode = 0; mode < 4; ++mode) {
        list->setView(mode);
        if (!save(*list, QString::fromLatin1(views[mode])))
            return 1;
    }
    // Opens what selectKeys marked above, F-1 at 420 by 300 pixels, which is larger than the 260
    // by 260 control and so needs scroll bars.
    list->mnuOpen_Click();
    if (control.picture().isNull()) {
        std::fprintf(stderr, "the picture did not open\n");
        return 1;
    }
    // The list window was in front until now. Activation arrives as an event, so the loop runs
    // once before the focus is set and the picture taken.
    form.activateWindow();
    QApplication::processEvents();
    control.Pic_Product()->setFocus();
    const bool ok = save(control, QStringLiteral("productimage"));
    // Ends the subscription while both objects are still alive.
    control.setOtherRecordset(nullptr);
    return ok ? 0 : 1;
}
