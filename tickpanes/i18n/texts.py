#!/usr/bin/env python3
# Writes the translation sources of the package (tickpanes_ENG/ZHH/CHS.ts)
# from the table below: context, English source text, traditional Chinese,
# simplified Chinese. Run after changing the table; the .ts files are
# checked in and compiled by the build.
import os
from xml.sax.saxutils import escape

TEXTS = [
    ("RV7Dialogs", "Warning", "警告", "警告"),
    ("RV7Dialogs", "Error", "錯誤", "错误"),
    ("RV7Dialogs", "Information", "資訊", "信息"),
    ("RV7Dialogs", "Confirm", "確認", "确认"),
    ("MultiPriceFrame", "Symbol", "代號", "代码"),
    ("MultiPriceFrame", "Bid", "買入價", "买入价"),
    ("MultiPriceFrame", "Ask", "賣出價", "卖出价"),
    ("MultiPriceFrame", "Last", "最新價", "最新价"),
    ("MultiPriceFrame", "Status", "狀態", "状态"),
    ("MultiPriceFrame", "Bid Size", "買入量", "买入量"),
    ("MultiPriceFrame", "Volume", "成交量", "成交量"),
    ("MultiPriceFrame", "OpenInt", "未平倉合約", "未平仓合约"),
    ("MultiPriceFrame", "Ask Size", "賣出量", "卖出量"),
    ("MultiPriceFrame", "Name", "名稱", "名称"),
    ("MultiPriceFrame", "Strike", "行使價", "行权价"),
    ("MultiPriceFrame", "C/P", "認購/認沽", "认购/认沽"),
    ("MultiPriceFrame", "Maturity", "到期日", "到期日"),
    ("MultiPriceFrame", "P Close", "前收市價", "前收盘价"),
    ("MultiPriceFrame", "Low", "最低", "最低"),
    ("MultiPriceFrame", "High", "最高", "最高"),
    ("MultiPriceFrame", "Turnover", "成交額", "成交额"),
    ("MultiPriceFrame", "Change", "變動", "涨跌"),
    ("MultiPriceFrame", "%Chg", "變動%", "涨跌%"),
    ("MultiPriceFrame", "Open", "開市價", "开盘价"),
    ("MultiPriceFrame", "Settle Price", "結算價", "结算价"),
    ("MultiPriceFrame", "Implied Vol", "引伸波幅", "隐含波动率"),
    ("MultiPriceFrame", "Delta", "對沖值", "对冲值"),
    ("MultiPriceFrame", "Vega", "Vega", "Vega"),
    ("MultiPriceFrame", "Gamma", "Gamma", "Gamma"),
    ("MultiPriceFrame", "Theta", "Theta", "Theta"),
    ("MultiPriceFrame", "Pos", "持倉", "持仓"),
    ("MultiPriceFrame", "Trading", "交易中", "交易中"),
    ("MultiPriceFrame", "Suspend", "停牌", "停牌"),
    ("MultiPriceFrame", "Add Price", "加入報價", "加入报价"),
    ("MultiPriceFrame", "Remove Price", "移除報價", "移除报价"),
    ("MultiPriceFrame", "Clear Price List", "清除報價表", "清除报价表"),
    ("MultiPriceFrame", "Rename Price List", "重新命名報價表", "重命名报价表"),
    ("MultiPriceFrame", "Add Page", "加入頁面", "加入页面"),
    ("MultiPriceFrame", "Delete Page", "刪除頁面", "删除页面"),
    ("MultiPriceFrame", "Show Enter Future", "顯示期貨輸入", "显示期货输入"),
    ("MultiPriceFrame", "Show ClickNTrade", "顯示點擊交易", "显示点击交易"),
    ("MultiPriceFrame", "Show Price Depth", "顯示價格深度", "显示价格深度"),
    ("MultiPriceFrame", "Show Order Depth", "顯示訂單深度", "显示订单深度"),
    ("MultiPriceFrame", "Show Ticker", "顯示成交紀錄", "显示成交记录"),
    ("MultiPriceFrame", "Show Quote Request", "顯示報價請求", "显示报价请求"),
    ("MultiPriceFrame", "Show Options", "顯示期權", "显示期权"),
    ("MultiPriceFrame", "Show Plotvane", "顯示圖表", "显示图表"),
    ("MultiPriceFrame", "Price Alert", "價格提示", "价格提示"),
    ("MultiPriceFrame", "Product Information", "產品資料", "产品资料"),
    ("MultiPriceFrame", "Option Calculator", "期權計算機", "期权计算器"),
    ("MultiPriceFrame", "Font...", "字型...", "字体..."),
    ("MultiPriceFrame", "Edit", "編輯", "编辑"),
    ("MultiPriceFrame", "Add Column", "加入欄位", "加入字段"),
    ("MultiPriceFrame", "Change Column", "修改欄位", "修改字段"),
    ("MultiPriceFrame", "Remove Column", "移除欄位", "移除字段"),
    ("MultiPriceFrame", "Show Intraday Chart", "顯示即日走勢圖", "显示分时走势图"),
    ("MultiPriceFrame", "Show Ticker Chart", "顯示成交走勢圖", "显示成交走势图"),
    ("MultiPriceFrame", "Input Product", "輸入產品", "输入产品"),
    ("MultiPriceFrame", "Remove Product", "移除產品", "移除产品"),
    ("MultiPriceFrame", "Confirm to remove price from list", "確定從列表移除報價", "确定从列表移除报价"),
    ("MultiPriceFrame", "Are you really want to clear price list", "確定清除報價表嗎", "确定清除报价表吗"),
    ("MultiPriceFrame", "Exceed the max allowed symbol count %1!", "超過允許的最多代號數目 %1!", "超过允许的最多代码数目 %1!"),
    ("MultiPriceFrame", "Please select a row with data to add column", "請選擇有資料的一行以加入欄位", "请选择有数据的一行以加入字段"),
    ("MultiPriceFrame", "Cannot delete column", "不能刪除欄位", "不能删除字段"),
    ("MultiPriceFrame", "%1 is up to %2", "%1 升至 %2", "%1 升至 %2"),
    ("MultiPriceFrame", "%1 is down to %2", "%1 跌至 %2", "%1 跌至 %2"),
] + [("MultiPriceFrame", m, f"{i}月", f"{i}月") for i, m in enumerate(
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"], 1)] + [
    ("TAlert_Form", "Pricing Alert List", "價格提示列表", "价格提示列表"),
    ("TAlert_Form", "Seq", "序號", "序号"),
    ("TAlert_Form", "Symbol", "代號", "代码"),
    ("TAlert_Form", "Name", "名稱", "名称"),
    ("TAlert_Form", "Higher Than", "高於", "高于"),
    ("TAlert_Form", "Lower Than", "低於", "低于"),
    ("TAlert_Form", "Alert Options", "提示選項", "提示选项"),
    ("TAlert_Form", "Prompt a Window", "彈出視窗", "弹出窗口"),
    ("TAlert_Form", "Change color only", "只改變顏色", "只改变颜色"),
    ("TAlert_Form", "Save Limits", "儲存限價", "保存限价"),
    ("TAlert_Form", "&Close", "關閉(&C)", "关闭(&C)"),
    ("TAlert_Form", "&Delete", "刪除(&D)", "删除(&D)"),
    ("TAlert_Form", "Clear All", "全部清除", "全部清除"),
    ("TAlert_Form", "%s is up to %s", "%s 升至 %s", "%s 升至 %s"),
    ("TAlert_Form", "%s is down to %s", "%s 跌至 %s", "%s 跌至 %s"),
    ("TAlert_Form", "Invalid alert limit", "無效的提示價", "无效的提示价"),
    ("TColumnFr", "Field", "欄位", "字段"),
    ("TColumnFr", "Label", "標題", "标题"),
    ("TColumnFr", "Alignment", "對齊", "对齐"),
    ("TColumnFr", "Min Width", "最小寬度", "最小宽度"),
    ("TColumnFr", "Decimals", "小數位", "小数位"),
    ("TColumnFr", "Left", "靠左", "靠左"),
    ("TColumnFr", "Center", "置中", "居中"),
    ("TColumnFr", "Right", "靠右", "靠右"),
    ("TColumnDlg", "Dialog", "對話框", "对话框"),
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
    with open(os.path.join(here, f"tickpanes_{abbr}.ts"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
