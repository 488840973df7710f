-- Column titles of the activity and calendar grids and field titles of the activity sheet and the
-- appointment, both languages. A grid's key names columns of the data source its screen binds (the
-- agenda's lists: the to-do list's definitions and the user's own contacts, under the key
-- "CalcendarContactList", spelled as the screen reads it). Jump values: an account, an opportunity or a
-- contact name leads to the record ("F_ACCID", "F_OPPID", "F_CNTCTID"), an e-mail address starts a
-- message ("Email").

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Activities', 1, 'F_ACTOVERDUE', 'Activities', '活动', 1, 65, 'Overdue', '已过期', NULL, NULL),
    ('Activities', 2, 'F_ACTASSTYPEIDX', 'Activities', '活动', 2, 80, 'Assignment', '指派方式', NULL, NULL),
    ('Activities', 3, 'F_ACTTYPE', 'Activities', '活动', 3, 100, 'Type', '类型', NULL, NULL),
    ('Activities', 4, 'F_ACTNAME', 'Activities', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('Activities', 5, 'ACT_STATUS', 'Activities', '活动', 5, 100, 'Status', '状态', NULL, NULL),
    ('Activities', 6, 'ACT_PRIORITY', 'Activities', '活动', 6, 100, 'Priority', '优先级', NULL, NULL),
    ('Activities', 7, 'F_ACTPSTIME', 'Activities', '活动', 7, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('Activities', 8, 'F_ACTPETIME', 'Activities', '活动', 8, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('Activities', 9, 'F_CMPLTRATIO', 'Activities', '活动', 9, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('Activities', 10, 'F_ACTPLANLOAD', 'Activities', '活动', 10, 100, 'Total Work', '计划工作量', NULL, NULL),
    ('Activities', 11, 'F_ACTREALLOAD', 'Activities', '活动', 11, 100, 'Actual Work', '实际工作量', NULL, NULL),
    ('Activities', 12, 'F_ACTESDATE', 'Activities', '活动', 12, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('Activities', 13, 'F_ACTESTIME', 'Activities', '活动', 13, 110, 'Start', '开始', 'hh:nn', NULL),
    ('Activities', 14, 'ACT_DURATION', 'Activities', '活动', 14, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('Activities', 15, 'ACTOR_LOGINNAME', 'Activities', '活动', 15, 100, 'Owner', '执行人', NULL, NULL),
    ('Activities', 16, 'CREATOR_LOGINNAME', 'Activities', '活动', 16, 100, 'Creator', '创建人', NULL, NULL),
    ('Activities', 17, 'ACC_SNAME', 'Activities', '活动', 17, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('Activities', 18, 'CONTACT_SURNAME', 'Activities', '活动', 18, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('Activities', 19, 'CONTACT_GIVENNAME', 'Activities', '活动', 19, 100, 'First Name', '名', NULL, NULL),
    ('Activities', 20, 'CONTACT_OFFICEFAX', 'Activities', '活动', 20, 100, 'Office Phone#', '办公电话', NULL, NULL),
    ('Activities', 21, 'CONTACT_EMAIL', 'Activities', '活动', 21, 100, 'Email', '电子邮件', NULL, 'Email'),
    ('Activities', 22, 'OPP_NAME', 'Activities', '活动', 22, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Activities', 23, 'STAGE_NAME', 'Activities', '活动', 23, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('Activities', 24, 'F_ACTCOMMENT', 'Activities', '活动', 24, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityActivities', 1, 'F_ACTOVERDUE', 'Activities', '活动', 1, 65, 'Overdue', '已过期', NULL, NULL),
    ('OpportunityActivities', 2, 'F_ACTASSTYPEIDX', 'Activities', '活动', 2, 80, 'Assignment', '指派方式', NULL, NULL),
    ('OpportunityActivities', 3, 'F_ACTTYPE', 'Activities', '活动', 3, 100, 'Type', '类型', NULL, NULL),
    ('OpportunityActivities', 4, 'F_ACTNAME', 'Activities', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('OpportunityActivities', 5, 'ACT_STATUS', 'Activities', '活动', 5, 100, 'Status', '状态', NULL, NULL),
    ('OpportunityActivities', 6, 'ACT_PRIORITY', 'Activities', '活动', 6, 100, 'Priority', '优先级', NULL, NULL),
    ('OpportunityActivities', 7, 'F_ACTPSTIME', 'Activities', '活动', 7, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('OpportunityActivities', 8, 'F_ACTPETIME', 'Activities', '活动', 8, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('OpportunityActivities', 9, 'F_CMPLTRATIO', 'Activities', '活动', 9, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('OpportunityActivities', 10, 'F_ACTPLANLOAD', 'Activities', '活动', 10, 100, 'Total Work', '计划工作量', NULL, NULL),
    ('OpportunityActivities', 11, 'F_ACTREALLOAD', 'Activities', '活动', 11, 100, 'Actual Work', '实际工作量', NULL, NULL),
    ('OpportunityActivities', 12, 'F_ACTESDATE', 'Activities', '活动', 12, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('OpportunityActivities', 13, 'F_ACTESTIME', 'Activities', '活动', 13, 110, 'Start', '开始', 'hh:nn', NULL),
    ('OpportunityActivities', 14, 'ACT_DURATION', 'Activities', '活动', 14, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('OpportunityActivities', 15, 'ACTOR_LOGINNAME', 'Activities', '活动', 15, 100, 'Owner', '执行人', NULL, NULL),
    ('OpportunityActivities', 16, 'CREATOR_LOGINNAME', 'Activities', '活动', 16, 100, 'Creator', '创建人', NULL, NULL),
    ('OpportunityActivities', 17, 'ACC_SNAME', 'Activities', '活动', 17, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('OpportunityActivities', 18, 'CONTACT_SURNAME', 'Activities', '活动', 18, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('OpportunityActivities', 19, 'CONTACT_GIVENNAME', 'Activities', '活动', 19, 100, 'First Name', '名', NULL, NULL),
    ('OpportunityActivities', 20, 'CONTACT_OFFICEFAX', 'Activities', '活动', 20, 100, 'Office Phone#', '办公电话', NULL, NULL),
    ('OpportunityActivities', 21, 'CONTACT_EMAIL', 'Activities', '活动', 21, 100, 'Email', '电子邮件', NULL, 'Email'),
    ('OpportunityActivities', 22, 'STAGE_NAME', 'Activities', '活动', 22, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('OpportunityActivities', 23, 'F_ACTCOMMENT', 'Activities', '活动', 23, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountActivities', 1, 'F_ACTOVERDUE', 'Activities', '活动', 1, 65, 'Overdue', '已过期', NULL, NULL),
    ('AccountActivities', 2, 'F_ACTASSTYPEIDX', 'Activities', '活动', 2, 80, 'Assignment', '指派方式', NULL, NULL),
    ('AccountActivities', 3, 'F_ACTTYPE', 'Activities', '活动', 3, 100, 'Type', '类型', NULL, NULL),
    ('AccountActivities', 4, 'F_ACTNAME', 'Activities', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('AccountActivities', 5, 'ACT_STATUS', 'Activities', '活动', 5, 100, 'Status', '状态', NULL, NULL),
    ('AccountActivities', 6, 'ACT_PRIORITY', 'Activities', '活动', 6, 100, 'Priority', '优先级', NULL, NULL),
    ('AccountActivities', 7, 'F_ACTPSTIME', 'Activities', '活动', 7, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('AccountActivities', 8, 'F_ACTPETIME', 'Activities', '活动', 8, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('AccountActivities', 9, 'F_CMPLTRATIO', 'Activities', '活动', 9, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('AccountActivities', 10, 'F_ACTPLANLOAD', 'Activities', '活动', 10, 100, 'Total Work', '计划工作量', NULL, NULL),
    ('AccountActivities', 11, 'F_ACTREALLOAD', 'Activities', '活动', 11, 100, 'Actual Work', '实际工作量', NULL, NULL),
    ('AccountActivities', 12, 'F_ACTESDATE', 'Activities', '活动', 12, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('AccountActivities', 13, 'F_ACTESTIME', 'Activities', '活动', 13, 110, 'Start', '开始', 'hh:nn', NULL),
    ('AccountActivities', 14, 'ACT_DURATION', 'Activities', '活动', 14, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('AccountActivities', 15, 'ACTOR_LOGINNAME', 'Activities', '活动', 15, 100, 'Owner', '执行人', NULL, NULL),
    ('AccountActivities', 16, 'CREATOR_LOGINNAME', 'Activities', '活动', 16, 100, 'Creator', '创建人', NULL, NULL),
    ('AccountActivities', 17, 'CONTACT_SURNAME', 'Activities', '活动', 17, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('AccountActivities', 18, 'CONTACT_GIVENNAME', 'Activities', '活动', 18, 100, 'First Name', '名', NULL, NULL),
    ('AccountActivities', 19, 'CONTACT_OFFICEFAX', 'Activities', '活动', 19, 100, 'Office Phone#', '办公电话', NULL, NULL),
    ('AccountActivities', 20, 'CONTACT_EMAIL', 'Activities', '活动', 20, 100, 'Email', '电子邮件', NULL, 'Email'),
    ('AccountActivities', 21, 'OPP_NAME', 'Activities', '活动', 21, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('AccountActivities', 22, 'STAGE_NAME', 'Activities', '活动', 22, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('AccountActivities', 23, 'F_ACTCOMMENT', 'Activities', '活动', 23, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ContactActivities', 1, 'F_ACTOVERDUE', 'Activities', '活动', 1, 65, 'Overdue', '已过期', NULL, NULL),
    ('ContactActivities', 2, 'F_ACTASSTYPEIDX', 'Activities', '活动', 2, 80, 'Assignment', '指派方式', NULL, NULL),
    ('ContactActivities', 3, 'F_ACTTYPE', 'Activities', '活动', 3, 100, 'Type', '类型', NULL, NULL),
    ('ContactActivities', 4, 'F_ACTNAME', 'Activities', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('ContactActivities', 5, 'ACT_STATUS', 'Activities', '活动', 5, 100, 'Status', '状态', NULL, NULL),
    ('ContactActivities', 6, 'ACT_PRIORITY', 'Activities', '活动', 6, 100, 'Priority', '优先级', NULL, NULL),
    ('ContactActivities', 7, 'F_ACTPSTIME', 'Activities', '活动', 7, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('ContactActivities', 8, 'F_ACTPETIME', 'Activities', '活动', 8, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('ContactActivities', 9, 'F_CMPLTRATIO', 'Activities', '活动', 9, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('ContactActivities', 10, 'F_ACTPLANLOAD', 'Activities', '活动', 10, 100, 'Total Work', '计划工作量', NULL, NULL),
    ('ContactActivities', 11, 'F_ACTREALLOAD', 'Activities', '活动', 11, 100, 'Actual Work', '实际工作量', NULL, NULL),
    ('ContactActivities', 12, 'F_ACTESDATE', 'Activities', '活动', 12, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('ContactActivities', 13, 'F_ACTESTIME', 'Activities', '活动', 13, 110, 'Start', '开始', 'hh:nn', NULL),
    ('ContactActivities', 14, 'ACT_DURATION', 'Activities', '活动', 14, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('ContactActivities', 15, 'ACTOR_LOGINNAME', 'Activities', '活动', 15, 100, 'Owner', '执行人', NULL, NULL),
    ('ContactActivities', 16, 'CREATOR_LOGINNAME', 'Activities', '活动', 16, 100, 'Creator', '创建人', NULL, NULL),
    ('ContactActivities', 17, 'ACC_SNAME', 'Activities', '活动', 17, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('ContactActivities', 18, 'OPP_NAME', 'Activities', '活动', 18, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('ContactActivities', 19, 'STAGE_NAME', 'Activities', '活动', 19, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('ContactActivities', 20, 'F_ACTCOMMENT', 'Activities', '活动', 20, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CalendarActivityList', 1, 'F_ACTOVERDUE', 'Activities', '活动', 1, 65, 'Overdue', '已过期', NULL, NULL),
    ('CalendarActivityList', 2, 'F_ACTASSTYPEIDX', 'Activities', '活动', 2, 80, 'Assignment', '指派方式', NULL, NULL),
    ('CalendarActivityList', 3, 'F_ACTTYPE', 'Activities', '活动', 3, 100, 'Type', '类型', NULL, NULL),
    ('CalendarActivityList', 4, 'F_ACTNAME', 'Activities', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('CalendarActivityList', 5, 'ACT_STATUS', 'Activities', '活动', 5, 100, 'Status', '状态', NULL, NULL),
    ('CalendarActivityList', 6, 'ACT_PRIORITY', 'Activities', '活动', 6, 100, 'Priority', '优先级', NULL, NULL),
    ('CalendarActivityList', 7, 'F_ACTESTIME', 'Activities', '活动', 7, 110, 'Start', '开始', 'hh:nn', NULL),
    ('CalendarActivityList', 8, 'ACT_DURATION', 'Activities', '活动', 8, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('CalendarActivityList', 9, 'F_ACTPETIME', 'Activities', '活动', 9, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('CalendarActivityList', 10, 'F_CMPLTRATIO', 'Activities', '活动', 10, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('CalendarActivityList', 11, 'ACC_SNAME', 'Activities', '活动', 11, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('CalendarActivityList', 12, 'CONTACT_SURNAME', 'Activities', '活动', 12, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('CalendarActivityList', 13, 'CONTACT_GIVENNAME', 'Activities', '活动', 13, 100, 'First Name', '名', NULL, NULL),
    ('CalendarActivityList', 14, 'OPP_NAME', 'Activities', '活动', 14, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('CalendarActivityList', 15, 'F_ACTCOMMENT', 'Activities', '活动', 15, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Activity', 1, 'F_ACTTYPE', 'Activity', '活动', 1, 100, 'Type', '类型', NULL, NULL),
    ('Activity', 2, 'F_ACTPETIME', 'Activity', '活动', 2, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('Activity', 3, 'F_ACTPSTIME', 'Activity', '活动', 3, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('Activity', 4, 'F_ACTNAME', 'Activity', '活动', 4, 160, 'Description', '描述', NULL, NULL),
    ('Activity', 5, 'ACT_PRIORITY', 'Activity', '活动', 5, 100, 'Priority', '优先级', NULL, NULL),
    ('Activity', 6, 'ACT_STATUS', 'Activity', '活动', 6, 100, 'Status', '状态', NULL, NULL),
    ('Activity', 7, 'CONTACT_SURNAME', 'Activity', '活动', 7, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('Activity', 8, 'CONTACT_GIVENNAME', 'Activity', '活动', 8, 100, 'First Name', '名', NULL, NULL),
    ('Activity', 9, 'ACC_SNAME', 'Activity', '活动', 9, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('Activity', 10, 'F_ACTESDATE', 'Activity', '活动', 10, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('Activity', 11, 'F_ACTESTIME', 'Activity', '活动', 11, 110, 'Start', '开始', 'hh:nn', NULL),
    ('Activity', 12, 'ACT_DURATION', 'Activity', '活动', 12, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('Activity', 13, 'F_ACTCOMMENT', 'Activity', '活动', 13, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Calendar', 1, 'F_ACTESDATE', 'Calendar', '日历', 1, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('Calendar', 2, 'F_ACTESTIME', 'Calendar', '日历', 2, 110, 'Start', '开始', 'hh:nn', NULL),
    ('Calendar', 3, 'F_ACTEETIME', 'Calendar', '日历', 3, 110, 'End', '结束', 'hh:nn', NULL),
    ('Calendar', 4, 'ACT_DURATION', 'Calendar', '日历', 4, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('Calendar', 5, 'F_ACTNAME', 'Calendar', '日历', 5, 160, 'Description', '描述', NULL, NULL),
    ('Calendar', 6, 'F_ACTTYPE', 'Calendar', '日历', 6, 100, 'Type', '类型', NULL, NULL),
    ('Calendar', 7, 'F_ACTNEEDALRM', 'Calendar', '日历', 7, 50, 'Alarm', '提醒', NULL, NULL),
    ('Calendar', 8, 'F_ACTNEEDREPT', 'Calendar', '日历', 8, 50, 'Repeat', '重复', NULL, NULL),
    ('Calendar', 9, 'FR_NAME', 'Calendar', '日历', 9, 100, 'Frequency', '频率', NULL, NULL),
    ('Calendar', 10, 'F_ACTREPTEDATE', 'Calendar', '日历', 10, 110, 'Until', '截止日期', 'yyyy-mm-dd', NULL),
    ('Calendar', 11, 'ACT_STATUS', 'Calendar', '日历', 11, 100, 'Status', '状态', NULL, NULL),
    ('Calendar', 12, 'F_CMPLTRATIO', 'Calendar', '日历', 12, 120, 'Percent Complete', '完成比例', NULL, NULL),
    ('Calendar', 13, 'ACTOR_LOGINNAME', 'Calendar', '日历', 13, 100, 'Owner', '执行人', NULL, NULL),
    ('Calendar', 14, 'ACC_SNAME', 'Calendar', '日历', 14, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('Calendar', 15, 'CONTACT_SURNAME', 'Calendar', '日历', 15, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('Calendar', 16, 'CONTACT_GIVENNAME', 'Calendar', '日历', 16, 100, 'First Name', '名', NULL, NULL),
    ('Calendar', 17, 'OPP_NAME', 'Calendar', '日历', 17, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Calendar', 18, 'F_ACTCOMMENT', 'Calendar', '日历', 18, 160, 'Comments', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Appointment', 1, 'F_ACTNAME', 'Appointment', '约会', 1, 160, 'Description', '描述', NULL, NULL),
    ('Appointment', 2, 'F_ACTTYPE', 'Appointment', '约会', 2, 100, 'Type', '类型', NULL, NULL),
    ('Appointment', 3, 'F_ACTCOMMENT', 'Appointment', '约会', 3, 160, 'Comments', '备注', NULL, NULL),
    ('Appointment', 4, 'F_ACTPSTIME', 'Appointment', '约会', 4, 110, 'Planned Start', '计划开始', 'yyyy-mm-dd hh:nn', NULL),
    ('Appointment', 5, 'F_ACTPETIME', 'Appointment', '约会', 5, 110, 'Due', '到期', 'yyyy-mm-dd hh:nn', NULL),
    ('Appointment', 6, 'F_ACTPLANLOAD', 'Appointment', '约会', 6, 100, 'Total Work', '计划工作量', NULL, NULL),
    ('Appointment', 7, 'F_ACTREALLOAD', 'Appointment', '约会', 7, 100, 'Actual Work', '实际工作量', NULL, NULL),
    ('Appointment', 8, 'F_CMPLTRATIO', 'Appointment', '约会', 8, 70, 'Percent Complete', '完成比例', NULL, NULL),
    ('Appointment', 9, 'F_ACTESDATE', 'Appointment', '约会', 9, 110, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('Appointment', 10, 'F_ACTESTIME', 'Appointment', '约会', 10, 110, 'Start', '开始', 'hh:nn', NULL),
    ('Appointment', 11, 'ACT_DURATION', 'Appointment', '约会', 11, 110, 'Duration', '持续时间', 'hh:nn', NULL),
    ('Appointment', 12, 'F_ACTEETIME', 'Appointment', '约会', 12, 110, 'End', '结束', 'hh:nn', NULL),
    ('Appointment', 13, 'F_ACTNEEDALRM', 'Appointment', '约会', 13, 50, 'Alarm', '提醒', NULL, NULL),
    ('Appointment', 14, 'F_ACTNEEDREPT', 'Appointment', '约会', 14, 50, 'Repeat', '重复', NULL, NULL),
    ('Appointment', 15, 'FR_NAME', 'Appointment', '约会', 15, 100, 'Frequency', '频率', NULL, NULL),
    ('Appointment', 16, 'F_ACTREPTEDATE', 'Appointment', '约会', 16, 110, 'Until', '截止日期', 'yyyy-mm-dd', NULL),
    ('Appointment', 17, 'CONTACT_SURNAME', 'Appointment', '约会', 17, 100, 'Last Name', '姓', NULL, 'F_CNTCTID'),
    ('Appointment', 18, 'CONTACT_GIVENNAME', 'Appointment', '约会', 18, 100, 'First Name', '名', NULL, NULL),
    ('Appointment', 19, 'ACC_SNAME', 'Appointment', '约会', 19, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('Appointment', 20, 'OPP_NAME', 'Appointment', '约会', 20, 160, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Appointment', 21, 'F_ACTLOCATION', 'Appointment', '约会', 21, 160, 'Place', '地点', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CalendarSharedMembers', 1, 'F_ULOGINNAME', 'Shared Members', '共享成员', 1, 100, 'Login Name', '登录名', NULL, NULL),
    ('CalendarSharedMembers', 2, 'F_USURNAME', 'Shared Members', '共享成员', 2, 100, 'Last Name', '姓', NULL, NULL),
    ('CalendarSharedMembers', 3, 'F_UGIVENNAME', 'Shared Members', '共享成员', 3, 100, 'First Name', '名', NULL, NULL),
    ('CalendarSharedMembers', 4, 'F_UPREFIX', 'Shared Members', '共享成员', 4, 100, 'Prefix', '称谓', NULL, NULL),
    ('CalendarSharedMembers', 5, 'F_UJOBTITLE', 'Shared Members', '共享成员', 5, 100, 'Job Title', '职务', NULL, NULL),
    ('CalendarSharedMembers', 6, 'F_UDUTY', 'Shared Members', '共享成员', 6, 100, 'Duty', '职责', NULL, NULL),
    ('CalendarSharedMembers', 7, 'TEAM_NAME', 'Shared Members', '共享成员', 7, 100, 'Team', '部门', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CalcendarContactList', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 100, 'Last Name', '姓', NULL, NULL),
    ('CalcendarContactList', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 100, 'First Name', '名', NULL, NULL),
    ('CalcendarContactList', 3, 'ACC_SNAME', 'Contacts', '联系人', 3, 160, 'Account', '客户', NULL, 'F_ACCID'),
    ('CalcendarContactList', 4, 'F_JOBTITLE', 'Contacts', '联系人', 4, 100, 'Job Title', '职务', NULL, NULL),
    ('CalcendarContactList', 5, 'F_OFFICETEL', 'Contacts', '联系人', 5, 100, 'Office Phone#', '办公电话', NULL, NULL),
    ('CalcendarContactList', 6, 'F_MOBILETEL', 'Contacts', '联系人', 6, 100, 'Mobile Phone#', '移动电话', NULL, NULL),
    ('CalcendarContactList', 7, 'F_EMAIL', 'Contacts', '联系人', 7, 100, 'Email', '电子邮件', NULL, 'Email');

-- The type, status and priority cells of the activity grids show their list button, so that the
-- lists open from the grid (the button, F4, Alt+Down) as they do from the sheet.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
WHERE ColumnName IN ('Activities', 'OpportunityActivities', 'AccountActivities', 'ContactActivities', 'CalendarActivityList')
  AND Name IN ('F_ACTTYPE', 'ACT_STATUS', 'ACT_PRIORITY');
