// The tree control: its layout in twips, the node and picture API, focus colours and events, the
// screen protocol and the stored properties.
#include "tree.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "twipsscale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace qv::other {
namespace {

struct Scale {
    int tppx;
    int tppy;
};

Scale scaleOf(const QWidget& w)
{
    const auto s = qv::ui::TwipsScale::forDevice(&w);
    return {s.twipsPerPixelX(), s.twipsPerPixelY()};
}

// ---- layout ---------------------------------------------------------------------------------------

TEST(TreeLayoutTest, FramesStripAndTreeViewInMultiplesOfTheBorder)
{
    Tree tree;
    tree.ReadProperties(qv::controls::PropertyBag());
    const Scale s = scaleOf(tree);
    ASSERT_EQ(s.tppx, 15) << "the examples assume 15 twips per pixel";
    ASSERT_EQ(s.tppy, 15);
    tree.show(); // a hidden widget gets its resize only when shown
    tree.resize(200, 300);
    const int w = 200 * 15;
    const int h = 300 * 15;
    const int captionHeight = tree.Lbl_Caption().Rect.height();
    EXPECT_EQ(tree.Shp_Caption().Rect, QRect(15, 15, w - 15, h - 15));
    EXPECT_EQ(tree.Lbl_CaptionSpace().Rect, QRect(0, 0, tree.Lbl_Caption().Rect.width(), 90));
    EXPECT_EQ(tree.Lbl_Caption().Rect.topLeft(), QPoint(0, 90));
    EXPECT_EQ(tree.treeViewRect(), QRect(90, 90 + captionHeight + 60, w - 180, h - captionHeight - 240));
    EXPECT_EQ(tree.TreeView()->geometry(), QRect(6, 6 + captionHeight / 15 + 4, 200 - 12, 300 - captionHeight / 15 - 16));

    struct Case {
        const char* name;
        QSize pixels;
    };
    // No wider than 6 border widths, or too short for 5 border widths under the caption label.
    const Case tooSmall[] = {{"narrow", {12, 300}}, {"short", {200, (90 + captionHeight + 150) / 15}}};
    ASSERT_EQ((90 + captionHeight + 150) % 15, 0);
    for (const Case& c : tooSmall) {
        SCOPED_TRACE(c.name);
        tree.resize(200, 300);
        const QRect before = tree.treeViewRect();
        tree.resize(c.pixels);
        EXPECT_EQ(tree.Shp_Caption().Rect, QRect(15, 15, c.pixels.width() * 15 - 15, c.pixels.height() * 15 - 15))
            << "the frame still follows";
        EXPECT_EQ(tree.treeViewRect(), before) << "the tree view keeps its place";
    }
}

TEST(TreeLayoutTest, CaptionFitsItsTextWithThreeSpacesEitherSideInTheCaptionFont)
{
    Tree tree;
    tree.ReadProperties(qv::controls::PropertyBag());
    const QFontMetrics metrics(tree.CaptionFont());
    tree.setCaption(QString());
    EXPECT_EQ(tree.Lbl_Caption().Rect.width(), metrics.horizontalAdvance(QStringLiteral("      ")) * 15);
    EXPECT_EQ(tree.Lbl_Caption().Rect.height(), metrics.height() * 15 + 90);
    tree.setCaption(QStringLiteral("A & B"));
    EXPECT_EQ(tree.Lbl_Caption().Rect.width(), metrics.horizontalAdvance(QStringLiteral("   A & B   ")) * 15);
    EXPECT_EQ(tree.Lbl_CaptionSpace().Rect.width(), tree.Lbl_Caption().Rect.width());

    // A new caption font leaves the block as it is until the caption is written again.
    const QRect fitted = tree.Lbl_Caption().Rect;
    QFont larger = tree.CaptionFont();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    tree.setCaptionFont(larger);
    EXPECT_EQ(tree.Lbl_Caption().Rect, fitted);
    tree.setCaption(tree.Caption());
    EXPECT_GT(tree.Lbl_Caption().Rect.width(), fitted.width());
}

// ---- nodes and pictures ---------------------------------------------------------------------------

QString shape(const QList<TreeNode>& nodes)
{
    QStringList out;
    for (const TreeNode& n : nodes)
        out << n.Key() + (n.ChildrenCount() ? QStringLiteral("(") + shape(n.Children()) + u')' : QString());
    return out.join(u' ');
}

QString roots(Tree& tree)
{
    QList<TreeNode> out;
    for (int i = 0; i < tree.TreeView()->topLevelItemCount(); ++i) {
        for (qint32 k = 1; k <= tree.TreeNodes().Count(); ++k) {
            const TreeNode n = tree.TreeNodes().Item(k).value();
            if (n.item() == tree.TreeView()->topLevelItem(i))
                out << n;
        }
    }
    return shape(out);
}

TEST(TreeNodesTest, AddsByRelationshipFindsByKeyAndRemovesWithChildren)
{
    Tree tree;
    TreeNodes& nodes = tree.TreeNodes();
    struct Step {
        const char* relative;
        TreeRelationship relationship;
        const char* key;
        const char* expected;
    };
    const Step steps[] = {
        {"", tvwLast, "A", "A"},
        {"", tvwLast, "B", "A B"},
        {"", tvwFirst, "R", "R A B"},
        {"A", tvwChild, "A1", "R A(A1) B"},
        {"A", tvwChild, "A2", "R A(A1 A2) B"},
        {"A2", tvwPrevious, "A15", "R A(A1 A15 A2) B"},
        {"A1", tvwFirst, "A0", "R A(A0 A1 A15 A2) B"},
        {"a2", tvwChild, "A2x", "R A(A0 A1 A15 A2(A2x)) B"},
        {"B", tvwNext, "C", "R A(A0 A1 A15 A2(A2x)) B C"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        const auto added = nodes.Add(QString::fromLatin1(s.relative), s.relationship, QString::fromLatin1(s.key),
                                     QStringLiteral("text ") + QString::fromLatin1(s.key));
        ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
        EXPECT_EQ(roots(tree), QString::fromLatin1(s.expected));
    }
    EXPECT_EQ(nodes.Count(), 9);

    const TreeNode a2 = nodes.Item(QStringLiteral("A2")).value();
    EXPECT_EQ(a2.Text(), QStringLiteral("text A2"));
    EXPECT_EQ(a2.Parent().Key(), QStringLiteral("A"));
    EXPECT_TRUE(nodes.Item(QStringLiteral("R")).value().Parent().isNull());
    EXPECT_EQ(nodes.Item(4).value().Key(), QStringLiteral("A1")) << "by place in the order added";
    a2.setTag(QStringLiteral("stage-2"));
    EXPECT_EQ(nodes.Item(QStringLiteral("a2")).value().Tag(), QVariant(QStringLiteral("stage-2")));
    a2.setExpanded(true);
    EXPECT_TRUE(nodes.Item(QStringLiteral("A2")).value().Expanded());

    struct Refusal {
        const char* name;
        Result<TreeNode> result;
        quint32 number;
    };
    const Refusal refusals[] = {
        {"key used (any case)", nodes.Add({}, tvwLast, QStringLiteral("a")), treeerr::KeyNotUnique},
        {"unknown relative", nodes.Add(QStringLiteral("none"), tvwChild, QStringLiteral("X")), treeerr::ElementNotFound},
        {"unknown picture", nodes.Add({}, tvwLast, QStringLiteral("Y"), {}, QStringLiteral("nopic")), treeerr::ElementNotFound},
        {"bad relationship", nodes.Add({}, TreeRelationship(9), QStringLiteral("Z")), treeerr::InvalidArgument},
        {"unknown key", nodes.Item(QStringLiteral("none")), treeerr::ElementNotFound},
        {"place 0", nodes.Item(0), treeerr::ElementNotFound},
        {"place past the end", nodes.Item(10), treeerr::ElementNotFound},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.result.ok());
        EXPECT_EQ(r.result.error().number, r.number);
    }
    EXPECT_EQ(nodes.Count(), 9) << "nothing added by a refusal";

    ASSERT_TRUE(nodes.Remove(QStringLiteral("A")).ok());
    EXPECT_EQ(roots(tree), QStringLiteral("R B C"));
    EXPECT_EQ(nodes.Count(), 3);
    EXPECT_FALSE(nodes.Item(QStringLiteral("A2x")).ok()) << "children go with their parent";
    ASSERT_TRUE(nodes.Add(QStringLiteral("R"), tvwChild, QStringLiteral("A2")).ok()) << "a removed key is free again";
    EXPECT_FALSE(nodes.Remove(QStringLiteral("A")).ok());
    ASSERT_TRUE(nodes.Remove(1).ok()) << "B, the first of those left";
    EXPECT_EQ(roots(tree), QStringLiteral("R(A2) C"));
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(tree.TreeView()->topLevelItemCount(), 0);
    EXPECT_TRUE(tree.SelectedItem().isNull());
}

TEST(TreeNodesTest, PicturesByKeyShowOnlyInStylesWithPictures)
{
    Tree tree;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    ASSERT_TRUE(tree.TreeListImages().Add(QStringLiteral("Folder"), QIcon(red)).ok());
    EXPECT_FALSE(tree.TreeListImages().Add(QStringLiteral("folder"), QIcon(red)).ok());
    const auto node = tree.TreeNodes().Add({}, tvwLast, QStringLiteral("N"), QStringLiteral("n"), QStringLiteral("FOLDER"));
    ASSERT_TRUE(node.ok());
    EXPECT_EQ(node.value().Image(), QStringLiteral("FOLDER"));
    EXPECT_FALSE(node.value().item()->icon(0).isNull());
    tree.setStyle(tvwTreelinesPlusMinusText);
    EXPECT_TRUE(node.value().item()->icon(0).isNull());
    tree.setStyle(tvwTreelinesPlusMinusPictureText);
    EXPECT_FALSE(node.value().item()->icon(0).isNull());
    EXPECT_FALSE(node.value().setImage(QStringLiteral("missing")).ok());
    EXPECT_EQ(node.value().Image(), QStringLiteral("FOLDER"));
    ASSERT_TRUE(node.value().setImage(QString()).ok());
    EXPECT_TRUE(node.value().item()->icon(0).isNull());
}

// ---- events, focus and the screen protocol -------------------------------------------------------

TEST(TreeFocusTest, EnterAndLeaveColourTheCaptionAndACancelledLeaveKeepsTheFocus)
{
    QWidget host;
    auto* tree = new Tree(&host);
    tree->ReadProperties(qv::controls::PropertyBag());
    auto* other = new QLineEdit(&host);
    tree->setGeometry(0, 0, 200, 300);
    other->setGeometry(0, 320, 100, 24);
    QStringList events;
    bool cancel = false;
    QObject::connect(tree, &Tree::EnterFocus, [&] { events << "enter"; });
    QObject::connect(tree, &Tree::TreeStatusChange, [&] { events << "status"; });
    QObject::connect(tree, &Tree::ExitFocus, [&](bool& c) {
        events << "exit";
        c = cancel;
    });
    host.resize(220, 360);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    other->setFocus();
    QApplication::processEvents();
    events.clear();

    // A colour written while unfocused is stored but shows only with the focus.
    tree->setColor_Caption(0x00112233);
    EXPECT_EQ(tree->Lbl_Caption().BackColor, kActiveBorderColor);
    EXPECT_EQ(tree->Shp_Caption().BorderColor, kActiveBorderColor);

    tree->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(tree->HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), tree->TreeView()) << "the surface hands the focus to the tree view";
    EXPECT_EQ(events, (QStringList{"enter", "status"}));
    for (const TreeElement* e : {&tree->Lbl_Caption(), &tree->Lbl_CaptionSpace()})
        EXPECT_EQ(e->BackColor, 0x00112233u);
    EXPECT_EQ(tree->Shp_Caption().BorderColor, 0x00112233u);

