#!/usr/bin/env python3
"""Writes the shipped quote, contract and agreement templates (book file format, A4 portrait,
one 53 x 15 page) in English and Chinese from the window texts 2601-2616 and the labels below.

Run from this folder after changing a label or the page design: python3 maketemplates.py
The files it writes are committed; the build copies them to the program's data folder."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
STRINGS = os.path.join(HERE, "..", "strings")

# Labels the string table does not carry: (English, Chinese).
EXTRA = {
    "contract": ("Contract #", "合同号"),
    "agreement": ("Agreement #", "协议号"),
    "account": ("Account", "客户"),
    "pricelist": ("Price List", "价格表"),
    "request": ("Service Request", "服务请求"),
    "asset": ("Asset", "资产"),
    "assetno": ("Asset No.", "资产编号"),
    "serial": ("Serial No.", "序列号"),
    "owner": ("Owner No.", "所有者编号"),
    "product": ("Product", "产品"),
    "productno": ("Product No.", "产品编号"),
    "quantity": ("Quantity", "数量"),
    "price": ("Net Price ", "单价 "),
    "respondmode": ("Response Mode", "响应方式"),
    "respondtime": ("Response Time", "响应时间"),
    "start": ("Start", "开始"),
    "end": ("End", "结束"),
    "type": ("Type", "类型"),
    "issuer": ("Issued by", "出具单位"),
}


def texts(language):
    table = {}
    with open(os.path.join(STRINGS, "ReportWindows.%s.txt" % language), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\d+)\t(.*)$", line.rstrip("\n"))
            if m:
                table[int(m.group(1))] = m.group(2)
    return table


def q(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


STYLES = """style title font "MS Sans Serif" size 14 bold align left valign center
style label font "MS Sans Serif" size 8 bold align left valign center
style value font "MS Sans Serif" size 9 align left valign center border bottom thin 0x808080
style heading font "MS Sans Serif" size 8 bold align center valign center fill 1 0xE0E0E0 0xE0E0E0 border all thin 0x000000 wrap
style line font "MS Sans Serif" size 9 align left valign center border all thin 0x000000
style number font "MS Sans Serif" size 9 align right valign center border all thin 0x000000
style total font "MS Sans Serif" size 9 bold align right valign center border all thin 0x000000
style totallabel font "MS Sans Serif" size 9 bold align left valign center border all thin 0x000000
style company font "MS Sans Serif" size 9 align left valign top wrap border top medium 0x000000
"""

# Columns of a page: widths in 1/256 of a character, 76 characters in all (the 570-pixel display page).
WIDTHS = [256, 1536, 1536, 1536, 768, 2048, 1536, 2048, 1280, 1536, 256, 2048, 256, 2560, 256]
# The line columns (first, last) of a line row, from column 2 to 15.
LINE_SPANS = [(2, 3), (4, 5), (6, 9), (10, 11), (12, 13), (14, 15)]


def page(out, title_label, head, heading_row, first_line, first_total, headings):
    """head: (row, label column, label, value column) cells; values span to column 7 or 15."""
    out.append("sheet %s" % q("Template"))
    out.append("rows 53")
    out.append("columns 15")
    out.append("standard-height 270")
    for c, w in enumerate(WIDTHS, start=1):
        out.append("width %d %d" % (c, w))
    out.append("height 1 150")
    out.append("height 2 480")
    out.append("height %d 480" % heading_row)
    out.append("height 49-51 300")
    out.append("cell 2 2 %s title" % q(title_label))
    out.append("merge 2 2 2 15")
    for row, label_col, label, value_col in head:
        if label:
            out.append("cell %d %d %s label" % (row, label_col, q(label)))
            out.append("merge %d %d %d %d" % (row, label_col, row, label_col + 1))
        last = 7 if value_col < 8 else 15
        out.append("format %d %d %d %d value" % (row, value_col, row, last))
        out.append("merge %d %d %d %d" % (row, value_col, row, last))
    for (first, last), text in zip(LINE_SPANS, headings):
        out.append("cell %d %d %s heading" % (heading_row, first, q(text)))
        out.append("format %d %d %d %d heading" % (heading_row, first, heading_row, last))
        out.append("merge %d %d %d %d" % (heading_row, first, heading_row, last))
    for row in range(first_line, first_total):
        for i, (first, last) in enumerate(LINE_SPANS):
            style = "number" if i >= 3 else "line"
            out.append("format %d %d %d %d %s" % (row, first, row, last, style))
            out.append("merge %d %d %d %d" % (row, first, row, last))
    for row in range(first_total, first_total + 3):
        out.append("format %d 4 %d 11 totallabel" % (row, row))
        out.append("merge %d 4 %d 11" % (row, row))
        out.append("format %d 12 %d 15 total" % (row, row))
        out.append("merge %d 12 %d 15" % (row, row))
    out.append("format 49 2 51 15 company")
    out.append("merge 49 2 51 15")
    out.append("page paper 9 orientation portrait margins 720 720 720 720 header \"\" footer \"\"")
    out.append("zoom 100")


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for language, index, folder in (("en", 0, "en"), ("zh", 1, "zh")):
        t = texts(language)
        x = {k: v[index] for k, v in EXTRA.items()}
        line_headings = [t[2615], x["productno"], x["product"], x["quantity"], x["price"], t[2616] + " "]
        for kind, number_label in (("Quote", t[2601]), ("Contract", x["contract"])):
            date_label = t[2607] if kind == "Quote" else t[2607]
            validity = t[2608] if kind == "Quote" else x["pricelist"]
            for asset in (False, True):
                head = [(4, 2, x["account"], 4), (4, 8, t[2602], 10), (6, 2, t[2604], 4), (6, 8, t[2603], 10)]
                if asset:
                    head += [(8, 2, x["request"], 4), (8, 8, x["asset"], 10), (9, 2, x["assetno"], 4),
                             (9, 8, x["serial"], 10), (10, 8, x["owner"], 10)]
                else:
                    head += [(8, 2, t[2605], 4), (8, 8, t[2606], 10)]
                head += [(11, 2, date_label, 4), (11, 8, t[2611], 10), (12, 2, validity, 4), (12, 8, t[2612], 10),
                         (13, 2, t[2609], 4), (13, 8, t[2613], 10), (14, 2, t[2610], 4), (14, 8, t[2614], 10)]
                name = kind + ("Asset" if asset else "") + ".vts"
                out = ["QVBOOK 1", "# The %s template%s: head rows 2 to 14, line headings in row 16, 27 lines in"
                       % (kind.lower(), " of the asset layout" if asset else ""),
                       "# rows 18 to 44, totals in rows 45 to 47, the issuing company in row 49.", STYLES.rstrip()]
                page(out, number_label, head, 16, 18, 45, line_headings)
                write(os.path.join(HERE, folder, kind, name), out)
        head = [(4, 2, x["account"], 4), (4, 8, t[2602], 10), (6, 2, t[2604], 4), (6, 8, t[2603], 10),
                (8, 2, x["respondmode"], 4), (8, 8, x["start"], 10), (9, 2, x["respondtime"], 4),
                (9, 8, x["end"], 10), (10, 2, t[2609], 4), (10, 8, x["type"], 10), (11, 2, t[2610], 4),
                (11, 8, t[2614], 10)]
        asset_headings = [t[2615], x["assetno"], x["asset"], x["quantity"], x["price"], t[2616] + " "]
        out = ["QVBOOK 1", "# The agreement template: head rows 2 to 11, line headings in row 13, 27 lines in",
               "# rows 15 to 41, totals in rows 42 to 44, the issuing company in row 49.", STYLES.rstrip()]
        page(out, x["agreement"], head, 13, 15, 42, asset_headings)
        write(os.path.join(HERE, folder, "Agreement.vts"), out)


if __name__ == "__main__":
    main()
