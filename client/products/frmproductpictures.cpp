// The screen keeps no data of its own: the product and its position are the catalogue controller's,
// the pictures the file store's, read by the picture-file list each time it opens.
#include "frmproductpictures.h"

#include "clsproduct.h"
#include "productstexts.h"
#include "recordscreens.h"

#include "clssheetstitles.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "productimage.h"
#include "recordsheet.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "sheetlistener.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::products {

namespace {
// Puts a product's sheet above its image and keeps both on the recordset owned by the ClsProduct
// handed in. The constructor builds the two controls and registers each as a content control;
// loadStyleAndTitles() names them, and loadData() opens the recordset, applies the user's rights
// and starts the display. From then on m_bound lets commands through, and they go to whichever
// control is active. Sheet events travel through SheetEvents to the product, image commands
// through ImageContent to the image. unbindData() takes both controls off the recordset again.
const QString kFormName = QStringLiteral("FrmProductPictures");
const QString kSheet = QStringLiteral("Product");
// The product rights: module 13, our company's products (1); New 2, delete 4, change 5.
constexpr qint32 kProductModule = 13;

// The sheet on the upper third, the image below it (twips).
std::optional<records::recordscreens::SheetAbove> layoutOf(double w, double h, double x, double y,
                                                           const records::recordscreens::SheetReadBack& sheetReadBack)
{
    // Too small a window gets no layout at all: below this size the margins of 5 on each side
    // would leave hardly any room, or a negative width or height.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    records::recordscreens::SheetAbove l;
    // The 15 is three gaps of 5: above the sheet, between the two and below the image. With x = y
    // = 1 and h = 615 the sheet gets (615 - 15) / 3 = 200, from 5 to 205.
    l.sheet = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    // The sheet may settle on another height than asked, so the image is placed under the
    // rectangle read back. In the example, 200 read back gives top 210 and an image height of 615
    // - 210 - 5 = 400; 260 read back gives top 270 and 340.
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    const double top = placed.top() + placed.height() + 5 * y;
    // The floor of 50 keeps the image from shrinking to nothing or going negative under a tall
    // sheet; it then reaches past the bottom margin.
    l.lower = QRectF(5 * x, top, w - 10 * x, std::max(h - top - 5 * y, 50 * y));
    return l;
}
} // namespace

class FrmProductPictures::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmProductPictures& form) : m_form(form) {}
    // The product checks the typed text and answers through the references: Cancel, User, Frm and
    // Mode are its to fill. Without a product they stay as the sheet passed them.
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (m_form.m_product)
            m_form.m_product->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_product)
            m_form.m_product->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_sheet); }
    // The whole record is saved before the focus leaves the sheet; a pop-up of its own fields is no
    // leaving.
    void ExitFocus(bool& Cancel) override
    {
        // With a pop-up open the && stops before Save(), so Cancel is false and nothing is saved.
        // Otherwise the result of Save() becomes Cancel, and true holds the focus in the sheet.
        Cancel = screens::MdlProcessForm::PopFrms().isEmpty() && m_form.m_sheet->Save();
    }

private:
    FrmProductPictures& m_form;
};

// The image as one of the screen's content controls: nothing of its own to save; "Print" is its
// word, and the Records menu's and toolbar's Add New Record and Delete Record open the product's
// picture list, where pictures are added and removed, as its pop-up menu does.
class FrmProductPictures::ImageContent : public controls::ContentControl {
public:
    explicit ImageContent(other::ProductImage& image) : m_image(image) {}
    bool Save() override { return false; }
    // The two list words are available only while the image is unlocked and has a current product;
    // any other word is answered by the image itself.
    controls::ControlStatus GetControlStatus(const QString& word) override
    {
        if (isListWord(word))
            return !m_image.Locked() && !m_image.CurrentProductID().isEmpty() ? controls::ControlStatus::U_Yes
                                                                              : controls::ControlStatus::U_No;
        return m_image.GetControlStatus(word);
    }
    bool ControlCommand(const QString& word) override
    {
        if (!isListWord(word))
            return m_image.ControlCommand(word);
        // The status is asked again here, so a list word that arrives while the image is locked or
        // without a product opens nothing. Both words open the same list; neither adds or deletes
        // anything by itself.
        if (GetControlStatus(word) == controls::ControlStatus::U_Yes)
            m_image.Mnu_Display_Click();
        return false;
    }
    QString controlTypeName() const override { return QStringLiteral("ProductImage"); }

private:
    static bool isListWord(const QString& word)
    {
        return word == QLatin1String("Add New Record") || word == QLatin1String("Delete Record");
    }
    other::ProductImage& m_image;
};

void FrmProductPictures::registerScreen(ClsProduct* product)
{
    if (!product) {
        screens::ScreenRegistry::instance().remove(kFormName);
        return;
    }
    // The factory keeps the bare pointer and makes a new screen on each call, so
    // registerScreen(nullptr) has to run before the product is destroyed.
    screens::ScreenRegistry::instance().add(kFormName, [product] { return std::make_unique<FrmProductPictures>(product); });
}

