<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TPlotvane</name>
    <message>
        <source>Weekly</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>5 Min. Interval</source>
        <translation>5 Min. Interval</translation>
    </message>
    <message>
        <source>3 Min. Interval</source>
        <translation>3 Min. Interval</translation>
    </message>
    <message>
        <source>1 Min. Interval</source>
        <translation>1 Min. Interval</translation>
    </message>
    <message>
        <source>Tick by Tick</source>
        <translation>Tick by Tick</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>Min. Interval</source>
        <translation>Min. Interval</translation>
    </message>
    <message>
        <source>5 years</source>
        <translation>5 years</translation>
    </message>
    <message>
        <source>3 years</source>
        <translation>3 years</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 weeks</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>5 days</source>
        <translation>5 days</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 days</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Edit Chart</source>
        <translation>Edit Chart</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Point Reference</source>
        <translation>Point Reference</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>Draw Line</translation>
    </message>
    <message>
        <source>Copy Line</source>
        <translation>Copy Line</translation>
    </message>
    <message>
        <source>Fibonacci</source>
        <translation>Fibonacci</translation>
    </message>
    <message>
        <source>Gann Angles</source>
        <translation>Gann Angles</translation>
    </message>
    <message>
        <source>Object Eraser</source>
        <translation>Object Eraser</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Fibnacci time zones</source>
        <translation>Fibnacci time zones</translation>
    </message>
    <message>
        <source>Global Setting</source>
        <translation>Global Setting</translation>
    </message>
    <message>
        <source>Main Panel</source>
        <translation>Main Panel</translation>
    </message>
    <message>
        <source>Option Panels</source>
        <translation>Option Panels</translation>
    </message>
    <message>
        <source>Extended Length</source>
        <translation>Extended Length</translation>
    </message>
    <message>
        <source>Chart Period</source>
        <translation>Chart Period</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Moving Average (MA)</source>
        <translation>Moving Average (MA)</translation>
    </message>
    <message>
        <source>Bollinger's Band (BLB)</source>
        <translation>Bollinger's Band (BLB)</translation>
    </message>
    <message>
        <source>Parabolic SAR (SAR)</source>
        <translation>Parabolic SAR (SAR)</translation>
    </message>
    <message>
        <source>Security Comparison</source>
        <translation>Security Comparison</translation>
    </message>
    <message>
        <source>Candle Style</source>
        <translation>Candle Style</translation>
    </message>
    <message>
        <source>Negative Candle</source>
        <translation>Negative Candle</translation>
    </message>
    <message>
        <source>Postive Candle</source>
        <translation>Postive Candle</translation>
    </message>
    <message>
        <source>The chart data could not be written to %1.</source>
        <translation>The chart data could not be written to %1.</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preference</translation>
    </message>
    <message>
        <source>Market Setting</source>
        <translation>Market Setting</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>Trading Session</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>Analystical Indicators</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Stick</translation>
    </message>
    <message>
        <source>Candle</source>
        <translation>Candle</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>Export Files(*.csv)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>Positive Candle</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Drawing Line</source>
        <translation>Drawing Line</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>Tick Line</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>Close Line</translation>
    </message>
    <message>
        <source>Function 1</source>
        <translation>Function 1</translation>
    </message>
    <message>
        <source>Function 2</source>
        <translation>Function 2</translation>
    </message>
    <message>
        <source>Function 3</source>
        <translation>Function 3</translation>
    </message>
</context>
<context>
    <name>tolvPlotvane</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Stochastic</source>
        <translation>Stochastic</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>Volatility</translation>
    </message>
    <message>
        <source>Bollinger's Band</source>
        <translation>Bollinger's Band</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>TChartControl</name>
    <message>
        <source>Data Loading in Progress ...</source>
        <translation>Data Loading in Progress ...</translation>
    </message>
    <message>
        <source>Computing Chart Data ...</source>
        <translation>Computing Chart Data ...</translation>
    </message>
    <message>
        <source>Record not found.</source>
        <translation>Record not found.</translation>
    </message>
</context>
</TS>
