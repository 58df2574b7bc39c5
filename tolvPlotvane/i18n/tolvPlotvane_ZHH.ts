<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>TPlotvane</name>
    <message>
        <source>Weekly</source>
        <translation>週線</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>日線</translation>
    </message>
    <message>
        <source>5 Min. Interval</source>
        <translation>5 分鐘</translation>
    </message>
    <message>
        <source>3 Min. Interval</source>
        <translation>3 分鐘</translation>
    </message>
    <message>
        <source>1 Min. Interval</source>
        <translation>1 分鐘</translation>
    </message>
    <message>
        <source>Tick by Tick</source>
        <translation>逐筆</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Min. Interval</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>5 years</source>
        <translation>5 年</translation>
    </message>
    <message>
        <source>3 years</source>
        <translation>3 年</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 年</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 個月</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 個月</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 個月</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 星期</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 星期</translation>
    </message>
    <message>
        <source>5 days</source>
        <translation>5 日</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 日</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 日</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>圖表</translation>
    </message>
    <message>
        <source>Edit Chart</source>
        <translation>編輯圖表</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Point Reference</source>
        <translation>十字線</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>畫線</translation>
    </message>
    <message>
        <source>Copy Line</source>
        <translation>複製線</translation>
    </message>
    <message>
        <source>Fibonacci</source>
        <translation>黃金分割</translation>
    </message>
    <message>
        <source>Gann Angles</source>
        <translation>江恩角度線</translation>
    </message>
    <message>
        <source>Object Eraser</source>
        <translation>刪除物件</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Fibnacci time zones</source>
        <translation>費氏時間區間</translation>
    </message>
    <message>
        <source>Global Setting</source>
        <translation>一般設定</translation>
    </message>
    <message>
        <source>Main Panel</source>
        <translation>主圖</translation>
    </message>
    <message>
        <source>Option Panels</source>
        <translation>指標圖</translation>
    </message>
    <message>
        <source>Extended Length</source>
        <translation>延長線</translation>
    </message>
    <message>
        <source>Chart Period</source>
        <translation>圖表週期</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Moving Average (MA)</source>
        <translation>移動平均線 (MA)</translation>
    </message>
    <message>
        <source>Bollinger's Band (BLB)</source>
        <translation>保力加通道 (BLB)</translation>
    </message>
    <message>
        <source>Parabolic SAR (SAR)</source>
        <translation>拋物線指標 (SAR)</translation>
    </message>
    <message>
        <source>Security Comparison</source>
        <translation>證券比較</translation>
    </message>
    <message>
        <source>Candle Style</source>
        <translation>陰陽燭樣式</translation>
    </message>
    <message>
        <source>Negative Candle</source>
        <translation>陰燭</translation>
    </message>
    <message>
        <source>Postive Candle</source>
        <translation>陽燭</translation>
    </message>
    <message>
        <source>The chart data could not be written to %1.</source>
        <translation>圖表資料未能寫入 %1。</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好設定</translation>
    </message>
    <message>
        <source>Market Setting</source>
        <translation>市場設定</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>交易時段</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開市</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>時段 %1</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>分析指標</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>棒</translation>
    </message>
    <message>
        <source>Candle</source>
        <translation>陰陽燭</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>匯出檔案(*.csv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有檔案 (*)</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>陽燭</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>邊框</translation>
    </message>
    <message>
        <source>Drawing Line</source>
        <translation>畫線</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>逐筆線</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>收市線</translation>
    </message>
    <message>
        <source>Function 1</source>
        <translation>指標 1</translation>
    </message>
    <message>
        <source>Function 2</source>
        <translation>指標 2</translation>
    </message>
    <message>
        <source>Function 3</source>
        <translation>指標 3</translation>
    </message>
</context>
<context>
    <name>tolvPlotvane</name>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Stochastic</source>
        <translation>隨機指數</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>波幅</translation>
    </message>
    <message>
        <source>Bollinger's Band</source>
        <translation>保力加通道</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
</context>
<context>
    <name>TChartControl</name>
    <message>
        <source>Data Loading in Progress ...</source>
        <translation>資料載入中 ...</translation>
    </message>
    <message>
        <source>Computing Chart Data ...</source>
        <translation>圖表資料計算中 ...</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>找不到記錄。</translation>
    </message>
</context>
</TS>
