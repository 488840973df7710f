-- Note types: the words a note's type is picked from, the shared rows (F_UID = -1) in both languages
-- and a user's own. A user reads his own and the shared ones; the data server lets a client write
-- only his own rows (see 1190 for the activity types, kept the same way).
CREATE TABLE TPCNOTETYPE (
    F_UID            INT          NOT NULL,
    F_NOTETYPE       VARCHAR(64)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_NOTETYPE)
);
INSERT INTO TPCNOTETYPE (F_UID, F_NOTETYPE) VALUES
    (-1, 'General'), (-1, 'Call'), (-1, 'Meeting'), (-1, 'Follow-up'), (-1, 'Complaint'), (-1, 'Reminder'),
    (-1, '一般'), (-1, '电话'), (-1, '会议'), (-1, '跟进'), (-1, '投诉'), (-1, '提醒');

INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSPUBLIC, F_RSADMINALL) VALUES
    ('TPCNOTETYPE',     0, 'F_UID = %SELF_UID%',     'F_UID = -1',              0);
