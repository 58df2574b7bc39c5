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
    <name>TLoginSession</name>
    <message>
        <source>iVelmora</source>
        <translation>iVelmora</translation>
    </message>
    <message>
        <source>Logon</source>
        <translation>Logon</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Remember me</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Cannot login: </source>
        <translation>Cannot login: </translation>
    </message>
    <message>
        <source>You have login for more than max times,the Application will exit!</source>
        <translation>You have login for more than max times,the Application will exit!</translation>
    </message>
    <message>
        <source>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</source>
        <translation>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</translation>
    </message>
</context>
<context>
    <name>TProxySetting</name>
    <message>
        <source>Proxy Setting</source>
        <translation>Proxy Setting</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The proxy host can't be null!</source>
        <translation>The proxy host can't be null!</translation>
    </message>
    <message>
        <source>The proxy port can't be null!</source>
        <translation>The proxy port can't be null!</translation>
    </message>
</context>
<context>
    <name>TRv7ChangePwdFrm</name>
    <message>
        <source>User Password</source>
        <translation>User Password</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <source>Re-enter New Password:</source>
        <translation>Re-enter New Password:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The new password is not same as the re-enter password</source>
        <translation>The new password is not same as the re-enter password</translation>
    </message>
    <message>
        <source>Please enter again</source>
        <translation>Please enter again</translation>
    </message>
    <message>
        <source>Your password length should between %d to %d</source>
        <translation>Your password length should between %d to %d</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>New password the same as old password</translation>
    </message>
    <message>
        <source>Password change successful.</source>
        <translation>Password change successful.</translation>
    </message>
    <message>
        <source>Password change successful . New password will be activated upon next login! </source>
        <translation>Password change successful . New password will be activated upon next login! </translation>
    </message>
</context>
<context>
    <name>TPWDErrMsg</name>
    <message>
        <source>The format of new password is not correct.</source>
        <translation>The format of new password is not correct.</translation>
    </message>
    <message>
        <source>The length of new password should not less than 6.</source>
        <translation>The length of new password should not less than 6.</translation>
    </message>
    <message>
        <source>The new password should be numbers or alphabets.</source>
        <translation>The new password should be numbers or alphabets.</translation>
    </message>
    <message>
        <source>The new password should include numbers.</source>
        <translation>The new password should include numbers.</translation>
    </message>
    <message>
        <source>The new password should include alphabets.</source>
        <translation>The new password should include alphabets.</translation>
    </message>
    <message>
        <source>The new password should include numbers and alphabets at the same time.</source>
        <translation>The new password should include numbers and alphabets at the same time.</translation>
    </message>
    <message>
        <source>The new password should not contain 3 same letters or numbers consecutively.</source>
        <translation>The new password should not contain 3 same letters or numbers consecutively.</translation>
    </message>
    <message>
        <source>The new password should not contain special alphabets.</source>
        <translation>The new password should not contain special alphabets.</translation>
    </message>
    <message>
        <source>The length of new password should not less than %d</source>
        <translation>The length of new password should not less than %d</translation>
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
