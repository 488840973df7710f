// The product image control: the layout and the picture fitting with their worked figures, showing
// and clearing a picture, the data-source binding (InitDisplay), focus colours, stored properties,
// the screen protocol, the zoom button, the scroll bars, copying, printing and the pop-up menu.
#include "productimage.h"

#include "clsrecordset.h"
#include "mdlprocess.h"
#include "propertybag.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace qv::other {
namespace {

using qv::datasource::ClsRecordset;
using qv::datasource::Enum_EditStatus;

// Read as twips per pixel across and down, then width and height in twips. At 15 twips to the
// pixel, 3465 x 3705 is the 231 x 247 pixels that the control fixture sets, so the figures of both
// groups of tests agree.
constexpr ControlExtent kDesigned{15, 15, 3465, 3705};

// The designed parts after one layout of the designed size: the caption ends at 405.
ProductImageGeometry laidOut(bool bars)
{
    // The bars are switched before the layout because the layout reads their visibility: with both
    // shown the viewport is 3045 x 2910, with neither it is 3285 x 3150. Switching them afterwards
    // would leave the viewport sized for the designed state.
    ProductImageGeometry g = ProductImageGeometry::designed();
    g.HScroll1.Visible = bars;
    g.VScroll1.Visible = bars;
    layoutControl(g, kDesigned);
    return g;
}

// Collects the message boxes raised while it lives, so that a test can check what was reported
// without a dialog to answer. The port is declared before the scope because the scope's
// initialiser uses it.
struct Recorder {
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scope{port};

    // Titles in the order the boxes were raised. The control titles a box with the name of the
    // operation that failed, so a comparison of the whole list also shows that nothing else was
    // reported.
    QStringList titles() const
    {
        QStringList out;
        for (const auto& r : port->records())
            out << r.request.title;
        return out;
    }
};

// A plain picture of a given pixel size. The tests look at its size and at whether it is there,
// not at its colours; at 15 twips to the pixel, 400 x 80 becomes 6000 x 1200 twips.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    return image;
}

// ---- geometry -------------------------------------------------------------------------------------

TEST(ProductImageGeometryTest, LayoutPlacesFrameCaptionViewportBarsAndZoomButton)
{
    // With both bars, the width is 3465 less 90 on either side less 240 for the bar, which is
    // 3045. The height is 3705 less the caption's end at 405, less 60 above and 90 below, less
    // 240, which is 2910. The bars then start where the viewport ends, at 90 + 3045 = 3135 and 465
    // + 2910 = 3375.
    ProductImageGeometry g = laidOut(true);
    EXPECT_EQ(g.Shp_Caption, (TwipsRect{15, 15, 3450, 3690}));
    EXPECT_EQ(g.Lbl_CaptionSpace, (TwipsRect{0, 0, 1515, 90}));
    EXPECT_EQ(g.Lbl_Caption, (TwipsRect{0, 90, 1515, 315}));
    EXPECT_EQ(g.Pic_Product, (TwipsRect{90, 465, 3045, 2910})) << "both bars";
    EXPECT_EQ(g.VScroll1.Rect, (TwipsRect{3135, 465, 240, 2910}));
    EXPECT_EQ(g.HScroll1.Rect, (TwipsRect{90, 3375, 3045, 240}));
    EXPECT_EQ(g.Cmd_Zoom, (TwipsRect{3025, 90, 350, 350}));

    g = laidOut(false);
    EXPECT_EQ(g.Pic_Product, (TwipsRect{90, 465, 3285, 3150})) << "no bar";
    EXPECT_EQ(g.HScroll1.Rect, ProductImageGeometry::designed().HScroll1.Rect) << "a hidden bar is not moved";

    // A height change alone leaves the zoom button; too small a control keeps viewport and bars.
    ProductImageGeometry taller = g;
    // Only the height differs here, from 3705 to 5000. The button hangs on the right edge, at 3465
    // - 350 - 90 = 3025, so its place depends on the width and not on the height.
    layoutControl(taller, {15, 15, 3465, 5000});
    EXPECT_EQ(taller.Cmd_Zoom, g.Cmd_Zoom);
    // Two margins of six pixels and one bar thickness, 180 + 240 = 420 twips. The bar counts
    // although both bars are hidden in this state, and a width of exactly 420 already means no
    // room, so the limit itself belongs to the refused side.
    const double exactWidth = 6 * 2 * 15 + 240;
    ProductImageGeometry narrow = g;
    layoutControl(narrow, {15, 15, exactWidth, 3705});
    EXPECT_EQ(narrow.Pic_Product, g.Pic_Product) << "no room: the viewport stays";
    EXPECT_EQ(narrow.Shp_Caption, (TwipsRect{15, 15, exactWidth - 15, 3690})) << "the frame follows";
    EXPECT_EQ(narrow.Cmd_Zoom.Left, exactWidth - 350 - 90) << "the zoom button follows";

    // The layout rounds twips per pixel; the fitting would not.
    ProductImageGeometry odd = ProductImageGeometry::designed();
    // 14.6 twips per pixel counts as 15, which puts the caption's top at 90; six times the
    // unrounded figure would be 87.6.
    layoutControl(odd, {14.6, 14.6, 3465, 3705});
    EXPECT_EQ(odd.Lbl_Caption.Top, 90);
}

