<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>RV7Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>MultiPriceFrame</name>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>买入价</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>卖出价</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最新价</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>买入量</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>未平仓合约</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>卖出量</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>行权价</translation>
    </message>
    <message>
        <source>C/P</source>
        <translation>认购/认沽</translation>
    </message>
    <message>
        <source>Maturity</source>
        <translation>到期日</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>前收盘价</translation>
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
        <translation>成交额</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>涨跌</translation>
    </message>
    <message>
        <source>%Chg</source>
        <translation>涨跌%</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开盘价</translation>
    </message>
    <message>
        <source>Settle Price</source>
        <translation>结算价</translation>
    </message>
    <message>
        <source>Implied Vol</source>
        <translation>隐含波动率</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>对冲值</translation>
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
        <translation>持仓</translation>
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
        <translation>加入报价</translation>
    </message>
    <message>
        <source>Remove Price</source>
        <translation>移除报价</translation>
    </message>
    <message>
        <source>Clear Price List</source>
        <translation>清除报价表</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>重命名报价表</translation>
    </message>
    <message>
        <source>Add Page</source>
        <translation>加入页面</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>删除页面</translation>
    </message>
    <message>
        <source>Show Enter Future</source>
        <translation>显示期货输入</translation>
    </message>
    <message>
        <source>Show ClickNTrade</source>
        <translation>显示点击交易</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>显示价格深度</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>显示订单深度</translation>
    </message>
    <message>
        <source>Show Ticker</source>
        <translation>显示成交记录</translation>
    </message>
    <message>
        <source>Show Quote Request</source>
        <translation>显示报价请求</translation>
    </message>
    <message>
        <source>Show Options</source>
        <translation>显示期权</translation>
    </message>
    <message>
        <source>Show Plotvane</source>
        <translation>显示图表</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>价格提示</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>产品资料</translation>
    </message>
    <message>
        <source>Option Calculator</source>
        <translation>期权计算器</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>加入字段</translation>
    </message>
    <message>
        <source>Change Column</source>
        <translation>修改字段</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>移除字段</translation>
    </message>
    <message>
        <source>Show Intraday Chart</source>
        <translation>显示分时走势图</translation>
    </message>
    <message>
        <source>Show Ticker Chart</source>
        <translation>显示成交走势图</translation>
    </message>
    <message>
        <source>Input Product</source>
        <translation>输入产品</translation>
    </message>
    <message>
        <source>Remove Product</source>
        <translation>移除产品</translation>
    </message>
    <message>
        <source>Confirm to remove price from list</source>
        <translation>确定从列表移除报价</translation>
    </message>
    <message>
        <source>Are you really want to clear price list</source>
        <translation>确定清除报价表吗</translation>
    </message>
    <message>
        <source>Duplicate symbol %1</source>
        <translation>重复代号 %1</translation>
    </message>
    <message>
        <source>Exceed the max allowed symbol count %1!</source>
        <translation>超过允许的最多代码数目 %1!</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>请选择有数据的一行以加入字段</translation>
    </message>
    <message>
        <source>Cannot delete column</source>
        <translation>不能删除字段</translation>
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
        <translation>价格提示列表</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Higher Than</source>
        <translation>高于</translation>
    </message>
    <message>
        <source>Lower Than</source>
        <translation>低于</translation>
    </message>
    <message>
        <source>Alert Options</source>
        <translation>提示选项</translation>
    </message>
    <message>
        <source>Prompt a Window</source>
        <translation>弹出窗口</translation>
    </message>
    <message>
        <source>Change color only</source>
        <translation>只改变颜色</translation>
    </message>
    <message>
        <source>Save Limits</source>
        <translation>保存限价</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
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
        <translation>无效的提示价</translation>
    </message>
