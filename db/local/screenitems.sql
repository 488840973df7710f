-- ScreenMainItems and ScreenItems: the appearance item tree of the options dialog. A main item is a
-- screen element (its Name is what the preview names when one of its parts is clicked); an item is one
-- scheme value, PropertyName being the value's field name as the stored schemes spell it. MainItemID
-- is the main item's position in ScreenMainItems as read (from 1), and rows are read in the order
-- they stand here, which is the order the editor lists them.
CREATE TABLE ScreenMainItems (
    Name        TEXT NOT NULL,
    EnglishName TEXT,
    ChineseName TEXT
);

CREATE TABLE ScreenItems (
    MainItemID   INTEGER NOT NULL,
    PropertyName TEXT    NOT NULL,
    EnglishName  TEXT,
    ChineseName  TEXT
);

INSERT INTO ScreenMainItems (Name, EnglishName, ChineseName) VALUES
    ('Normal', 'Normal', '常规'),
    ('PopForm', 'Pop-up Window', '弹出窗口'),
    ('Grid', 'Grid', '表格'),
    ('Sheet', 'Record Sheet', '记录表'),
    ('Chart', 'Chart', '图表'),
    ('Title', 'Column Bar Titles', '栏目标题'),
    ('List', 'Column Bar Lists', '栏目列表');

INSERT INTO ScreenItems (MainItemID, PropertyName, EnglishName, ChineseName) VALUES
    (1, 'ColorFormBack', 'Form Background', '窗体背景色'),
    (1, 'ColorCaption', 'Caption Color', '标题颜色'),
    (1, 'FontNameCaption', 'Caption Font', '标题字体'),
    (1, 'FontSizeCaption', 'Caption Font Size', '标题字号'),
    (1, 'FontBoldCaption', 'Caption Bold', '标题加粗'),
    (2, 'ColorPopFormBack', 'Background', '背景色'),
    (2, 'FontPopNameFrom', 'Font', '字体'),
    (2, 'FontPopSizeFrom', 'Font Size', '字号'),
    (3, 'ColorBackgroundGrid', 'Background', '背景色'),
    (3, 'ColorAlternatingBackgroundgrid', 'Alternating Row Background', '交替行背景色'),
    (3, 'ColorChevronGrid', 'Chevron', '箭头颜色'),
    (3, 'ColorHyperLinkGrid', 'Hyperlink Text', '超链接文字颜色'),
    (3, 'ColorLockedBackgroundGrid', 'Locked Cell Background', '锁定单元格背景色'),
    (3, 'ColorNormalTextGrid', 'Text', '文字颜色'),
    (3, 'ColorRowSelectionGrid', 'Selected Row', '选定行颜色'),
    (3, 'ColorsMultiRowSelectionGrid', 'Selected Rows', '多行选定颜色'),
    (3, 'ColorTitleGrid', 'Column Title Background', '列标题背景色'),
    (3, 'ColorTitleTextGrid', 'Column Title Text', '列标题文字颜色'),
    (3, 'FontNameGrid', 'Font', '字体'),
    (3, 'FontSizeGrid', 'Font Size', '字号'),
    (4, 'ColorBackgroundSheet', 'Background', '背景色'),
    (4, 'ColorActiveSheet', 'Active Sheet', '活动页颜色'),
    (4, 'ColorTitleTextSheet', 'Title Text', '标题文字颜色'),
    (4, 'FontNameSheet', 'Font', '字体'),
    (4, 'FontSizeSheet', 'Font Size', '字号'),
    (5, 'ColorBackgroundChart', 'Background', '背景色'),
    (5, 'ColorTitleTextChart', 'Title Text', '标题文字颜色'),
    (5, 'FontNameChart', 'Font', '字体'),
    (5, 'FontSizeChart', 'Font Size', '字号'),
    (6, 'ColorTitleBackgroundColumnbar', 'Background', '背景色'),
    (6, 'ColorTitleTextColumnbar', 'Text', '文字颜色'),
    (6, 'ColorTitleBorderColumnbar', 'Border', '边框颜色'),
    (6, 'ColorTitleActiveColumnbar', 'Active Title', '活动标题颜色'),
    (6, 'ColorTitleFocusColumnbar', 'Title under Pointer', '焦点标题颜色'),
    (6, 'FontNameTitleColumnbar', 'Font', '字体'),
    (6, 'FontSizeTitleColumnbar', 'Font Size', '字号'),
    (6, 'FontBoldTitleColumnbar', 'Bold', '加粗'),
    (7, 'ColorListBackgroundColumnbar', 'Background', '背景色'),
    (7, 'ColorListTextColumnbar', 'Text', '文字颜色'),
    (7, 'ColorListBorderColumnbar', 'Border', '边框颜色'),
    (7, 'ColorListActiveColumnbar', 'Active Item', '活动项颜色'),
    (7, 'ColorListFocusColumnbar', 'Item under Pointer', '焦点项颜色'),
    (7, 'FontNameListColumnbar', 'Font', '字体'),
    (7, 'FontSizeList', 'Font Size', '字号'),
    (7, 'FontBoldList', 'Bold', '加粗');