TEST(ProductImageGeometryTest, FittingTheWorkedExampleShowsOnlyTheHorizontalBar)
{
    // The fitting starts with both bars shown, so it has to take the vertical one away and not
    // merely leave it hidden.
    ProductImageGeometry g = laidOut(true);
    g.HasPicture = true;
    g.Img_Product.Width = 4000;
    g.Img_Product.Height = 2000;
    // 4000 is wider than 3285, so the horizontal bar appears and takes 240 of the height, leaving
    // 2910. 2000 still fits in that, so there is no vertical bar and the picture is centred at
    // (2910 - 2000) / 2 = 455. The bar's range is the overhang in pixels, (4000 - 3285) / 15 =
    // 47.67, and its large change is the viewport's width, 3285 / 15 = 219.
    fitPicture(g, kDesigned);
    EXPECT_TRUE(g.HScroll1.Visible);
    EXPECT_FALSE(g.VScroll1.Visible);
    EXPECT_EQ(g.Pic_Product, (TwipsRect{90, 465, 3285, 2910}));
    EXPECT_EQ(g.HScroll1.Rect, (TwipsRect{90, 3375, 3285, 240}));
    EXPECT_EQ(g.Img_Product.Left, 0);
    EXPECT_EQ(g.Img_Product.Top, 455);
    EXPECT_EQ(g.HScroll1.Max, 48) << "47.67 rounded";
    EXPECT_EQ(g.HScroll1.LargeChange, 219);
    EXPECT_EQ(g.HScroll1.Value, 0);

    // A run nested in its own move, or a layout afterwards, reproduces the same places.
    ProductImageGeometry again = g;
    // Fitting and layout must agree on the same places for the same size and bars. If they
    // differed, the viewport would jump whenever a resize followed the showing of a picture.
    fitPicture(again, kDesigned);
    layoutControl(again, kDesigned);
    EXPECT_EQ(again, g);
}

