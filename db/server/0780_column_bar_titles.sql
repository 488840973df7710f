-- The column bar's titles on the server and each user's own choice of them.
-- SYSTBLHBUTTON: one row per title (group) of the column bar, named as the local BarTitle names it;
-- clients only read it. Its rows come with the step that ships the column bar's server dictionary.
-- T_PHBUTTON: one row per user and title with the user's order and visibility; F_ISPRIMARY marks the
-- user's start-up title (at most one per user). It is a personal table: the data server binds its
-- rows to the session's own user.

CREATE TABLE SYSTBLHBUTTON (
    F_HBUTTONID      INT          NOT NULL PRIMARY KEY,
    F_HBUTTONNAME    VARCHAR(64)  NOT NULL UNIQUE COLLATE NOCASE,
    F_HBUTTONLABEL   VARCHAR(64)  NULL,
    F_SEQUENCENO     INT          NULL
);

CREATE TABLE T_PHBUTTON (
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_HBUTTONID      INT          NOT NULL REFERENCES SYSTBLHBUTTON (F_HBUTTONID),
    F_SEQUENCENO     INT          NULL,
    F_ISVISIBLE      BIT          NOT NULL DEFAULT 1,
    F_ISPRIMARY      BIT          NOT NULL DEFAULT 0,
    PRIMARY KEY (F_UID, F_HBUTTONID)
);
