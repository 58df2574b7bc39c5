<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>RV7Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>MultiPriceFrame</name>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>Bid Size</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>OpenInt</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>Ask Size</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>C/P</source>
        <translation>C/P</translation>
    </message>
    <message>
        <source>Maturity</source>
        <translation>Maturity</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>P Close</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>%Chg</source>
        <translation>%Chg</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Settle Price</source>
        <translation>Settle Price</translation>
    </message>
    <message>
        <source>Implied Vol</source>
        <translation>Implied Vol</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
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
        <translation>Pos</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>Add Price</source>
        <translation>Add Price</translation>
    </message>
    <message>
        <source>Remove Price</source>
        <translation>Remove Price</translation>
    </message>
    <message>
        <source>Clear Price List</source>
        <translation>Clear Price List</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>Rename Price List</translation>
    </message>
    <message>
        <source>Add Page</source>
        <translation>Add Page</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>Delete Page</translation>
    </message>
    <message>
        <source>Show Enter Future</source>
        <translation>Show Enter Future</translation>
    </message>
    <message>
        <source>Show ClickNTrade</source>
        <translation>Show ClickNTrade</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>Show Price Depth</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>Show Order Depth</translation>
    </message>
    <message>
        <source>Show Ticker</source>
        <translation>Show Ticker</translation>
    </message>
    <message>
        <source>Show Quote Request</source>
        <translation>Show Quote Request</translation>
    </message>
    <message>
        <source>Show Options</source>
        <translation>Show Options</translation>
    </message>
    <message>
        <source>Show Plotvane</source>
        <translation>Show Plotvane</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>Price Alert</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Product Information</translation>
    </message>
    <message>
        <source>Option Calculator</source>
        <translation>Option Calculator</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>Add Column</translation>
    </message>
    <message>
        <source>Change Column</source>
        <translation>Change Column</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Remove Column</translation>
    </message>
    <message>
        <source>Show Intraday Chart</source>
        <translation>Show Intraday Chart</translation>
    </message>
    <message>
        <source>Show Ticker Chart</source>
        <translation>Show Ticker Chart</translation>
    </message>
    <message>
        <source>Input Product</source>
        <translation>Input Product</translation>
    </message>
    <message>
        <source>Remove Product</source>
        <translation>Remove Product</translation>
    </message>
    <message>
        <source>Confirm to remove price from list</source>
        <translation>Confirm to remove price from list</translation>
    </message>
    <message>
        <source>Are you really want to clear price list</source>
        <translation>Are you really want to clear price list</translation>
    </message>
    <message>
        <source>Duplicate symbol %1</source>
        <translation>Duplicate symbol %1</translation>
    </message>
    <message>
        <source>Exceed the max allowed symbol count %1!</source>
        <translation>Exceed the max allowed symbol count %1!</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>Please select a row with data to add column</translation>
    </message>
    <message>
        <source>Cannot delete column</source>
        <translation>Cannot delete column</translation>
    </message>
    <message>
        <source>%1 is up to %2</source>
        <translation>%1 is up to %2</translation>
    </message>
    <message>
        <source>%1 is down to %2</source>
        <translation>%1 is down to %2</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
</context>
<context>
    <name>TAlert_Form</name>
    <message>
        <source>Pricing Alert List</source>
        <translation>Pricing Alert List</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Seq</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Higher Than</source>
        <translation>Higher Than</translation>
    </message>
    <message>
        <source>Lower Than</source>
        <translation>Lower Than</translation>
    </message>
    <message>
        <source>Alert Options</source>
        <translation>Alert Options</translation>
    </message>
    <message>
        <source>Prompt a Window</source>
        <translation>Prompt a Window</translation>
    </message>
    <message>
        <source>Change color only</source>
        <translation>Change color only</translation>
    </message>
    <message>
        <source>Save Limits</source>
        <translation>Save Limits</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>%s is up to %s</source>
        <translation>%s is up to %s</translation>
    </message>
    <message>
        <source>%s is down to %s</source>
        <translation>%s is down to %s</translation>
    </message>
    <message>
        <source>Invalid alert limit</source>
        <translation>Invalid alert limit</translation>
    </message>