// Walks the limits of the bar decision. A picture exactly as large as the room needs no bar, and
// one bar can call for the other because it takes 240 twips from the other direction: 3286 x 2910
// needs the horizontal bar only, while at 3286 x 2911 the height no longer fits in 3150 - 240 =
// 2910 and both appear.
TEST(ProductImageGeometryTest, FittingDecidesTheBarsStrictly)
{
    struct Case {
        const char* name;
        double iw, ih;
        bool v, h;
    };
    // AW 3285, AH 3150, bars 240 thick.
    const Case cases[] = {
        {"exactly the room", 3285, 3150, false, false},
        {"small, centred", 100, 100, false, false},
        {"wider only", 3286, 2910, false, true},
        {"wider and taller than the room less the bar", 3286, 2911, true, true},
        {"taller only", 3045, 3151, true, false},
        {"taller and wider than the room less the bar", 3046, 3151, true, true},
        {"larger both ways", 5000, 5000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh layout with both bars shown, so no case inherits the bars
        // or the viewport of the one before.
        ProductImageGeometry g = laidOut(true);
        g.HasPicture = true;
        g.Img_Product.Width = c.iw;
        g.Img_Product.Height = c.ih;
        fitPicture(g, kDesigned);
        EXPECT_EQ(g.VScroll1.Visible, c.v);
        EXPECT_EQ(g.HScroll1.Visible, c.h);
        const TwipsRect& p = g.Pic_Product;
        EXPECT_EQ(p.Width, 3285 - (c.v ? 240 : 0));
        EXPECT_EQ(p.Height, 3150 - (c.h ? 240 : 0));
        // A direction with a bar starts at its edge, a direction without one is centred in what is
        // left of the viewport. The 100 x 100 picture lands at (3285 - 100) / 2 = 1592.5, a half
        // twip that is kept and not rounded.
        EXPECT_EQ(g.Img_Product.Left, c.h ? 0 : (p.Width - c.iw) / 2);
        EXPECT_EQ(g.Img_Product.Top, c.v ? 0 : (p.Height - c.ih) / 2);
        if (c.v) {
            EXPECT_EQ(g.VScroll1.Rect, (TwipsRect{p.Left + p.Width, p.Top, 240, p.Height}));
        }
        if (c.h) {
            EXPECT_EQ(g.HScroll1.Rect, (TwipsRect{p.Left, p.Top + p.Height, p.Width, 240}));
        }
    }
}

TEST(ProductImageGeometryTest, ShowingAndClearingAPicture)
{
    ProductImageGeometry g = laidOut(true);
    // Both bars go, the viewport grows to the full 3285 x 3150, and the picture is centred at
    // (3285 - 2000) / 2 = 642.5 and (3150 - 1500) / 2 = 825.
    showPicture(g, kDesigned, true, 2000, 1500);
    EXPECT_FALSE(g.HScroll1.Visible);
    EXPECT_FALSE(g.VScroll1.Visible);
    EXPECT_EQ(g.Pic_Product, (TwipsRect{90, 465, 3285, 3150}));
    EXPECT_EQ(g.Img_Product.Left, 642.5);
    EXPECT_EQ(g.Img_Product.Top, 825);

    // A large picture, then an empty one: the viewport stays as the large one left it.
    showPicture(g, kDesigned, true, 6000, 6000);
    ASSERT_TRUE(g.HScroll1.Visible && g.VScroll1.Visible);
    const TwipsRect viewport = g.Pic_Product;
    // An empty picture has no size, so centring it puts its corner at the middle of the viewport
    // that the 6000 x 6000 picture left: 3045 / 2 = 1522.5 and 2910 / 2 = 1455.
    showPicture(g, kDesigned, false, 0, 0);
    EXPECT_FALSE(g.HasPicture);
    EXPECT_FALSE(g.HScroll1.Visible);
    EXPECT_FALSE(g.VScroll1.Visible);
    EXPECT_EQ(g.Pic_Product, viewport) << "the viewport does not grow into the bars' room";
    EXPECT_EQ(g.Img_Product.Left, viewport.Width / 2);
    EXPECT_EQ(g.Img_Product.Top, viewport.Height / 2);

    // Without a picture a fitting changes nothing; with one but no room only the bars change.
    ProductImageGeometry none = g;
    fitPicture(none, {15, 15, 9000, 9000});
    EXPECT_EQ(none, g);
    ProductImageGeometry cramped = laidOut(false);
    const ProductImageGeometry before = cramped;
    // 420 is the width at which there is no room. The decision about the bars is still taken and
    // both become visible, but the viewport and the horizontal bar keep the places they had
    // before.
    showPicture(cramped, {15, 15, 420, 3705}, true, 6000, 6000);
    EXPECT_TRUE(cramped.HScroll1.Visible && cramped.VScroll1.Visible);
    EXPECT_EQ(cramped.Pic_Product, before.Pic_Product);
    EXPECT_EQ(cramped.HScroll1.Rect, before.HScroll1.Rect);
}

// ---- the control ----------------------------------------------------------------------------------

class ProductImageTest : public ::testing::Test {
protected:
    // Reading an empty bag gives the control its default properties before it is shown. The status
    // signal is connected last, after the events of showing and sizing have been handled, so the
    // event list starts empty in the tests.
    void SetUp() override
    {
        control = new ProductImage(&host);
        control->ReadProperties(qv::controls::PropertyBag());
        host.resize(400, 400);
        host.show();
        control->setGeometry(0, 0, 231, 247); // 3465 x 3705 twips
        QApplication::processEvents();
        QObject::connect(control, &ProductImage::ProductImageStatusChange, [this] { events << "status"; });
    }

    // The host goes first: its control may still report while it is destroyed.
    Recorder recorder;
    QStringList events;
    QWidget host;
    ProductImage* control = nullptr;
};

TEST_F(ProductImageTest, APictureIsFittedWithScrollBarsThatMoveItInPixels)
{
    ASSERT_EQ(control->extent().tx, 15) << "the figures assume 96 dpi";
    // The caption's height depends on the font of the machine, so the expected places are worked
    // out from where the caption really ends and not from the designed 405.
    const double c = control->geometryState().Lbl_Caption.Top + control->geometryState().Lbl_Caption.Height;
    control->LoadImage(picture(400, 80)); // 6000 twips wide, shorter than the viewport
    // The reference is kept and read again after the bar has been moved and after further pictures
    // have been loaded. It must show the control's live state; a snapshot would fail the later
    // checks.
    const ProductImageGeometry& g = control->geometryState();
    EXPECT_EQ(events, QStringList{"status"});
    EXPECT_TRUE(control->Mnu_CopyasBitmap()->isEnabled());
    EXPECT_TRUE(control->HScroll1()->isVisibleTo(control));
    EXPECT_FALSE(control->VScroll1()->isVisibleTo(control));
    // Top is the caption's end plus 60. The height loses 150 for the gaps above and below and 240
    // for the horizontal bar. In pixels this gives a left of 90 / 15 = 6, a top four pixels under
    // the caption and a width of 219.
    EXPECT_EQ(g.Pic_Product, (TwipsRect{90, c + 60, 3285, 3705 - c - 150 - 240}));
    EXPECT_EQ(control->Pic_Product()->geometry(), QRect(6, int(c / 15) + 4, 219, int((3705 - c - 390) / 15)));
    EXPECT_EQ(control->HScroll1()->maximum(), (6000 - 3285) / 15);
    EXPECT_EQ(control->HScroll1()->pageStep(), 219);
    EXPECT_EQ(control->HScroll1()->value(), 0);

    // At its maximum the bar brings the picture's right edge to the viewport's right edge.
    control->HScroll1()->setValue(control->HScroll1()->maximum());
    // The maximum is 2715 / 15 = 181, so the picture moves left by 181 * 15 = 2715 twips, and 6000
    // - 2715 = 3285 is exactly the viewport's width.
    EXPECT_EQ(g.Img_Product.Left, -181.0 * 15);
    EXPECT_EQ(g.Img_Product.Left + g.Img_Product.Width, g.Pic_Product.Width);

    // A new picture starts unscrolled; an empty one hides the bars and disables Copy.
    control->LoadImage(picture(400, 80));
    EXPECT_EQ(control->HScroll1()->value(), 0);
    EXPECT_EQ(g.Img_Product.Left, 0);
    events.clear();
    control->LoadImage(QImage());
    EXPECT_EQ(events, QStringList{"status"});
    EXPECT_FALSE(control->Mnu_CopyasBitmap()->isEnabled());
    EXPECT_FALSE(control->HScroll1()->isVisibleTo(control));
    EXPECT_FALSE(control->VScroll1()->isVisibleTo(control));
}

// Checks when the binding clears the picture. A move to a row with the same product keeps it;
// another product, a Null key, query mode, the nothing state or an empty recordset clears it and
// reports one status change. The product id changes only when a row supplies a new key.
TEST_F(ProductImageTest, InitDisplayFollowsTheCurrentProduct)
{
    ClsRecordset rs;
    rs.Add(QStringLiteral("F_PRDID"));
    rs.setRows(4);
    {
        // The four keys are filled in under a quiet assignment and before the recordset is bound.
        // SetValue takes a row number that counts from one, hence r + 1.
        const qv::datasource::QuietAssignment quiet;
        const Variant keys[] = {Variant::fromString("P1"), Variant::fromString("P1"), Variant::null(),
                                Variant::fromString("P2")};
        for (int r = 0; r < 4; ++r)
            rs.Item(QStringLiteral("F_PRDID"))->SetValue(keys[r], r + 1);
    }
    EXPECT_FALSE(control->InitDisplay()) << "no data source: nothing";
    EXPECT_TRUE(events.isEmpty());
    control->setOtherRecordset(&rs);

    struct Step {
        const char* name;
        std::function<void()> act;
        bool cleared;
        const char* product;
    };
    // The order matters, because each step is judged against the product the earlier ones left.
    // Row 2 makes P1 current, row 1 then holds the same product, and the Null key in row 3 clears
    // the picture but leaves P1 remembered.
    const Step steps[] = {
        {"first product", [&] { rs.setAbsolutePosition(2); }, true, "P1"},
        {"same product", [&] { rs.setAbsolutePosition(1); }, false, "P1"},
        {"Null key", [&] { rs.setAbsolutePosition(3); }, true, "P1"},
        {"another product", [&] { rs.setAbsolutePosition(4); }, true, "P2"},
        {"query mode", [&] { rs.setEditStatus(Enum_EditStatus::E_Query); control->InitDisplay(); }, true, "P2"},
        {"nothing state", [&] { rs.setEditStatus(Enum_EditStatus::E_Nothing); control->InitDisplay(); }, true, "P2"},
        {"no rows",
         [&] {
             // The edit status goes back to the default first, so that the missing rows are the
             // reason for the clearing and not the state of the step before.
             rs.setEditStatus(Enum_EditStatus::E_Default);
             rs.setRows(0);
             control->InitDisplay();
         },
         true, "P2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Every step starts with a picture in place and an empty event list; otherwise a step that
        // clears nothing could not be told from one that clears an already empty control.
        control->LoadImage(picture(20, 20));
        events.clear();
        s.act();
        EXPECT_EQ(control->picture().isNull(), s.cleared);
        EXPECT_EQ(events, s.cleared ? QStringList{"status"} : QStringList{});
        EXPECT_EQ(control->CurrentProductID(), QString::fromLatin1(s.product));
    }
    EXPECT_TRUE(recorder.port->records().isEmpty());

    // A data source without the key field: the failure is reported under InitDisplay.
    ClsRecordset other;
    other.Add(QStringLiteral("F_OTHER"));
    other.setRows(1);
    control->setOtherRecordset(&other);
    // Emptied after the binding, so that the title found below comes from the explicit call. That
    // call reports the failure through the message box and still answers false.
    recorder.port->clear();
    EXPECT_FALSE(control->InitDisplay());
    EXPECT_TRUE(recorder.titles().contains(QStringLiteral("InitDisplay")));
    // The recordsets are locals and are destroyed before the fixture's control, so the control has
    // to let go of them here.
    control->setOtherRecordset(nullptr);
}

TEST_F(ProductImageTest, FocusColoursTheCaptionAndACancelledLeaveKeepsIt)
{
    auto* other = new QLineEdit(&host);
    other->setGeometry(250, 10, 100, 24);
    other->show();
    bool cancel = false;
    QObject::connect(control, &ProductImage::EnterFocus, [&] { events << "enter"; });
    QObject::connect(control, &ProductImage::ExitFocus, [&](bool& c) {
        events << "exit";
        c = cancel;
    });
    // Qt delivers focus changes only in an active window, so the test stops here when the window
    // cannot be activated. The line edit then takes the focus, which gives a known start with the
    // control unfocused.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    other->setFocus();
    QApplication::processEvents();
    events.clear();

    control->setColor_Caption(0x00112233);
    EXPECT_EQ(control->captionBackColor(), 0x8000000Au) << "shown only with the focus";
    control->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), control->Pic_Product());
    // The entering is announced before the status change. The focus lands on the viewport inside
    // the control, and both the caption and the frame take the caption colour.
    EXPECT_EQ(events, (QStringList{"enter", "status"}));
    EXPECT_EQ(control->captionBackColor(), 0x00112233u);
    EXPECT_EQ(control->frameBorderColor(), 0x00112233u);

    events.clear();
    // The handler sets its reference argument, and the control reads it after the signal returns.
    // A refused leave announces the exit but neither a status change nor a new entering, and the
    // colours stay.
    cancel = true;
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, QStringList{"exit"});
    EXPECT_TRUE(control->HasFocus());
    EXPECT_EQ(control->captionBackColor(), 0x00112233u);

    events.clear();
    cancel = false;
    // This also shows that the refused leave took the focus back from the line edit: setFocus() on
    // a widget that already has the focus would send nothing, and no second exit would be seen.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"exit", "status"}));
    EXPECT_FALSE(control->HasFocus());
    EXPECT_EQ(control->captionBackColor(), 0x8000000Au);
    EXPECT_EQ(control->frameBorderColor(), 0x8000000Au);
}

