-- ViewTitles: the column titles of the grids and the field titles of the record sheets, one row per
-- column, grouped by the titles key (ColumnName). Ordinal keeps the order of a key's columns, which
-- is the order the grid shows them in until the user's saved layout changes it. Only rows with
-- DefaultDisplay -1 are read by the grids and sheets.
--
-- Rows of a subsystem's keys go into a file of their own beside this one, named
-- viewtitles_<subsystem>.sql, which sorts after this file and so is applied after the table exists.
CREATE TABLE ViewTitles (
    ColumnName               TEXT    NOT NULL,
    Ordinal                  INTEGER NOT NULL,
    Name                     TEXT    NOT NULL,
    DefaultDisplay           INTEGER NOT NULL DEFAULT -1,
    EnglishDisplayColumnName TEXT,             -- the caption of the whole grid or sheet (first row)
    ChineseDisplayColumnName TEXT,
    CommandDisplayMode       INTEGER,
    DefaultOrder             INTEGER,
    DefaultWidth             INTEGER,          -- pixels
    EnglishDecription        TEXT,
    ChineseDecription        TEXT,
    DisplayCommand           INTEGER,
    DisplayFormat            TEXT,
    EnglishDisplayName       TEXT,
    ChineseDisplayName       TEXT,
    Jump                     INTEGER,
    MultiLine                INTEGER,
    PRIMARY KEY (ColumnName, Ordinal),
    UNIQUE (ColumnName, Name COLLATE NOCASE)
);

-- The currencies of the own company's currency picker and of the account sheet's currency picker.
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder,
                        DefaultWidth, EnglishDisplayName, ChineseDisplayName)
VALUES ('PickCurrency', 1, 'F_CURRCODE',    'Currencies', '货币', 1, 60,  'Code',    '代码'),
       ('PickCurrency', 2, 'F_CURRSIGN',    'Currencies', '货币', 2, 47,  'Sign',    '符号'),
       ('PickCurrency', 3, 'F_CURRNAME',    'Currencies', '货币', 3, 120, 'Name',    '名称'),
       ('PickCurrency', 4, 'F_CURRCOUNTRY', 'Currencies', '货币', 4, 120, 'Country', '国家');
