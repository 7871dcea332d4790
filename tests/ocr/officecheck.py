#!/usr/bin/env python3
# Reads a DOCX or XLS document the way another program would and prints what it holds as JSON:
# DOCX: the paragraphs' texts (line breaks as "\n") and the number of page breaks; XLS: the
# sheets with their names and rows of cell texts.
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def docx(path):
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            raise SystemExit("corrupt zip member")
        names = archive.namelist()
        for needed in ("[Content_Types].xml", "_rels/.rels", "word/document.xml"):
            if needed not in names:
                raise SystemExit("missing part " + needed)
        types = ET.fromstring(archive.read("[Content_Types].xml"))
        ET.fromstring(archive.read("_rels/.rels"))
        root = ET.fromstring(archive.read("word/document.xml"))
    overrides = [o.get("PartName") for o in types]
    paragraphs = []
    page_breaks = 0
    for p in root.iter(W + "p"):
        text = ""
        for node in p.iter():
            if node.tag == W + "t":
                text += node.text or ""
            elif node.tag == W + "br":
                if node.get(W + "type") == "page":
                    page_breaks += 1
                else:
                    text += "\n"
        paragraphs.append(text)
    return {"names": names, "overrides": overrides, "paragraphs": paragraphs, "pageBreaks": page_breaks}


def xls(path):
    import xlrd
    book = xlrd.open_workbook(path, ragged_rows=True)
    sheets = []
    for sheet in book.sheets():
        rows = [[sheet.cell_value(r, c) for c in range(sheet.row_len(r))] for r in range(sheet.nrows)]
        sheets.append({"name": sheet.name, "rows": rows})
    return {"sheets": sheets}


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    print(json.dumps(docx(path) if kind == "docx" else xls(path)))
