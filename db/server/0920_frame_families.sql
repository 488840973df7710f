-- Frames that share one select are written once. SYSTBLQUERYBODY holds each family's select,
-- SYSTBLQUERYSCOPE the scope conditions by the way records are owned (shared records through their
-- access list, activities by their executor, expense reports by their reporter; the all scope of
-- the last two has no condition), and SYSTBLQUERYMEMBER names, for each frame of a family, its
-- select, its scope (none for the lists of a master record and the reference lists) and what the
-- frame adds to the scope (the discarded flag, an audit state, ...). A frame's own filter is its
-- scope's condition and its addition joined by " AND ", or whichever of the two is not empty.
--
-- The frame rows in SYSTBLQUERYINFO stay as the data server reads them: they are generated from
-- the three tables by the two UPDATEs at the end of this step, which leave every row exactly as the
-- earlier steps wrote it (each family's select is taken from one of its frames, whose copies were
-- the same text). A later step that changes a family changes its body or scope row here and runs
-- the two UPDATEs again; a frame's name, number and master-record filter stay its own row's.

CREATE TABLE SYSTBLQUERYBODY (
    F_QBNAME              VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_QB_Select_Source    TEXT        NOT NULL
);

CREATE TABLE SYSTBLQUERYSCOPE (
    F_QSNAME              VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_QS_Condition        TEXT        NOT NULL
);

CREATE TABLE SYSTBLQUERYMEMBER (
    F_QINAME              VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_QBNAME              VARCHAR(64) NOT NULL COLLATE NOCASE REFERENCES SYSTBLQUERYBODY (F_QBNAME),
    F_QSNAME              VARCHAR(64) NULL COLLATE NOCASE REFERENCES SYSTBLQUERYSCOPE (F_QSNAME),
    F_QM_Filter           TEXT        NOT NULL DEFAULT ''
);

INSERT INTO SYSTBLQUERYSCOPE (F_QSNAME, F_QS_Condition) VALUES
    ('SharedMy',      'ACL_UID = %SELF_UID%'),
    ('SharedMyTeam',  'ACL_ISPRIMARY = 1 AND PRIM_TEAMID = %SELF_TEAMID%'),
    ('SharedAll',     'ACL_ISPRIMARY = 1'),
    ('ActorMy',       'F_ACTORID = %SELF_UID%'),
    ('ActorMyTeam',   'ACTOR_TEAMID = %SELF_TEAMID%'),
    ('ActorAll',      ''),
    ('CreatorMy',     'F_CREATORID = %SELF_UID%'),
    ('CreatorMyTeam', 'CREATOR_TEAMID = %SELF_TEAMID%'),
    ('CreatorAll',    '');

INSERT INTO SYSTBLQUERYBODY (F_QBNAME, F_QB_Select_Source)
          SELECT 'Opportunity',    F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'OpportunityMyOpportunity'
