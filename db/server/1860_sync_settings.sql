-- The synchronisation settings of each user: per item type whether it takes part, the direction, the
-- conflict rule and the ranges (T_POutlookSyncParam), and the store collections chosen as the other
-- side (T_POutlookSyncFolder). The rows of F_UID 0 are the defaults a user is given on first use; 0
-- is never a user, so F_UID has no key to TBLUSER. Column names without F_ are the programs' own.
--   TransType            0 none, 1 store into the system, 2 the system into the store, 3 both ways;
--   TransTypePic         "left", "right", "each" with TransType;
--   TransSource          "Outlook" when the item store is the other side, the text "Null" for none;
--   TransConflictOption  1 add both versions, 2 ignore, 3 notify, 4 the system wins, 5 the store wins;
--   CalendarTransItem    0 all, 1 future items, 2 CalendarPrior days back to CalendarAfter days ahead;
--   TaskTransItem        0 all, 1 pending tasks;
--   OutlookFolder        store account name and collection joined by "\"; IsDefault marks the one a
--                        run uses.
CREATE TABLE T_POutlookSyncParam (
    F_UID                INT           NOT NULL,
    TransObjectID        INT           NOT NULL DEFAULT 0,
    TransObject          VARCHAR(32)   NOT NULL,
    TransObjectPic       VARCHAR(32)   NULL,
    TransNameEnglish     VARCHAR(64)   NULL,
    TransNameChinese     VARCHAR(64)   NULL,
    IsTrans              BIT           NOT NULL DEFAULT 0,
    TransType            INT           NOT NULL DEFAULT 0,
    TransTypePic         VARCHAR(16)   NULL,
    TransSource          VARCHAR(32)   NULL,
    TransSourceConfig    VARCHAR(255)  NULL,
    TransConflictOption  INT           NOT NULL DEFAULT 2,
    CalendarTransItem    INT           NOT NULL DEFAULT 0,
    CalendarPrior        SMALLINT      NOT NULL DEFAULT 0,
    CalendarAfter        SMALLINT      NOT NULL DEFAULT 0,
    TaskTransItem        INT           NOT NULL DEFAULT 0,
    PRIMARY KEY (F_UID, TransObject)
);

CREATE TABLE T_POutlookSyncFolder (
    F_UID                INT           NOT NULL,
    TransObjectID        INT           NOT NULL CHECK (TransObjectID IN (10, 20, 30)),
    OutlookFolder        VARCHAR(255)  NOT NULL,
    IsDefault            BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (F_UID, TransObjectID, OutlookFolder)
);

-- The defaults: every type off, both ways, conflicts ignored, future calendar items, pending tasks,
-- no other side chosen.
INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish,
    TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption,
    CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) VALUES
    (0, 10, 'Contact',  'contact',  'Contact',  '联系人', 0, 3, 'each', 'Null', '', 2, 0, 0, 0, 0),
    (0, 20, 'Task',     'task',     'Task',     '任务',   0, 3, 'each', 'Null', '', 2, 0, 0, 0, 1),
    (0, 30, 'Calendar', 'calendar', 'Calendar', '日历',   0, 3, 'each', 'Null', '', 2, 1, 0, 0, 0);

-- A user reads and writes his own rows; the defaults are read by everyone and written by no one
-- through a session (administrators included).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSPUBLIC, F_RSADMINALL) VALUES
    ('T_POutlookSyncParam',  0, 'F_UID = %SELF_UID%', 'F_UID = 0', 0),
    ('T_POutlookSyncFolder', 0, 'F_UID = %SELF_UID%', 'F_UID = 0', 0);