    events.clear();
    cancel = true;
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, QStringList{"exit"}) << "a cancelled leave raises no status change";
    EXPECT_TRUE(tree->HasFocus());
    EXPECT_EQ(QApplication::focusWidget(), tree->TreeView()) << "the focus is given back";
    EXPECT_EQ(tree->Lbl_Caption().BackColor, 0x00112233u) << "and the focus colours stay";

    events.clear();
    cancel = false;
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"exit", "status"}));
    EXPECT_FALSE(tree->HasFocus());
    for (const TreeElement* e : {&tree->Lbl_Caption(), &tree->Lbl_CaptionSpace()})
        EXPECT_EQ(e->BackColor, kActiveBorderColor);
    EXPECT_EQ(tree->Shp_Caption().BorderColor, kActiveBorderColor);
}

TEST(TreeEventsTest, ClicksOnNodesAndMouseButtonsReachTheHost)
{
    QWidget host;
    auto* tree = new Tree(&host);
    tree->ReadProperties(qv::controls::PropertyBag());
    tree->setGeometry(0, 0, 200, 300);
    const TreeNode node = tree->TreeNodes().Add({}, tvwLast, QStringLiteral("K"), QStringLiteral("Node")).value();
    host.resize(220, 320);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QStringList seen;
    QObject::connect(tree, &Tree::TreeClick, [&](TreeNode n) { seen << "click " + n.Key(); });
    QObject::connect(tree, &Tree::MouseDown, [&](qint16& b, qint16& s, float& x, float& y) {
        seen << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(s).arg(double(x)).arg(double(y));
    });
    QObject::connect(tree, &Tree::MouseUp, [&](qint16& b, qint16& s, float&, float&) {
        seen << QStringLiteral("up %1 %2").arg(b).arg(s);
    });
    QWidget* viewport = tree->TreeView()->viewport();
    const QRect row = tree->TreeView()->visualItemRect(node.item());
    const QPoint onNode = row.center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, onNode);
    const QPoint at = viewport->mapTo(tree->TreeView(), onNode);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("down 1 1 %1 %2").arg(at.x() * 15).arg(at.y() * 15), "up 1 1", "click K"}));
    EXPECT_EQ(tree->SelectedItem(), node);
    seen.clear();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::ControlModifier, QPoint(onNode.x(), row.bottom() + 100));
    EXPECT_EQ(seen.size(), 2) << seen.join(u'|').toStdString();
    EXPECT_FALSE(seen.join(u'|').contains(QStringLiteral("click"))) << "a click beside the nodes is no TreeClick";
    EXPECT_TRUE(seen.value(0).startsWith(QStringLiteral("down 2 2")));
}

