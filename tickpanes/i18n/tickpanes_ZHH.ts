<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>RV7Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>MultiPriceFrame</name>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>買入價</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>賣出價</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最新價</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>買入量</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>未平倉合約</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>賣出量</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>行使價</translation>
    </message>
    <message>
        <source>C/P</source>
        <translation>認購/認沽</translation>
    </message>
    <message>
        <source>Maturity</source>
        <translation>到期日</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>前收市價</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>成交額</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>變動</translation>
    </message>
    <message>
        <source>%Chg</source>
        <translation>變動%</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開市價</translation>
    </message>
    <message>
        <source>Settle Price</source>
        <translation>結算價</translation>
    </message>
    <message>
        <source>Implied Vol</source>
        <translation>引伸波幅</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>對沖值</translation>
    </message>
    <message>
        <source>Vega</source>
        <translation>Vega</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>交易中</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>停牌</translation>
    </message>
    <message>
        <source>Add Price</source>
        <translation>加入報價</translation>
    </message>
    <message>
        <source>Remove Price</source>
        <translation>移除報價</translation>
    </message>
    <message>
        <source>Clear Price List</source>
        <translation>清除報價表</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>重新命名報價表</translation>
    </message>
    <message>
        <source>Add Page</source>
        <translation>加入頁面</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>刪除頁面</translation>
    </message>
    <message>
        <source>Show Enter Future</source>
        <translation>顯示期貨輸入</translation>
    </message>
    <message>
        <source>Show ClickNTrade</source>
        <translation>顯示點擊交易</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>顯示價格深度</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>顯示訂單深度</translation>
    </message>
    <message>
        <source>Show Ticker</source>
        <translation>顯示成交紀錄</translation>
    </message>
    <message>
        <source>Show Quote Request</source>
        <translation>顯示報價請求</translation>
    </message>
    <message>
        <source>Show Options</source>
        <translation>顯示期權</translation>
    </message>
    <message>
        <source>Show Plotvane</source>
        <translation>顯示圖表</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>價格提示</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>產品資料</translation>
    </message>
    <message>
        <source>Option Calculator</source>
        <translation>期權計算機</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>加入欄位</translation>
    </message>
    <message>
        <source>Change Column</source>
        <translation>修改欄位</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>移除欄位</translation>
    </message>
    <message>
        <source>Show Intraday Chart</source>
        <translation>顯示即日走勢圖</translation>
    </message>
    <message>
        <source>Show Ticker Chart</source>
        <translation>顯示成交走勢圖</translation>
    </message>
    <message>
        <source>Input Product</source>
        <translation>輸入產品</translation>
    </message>
    <message>
        <source>Remove Product</source>
        <translation>移除產品</translation>
    </message>
    <message>
        <source>Confirm to remove price from list</source>
        <translation>確定從列表移除報價</translation>
    </message>
    <message>
        <source>Are you really want to clear price list</source>
        <translation>確定清除報價表嗎</translation>
    </message>
    <message>
        <source>Duplicate symbol %1</source>
        <translation>重複代號 %1</translation>
    </message>
    <message>
        <source>Exceed the max allowed symbol count %1!</source>
        <translation>超過允許的最多代號數目 %1!</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>請選擇有資料的一行以加入欄位</translation>
    </message>
    <message>
        <source>Cannot delete column</source>
        <translation>不能刪除欄位</translation>
    </message>
    <message>
        <source>%1 is up to %2</source>
        <translation>%1 升至 %2</translation>
    </message>
    <message>
        <source>%1 is down to %2</source>
        <translation>%1 跌至 %2</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>1月</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>2月</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>3月</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>4月</translation>
    </message>
    <message>
        <source>May</source>
        <translation>5月</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>6月</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>7月</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>8月</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>9月</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>10月</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>11月</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>12月</translation>
    </message>