// m_sheetEvents is made in the initializer list because the body hands it to the sheet as a
// listener. A sheet that can't be created leaves m_sheet null; construction goes on with the image
// alone and loadStyleAndTitles() reports it.
FrmProductPictures::FrmProductPictures(ClsProduct* product, QWidget* parent)
    : screens::ChildForm(kFormName, parent), m_product(product), m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kFormName);
    // At 15 twips to the pixel this is 676 by 467 pixels.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.") + kSheet, this));
    if (m_sheet) {
        m_sheet->setObjectName(kSheet + u'1');
        m_sheet->setStyle(qint32(controls::SheetStyle::CaptionTabAndButtons));
        m_sheet->setCaption(kSheet);
        m_sheet->addListener(m_sheetEvents.get());
        // The sheet is both the widget and its own content control. The image needs the
        // ImageContent adapter for the second part.
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    }
    m_image = new other::ProductImage(this);
    m_image->setObjectName(QStringLiteral("ProductImage1"));
    m_image->InitProperties();
    m_image->setParentForm(this);
    m_imageContent = std::make_unique<ImageContent>(*m_image);
    addContentControl(QStringLiteral("ProductImage1"), m_image, m_imageContent.get());
    layoutControls();
}

FrmProductPictures::~FrmProductPictures()
{
    // Called here because the base destructor can no longer reach this override. The controls
    // still exist at this point, as Qt deletes child widgets later, in the QWidget destructor.
    unbindData();
}

void FrmProductPictures::layoutControls()
{
    records::recordscreens::placeSheetAbove(*this, m_sheet, *m_image, &layoutOf);
}

void FrmProductPictures::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmProductPictures::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    // Ends the load early when the constructor got no sheet; the lines below and loadData() use
    // m_sheet unchecked.
    if (!m_sheet)
        return qv::ErrorInfo{0, formName(), kSheet};
    (void)Style::SetScreenStyle(m_sheet, Style::RecordSheet);
    // The image's caption (and its picture list's title) in the user's language.
    m_image->setCaption(ProductsTexts::text(ProductsTexts::PicturesCaption));
    if (m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), kSheet))
        return qv::ErrorInfo::make(qv::err::ItemNotFound, kSheet, formName());
    return {};
}

qv::Status FrmProductPictures::loadData()
{
    // Without a product the open is not tried, and the same error is returned as for a failed
    // open, which is any result but 0.
    if (!m_product || m_product->MyOpenRecordset(0) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    m_sheet->setSheetRecordset(&m_product->ProductsRecordset);
    // One right covers both New and Copy, since a copy is a new product too.
    const bool create = popups::havePermission(kProductModule, 1, 2);
    m_sheet->setEditAddNew(create);
    m_sheet->setEditCopy(create);
    m_sheet->setEditDelete(popups::havePermission(kProductModule, 1, 4));
    // Without the right to change products the picture list only shows and opens.
    m_image->setLocked(!popups::havePermission(kProductModule, 1, 5));
    m_image->setMyDataCenter(screens::MdlProcessForm::dataCenter());
    m_image->setOtherRecordset(&m_product->ProductsRecordset);
    // Set before the displays start, because GetControlStatus() answers 0 to every command until
    // it is true, and the sheet may report status changes while it fills.
    m_bound = true;
    m_sheet->InitDisplay();
    (void)m_image->InitDisplay();
    return {};
}

// May run more than once, on unloading and again from the destructor, and after a load that
// stopped halfway: it only sets null pointers and clears the flag.
void FrmProductPictures::unbindData()
{
    if (m_image) {
        m_image->setOtherRecordset(nullptr);
        m_image->setMyDataCenter(nullptr);
    }
    if (m_sheet)
        m_sheet->setSheetRecordset(nullptr);
    m_bound = false;
}

void FrmProductPictures::exitRecordsets()
{
    // The recordset belongs to the product, so leaving it is the product's call; unbindData() only
    // detaches the controls.
    if (m_product)
        m_product->MyExitRecordset();
}

// Returns 0 while nothing is bound or no control is active. The sheet's answer is weighed together
// with its recordset by decide(); the image's is reduced to 1 for U_Yes and 0 for anything else.
int FrmProductPictures::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!m_bound || !active || !active->control)
        return 0;
    if (active->widget == m_sheet)
        return records::recordscreens::decide(m_sheet->GetControlStatus(command), command, m_sheet->SheetRecordset(), false);
    return active->control->GetControlStatus(command) == controls::ControlStatus::U_Yes ? 1 : 0;
}

// Chooses the target as GetControlStatus() does, so a command is carried out by the control that
// was asked about it. Unbound or without an active control, it is dropped.
void FrmProductPictures::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!m_bound || !active)
        return;
    if (active->widget == m_sheet)
        records::recordscreens::carryOut(active, m_sheet->SheetRecordset(), command);
    else if (active->control)
        (void)active->control->ControlCommand(command);
}

} // namespace qv::products
