<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Rv7ColumnWidths</name>
    <message>
        <source>The count of columns is not the same.</source>
        <translation>字段数目不相同。</translation>
    </message>
</context>
<context>
    <name>Rv7GridExport</name>
    <message>
        <source>Account: %s</source>
        <translation>账户: %s</translation>
    </message>
    <message>
        <source>User: %s</source>
        <translation>用户: %s</translation>
    </message>
    <message>
        <source>Date: %s</source>
        <translation>日期: %s</translation>
    </message>
    <message>
        <source>Time: %s</source>
        <translation>时间: %s</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>Login failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Password change failed</source>
        <translation>修改密码失败</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>密码已过期</translation>
    </message>
    <message>
        <source>User suspended or disabled</source>
        <translation>用户已被暂停或停用</translation>
    </message>
    <message>
        <source>Account expired</source>
        <translation>账户已过期</translation>
    </message>
    <message>
        <source>User inactive</source>
        <translation>用户未启用</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>验证失败</translation>
    </message>
    <message>
        <source>Logout failed</source>
        <translation>登出失败</translation>
    </message>
    <message>
        <source>Operation denied</source>
        <translation>操作被拒绝</translation>
    </message>
    <message>
        <source>Someone else is using your account</source>
        <translation>有其他人正在使用你的账户</translation>
    </message>
    <message>
        <source>Session expired</source>
        <translation>会话已过期</translation>
    </message>
    <message>
        <source>Disconnected by system operator</source>
        <translation>已被系统操作员断开连接</translation>
    </message>
    <message>
        <source>Market closed. Operation rejected.</source>
        <translation>市场已收市。操作被拒绝。</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Order not outstanding</source>
        <translation>订单不在市场上</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>无效代码</translation>
    </message>
    <message>
        <source>Invalid Quantity</source>
        <translation>无效数量</translation>
    </message>
    <message>
        <source>Please specify Quantity</source>
        <translation>请输入数量</translation>
    </message>
</context>
<context>
    <name>TAppContext</name>
    <message>
        <source>Can not initialize TOLV Servers!</source>
        <translation>无法启动TOLV服务器！</translation>
    </message>
    <message>
        <source>Some TOLV servers did not answer: %1</source>
        <translation>部分TOLV服务器没有响应: %1</translation>
    </message>
</context>
</TS>
