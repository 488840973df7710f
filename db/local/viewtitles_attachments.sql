-- Column titles of the notes and attachments grids of a record, both languages: the public list and
-- the personal one (PrivateNotes, PrivateAttachments) side by side on the record's tabs.
-- The file name is the link that opens the attachment. The note's type (a list), its text and an
-- attachment's description (the text editor) show their cell buttons, which open those editors.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PublicNotes', 1, 'F_NOTETYPE', 'Public Notes', '公开备注', 0, 1, 100, 1, 'Type', '类型', NULL, NULL),
    ('PublicNotes', 2, 'F_NOTE', 'Public Notes', '公开备注', 1, 2, 260, 1, 'Note', '备注', NULL, NULL),
    ('PublicNotes', 3, 'CREATOR_LOGINNAME', 'Public Notes', '公开备注', NULL, 3, 80, NULL, 'Creator', '创建人', NULL, NULL),
    ('PublicNotes', 4, 'F_CREATTIME', 'Public Notes', '公开备注', NULL, 4, 120, NULL, 'Created', '创建时间', NULL, NULL),
    ('PrivateNotes', 1, 'F_NOTETYPE', 'Private Notes', '私人备注', 0, 1, 100, 1, 'Type', '类型', NULL, NULL),
    ('PrivateNotes', 2, 'F_NOTE', 'Private Notes', '私人备注', 1, 2, 260, 1, 'Note', '备注', NULL, NULL),
    ('PrivateNotes', 3, 'CREATOR_LOGINNAME', 'Private Notes', '私人备注', NULL, 3, 80, NULL, 'Creator', '创建人', NULL, NULL),
    ('PrivateNotes', 4, 'F_CREATTIME', 'Private Notes', '私人备注', NULL, 4, 120, NULL, 'Created', '创建时间', NULL, NULL),
    ('PublicAttachments', 1, 'FILE__NAME', 'Public Attachments', '公开附件', NULL, 1, 160, NULL, 'File Name', '文件名', NULL, 'FILE__NAME'),
    ('PublicAttachments', 2, 'FILE__TYPE', 'Public Attachments', '公开附件', NULL, 2, 60, NULL, 'File Type', '文件类型', NULL, NULL),
    ('PublicAttachments', 3, 'FILE__SIZE', 'Public Attachments', '公开附件', NULL, 3, 70, NULL, 'Size', '大小', NULL, NULL),
    ('PublicAttachments', 4, 'F_ATTDESCRIPT', 'Public Attachments', '公开附件', 1, 4, 200, 1, 'Description', '描述', NULL, NULL),
    ('PublicAttachments', 5, 'CREATOR_LOGINNAME', 'Public Attachments', '公开附件', NULL, 5, 80, NULL, 'Creator', '创建人', NULL, NULL),
    ('PublicAttachments', 6, 'F_CREATTIME', 'Public Attachments', '公开附件', NULL, 6, 120, NULL, 'Created', '创建时间', NULL, NULL),
    ('PrivateAttachments', 1, 'FILE__NAME', 'Private Attachments', '私人附件', NULL, 1, 160, NULL, 'File Name', '文件名', NULL, 'FILE__NAME'),
    ('PrivateAttachments', 2, 'FILE__TYPE', 'Private Attachments', '私人附件', NULL, 2, 60, NULL, 'File Type', '文件类型', NULL, NULL),
    ('PrivateAttachments', 3, 'FILE__SIZE', 'Private Attachments', '私人附件', NULL, 3, 70, NULL, 'Size', '大小', NULL, NULL),
    ('PrivateAttachments', 4, 'F_ATTDESCRIPT', 'Private Attachments', '私人附件', 1, 4, 200, 1, 'Description', '描述', NULL, NULL),
    ('PrivateAttachments', 5, 'CREATOR_LOGINNAME', 'Private Attachments', '私人附件', NULL, 5, 80, NULL, 'Creator', '创建人', NULL, NULL),
    ('PrivateAttachments', 6, 'F_CREATTIME', 'Private Attachments', '私人附件', NULL, 6, 120, NULL, 'Created', '创建时间', NULL, NULL);

-- The columns of one level of a combined document: the file's name is the link that opens it.
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('NodeFile', 1, 'F_NODENAME', 'Document Nodes', '文档节点', NULL, 1, 140, NULL, 'Node Name', '节点名称', NULL, NULL),
    ('NodeFile', 2, 'FILE__NAME', 'Document Nodes', '文档节点', NULL, 2, 160, NULL, 'File Name', '文件名', NULL, 'FILE__NAME'),
    ('NodeFile', 3, 'FILE__TYPE', 'Document Nodes', '文档节点', NULL, 3, 60, NULL, 'File Type', '文件类型', NULL, NULL),
    ('NodeFile', 4, 'FILE__SIZE', 'Document Nodes', '文档节点', NULL, 4, 70, NULL, 'Size', '大小', NULL, NULL),
    ('NodeFile', 5, 'F_COMMENT', 'Document Nodes', '文档节点', NULL, 5, 200, NULL, 'Comment', '备注', NULL, NULL),
    ('NodeFile', 6, 'MRMPSN_LOGINNAME', 'Document Nodes', '文档节点', NULL, 6, 80, NULL, 'Modified By', '修改人', NULL, NULL),
    ('NodeFile', 7, 'F_MRMTIME', 'Document Nodes', '文档节点', NULL, 7, 120, NULL, 'Modified', '修改时间', NULL, NULL);
