-- The own company and what the client reads of it at log-in, with the per-user rows the client keeps
-- for itself.
-- TURCURRENCY: currencies, numbered by the database; clients may add one at log-in. Codes are unique
-- because the client looks a new currency up by its code.
-- TBLACCOUNT / TBLADDRESS: accounts and their addresses, as far as the own company needs them; the
-- business screens add their columns later. The own company is the account TBLSYSINFO names; a new
-- installation has it without a currency, which the first log-in asks for.
-- TBLSYSINFO: one row of installation facts.
-- T_PMISC: one row per user with window placement and personal defaults (NULL: installation default).
-- T_PSCREENSTYLE: a user's appearance schemes; the row named 'Default' is the current one.

CREATE TABLE TURCURRENCY (
    F_CURRIDX        INTEGER      PRIMARY KEY,
    F_CURRCODE       VARCHAR(16)  NOT NULL UNIQUE COLLATE NOCASE,
    F_CURRSIGN       VARCHAR(8)   NULL COLLATE NOCASE,
    F_CURRNAME       VARCHAR(64)  NULL COLLATE NOCASE,
    F_CURRCOUNTRY    VARCHAR(64)  NULL COLLATE NOCASE
);

CREATE TABLE TBLACCOUNT (
    F_ACCID          VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ACCSNAME       VARCHAR(160) NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ACCNAME        VARCHAR(32)  NULL COLLATE NOCASE,
    F_ACCDESCRIPT    VARCHAR(256) NULL COLLATE NOCASE,
    F_ACCTEL         VARCHAR(128) NULL COLLATE NOCASE,
    F_ACCFAX         VARCHAR(128) NULL COLLATE NOCASE,
    F_ACCURL         VARCHAR(64)  NULL COLLATE NOCASE,
    F_BANKNAME       VARCHAR(128) NULL COLLATE NOCASE,
    F_BANKNO         VARCHAR(32)  NULL COLLATE NOCASE,
    F_TAXNO          VARCHAR(32)  NULL COLLATE NOCASE,
    F_ACCCURRIDX     INT          NULL REFERENCES TURCURRENCY (F_CURRIDX),
    F_ACCSENIORID    VARCHAR(36)  NULL COLLATE NOCASE,
    F_SHARED         BIT          NOT NULL DEFAULT 0,
    F_LOCKED         BIT          NOT NULL DEFAULT 0,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

-- Addresses go with their account.
CREATE TABLE TBLADDRESS (
    F_ADDRID         VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ACCID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID) ON DELETE CASCADE,
    F_ISPRIMARY      BIT          NOT NULL DEFAULT 0,
    F_ADDRDETAIL     VARCHAR(128) NULL COLLATE NOCASE,
    F_ADDRCITY       VARCHAR(32)  NULL COLLATE NOCASE,
    F_ADDRPROVINCE   VARCHAR(32)  NULL COLLATE NOCASE,
    F_ADDRSITE       VARCHAR(32)  NULL COLLATE NOCASE,
    F_POSTALCODE     VARCHAR(8)   NULL COLLATE NOCASE,
    F_ADDRCOUNTRY    VARCHAR(64)  NULL COLLATE NOCASE,
    F_ADDRTEL        VARCHAR(32)  NULL COLLATE NOCASE,
    F_ADDRFAX        VARCHAR(32)  NULL COLLATE NOCASE
);
CREATE INDEX IX_TBLADDRESS_ACCID ON TBLADDRESS (F_ACCID);

-- One row: a second one could name a second own company.
CREATE TABLE TBLSYSINFO (
    F_SYSINFOID      INT          NOT NULL PRIMARY KEY DEFAULT 1 CHECK (F_SYSINFOID = 1),
    F_ACCID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID),
    F_AITID          VARCHAR(36)  NULL COLLATE NOCASE
);

INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('00000000-0000-0000-0000-000000000017', 'Own Company');
INSERT INTO TBLSYSINFO (F_SYSINFOID, F_ACCID) VALUES (1, '00000000-0000-0000-0000-000000000017');

CREATE VIEW VW_ACCOUNT_SELF AS
SELECT A.F_ACCID, A.F_ACCSNAME, A.F_ACCNAME, A.F_ACCDESCRIPT, A.F_TAXNO, A.F_BANKNAME, A.F_BANKNO,
       A.F_ACCTEL, A.F_ACCFAX, A.F_ACCURL, A.F_ACCCURRIDX,
       C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN,
       D.F_ADDRID AS M_ADDR_ID, D.F_ADDRDETAIL AS M_ADDR_DETAIL, D.F_ADDRCITY AS M_ADDR_CITY,
       D.F_ADDRPROVINCE AS M_ADDR_PROVINCE, D.F_POSTALCODE AS M_ADDR_POSTALCODE,
       UC.F_ULOGINNAME AS CREATOR_LOGINNAME, A.F_CREATTIME,
       UM.F_ULOGINNAME AS MRMPSN_LOGINNAME, A.F_MRMTIME, A.F_MDFCOUNT