</context>
<context>
    <name>TColumnFr</name>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Min Width</source>
        <translation>Min Width</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>TColumnDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>TAMSPriceFr</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source> Detail</source>
        <translation> Detail</translation>
    </message>
    <message>
        <source>Show Broker Name</source>
        <translation>Show Broker Name</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>BID</translation>
    </message>
    <message>
        <source>ASK</source>
        <translation>ASK</translation>
    </message>
    <message>
        <source>BID SIZE</source>
        <translation>BID SIZE</translation>
    </message>
    <message>
        <source>ASK SIZE</source>
        <translation>ASK SIZE</translation>
    </message>
    <message>
        <source>BUY</source>
        <translation>BUY</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>SELL</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>Change%</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>Day Close</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>LotSize</source>
        <translation>LotSize</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>52w High</source>
        <translation>52w High</translation>
    </message>
    <message>
        <source>52w Low</source>
        <translation>52w Low</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>Linked</translation>
    </message>
    <message>
        <source>Warrant</source>
        <translation>Warrant</translation>
    </message>
    <message>
        <source>Related</source>
        <translation>Related</translation>
    </message>
    <message>
        <source>Liquidity Provider</source>
        <translation>Liquidity Provider</translation>
    </message>
    <message>
        <source>Underlyer</source>
        <translation>Underlyer</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>Expiration</translation>
    </message>
    <message>
        <source>Exercise Price</source>
        <translation>Exercise Price</translation>
    </message>
    <message>
        <source>Call Price</source>
        <translation>Call Price</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Conversion ratio</source>
        <translation>Conversion ratio</translation>
    </message>
    <message>
        <source>Issue Size</source>
        <translation>Issue Size</translation>
    </message>
    <message>
        <source>Premium(%)</source>
        <translation>Premium(%)</translation>
    </message>
    <message>
        <source>Gearing</source>
        <translation>Gearing</translation>
    </message>
    <message>
        <source>Issued Shares</source>
        <translation>Issued Shares</translation>
    </message>
    <message>
        <source>Market Cap</source>
        <translation>Market Cap</translation>
    </message>
    <message>
        <source>PE</source>
        <translation>PE</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Yield</translation>
    </message>
</context>
<context>
    <name>TAMSPrice</name>
    <message>
        <source>Stock Price</source>
        <translation>Stock Price</translation>
    </message>
    <message>
        <source>Auto Resize</source>
        <translation>Auto Resize</translation>
    </message>
    <message>
        <source>Change Font With Window</source>
        <translation>Change Font With Window</translation>
    </message>
</context>
<context>
    <name>TChinaAMSPriceFr</name>
    <message>
        <source>CommiThan</source>
        <translation>CommiThan</translation>
    </message>
    <message>
        <source>CommiSend</source>
        <translation>CommiSend</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Change%</source>
        <translation>Change%</translation>
    </message>
    <message>
        <source>DownLimit</source>
        <translation>DownLimit</translation>
    </message>
    <message>
        <source>UpLimit</source>
        <translation>UpLimit</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Turnover</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
</context>
<context>
    <name>TbrokerSearch</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
</context>
<context>
    <name>TBrokerFm</name>
    <message>
        <source>Broker </source>
        <translation>Broker </translation>
    </message>
</context>
<context>
    <name>Tfuture</name>
    <message>
        <source>Futures/Options</source>
        <translation>Futures/Options</translation>
    </message>
</context>
<context>
    <name>TfutureFr</name>
    <message>
        <source>Futures/Options</source>
        <translation>Futures/Options</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>Future Spread</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>Option Spread</translation>
    </message>
    <message>
        <source>Show Price Depth</source>
        <translation>Show Price Depth</translation>
    </message>
    <message>
        <source>Show Order Depth</source>
        <translation>Show Order Depth</translation>
    </message>
    <message>
        <source>Show TreeView</source>
        <translation>Show TreeView</translation>
    </message>
</context>
<context>
    <name>TorderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>TEnhanceOrderDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>TpriceDepthFr</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Column Width</source>
        <translation>Column Width</translation>
    </message>
</context>
<context>
    <name>TMultiPriceFm</name>
    <message>
        <source>MultiQuote</source>
        <translation>MultiQuote</translation>
    </message>
</context>
<context>
    <name>TTopPriceFm</name>
    <message>
        <source>Top Stocks</source>
        <translation>Top Stocks</translation>
    </message>
</context>
<context>
    <name>TPage</name>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>TPageFr</name>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
</context>
<context>
    <name>Tnewsfeed</name>
    <message>
        <source>News</source>
        <translation>News</translation>
    </message>
</context>
<context>
    <name>TpriceDepthFr</name>
    <message>
        <source>Ticker</source>
        <translation>Ticker</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>B.Size</source>
        <translation>B.Size</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>A.Size</source>
        <translation>A.Size</translation>
    </message>
</context>
<context>
    <name>TorderDepthFr</name>
    <message>
        <source>Qty</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
</context>
</TS>