</context>
<context>
    <name>TAlert_Form</name>
    <message>
        <source>Pricing Alert List</source>
        <translation>價格提示列表</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Higher Than</source>
        <translation>高於</translation>
    </message>
    <message>
        <source>Lower Than</source>
        <translation>低於</translation>
    </message>
    <message>
        <source>Alert Options</source>
        <translation>提示選項</translation>
    </message>
    <message>
        <source>Prompt a Window</source>
        <translation>彈出視窗</translation>
    </message>
    <message>
        <source>Change color only</source>
        <translation>只改變顏色</translation>
    </message>
    <message>
        <source>Save Limits</source>
        <translation>儲存限價</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>關閉(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>刪除(&amp;D)</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>%s is up to %s</source>
        <translation>%s 升至 %s</translation>
    </message>
    <message>
        <source>%s is down to %s</source>
        <translation>%s 跌至 %s</translation>
    </message>
    <message>
        <source>Invalid alert limit</source>
        <translation>無效的提示價</translation>
    </message>
</context>
<context>
    <name>TColumnFr</name>
    <message>
        <source>Field</source>
        <translation>欄位</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>標題</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>對齊</translation>
    </message>
    <message>
        <source>Min Width</source>
        <translation>最小寬度</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>小數位</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>靠左</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>靠右</translation>
    </message>
</context>
<context>
    <name>TColumnDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
</context>
<context>
    <name>TAMSPriceFr</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source> Detail</source>
        <translation> 詳細資料</translation>
    </message>
    <message>
        <source>Show Broker Name</source>
        <translation>顯示經紀名稱</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>ASK</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>BID SIZE</source>
        <translation>買入量</translation>
    </message>
    <message>
        <source>ASK SIZE</source>
        <translation>賣出量</translation>
    </message>
    <message>
        <source>BUY</source>
        <translation>買</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>賣</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開市</translation>
    </message>
    <message>
        <source>High</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>前收市</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>變動</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>變動%</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>收市價</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>按盤價</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>成交額</translation>
    </message>
    <message>
        <source>LotSize</source>
        <translation>每手股數</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>貨幣</translation>
    </message>
    <message>
        <source>52w High</source>
        <translation>52週最高</translation>
    </message>
    <message>
        <source>52w Low</source>
        <translation>52週最低</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>掛鈎</translation>
    </message>
    <message>
        <source>Warrant</source>
        <translation>認股證</translation>
    </message>
    <message>
        <source>Related</source>
        <translation>相關證券</translation>
    </message>
    <message>
        <source>Liquidity Provider</source>
        <translation>流通量提供者</translation>
    </message>
    <message>
        <source>Underlyer</source>
        <translation>相關資產</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>到期日</translation>
    </message>
    <message>
        <source>Exercise Price</source>
        <translation>行使價</translation>
    </message>
    <message>
        <source>Call Price</source>
        <translation>收回價</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>行使方式</translation>
    </message>
    <message>
        <source>Conversion ratio</source>
        <translation>換股比率</translation>
    </message>
    <message>
        <source>Issue Size</source>
        <translation>發行量</translation>
    </message>
    <message>
        <source>Premium(%)</source>
        <translation>溢價(%)</translation>
    </message>
    <message>
        <source>Gearing</source>
        <translation>槓桿比率</translation>
    </message>
    <message>
        <source>Issued Shares</source>
        <translation>發行股數</translation>
    </message>
    <message>
        <source>Market Cap</source>
        <translation>市值</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>市盈率</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>周息率</translation>
    </message>
</context>
<context>
    <name>TAMSPrice</name>
    <message>
        <source>Stock Price</source>
        <translation>股票價格</translation>
    </message>
    <message>
        <source>Auto Resize</source>
        <translation>自動調整大小</translation>
    </message>
    <message>
        <source>Change Font With Window</source>
        <translation>字型隨視窗縮放</translation>
    </message>
</context>
<context>
    <name>TChinaAMSPriceFr</name>
    <message>
        <source>CommiThan</source>
        <translation>委比</translation>
    </message>
    <message>
        <source>CommiSend</source>
        <translation>委差</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>按盤價</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>前收市</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>變動</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>變動%</translation>
    </message>
    <message>
        <source>DownLimit</source>
        <translation>跌停價</translation>
    </message>
    <message>
        <source>UpLimit</source>
        <translation>漲停價</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開市</translation>
    </message>
    <message>
        <source>High</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>成交額</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>賣</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>買</translation>
    </message>
</context>
<context>
    <name>TbrokerSearch</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
</context>
<context>
    <name>TBrokerFm</name>
    <message>
        <source>Broker </source>
        <translation>經紀 </translation>
    </message>
</context>
<context>
    <name>Tfuture</name>
    <message>
        <source>Futures/Options</source>
        <translation>期貨/期權</translation>
    </message>
</context>
<context>
    <name>TfutureFr</name>
    <message>
        <source>Futures/Options</source>
        <translation>期貨/期權</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期貨</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期權</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>期貨價差</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>期權價差</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>顯示價格深度</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>顯示訂單深度</translation>
    </message>
    <message>
        <source>Show TreeView</source>
        <translation>顯示樹狀檢視</translation>
    </message>
</context>
<context>
    <name>TorderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>匯總</translation>
    </message>
</context>
<context>
    <name>TEnhanceOrderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>匯總</translation>
    </message>
</context>
<context>
    <name>TpriceDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
    <message>
        <source>Column Width</source>
        <translation>欄寬</translation>
    </message>
</context>
<context>
    <name>TMultiPriceFm</name>
    <message>
        <source>MultiQuote</source>
        <translation>多股報價</translation>
    </message>
</context>
<context>
    <name>TTopPriceFm</name>
    <message>
        <source>Top Stocks</source>
        <translation>熱門股票</translation>
    </message>
</context>
<context>
    <name>TPage</name>
    <message>
        <source>Page</source>
        <translation>頁面</translation>
    </message>
</context>
<context>
    <name>TPageFr</name>
    <message>
        <source>Font...</source>
        <translation>字型...</translation>
    </message>
</context>
<context>
    <name>Tnewsfeed</name>
    <message>
        <source>News</source>
        <translation>新聞</translation>
    </message>
</context>
</TS>