TEST(TreeSelectionTest, SingleSelExpandsTheSelectedNodeAndFoldsTheBranchLeft)
{
    Tree tree;
    TreeNodes& nodes = tree.TreeNodes();
    for (const auto& [relative, key] : {std::pair{"", "A"}, {"A", "A1"}, {"A1", "A11"}, {"", "B"}, {"B", "B1"}})
        ASSERT_TRUE(nodes.Add(QString::fromLatin1(relative), *relative ? tvwChild : tvwLast, QString::fromLatin1(key)).ok());
    const auto node = [&](const char* key) { return nodes.Item(QString::fromLatin1(key)).value(); };
    tree.TreeView()->setCurrentItem(node("A1").item());
    EXPECT_FALSE(node("A1").Expanded()) << "without SingleSel a selection expands nothing";

    tree.setSingleSel(true);
    tree.TreeView()->setCurrentItem(node("A").item());
    tree.TreeView()->setCurrentItem(node("A1").item());
    EXPECT_TRUE(node("A1").Expanded());
    EXPECT_TRUE(node("A").Expanded()) << "the branch that leads to the new node stays open";
    tree.TreeView()->setCurrentItem(node("B").item());
    EXPECT_TRUE(node("B").Expanded());
    EXPECT_FALSE(node("A1").Expanded());
    EXPECT_FALSE(node("A").Expanded());
    EXPECT_EQ(tree.SelectedItem(), node("B"));
}