FROM TBLSYSINFO S
INNER JOIN TBLACCOUNT A ON A.F_ACCID = S.F_ACCID
LEFT JOIN TURCURRENCY C ON C.F_CURRIDX = A.F_ACCCURRIDX
LEFT JOIN TBLADDRESS D ON D.F_ADDRID = (SELECT F_ADDRID FROM TBLADDRESS P
                                        WHERE P.F_ACCID = A.F_ACCID AND P.F_ISPRIMARY = 1 LIMIT 1)
LEFT JOIN TBLUSER UC ON UC.F_UID = A.F_CREATORID
LEFT JOIN TBLUSER UM ON UM.F_UID = A.F_MRMPSNID;

CREATE TABLE T_PMISC (
    F_UID                INT          NOT NULL PRIMARY KEY REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_TOOLBARVISIBLE     BIT          NULL,
    F_HISTORYBARVISIBLE  BIT          NULL,
    F_STATUSBARVISIBLE   BIT          NULL,
    F_WNDTOPLEFT_X       INT          NULL,
    F_WNDTOPLEFT_Y       INT          NULL,
    F_WNDWIDTH           INT          NULL,
    F_WNDHEIGHT          INT          NULL,
    F_WNDSTATUS          INT          NULL,
    F_MAXHISTORY         INT          NULL,
    F_PRDACMPMAX         INT          NULL,
    F_DEFAPDUR           DATETIME     NULL,
    F_DAYSTIME           DATETIME     NULL,
    F_DAYETIME           DATETIME     NULL,
    F_ALARMADV           DATETIME     NULL,
    F_SOLEINTERVAL       INT          NULL,
    F_DEFORGCHARGE       VARCHAR(32)  NULL COLLATE NOCASE,
    F_DEFADVPAID         MONEY        NULL,
    F_FCSLENGTH_MM       INT          NULL,
    F_FCSLENGTH_QT       INT          NULL,
    F_FCSLENGTH_YR       INT          NULL
);

CREATE TABLE T_PSCREENSTYLE (
    F_UID                            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    ScreenStyleName                  VARCHAR(32)  NOT NULL COLLATE NOCASE,
    ColorFormBack                    INT NULL, ColorPopFormBack INT NULL, ColorCaption INT NULL,
    ColorAlternatingBackgroundGrid   INT NULL, ColorBackgroundGrid INT NULL, ColorChevronGrid INT NULL,
    ColorHyperLinkGrid               INT NULL, ColorLockedBackgroundGrid INT NULL, ColorNormalTextGrid INT NULL,
    ColorRowSelectionGrid            INT NULL, ColorsMultiRowSelectionGrid INT NULL, ColorTitleGrid INT NULL,
    ColorTitleTextGrid               INT NULL, ColorBackgroundSheet INT NULL, ColorActiveSheet INT NULL,
    ColorBackgroundChart             INT NULL, ColorTitleBackgroundColumnbar INT NULL,
    ColorTitleTextColumnbar          INT NULL, ColorTitleBorderColumnbar INT NULL,
    ColorTitleActiveColumnbar        INT NULL, ColorTitleFocusColumnbar INT NULL,
    ColorListBackgroundColumnbar     INT NULL, ColorListTextColumnbar INT NULL, ColorListBorderColumnbar INT NULL,
    ColorListActiveColumnbar         INT NULL, ColorListFocusColumnbar INT NULL,
    ColorTitleTextSheet              INT NULL, ColorTitleTextChart INT NULL,
    FontPopNameFrom                  VARCHAR(64) NULL, FontNameCaption VARCHAR(64) NULL,
    FontNameGrid                     VARCHAR(64) NULL, FontNameSheet VARCHAR(64) NULL,
    FontNameChart                    VARCHAR(64) NULL, FontNameTitleColumnbar VARCHAR(64) NULL,
    FontNameListColumnbar            VARCHAR(64) NULL,
    FontPopSizeFrom                  REAL NULL, FontSizeCaption REAL NULL, FontSizeGrid REAL NULL,
    FontSizeSheet                    REAL NULL, FontSizeChart REAL NULL, FontSizeTitleColumnbar REAL NULL,
    FontSizeList                     REAL NULL,
    FontBoldCaption                  BIT NULL, FontBoldTitleColumnbar BIT NULL, FontBoldList BIT NULL,
    PRIMARY KEY (F_UID, ScreenStyleName)
);
