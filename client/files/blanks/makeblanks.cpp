// Writes the three empty documents the client bundles for its new Word, Excel and PowerPoint
// documents: blank.docx (one empty paragraph), blank.xlsx (one empty sheet) and blank.pptx (one
// slide on a title layout), the smallest packages word processors, spreadsheets and presentation
// programs open as their own new files. The build runs it; the client carries the results.
//
//   quorvel-makeblanks <output folder>
#include "docxpackage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

using qv::docx::DocxPackage;

// The XML declaration has to be the very first thing in a part, so the bodies handed to xml()
// carry none of their own.
const QByteArray kXml = QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");

// Makes one part's bytes: the declaration, a line break, then body up to its terminating zero. The
// body must be a single root element in UTF-8, the encoding the declaration names.
QByteArray xml(const char* body)
{
    return kXml + '\n' + body;
}

// A reader gets from the package root to word/document.xml through _rels/.rels, and from there to
// the styles through the document's own relationships. Renaming a part therefore means changing
// three places together: its setPart name, its Override and the Target that points at it.
DocxPackage wordDocument()
{
    DocxPackage p;
    // An Override goes by the part's absolute name, with a leading slash that the setPart names do
    // not have; any other part gets the type of its extension. Without its Override,
    // word/document.xml would count as plain application/xml and not as the main document.
    p.setPart(QStringLiteral("[Content_Types].xml"), xml(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
</Types>)"));
    // Targets in this part are resolved from the package root, so the folder is written out:
    // word/document.xml.
    p.setPart(QStringLiteral("_rels/.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>)"));
    // The relationships of a part lie in a _rels folder beside it, under its name with .rels
    // added. Targets start from the part's folder, so styles.xml here means word/styles.xml. The
    // document never mentions rId1: the styles are found by the relationship's type.
    p.setPart(QStringLiteral("word/_rels/document.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)"));
    // Page measures are twentieths of a point: 11906 by 16838 is 595.3 by 841.9 points, which is
    // A4. The margins are 1440 (1 inch) above and below and 1800 (1.25 inches) at the sides,
    // leaving 11906 - 3600 = 8306 for the text. The section properties must stay the last child of
    // the body, after any paragraph added.
    p.setPart(QStringLiteral("word/document.xml"), xml(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr></w:body>
</w:document>)"));
    // Font sizes here are half-points, so 21 is 10.5 points. The empty paragraph names no style
    // and so takes Normal, the one marked as the default for paragraphs.
    p.setPart(QStringLiteral("word/styles.xml"), xml(R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="21"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>
</w:styles>)"));
    return p;
}

// Works as wordDocument() does, with one more step: the workbook lists its sheets by relationship
// id, and the relationships turn the id into a part.
DocxPackage workbook()
{
    DocxPackage p;
    p.setPart(QStringLiteral("[Content_Types].xml"), xml(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>)"));
    p.setPart(QStringLiteral("_rels/.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)"));
    // rId1 must match the r:id of the sheet in xl/workbook.xml, or the sheet's name leads to no
    // content. rId2 is not named there; the styles are found by type.
    p.setPart(QStringLiteral("xl/_rels/workbook.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)"));
    // A workbook must list at least one sheet. The name is what the user sees on the tab, while
    // r:id picks the part.
    p.setPart(QStringLiteral("xl/workbook.xml"), xml(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>
</workbook>)"));
    // The sheetData element is required even when the sheet has no rows.
    p.setPart(QStringLiteral("xl/worksheets/sheet1.xml"), xml(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData/>
</worksheet>)"));
    // The entries refer to each other by position from 0: a cell without a style takes cellXfs 0,
    // which points to cellStyleXfs 0 and to font, fill and border 0, here Calibri 11 with no fill
    // and no lines. Each count must match its list. Spreadsheet programs keep the first two fills
    // for none and gray125, so a fill of one's own belongs at index 2 or later.
    p.setPart(QStringLiteral("xl/styles.xml"), xml(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>)"));
    return p;
}

// Twelve colours, the two theme fonts and three entries of each format list: what a presentation's
// master needs of its theme.
const char kTheme[] = R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Blank">
<a:themeElements>
<a:clrScheme name="Blank"><a:dk1><a:srgbClr val="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1><a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2><a:accent1><a:srgbClr val="4F81BD"/></a:accent1><a:accent2><a:srgbClr val="C0504D"/></a:accent2><a:accent3><a:srgbClr val="9BBB59"/></a:accent3><a:accent4><a:srgbClr val="8064A2"/></a:accent4><a:accent5><a:srgbClr val="4BACC6"/></a:accent5><a:accent6><a:srgbClr val="F79646"/></a:accent6><a:hlink><a:srgbClr val="0000FF"/></a:hlink><a:folHlink><a:srgbClr val="800080"/></a:folHlink></a:clrScheme>
<a:fontScheme name="Blank"><a:majorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont><a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme>
<a:fmtScheme name="Blank">
<a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="25400"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>
<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>
<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:bgFillStyleLst>
</a:fmtScheme>
</a:themeElements>
</a:theme>)";

// The shape tree every slide, layout and master starts with.
#define QV_EMPTY_TREE                                                                                                    \
    R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"                     \
    R"(<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>)"

// A macro and not a constant, because it is joined to the raw strings around it at compile time,
// which works only between literals. The first two pieces end in a space to keep the attributes
// apart; the last does not, so an attribute that follows must bring its own, as type does in the
// layout.
#define QV_PML_NAMESPACES                                                                                                \
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"                                               \
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"                                 \
    R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")"

// The parts form a chain: the slide names its layout, the layout its master and the master its
// theme. The master also lists the layout, so those two point at each other and have to be changed
// together.
DocxPackage presentation()
{
    DocxPackage p;
    p.setPart(QStringLiteral("[Content_Types].xml"), xml(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>
<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"/>
<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"/>
<Override PartName="/ppt/slides/slide1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/>
<Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>
</Types>)"));
    p.setPart(QStringLiteral("_rels/.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="ppt/presentation.xml"/>
</Relationships>)"));
    // rId1 and rId2 are used by the master and slide lists of ppt/presentation.xml and must agree
    // with them; the theme's rId3 is found by type alone.
    p.setPart(QStringLiteral("ppt/_rels/presentation.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster" Target="slideMasters/slideMaster1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide" Target="slides/slide1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>
</Relationships>)"));
    // Sizes are in EMU, 914,400 to the inch: 9144000 by 6858000 is 10 by 7.5 inches, a ratio of
    // 4:3, and the notes page is the same turned upright. Slide ids start at 256 and stay below
    // 2147483648, where the ids of masters and layouts begin. The order of the child elements is
    // fixed by the schema.
    p.setPart(QStringLiteral("ppt/presentation.xml"), xml(R"(<p:presentation )" QV_PML_NAMESPACES R"(>
<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>
<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst>
<p:sldSz cx="9144000" cy="6858000" type="screen4x3"/>
<p:notesSz cx="6858000" cy="9144000"/>
</p:presentation>)"));
    // kTheme has no declaration of its own, so it goes through xml() like the other bodies. The
    // presentation and the master both point at this one part.
    p.setPart(QStringLiteral("ppt/theme/theme1.xml"), xml(kTheme));
    // Targets start from ppt/slideMasters, hence the step up: ../theme/theme1.xml is
    // ppt/theme/theme1.xml.
    p.setPart(QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="../theme/theme1.xml"/>
</Relationships>)"));
    // Background index 1001 is the first entry of the theme's bgFillStyleLst, a solid fill in the
    // placeholder colour phClr. The colour given is bg1, which clrMap turns into lt1, FFFFFF in
    // the theme, so the slides are white. QV_EMPTY_TREE leaves p:spTree open, so the end tag is
    // written here and shapes would go before it. The layout's id, 2147483649, must differ from
    // the master's, since both share one range.
    p.setPart(QStringLiteral("ppt/slideMasters/slideMaster1.xml"), xml(R"(<p:sldMaster )" QV_PML_NAMESPACES R"(>
<p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>)" QV_EMPTY_TREE R"(</p:spTree></p:cSld>
<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>
<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>
</p:sldMaster>)"));
    p.setPart(QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster" Target="../slideMasters/slideMaster1.xml"/>
</Relationships>)"));
    // The layout adds no shapes and no colours of its own: masterClrMapping keeps the master's
    // clrMap in force, here and on the slide.
    p.setPart(QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), xml(R"(<p:sldLayout )" QV_PML_NAMESPACES R"( type="title" preserve="1">
<p:cSld name="Title Slide">)" QV_EMPTY_TREE R"(</p:spTree></p:cSld>
<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>
</p:sldLayout>)"));
    // This is the slide's only link to its look: layout, master, theme and white background are
    // all reached through it.
    p.setPart(QStringLiteral("ppt/slides/_rels/slide1.xml.rels"), xml(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>
</Relationships>)"));
    p.setPart(QStringLiteral("ppt/slides/slide1.xml"), xml(R"(<p:sld )" QV_PML_NAMESPACES R"(>
<p:cSld>)" QV_EMPTY_TREE R"(</p:spTree></p:cSld>
<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>
</p:sld>)"));
    return p;
}

} // namespace

// Returns 0 when all three files are written, 1 when the folder or a file fails and 2 for a wrong
// call, so a build step can stop on anything but 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-makeblanks <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath makes missing parent folders too and succeeds when the folder is already there, so
    // the program can run again on the same output.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "quorvel-makeblanks: cannot make %s\n", argv[1]);
        return 1;
    }
    // All three packages are built in memory before the first is saved. A further document needs
    // only its building function and an entry here; the name must stay within Latin-1, as it is
    // read that way below.
    const struct {
        const char* name;
        DocxPackage package;
    } blanks[] = {{"blank.docx", wordDocument()}, {"blank.xlsx", workbook()}, {"blank.pptx", presentation()}};
    for (const auto& blank : blanks) {
        const qv::Status saved = blank.package.save(folder + u'/' + QLatin1String(blank.name));
        if (!saved.ok()) {
            std::fprintf(stderr, "quorvel-makeblanks: %s\n", qPrintable(saved.error().description));
            // The first failure ends the run: files saved before it stay in the folder and later
            // ones are not tried.
            return 1;
        }
    }
    return 0;
}
