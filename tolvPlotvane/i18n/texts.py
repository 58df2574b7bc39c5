#!/usr/bin/env python3
# Writes the translation sources of the charting package (tolvPlotvane_ENG.ts,
# tolvPlotvane_ZHH.ts, tolvPlotvane_CHS.ts) from the table below: context,
# English source text, traditional Chinese, simplified Chinese. Run after
# changing the table; the .ts files are checked in and compiled by the build.
import os
from xml.sax.saxutils import escape

TEXTS = [
    ("TPlotvane", "Weekly", "週線", "周线"),
    ("TPlotvane", "Daily", "日線", "日线"),
    ("TPlotvane", "5 Min. Interval", "5 分鐘", "5 分钟"),
    ("TPlotvane", "3 Min. Interval", "3 分鐘", "3 分钟"),
    ("TPlotvane", "1 Min. Interval", "1 分鐘", "1 分钟"),
    ("TPlotvane", "Tick by Tick", "逐筆", "逐笔"),
    ("TPlotvane", "Customize", "自訂", "自定"),
    ("TPlotvane", "Min. Interval", "分鐘", "分钟"),
    ("TPlotvane", "5 years", "5 年", "5 年"),
    ("TPlotvane", "3 years", "3 年", "3 年"),
    ("TPlotvane", "1 year", "1 年", "1 年"),
    ("TPlotvane", "6 months", "6 個月", "6 个月"),
    ("TPlotvane", "3 months", "3 個月", "3 个月"),
    ("TPlotvane", "1 month", "1 個月", "1 个月"),
    ("TPlotvane", "2 weeks", "2 星期", "2 星期"),
    ("TPlotvane", "1 week", "1 星期", "1 星期"),
    ("TPlotvane", "5 days", "5 日", "5 日"),
    ("TPlotvane", "3 days", "3 日", "3 日"),
    ("TPlotvane", "1 day", "1 日", "1 日"),
    ("TPlotvane", "Chart", "圖表", "图表"),
    ("TPlotvane", "Edit Chart", "編輯圖表", "编辑图表"),
    ("TPlotvane", "Edit", "編輯", "编辑"),
    ("TPlotvane", "Export", "匯出", "导出"),
    ("TPlotvane", "Normal", "一般", "一般"),
    ("TPlotvane", "Point Reference", "十字線", "十字线"),
    ("TPlotvane", "Draw Line", "畫線", "画线"),
    ("TPlotvane", "Copy Line", "複製線", "复制线"),
    ("TPlotvane", "Fibonacci", "黃金分割", "黄金分割"),
    ("TPlotvane", "Gann Angles", "江恩角度線", "江恩角度线"),
    ("TPlotvane", "Object Eraser", "刪除物件", "删除对象"),
    ("TPlotvane", "Zoom", "放大", "放大"),
    ("TPlotvane", "Fibnacci time zones", "費氏時間區間", "费氏时间区间"),
    ("TPlotvane", "Global Setting", "一般設定", "一般设置"),
    ("TPlotvane", "Main Panel", "主圖", "主图"),
    ("TPlotvane", "Option Panels", "指標圖", "指标图"),
    ("TPlotvane", "Extended Length", "延長線", "延长线"),
    ("TPlotvane", "Chart Period", "圖表週期", "图表周期"),
    ("TPlotvane", "None", "無", "无"),
    ("TPlotvane", "Moving Average (MA)", "移動平均線 (MA)", "移动平均线 (MA)"),
    ("TPlotvane", "Bollinger's Band (BLB)", "保力加通道 (BLB)", "布林线 (BLB)"),
    ("TPlotvane", "Parabolic SAR (SAR)", "拋物線指標 (SAR)", "抛物线指标 (SAR)"),
    ("TPlotvane", "Security Comparison", "證券比較", "证券比较"),
    ("TPlotvane", "Candle Style", "陰陽燭樣式", "阴阳烛样式"),
    ("TPlotvane", "Negative Candle", "陰燭", "阴烛"),
    ("TPlotvane", "Postive Candle", "陽燭", "阳烛"),
    ("TPlotvane", "The chart data could not be written to %1.", "圖表資料未能寫入 %1。", "图表数据未能写入 %1。"),
    # Texts of the settings page, the loader and the chart control.
    ("TPlotvane", "Preference", "偏好設定", "偏好设置"),
    ("TPlotvane", "Market Setting", "市場設定", "市场设置"),
    ("TPlotvane", "Trading Session", "交易時段", "交易时段"),
    ("TPlotvane", "Open", "開市", "开市"),
    ("TPlotvane", "Close", "收市", "收市"),
    ("TPlotvane", "Session %1", "時段 %1", "时段 %1"),
    ("TPlotvane", "Analystical Indicators", "分析指標", "分析指标"),
    ("TPlotvane", "Line", "線", "线"),
    ("TPlotvane", "Stick", "棒", "棒"),
    ("TPlotvane", "Candle", "陰陽燭", "阴阳烛"),
    ("TPlotvane", "Export Files(*.csv)", "匯出檔案(*.csv)", "导出文件(*.csv)"),
    ("TPlotvane", "All Files (*)", "所有檔案 (*)", "所有文件 (*)"),
    ("TPlotvane", "Positive Candle", "陽燭", "阳烛"),
    ("TPlotvane", "Volume", "成交量", "成交量"),
    ("TPlotvane", "Font", "字型", "字体"),
    ("TPlotvane", "Background", "背景", "背景"),
    ("TPlotvane", "Border", "邊框", "边框"),
    ("TPlotvane", "Drawing Line", "畫線", "画线"),
    ("TPlotvane", "Tick Line", "逐筆線", "逐笔线"),
    ("TPlotvane", "Close Line", "收市線", "收市线"),
    ("TPlotvane", "Function 1", "指標 1", "指标 1"),
    ("TPlotvane", "Function 2", "指標 2", "指标 2"),
    ("TPlotvane", "Function 3", "指標 3", "指标 3"),
    ("tolvPlotvane", "Volume", "成交量", "成交量"),
    ("tolvPlotvane", "Stochastic", "隨機指數", "随机指数"),
    ("tolvPlotvane", "Volatility", "波幅", "波幅"),
    ("tolvPlotvane", "Bollinger's Band", "保力加通道", "布林线"),
    ("tolvPlotvane", "Date", "日期", "日期"),
    ("TChartControl", "Data Loading in Progress ...", "資料載入中 ...", "数据载入中 ..."),
    ("TChartControl", "Computing Chart Data ...", "圖表資料計算中 ...", "图表数据计算中 ..."),
    ("TChartControl", "Record not found.", "找不到記錄。", "找不到记录。"),
]

LANGS = [("ENG", "en_GB", None), ("ZHH", "zh_HK", 2), ("CHS", "zh_CN", 3)]

here = os.path.dirname(os.path.abspath(__file__))
for abbr, lang, col in LANGS:
    contexts = {}
    for row in TEXTS:
        contexts.setdefault(row[0], []).append(row)
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>', f'<TS version="2.1" language="{lang}">']
    for ctx, rows in contexts.items():
        out.append("<context>")
        out.append(f"    <name>{ctx}</name>")
        for row in rows:
            text = row[1] if col is None else row[col]
            out.append("    <message>")
            out.append(f"        <source>{escape(row[1])}</source>")
            out.append(f"        <translation>{escape(text)}</translation>")
            out.append("    </message>")
        out.append("</context>")
    out.append("</TS>")
    with open(os.path.join(here, f"tolvPlotvane_{abbr}.ts"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
