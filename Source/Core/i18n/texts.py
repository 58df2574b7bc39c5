#!/usr/bin/env python3
# Writes the translation sources of the main program's core layer
# (rv7_ENG/ZHH/CHS.ts) from the table below: context, English source text,
# traditional Chinese, simplified Chinese. Run after changing the table; the
# .ts files are checked in and compiled by the build.
import os
from xml.sax.saxutils import escape

TEXTS = [
    ("Rv7ColumnWidths", "The count of columns is not the same.", "欄位數目不相同。", "字段数目不相同。"),
    ("Rv7GridExport", "Account: %s", "戶口: %s", "账户: %s"),
    ("Rv7GridExport", "User: %s", "用戶: %s", "用户: %s"),
    ("Rv7GridExport", "Date: %s", "日期: %s", "日期: %s"),
    ("Rv7GridExport", "Time: %s", "時間: %s", "时间: %s"),
    ("Rv7Utils", "Login failed", "登入失敗", "登录失败"),
    ("Rv7Utils", "Password change failed", "更改密碼失敗", "修改密码失败"),
    ("Rv7Utils", "Password expired", "密碼已過期", "密码已过期"),
    ("Rv7Utils", "User suspended or disabled", "用戶已被暫停或停用", "用户已被暂停或停用"),
    ("Rv7Utils", "Account expired", "戶口已過期", "账户已过期"),
    ("Rv7Utils", "User inactive", "用戶未啟用", "用户未启用"),
    ("Rv7Utils", "Verify failed", "驗證失敗", "验证失败"),
    ("Rv7Utils", "Logout failed", "登出失敗", "登出失败"),
    ("Rv7Utils", "Operation denied", "操作被拒絕", "操作被拒绝"),
    ("Rv7Utils", "Someone else is using your account", "有其他人正在使用你的戶口", "有其他人正在使用你的账户"),
    ("Rv7Utils", "Session expired", "連線階段已過期", "会话已过期"),
    ("Rv7Utils", "Disconnected by system operator", "已被系統操作員中斷連線", "已被系统操作员断开连接"),
    ("Rv7Utils", "Market closed. Operation rejected.", "市場已收市。操作被拒絕。", "市场已收市。操作被拒绝。"),
    ("TErrorStr", "Order not outstanding", "訂單不在市場上", "订单不在市场上"),
    ("TErrorStr", "Invalid Symbol", "無效代號", "无效代码"),
    ("TErrorStr", "Invalid Quantity", "無效數量", "无效数量"),
    ("TErrorStr", "Please specify Quantity", "請輸入數量", "请输入数量"),
    ("TAppContext", "Can not initialize TOLV Servers!", "無法啟動TOLV伺服器！", "无法启动TOLV服务器！"),
    ("TAppContext", "Some TOLV servers did not answer: %1", "部分TOLV伺服器沒有回應: %1", "部分TOLV服务器没有响应: %1"),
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
    with open(os.path.join(here, f"rv7_{abbr}.ts"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
