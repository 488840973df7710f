# Reads a workbook the report book wrote and prints what a golden file compares: the facts as a
# spreadsheet reader sees them (openpyxl), then the sheet and style parts of the package as canonical
# XML (the parts with time stamps are left out).
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

path = sys.argv[1]
wb = openpyxl.load_workbook(path)
ws = wb.worksheets[0]
print("sheet", ws.title)
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type else None
            print("cell", c.coordinate, repr(c.value), "font", c.font.name, c.font.sz, "bold" if c.font.b else "",
                  "fill", c.fill.fill_type, fill, "align", c.alignment.horizontal, c.alignment.wrap_text)
for key in sorted(ws.column_dimensions):
    print("width", key, ws.column_dimensions[key].width)
for key in sorted(ws.row_dimensions):
    if ws.row_dimensions[key].height is not None:
        print("height", key, ws.row_dimensions[key].height)
print("merges", sorted(str(r) for r in ws.merged_cells.ranges))
print("rowbreaks", [b.id for b in ws.row_breaks.brk])
print("paper", ws.page_setup.paperSize, ws.page_setup.orientation)
print("footer", repr(ws.oddFooter.left.text), repr(ws.oddFooter.right.text))
with zipfile.ZipFile(path) as z:
    for part in ("xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml"):
        print("part", part)
        print(ET.canonicalize(z.read(part).decode("utf-8"), strip_text=True))
