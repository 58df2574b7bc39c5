#pragma once
// Umbrella header of the program's core layer: records, configuration, models and services.
//
// Where a service has another shape here than its callers may expect:
// - Events a caller "assigns" are tolvEvent fields, set with an owner
//   (TProductMaster::OnProductUpdate).
// - The copy-price channel is one: TRv7EventMgr::CopyPriceChannel,
//   "CID_COPYPRICEVELMORA", fired by DispatchCopyPriceVelmoraUpdate; callers
//   that say "CID_COPYPRICEDOUBLECLICK" or DispatchCopyPriceDoubleClickUpdate
//   mean these.
// - TAccountModel::GetAccountInfo answers the account (nullptr when unknown);
//   the enumerations take (user, last, kind, requery, callback) and
//   (last, kind, option, callback); UnsubscribeAcctInfo takes the
//   keep-selected switch; the selection handlers take (data, custom).
// - TUserProfile: the organisation codes 210 and 209 are UserRefValue and
//   BranchUserRefValue, the self account and its alternative SelfAccount and
//   SecondAccount; the three member statistic values are TotalClients,
//   NewClients and CancelledClients.
// - TRv7ApplicationProfile: the desktop- or layout-loading flag is
//   DesktopLoading.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/Rv7JoyStickText.h"
#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Config/Rv7Workstation.h"
#include "Source/Core/Text/TErrorStr.h"
#include "Source/Core/Config/TExternalIPLookup.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Text/TKeyStringList.h"
#include "Source/Core/Text/TResourceText.h"
#include "Source/Core/Text/ResourceLabel.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Config/TWorkStationInfo.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Records/DDSItemValues.h"
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TRecordList.h"
#include "Source/Core/Records/TSymbolNameWait.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Records/TPublishedRecord.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Prices/TChargePriceSource.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/TOrderStatData.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Bus/TtolvOrderEventRecords.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TMarginRateModel.h"
#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Prices/TPriceChargeSource.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "Source/Core/Database/TdbSeedProcessor.h"