TEST(TreeProtocolTest, AnswersUndecidedAndRefusesEveryCommandInABox)
{
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    Tree tree;
    for (const char* word : {"", "Print", "Save"})
        EXPECT_EQ(tree.GetControlStatus(QString::fromLatin1(word)), qv::controls::ControlStatus::U_Err);
    EXPECT_TRUE(tree.ControlCommand(QStringLiteral("Print")));
    EXPECT_TRUE(tree.ControlCommand(QString()));
    ASSERT_EQ(port->records().size(), 2);
    EXPECT_EQ(port->records().at(0).request.title, QStringLiteral("ControlCommand"));
    EXPECT_EQ(port->records().at(0).request.text, QStringLiteral("不支持Print方法！"));
    EXPECT_EQ(port->records().at(1).request.text, QStringLiteral("不支持方法！"));

    port->clear();
    tree.Setup_Tree_Color(QStringLiteral("Color_Other"));
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records().at(0).request.text, QStringLiteral("错误的参数！"));

    port->clear();
    tree.setColor_Background(0x7F000000u);
    ASSERT_EQ(port->records().size(), 1) << "a number that is no colour is reported";
    EXPECT_EQ(port->records().at(0).request.title, QStringLiteral("Setup_Tree_Color"));
    EXPECT_EQ(tree.Color_Background(), 0x7F000000u);
}

// ---- stored properties ----------------------------------------------------------------------------

