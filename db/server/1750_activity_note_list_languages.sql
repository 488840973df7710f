-- The activity, note and opportunity lists in the user's language, as 0960 gave the account and
-- contact lists theirs: the shared entries of the activity types, the agenda's priority words, the
-- note types, the opportunity contacts' roles and the close reasons carry their language in
-- F_LANGUAGE ('English' or 'Chinese'; a user's own entry has none and shows in every language). The
-- activity status and priority and the expense types keep a Chinese name beside the English one,
-- and the frames that join them answer it too (ACT_STATUS_CNAME, ACT_PRIORITY_CNAME, EPITYPE_CNAME),
-- so a Chinese client shows those.

ALTER TABLE TPCACTTYPE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TUCACTPRIORITY ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TPCNOTETYPE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TPCOPPCNTCTROLE ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TPCOPPCLSRSN ADD COLUMN F_LANGUAGE VARCHAR(16) NULL COLLATE NOCASE;
ALTER TABLE TURACTSTATUS ADD COLUMN F_ACTSTATUSCNAME VARCHAR(32) NULL COLLATE NOCASE;
ALTER TABLE TURACTPRIORITY ADD COLUMN F_ACTPRIORITYCNAME VARCHAR(32) NULL COLLATE NOCASE;

UPDATE TPCACTTYPE SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_ACTTYPE IN ('Call', 'Meeting', 'Visit', 'E-mail', 'Letter', 'To-do');
UPDATE TPCACTTYPE SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_ACTTYPE IN ('电话', '会议', '拜访', '电子邮件', '信函', '待办');
UPDATE TUCACTPRIORITY SET F_LANGUAGE = 'English' WHERE F_ACTPRIORITY IN ('High', 'Normal', 'Low');
UPDATE TUCACTPRIORITY SET F_LANGUAGE = 'Chinese' WHERE F_ACTPRIORITY IN ('高', '中', '低');
UPDATE TPCNOTETYPE SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_NOTETYPE IN ('General', 'Call', 'Meeting', 'Follow-up', 'Complaint', 'Reminder');
UPDATE TPCNOTETYPE SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_NOTETYPE IN ('一般', '电话', '会议', '跟进', '投诉', '提醒');
UPDATE TPCOPPCNTCTROLE SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_ROLE IN ('Decision maker', 'Evaluator', 'Influencer', 'User', 'Purchaser');
UPDATE TPCOPPCNTCTROLE SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_ROLE IN ('决策者', '评估者', '影响者', '使用者', '采购者');
UPDATE TPCOPPCLSRSN SET F_LANGUAGE = 'English'
WHERE F_UID = -1 AND F_OCLSRDESCRIPT IN ('Won: best offer', 'Won: relationship', 'Lost: price', 'Lost: to a competitor',
                                         'Lost: no decision', 'Withdrawn');
UPDATE TPCOPPCLSRSN SET F_LANGUAGE = 'Chinese'
WHERE F_UID = -1 AND F_OCLSRDESCRIPT IN ('赢单：方案最优', '赢单：客户关系', '丢单：价格', '丢单：竞争对手',
                                         '丢单：未决策', '撤销');
UPDATE TURACTSTATUS SET F_ACTSTATUSCNAME = '未开始' WHERE F_ACTSTATUSIDX = 0;
UPDATE TURACTSTATUS SET F_ACTSTATUSCNAME = '进行中' WHERE F_ACTSTATUSIDX = 1;
UPDATE TURACTSTATUS SET F_ACTSTATUSCNAME = '已完成' WHERE F_ACTSTATUSIDX = 2;
UPDATE TURACTPRIORITY SET F_ACTPRIORITYCNAME = '高' WHERE F_ACTPRIORITYIDX = 1;
UPDATE TURACTPRIORITY SET F_ACTPRIORITYCNAME = '中' WHERE F_ACTPRIORITYIDX = 2;
UPDATE TURACTPRIORITY SET F_ACTPRIORITYCNAME = '低' WHERE F_ACTPRIORITYIDX = 3;

UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(F_QB_Select_Source, 'ST.F_ACTSTATUS AS ACT_STATUS, PR.F_ACTPRIORITY AS ACT_PRIORITY,',
                                 'ST.F_ACTSTATUS AS ACT_STATUS, PR.F_ACTPRIORITY AS ACT_PRIORITY, ST.F_ACTSTATUSCNAME AS ACT_STATUS_CNAME, PR.F_ACTPRIORITYCNAME AS ACT_PRIORITY_CNAME,')
WHERE F_QBNAME = 'Activity';

-- Every member of the family takes its body again (as 0920 writes them).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME = 'Activity');

-- The items of a report (1505), a frame of its own.
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = replace(F_QI_Select_Source, 'Y.F_EPITYPE AS EPITYPE_NAME,',
                                 'Y.F_EPITYPE AS EPITYPE_NAME, Y.F_EPITYPECNAME AS EPITYPE_CNAME,')
WHERE F_QINAME = 'ExpenseExpenseDetail';
