#include "productimagegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::other {
namespace {

// Nested fittings reproduce their caller's size, so one level is all a run needs; the bound only
// keeps a rounding surprise from recursing.
constexpr int kMaxFitDepth = 4;
thread_local int t_fitDepth = 0;

qint32 clampedPixels(double value)
{
    const double r = std::nearbyint(value);
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= 0)
        return 0;
    return qint32(r);
}

// The bars against the viewport as it now is: VScroll1 at its right edge over its height, HScroll1
// at its bottom edge over its width (its thickness unchanged).
void placeVScroll(ProductImageGeometry& g)
{
    const TwipsRect& p = g.Pic_Product;
    g.VScroll1.Rect = {p.Left + p.Width, p.Top, g.VScroll1.Rect.Width, p.Height};
}

void placeHScroll(ProductImageGeometry& g)
{
    const TwipsRect& p = g.Pic_Product;
    g.HScroll1.Rect = {p.Left, p.Top + p.Height, p.Width, g.HScroll1.Rect.Height};
}

// The viewport's size for the bars shown: the content area less the thickness of each bar.
TwipsRect viewportFor(const ProductImageGeometry& g, const ControlExtent& e, double tx, double ty, bool v, bool h)
{
    const qint32 b = g.BorderWidth;
    const double c = g.Lbl_Caption.Top + g.Lbl_Caption.Height;
    TwipsRect r;
    r.Left = 3 * b * tx;
    r.Top = c + 2 * b * ty;
    r.Width = e.W - 6 * b * tx - (v ? g.VScroll1.Rect.Width : 0);
    r.Height = e.H - (c + 5 * b * ty) - (h ? g.HScroll1.Rect.Height : 0);
    return r;
}

bool hasRoom(const ProductImageGeometry& g, const ControlExtent& e, double tx, double ty)
{
    const qint32 b = g.BorderWidth;
    const double c = g.Lbl_Caption.Top + g.Lbl_Caption.Height;
    return e.W > 6 * b * tx + g.VScroll1.Rect.Width && e.H > c + 5 * b * ty + g.HScroll1.Rect.Height;
}

} // namespace

ProductImageGeometry ProductImageGeometry::designed()
{
    ProductImageGeometry g;
    g.Shp_Caption = {0, 0, 1935, 2760};
    g.Lbl_CaptionSpace = {0, 0, 1515, 240};
    g.Lbl_Caption = {0, 75, 1515, 315};
    g.Cmd_Zoom = {3015, 45, 350, 350};
    g.Pic_Product = {180, 495, 2895, 2580};
    g.Img_Product = {225, 180, 2310, 1950};
    g.HScroll1.Rect = {180, 3060, 2895, 240};
    g.VScroll1.Rect = {3060, 495, 240, 2625};
    return g;
}

qint32 roundHalfEven(double value)
{
    return qint32(std::nearbyint(value));
}

void movePicProduct(ProductImageGeometry& g, const ControlExtent& e, const TwipsRect& to)
{
    const bool resized = to.Width != g.Pic_Product.Width || to.Height != g.Pic_Product.Height;
    g.Pic_Product = to;
    if (resized && t_fitDepth < kMaxFitDepth) {
        ++t_fitDepth;
        fitPicture(g, e);
        --t_fitDepth;
    }
}

void fitPicture(ProductImageGeometry& g, const ControlExtent& e)
{
    if (!g.HasPicture)
        return;
    fitPictureSteps(g, e);
}

