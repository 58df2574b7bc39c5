#!/usr/bin/env python3
# Writes the translation sources of the charting package (tolvPlotvane_ENG.ts,
# tolvPlotvane_ZHH.ts) from the table below: context, English source text,
# traditional Chinese. Simplified Chinese has no module yet: the chart then
# stays in English. Run after changing the table; the .ts files are checked
# in and compiled by the build.
import os
from xml.sax.saxutils import escape

TEXTS = [
    ("TPlotvane", "Weekly", "週線"),
    ("TPlotvane", "Daily", "日線"),
    ("TPlotvane", "5 Min. Interval", "5 分鐘"),
    ("TPlotvane", "3 Min. Interval", "3 分鐘"),
    ("TPlotvane", "1 Min. Interval", "1 分鐘"),
    ("TPlotvane", "Tick by Tick", "逐筆"),
    ("TPlotvane", "Customize", "自訂"),
    ("TPlotvane", "Min. Interval", "分鐘"),
    ("TPlotvane", "5 years", "5 年"),
    ("TPlotvane", "3 years", "3 年"),
    ("TPlotvane", "1 year", "1 年"),
    ("TPlotvane", "6 months", "6 個月"),
    ("TPlotvane", "3 months", "3 個月"),
    ("TPlotvane", "1 month", "1 個月"),
    ("TPlotvane", "2 weeks", "2 星期"),
    ("TPlotvane", "1 week", "1 星期"),
    ("TPlotvane", "5 days", "5 日"),
    ("TPlotvane", "3 days", "3 日"),
    ("TPlotvane", "1 day", "1 日"),
    ("TPlotvane", "Chart", "圖表"),
    ("TPlotvane", "Edit Chart", "編輯圖表"),
    ("TPlotvane", "Edit", "編輯"),
    ("TPlotvane", "Export", "匯出"),
    ("TPlotvane", "Normal", "一般"),
    ("TPlotvane", "Point Reference", "十字線"),
    ("TPlotvane", "Draw Line", "畫線"),
    ("TPlotvane", "Copy Line", "複製線"),
    ("TPlotvane", "Fibonacci", "黃金分割"),
    ("TPlotvane", "Gann Angles", "江恩角度線"),
    ("TPlotvane", "Object Eraser", "刪除物件"),
    ("TPlotvane", "Zoom", "放大"),
    ("TPlotvane", "Fibnacci time zones", "費氏時間區間"),
    ("TPlotvane", "Global Setting", "一般設定"),
    ("TPlotvane", "Main Panel", "主圖"),
    ("TPlotvane", "Option Panels", "指標圖"),
    ("TPlotvane", "Extended Length", "延長線"),
    ("TPlotvane", "Chart Period", "圖表週期"),
    ("TPlotvane", "None", "無"),
    ("TPlotvane", "Moving Average (MA)", "移動平均線 (MA)"),
    ("TPlotvane", "Bollinger's Band (BLB)", "保力加通道 (BLB)"),
    ("TPlotvane", "Parabolic SAR (SAR)", "拋物線指標 (SAR)"),
    ("TPlotvane", "Security Comparison", "證券比較"),
    ("TPlotvane", "Candle Style", "陰陽燭樣式"),
    ("TPlotvane", "Negative Candle", "陰燭"),
    ("TPlotvane", "Postive Candle", "陽燭"),
    ("TPlotvane", "The chart data could not be written to %1.", "圖表資料未能寫入 %1。"),
]

LANGS = [("ENG", "en_GB", None), ("ZHH", "zh_HK", 2)]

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
