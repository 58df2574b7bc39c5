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
    <name>TLoginSession</name>
    <message>
        <source>iVelmora</source>
        <translation>iVelmora</translation>
    </message>
    <message>
        <source>Logon</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用戶名稱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>記住我</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>網絡測試</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直接連線</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>安全連線</translation>
    </message>
    <message>
        <source>Cannot login: </source>
        <translation>無法登入: </translation>
    </message>
    <message>
        <source>You have login for more than max times,the Application will exit!</source>
        <translation>登入次數已超過上限，程式將會結束！</translation>
    </message>
    <message>
        <source>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</source>
        <translation>沒有代理伺服器不能使用通道，請設定代理後再試！</translation>
    </message>
</context>
<context>
    <name>TProxySetting</name>
    <message>
        <source>Proxy Setting</source>
        <translation>代理設定</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主機</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>埠號</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The proxy host can't be null!</source>
        <translation>代理主機不能為空！</translation>
    </message>
    <message>
        <source>The proxy port can't be null!</source>
        <translation>代理埠號不能為空！</translation>
    </message>
</context>
<context>
    <name>TRv7ChangePwdFrm</name>
    <message>
        <source>User Password</source>
        <translation>用戶密碼</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>舊密碼:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>新密碼:</translation>
    </message>
    <message>
        <source>Re-enter New Password:</source>
        <translation>再次輸入新密碼:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The new password is not same as the re-enter password</source>
        <translation>新密碼與再次輸入的密碼不相同</translation>
    </message>
    <message>
        <source>Please enter again</source>
        <translation>請重新輸入</translation>
    </message>
    <message>
        <source>Your password length should between %d to %d</source>
        <translation>密碼長度應在 %d 至 %d 之間</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>新密碼與舊密碼相同</translation>
    </message>
    <message>
        <source>Password change successful.</source>
        <translation>密碼更改成功。</translation>
    </message>
    <message>
        <source>Password change successful . New password will be activated upon next login! </source>
        <translation>密碼更改成功，新密碼將於下次登入時生效！</translation>
    </message>
</context>
<context>
    <name>TPWDErrMsg</name>
    <message>
        <source>The format of new password is not correct.</source>
        <translation>新密碼格式不正確。</translation>
    </message>
    <message>
        <source>The length of new password should not less than 6.</source>
        <translation>新密碼長度不應少於6。</translation>
    </message>
    <message>
        <source>The new password should be numbers or alphabets.</source>
        <translation>新密碼應為數字或字母。</translation>
    </message>
    <message>
        <source>The new password should include numbers.</source>
        <translation>新密碼應包含數字。</translation>
    </message>
    <message>
        <source>The new password should include alphabets.</source>
        <translation>新密碼應包含字母。</translation>
    </message>
    <message>
        <source>The new password should include numbers and alphabets at the same time.</source>
        <translation>新密碼應同時包含數字及字母。</translation>
    </message>
    <message>
        <source>The new password should not contain 3 same letters or numbers consecutively.</source>
        <translation>新密碼不應連續包含3個相同的字母或數字。</translation>
    </message>
    <message>
        <source>The new password should not contain special alphabets.</source>
        <translation>新密碼不應包含特殊字符。</translation>
    </message>
    <message>
        <source>The length of new password should not less than %d</source>
        <translation>新密碼長度不應少於%d</translation>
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
