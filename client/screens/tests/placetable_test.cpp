// The place table against the four tables it was made from: opening (screen, right, scope),
// recording (title form, caption, criteria, keys, scope), restoring (controllers, keys, scopes) and
// the places a jump leaves (caption, key controllers, query sets).
#include "placetable.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

namespace qv::screens {
namespace {

// group|list|screen|module,scope|state (scoped lists only).
const char* const kOpening[] = {
    "Opportunities|MyOpportunities|FrmOpportunitiesMyOpportunities|1,1|1",
    "Opportunities|MyTeamOpportunities|FrmOpportunitiesMyTeamOpportunities|1,2|2",
    "Opportunities|Attachments|FrmOpportunityAttachments|1,0|",
    "Opportunities|Notes|FrmOpportunityNotes|1,0|",
    "Opportunities|Categories|FrmOpportunityCategories|1,0|",
    "Opportunities|Contacts|FrmOpportunityContacts|1,0|",
    "Opportunities|OrganizationAnalysis|FrmOpportunityOrganization|1,0|",
    "Opportunities|Products|FrmOpportunityProducts|1,0|",
    "Opportunities|Competitors|FrmOpportunityCompetitors|1,0|",
    "Opportunities|Activities|FrmOpportunityActivities|1,0|",
    "Opportunities|SourceAnalysis|FrmOpportunitiesSourceAnalysis|1,0|",
    "Opportunities|SalesAnalysis|FrmOpportunitiesBusiness|1,0|",
    "Opportunities|SalesPipelineAnalysis|FrmOpportunitiesSalesPipelineAnalysis|1,0|",
    "Opportunities|SalesMethods|FrmSalesMethods|8,0|",
    "Opportunities|AllOpportunities|FrmOpportunitiesAllOpportunities|1,3|3",
    "Accounts|MyAccounts|FrmAccountsMyAccounts|2,1|1",
    "Accounts|MyTeamAccounts|FrmAccountsMyTeamAccounts|2,2|2",
    "Accounts|Attachments|FrmAccountAttachments|2,0|",
    "Accounts|Categories|FrmAccountCategories|2,0|",
    "Accounts|Notes|FrmAccountNotes|2,0|",
    "Accounts|Activities|FrmAccountActivities|2,0|",
    "Accounts|Contacts|FrmAccountContacts|2,0|",
    "Accounts|Opportunities|FrmAccountOpportunities|2,0|",
    "Accounts|OrganizationAnalysis|FrmAccountOrganization|2,0|",
    "Accounts|TypeAnalysis|FrmAccountsTypeAnalysis|2,0|",
    "Accounts|MainIndustryAnalysis|FrmAccountsInductryAnalysis|2,0|",
    "Accounts|StateAnalysis|FrmAccountsStateAnalysis|2,0|",
    "Accounts|AllAccounts|FrmAccountsAllAccounts|2,3|3",
    "Contacts|MyContacts|FrmContactsMyContacts|3,1|1",
    "Contacts|MyTeamContacts|FrmContactsMyTeamContacts|3,2|2",
    "Contacts|Attachments|FrmContactAttachments|3,0|",
    "Contacts|Categories|FrmContactCategories|3,0|",
    "Contacts|Notes|FrmContactNotes|3,0|",
    "Contacts|Activities|FrmContactActivities|3,0|",
    "Contacts|Opportunities|FrmContactOpportunities|3,0|",
    "Contacts|AllContacts|FrmContactsAllContacts|3,3|3",
    "Activities|MyToDoList|FrmActivitiesMyToDoList|4,1|1",
    "Activities|MyAssignedActivities|FrmActivitiesMyAssignedActivities|4,6|2",
    "Activities|MyTeamActivities|FrmActivitiesMyTeamActivities|4,2|3",
    "Activities|Attachments|FrmActivityAttachments|4,0|",
    "Activities|AllActivities|FrmActivitiesAllActivities|4,3|4",
    "Calendar|Daily|FrmCalendarDailyAgenda|6,0|",
    "Calendar|Weekly|FrmCalendarWeekly|6,0|",
    "Calendar|Monthly|FrmCalendarMonthly|6,0|",
    "Calendar|SharedMembers|FrmCalendarSharedMembers|6,0|",
    "Correspondence|MyCorrespondenceRequests|FrmCorrespondenceMyCorrespondenceRequests|7,0|",
    "Correspondence|PersonalTemplates|FrmCorrespondencePersonalTemplates|7,4|",
    "Correspondence|PublicTemplates|FrmCorrespondencePublicTemplates|7,5|",
    "Products|Products|FrmProductsProducts|13,1|1",
    "PriceLists|PriceLists|FrmPriceListsPriceLists|14,1|1",
    "PriceLists|PriceListsAuditing|FrmPriceListsAuditing|14,4|4",
    "PriceLists|PriceListItems|FrmPriceListItems|14,0|",
    "PriceLists|MarketOrientations|FrmPriceListMarketOrientations|14,0|",
    "PriceLists|PricingGoals|FrmPriceListPricingGoals|14,0|",
    "Products|Pictures|FrmProductPictures|13,0|",
    "Products|Attachments|FrmProductAttachments|13,0|",
    "Products|Notes|FrmProductNotes|13,0|",
    "Products|Categories|FrmProductCategories|13,0|",
    "Competitors|Competitors|FrmCompetitorsCompetitors|13,2|2",
    "Competitors|Products|FrmCompetitorProducts|13,0|",
    "Categories|Opportunity|FrmCategoriesOpportunity|50,0|",
    "Categories|Account|FrmCategoriesAccount|51,0|",
    "Categories|Contact|FrmCategoriesContact|52,0|",
    "Categories|PersonalCategories|FrmCategoriesPersonalCategories|9,5|",
    "Categories|PublicCategories|FrmCategoriesPublicCategories|9,5|",
    "Expenses|MyExpenseReports|FrmExpensesMyExpense|10,1|1",
    "Expenses|BrowseMyTeamExpenseReports|FrmExpensesMyTeamExpense|10,2|2",
    "Expenses|BrowseAllExpenseReports|FrmExpensesAllExpense|10,3|3",
    "Expenses|ExpenseReportAuditing|FrmExpensesAuditExpense|10,7|4",
    "Expenses|ExpenseReportDetail|FrmExpenseItems|10,0|",
    "Expenses|HotelExpenses|FrmExpenseItemHotels|10,0|",
    "RecycleBin|RecycleBin|FrmRecycleBinExpense|10,1|",
    "RecycleBin|RecycleBinContracts|FrmRecycleBinContract|31,1|",
    "RecycleBin|RecycleBinPriceLists|FrmRecycleBinPriceList|14,1|",
    "RecycleBin|RecycleBinProposals|FrmRecycleBinProposal|30,1|",
    "RecycleBin|RecycleBinQuotes|FrmRecycleBinQuote|32,1|",
    "CompanyInformation|CompanyInformation|FrmCompanyAccount|11,0|",
    "CompanyInformation|Briefing|FrmCompanyAccountBriefing|12,0|",
    "CompanyInformation|OrganizationAnalysis|FrmCompanyOrganizationAnalysis|12,0|",
    "Proposals|MyProposals|FrmProposalsMyProposals|30,1|1",
    "Proposals|ProposalTemplates|FrmProposalTemplates|34,1|1",
    "Contracts|ContractTemplates|FrmContractTemplates|33,1|1",
    "Proposals|MyTeamProposals|FrmProposalsMyTeamProposals|30,2|2",
    "Proposals|AllProposals|FrmProposalsAllProposals|30,3|3",
    "Contracts|MyContracts|FrmContractsMyContracts|31,1|1",
    "Contracts|MyTeamContracts|FrmContractsMyTeamContracts|31,2|2",
    "Contracts|AllContracts|FrmContractsAllContracts|31,3|3",
    "Accounts|Proposals|FrmAccountProposals|2,0|",
    "Accounts|Contracts|FrmAccountContracts|2,0|",
    "Contacts|Proposals|FrmContactProposals|3,0|",
    "Contacts|Contracts|FrmContactContracts|3,0|",
    "Opportunities|Proposals|FrmOpportunityProposals|1,0|",
    "Opportunities|Contracts|FrmOpportunityContracts|1,0|",
    "Proposals|Attachments|FrmProposalAttachments|30,0|",
    "Contracts|Attachments|FrmContractAttachments|31,0|",
    "Proposals|Categories|FrmProposalCategories|30,0|",
    "Contracts|Categories|FrmContractCategories|31,0|",
    "Proposals|ProposalExecutingNote|FrmProposalNotes|30,0|",
    "Contracts|ContractExecutingNote|FrmContractNotes|31,0|",
    "Contracts|ProductsList|FrmContractProducts|31,0|",
    "Contracts|Payments|FrmContractPayments|31,0|",
    // Quotations.
    "Accounts|Quotes|FrmAccountQuotes|2,0|",
    "Contacts|Quotes|FrmContactQuotes|3,0|",
    "Opportunities|Quotes|FrmOpportunityQuotes|1,0|",
    "Quotes|MyQuotes|FrmQuotesMyQuotes|32,1|1",
    "Quotes|MyTeamQuotes|FrmQuotesMyTeamQuotes|32,2|2",
    "Quotes|AllQuotes|FrmQuotesAllQuotes|32,3|3",
    "Quotes|QuotesAuditing|FrmQuotesAuditing|32,4|4",
    "Quotes|QuotesDetail|FrmQuoteDetails|32,0|",
    "Quotes|QuoteTerms|FrmQuoteTerms|32,0|",
    "Quotes|Attachments|FrmQuoteAttachments|32,0|",
    "Quotes|QuoteExecutingNote|FrmQuoteNotes|32,0|",
    "Quotes|Categories|FrmQuoteCategories|32,0|",
};

// group|list|form|caption source:fields|queries|keys|scope|query name. Abbreviated controllers.
const char* const kHistory[] = {
    "Opportunities|MyOpportunities|L|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Opportunities|MyTeamOpportunities|L|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Opportunities|Attachments|GL|Opp:F_OPPNAME|Opp,AttPub,AttPers|Opp,AttPub,AttPers|Opp|Q",
    "Opportunities|Notes|GL|Opp:F_OPPNAME|Opp,NotePub,NotePers|Opp,NotePub,NotePers|Opp|Q",
    "Opportunities|Categories|GL|Opp:F_OPPNAME|Opp,HostCat,|Opp,HostCat,|Opp|Q",
    "Opportunities|Contacts|GL|Opp:F_OPPNAME|Opp,HostCnt,|Opp,HostCnt,|Opp|Q",
    "Opportunities|OrganizationAnalysis|GL|Opp:F_OPPNAME|Opp,HostCnt,|Opp,HostCnt,|Opp|Q",
    "Opportunities|Products|GL|Opp:F_OPPNAME|Opp,OppPrd,|Opp,OppPrd,|Opp|Q",
    "Opportunities|Competitors|GL|Opp:F_OPPNAME|Opp,OppCptt,|Opp,OppCptt,|Opp|Q",
    "Opportunities|Activities|GL|Opp:F_OPPNAME|Opp,Act,|Opp,Act,|Opp|Q",
    "Opportunities|SourceAnalysis|GL|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Opportunities|SalesAnalysis|GL|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Opportunities|SalesPipelineAnalysis|GL|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Opportunities|SalesMethods|GL|SMeth:F_SMETHODNAME|SMeth,SStage,|SMeth,SStage,|SMeth|Q",
    "Opportunities|AllOpportunities|L|Opp:F_OPPNAME|Opp,,|Opp,,|Opp|Q",
    "Accounts|MyAccounts|L|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Accounts|MyTeamAccounts|L|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Accounts|Attachments|GL|Acc:F_ACCSNAME|Acc,AttPub,AttPers|Acc,AttPub,AttPers|Acc|Q",
    "Accounts|Categories|GL|Acc:F_ACCSNAME|Acc,HostCat,|Acc,HostCat,|Acc|Q",
    "Accounts|Notes|GL|Acc:F_ACCSNAME|Acc,NotePub,NotePers|Acc,NotePub,NotePers|Acc|Q",
    "Accounts|Activities|GL|Acc:F_ACCSNAME|Acc,Act,|Acc,Act,|Acc|Q",
    "Accounts|Contacts|GL|Acc:F_ACCSNAME|Acc,Cnt,|Acc,Cnt,|Acc|Q",
    "Accounts|Opportunities|GL|Acc:F_ACCSNAME|Acc,Opp,|Acc,Opp,|Acc|Q",
    "Accounts|OrganizationAnalysis|GL|Acc:F_ACCSNAME|Acc,Cnt,|Acc,Cnt,|Acc|Q",
    "Accounts|TypeAnalysis|GL|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Accounts|MainIndustryAnalysis|GL|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Accounts|StateAnalysis|GL|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Accounts|AllAccounts|L|Acc:F_ACCSNAME|Acc,,|Acc,,|Acc|Q",
    "Contacts|MyContacts|L|Cnt:F_SURNAME,F_GIVENNAME|Cnt,,|Cnt,,|Cnt|Q",
    "Contacts|MyTeamContacts|L|Cnt:F_SURNAME,F_GIVENNAME|Cnt,,|Cnt,,|Cnt|Q",
    "Contacts|Attachments|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,AttPub,AttPers|Cnt,AttPub,AttPers|Cnt|Q",
    "Contacts|Categories|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,HostCat,|Cnt,HostCat,|Cnt|Q",
    "Contacts|Notes|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,NotePub,NotePers|Cnt,NotePub,NotePers|Cnt|Q",
    "Contacts|Activities|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,Act,|Cnt,Act,|Cnt|Q",
    "Contacts|Opportunities|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,HostOpp,|Cnt,HostOpp,|Cnt|Q",
    "Contacts|AllContacts|L|Cnt:F_SURNAME,F_GIVENNAME|Cnt,,|Cnt,,|Cnt|Q",
    "Activities|MyToDoList|L|Act:F_ACTTYPE|Act,,|Act,,|Act|Q",
    "Activities|MyAssignedActivities|L|Act:F_ACTTYPE|Act,,|Act,,|Act|Q",
    "Activities|MyTeamActivities|L|Act:F_ACTTYPE|Act,,|Act,,|Act|Q",
    "Activities|Attachments|GL|Act:F_ACTTYPE|Act,AttPub,AttPers|Act,AttPub,AttPers|Act|Q",
    "Activities|AllActivities|L|Act:F_ACTTYPE|Act,,|Act,,|Act|Q",
    "Forecasts|Forecasts|GL|Fcst:F_CREATTIME|,,|Fcst,,|Fcst|Q",
    "Calendar|Daily|GL+date|:|,,|,,CalAct|Cal|Q",
    "Calendar|Weekly|GL+date|:|,,|,,|Cal|Q",
    "Calendar|Monthly|GL+date|:|,,|,,|Cal|Q",
    "Calendar|SharedMembers|L|CalShr:F_USURNAME,F_UGIVENNAME|CalShr,,|CalShr,,|CalShr|Q",
    "Correspondence|MyCorrespondenceRequests|GL|Corr:FILE__NAME|Corr,CorrRcp,|Corr,CorrRcp,|Corr|Q",
    "Correspondence|PersonalTemplates|GL|TmplPers:FILE__NAME|TmplPers,,|TmplPers,,|TmplPers|Q",
    "Correspondence|PublicTemplates|GL|TmplPub:FILE__NAME|TmplPub,,|TmplPub,,|TmplPub|Q",
    "Products|Products|L|Prd:F_PRDNAME|Prd,,|Prd,,|Prd|Q",
    "PriceLists|PriceLists|L|PL:F_PLNAME|PL,,|PL,,|PL|Q",
    "PriceLists|PriceListsAuditing|L|PL:F_PLNAME|PL,,|PL,,|PL|Q",
    "PriceLists|PriceListItems|GL|PL:F_PLNAME|PL,PLItm,PLDct|PL,PLItm,PLDct|PL|Q",
    "PriceLists|MarketOrientations|GL|PL:F_PLNAME|PL,PLOrt,|PL,PLOrt,|PL|Q",
    "PriceLists|PricingGoals|GL|PL:F_PLNAME|PL,PLGoal,|PL,PLGoal,|PL|Q",
    "Products|Pictures|GL|Prd:F_PRDNAME|Prd,,|Prd,,|Prd|Q",
    "Products|Attachments|GL|Prd:F_PRDNAME|Prd,AttPub,AttPers|Prd,AttPub,AttPers|Prd|Q",
    "Products|Notes|GL|Prd:F_PRDNAME|Prd,NotePub,NotePers|Prd,NotePub,NotePers|Prd|Q",
    "Products|Categories|GL|Prd:F_PRDNAME|Prd,HostCat,|Prd,HostCat,|Prd|Q",
    "Competitors|Competitors|L|Cptt:F_ACCSNAME|Cptt,,|Cptt,,|Cptt|Q",
    "Competitors|Products|GL|Cptt:F_ACCSNAME|Cptt,CpttPrd,|Cptt,CpttPrd,|Cptt|Q",
    "Categories|Opportunity|GL|CatOpp:CAT_NAME|CatOpp,,|CatOpp,,|CatOpp|Q",
    "Categories|Account|GL|CatAcc:CAT_NAME|CatAcc,,|CatAcc,,|CatAcc|Q",
    "Categories|Contact|GL|CatCnt:CAT_NAME|CatCnt,,|CatCnt,,|CatCnt|Q",
    "Categories|PersonalCategories|GL|CatPers:F_CATNAME|CatPers,CatVal,|CatPers,CatVal,|CatPers|Q",
    "Categories|PublicCategories|GL|CatPub:F_CATNAME|CatPub,CatVal,|CatPub,CatVal,|CatPub|Q",
    "Expenses|MyExpenseReports|L|Exp:F_EPTITLE|Exp,,|Exp,,|Exp|Q",
    "Expenses|BrowseMyTeamExpenseReports|L|Exp:F_EPTITLE|Exp,,|Exp,,|Exp|Q",
    "Expenses|BrowseAllExpenseReports|L|Exp:F_EPTITLE|Exp,,|Exp,,|Exp|Q",
    "Expenses|ExpenseReportAuditing|L|Exp:F_EPTITLE|Exp,,|Exp,,|Exp|Q",
    "RecycleBin|RecycleBin|L|Exp:F_EPTITLE|Exp,,|Exp,,|Exp|Q",
    "RecycleBin|RecycleBinContracts|L|Sc:F_SCNAME|Sc,,|Sc,,|Sc|Q",
    "RecycleBin|RecycleBinPriceLists|L|PL:F_PLNAME|PL,,|PL,,|PL|Q",
    "RecycleBin|RecycleBinProposals|L|Pps:F_PPSNAME|Pps,,|Pps,,|Pps|Q",
    "RecycleBin|RecycleBinQuotes|L|Qt:F_QTLNAME|Qt,,|Qt,,|Qt|Q",
    "Expenses|ExpenseReportDetail|GL|Exp:F_EPTITLE|Exp,ExpItm,|Exp,ExpItm,|Exp|Q",
    "Expenses|HotelExpenses|GL|Exp:F_EPTITLE|Exp,ExpItm,ExpHtl|Exp,ExpItm,ExpHtl|Exp|Q",
    "CompanyInformation|CompanyInformation|GL|Comp:F_ACCSNAME|,,|,,|Comp|Q",
    "CompanyInformation|Briefing|GL|Comp:F_ACCSNAME|Comp,Brief,|Comp,Brief,|Comp|Q",
    "CompanyInformation|OrganizationAnalysis|GL|:|,,|,,||-",
    "Proposals|MyProposals|L|Pps:F_PPSNAME|Pps,,|Pps,,|Pps|Q",
    "Proposals|ProposalTemplates|L|PpsT:F_PPSTNAME|PpsT,,|PpsT,,|PpsT|Q",
    "Contracts|ContractTemplates|L|ScT:F_SCTNAME|ScT,,|ScT,,|ScT|Q",
    "Proposals|MyTeamProposals|L|Pps:F_PPSNAME|Pps,,|Pps,,|Pps|Q",
    "Proposals|AllProposals|L|Pps:F_PPSNAME|Pps,,|Pps,,|Pps|Q",
    "Contracts|MyContracts|L|Sc:F_SCNAME|Sc,,|Sc,,|Sc|Q",
    "Contracts|MyTeamContracts|L|Sc:F_SCNAME|Sc,,|Sc,,|Sc|Q",
    "Contracts|AllContracts|L|Sc:F_SCNAME|Sc,,|Sc,,|Sc|Q",
    "Accounts|Proposals|GL|Acc:F_ACCSNAME|Acc,Pps,|Acc,Pps,|Acc|Q",
    "Accounts|Contracts|GL|Acc:F_ACCSNAME|Acc,Sc,|Acc,Sc,|Acc|Q",
    "Contacts|Proposals|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,Pps,|Cnt,Pps,|Cnt|Q",
    "Contacts|Contracts|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,Sc,|Cnt,Sc,|Cnt|Q",
    "Opportunities|Proposals|GL|Opp:F_OPPNAME|Opp,Pps,|Opp,Pps,|Opp|Q",
    "Opportunities|Contracts|GL|Opp:F_OPPNAME|Opp,Sc,|Opp,Sc,|Opp|Q",
    "Proposals|Attachments|GL|Pps:F_PPSNAME|Pps,AttPub,AttPers|Pps,AttPub,AttPers|Pps|Q",
    "Contracts|Attachments|GL|Sc:F_SCNAME|Sc,AttPub,AttPers|Sc,AttPub,AttPers|Sc|Q",
    "Proposals|Categories|GL|Pps:F_PPSNAME|Pps,HostCat,|Pps,HostCat,|Pps|Q",
    "Contracts|Categories|GL|Sc:F_SCNAME|Sc,HostCat,|Sc,HostCat,|Sc|Q",
    "Proposals|ProposalExecutingNote|GL|Pps:F_PPSNAME|Pps,NotePub,NotePers|Pps,NotePub,NotePers|Pps|Q",
    "Contracts|ContractExecutingNote|GL|Sc:F_SCNAME|Sc,NotePub,NotePers|Sc,NotePub,NotePers|Sc|Q",
    "Proposals|ProposalsAuditing|L|Pps:F_PPSNAME|Pps,,|Pps,,|Pps|Q",
    "Contracts|ContractsAuditing|L|Sc:F_SCNAME|Sc,,|Sc,,|Sc|Q",
    "Contracts|ProductsList|GL|Sc:F_SCNAME|Sc,ScPrd,|Sc,ScPrd,|Sc|Q",
    "Contracts|Payments|GL|Sc:F_SCNAME|Sc,ScPay,|Sc,ScPay,|Sc|Q",
    // Quotations.
    "Accounts|Quotes|GL|Acc:F_ACCSNAME|Acc,Qt,|Acc,Qt,|Acc|Q",
    "Contacts|Quotes|GL|Cnt:F_SURNAME,F_GIVENNAME|Cnt,Qt,|Cnt,Qt,|Cnt|Q",
    "Opportunities|Quotes|GL|Opp:F_OPPNAME|Opp,Qt,|Opp,Qt,|Opp|Q",
    "Quotes|MyQuotes|L|Qt:F_QTLNAME|Qt,,|Qt,,|Qt|Q",
    "Quotes|MyTeamQuotes|L|Qt:F_QTLNAME|Qt,,|Qt,,|Qt|Q",
    "Quotes|AllQuotes|L|Qt:F_QTLNAME|Qt,,|Qt,,|Qt|Q",
    "Quotes|QuotesAuditing|L|Qt:F_QTLNAME|Qt,,|Qt,,|Qt|Q",
    "Quotes|QuotesDetail|GL|Qt:F_QTLNAME|Qt,QtLine,|Qt,QtLine,|Qt|Q",
    "Quotes|QuoteTerms|GL|Qt:F_QTLNAME|Qt,QtTerm,|Qt,QtTerm,|Qt|Q",
    "Quotes|Attachments|GL|Qt:F_QTLNAME|Qt,AttPub,AttPers|Qt,AttPub,AttPers|Qt|Q",
    "Quotes|QuoteExecutingNote|GL|Qt:F_QTLNAME|Qt,NotePub,NotePers|Qt,NotePub,NotePers|Qt|Q",
    "Quotes|Categories|GL|Qt:F_QTLNAME|Qt,HostCat,|Qt,HostCat,|Qt|Q",
};

// group|list|controller(record id, scope); ... with S for the place's STAT and - for none.
const char* const kRestoring[] = {
    "Opportunities|MyOpportunities|Opp(1,S)",
    "Opportunities|MyTeamOpportunities|Opp(1,S)",
    "Opportunities|AllOpportunities|Opp(1,S)",
    "Opportunities|SourceAnalysis|Opp(1,S)",
    "Opportunities|SalesAnalysis|Opp(1,S)",
    "Opportunities|SalesPipelineAnalysis|Opp(1,S)",
    "Opportunities|Attachments|Opp(1,S);AttPub(2,1);AttPers(3,1)",
    "Opportunities|Notes|Opp(1,S);NotePub(2,1);NotePers(3,1)",
    "Opportunities|Categories|Opp(1,S);HostCat(2,1)",
    "Opportunities|Contacts|Opp(1,S);HostCnt(2,1)",
    "Opportunities|OrganizationAnalysis|Opp(1,S);HostCnt(2,1)",
    "Opportunities|Products|Opp(1,S);OppPrd(2,1)",
    "Opportunities|Competitors|Opp(1,S);OppCptt(2,1)",
    "Opportunities|Activities|Opp(1,S);Act(2,5)",
    "Opportunities|SalesMethods|SMeth(1,-);SStage(2,-)",
    "Accounts|MyAccounts|Acc(1,S)",
    "Accounts|MyTeamAccounts|Acc(1,S)",
    "Accounts|AllAccounts|Acc(1,S)",
    "Accounts|MainIndustryAnalysis|Acc(1,S)",
    "Accounts|TypeAnalysis|Acc(1,S)",
    "Accounts|StateAnalysis|Acc(1,S)",
    "Accounts|Attachments|Acc(1,S);AttPub(2,2);AttPers(3,2)",
    "Accounts|Notes|Acc(1,S);NotePub(2,2);NotePers(3,2)",
    "Accounts|Categories|Acc(1,S);HostCat(2,2)",
    "Accounts|Activities|Acc(1,S);Act(2,6)",
    "Accounts|Contacts|Acc(1,S);Cnt(2,5)",
    "Accounts|OrganizationAnalysis|Acc(1,S);Cnt(2,5)",
    "Accounts|Opportunities|Acc(1,S);Opp(2,5)",
    "Contacts|MyContacts|Cnt(1,S)",
    "Contacts|MyTeamContacts|Cnt(1,S)",
    "Contacts|AllContacts|Cnt(1,S)",
    "Contacts|Attachments|Cnt(1,S);AttPub(2,3);AttPers(3,3)",
    "Contacts|Notes|Cnt(1,S);NotePub(2,3);NotePers(3,3)",
    "Contacts|Categories|Cnt(1,S);HostCat(2,3)",
    "Contacts|Activities|Cnt(1,S);Act(2,7)",
    "Contacts|Opportunities|Cnt(1,S);HostOpp(2,1)",
    "Activities|MyToDoList|Act(1,S)",
    "Activities|MyAssignedActivities|Act(1,S)",
    "Activities|MyTeamActivities|Act(1,S)",
    "Activities|AllActivities|Act(1,S)",
    "Activities|Attachments|Act(1,S);AttPub(2,4);AttPers(3,4)",
    "Calendar|Daily|Cal(calendar,S);CalAct(3,-)",
    "Calendar|Weekly|Cal(calendar,S)",
    "Calendar|Monthly|Cal(calendar,S)",
    "Calendar|SharedMembers|CalShr(1,-)",
    "Correspondence|MyCorrespondenceRequests|Corr(1,-);CorrRcp(2,-)",
    "Correspondence|PersonalTemplates|TmplPers(1,-)",
    "Correspondence|PublicTemplates|TmplPub(1,-)",
    "Products|Products|Prd(1,S)",
    "PriceLists|PriceLists|PL(1,S)",
    "PriceLists|PriceListsAuditing|PL(1,S)",
    "PriceLists|PriceListItems|PL(1,S);PLItm(2,-);PLDct(3,-)",
    "PriceLists|MarketOrientations|PL(1,S);PLOrt(2,-)",
    "PriceLists|PricingGoals|PL(1,S);PLGoal(2,-)",
    "Products|Pictures|Prd(1,S)",
    "Products|Attachments|Prd(1,S);AttPub(2,8);AttPers(3,8)",
    "Products|Notes|Prd(1,S);NotePub(2,8);NotePers(3,8)",
    "Products|Categories|Prd(1,S);HostCat(2,7)",
    "Competitors|Competitors|Cptt(1,S)",
    "Competitors|Products|Cptt(1,S);CpttPrd(2,1)",
    "Categories|Opportunity|CatOpp(1,-)",
    "Categories|Account|CatAcc(1,-)",
    "Categories|Contact|CatCnt(1,-)",
    "Categories|PersonalCategories|CatPers(1,-);CatVal(2,-)",
    "Categories|PublicCategories|CatPub(1,-);CatVal(2,-)",
    "Expenses|MyExpenseReports|Exp(1,S)",
    "Expenses|BrowseMyTeamExpenseReports|Exp(1,S)",
    "Expenses|BrowseAllExpenseReports|Exp(1,S)",
    "Expenses|ExpenseReportAuditing|Exp(1,S)",
    "RecycleBin|RecycleBin|Exp(1,5)",
    "RecycleBin|RecycleBinContracts|Sc(1,8)",
    "RecycleBin|RecycleBinPriceLists|PL(1,8)",
    "RecycleBin|RecycleBinProposals|Pps(1,8)",
    "RecycleBin|RecycleBinQuotes|Qt(1,8)",
    "Expenses|ExpenseReportDetail|Exp(1,S);ExpItm(2,-)",
    "Expenses|HotelExpenses|Exp(1,S);ExpItm(2,-);ExpHtl(3,-)",
    "CompanyInformation|CompanyInformation|Comp(-,0)",
    "CompanyInformation|Briefing|Comp(-,0);Brief(2,0)",
    "Proposals|MyProposals|Pps(1,S)",
    "Proposals|ProposalTemplates|PpsT(1,S)",
    "Contracts|ContractTemplates|ScT(1,S)",
    "Proposals|MyTeamProposals|Pps(1,S)",
    "Proposals|AllProposals|Pps(1,S)",
    "Contracts|MyContracts|Sc(1,S)",
    "Contracts|MyTeamContracts|Sc(1,S)",
    "Contracts|AllContracts|Sc(1,S)",
    "Accounts|Proposals|Acc(1,S);Pps(2,5)",
    "Accounts|Contracts|Acc(1,S);Sc(2,5)",
    "Contacts|Proposals|Cnt(1,S);Pps(2,6)",
    "Contacts|Contracts|Cnt(1,S);Sc(2,6)",
    "Opportunities|Proposals|Opp(1,S);Pps(2,7)",
    "Opportunities|Contracts|Opp(1,S);Sc(2,7)",
    "Proposals|Attachments|Pps(1,S);AttPub(2,6);AttPers(3,6)",
    "Contracts|Attachments|Sc(1,S);AttPub(2,7);AttPers(3,7)",
    "Proposals|Categories|Pps(1,S);HostCat(2,5)",
    "Contracts|Categories|Sc(1,S);HostCat(2,6)",
    "Proposals|ProposalExecutingNote|Pps(1,S);NotePub(2,6);NotePers(3,6)",
    "Contracts|ContractExecutingNote|Sc(1,S);NotePub(2,7);NotePers(3,7)",
    "Proposals|ProposalsAuditing|Pps(1,S)",
    "Contracts|ContractsAuditing|Sc(1,S)",
    "Contracts|ProductsList|Sc(1,S);ScPrd(2,1)",
    "Contracts|Payments|Sc(1,S);ScPay(2,1)",
    // Quotations.
    "Accounts|Quotes|Acc(1,S);Qt(2,5)",
    "Contacts|Quotes|Cnt(1,S);Qt(2,6)",
    "Opportunities|Quotes|Opp(1,S);Qt(2,7)",
    "Quotes|MyQuotes|Qt(1,S)",
    "Quotes|MyTeamQuotes|Qt(1,S)",
    "Quotes|AllQuotes|Qt(1,S)",
    "Quotes|QuotesAuditing|Qt(1,S)",
    "Quotes|QuotesDetail|Qt(1,S);QtLine(2,1)",
    "Quotes|QuoteTerms|Qt(1,S);QtTerm(2,1)",
    "Quotes|Attachments|Qt(1,S);AttPub(2,5);AttPers(3,5)",
    "Quotes|QuoteExecutingNote|Qt(1,S);NotePub(2,5);NotePers(3,5)",
    "Quotes|Categories|Qt(1,S);HostCat(2,4)",
};

// group|list|main controller:caption fields|RecordID_2 controller|RecordID_3 controller|query sets;
// "list" marks a caption that begins with the list's display name.
const char* const kThread[] = {
    "Opportunities|AllOpportunities|Opp:F_OPPNAME|||1",
    "Opportunities|MyTeamOpportunities|Opp:F_OPPNAME|||1",
    "Opportunities|MyOpportunities|Opp:F_OPPNAME|||1",
    "Opportunities|SalesPipelineAnalysis|Opp:F_OPPNAME|||1",
    "Opportunities|SalesAnalysis|Opp:F_OPPNAME|||1",
    "Opportunities|SourceAnalysis|Opp:F_OPPNAME|||1",
    "Opportunities|Contacts|Opp:F_OPPNAME|HostCnt||2",
    "Opportunities|OrganizationAnalysis|Opp:F_OPPNAME|HostCnt||2",
    "Opportunities|Products|Opp:F_OPPNAME|OppPrd||2",
    "Opportunities|Competitors|Opp:F_OPPNAME|OppCptt||2",
    "Opportunities|Activities|Opp:F_OPPNAME|Act||2",
    "Opportunities|Categories|Opp:F_OPPNAME|HostCat||2",
    "Accounts|AllAccounts|Acc:F_ACCSNAME|||1",
    "Accounts|MyTeamAccounts|Acc:F_ACCSNAME|||1",
    "Accounts|MyAccounts|Acc:F_ACCSNAME|||1",
    "Accounts|Contacts|Acc:F_ACCSNAME|Cnt||2",
    "Accounts|OrganizationAnalysis|Acc:F_ACCSNAME|Cnt||2",
    "Accounts|Categories|Acc:F_ACCSNAME|HostCat||2",
    "Accounts|Activities|Acc:F_ACCSNAME|Act||2",
    "Accounts|Opportunities|Acc:F_ACCSNAME|Opp||2",
    "Contacts|AllContacts|Cnt:F_SURNAME,F_GIVENNAME|||1",
    "Contacts|MyTeamContacts|Cnt:F_SURNAME,F_GIVENNAME|||1",
    "Contacts|MyContacts|Cnt:F_SURNAME,F_GIVENNAME|||1",
    "Contacts|Categories|Cnt:F_SURNAME,F_GIVENNAME|HostCat||2",
    "Contacts|Activities|Cnt:F_SURNAME,F_GIVENNAME|Act||2",
    "Contacts|Opportunities|Cnt:F_SURNAME,F_GIVENNAME|HostOpp||2",
    "Correspondence|MyCorrespondenceRequests|Corr:FILE__NAME|CorrRcp||2",
    "Activities|MyToDoList|Act:F_ACTNAME|||1",
    "Activities|MyAssignedActivities|Act:F_ACTNAME|||1",
    "Activities|MyTeamActivities|Act:F_ACTNAME|||1",
    "Activities|AllActivities|Act:F_ACTNAME|||1",
    "Products|Products|Prd:F_PRDNAME|||1",
    "Products|Categories|Prd:F_PRDNAME|HostCat||2",
    "PriceLists|PriceLists|PL:F_PLNAME|||1",
    "PriceLists|PriceListsAuditing|PL:F_PLNAME|||1",
    "PriceLists|PriceListItems|PL:F_PLNAME|PLItm|PLDct|3",
    "PriceLists|MarketOrientations|PL:F_PLNAME|PLOrt||2",
    "PriceLists|PricingGoals|PL:F_PLNAME|PLGoal||2",
    "Competitors|Competitors|Cptt:F_ACCSNAME|||1",
    "Competitors|Products|Cptt:F_ACCSNAME|CpttPrd||2",
    "Categories|Opportunity|CatOpp:CAT_NAME|||1",
    "Categories|Account|CatAcc:CAT_NAME|||1",
    "Categories|Contact|CatCnt:CAT_NAME|||1",
    "Categories|PersonalCategories|CatPers:F_CATNAME|CatVal||2",
    "Categories|PublicCategories|CatPub:F_CATNAME|CatVal||2",
    "Expenses|ExpenseReportAuditing|Exp:F_EPTITLE|||1",
    "Expenses|BrowseAllExpenseReports|Exp:F_EPTITLE|||1",
    "Expenses|BrowseMyTeamExpenseReports|Exp:F_EPTITLE|||1",
    "Expenses|MyExpenseReports|Exp:F_EPTITLE|||1",
    "RecycleBin|RecycleBin|Exp:F_EPTITLE|||1",
    "RecycleBin|RecycleBinContracts|Sc:F_SCNAME|||1",
    "RecycleBin|RecycleBinPriceLists|PL:F_PLNAME|||1",
    "RecycleBin|RecycleBinProposals|Pps:F_PPSNAME|||1",
    "RecycleBin|RecycleBinQuotes|Qt:F_QTLNAME|||1",
    "Expenses|ExpenseReportDetail|Exp:F_EPTITLE|ExpItm||2",
    "Expenses|HotelExpenses|Exp:F_EPTITLE list|ExpItm|ExpHtl|3",
    "Proposals|MyProposals|Pps:F_PPSNAME|||1",
    "Proposals|ProposalTemplates|PpsT:F_PPSTNAME|||1",
    "Contracts|ContractTemplates|ScT:F_SCTNAME|||1",
    "Proposals|MyTeamProposals|Pps:F_PPSNAME|||1",
    "Proposals|AllProposals|Pps:F_PPSNAME|||1",
    "Contracts|MyContracts|Sc:F_SCNAME|||1",
    "Contracts|MyTeamContracts|Sc:F_SCNAME|||1",
    "Contracts|AllContracts|Sc:F_SCNAME|||1",
    "Accounts|Proposals|Acc:F_ACCSNAME|Pps||2",
    "Accounts|Contracts|Acc:F_ACCSNAME|Sc||2",
    "Contacts|Proposals|Cnt:F_SURNAME,F_GIVENNAME|Pps||2",
    "Contacts|Contracts|Cnt:F_SURNAME,F_GIVENNAME|Sc||2",
    "Opportunities|Proposals|Opp:F_OPPNAME|Pps||2",
    "Opportunities|Contracts|Opp:F_OPPNAME|Sc||2",
    "Proposals|Categories|Pps:F_PPSNAME|HostCat||2",
    "Contracts|Categories|Sc:F_SCNAME|HostCat||2",
    "Proposals|ProposalsAuditing|Pps:F_PPSNAME|||1",
    "Contracts|ContractsAuditing|Sc:F_SCNAME|||1",
    "Contracts|ProductsList|Sc:F_SCNAME|ScPrd||2",
    "Contracts|Payments|Sc:F_SCNAME|ScPay||2",
    // Quotations.
    "Accounts|Quotes|Acc:F_ACCSNAME|Qt||2",
    "Contacts|Quotes|Cnt:F_SURNAME,F_GIVENNAME|Qt||2",
    "Opportunities|Quotes|Opp:F_OPPNAME|Qt||2",
    "Quotes|MyQuotes|Qt:F_QTLNAME|||1",
    "Quotes|MyTeamQuotes|Qt:F_QTLNAME|||1",
    "Quotes|AllQuotes|Qt:F_QTLNAME|||1",
    "Quotes|QuotesAuditing|Qt:F_QTLNAME|||1",
    "Quotes|QuotesDetail|Qt:F_QTLNAME|QtLine||2",
    "Quotes|QuoteTerms|Qt:F_QTLNAME|QtTerm||2",
    "Quotes|Categories|Qt:F_QTLNAME|HostCat||2",
};

// Turns a controller name from the place table into the short form used in the expected rows. An
// empty name stands for an unused column and stays empty, which is how "Opp,," or "||" come about
// in the rows.
QString abbreviation(const QString& controller)
{
    // Built on the first call and shared by the later ones. Lookup is exact, including case, so
    // clsCompanyAccount needs its small first letter and ClsForcasts its spelling. Each short name
    // belongs to a single controller; if two shared one, a row naming the wrong one of them would
    // still match its expected text.
    static const QHash<QString, QString> names{
        {"ClsOpportunity", "Opp"}, {"ClsAccount", "Acc"}, {"ClsContact", "Cnt"}, {"ClsActivity", "Act"},
        {"ClsAttachment.Public", "AttPub"}, {"ClsAttachment.Personal", "AttPers"}, {"ClsNote.Public", "NotePub"},
        {"ClsNote.Personal", "NotePers"}, {"ClsHostCategory", "HostCat"}, {"ClsHostContact", "HostCnt"},
        {"ClsHostOpportunity", "HostOpp"}, {"ClsSalesMethods", "SMeth"}, {"ClsSalesStages", "SStage"},
        {"ClsForcasts", "Fcst"}, {"ClsCalendar", "Cal"}, {"ClsCalendarActivityList", "CalAct"},
        {"ClsCalendarSharedMembers", "CalShr"}, {"ClsCorrespondence", "Corr"}, {"ClsCorrRecipients", "CorrRcp"},
        {"ClsCorrespondenceTemplate.Personal", "TmplPers"}, {"ClsCorrespondenceTemplate.Public", "TmplPub"},
        {"ClsCategoriesOpportunity", "CatOpp"}, {"ClsCategoriesAccount", "CatAcc"}, {"ClsCategoriesContact", "CatCnt"},
        {"ClsCategoriesCategory.Personal", "CatPers"}, {"ClsCategoriesCategory.Public", "CatPub"},
        {"ClsCategoryValues", "CatVal"}, {"ClsExpense", "Exp"}, {"ClsProduct", "Prd"}, {"ClsPriceList", "PL"}, {"ClsPriceItems", "PLItm"},
        {"ClsPriceDiscounts", "PLDct"}, {"ClsMarketOrientations", "PLOrt"}, {"ClsPricingGoals", "PLGoal"}, {"ClsExpenseItems", "ExpItm"},
        {"ClsExpenseItemHotels", "ExpHtl"}, {"clsCompanyAccount", "Comp"}, {"ClsCompanyBriefing", "Brief"},
        {"ClsProposal", "Pps"}, {"ClsContract", "Sc"}, {"ClsContractProducts", "ScPrd"}, {"ClsContractPayments", "ScPay"},
        {"ClsQuote", "Qt"}, {"ClsQuoteLines", "QtLine"}, {"ClsQuoteTerms", "QtTerm"},
        {"ClsOpportunityProducts", "OppPrd"}, {"ClsOpportunityCompetitors", "OppCptt"}, {"ClsCompetitor", "Cptt"},
        {"ClsCompetitorProducts", "CpttPrd"}, {"ClsProposalTemplate", "PpsT"}, {"ClsContractTemplate", "ScT"},
    };
    // A controller missing from the map is reported by its full name, so a new controller in the
    // place table has to be added here as well as in the expected rows. It is an EXPECT because a
    // gtest ASSERT returns without a value and cannot be used in a function that returns one.
    EXPECT_TRUE(controller.isEmpty() || names.contains(controller)) << controller.toStdString();
    // An unknown name yields an empty text, so besides the failure above the row usually fails
    // again in compare, with a gap where the short name should be.
    return names.value(controller);
}

// Shortens a whole column of controllers, keeping their order and their empty entries. The
// position carries meaning: the keys of Calendar|Daily are two empty entries and
// ClsCalendarActivityList, which join to ",,CalAct" and so say that the controller belongs to the
// third key and not to the first.
QStringList abbreviations(const QStringList& controllers)
{
    QStringList out;
    // Empty entries are appended too. Dropping them would shorten {"ClsOpportunity", "", ""} from
    // "Opp,," to "Opp", and the expected rows, written with two commas in these columns, would no
    // longer match.
    for (const QString& c : controllers)
        out << abbreviation(c);
    return out;
}

// Turns one of the literal tables into a sorted list. It takes a pointer range because the four
// arrays differ in length; callers pass std::begin and std::end, so a row added to an array is
// picked up without a count to keep in step.
QStringList expected(const char* const* begin, const char* const* end)
{
    QStringList rows;
    // The literals are plain ASCII, so reading them as Latin-1 gives the same text as the
    // QStringLiteral patterns the tests build. One literal makes one row, and its separators have
    // to agree with the pattern character by character.
    for (auto it = begin; it != end; ++it)
        rows << QString::fromLatin1(*it);
    // The arrays are grouped by subject and not alphabetically. Sorting has no effect on whether a
    // row is found; it makes the failures of one run come out in alphabetical order, with the
    // lists of a group together.
    rows.sort();
    return rows;
}

// Compares whole rows as text, in both directions and without regard to order. One wrong column
// therefore shows up as two failures: if Accounts|MyAccounts had scope 2, its expected row ending
// in "2,1|1" would be reported as missing or different and the actual one ending in "2,2|1" as not
// in the table. Reading the two messages together shows which column moved.
void compare(QStringList actual, const QStringList& wanted)
{
    // The list was taken by value, so sorting it here does not touch the caller's copy. The wanted
    // list comes sorted from expected.
    actual.sort();
    // First direction: an expected place that the place table lacks, or holds with another value.
    // EXPECT lets the loop go on, so one run names all the rows that differ and not just the
    // first.
    for (const QString& row : wanted)
        EXPECT_TRUE(actual.contains(row)) << "missing or different: " << row.toStdString();
    // Second direction: a place the place table has beyond the expected ones. Without this loop a
    // newly added row would pass unnoticed, so adding a place means extending the literal tables
    // too.
    for (const QString& row : actual)
        EXPECT_TRUE(wanted.contains(row)) << "not in the table: " << row.toStdString();
}

// Rebuilds the opening columns of each place as one text and compares them with kOpening. Flags
// that have no column in that text, such as category and categoryCancelsQuery, are checked by
// expectations of their own.
TEST(PlaceTableTest, OpeningColumnsAreThoseOfTheScreenTable)
{
    QStringList actual;
    for (const PlaceRow& row : PlaceTable::rows()) {
        // Module 0 marks a row without opening columns. Forecasts|Forecasts,
        // Proposals|ProposalsAuditing and Contracts|ContractsAuditing are expected in the history
        // table but not in kOpening, so they have to carry module 0 here; given a real module they
        // would be reported as not in the table.
        if (row.module == 0)
            continue;
        // The three names are filled in by one call, then each further arg takes the lowest marker
        // left: module to %4, scope to %5 and state to %6. Scope and state are separate numbers:
        // Activities|MyAssignedActivities ends in "4,6|2", so the right is asked for scope 6 while
        // the list opens with state 2. A row without a state ends in a bare separator, as "2,0|"
        // for Accounts|Notes.
        actual << QStringLiteral("%1|%2|%3|%4,%5|%6")
                      .arg(row.group, row.list, row.screen)
                      .arg(row.module)
                      .arg(row.scope)
                      .arg(row.state ? QString::number(*row.state) : QString());
        // A scoped list names its group's controller; a category place its own.
        EXPECT_EQ(row.state.has_value(), !row.scopedController.isEmpty()) << row.list.toStdString();
        // The flag follows the group and not the list name. Categories|Account must have it, while
        // Accounts|Categories, a list of that name within another group, must not. Rows skipped
        // above for module 0 are not checked.
        EXPECT_EQ(row.category, row.group == QLatin1String("Categories")) << row.list.toStdString();
    }
    // Runs after the loop, when the rows are complete; comparing earlier would report the places
    // not yet collected as missing.
    compare(actual, expected(std::begin(kOpening), std::end(kOpening)));
    // This flag is not part of the row text, so a change to it would not show in compare. The
    // lookup also shows that find reaches a row by its group and list names.
    EXPECT_EQ(PlaceTable::find(QStringLiteral("Categories"), QStringLiteral("PersonalCategories"))->categoryCancelsQuery, true);
    // Names are matched with regard to case: the group is Accounts, so "accounts" finds nothing
    // although the list name is right. A place that is not found is answered with a null pointer,
    // which callers have to test before using the row.
    EXPECT_EQ(PlaceTable::find(QStringLiteral("accounts"), QStringLiteral("MyAccounts")), nullptr);
}

// Covers what is recorded when a place is visited. Each row with history columns becomes one text
// of nine parts, so a change to the title form, the caption, a controller or the query name flag
// shows as a differing row.
TEST(PlaceTableTest, HistoryColumnsAreThoseOfTheHistoryTable)
{
    QStringList actual;
    for (const PlaceRow& row : PlaceTable::rows()) {
        // The history columns are optional and may be dereferenced only after this test. A row
        // without them is left out, and if kHistory lists that place, compare reports it as
        // missing.
        if (!row.history)
            continue;
        const HistoryColumns& h = *row.history;
        // Starts with the first caption field, which may be empty. Weekly and Monthly have neither
        // controller nor field, so their caption part is a lone ":".
        QString fields = h.captionField1;
        // The comma is added only with a second field. Contacts give "F_SURNAME,F_GIVENNAME" and
        // accounts just "F_ACCSNAME"; adding it unconditionally would leave a trailing comma in
        // the rows with a single field.
        if (!h.captionField2.isEmpty())
            fields += QLatin1Char(',') + h.captionField2;
        // All nine texts go in with one arg call, so a percent sign within a value is not taken
        // for a later marker. The calendar flag is looked at only when the form is not List:
        // Calendar|Daily gives "GL+date", Calendar|SharedMembers gives "L". Queries and keys stay
        // separate columns because they can differ: Forecasts|Forecasts has no query controllers
        // but the key "Fcst,,". CompanyInformation|OrganizationAnalysis is the one expected row
        // that ends in "-" instead of "Q".
        actual << QStringLiteral("%1|%2|%3|%4:%5|%6|%7|%8|%9")
                      .arg(row.group, row.list,
                           h.titleForm == TitleForm::List ? QStringLiteral("L")
                                                          : (h.calendar ? QStringLiteral("GL+date") : QStringLiteral("GL")),
                           abbreviation(h.captionController), fields, abbreviations(h.queryControllers).join(QLatin1Char(',')),
                           abbreviations(h.keyControllers).join(QLatin1Char(',')), abbreviation(h.scopeController),
                           h.passesQueryName ? QStringLiteral("Q") : QStringLiteral("-"));
    }
    // A place that gains or loses its history columns needs its line in kHistory added or removed,
    // whatever its opening columns say.
    compare(actual, expected(std::begin(kHistory), std::end(kHistory)));
}

// Covers the controllers made ready when a place is restored. The steps of a place are joined in
// the order in which the table holds them, so although compare ignores the order of rows, a change
// in the order of steps makes the row differ.
TEST(PlaceTableTest, PreparedControllersAreThoseOfTheRestoringTable)
{
    QStringList actual;
    for (const PlaceRow& row : PlaceTable::rows()) {
        // An empty list means that nothing is prepared for the place. Forecasts|Forecasts and
        // CompanyInformation|OrganizationAnalysis have history rows but none in kRestoring, so
        // their lists have to be empty.
        if (row.prepare.isEmpty())
            continue;
        // Declared inside the loop so that each place starts without steps; otherwise the
        // controllers of earlier places would be carried into the later rows.
        QStringList steps;
        for (const PreparedController& p : row.prepare) {
            // The calendar flag wins over the record id. Otherwise a positive number names which
            // of the place's record ids is used, and zero or less prints "-". The number is not
            // the position of the step: in Calendar|Daily the second step is CalAct(3,-), which
            // takes the third id.
            const QString id = p.calendar ? QStringLiteral("calendar") : p.recordId > 0 ? QString::number(p.recordId) : QStringLiteral("-");
            // S stands for the scope saved with the place, a number for a fixed one and "-" for
            // any other kind. A fixed 0 prints as "0" and stays distinct from no scope: compare
            // Comp(-,0) with SMeth(1,-). The recycle bin shows why the kind matters:
            // RecycleBin|RecycleBin expects Exp(1,5), while Expenses|MyExpenseReports expects
            // Exp(1,S) for the same controller.
            const QString scope = p.scopeKind == PreparedController::ScopeKind::Stat ? QStringLiteral("S")
                : p.scopeKind == PreparedController::ScopeKind::Fixed             ? QString::number(p.scope)
                                                                                  : QStringLiteral("-");
            // One step, such as "AttPub(2,1)". The fixed scope of a detail controller depends on
            // the group it is shown under: attachments take 1 under Opportunities and 2 under
            // Accounts. The numbering is not shared between controllers either: under Products
            // attachments use 8 but HostCat uses 7, so a number cannot be copied from one to the
            // other.
            steps << QStringLiteral("%1(%2,%3)").arg(abbreviation(p.controller), id, scope);
        }
        // Steps are parted by semicolons because commas already stand inside the brackets.
        // Opportunities|Attachments becomes
        // "Opportunities|Attachments|Opp(1,S);AttPub(2,1);AttPers(3,1)", with the main controller
        // first and its details after it.
        actual << QStringLiteral("%1|%2|%3").arg(row.group, row.list, steps.join(QLatin1Char(';')));
    }
    // Compared as finished texts, so a wrong scope in one step is reported together with the whole
    // chain of its place, which shows the step among its neighbours.
    compare(actual, expected(std::begin(kRestoring), std::end(kRestoring)));
}

// Covers the places a jump can start from. The check is separate from the history one because the
// same place may describe itself differently in the two sets of columns.
TEST(PlaceTableTest, ThreadColumnsAreThoseOfTheJumpSourceTable)
{
    QStringList actual;
    for (const PlaceRow& row : PlaceTable::rows()) {
        // Not every place that can be opened has thread columns. Attachments, notes and the
        // calendar are absent from kThread, so giving one of them these columns fails the test
        // until a line is added there.
        if (!row.thread)
            continue;
        const ThreadColumns& t = *row.thread;
        // These caption fields are held apart from those of the history columns and need not agree
        // with them: Activities|MyToDoList expects F_ACTNAME here and F_ACTTYPE in kHistory. A
        // change to one of the two must not be carried over to the other unchecked.
        QString fields = t.captionField1;
        // As with the history caption, the second field brings its own comma, so only places with
        // a two-part name, such as those of Contacts, show one.
        if (!t.captionField2.isEmpty())
            fields += QLatin1Char(',') + t.captionField2;
        // The " list" mark brings its own leading space, so a row without it has nothing between
        // the field and the separator. Expenses|HotelExpenses is the expected row that carries it:
        // "Exp:F_EPTITLE list|ExpItm|ExpHtl|3". Seven texts go in together and the number then
        // fills %8. In the expected rows that number is one for the main controller plus one for
        // each further controller, so "|||1" has none and "HostCnt||2" has one.
        actual << QStringLiteral("%1|%2|%3:%4%5|%6|%7|%8")
                      .arg(row.group, row.list, abbreviation(t.mainController), fields,
                           t.captionByList ? QStringLiteral(" list") : QString(), abbreviation(t.recordId2Controller),
                           abbreviation(t.recordId3Controller))
                      .arg(t.querySets());
    }
    // The number of query sets comes from a method and not from a stored column, so this
    // comparison also checks that calculation for each place listed in kThread.
    compare(actual, expected(std::begin(kThread), std::end(kThread)));
}

} // namespace
} // namespace qv::screens
