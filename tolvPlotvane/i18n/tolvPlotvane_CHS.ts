<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TPlotvane</name>
    <message>
        <source>Weekly</source>
        <translation>周线</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>日线</translation>
    </message>
    <message>
        <source>5 Min. Interval</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>3 Min. Interval</source>
        <translation>3 分钟</translation>
    </message>
    <message>
        <source>1 Min. Interval</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>Tick by Tick</source>
        <translation>逐笔</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定</translation>
    </message>
    <message>
        <source>Min. Interval</source>
        <translation>分钟</translation>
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
        <translation>6 个月</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 个月</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 个月</translation>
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
        <translation>图表</translation>
    </message>
    <message>
        <source>Edit Chart</source>
        <translation>编辑图表</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Point Reference</source>
        <translation>十字线</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>画线</translation>
    </message>
    <message>
        <source>Copy Line</source>
        <translation>复制线</translation>
    </message>
    <message>
        <source>Fibonacci</source>
        <translation>黄金分割</translation>
    </message>
    <message>
        <source>Gann Angles</source>
        <translation>江恩角度线</translation>
    </message>
    <message>
        <source>Object Eraser</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Fibnacci time zones</source>
        <translation>费氏时间区间</translation>
    </message>
    <message>
        <source>Global Setting</source>
        <translation>一般设置</translation>
    </message>
    <message>
        <source>Main Panel</source>
        <translation>主图</translation>
    </message>
    <message>
        <source>Option Panels</source>
        <translation>指标图</translation>
    </message>
    <message>
        <source>Extended Length</source>
        <translation>延长线</translation>
    </message>
    <message>
        <source>Chart Period</source>
        <translation>图表周期</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Moving Average (MA)</source>
        <translation>移动平均线 (MA)</translation>
    </message>
    <message>
        <source>Bollinger's Band (BLB)</source>
        <translation>布林线 (BLB)</translation>
    </message>
    <message>
        <source>Parabolic SAR (SAR)</source>
        <translation>抛物线指标 (SAR)</translation>
    </message>
    <message>
        <source>Security Comparison</source>
        <translation>证券比较</translation>
    </message>
    <message>
        <source>Candle Style</source>
        <translation>阴阳烛样式</translation>
    </message>
    <message>
        <source>Negative Candle</source>
        <translation>阴烛</translation>
    </message>
    <message>
        <source>Postive Candle</source>
        <translation>阳烛</translation>
    </message>
    <message>
        <source>The chart data could not be written to %1.</source>
        <translation>图表数据未能写入 %1。</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Market Setting</source>
        <translation>市场设置</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>交易时段</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开市</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>时段 %1</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>分析指标</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>棒</translation>
    </message>
    <message>
        <source>Candle</source>
        <translation>阴阳烛</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>导出文件(*.csv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>阳烛</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Drawing Line</source>
        <translation>画线</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>逐笔线</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>收市线</translation>
    </message>
    <message>
        <source>Function 1</source>
        <translation>指标 1</translation>
    </message>
    <message>
        <source>Function 2</source>
        <translation>指标 2</translation>
    </message>
    <message>
        <source>Function 3</source>
        <translation>指标 3</translation>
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
        <translation>随机指数</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>波幅</translation>
    </message>
    <message>
        <source>Bollinger's Band</source>
        <translation>布林线</translation>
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
        <translation>数据载入中 ...</translation>
    </message>
    <message>
        <source>Computing Chart Data ...</source>
        <translation>图表数据计算中 ...</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>找不到记录。</translation>
    </message>
</context>
</TS>
