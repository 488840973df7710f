# Prints what python-docx reads from a .docx: its paragraphs (with whether each is a list item) and
# the cell texts of its tables, as JSON. Exit code 3 when python-docx is not installed.
import json
import sys

try:
    import docx
except ImportError:
    sys.exit(3)

document = docx.Document(sys.argv[1])
out = {
    "paragraphs": [
        {"text": p.text, "numbered": p._p.pPr is not None and p._p.pPr.numPr is not None}
        for p in document.paragraphs
    ],
    "tables": [[[cell.text for cell in row.cells] for row in table.rows] for table in document.tables],
}
print(json.dumps(out, ensure_ascii=False))