void fitPictureSteps(ProductImageGeometry& g, const ControlExtent& e)
{
    const double tx = e.tx;
    const double ty = e.ty;
    const qint32 b = g.BorderWidth;
    const double c = g.Lbl_Caption.Top + g.Lbl_Caption.Height;
    const double aw = e.W - 6 * b * tx;
    const double ah = e.H - (c + 5 * b * ty);
    const double iw = g.Img_Product.Width;
    const double ih = g.Img_Product.Height;
    const double vw = g.VScroll1.Rect.Width;
    const double hh = g.HScroll1.Rect.Height;

    // Strictly greater: a picture exactly as wide as the room needs no bar.
    if (iw > aw && ih > ah) {
        g.VScroll1.Visible = true;
        g.HScroll1.Visible = true;
    } else if (iw > aw) {
        g.VScroll1.Visible = ih > ah - hh;
        g.HScroll1.Visible = true;
    } else if (ih > ah) {
        g.VScroll1.Visible = true;
        g.HScroll1.Visible = iw > aw - vw;
    } else {
        g.VScroll1.Visible = false;
        g.HScroll1.Visible = false;
    }

    // Too small for the margins, the caption and both bars: only the visibility changes.
    if (!hasRoom(g, e, tx, ty))
        return;

    const bool v = g.VScroll1.Visible;
    const bool h = g.HScroll1.Visible;
    movePicProduct(g, e, viewportFor(g, e, tx, ty, v, h));
    const TwipsRect p = g.Pic_Product;
    if (v)
        placeVScroll(g);
    if (h)
        placeHScroll(g);
    // Centred (by halves of a twip) along an axis without a bar, at the edge along one with a bar.
    g.Img_Product.Left = h ? 0 : (p.Width - iw) / 2;
    g.Img_Product.Top = v ? 0 : (p.Height - ih) / 2;

    if (h) {
        g.HScroll1.Max = clampedPixels((iw - p.Width) / tx);
        g.HScroll1.LargeChange = std::max<qint32>(1, clampedPixels(p.Width / tx));
    }
    if (v) {
        g.VScroll1.Max = clampedPixels((ih - p.Height) / ty);
        g.VScroll1.LargeChange = std::max<qint32>(1, clampedPixels(p.Height / ty));
    }
    if (v)
        g.VScroll1.Value = 0;
    if (h)
        g.HScroll1.Value = 0;
}

void layoutControl(ProductImageGeometry& g, const ControlExtent& e)
{
    const double tx = roundHalfEven(e.tx);
    const double ty = roundHalfEven(e.ty);
    const qint32 b = g.BorderWidth;
    const double halfX = b * tx / 2;
    const double halfY = b * ty / 2;
    g.Shp_Caption = {halfX, halfY, e.W - halfX, e.H - halfY};
    g.Lbl_CaptionSpace = {0, 0, g.Lbl_Caption.Width, 3 * b * ty};
    g.Lbl_Caption.Left = 0;
    g.Lbl_Caption.Top = 3 * b * ty;

    if (hasRoom(g, e, tx, ty)) {
        const bool v = g.VScroll1.Visible;
        const bool h = g.HScroll1.Visible;
        // The fitting may run inside this move and decide the bars anew; the bars visible before
        // are placed against the viewport as it leaves it, which is where the fitting put them.
        movePicProduct(g, e, viewportFor(g, e, tx, ty, v, h));
        if (v)
            placeVScroll(g);
        if (h)
            placeHScroll(g);
    }

    g.Cmd_Zoom.Left = e.W - g.Cmd_Zoom.Width - 3 * b * tx;
    g.Cmd_Zoom.Top = 3 * b * ty;
}

void showPicture(ProductImageGeometry& g, const ControlExtent& e, bool hasPicture, double widthTwips,
                 double heightTwips)
{
    g.HasPicture = hasPicture;
    g.Img_Product.Width = hasPicture ? widthTwips : 0;
    g.Img_Product.Height = hasPicture ? heightTwips : 0;
    if (hasPicture) {
        fitPictureSteps(g, e);
        return;
    }
    // The viewport keeps its place; the room of the hidden bars stays empty until the next layout.
    g.Img_Product.Left = (g.Pic_Product.Width - g.Img_Product.Width) / 2;
    g.Img_Product.Top = (g.Pic_Product.Height - g.Img_Product.Height) / 2;
    g.HScroll1.Visible = false;
    g.VScroll1.Visible = false;
}

} // namespace qv::other
