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
    ('TLoginSession', 'iVelmora', 'iVelmora', 'iVelmora'),
    ('TLoginSession', 'Logon', '登入', '登录'),
    ('TLoginSession', 'User ID', '用戶名稱', '用户名'),
    ('TLoginSession', 'Password', '密碼', '密码'),
    ('TLoginSession', 'Remember me', '記住我', '记住我'),
    ('TLoginSession', 'OK', '確定', '确定'),
    ('TLoginSession', 'Cancel', '取消', '取消'),
    ('TLoginSession', 'Network Test', '網絡測試', '网络测试'),
    ('TLoginSession', 'Proxy', '代理', '代理'),
    ('TLoginSession', 'Direct', '直接連線', '直接连接'),
    ('TLoginSession', 'Tunnel', '通道', '通道'),
    ('TLoginSession', 'Security', '安全連線', '安全连接'),
    ('TLoginSession', 'Cannot login: ', '無法登入: ', '无法登录: '),
    ('TLoginSession', 'You have login for more than max times,the Application will exit!', '登入次數已超過上限，程式將會結束！', '登录次数已超过上限，程序将会退出！'),
    ('TLoginSession', 'You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!', '沒有代理伺服器不能使用通道，請設定代理後再試！', '没有代理服务器不能使用通道，请设置代理后再试！'),
    ('TProxySetting', 'Proxy Setting', '代理設定', '代理设置'),
    ('TProxySetting', 'Host', '主機', '主机'),
    ('TProxySetting', 'Port', '埠號', '端口'),
    ('TProxySetting', 'OK', '確定', '确定'),
    ('TProxySetting', 'Cancel', '取消', '取消'),
    ('TProxySetting', "The proxy host can't be null!", '代理主機不能為空！', '代理主机不能为空！'),
    ('TProxySetting', "The proxy port can't be null!", '代理埠號不能為空！', '代理端口不能为空！'),
    ('TRv7ChangePwdFrm', 'User Password', '用戶密碼', '用户密码'),
    ('TRv7ChangePwdFrm', 'Old Password:', '舊密碼:', '旧密码:'),
    ('TRv7ChangePwdFrm', 'New Password:', '新密碼:', '新密码:'),
    ('TRv7ChangePwdFrm', 'Re-enter New Password:', '再次輸入新密碼:', '再次输入新密码:'),
    ('TRv7ChangePwdFrm', 'OK', '確定', '确定'),
    ('TRv7ChangePwdFrm', 'Cancel', '取消', '取消'),
    ('TRv7ChangePwdFrm', 'The new password is not same as the re-enter password', '新密碼與再次輸入的密碼不相同', '新密码与再次输入的密码不相同'),
    ('TRv7ChangePwdFrm', 'Please enter again', '請重新輸入', '请重新输入'),
    ('TRv7ChangePwdFrm', 'Your password length should between %d to %d', '密碼長度應在 %d 至 %d 之間', '密码长度应在 %d 至 %d 之间'),
    ('TRv7ChangePwdFrm', 'New password the same as old password', '新密碼與舊密碼相同', '新密码与旧密码相同'),
    ('TRv7ChangePwdFrm', 'Password change successful.', '密碼更改成功。', '密码修改成功。'),
    ('TRv7ChangePwdFrm', 'Password change successful . New password will be activated upon next login! ', '密碼更改成功，新密碼將於下次登入時生效！', '密码修改成功，新密码将于下次登录时生效！'),
    ('TPWDErrMsg', 'The format of new password is not correct.', '新密碼格式不正確。', '新密码格式不正确。'),
    ('TPWDErrMsg', 'The length of new password should not less than 6.', '新密碼長度不應少於6。', '新密码长度不应少于6。'),
    ('TPWDErrMsg', 'The new password should be numbers or alphabets.', '新密碼應為數字或字母。', '新密码应为数字或字母。'),
    ('TPWDErrMsg', 'The new password should include numbers.', '新密碼應包含數字。', '新密码应包含数字。'),
    ('TPWDErrMsg', 'The new password should include alphabets.', '新密碼應包含字母。', '新密码应包含字母。'),
    ('TPWDErrMsg', 'The new password should include numbers and alphabets at the same time.', '新密碼應同時包含數字及字母。', '新密码应同时包含数字和字母。'),
    ('TPWDErrMsg', 'The new password should not contain 3 same letters or numbers consecutively.', '新密碼不應連續包含3個相同的字母或數字。', '新密码不应连续包含3个相同的字母或数字。'),
    ('TPWDErrMsg', 'The new password should not contain special alphabets.', '新密碼不應包含特殊字符。', '新密码不应包含特殊字符。'),
    ('TPWDErrMsg', 'The length of new password should not less than %d', '新密碼長度不應少於%d', '新密码长度不应少于%d'),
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
