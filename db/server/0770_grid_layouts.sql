-- The users' own column layouts of the grids.
-- SYSTBLGRIDFRAME: one number per grid titles key (the ViewTitles key a grid reads its columns from);
-- clients only read it, and a grid whose key has no row keeps no layout. A subsystem that ships a new
-- grid titles key adds its row here, in a later step.
-- T_PVIEWFIELD: one row per user, grid frame and column with the column's order, width (pixels) and
-- visibility; a user's rows of one grid are replaced as a whole when the layout is saved. It is a
-- personal table: the data server binds its rows to the session's own user.

CREATE TABLE SYSTBLGRIDFRAME (
    F_GFID           INT          NOT NULL PRIMARY KEY,
    F_GFNAME         VARCHAR(64)  NOT NULL UNIQUE
);

CREATE TABLE T_PVIEWFIELD (
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_GFID           INT          NOT NULL REFERENCES SYSTBLGRIDFRAME (F_GFID),
    F_FIELDNAME      VARCHAR(64)  NOT NULL,
    F_HSEQUENCENO    REAL         NULL,
    F_FIELDVWWIDTH   SMALLINT     NULL,
    F_ISVISIBLE      BIT          NOT NULL DEFAULT 1,
    PRIMARY KEY (F_UID, F_GFID, F_FIELDNAME)
);

INSERT INTO SYSTBLGRIDFRAME (F_GFID, F_GFNAME) VALUES
    (1, 'PickCurrency');
