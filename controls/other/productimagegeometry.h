// The places of the product image control's parts, as element state in twips, and the two routines
// that compute them: the layout on every resize of the control and the picture fitting on every
// resize of the viewport. The control holds one ProductImageGeometry and copies it onto its widgets
// after each run, so the rules can be checked without a screen.
//
// Both routines count spacing in multiples of the frame's line width B (pixels). The layout rounds
// the twips per pixel to whole numbers first; the fitting uses them as the screen gives them, so on
// a screen whose twips per pixel are no whole number the two can differ by a fraction of a pixel.
// Positions are doubles: a centred picture may sit on half a twip.
#pragma once

#include <QtGlobal>

namespace qv::other {

struct TwipsRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A scroll bar: its place and, in pixels, its range, page and position.
struct ScrollBarElement {
    TwipsRect Rect;
    bool Visible = true;
    qint32 Max = 32767;
    qint32 LargeChange = 1;
    qint32 Value = 0;

    friend bool operator==(const ScrollBarElement&, const ScrollBarElement&) = default;
};

struct ProductImageGeometry {
    qint16 BorderWidth = 2;      // Shp_Caption's line width in pixels
    TwipsRect Shp_Caption;       // the frame
    TwipsRect Lbl_CaptionSpace;  // the band above the caption
    TwipsRect Lbl_Caption;       // the caption label; its size comes from the caption fitting
    TwipsRect Cmd_Zoom;          // the zoom button; never resized
    TwipsRect Pic_Product;       // the viewport
    TwipsRect Img_Product;       // the picture: left and top in the viewport, its own size
    bool HasPicture = false;     // Img_Product holds an image
    ScrollBarElement HScroll1;   // Rect.Height is the bar's thickness
    ScrollBarElement VScroll1;   // Rect.Width is the bar's thickness

    // The designed places of a new control (3465 x 3705 twips).
    [[nodiscard]] static ProductImageGeometry designed();

    friend bool operator==(const ProductImageGeometry&, const ProductImageGeometry&) = default;
};

// The screen's twips per pixel (unrounded) and the control's size in twips.
struct ControlExtent {
    double tx = 15;
    double ty = 15;
    double W = 0;
    double H = 0;
};

// A whole number of pixels, a half to the even neighbour.
[[nodiscard]] qint32 roundHalfEven(double value);

// Moves the viewport; when its size changes, the picture fitting runs for the new size (as the
// viewport's resize does), at most a few levels deep since a nested run reproduces its caller's size.
void movePicProduct(ProductImageGeometry& g, const ControlExtent& e, const TwipsRect& to);

// One run of the picture fitting: nothing without a picture; else the bars are decided, and when
// the control has room the viewport, the bars and the picture are placed and the visible bars'
// ranges set (value 0).
void fitPicture(ProductImageGeometry& g, const ControlExtent& e);
// The fitting's steps after the picture test: what a newly loaded picture goes through.
void fitPictureSteps(ProductImageGeometry& g, const ControlExtent& e);

// One run of the layout: frame, caption band, caption, viewport and the visible bars (when there is
// room), zoom button.
void layoutControl(ProductImageGeometry& g, const ControlExtent& e);

// What showing a picture does to the places: the picture takes its size (twips) and is fitted, or,
// for an empty picture, is centred in the unchanged viewport with both bars hidden.
void showPicture(ProductImageGeometry& g, const ControlExtent& e, bool hasPicture, double widthTwips,
                 double heightTwips);

} // namespace qv::other
