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
    <name>TLoginSession</name>
    <message>
        <source>iVelmora</source>
        <translation>iVelmora</translation>
    </message>
    <message>
        <source>Logon</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>记住我</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>网络测试</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直接连接</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>安全连接</translation>
    </message>
    <message>
        <source>Cannot login: </source>
        <translation>无法登录: </translation>
    </message>
    <message>
        <source>You have login for more than max times,the Application will exit!</source>
        <translation>登录次数已超过上限，程序将会退出！</translation>
    </message>
    <message>
        <source>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</source>
        <translation>没有代理服务器不能使用通道，请设置代理后再试！</translation>
    </message>
</context>
<context>
    <name>TProxySetting</name>
    <message>
        <source>Proxy Setting</source>
        <translation>代理设置</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The proxy host can't be null!</source>
        <translation>代理主机不能为空！</translation>
    </message>
    <message>
        <source>The proxy port can't be null!</source>
        <translation>代理端口不能为空！</translation>
    </message>
</context>
<context>
    <name>TRv7ChangePwdFrm</name>
    <message>
        <source>User Password</source>
        <translation>用户密码</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>旧密码:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>新密码:</translation>
    </message>
    <message>
        <source>Re-enter New Password:</source>
        <translation>再次输入新密码:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The new password is not same as the re-enter password</source>
        <translation>新密码与再次输入的密码不相同</translation>
    </message>
    <message>
        <source>Please enter again</source>
        <translation>请重新输入</translation>
    </message>
    <message>
        <source>Your password length should between %d to %d</source>
        <translation>密码长度应在 %d 至 %d 之间</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>新密码与旧密码相同</translation>
    </message>
    <message>
        <source>Password change successful.</source>
        <translation>密码修改成功。</translation>
    </message>
    <message>
        <source>Password change successful . New password will be activated upon next login! </source>
        <translation>密码修改成功，新密码将于下次登录时生效！</translation>
    </message>
</context>
<context>
    <name>TPWDErrMsg</name>
    <message>
        <source>The format of new password is not correct.</source>
        <translation>新密码格式不正确。</translation>
    </message>
    <message>
        <source>The length of new password should not less than 6.</source>
        <translation>新密码长度不应少于6。</translation>
    </message>
    <message>
        <source>The new password should be numbers or alphabets.</source>
        <translation>新密码应为数字或字母。</translation>
    </message>
    <message>
        <source>The new password should include numbers.</source>
        <translation>新密码应包含数字。</translation>
    </message>
    <message>
        <source>The new password should include alphabets.</source>
        <translation>新密码应包含字母。</translation>
    </message>
    <message>
        <source>The new password should include numbers and alphabets at the same time.</source>
        <translation>新密码应同时包含数字和字母。</translation>
    </message>
    <message>
        <source>The new password should not contain 3 same letters or numbers consecutively.</source>
        <translation>新密码不应连续包含3个相同的字母或数字。</translation>
    </message>
    <message>
        <source>The new password should not contain special alphabets.</source>
        <translation>新密码不应包含特殊字符。</translation>
    </message>
    <message>
        <source>The length of new password should not less than %d</source>
        <translation>新密码长度不应少于%d</translation>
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
