-- ViewFields: the field definitions of every data source of the client, one row per field, grouped
-- by the data source's name (ViewName). Ordinal gives the order of the fields within a view, so the
-- order never depends on how the rows happen to be stored. The first row of a view (lowest Ordinal)
-- also carries the set's name (FieldObject) and its sort columns.
--
-- Rows of a subsystem's views go into a file of their own beside this one, named
-- viewfields_<subsystem>.sql, which sorts after this file and so is applied after the table exists.
CREATE TABLE ViewFields (
    ViewName           TEXT    NOT NULL,
    Ordinal            INTEGER NOT NULL,
    Name               TEXT    NOT NULL,
    FieldType          INTEGER,          -- Enum_FieldType
    IsMain             INTEGER,          -- 0 / 1
    DateType           INTEGER,          -- Enum_DateType
    NumType            INTEGER,          -- Enum_NumType
    SymbolName         TEXT,
    IsData             INTEGER,
    EnableNull         INTEGER,
    Edit               INTEGER,
    Copy               INTEGER,
    InputMax,                            -- a number, or 'yyyy-mm-dd[ hh:nn:ss]' for a date field
    InputMin,
    QueryValue         TEXT,
    IsSum              INTEGER,
    ComputeString      TEXT,
    DefaultValue,                        -- read by the field's type
    DefinedSize        INTEGER,
    SaveToDB           INTEGER,
    EnglishDisplayName TEXT,
    ChineseDisplayName TEXT,
    FieldObject        TEXT,             -- first row of a view only
    OrderByField1      TEXT,
    OrderByAscending1  INTEGER,          -- 0 ascending, anything else descending
    OrderByField2      TEXT,
    OrderByAscending2  INTEGER,
    OrderByField3      TEXT,
    OrderByAscending3  INTEGER,
    PRIMARY KEY (ViewName, Ordinal),
    UNIQUE (ViewName, Name COLLATE NOCASE)
);