UNION ALL SELECT 'Account',        F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'AccountMyAccount'
UNION ALL SELECT 'Contact',        F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ContactMyContact'
UNION ALL SELECT 'Quote',          F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'QuoteMyQuote'
UNION ALL SELECT 'Proposal',       F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ProposalMyProposal'
UNION ALL SELECT 'Contract',       F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ContractMyContract'
UNION ALL SELECT 'ProductAnalize', F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'MyProductAnalize'
UNION ALL SELECT 'Activity',       F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ActivityMyActivity'
UNION ALL SELECT 'ExpenseReport',  F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ExpenseMyExpenseReport'
UNION ALL SELECT 'PriceList',      F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'PricePriceList'
UNION ALL SELECT 'OurProduct',     F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'ProductOurProduct'
UNION ALL SELECT 'LinkedProduct',  F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'OpportunityProduct'
UNION ALL SELECT 'DocumentItem',   F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'QuoteDetail'
UNION ALL SELECT 'Attachment',     F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'OpportunityAttachment'
UNION ALL SELECT 'Note',           F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'OpportunityNote'
UNION ALL SELECT 'CategoryValue',  F_QI_Select_Source FROM SYSTBLQUERYINFO WHERE F_QINAME = 'OpportunityCategory';

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('AvailableOpportunity',         'Opportunity',    'SharedMy',      ''),
    ('OpportunityMyOpportunity',     'Opportunity',    'SharedMy',      ''),
    ('OpportunityMyTeamOpportunity', 'Opportunity',    'SharedMyTeam',  ''),
    ('OpportunityAllOpportunity',    'Opportunity',    'SharedAll',     ''),
    ('AccountOpportunity',           'Opportunity',    'SharedMy',      ''),
    ('AvailableAccount',             'Account',        'SharedMy',      ''),
    ('AccountMyAccount',             'Account',        'SharedMy',      ''),
    ('AccountMyTeamAccount',         'Account',        'SharedMyTeam',  ''),
    ('AccountAllAccount',            'Account',        'SharedAll',     ''),
    ('AvailableContact',             'Contact',        'SharedMy',      ''),
    ('AccountContact',               'Contact',        'SharedAll',     ''),
    ('ContactMyContact',             'Contact',        'SharedMy',      ''),
    ('ContactMyTeamContact',         'Contact',        'SharedMyTeam',  ''),
    ('ContactAllContact',            'Contact',        'SharedAll',     ''),
    ('AvailableQuote',               'Quote',          'SharedMy',      'F_ABANDONED = 0'),
    ('OpportunityQuote',             'Quote',          'SharedMy',      'F_ABANDONED = 0'),
    ('AccountQuote',                 'Quote',          'SharedMy',      'F_ABANDONED = 0'),
    ('ContactQuote',                 'Quote',          'SharedMy',      'F_ABANDONED = 0'),
    ('QuoteMyQuote',                 'Quote',          'SharedMy',      'F_ABANDONED = 0'),
    ('QuoteMyTeamQuote',             'Quote',          'SharedMyTeam',  'F_ABANDONED = 0'),
    ('QuoteAllQuote',                'Quote',          'SharedAll',     'F_ABANDONED = 0'),
    ('QuoteAudit',                   'Quote',          'SharedAll',     'F_ABANDONED = 0 AND F_AUDITSTIDX = 1 AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS N WHERE N.F_RECID = Q.F_QTLID AND N.F_NODETYPE = 131072 AND N.F_ADTPSNID = %SELF_UID% AND N.F_AUDITOPIDX = 0 )'),
    ('AvailableQuoteFile',           'Quote',          'SharedMy',      'F_ABANDONED = 0 AND F_FILEID IS NOT NULL'),
    ('RecycleBinQuote',              'Quote',          'SharedMy',      'F_ABANDONED = 1'),
    ('OpportunityProposal',          'Proposal',       'SharedMy',      'F_ABANDONED = 0'),
    ('AccountProposal',              'Proposal',       'SharedMy',      'F_ABANDONED = 0'),
    ('ContactProposal',              'Proposal',       'SharedMy',      'F_ABANDONED = 0'),
    ('ProposalMyProposal',           'Proposal',       'SharedMy',      'F_ABANDONED = 0'),
    ('ProposalMyTeamProposal',       'Proposal',       'SharedMyTeam',  'F_ABANDONED = 0'),
    ('ProposalAllProposal',          'Proposal',       'SharedAll',     'F_ABANDONED = 0'),
    ('ProposalAudit',                'Proposal',       'SharedAll',     'F_ABANDONED = 0 AND F_AUDITSTIDX = 1 AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS N WHERE N.F_RECID = Q.F_PPSID AND N.F_NODETYPE = 131072 AND N.F_ADTPSNID = %SELF_UID% AND N.F_AUDITOPIDX = 0 )'),
    ('RecycleBinProposal',           'Proposal',       'SharedMy',      'F_ABANDONED = 1'),
    ('OpportunityContract',          'Contract',       'SharedMy',      'F_ABANDONED = 0'),
    ('AccountContract',              'Contract',       'SharedMy',      'F_ABANDONED = 0'),
    ('ContactContract',              'Contract',       'SharedMy',      'F_ABANDONED = 0'),
    ('ContractMyContract',           'Contract',       'SharedMy',      'F_ABANDONED = 0'),
    ('ContractMyTeamContract',       'Contract',       'SharedMyTeam',  'F_ABANDONED = 0'),
    ('ContractAllContract',          'Contract',       'SharedAll',     'F_ABANDONED = 0'),
    ('ContractAudit',                'Contract',       'SharedAll',     'F_ABANDONED = 0 AND F_AUDITSTIDX = 1 AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS N WHERE N.F_RECID = Q.F_SCID AND N.F_NODETYPE = 131072 AND N.F_ADTPSNID = %SELF_UID% AND N.F_AUDITOPIDX = 0 )'),
    ('AvailableContractFile',        'Contract',       'SharedMy',      'F_ABANDONED = 0 AND F_FILEID IS NOT NULL'),
    ('RecycleBinContract',           'Contract',       'SharedMy',      'F_ABANDONED = 1'),
    ('MyProductAnalize',             'ProductAnalize', 'SharedMy',      ''),
    ('MyTeamProductAnalize',         'ProductAnalize', 'SharedMyTeam',  ''),
    ('AllProductAnalize',            'ProductAnalize', 'SharedAll',     ''),
    ('OpportunityActivity',          'Activity',       'ActorAll',      ''),
    ('ActivityMyActivity',           'Activity',       'ActorMy',       ''),
    ('ActivityMyAssignedActivity',   'Activity',       'ActorAll',      'F_ACTASSTYPEIDX = 3 AND F_ACTASSPSNID = %SELF_UID%'),
    ('ActivityMyTeamActivity',       'Activity',       'ActorMyTeam',   ''),
    ('ActivityAllActivity',          'Activity',       'ActorAll',      ''),
    ('Calendar',                     'Activity',       'ActorAll',      ''),
    ('Calendar_Activity',            'Activity',       'ActorAll',      ''),
    ('ExpenseMyExpenseReport',       'ExpenseReport',  'CreatorMy',     'F_ABANDONED = 0'),
    ('ExpenseMyTeamExpenseReport',   'ExpenseReport',  'CreatorMyTeam', 'F_ABANDONED = 0'),
    ('ExpenseAllExpenseReport',      'ExpenseReport',  'CreatorAll',    'F_ABANDONED = 0'),
    ('ExpenseAudit',                 'ExpenseReport',  'CreatorAll',    'F_ABANDONED = 0 AND F_AUDITSTIDX = 1 AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS N WHERE N.F_RECID = Q.F_EPID AND N.F_NODETYPE = 131072 AND N.F_ADTPSNID = %SELF_UID% AND N.F_AUDITOPIDX = 0 )'),
    ('RecycleBinExpense',            'ExpenseReport',  'CreatorMy',     'F_ABANDONED = 1'),
    ('AvailablePriceList',           'PriceList',      NULL,            'F_ABANDONED = 0 AND F_AUDITSTIDX = 2'),
    ('PricePriceList',               'PriceList',      NULL,            'F_ABANDONED = 0'),
    ('PriceAudit',                   'PriceList',      NULL,            'F_ABANDONED = 0 AND F_AUDITSTIDX = 1 AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS N WHERE N.F_RECID = Q.F_PLID AND N.F_NODETYPE = 131072 AND N.F_ADTPSNID = %SELF_UID% AND N.F_AUDITOPIDX = 0 )'),
    ('RecycleBinPriceList',          'PriceList',      NULL,            'F_ABANDONED = 1'),
    ('AvailableOurProduct',          'OurProduct',     NULL,            'F_ISEFFECTIVE = 1'),
    ('ProductOurProduct',            'OurProduct',     NULL,            ''),
    ('OpportunityProduct',           'LinkedProduct',  NULL,            ''),
    ('AccountProduct',               'LinkedProduct',  NULL,            ''),
    ('ContactProduct',               'LinkedProduct',  NULL,            ''),
    ('QuoteDetail',                  'DocumentItem',   NULL,            ''),
    ('ContractProductList',          'DocumentItem',   NULL,            ''),
    ('OpportunityAttachment',        'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('AccountAttachment',            'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ContactAttachment',            'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ActivityAttachment',           'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('QuoteAttachment',              'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ProposalAttachment',           'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ContractAttachment',           'Attachment',     NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('OpportunityNote',              'Note',           NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('AccountNote',                  'Note',           NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('ContactNote',                  'Note',           NULL,            'F_SHAREABLE = 1 OR F_CREATORID = %SELF_UID%'),
    ('OpportunityCategory',          'CategoryValue',  NULL,            ''),
    ('AccountCategory',              'CategoryValue',  NULL,            ''),
    ('ContactCategory',              'CategoryValue',  NULL,            ''),
    ('QuoteCategory',                'CategoryValue',  NULL,            ''),
    ('ProposalCategory',             'CategoryValue',  NULL,            ''),
    ('ContractCategory',             'CategoryValue',  NULL,            '');

UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);

UPDATE SYSTBLQUERYINFO
SET F_QI_InnerCondition = (
        SELECT CASE
                 WHEN COALESCE(S.F_QS_Condition, '') = '' THEN M.F_QM_Filter
                 WHEN M.F_QM_Filter = '' THEN S.F_QS_Condition
                 ELSE S.F_QS_Condition || ' AND ' || M.F_QM_Filter
               END
        FROM SYSTBLQUERYMEMBER AS M
          LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);