TEST_F(ProductImageTest, StoredPropertiesDefaultsRoundTripAndChangeNotices)
{
    EXPECT_EQ(control->Caption(), QStringLiteral("Product Image"));
    EXPECT_EQ(control->CaptionFont(), host.font()) << "the host's ambient font";
    EXPECT_EQ(control->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(control->FontSize(), 9.0f);
    EXPECT_EQ(control->Color_Caption(), 12277026u);
    EXPECT_EQ(control->Color_Background(), 16777215u);
    EXPECT_EQ(control->Color_PopFormBackground(), 12632256u);

    QStringList notices;
    QObject::connect(control, &ProductImage::propertyChanged, [&](const QString& n) { notices << n; });
    // Giving the control its form is not a property change; the list of notices below starts with
    // Locked.
    control->setParentForm(&host);
    control->setLocked(true);
    control->setFontName(QStringLiteral("Arial"));
    control->setFontSize(11.5f);
    control->setCaption(QStringLiteral("Pictures"));
    control->setColor_Background(0x00EEDDCC);
    control->setColor_PopFormBackground(0x00123456);
    EXPECT_EQ(notices, (QStringList{"Locked", "FontName", "FontSize", "Caption", "Color_Background",
                                    "Color_PopFormBackground"}));

    qv::controls::PropertyBag bag;
    control->WriteProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"FontName", "FontSize", "Caption", "Color_Background", "Color_PopFormBackground"}))
        << "defaults are not stored; the order is the save order";
    // The second control reads what the first one wrote. A property missing from the bag takes its
    // default, which is why Locked is false here although it was set on the first.
    ProductImage copy(&host);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Caption(), QStringLiteral("Pictures"));
    EXPECT_EQ(copy.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(copy.FontSize(), 11.5f);
    EXPECT_EQ(copy.Color_Background(), 0x00EEDDCCu);
    EXPECT_EQ(copy.Color_PopFormBackground(), 0x00123456u);
    EXPECT_FALSE(copy.Locked()) << "Locked is not stored";

    // An empty caption is as wide as six spaces; a caption font alone does not re-fit it.
    const QFontMetrics metrics(copy.CaptionFont());
    copy.setCaption(QString());
    EXPECT_EQ(copy.geometryState().Lbl_Caption.Width, metrics.horizontalAdvance(QStringLiteral("      ")) * 15.0);
    const double width = copy.geometryState().Lbl_Caption.Width;
    // The caption is measured when its text is set. Code that changes the font and wants a fitting
    // width has to set the caption again.
    QFont big = copy.CaptionFont();
    big.setPointSizeF(30);
    copy.setCaptionFont(big);
    EXPECT_EQ(copy.geometryState().Lbl_Caption.Width, width);

    // A colour that names nothing is reported and not applied.
    recorder.port->clear();
    control->setColor_Background(0x7F000000u);
    EXPECT_EQ(recorder.titles(), QStringList{"Setup_Color"});
}