TEST(TreePropertiesTest, AnEmptyBagGivesTheDefaultsAndTheyAreNotWrittenBack)
{
    QWidget host;
    QFont ambient(QStringLiteral("DejaVu Serif"), 13);
    host.setFont(ambient);
    Tree tree(&host);
    tree.ReadProperties(qv::controls::PropertyBag());
    EXPECT_EQ(tree.Caption(), QStringLiteral("Quorvel Tree"));
    EXPECT_EQ(tree.CaptionFont(), host.font()) << "the host's font";
    EXPECT_EQ(tree.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(tree.FontSize(), 9.0f);
    EXPECT_EQ(tree.Style(), 7);
    EXPECT_EQ(tree.LineStyle(), 1);
    EXPECT_EQ(tree.Indentation(), 500.0f);
    EXPECT_EQ(tree.Color_Caption(), 12277026u);
    EXPECT_EQ(tree.Color_Background(), 16777215u);
    EXPECT_EQ(tree.palette().color(QPalette::Window), QColor(Qt::white));

    qv::controls::PropertyBag saved;
    tree.WriteProperties(saved);
    EXPECT_TRUE(saved.isEmpty()) << saved.keys().join(u',').toStdString();
}

TEST(TreePropertiesTest, ChangedValuesAreWrittenInOrderAndReadBack)
{
    QWidget host;
    Tree tree(&host);
    tree.ReadProperties(qv::controls::PropertyBag());
    QStringList changed;
    QObject::connect(&tree, &Tree::propertyChanged, [&](const QString& name) { changed << name; });
    tree.setIndentation(300);
    tree.setLineStyle(tvwTreeLines);
    tree.setStyle(tvwTreelinesText);
    tree.setColor_Background(0x00EEEEEE);
    tree.setColor_Caption(0x00112233);
    tree.setCaption(QStringLiteral("Audit rules"));
    QFont captionFont(QStringLiteral("DejaVu Sans"), 15);
    tree.setCaptionFont(captionFont);
    tree.setFontSize(10.5f);
    tree.setFontName(QStringLiteral("Arial"));
    tree.setSingleSel(true);
    tree.setFullRowSelect(true);
    EXPECT_EQ(changed, (QStringList{"Indentation", "LineStyle", "Style", "Color_Background", "Color_Caption", "Caption",
                                    "CaptionFont", "FontSize", "FontName", "SingleSel", "FullRowSelect"}));

    qv::controls::PropertyBag bag;
    tree.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"FontName", "FontSize", "CaptionFont", "Caption", "Color_Caption", "Color_Background",
                                       "Style", "LineStyle", "Indentation"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("FontSize")).toDouble(), 10.5);
    // The save fits the caption in the control's own font.
    EXPECT_EQ(tree.Lbl_Caption().Rect.width(), QFontMetrics(tree.font()).horizontalAdvance(QStringLiteral("   Audit rules   ")) * 15);

    Tree reloaded(&host);
    reloaded.setSingleSel(true);
    reloaded.ReadProperties(bag);
    EXPECT_EQ(reloaded.Caption(), QStringLiteral("Audit rules"));
    EXPECT_EQ(reloaded.CaptionFont(), captionFont);
    EXPECT_EQ(reloaded.Lbl_Caption().Rect.width(),
              QFontMetrics(captionFont).horizontalAdvance(QStringLiteral("   Audit rules   ")) * 15)
        << "a load fits the caption in the caption font";
    EXPECT_EQ(reloaded.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(reloaded.FontSize(), 10.5f);
    EXPECT_EQ(reloaded.Color_Caption(), 0x00112233u);
    EXPECT_EQ(reloaded.Color_Background(), 0x00EEEEEEu);
    EXPECT_EQ(reloaded.Style(), int(tvwTreelinesText));
    EXPECT_EQ(reloaded.LineStyle(), int(tvwTreeLines));
    EXPECT_FALSE(reloaded.TreeView()->rootIsDecorated());
    EXPECT_EQ(reloaded.Indentation(), 300.0f);
    EXPECT_EQ(reloaded.TreeView()->indentation(), 20);
    EXPECT_EQ(reloaded.Lbl_Caption().BackColor, kActiveBorderColor) << "unfocused after a load";
}

TEST(TreePropertiesTest, ANewControlTakesTheTreeFontAndDefaultColoursOnly)
{
    Tree tree;
    tree.InitProperties();
    EXPECT_EQ(tree.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(tree.FontSize(), 9.0f);
    EXPECT_EQ(tree.Caption(), QStringLiteral("Tree")) << "the design caption stays";
    EXPECT_EQ(tree.Color_Caption(), 12277026u);
    EXPECT_FALSE(tree.autoFillBackground()) << "the surface keeps its design colour until a colour is applied";
}

} // namespace
} // namespace qv::other
