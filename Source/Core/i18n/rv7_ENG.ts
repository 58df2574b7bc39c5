<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Rv7ColumnWidths</name>
    <message>
        <source>The count of columns is not the same.</source>
        <translation>The count of columns is not the same.</translation>
    </message>
</context>
<context>
    <name>Rv7GridExport</name>
    <message>
        <source>Account: %s</source>
        <translation>Account: %s</translation>
    </message>
    <message>
        <source>User: %s</source>
        <translation>User: %s</translation>
    </message>
    <message>
        <source>Date: %s</source>
        <translation>Date: %s</translation>
    </message>
    <message>
        <source>Time: %s</source>
        <translation>Time: %s</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>Login failed</source>
        <translation>Login failed</translation>
    </message>
    <message>
        <source>Password change failed</source>
        <translation>Password change failed</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>Password expired</translation>
    </message>
    <message>
        <source>User suspended or disabled</source>
        <translation>User suspended or disabled</translation>
    </message>
    <message>
        <source>Account expired</source>
        <translation>Account expired</translation>
    </message>
    <message>
        <source>User inactive</source>
        <translation>User inactive</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>Verify failed</translation>
    </message>
    <message>
        <source>Logout failed</source>
        <translation>Logout failed</translation>
    </message>
    <message>
        <source>Operation denied</source>
        <translation>Operation denied</translation>
    </message>
    <message>
        <source>Someone else is using your account</source>
        <translation>Someone else is using your account</translation>
    </message>
    <message>
        <source>Session expired</source>
        <translation>Session expired</translation>
    </message>
    <message>
        <source>Disconnected by system operator</source>
        <translation>Disconnected by system operator</translation>
    </message>
    <message>
        <source>Market closed. Operation rejected.</source>
        <translation>Market closed. Operation rejected.</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Order not outstanding</source>
        <translation>Order not outstanding</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>Invalid Symbol</translation>
    </message>
    <message>
        <source>Invalid Quantity</source>
        <translation>Invalid Quantity</translation>
    </message>
    <message>
        <source>Please specify Quantity</source>
        <translation>Please specify Quantity</translation>
    </message>
</context>
<context>
    <name>TAppContext</name>
    <message>
        <source>Can not initialize TOLV Servers!</source>
        <translation>Can not initialize TOLV Servers!</translation>
    </message>
    <message>
        <source>Some TOLV servers did not answer: %1</source>
        <translation>Some TOLV servers did not answer: %1</translation>
    </message>
</context>
</TS>