TEST_F(ProductImageTest, ScreenProtocolZoomCopyAndPrint)
{
    struct StatusCase {
        const char* word;
        qv::controls::ControlStatus status;
    };
    // The word is compared with its case: Print is supported, print is not.
    for (const StatusCase& c : {StatusCase{"Print", qv::controls::ControlStatus::U_Yes},
                                StatusCase{"print", qv::controls::ControlStatus::U_Err},
                                StatusCase{"Copy", qv::controls::ControlStatus::U_Err},
                                StatusCase{"", qv::controls::ControlStatus::U_Err}})
        EXPECT_EQ(control->GetControlStatus(QString::fromLatin1(c.word)), c.status) << c.word;

    // For the commands and for printOn, true means failure. Printing without a picture counts as
    // success and shows nothing, while an unknown command, here an empty one, answers true and
    // raises a message.
    EXPECT_FALSE(control->ControlCommand(QStringLiteral("Print"))) << "no picture: nothing printed";
    EXPECT_TRUE(recorder.port->records().isEmpty());
    EXPECT_TRUE(control->ControlCommand(QString()));
    ASSERT_EQ(recorder.port->records().size(), 1);
    EXPECT_EQ(recorder.port->records().at(0).request.title, QStringLiteral("ControlCommand"));
    EXPECT_EQ(recorder.port->records().at(0).request.text, QStringLiteral("不支持方法！"));

    QList<qint32> modes;
    // The signal passes the mode by reference, but the control toggles from its own tag. Although
    // the first handler call leaves 7 behind, the second click still reports Zoomin and brings the
    // tag back to 0.
    QObject::connect(control, &ProductImage::Zoom, [&](qint32& mode) {
        modes << mode;
        mode = 7; // ignored
    });
    control->Cmd_Zoom()->click();
    EXPECT_EQ(control->zoomTag(), QStringLiteral("1"));
    control->Cmd_Zoom()->click();
    EXPECT_EQ(modes, (QList<qint32>{ZoomOut, Zoomin}));
    EXPECT_EQ(control->zoomTag(), QStringLiteral("0"));

    control->LoadImage(picture(30, 20));
    control->Mnu_CopyasBitmap()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(30, 20));

    // The box from the unknown command is still recorded, so the list is emptied before the
    // printing is judged by its titles.
    recorder.port->clear();
    QTemporaryDir dir;
    QPrinter good;
    good.setOutputFormat(QPrinter::PdfFormat);
    good.setOutputFileName(dir.filePath(QStringLiteral("picture.pdf")));
    EXPECT_FALSE(control->printOn(good));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("picture.pdf"))).size(), 0);
    QPrinter bad;
    bad.setOutputFormat(QPrinter::PdfFormat);
    // The folders in this path do not exist, so the PDF file cannot be opened and the printing
    // fails. The title is compared exactly as the control spells it.
    bad.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/picture.pdf")));
    EXPECT_TRUE(control->printOn(bad));
    EXPECT_EQ(recorder.titles(), QStringList{"PorductImagePrint"});
}

