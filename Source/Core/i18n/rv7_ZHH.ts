<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name>Rv7ColumnWidths</name>
    <message>
        <source>The count of columns is not the same.</source>
        <translation>欄位數目不相同。</translation>
    </message>
</context>
<context>
    <name>Rv7GridExport</name>
    <message>
        <source>Account: %s</source>
        <translation>戶口: %s</translation>
    </message>
    <message>
        <source>User: %s</source>
        <translation>用戶: %s</translation>
    </message>
    <message>
        <source>Date: %s</source>
        <translation>日期: %s</translation>
    </message>
    <message>
        <source>Time: %s</source>
        <translation>時間: %s</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>Login failed</source>
        <translation>登入失敗</translation>
    </message>
    <message>
        <source>Password change failed</source>
        <translation>更改密碼失敗</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>密碼已過期</translation>
    </message>
    <message>
        <source>User suspended or disabled</source>
        <translation>用戶已被暫停或停用</translation>
    </message>
    <message>
        <source>Account expired</source>
        <translation>戶口已過期</translation>
    </message>
    <message>
        <source>User inactive</source>
        <translation>用戶未啟用</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>驗證失敗</translation>
    </message>
    <message>
        <source>Logout failed</source>
        <translation>登出失敗</translation>
    </message>
    <message>
        <source>Operation denied</source>
        <translation>操作被拒絕</translation>
    </message>
    <message>
        <source>Someone else is using your account</source>
        <translation>有其他人正在使用你的戶口</translation>
    </message>
    <message>
        <source>Session expired</source>
        <translation>連線階段已過期</translation>
    </message>
    <message>
        <source>Disconnected by system operator</source>
        <translation>已被系統操作員中斷連線</translation>
    </message>
    <message>
        <source>Market closed. Operation rejected.</source>
        <translation>市場已收市。操作被拒絕。</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Order not outstanding</source>
        <translation>訂單不在市場上</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>無效代號</translation>
    </message>
    <message>
        <source>Invalid Quantity</source>
        <translation>無效數量</translation>
    </message>
    <message>
        <source>Please specify Quantity</source>
        <translation>請輸入數量</translation>
    </message>
</context>
<context>
    <name>TAppContext</name>
    <message>
        <source>Can not initialize TOLV Servers!</source>
        <translation>無法啟動TOLV伺服器！</translation>
    </message>
    <message>
        <source>Some TOLV servers did not answer: %1</source>
        <translation>部分TOLV伺服器沒有回應: %1</translation>
    </message>
</context>
</TS>