</context>
<context>
    <name>TColumnFr</name>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Min Width</source>
        <translation>最小宽度</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>小数位</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>靠左</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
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
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>TAMSPriceFr</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详细资料</translation>
    </message>
    <message>
        <source> Detail</source>
        <translation> 详细资料</translation>
    </message>
    <message>
        <source>Show Broker Name</source>
        <translation>显示经纪名称</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>ASK</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>BID SIZE</source>
        <translation>买入量</translation>
    </message>
    <message>
        <source>ASK SIZE</source>
        <translation>卖出量</translation>
    </message>
    <message>
        <source>BUY</source>
        <translation>买</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>卖</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开盘</translation>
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
        <translation>前收盘</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>涨跌</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>涨跌%</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>收盘价</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>按盘价</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>成交额</translation>
    </message>
    <message>
        <source>LotSize</source>
        <translation>每手股数</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>52w High</source>
        <translation>52周最高</translation>
    </message>
    <message>
        <source>52w Low</source>
        <translation>52周最低</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>挂钩</translation>
    </message>
    <message>
        <source>Warrant</source>
        <translation>认股证</translation>
    </message>
    <message>
        <source>Related</source>
        <translation>相关证券</translation>
    </message>
    <message>
        <source>Liquidity Provider</source>
        <translation>流通量提供者</translation>
    </message>
    <message>
        <source>Underlyer</source>
        <translation>相关资产</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>到期日</translation>
    </message>
    <message>
        <source>Exercise Price</source>
        <translation>行权价</translation>
    </message>
    <message>
        <source>Call Price</source>
        <translation>收回价</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>种类</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>行权方式</translation>
    </message>
    <message>
        <source>Conversion ratio</source>
        <translation>换股比率</translation>
    </message>
    <message>
        <source>Issue Size</source>
        <translation>发行量</translation>
    </message>
    <message>
        <source>Premium(%)</source>
        <translation>溢价(%)</translation>
    </message>
    <message>
        <source>Gearing</source>
        <translation>杠杆比率</translation>
    </message>
    <message>
        <source>Issued Shares</source>
        <translation>发行股数</translation>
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
        <translation>股票价格</translation>
    </message>
    <message>
        <source>Auto Resize</source>
        <translation>自动调整大小</translation>
    </message>
    <message>
        <source>Change Font With Window</source>
        <translation>字体随窗口缩放</translation>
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
        <translation>按盘价</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>昨收</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>涨跌</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>涨跌%</translation>
    </message>
    <message>
        <source>DownLimit</source>
        <translation>跌停价</translation>
    </message>
    <message>
        <source>UpLimit</source>
        <translation>涨停价</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开盘</translation>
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
        <translation>成交额</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>卖</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>买</translation>
    </message>
</context>
<context>
    <name>TbrokerSearch</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
</context>
<context>
    <name>TBrokerFm</name>
    <message>
        <source>Broker </source>
        <translation>经纪 </translation>
    </message>
</context>
<context>
    <name>Tfuture</name>
    <message>
        <source>Futures/Options</source>
        <translation>期货/期权</translation>
    </message>
</context>
<context>
    <name>TfutureFr</name>
    <message>
        <source>Futures/Options</source>
        <translation>期货/期权</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期货</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期权</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>期货价差</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>期权价差</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>显示价格深度</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>显示订单深度</translation>
    </message>
    <message>
        <source>Show TreeView</source>
        <translation>显示树状视图</translation>
    </message>
</context>
<context>
    <name>TorderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>汇总</translation>
    </message>
</context>
<context>
    <name>TEnhanceOrderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>汇总</translation>
    </message>
</context>
<context>
    <name>TpriceDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
    <message>
        <source>Column Width</source>
        <translation>列宽</translation>
    </message>
</context>
<context>
    <name>TMultiPriceFm</name>
    <message>
        <source>MultiQuote</source>
        <translation>多股报价</translation>
    </message>
</context>
<context>
    <name>TTopPriceFm</name>
    <message>
        <source>Top Stocks</source>
        <translation>热门股票</translation>
    </message>
</context>
<context>
    <name>TPage</name>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
</context>
<context>
    <name>TPageFr</name>
    <message>
        <source>Font...</source>
        <translation>字体...</translation>
    </message>
</context>
<context>
    <name>Tnewsfeed</name>
    <message>
        <source>News</source>
        <translation>新闻</translation>
    </message>
</context>
</TS>