TEST_F(ProductImageTest, RightClickPopsUpTheMenuAndDisplayIsRefusedSilentlyWithoutAProduct)
{
    const auto rightClick = [](QWidget* w, QPoint at) {
        // Sends a whole click, press and release, straight to the given widget. The position is in
        // that widget's own pixels, so the same point means different places on the viewport and
        // on the control.
        QTest::mousePress(w, Qt::RightButton, {}, at);
        QTest::mouseRelease(w, Qt::RightButton, {}, at);
        QApplication::processEvents();
    };
    rightClick(control->Pic_Product(), QPoint(10, 10));
    EXPECT_TRUE(control->mnu_Main()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), control->Pic_Product()) << "the control takes the focus first";
    EXPECT_TRUE(control->Mnu_Display()->isEnabled());
    EXPECT_FALSE(control->Mnu_CopyasBitmap()->isEnabled()) << "no picture";
    control->mnu_Main()->hide();

    // Two pixels down is 30 twips, above the caption's top at 90, so no menu appears. Three pixels
    // below that top is inside the caption label, where the menu does appear.
    rightClick(control, QPoint(2, 2)); // the band above the caption
    EXPECT_FALSE(control->mnu_Main()->isVisible());
    const double captionTop = control->geometryState().Lbl_Caption.Top;
    rightClick(control, QPoint(3, int(captionTop / 15) + 3)); // the caption label
    EXPECT_TRUE(control->mnu_Main()->isVisible());
    control->mnu_Main()->hide();

    // No data source, query mode, no rows, no product seen: Display does nothing and says nothing.
    ClsRecordset rs;
    rs.Add(QStringLiteral("F_PRDID"));
    // The form is set first, so that a missing form cannot be the reason for the refusals that
    // follow.
    control->setParentForm(&host);
    control->Mnu_Display()->trigger();
    control->setOtherRecordset(&rs);
    control->Mnu_Display()->trigger();
    rs.setRows(1);
    control->Mnu_Display()->trigger();
    EXPECT_TRUE(control->CurrentProductID().isEmpty());
    rs.setEditStatus(Enum_EditStatus::E_Query);
    control->Mnu_Display()->trigger();
    EXPECT_TRUE(recorder.port->records().isEmpty());
    // A silent refusal must not leave a window behind either, so the top-level windows are
    // searched by object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("frmListView"));
    control->setOtherRecordset(nullptr);
}

TEST_F(ProductImageTest, EnableParentFormNeedsAForm)
{
    // Without a form the call answers with an error result and raises no exception. With one, the
    // argument becomes the form's enabled state.
    EXPECT_EQ(control->EnableParentForm(false).error().number, 91u);
    QWidget form;
    control->setParentForm(&form);
    ASSERT_TRUE(control->EnableParentForm(false).ok());
    EXPECT_FALSE(form.isEnabled());
    ASSERT_TRUE(control->EnableParentForm(true).ok());
    EXPECT_TRUE(form.isEnabled());
}

} // namespace
} // namespace qv::other
