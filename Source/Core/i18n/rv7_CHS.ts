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
    <name>TRv7Shortcutfrme</name>
    <message>
        <source>Assign</source>
        <translation>指定</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>TRv7ShortcutTabFrme</name>
    <message>
        <source>Manual Set Shortcut</source>
        <translation>手动设置快捷键</translation>
    </message>
</context>
<context>
    <name>TRv7PresetShortcutFrme</name>
    <message>
        <source>Load Preset Shortcut</source>
        <translation>载入预设快捷键</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>样式:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyboardTabFrm</name>
    <message>
        <source>Save to File</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Load from File</source>
        <translation>从文件载入</translation>
    </message>
</context>
<context>
    <name>TShortCutPreviewModel</name>
    <message>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>快捷键</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyBoardFrm</name>
    <message>
        <source>Categories:</source>
        <translation>类别:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>C&amp;urrent Keys:</source>
        <translation>当前按键(&amp;U):</translation>
    </message>
    <message>
        <source>Press &amp;new shortcut key:</source>
        <translation>按下新快捷键(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Assign</source>
        <translation>指定(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>Load From File</source>
        <translation>从文件载入</translation>
    </message>
    <message>
        <source>Currently assigned to:</source>
        <translation>当前指定给:</translation>
    </message>
    <message>
        <source>[Unassigned]</source>
        <translation>[未指定]</translation>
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
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>在配置文件中找不到 %1 节</translation>
    </message>
    <message>
        <source>Cannot get host name of service %1</source>
        <translation>无法取得服务 %1 的主机名</translation>
    </message>
    <message>
        <source>Cannot get port number of service %1</source>
        <translation>无法取得服务 %1 的端口号</translation>
    </message>
</context>
<context>
    <name>ResourceLabel</name>
    <message>
        <source>BUY</source>
        <translation>买</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>卖</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>存入</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>提取</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>部分成交</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>排队</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>Unkn</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Alloc</source>
        <translation>分配</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完结</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>A/C</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>执行时间</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>买/卖</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>批核编号</translation>
    </message>
</context>
<context>
    <name>Rv7ResourceLabel</name>
    <message>
        <source>Enter Order</source>
        <translation>下单</translation>
    </message>
    <message>
        <source>Standard Order Entry</source>
        <translation>标准下单</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>账户信息</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>订单簿</translation>
    </message>
    <message>
        <source>Quick Pad</source>
        <translation>快速面板</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>持仓</translation>
    </message>
    <message>
        <source>Plotvane</source>
        <translation>图表分析</translation>
    </message>
    <message>
        <source>Bulk Cancel</source>
        <translation>批量取消</translation>
    </message>
    <message>
        <source>Customize Keyboard</source>
        <translation>自定义键盘</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保证金模拟</translation>
    </message>
    <message>
        <source>QTX Entry</source>
        <translation>QTX下单</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>系统公告</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>止损监控</translation>
    </message>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC解约</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>用户列表</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>账户快捷设置</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>服务器状态</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <source>Exch Status</source>
        <translation>交易所状态</translation>
    </message>
    <message>
        <source>Market Monitor</source>
        <translation>市场监控</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>客户消息系统</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>系统广播消息</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>在线帮助</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>最后开仓日</translation>
    </message>
    <message>
        <source>Cash In/Out</source>
        <translation>存入/提取</translation>
    </message>
    <message>
        <source>Product Info</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>提示查看</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>提示设置</translation>
    </message>
    <message>
        <source>Client Position Monitor</source>
        <translation>客户持仓监控</translation>
    </message>
    <message>
        <source>Member Position Monitor</source>
        <translation>会员持仓监控</translation>
    </message>
    <message>
        <source>Client Fund Monitor</source>
        <translation>客户资金监控</translation>
    </message>
    <message>
        <source>Member Fund Monitor</source>
        <translation>会员资金监控</translation>
    </message>
    <message>
        <source>Trade Summary</source>
        <translation>成交摘要</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报表</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>保证金模拟器</translation>
    </message>
    <message>
        <source>Comp Order Book</source>
        <translation>已完成订单簿</translation>
    </message>
    <message>
        <source>Non-Comp Order Book</source>
        <translation>未完成订单簿</translation>
    </message>
    <message>
        <source>Member Manual Hedge</source>
        <translation>会员手动对冲</translation>
    </message>
    <message>
        <source>Position Adjustment Entry</source>
        <translation>持仓调整</translation>
    </message>
    <message>
        <source>Fund Order Book</source>
        <translation>基金订单簿</translation>
    </message>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC存入/提取</translation>
    </message>
    <message>
        <source>ABC Sign</source>
        <translation>ABC签约</translation>
    </message>
    <message>
        <source>Risk Disclosure</source>
        <translation>风险披露</translation>
    </message>
    <message>
        <source>Data Risk Disclosure</source>
        <translation>数据风险披露</translation>
    </message>
    <message>
        <source>User Password</source>
        <translation>用户密码</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>载入桌面</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>保存桌面</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>载入客户默认布局</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>另存为客户默认布局</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>载入默认布局</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高级会员</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>综合会员</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>代理会员</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>经纪间</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>注册会员</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- 自动筛选:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Load file failed:</source>
        <translation>载入文件失败:</translation>
    </message>
    <message>
        <source>Save file failed!</source>
        <translation>保存文件失败！</translation>
    </message>
    <message>
        <source>Key already assigned to [%s -&gt; %s] </source>
        <translation>按键已指定给 [%s -&gt; %s] </translation>
    </message>
    <message>
        <source>%s has been assinged to %s. Do you want to override it?</source>
        <translation>%s 已指定给 %s。要覆盖吗？</translation>
    </message>
    <message>
        <source>invisible action</source>
        <translation>隐藏的动作</translation>
    </message>
    <message>
        <source>Single Key + - * only can assign to Order Entry</source>
        <translation>单键 + - * 只能指定给下单</translation>
    </message>
    <message>
        <source>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</source>
        <translation>单键模式下，单键 A ~ Z 只能指定给数量按钮组！</translation>
    </message>
    <message>
        <source>Error Shortcut Key! Can not remove!</source>
        <translation>快捷键错误！不能移除！</translation>
    </message>
    <message>
        <source>Please select a shortcut style</source>
        <translation>请选择快捷键样式</translation>
    </message>
    <message>
        <source>Shortcut Preview</source>
        <translation>快捷键预览</translation>
    </message>
    <message>
        <source>Buy Submit</source>
        <translation>买入提交</translation>
    </message>
    <message>
        <source>Sell Submit</source>
        <translation>卖出提交</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Focus on Account</source>
        <translation>跳至账户</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Qty</source>
        <translation>卖价+跳至数量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Qty</source>
        <translation>买价+跳至数量</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on Qty</source>
        <translation>买价(价格=0时)+跳至数量</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on Qty</source>
        <translation>卖价(价格=0时)+跳至数量</translation>
    </message>
    <message>
        <source>Call Max Qty</source>
        <translation>取最大数量</translation>
    </message>
    <message>
        <source>Focus on Symbol</source>
        <translation>跳至代码</translation>
    </message>
    <message>
        <source>Set Buy</source>
        <translation>设为买入</translation>
    </message>
    <message>
        <source>Set Sell</source>
        <translation>设为卖出</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open End Submit</source>
        <translation>开放式提交</translation>
    </message>
    <message>
        <source>Buy MO Submit</source>
        <translation>市价买入提交</translation>
    </message>
    <message>
        <source>Sell MO Submit</source>
        <translation>市价卖出提交</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Buy Qty</source>
        <translation>卖价+跳至买入数量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Sell Qty</source>
        <translation>买价+跳至卖出数量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Buy Qty</source>
        <translation>买价+跳至买入数量</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Sell Qty</source>
        <translation>卖价+跳至卖出数量</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>全部取消</translation>
    </message>
    <message>
        <source>Change+Focus on Price</source>
        <translation>更改+跳至价格</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Inactivate</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>批核</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>全部启动</translation>
    </message>
    <message>
        <source>Inactivate All</source>
        <translation>全部停用</translation>
    </message>
    <message>
        <source>Cancel Last New Order</source>
        <translation>取消最后新订单</translation>
    </message>
    <message>
        <source>Cancel &amp; Replace</source>
        <translation>取消并替换</translation>
    </message>
    <message>
        <source>Cancel &amp; Reverse</source>
        <translation>取消并反向</translation>
    </message>
    <message>
        <source>Focus on Order Book</source>
        <translation>跳至订单簿</translation>
    </message>
    <message>
        <source>Focus on View List</source>
        <translation>跳至视图列表</translation>
    </message>
    <message>
        <source>Show Pend/Queu/Part Orders Only</source>
        <translation>只显示待定/排队/部分成交订单</translation>
    </message>
    <message>
        <source>Show All Orders</source>
        <translation>显示全部订单</translation>
    </message>
    <message>
        <source>Show Reje Orders Only</source>
        <translation>只显示拒绝订单</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Open Search Order Form</source>
        <translation>打开搜索订单</translation>
    </message>
    <message>
        <source>Focus on Filter Value</source>
        <translation>跳至筛选值</translation>
    </message>
    <message>
        <source>Show Comp/PCXL Orders Only</source>
        <translation>只显示成交/部分取消订单</translation>
    </message>
    <message>
        <source>Change+Focus on Qty</source>
        <translation>更改+跳至数量</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>展开/折叠</translation>
    </message>
    <message>
        <source>One Spread+ Order</source>
        <translation>加一个价位订单</translation>
    </message>
    <message>
        <source>One Spread- Order</source>
        <translation>减一个价位订单</translation>
    </message>
    <message>
        <source>Open Accunt Explorer</source>
        <translation>打开账户浏览</translation>
    </message>
    <message>
        <source>Close One Position</source>
        <translation>平仓一个持仓</translation>
    </message>
    <message>
        <source>Close All Position By Account</source>
        <translation>按账户平仓全部持仓</translation>
    </message>
    <message>
        <source>Switch To Multi Price</source>
        <translation>切换至多价格</translation>
    </message>
    <message>
        <source>Toggle Futures Multi Price</source>
        <translation>切换期货多价格</translation>
    </message>
    <message>
        <source>Open Bulk Cancel</source>
        <translation>打开批量取消</translation>
    </message>
    <message>
        <source>Switch To AMS Price</source>
        <translation>切换至AMS价格</translation>
    </message>
    <message>
        <source>Open Position View</source>
        <translation>打开持仓</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Account</source>
        <translation>订单簿按账户自动筛选</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Symbol</source>
        <translation>订单簿按代码自动筛选</translation>
    </message>
    <message>
        <source>Lock UI</source>
        <translation>锁定界面</translation>
    </message>
    <message>
        <source>Set AO</source>
        <translation>设为竞价盘</translation>
    </message>
    <message>
        <source>Ask Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>卖价+买入+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Bid Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>买价+卖出+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>买价(价格=0时)+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>卖价(价格=0时)+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Bid Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>买价+买入+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Ask Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>卖价+卖出+跳至...(可设置)</translation>
    </message>
    <message>
        <source>Copy Position</source>
        <translation>复制持仓</translation>
    </message>
    <message>
        <source>Set Odd Lot</source>
        <translation>设为碎股</translation>
    </message>
    <message>
        <source>Sell All Position</source>
        <translation>卖出全部持仓</translation>
    </message>
    <message>
        <source>Hit Buy</source>
        <translation>即时买入</translation>
    </message>
    <message>
        <source>Hit Sell</source>
        <translation>即时卖出</translation>
    </message>
    <message>
        <source>Join Buy</source>
        <translation>排队买入</translation>
    </message>
    <message>
        <source>Join Sell</source>
        <translation>排队卖出</translation>
    </message>
    <message>
        <source>Submit Change Order</source>
        <translation>提交更改订单</translation>
    </message>
    <message>
        <source>Quantity 1</source>
        <translation>数量1</translation>
    </message>
    <message>
        <source>Quantity 2</source>
        <translation>数量2</translation>
    </message>
    <message>
        <source>Quantity 3</source>
        <translation>数量3</translation>
    </message>
    <message>
        <source>Quantity 4</source>
        <translation>数量4</translation>
    </message>
    <message>
        <source>Quantity 5</source>
        <translation>数量5</translation>
    </message>
    <message>
        <source>Quantity 6</source>
        <translation>数量6</translation>
    </message>
    <message>
        <source>Quantity 7</source>
        <translation>数量7</translation>
    </message>
    <message>
        <source>Quantity 8</source>
        <translation>数量8</translation>
    </message>
    <message>
        <source>Quantity 9</source>
        <translation>数量9</translation>
    </message>
    <message>
        <source>Quantity 10</source>
        <translation>数量10</translation>
    </message>
    <message>
        <source>Cancel All Buy</source>
        <translation>取消全部买入</translation>
    </message>
    <message>
        <source>Cance All Sell</source>
        <translation>取消全部卖出</translation>
    </message>
    <message>
        <source>Next ClickNTrade Form</source>
        <translation>下一个点击交易</translation>
    </message>
    <message>
        <source>Pre ClickNTrade Form</source>
        <translation>上一个点击交易</translation>
    </message>
    <message>
        <source>Move Next Node</source>
        <translation>移至下一节点</translation>
    </message>
    <message>
        <source>Move Pre Node</source>
        <translation>移至上一节点</translation>
    </message>
    <message>
        <source>Advanced Order Types</source>
        <translation>高级订单类型</translation>
    </message>
    <message>
        <source>Enter Generic Order</source>
        <translation>一般下单</translation>
    </message>
    <message>
        <source>Futures Order Entry</source>
        <translation>期货下单</translation>
    </message>
    <message>
        <source>Enter Future</source>
        <translation>下期货单</translation>
    </message>
    <message>
        <source>Smart Price Taker</source>
        <translation>智能取价</translation>
    </message>
    <message>
        <source>Enter Floating</source>
        <translation>浮动下单</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
    <message>
        <source>Power Orders</source>
        <translation>强力订单</translation>
    </message>
    <message>
        <source>Flash Trade(Futures)</source>
        <translation>闪电交易(期货)</translation>
    </message>
    <message>
        <source>F&amp;O Manual Trades</source>
        <translation>期货期权手动成交</translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation>更改订单</translation>
    </message>
    <message>
        <source>OE Quantity Buttons</source>
        <translation>下单数量按钮</translation>
    </message>
    <message>
        <source>Customized Order Entry</source>
        <translation>自定义下单</translation>
    </message>
    <message>
        <source>Click And Trade</source>
        <translation>点击交易</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>学习</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>自动隐藏</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Show Part</source>
        <translation>显示部分</translation>
    </message>
    <message>
        <source>Lock Scroll Bar</source>
        <translation>锁定滚动条</translation>
    </message>
    <message>
        <source>Unlock Scroll Bar</source>
        <translation>解锁滚动条</translation>
    </message>
    <message>
        <source>5 Price</source>
        <translation>5档价格</translation>
    </message>
    <message>
        <source>10 Price</source>
        <translation>10档价格</translation>
    </message>
    <message>
        <source>10- Price</source>
        <translation>10档价格-</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Order Depth</source>
        <translation>订单深度</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>分布</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore Down</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Pop Up Order Enter</source>
        <translation>弹出下单</translation>
    </message>
    <message>
        <source>Don't Pop Up Order Enter</source>
        <translation>不弹出下单</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Go To Last Price</source>
        <translation>跳至最新价</translation>
    </message>
    <message>
        <source>Switch Connection</source>
        <translation>切换连接</translation>
    </message>
    <message>
        <source>Show Extra</source>
        <translation>显示更多</translation>
    </message>
    <message>
        <source>Hide Extra</source>
        <translation>隐藏更多</translation>
    </message>
    <message>
        <source>Save Runtime Template</source>
        <translation>保存运行模板</translation>
    </message>
    <message>
        <source>Place this order?&#13;
Account : %s&#13;
</source>
        <translation>下此订单？&#13;
账户 : %s&#13;
</translation>
    </message>
    <message>
        <source>Place these orders?&#13;
Account : %s&#13;
</source>
        <translation>下这些订单？&#13;
账户 : %s&#13;
</translation>
    </message>
    <message>
        <source>Order Placed: %s</source>
        <translation>已下单: %s</translation>
    </message>
    <message>
        <source>Can not work without ITS</source>
        <translation>没有 ITS，程序无法运行</translation>
    </message>
    <message>
        <source>Can not work without price DDS</source>
        <translation>没有价格 DDS，程序无法运行</translation>
    </message>
</context>
<context>
    <name>TRv7BaseMain</name>
    <message>
        <source>Docking</source>
        <translation>停靠</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>浮动</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>Auto Force Close Order</source>
        <translation>自动强制平仓单</translation>
    </message>
    <message>
        <source>Sysytem Order</source>
        <translation>系统单</translation>
    </message>
    <message>
        <source>Internet Order</source>
        <translation>网上单</translation>
    </message>
    <message>
        <source>Mobile Order</source>
        <translation>手机单</translation>
    </message>
    <message>
        <source>Manual Hedge Order</source>
        <translation>手动对冲单</translation>
    </message>
    <message>
        <source>Manual Force Close Order</source>
        <translation>手动强制平仓单</translation>
    </message>
    <message>
        <source>Client Order</source>
        <translation>客户单</translation>
    </message>
    <message>
        <source>Cash In/Out Order</source>
        <translation>存取款单</translation>
    </message>
    <message>
        <source>Cash Adjustment Order</source>
        <translation>现金调整单</translation>
    </message>
</context>
<context>
    <name>TFilterControl</name>
    <message>
        <source>Sell</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>存入</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>提取</translation>
    </message>
</context>
<context>
    <name>TRv7QTXEntryFrm</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>交易员</translation>
    </message>
    <message>
        <source>Buy/Sell</source>
        <translation>买/卖</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>Availability</source>
        <translation>有效期</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>价格</translation>
    </message>
    <message>
        <source>Max Delta Price</source>
        <translation>最大价差</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>止盈</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>止损</translation>
    </message>
    <message>
        <source>Trail</source>
        <translation>追踪</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开仓</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>平仓</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>当日</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>向上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>向下</translation>
    </message>
    <message>
        <source>Please select buy/sell</source>
        <translation>请选择买卖方向</translation>
    </message>
    <message>
        <source>Account Invalid.</source>
        <translation>账户无效。</translation>
    </message>
    <message>
        <source>This account can not place order here</source>
        <translation>此账户不能在此下单</translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>不能调整此账户</translation>
    </message>
    <message>
        <source>Account status is inactive, Can not place order</source>
        <translation>账户未启用，不能下单</translation>
    </message>
    <message>
        <source>Account status is cancelled, Can not place order</source>
        <translation>账户已取消，不能下单</translation>
    </message>
    <message>
        <source>Symbol is not ready</source>
        <translation>代码尚未就绪</translation>
    </message>
    <message>
        <source>Price invalid</source>
        <translation>价格无效</translation>
    </message>
    <message>
        <source>You must select Gain/Loss</source>
        <translation>请选择止盈或止损</translation>
    </message>
    <message>
        <source>You have not enough quantity for adjustment</source>
        <translation>可调整的数量不足</translation>
    </message>
    <message>
        <source>Gain Price invalid,please check your input price</source>
        <translation>止盈价格无效，请检查输入的价格</translation>
    </message>
    <message>
        <source>Loss Price invalid,please check your input price</source>
        <translation>止损价格无效，请检查输入的价格</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &gt;= Order Price - Quote Delta + Min Delta Price</source>
        <translation>买：止盈价 &gt;= 委托价 - 报价差 + 最小价差</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &lt;= Order Price + Quote Delta - Min Delta Price</source>
        <translation>卖：止盈价 &lt;= 委托价 + 报价差 - 最小价差</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &lt;= Order Price - Quote Delta - Min Delta Price</source>
        <translation>买：止损价 &lt;= 委托价 - 报价差 - 最小价差</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &gt;= Order Price + Quote Delta + Min Delta Price</source>
        <translation>卖：止损价 &gt;= 委托价 + 报价差 + 最小价差</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &lt;= Ask - Min Delta Price</source>
        <translation>买：止盈价 &lt;= 卖价 - 最小价差</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &gt;= Bid + Min Delta Price</source>
        <translation>卖：止盈价 &gt;= 买价 + 最小价差</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &gt;= Ask + Min Delta Price</source>
        <translation>买：止损价 &gt;= 卖价 + 最小价差</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &lt;= Bid - Min Delta Price</source>
        <translation>卖：止损价 &lt;= 买价 - 最小价差</translation>
    </message>
    <message>
        <source>Quote Delta: %1</source>
        <translation>报价差: %1</translation>
    </message>
    <message>
        <source>Min Delta Price: %1</source>
        <translation>最小价差: %1</translation>
    </message>
    <message>
        <source>Trace order price invalid, please check your input price</source>
        <translation>触价单价格无效，请检查输入的价格</translation>
    </message>
    <message>
        <source>Up: Order price &gt;= Ask + Min Delta Price</source>
        <translation>向上：委托价 &gt;= 卖价 + 最小价差</translation>
    </message>
    <message>
        <source>Down: Order price &lt;= Bid - Min Delta Price</source>
        <translation>向下：委托价 &lt;= 买价 - 最小价差</translation>
    </message>
</context>
<context>
    <name>TRV7OrderTypesComboBox</name>
    <message>
        <source>Day Order</source>
        <translation>当日单</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>市价单</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>限价单</translation>
    </message>
    <message>
        <source>Stop Close</source>
        <translation>止损平仓</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>追踪止损</translation>
    </message>
    <message>
        <source>Close&amp;Reverse</source>
        <translation>平仓反手</translation>
    </message>
    <message>
        <source>Trail Close</source>
        <translation>追踪平仓</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>持仓调整</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>触价单</translation>
    </message>
</context>
<context>
    <name>TPriceTreeFrm</name>
    <message>
        <source>Product Information</source>
        <translation>产品资料</translation>
    </message>
    <message>
        <source>Underlying</source>
        <translation>相关资产</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期货</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>期货价差</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期权</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>期权价差</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>认购</translation>
    </message>
    <message>
        <source>Put</source>
        <translation>认沽</translation>
    </message>
</context>
<context>
    <name>TRV7MarketPriceFrm</name>
    <message>
        <source>Load All Products</source>
        <translation>载入全部产品</translation>
    </message>
    <message>
        <source>Show Product Tree</source>
        <translation>显示产品树</translation>
    </message>
    <message>
        <source>Hide Product Tree</source>
        <translation>隐藏产品树</translation>
    </message>
    <message>
        <source>Can not add new page, you have 10 pages already</source>
        <translation>无法新增页面，你已有10页</translation>
    </message>
    <message>
        <source>You must keep one page at least</source>
        <translation>最少须保留一页</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>重新命名价格表</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
</context>
<context>
    <name>TRv7ProductInfoView</name>
    <message>
        <source>Product</source>
        <translation>产品</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>产品名称</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>价位</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>手数</translation>
    </message>
    <message>
        <source>Max Order Size</source>
        <translation>最大订单数量</translation>
    </message>
    <message>
        <source>Contract Size</source>
        <translation>合约单位</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Max Position</source>
        <translation>最大持仓</translation>
    </message>
    <message>
        <source>Margin Mode</source>
        <translation>保证金模式</translation>
    </message>
    <message>
        <source>Margin Rate</source>
        <translation>保证金率</translation>
    </message>
    <message>
        <source>Charges Mode</source>
        <translation>收费模式</translation>
    </message>
    <message>
        <source>Charges Flag</source>
        <translation>收费方式</translation>
    </message>
    <message>
        <source>Order Price Delta</source>
        <translation>下单价差</translation>
    </message>
    <message>
        <source>Quote Price Delta</source>
        <translation>报价价差</translation>
    </message>
    <message>
        <source>Delay Charges</source>
        <translation>延期费</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>空仓数量</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>多仓数量</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>交易中</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>股票</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期货</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期权</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>动态</translation>
    </message>
    <message>
        <source>Per Amount</source>
        <translation>按金额</translation>
    </message>
    <message>
        <source>Per Percentage</source>
        <translation>按百分比</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>双边</translation>
    </message>
    <message>
        <source>Buy Side</source>
        <translation>买方</translation>
    </message>
    <message>
        <source>Sell Side</source>
        <translation>卖方</translation>
    </message>
    <message>
        <source>CNY</source>
        <translation>元</translation>
    </message>
    <message>
        <source>lot</source>
        <translation>手</translation>
    </message>
</context>
<context>
    <name>TRv7WskTimeFrm</name>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>本地时间</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Switch Mode</source>
        <translation>切换模式</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Switch to clock - </source>
        <translation>切换至时钟 - </translation>
    </message>
    <message>
        <source>Switch to clocks </source>
        <translation>切换至所有时钟 </translation>
    </message>
</context>
<context>
    <name>TRv7ExchStatusFrm</name>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>open</source>
        <translation>开市</translation>
    </message>
    <message>
        <source>day closed</source>
        <translation>全日收市</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>preopen</source>
        <translation>开市前</translation>
    </message>
    <message>
        <source>open allocation</source>
        <translation>开市配对</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>manual delay</source>
        <translation>手动延迟</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>preopen allocation</source>
        <translation>开市前配对</translation>
    </message>
    <message>
        <source>suspend</source>
        <translation>停牌</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>银行</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Trade Summary</source>
        <translation>成交汇总</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>今日开多</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>今日平多</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>今日开空</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>今日平空</translation>
    </message>
</context>
<context>
    <name>TUpdateFunc</name>
    <message>
        <source>The size of updating files is %s!</source>
        <translation>更新文件大小为 %s！</translation>
    </message>
    <message>
        <source>The update process may take you several mins!</source>
        <translation>更新过程可能需要几分钟！</translation>
    </message>
    <message>
        <source>New updated version!</source>
        <translation>有新的更新版本！</translation>
    </message>
    <message>
        <source>Release Note:</source>
        <translation>版本说明：</translation>
    </message>
    <message>
        <source>Update failed, please try again!</source>
        <translation>更新失败，请重试！</translation>
    </message>
    <message>
        <source>Your version is latest, no need to update!</source>
        <translation>你的版本已是最新，无须更新！</translation>
    </message>
</context>
<context>
    <name>TTCancelUpdateForm</name>
    <message>
        <source>Check Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>连接中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TUpdateAlertFm</name>
    <message>
        <source>Update Alert</source>
        <translation>更新提示</translation>
    </message>
    <message>
        <source>There is a new version, update version now?</source>
        <translation>有新版本，现在更新吗？</translation>
    </message>
    <message>
        <source>Never show this alert</source>
        <translation>不再显示此提示</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TUCForm</name>
    <message>
        <source>Update Confirmation</source>
        <translation>更新确认</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <source>Build </source>
        <translation>编译 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TRv7BankInfoFrame</name>
    <message>
        <source>Cash In/Out</source>
        <translation>出入金</translation>
    </message>
    <message>
        <source>Bank Balance</source>
        <translation>银行余额</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>银行</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金额</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>入金</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>出金</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>资金调整(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>资金调整(-)</translation>
    </message>
    <message>
        <source>Bank Account</source>
        <translation>银行账号</translation>
    </message>
    <message>
        <source>No Bank Required</source>
        <translation>无需银行</translation>
    </message>
    <message>
        <source>No Password Required </source>
        <translation>无需密码 </translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>不能调整此账户</translation>
    </message>
    <message>
        <source>Please select operation type</source>
        <translation>请选择操作类型</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>账户不能为空！</translation>
    </message>
    <message>
        <source>Please select a bank</source>
        <translation>请选择银行</translation>
    </message>
    <message>
        <source>Please switch to ABC cash in/out UI for ABC operation</source>
        <translation>农行业务请使用农行出入金界面</translation>
    </message>
    <message>
        <source>Cash amount invalid</source>
        <translation>金额无效</translation>
    </message>
    <message>
        <source>Cash amount over max allowed limit(9,999,999,999,999)</source>
        <translation>金额超过上限(9,999,999,999,999)</translation>
    </message>
    <message>
        <source>The second new password not match first one</source>
        <translation>两次输入的新密码不一致</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>新密码与旧密码相同</translation>
    </message>
    <message>
        <source>Change cash password successful</source>
        <translation>资金密码修改成功</translation>
    </message>
</context>
<context>
    <name>TRV7ABCSignFrm</name>
    <message>
        <source>ABC Sign</source>
        <translation>农行签约</translation>
    </message>
</context>
<context>
    <name>TRV7ABCCashInOutFrm</name>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>农行出入金</translation>
    </message>
</context>
<context>
    <name>TRV7ABCUnSignFrm</name>
    <message>
        <source>ABC UnSign</source>
        <translation>农行解约</translation>
    </message>
</context>
<context>
    <name>TRv7PaneView</name>
    <message>
        <source>Price Depth</source>
        <translation>价格深度</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>成交记录</translation>
    </message>
    <message>
        <source>Futures Chain</source>
        <translation>期货链</translation>
    </message>
    <message>
        <source>Option Chain</source>
        <translation>期权链</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
</context>
<context>
    <name>TTFilledShare</name>
    <message>
        <source>Total Buy &amp; Total Sell</source>
        <translation>买卖合计</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TMultiFilterFrm</name>
    <message>
        <source>Multi Filter</source>
        <translation>多重筛选</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>B / S </source>
        <translation>买 / 卖 </translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>买</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>卖</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>不适用</translation>
    </message>
    <message>
        <source>Instruct</source>
        <translation>指示</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>现金</translation>
    </message>
</context>
<context>
    <name>AccountModel</name>
    <message>
        <source>Agent Account</source>
        <translation>代理账户</translation>
    </message>
    <message>
        <source>Market Marker Account</source>
        <translation>做市商账户</translation>
    </message>
    <message>
        <source>Member Hedge Account</source>
        <translation>会员对冲账户</translation>
    </message>
    <message>
        <source>Member Trading Account</source>
        <translation>会员交易账户</translation>
    </message>
    <message>
        <source>Normal Account</source>
        <translation>普通账户</translation>
    </message>
    <message>
        <source>Register Member Account</source>
        <translation>注册会员账户</translation>
    </message>
    <message>
        <source>Senior Hedge Account</source>
        <translation>高级对冲账户</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsForm</name>
    <message>
        <source>MultiQuote - Options</source>
        <translation>多档报价 - 期权</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsFrame</name>
    <message>
        <source>Ask</source>
        <translation>卖价</translation>
    </message>
    <message>
        <source>Ask (Vol)</source>
        <translation>卖价 (波幅)</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>卖量</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>买价</translation>
    </message>
    <message>
        <source>Bid (Vol)</source>
        <translation>买价 (波幅)</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>买量</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>对冲值</translation>
    </message>
    <message>
        <source>Exch</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最新价</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月份</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>未平仓合约</translation>
    </message>
    <message>
        <source>Option Intraday Chart</source>
        <translation>期权分时图</translation>
    </message>
    <message>
        <source>Option Ticker Chart</source>
        <translation>期权逐笔图</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>持仓</translation>
    </message>
    <message>
        <source>Price Depth</source>
        <translation>价格深度</translation>
    </message>
    <message>
        <source>Quote Request</source>
        <translation>询价</translation>
    </message>
    <message>
        <source>Send Order</source>
        <translation>下单</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>行使价</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>认购</translation>
    </message>
    <message>
        <source>PUT</source>
        <translation>认沽</translation>
    </message>
</context>
<context>
    <name>OptionsPriceFrame</name>
    <message>
        <source>Cannot delete column</source>
        <translation>无法删除此列</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>请选择有数据的行以添加列</translation>
    </message>
    <message>
        <source>Please select a row with data to change column</source>
        <translation>请选择有数据的行以更改列</translation>
    </message>
</context>
<context>
    <name>Rv7SecurityLink</name>
    <message>
        <source>Do you want to reconnect?</source>
        <translation>是否重新连接？</translation>
    </message>
    <message>
        <source>Security Link Disconnected;</source>
        <translation>安全连接已断开；</translation>
    </message>
    <message>
        <source>TCP Error Or Refuse From Server!</source>
        <translation>TCP 错误或服务器拒绝连接！</translation>
    </message>
    <message>
        <source>TimeDelay: Server Shutdown Or Server IP Not Correct!</source>
        <translation>连接超时：服务器已关闭或服务器 IP 不正确！</translation>
    </message>
    <message>
        <source>UserName Or Password Not Correct!</source>
        <translation>用户名或密码不正确！</translation>
    </message>
</context>
<context>
    <name>Rv7SessionModel</name>
    <message>
        <source>A character that the server&apos;s code page cannot carry cannot be used.</source>
        <translation>不能使用服务器代码页无法表示的字符。</translation>
    </message>
    <message>
        <source>A line break cannot be used.</source>
        <translation>不能使用换行符。</translation>
    </message>
    <message>
        <source>Account cannot login in this mode</source>
        <translation>此账户不能以此模式登录</translation>
    </message>
    <message>
        <source>Can not connect to Server !</source>
        <translation>无法连接到服务器！</translation>
    </message>
    <message>
        <source>No InstanceID</source>
        <translation>没有实例编号</translation>
    </message>
    <message>
        <source>Server is busy , please try later .</source>
        <translation>服务器繁忙，请稍后再试。</translation>
    </message>
    <message>
        <source>The character &quot;|&quot; cannot be used.</source>
        <translation>不能使用字符 &quot;|&quot;。</translation>
    </message>
    <message>
        <source>User cannot login in this mode</source>
        <translation>此用户不能以此模式登录</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>AO order is rejected</source>
        <translation>竞价盘被拒绝</translation>
    </message>
    <message>
        <source>Account Close Only</source>
        <translation>账户只可平仓</translation>
    </message>
    <message>
        <source>Account ID invalid</source>
        <translation>账户编号无效</translation>
    </message>
    <message>
        <source>Account SELL Only for securities</source>
        <translation>账户只可卖出证券</translation>
    </message>
    <message>
        <source>Account Sell Only</source>
        <translation>账户只可卖出</translation>
    </message>
    <message>
        <source>Account can not trade in this exchange</source>
        <translation>账户不能在此交易所交易</translation>
    </message>
    <message>
        <source>Account can not trade in this market</source>
        <translation>账户不能在此市场交易</translation>
    </message>
    <message>
        <source>Account can not trade this product</source>
        <translation>账户不能交易此产品</translation>
    </message>
    <message>
        <source>Account cannot trade this symbol via this channel</source>
        <translation>账户不能经此渠道交易此代码</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this exchange</source>
        <translation>账户在此交易所的渠道已暂停</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this product</source>
        <translation>账户在此产品的渠道已暂停</translation>
    </message>
    <message>
        <source>Account need approval to trade this symbol vis this channel</source>
        <translation>账户经此渠道交易此代码需要批核</translation>
    </message>
    <message>
        <source>Account not exist</source>
        <translation>账户不存在</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>未指定账户</translation>
    </message>
    <message>
        <source>Add order met delisted symbol</source>
        <translation>下单遇到已除牌代码</translation>
    </message>
    <message>
        <source>Address access denied</source>
        <translation>地址拒绝访问</translation>
    </message>
    <message>
        <source>Another Login in progress</source>
        <translation>另一登录正在进行中</translation>
    </message>
    <message>
        <source>Can not amend up</source>
        <translation>不能调高</translation>
    </message>
    <message>
        <source>Can not approval order</source>
        <translation>不能批核订单</translation>
    </message>
    <message>
        <source>Can not book trade</source>
        <translation>不能登记成交</translation>
    </message>
    <message>
        <source>Can not change INAC order</source>
        <translation>不能更改已停用的订单</translation>
    </message>
    <message>
        <source>Can not do this operation</source>
        <translation>不能执行此操作</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no counter party</source>
        <translation>不能处理当前账户的订单，没有对手方</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no hedge counter party</source>
        <translation>不能处理当前账户的订单，没有对冲对手方</translation>
    </message>
    <message>
        <source>Can not hold fund</source>
        <translation>不能冻结资金</translation>
    </message>
    <message>
        <source>Can not reduce work order quantity</source>
        <translation>不能减少工作单数量</translation>
    </message>
    <message>
        <source>Can not save order</source>
        <translation>不能保存订单</translation>
    </message>
    <message>
        <source>Can not wait for approval</source>
        <translation>不能等待批核</translation>
    </message>
    <message>
        <source>Cancel exchange order failed</source>
        <translation>取消交易所订单失败</translation>
    </message>
    <message>
        <source>Cannot change AO order during market open</source>
        <translation>开市期间不能更改竞价盘</translation>
    </message>
    <message>
        <source>Cash password change failed</source>
        <translation>更改资金密码失败</translation>
    </message>
    <message>
        <source>Cash password checking failed</source>
        <translation>检查资金密码失败</translation>
    </message>
    <message>
        <source>Cash password verification failed</source>
        <translation>验证资金密码失败</translation>
    </message>
    <message>
        <source>Change exchange order failed</source>
        <translation>更改交易所订单失败</translation>
    </message>
    <message>
        <source>Change order failed</source>
        <translation>更改订单失败</translation>
    </message>
    <message>
        <source>Change order when symbol become delisted</source>
        <translation>代码已除牌时更改订单</translation>
    </message>
    <message>
        <source>Cipher key invalid</source>
        <translation>密钥无效</translation>
    </message>
    <message>
        <source>Cipher key not set</source>
        <translation>未设置密钥</translation>
    </message>
    <message>
        <source>Client account is suspended</source>
        <translation>客户账户已暂停</translation>
    </message>
    <message>
        <source>Client account is suspended via channel</source>
        <translation>客户账户在此渠道已暂停</translation>
    </message>
    <message>
        <source>Command unknown</source>
        <translation>未知命令</translation>
    </message>
    <message>
        <source>Date Invalid</source>
        <translation>日期无效</translation>
    </message>
    <message>
        <source>Device account restricted</source>
        <translation>设备账户受限</translation>
    </message>
    <message>
        <source>Duplicate order number</source>
        <translation>订单编号重复</translation>
    </message>
    <message>
        <source>Exceed the maximum buying limit</source>
        <translation>超过最大买入限额</translation>
    </message>
    <message>
        <source>Exceed the maximum sell volume limit</source>
        <translation>超过最大卖出数量限额</translation>
    </message>
    <message>
        <source>Exceed withdraw limit</source>
        <translation>超过提款限额</translation>
    </message>
    <message>
        <source>Exchange order not replied</source>
        <translation>交易所订单未回复</translation>
    </message>
    <message>
        <source>Group %s can not pass position checking</source>
        <translation>组合 %s 未能通过持仓检查</translation>
    </message>
    <message>
        <source>ITS command invalid</source>
        <translation>ITS 命令无效</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not hedge the contract</source>
        <translation>对冲持仓不足，不能对冲此合约</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not long hedge the contract</source>
        <translation>对冲持仓不足，不能多头对冲此合约</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not short hedge the contract</source>
        <translation>对冲持仓不足，不能空头对冲此合约</translation>
    </message>
    <message>
        <source>Insufficient Margin Call</source>
        <translation>追加保证金不足</translation>
    </message>
    <message>
        <source>Insufficient approval limit</source>
        <translation>批核额度不足</translation>
    </message>
    <message>
        <source>Insufficient per order approval limit</source>
        <translation>单笔订单批核额度不足</translation>
    </message>
    <message>
        <source>Insufficient position</source>
        <translation>持仓不足</translation>
    </message>
    <message>
        <source>Insufficient position,can not close the contract</source>
        <translation>持仓不足，不能平仓此合约</translation>
    </message>
    <message>
        <source>Insufficient trading limit</source>
        <translation>交易额度不足</translation>
    </message>
    <message>
        <source>Insufficient withdraw amount</source>
        <translation>可提取金额不足</translation>
    </message>
    <message>
        <source>Internet user can not cancel AE order</source>
        <translation>网上用户不能取消 AE 订单</translation>
    </message>
    <message>
        <source>Internet user can not change AE order</source>
        <translation>网上用户不能更改 AE 订单</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>无效代码</translation>
    </message>
    <message>
        <source>Invalid exchange</source>
        <translation>无效交易所</translation>
    </message>
    <message>
        <source>Invalid number of while querying history</source>
        <translation>查询历史记录时数目无效</translation>
    </message>
    <message>
        <source>Invalid order price</source>
        <translation>订单价格无效</translation>
    </message>
    <message>
        <source>Invalid order type: only can place stop order when closing position</source>
        <translation>订单类型无效：平仓时只能下止损单</translation>
    </message>
    <message>
        <source>Invalid quantity</source>
        <translation>数量无效</translation>
    </message>
    <message>
        <source>Invalid symbol image</source>
        <translation>代码数据无效</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>每手数量为零</translation>
    </message>
    <message>
        <source>Market is closed</source>
        <translation>市场已收市</translation>
    </message>
    <message>
        <source>Market is not open</source>
        <translation>市场未开市</translation>
    </message>
    <message>
        <source>Miss Order number</source>
        <translation>缺少订单编号</translation>
    </message>
    <message>
        <source>Order Amount over Transaction Limit</source>
        <translation>订单金额超过交易限额</translation>
    </message>
    <message>
        <source>Order Validation Error</source>
        <translation>订单验证错误</translation>
    </message>
    <message>
        <source>Order amendment is blocked in current market status</source>
        <translation>当前市场状态下不能修改订单</translation>
    </message>
    <message>
        <source>Order amount is over the warning limit</source>
        <translation>订单金额超过警告限额</translation>
    </message>
    <message>
        <source>Order exceed max lot limit</source>
        <translation>订单超过最大手数限额</translation>
    </message>
    <message>
        <source>Order is cancelled</source>
        <translation>订单已取消</translation>
    </message>
    <message>
        <source>Order is filled</source>
        <translation>订单已成交</translation>
    </message>
    <message>
        <source>Order is not activity</source>
        <translation>订单未生效</translation>
    </message>
    <message>
        <source>Order is not queueing</source>
        <translation>订单未在排队</translation>
    </message>
    <message>
        <source>Order not outstanding</source>
        <translation>订单不在市场上</translation>
    </message>
    <message>
        <source>Order over upfront ratio</source>
        <translation>订单超过预付比率</translation>
    </message>
    <message>
        <source>Order passed last trading date</source>
        <translation>订单已过最后交易日</translation>
    </message>
    <message>
        <source>Order quantity over max allowed quantity</source>
        <translation>订单数量超过最大允许数量</translation>
    </message>
    <message>
        <source>Order quantity over max lots</source>
        <translation>订单数量超过最大手数</translation>
    </message>
    <message>
        <source>Order size is odd lot</source>
        <translation>订单数量为碎股</translation>
    </message>
    <message>
        <source>Password checking failed</source>
        <translation>检查密码失败</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>请指定买入或卖出</translation>
    </message>
    <message>
        <source>Please specify Open or Close</source>
        <translation>请指定开仓或平仓</translation>
    </message>
    <message>
        <source>Please specify quantity</source>
        <translation>请输入数量</translation>
    </message>
    <message>
        <source>Previous change/cancel still pending, please RESET order</source>
        <translation>之前的更改/取消仍在等待中，请重置订单</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>价格不在价位上</translation>
    </message>
    <message>
        <source>Product is not valid</source>
        <translation>产品无效</translation>
    </message>
    <message>
        <source>Product price is preparing</source>
        <translation>产品价格准备中</translation>
    </message>
    <message>
        <source>Query executing error</source>
        <translation>查询执行错误</translation>
    </message>
    <message>
        <source>Remote verify timeout</source>
        <translation>远程验证超时</translation>
    </message>
    <message>
        <source>Requested Custom Query is not defined</source>
        <translation>所请求的自定义查询未定义</translation>
    </message>
    <message>
        <source>Required record not found</source>
        <translation>找不到所需记录</translation>
    </message>
    <message>
        <source>Security can be sold only</source>
        <translation>此证券只可卖出</translation>
    </message>
    <message>
        <source>Session Terminated due to verify retry failed</source>
        <translation>验证重试失败，会话已终止</translation>
    </message>
    <message>
        <source>Settle instruction failed</source>
        <translation>交收指示失败</translation>
    </message>
    <message>
        <source>Stop price invalid</source>
        <translation>止损价格无效</translation>
    </message>
    <message>
        <source>Symbol is suspended by exchange</source>
        <translation>代码已被交易所暂停</translation>
    </message>
    <message>
        <source>Symbol status changed to day closed</source>
        <translation>代码状态已改为当日收市</translation>
    </message>
    <message>
        <source>The backup ssm is expired</source>
        <translation>后备 SSM 已过期</translation>
    </message>
    <message>
        <source>The counterpart ssm exist</source>
        <translation>对方 SSM 已存在</translation>
    </message>
    <message>
        <source>The counterpart ssm is not avaliable for any reason</source>
        <translation>对方 SSM 因故不可用</translation>
    </message>
    <message>
        <source>The ssm is waiting counterpart&apos;s response</source>
        <translation>SSM 正在等待对方回复</translation>
    </message>
    <message>
        <source>The version is not supported, please download the latest version</source>
        <translation>不支持此版本，请下载最新版本</translation>
    </message>
    <message>
        <source>This change is not valid</source>
        <translation>此更改无效</translation>
    </message>
    <message>
        <source>Total net-buy-limit exceeded</source>
        <translation>已超过总净买入限额</translation>
    </message>
    <message>
        <source>Trading limit is not enough</source>
        <translation>交易额度不足</translation>
    </message>
    <message>
        <source>Trading password verification failed</source>
        <translation>交易密码验证失败</translation>
    </message>
    <message>
        <source>Trigger order has been rejected</source>
        <translation>触发单已被拒绝</translation>
    </message>
    <message>
        <source>User cannot trade this product</source>
        <translation>用户不能交易此产品</translation>
    </message>
    <message>
        <source>User is inactive</source>
        <translation>用户未启用</translation>
    </message>
    <message>
        <source>User is suspended</source>
        <translation>用户已被暂停</translation>
    </message>
    <message>
        <source>User is suspended for channel of this exchange</source>
        <translation>用户在此交易所的渠道已暂停</translation>
    </message>
    <message>
        <source>User is suspended for channel of this product</source>
        <translation>用户在此产品的渠道已暂停</translation>
    </message>
    <message>
        <source>User is suspended via channel</source>
        <translation>用户在此渠道已暂停</translation>
    </message>
    <message>
        <source>User logout normally</source>
        <translation>用户已正常登出</translation>
    </message>
    <message>
        <source>Verification duplicated</source>
        <translation>重复验证</translation>
    </message>
    <message>
        <source>Verification required</source>
        <translation>需要验证</translation>
    </message>
</context>
<context>
    <name>TAEAlerter</name>
    <message>
        <source>Error </source>
        <translation>错误 </translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>Account Invalid.</source>
        <translation>账户无效。</translation>
    </message>
    <message>
        <source>Member Invalid.</source>
        <translation>会员无效。</translation>
    </message>
</context>
<context>
    <name>TAccountInfoRows</name>
    <message>
        <source>Aggregated</source>
        <translation>合计</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>AvailTransLimit</source>
        <translation>可用交易额度</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>期初交易额度</translation>
    </message>
    <message>
        <source>BODCashBal</source>
        <translation>期初现金结余</translation>
    </message>
    <message>
        <source>BODTradeLimit</source>
        <translation>期初交易额度</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>存取款</translation>
    </message>
    <message>
        <source>CashBal</source>
        <translation>现金结余</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>费用</translation>
    </message>
    <message>
        <source>Credit Limit</source>
        <translation>信贷额度</translation>
    </message>
    <message>
        <source>CutLossValue</source>
        <translation>斩仓值</translation>
    </message>
    <message>
        <source>Data Sync Time</source>
        <translation>数据同步时间</translation>
    </message>
    <message>
        <source>Day Trade Margin</source>
        <translation>即日交易保证金</translation>
    </message>
    <message>
        <source>FCLimit</source>
        <translation>强平额度</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>浮动盈亏</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>冻结费用</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>冻结保证金</translation>
    </message>
    <message>
        <source>I.LotLimit</source>
        <translation>网上手数限额</translation>
    </message>
    <message>
        <source>I.Margin</source>
        <translation>初始保证金</translation>
    </message>
    <message>
        <source>InitTransLimit</source>
        <translation>初始交易额度</translation>
    </message>
    <message>
        <source>Initial Trading Limit (Internet)</source>
        <translation>初始交易额度 (网上)</translation>
    </message>
    <message>
        <source>Interest</source>
        <translation>利息</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>网上</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>维持保证金</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>维持保证金</translation>
    </message>
    <message>
        <source>Margin Class</source>
        <translation>保证金类别</translation>
    </message>
    <message>
        <source>Margin Level</source>
        <translation>保证金水平</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>最大风险值</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>NAV</source>
        <translation>资产净值</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Net Equity</source>
        <translation>净资产</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>净资产</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>在线状态</translation>
    </message>
    <message>
        <source>P&amp;L</source>
        <translation>盈亏</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>期间</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>已实现盈亏</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>风险比率</translation>
    </message>
    <message>
        <source>Sur+/M.Call</source>
        <translation>盈余/追保</translation>
    </message>
    <message>
        <source>Total Charges</source>
        <translation>费用合计</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>总盈亏</translation>
    </message>
    <message>
        <source>TradeLimit</source>
        <translation>交易额度</translation>
    </message>
    <message>
        <source>Trading Limit (Internet)</source>
        <translation>交易额度 (网上)</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>交易额度</translation>
    </message>
    <message>
        <source>U.LotLimit</source>
        <translation>用户手数限额</translation>
    </message>
    <message>
        <source>UserID</source>
        <translation>用户编号</translation>
    </message>
    <message>
        <source>Voucher</source>
        <translation>抵用券</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>可提取金额</translation>
    </message>
</context>
<context>
    <name>TAccountListView</name>
    <message>
        <source>Account Explorer</source>
        <translation>账户浏览器</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>账户快捷</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>账户编号</translation>
    </message>
    <message>
        <source>English Name</source>
        <translation>英文名称</translation>
    </message>
    <message>
        <source>Chinese Name</source>
        <translation>中文名称</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>客户编号</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>日间电话</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>住宅电话</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>传真</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>身份证号码</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>已选账户</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>TAlerter</name>
    <message>
        <source>%1 alerts:</source>
        <translation>%1 条提示：</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... 另有 %1 条</translation>
    </message>
    <message>
        <source>Order </source>
        <translation>订单 </translation>
    </message>
    <message>
        <source>Order Error:</source>
        <translation>订单错误：</translation>
    </message>
    <message>
        <source>Settlement message: </source>
        <translation>交收信息：</translation>
    </message>
</context>
<context>
    <name>TChgNameFrm</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>New Name :</source>
        <translation>新名称：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Old Name :</source>
        <translation>旧名称：</translation>
    </message>
    <message>
        <source>Please enter a valid name</source>
        <translation>请输入有效的名称</translation>
    </message>
    <message>
        <source>Please input a new name</source>
        <translation>请输入新名称</translation>
    </message>
    <message>
        <source>The name should be within 40 characters.</source>
        <translation>名称不能超过 40 个字符。</translation>
    </message>
</context>
<context>
    <name>TCustomAcctGrpView</name>
    <message>
        <source>Access do not allow: %1!</source>
        <translation>不允许访问：%1！</translation>
    </message>
    <message>
        <source>Account %1 is in the group!</source>
        <translation>账户 %1 已在组合中！</translation>
    </message>
    <message>
        <source>Account group %1 is null!</source>
        <translation>账户组合 %1 为空！</translation>
    </message>
    <message>
        <source>Add to group</source>
        <translation>加入组合</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Custom Account Group</source>
        <translation>自定义账户组合</translation>
    </message>
    <message>
        <source>Duplicate account group ID! Please change the group ID: %1.</source>
        <translation>账户组合编号重复！请更改组合编号：%1。</translation>
    </message>
    <message>
        <source>Group does not exist or amount of account is 0</source>
        <translation>组合不存在或账户数目为 0</translation>
    </message>
    <message>
        <source>Load account group file failed: %1!</source>
        <translation>载入账户组合文件失败：%1！</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件载入</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新组合</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>从组合中移除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save account group file failed: %1!</source>
        <translation>保存账户组合文件失败：%1！</translation>
    </message>
    <message>
        <source>Save account group file success: %1!</source>
        <translation>保存账户组合文件成功：%1！</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>TCustomColForm</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Custom Column List</source>
        <translation>自定义列</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自定义列</translation>
    </message>
    <message>
        <source>Default Column List</source>
        <translation>默认列</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上移</translation>
    </message>
</context>
<context>
    <name>TCustomPageCtrlFrm</name>
    <message>
        <source>+ New</source>
        <translation>+ 新增</translation>
    </message>
    <message>
        <source>Delete Other Tabs</source>
        <translation>删除其他标签页</translation>
    </message>
    <message>
        <source>Delete Tab</source>
        <translation>删除标签页</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新标签页</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>The name has been used</source>
        <translation>此名称已被使用</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Account is used again</source>
        <translation>账户已再次使用</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>未指定账户</translation>
    </message>
    <message>
        <source>Cannot change INAC order</source>
        <translation>不能更改已停用的订单</translation>
    </message>
    <message>
        <source>Change order failed.  Trying to cancel order.  Please inactivate order if it fails</source>
        <translation>更改订单失败。正在尝试取消订单。如失败请停用订单</translation>
    </message>
    <message>
        <source>DDS disconnected</source>
        <translation>DDS 已断开</translation>
    </message>
    <message>
        <source>Exchange Order not replied</source>
        <translation>交易所订单未回复</translation>
    </message>
    <message>
        <source>ITS disconnected</source>
        <translation>ITS 已断开</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>每手数量为零</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>请指定买入或卖出</translation>
    </message>
    <message>
        <source>Please specify symbol of security</source>
        <translation>请指定证券代码</translation>
    </message>
    <message>
        <source>Previous Change/Cancel still pending. Please RESET order</source>
        <translation>之前的更改/取消仍在等待中。请重置订单</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>价格不在价位上</translation>
    </message>
    <message>
        <source>Quantity must be lotsize multiple</source>
        <translation>数量必须为每手数量的倍数</translation>
    </message>
    <message>
        <source>Session is stopped</source>
        <translation>会话已停止</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL 交易系统</translation>
    </message>
    <message>
        <source>Loading spread (%1) error. Reset order input spread size to 1.</source>
        <translation>载入价位表（%1）出错，下单价位已重设为 1。</translation>
    </message>
</context>
<context>
    <name>TLoginSession</name>
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>在配置文件中找不到 %1 节</translation>
    </message>
</context>
<context>
    <name>TMarginActionControl</name>
    <message>
        <source>Currency : %s</source>
        <translation>货币：%s</translation>
    </message>
    <message>
        <source>Order :  %d&#13;
Symbol : %s&#13;
Qty : %s&#13;
Price : %s&#13;
Side : %s&#13;
</source>
        <translation>订单：%d&#13;
代码：%s&#13;
数量：%s&#13;
价格：%s&#13;
方向：%s&#13;
</translation>
    </message>
</context>
<context>
    <name>TMsgForm</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>HalvexSys Trading System</source>
        <translation>HalvexSys 交易系统</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Submit as shortsell</source>
        <translation>以卖空提交</translation>
    </message>
    <message>
        <source>Submit for approval</source>
        <translation>提交批核</translation>
    </message>
</context>
<context>
    <name>TMsgSenderControl</name>
    <message>
        <source>Connection failure, place/amend/cancel of orders are blocked.  Print order book, log out Halvex and wait until system service&apos;s advise</source>
        <translation>连接故障，下单/改单/撤单已被暂停。请打印订单簿，登出 Halvex 并等候系统服务部的通知</translation>
    </message>
    <message>
        <source>Error:Cannot place order at the moment. Please try again later after host status resumes normal.</source>
        <translation>错误：目前不能下单。请待主机状态恢复正常后再试。</translation>
    </message>
</context>
<context>
    <name>TMultiSortView</name>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Multiple Sort</source>
        <translation>多重排序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Order Book List:</source>
        <translation>订单簿列：</translation>
    </message>
    <message>
        <source>Quick Sort</source>
        <translation>快速排序</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Sort List:</source>
        <translation>排序列：</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上移</translation>
    </message>
</context>
<context>
    <name>TNetworkTest</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Network Delay(ms)</source>
        <translation>网络延迟(毫秒)</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>网络测试</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>地区</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
</context>
<context>
    <name>TNewViewSelFrm</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>表格视图</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please select view type</source>
        <translation>请选择视图类型</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>树形视图</translation>
    </message>
    <message>
        <source>View Type</source>
        <translation>视图类型</translation>
    </message>
</context>
<context>
    <name>TOpenCloseSelect</name>
    <message>
        <source>Close</source>
        <translation>平仓</translation>
    </message>
    <message>
        <source>Close Today</source>
        <translation>平今</translation>
    </message>
    <message>
        <source>Not Specify</source>
        <translation>不指定</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开仓</translation>
    </message>
</context>
<context>
    <name>TOrderActionControl</name>
    <message>
        <source>BUY</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>Better price warning! Are you sure to place the order?</source>
        <translation>价格优于市价警告！确定要下此订单吗？</translation>
    </message>
    <message>
        <source>Can not change/cancel order placed by master account</source>
        <translation>不能更改/取消主账户下的订单</translation>
    </message>
    <message>
        <source>Change all orders reference?</source>
        <translation>更改所有订单的参考？</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread down?</source>
        <translation>将所有订单下调一个价位？</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread up?</source>
        <translation>将所有订单上调一个价位？</translation>
    </message>
    <message>
        <source>Change failed,minimum quantity:%1</source>
        <translation>更改失败，最小数量：%1</translation>
    </message>
    <message>
        <source>Close order for [%s] has no price, order is not sent.</source>
        <translation>[%s] 的平仓单没有价格，订单未发出。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Order price deviation for [%s ] is more than %s. Order is rejected.</source>
        <translation>[%s ] 的订单价格偏离超过 %s。订单被拒绝。</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is beyond [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>[%s] 的订单价格偏离超出 [%s] 个价位。按 [是] 继续，按 [取消] 取消。</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is more than [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>[%s] 的订单价格偏离超过 [%s] 个价位。按 [是] 继续，按 [取消] 取消。</translation>
    </message>
    <message>
        <source>Order price deviation rate for [%s] is more than %s %%. Order is rejected.</source>
        <translation>[%s] 的订单价格偏离率超过 %s %%。订单被拒绝。</translation>
    </message>
    <message>
        <source>Order size for [%s] is more than %d,Press OK to confirm.</source>
        <translation>[%s] 的订单数量超过 %d，按确定以确认。</translation>
    </message>
    <message>
        <source>Order size for [%s] is over the max quantity %d, order is rejected.</source>
        <translation>[%s] 的订单数量超过最大数量 %d，订单被拒绝。</translation>
    </message>
    <message>
        <source>Place these orders:&#13;
</source>
        <translation>下以下订单：&#13;
</translation>
    </message>
    <message>
        <source>Place this order?</source>
        <translation>下此订单？</translation>
    </message>
    <message>
        <source>Reverse all the Orders?</source>
        <translation>反转所有订单？</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>Split order into %d Open and %d Close?</source>
        <translation>将订单拆分为 %d 开仓及 %d 平仓？</translation>
    </message>
    <message>
        <source>Trader can not operate parent order[%1]</source>
        <translation>交易员不能操作母单[%1]</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>提款</translation>
    </message>
    <message>
        <source>You are not the trader for order[%1],Please contact the trader.</source>
        <translation>你不是订单[%1]的交易员，请联系该交易员。</translation>
    </message>
    <message>
        <source>You cannot access this level of order,Please contact your Dealer.&#13;
Order(s):%1</source>
        <translation>你不能访问此级别的订单，请联系你的交易员。&#13;
订单：%1</translation>
    </message>
    <message>
        <source>does not support AO order</source>
        <translation>不支持竞价盘</translation>
    </message>
    <message>
        <source>exchange &lt;%s&gt; </source>
        <translation>交易所 &lt;%s&gt; </translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>未选择任何行</translation>
    </message>
</context>
<context>
    <name>TOrderBookBaseView</name>
    <message>
        <source>Pending Canc</source>
        <translation>待取消</translation>
    </message>
    <message>
        <source>User - </source>
        <translation>用户 - </translation>
    </message>
    <message>
        <source>- No Account Info Available</source>
        <translation>- 没有账户资料</translation>
    </message>
</context>
<context>
    <name>TOrderBookCells</name>
    <message>
        <source>Accepted Order</source>
        <translation>已接受订单</translation>
    </message>
    <message>
        <source>Adjust hedge account position</source>
        <translation>调整对冲账户持仓</translation>
    </message>
    <message>
        <source>Adjust senior member cash</source>
        <translation>调整高级会员现金</translation>
    </message>
    <message>
        <source>Adjust senior member position</source>
        <translation>调整高级会员持仓</translation>
    </message>
    <message>
        <source>Adjust trading account cash</source>
        <translation>调整交易账户现金</translation>
    </message>
    <message>
        <source>Adjust trading account position</source>
        <translation>调整交易账户持仓</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>现金调整(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>现金调整(-)</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>存入</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>提取</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>平仓</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>斩仓平仓</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>强制平仓</translation>
    </message>
    <message>
        <source>Hedge Order</source>
        <translation>对冲单</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>限价单</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>市价单</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开仓</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>持仓调整</translation>
    </message>
    <message>
        <source>Stop Gain</source>
        <translation>止盈</translation>
    </message>
    <message>
        <source>Stop Loss</source>
        <translation>止损</translation>
    </message>
    <message>
        <source>Stop Order</source>
        <translation>止损单</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>触价单</translation>
    </message>
    <message>
        <source>Trail Gain</source>
        <translation>追踪止盈</translation>
    </message>
    <message>
        <source>Trail Loss</source>
        <translation>追踪止损</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>追踪止损单</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>提款</translation>
    </message>
</context>
<context>
    <name>TOrderBookContainer</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Default </source>
        <translation>默认 </translation>
    </message>
    <message>
        <source>Delete current view</source>
        <translation>删除当前视图</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>展开/收起</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Multiple Sort</source>
        <translation>多重排序</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>New View</source>
        <translation>新视图</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Please choose a different name.</source>
        <translation>请选择其他名称。</translation>
    </message>
    <message>
        <source>Press Enter to edit</source>
        <translation>按 Enter 编辑</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>树形</translation>
    </message>
    <message>
        <source>View with the same name has already existed.</source>
        <translation>同名视图已存在。</translation>
    </message>
    <message>
        <source>You must have at least one view.</source>
        <translation>至少要保留一个视图。</translation>
    </message>
</context>
<context>
    <name>TOrderBookContainerPro</name>
    <message>
        <source>ACT</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>ACT ALL</source>
        <translation>全部启动</translation>
    </message>
    <message>
        <source>ALLOCATE</source>
        <translation>分配</translation>
    </message>
    <message>
        <source>APPROVE</source>
        <translation>批核</translation>
    </message>
    <message>
        <source>CHANGE</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>CXL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>CXL ALL</source>
        <translation>全部取消</translation>
    </message>
    <message>
        <source>INAC</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>INAC ALL</source>
        <translation>全部停用</translation>
    </message>
    <message>
        <source>REJECT</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>RELOAD</source>
        <translation>重新载入</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>转移</translation>
    </message>
    <message>
        <source>WORK</source>
        <translation>处理</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>A/C</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>ALLOC</source>
        <translation>分配</translation>
    </message>
    <message>
        <source>APPR</source>
        <translation>批核</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>批核编号</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>买/卖</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>Can not do To PTA Action,Order[%1] status is not filled!</source>
        <translation>不能执行转 PTA 操作，订单[%1]状态不是已成交！</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>不能缺少 %1 列！</translation>
    </message>
    <message>
        <source>Can not open file!</source>
        <translation>不能打开文件！</translation>
    </message>
    <message>
        <source>Can not write file!</source>
        <translation>不能写入文件！</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>现金</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客户</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>D/W</source>
        <translation>存/取</translation>
    </message>
    <message>
        <source>DEST_BRK</source>
        <translation>DEST_BRK</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>执行时间</translation>
    </message>
    <message>
        <source>Edit Message</source>
        <translation>编辑信息</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>前往</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Investor ID</source>
        <translation>投资者编号</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Multiple orders are selected. Please correct your selection.</source>
        <translation>选择了多张订单。请更正你的选择。</translation>
    </message>
    <message>
        <source>ORDER_NO</source>
        <translation>ORDER_NO</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>订单</translation>
    </message>
    <message>
        <source>Order No</source>
        <translation>订单编号</translation>
    </message>
    <message>
        <source>PCXL</source>
        <translation>部成撤</translation>
    </message>
    <message>
        <source>Parent Order</source>
        <translation>母单</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>部分</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>排队</translation>
    </message>
    <message>
        <source>REF_ID</source>
        <translation>REF_ID</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>STAT</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>The trade can not do Amend/Cancel MFTS Trade function with the current parent order status</source>
        <translation>在母单当前状态下，此成交不能执行修改/取消 MFTS 成交</translation>
    </message>
    <message>
        <source>Trade</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>Trade No</source>
        <translation>成交编号</translation>
    </message>
    <message>
        <source>Trade Price</source>
        <translation>成交价</translation>
    </message>
    <message>
        <source>Trade Qty</source>
        <translation>成交数量</translation>
    </message>
    <message>
        <source>Trade Status</source>
        <translation>成交状态</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>User Message</source>
        <translation>用户信息</translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>未选择任何行</translation>
    </message>
</context>
<context>
    <name>TOrderErrorMsgForm</name>
    <message>
        <source>Account : </source>
        <translation>账户：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>HalvexSys Trading System</source>
        <translation>HalvexSys 交易系统</translation>
    </message>
    <message>
        <source>Order No : </source>
        <translation>订单编号：</translation>
    </message>
    <message>
        <source>Status : </source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Symbol : </source>
        <translation>代码：</translation>
    </message>
</context>
<context>
    <name>TPlotvane</name>
    <message>
        <source>1 Min. Interval</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 天</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 个月</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 周</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 年</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 周</translation>
    </message>
    <message>
        <source>3 Min. Interval</source>
        <translation>3 分钟</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 天</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 个月</translation>
    </message>
    <message>
        <source>3 years</source>
        <translation>3 年</translation>
    </message>
    <message>
        <source>5 Min. Interval</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>5 days</source>
        <translation>5 天</translation>
    </message>
    <message>
        <source>5 years</source>
        <translation>5 年</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 个月</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>分析指标</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Bollinger&apos;s Band (BLB)</source>
        <translation>布林带 (BLB)</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>CCI</source>
        <translation>CCI</translation>
    </message>
    <message>
        <source>COR</source>
        <translation>COR</translation>
    </message>
    <message>
        <source>Candle</source>
        <translation>K线</translation>
    </message>
    <message>
        <source>Candle Style</source>
        <translation>K线样式</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Chart Period</source>
        <translation>图表周期</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>收市线</translation>
    </message>
    <message>
        <source>Copy Line</source>
        <translation>复制线</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>DMI</source>
        <translation>DMI</translation>
    </message>
    <message>
        <source>DMS</source>
        <translation>DMS</translation>
    </message>
    <message>
        <source>DPO</source>
        <translation>DPO</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>日线</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>画线</translation>
    </message>
    <message>
        <source>Drawing Line</source>
        <translation>画线</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit Chart</source>
        <translation>编辑图表</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>导出文件(*.csv)</translation>
    </message>
    <message>
        <source>Extended Length</source>
        <translation>延长线</translation>
    </message>
    <message>
        <source>Fibnacci time zones</source>
        <translation>斐波那契时间周期</translation>
    </message>
    <message>
        <source>Fibonacci</source>
        <translation>黄金分割</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Function 1</source>
        <translation>功能 1</translation>
    </message>
    <message>
        <source>Function 2</source>
        <translation>功能 2</translation>
    </message>
    <message>
        <source>Function 3</source>
        <translation>功能 3</translation>
    </message>
    <message>
        <source>Gann Angles</source>
        <translation>江恩角度线</translation>
    </message>
    <message>
        <source>Global Setting</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>KDJ</source>
        <translation>KDJ</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线</translation>
    </message>
    <message>
        <source>MACD</source>
        <translation>MACD</translation>
    </message>
    <message>
        <source>MTM</source>
        <translation>MTM</translation>
    </message>
    <message>
        <source>Main Panel</source>
        <translation>主图</translation>
    </message>
    <message>
        <source>Market Setting</source>
        <translation>市场设置</translation>
    </message>
    <message>
        <source>Min. Interval</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Moving Average (MA)</source>
        <translation>移动平均线 (MA)</translation>
    </message>
    <message>
        <source>Negative Candle</source>
        <translation>阴线</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>OBV</source>
        <translation>OBV</translation>
    </message>
    <message>
        <source>Object Eraser</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开市</translation>
    </message>
    <message>
        <source>Option Panels</source>
        <translation>指标图</translation>
    </message>
    <message>
        <source>Parabolic SAR (SAR)</source>
        <translation>抛物线指标 (SAR)</translation>
    </message>
    <message>
        <source>Point Reference</source>
        <translation>十字线</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>阳线</translation>
    </message>
    <message>
        <source>Postive Candle</source>
        <translation>阳线</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>RI</source>
        <translation>RI</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>RSI</source>
        <translation>RSI</translation>
    </message>
    <message>
        <source>STC</source>
        <translation>STC</translation>
    </message>
    <message>
        <source>Security Comparison</source>
        <translation>证券比较</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>时段 %1</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>棒形</translation>
    </message>
    <message>
        <source>The chart data could not be written to %1.</source>
        <translation>图表数据未能写入 %1。</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>逐笔线</translation>
    </message>
    <message>
        <source>Tick by Tick</source>
        <translation>逐笔</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>交易时段</translation>
    </message>
    <message>
        <source>VOL</source>
        <translation>VOL</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>Walliams %R</source>
        <translation>威廉 %R</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>周线</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>放大</translation>
    </message>
</context>
<context>
    <name>TPopUpOrderCompletedForm</name>
    <message>
        <source>  Pop Up Order Complete Message</source>
        <translation>  订单完成提示</translation>
    </message>
    <message>
        <source>Average Price</source>
        <translation>平均价</translation>
    </message>
    <message>
        <source>Filled Quantity</source>
        <translation>成交数量</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>价格</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>TPositionMonModel</name>
    <message>
        <source>It is a special symbol unkown by TOLV system</source>
        <translation>这是 TOLV 系统未知的特殊代码</translation>
    </message>
</context>
<context>
    <name>TPriceEntryEdit</name>
    <message>
        <source>Input price value invalid!</source>
        <translation>输入的价格无效！</translation>
    </message>
    <message>
        <source>System Alert</source>
        <translation>系统提示</translation>
    </message>
</context>
<context>
    <name>TQuickSearch</name>
    <message>
        <source>No Matching Record.</source>
        <translation>没有相符的记录。</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Search For</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Search For What</source>
        <translation>搜索内容</translation>
    </message>
</context>
<context>
    <name>TRV7MMAlertDetailEditorFrm</name>
    <message>
        <source>Alert Above</source>
        <translation>高于时提示</translation>
    </message>
    <message>
        <source>Alert Below</source>
        <translation>低于时提示</translation>
    </message>
    <message>
        <source>Mark the row for Delete Row</source>
        <translation>标记此行以删除</translation>
    </message>
    <message>
        <source>Please choose alert below or above first!</source>
        <translation>请先选择低于或高于提示！</translation>
    </message>
    <message>
        <source>Value is not allow!</source>
        <translation>不允许此数值！</translation>
    </message>
</context>
<context>
    <name>TRV7PositionFrm</name>
    <message>
        <source>Futures</source>
        <translation>期货</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>持仓</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>保存模板失败</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>保存模板成功</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>股票</translation>
    </message>
</context>
<context>
    <name>TRejectOrder</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Order : %1
Account : %2
Symbol : %3</source>
        <translation>订单：%1
账户：%2
代码：%3</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Reject Order Form</source>
        <translation>拒绝订单</translation>
    </message>
</context>
<context>
    <name>TRemarkFrm</name>
    <message>
        <source>Approval Order Form</source>
        <translation>批核订单</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>批核</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>TRv7AccountInfoFrm</name>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>刷新(&amp;R)</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>账户信息</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自定义列</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
</context>
<context>
    <name>TRv7AccountListViewFrm</name>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>账户编号</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>账户名称</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>已选账户</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>账户快捷</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>账户快捷设置</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>客户编号</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>日间电话</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>传真</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>前往</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>住宅电话</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>会员名称</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>National ID</source>
        <translation>身份证号码</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
</context>
<context>
    <name>TRv7AcctGroupList</name>
    <message>
        <source>Account Group</source>
        <translation>账户组合</translation>
    </message>
</context>
<context>
    <name>TRv7BroadCastMsgRev</name>
    <message>
        <source> Velmora Message</source>
        <translation> Velmora 信息</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Ignore Account Risk Warning  Until Risk Resume Normal</source>
        <translation>忽略账户风险警告，直至风险恢复正常</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TRv7BroadcastFrm</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>All Account</source>
        <translation>所有账户</translation>
    </message>
    <message>
        <source>All User</source>
        <translation>所有用户</translation>
    </message>
    <message>
        <source>Broadcast message is null!</source>
        <translation>广播信息为空！</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>客户信息系统</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Failed! Not sent to %1</source>
        <translation>失败！未发送到 %1</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>ID should be not null!</source>
        <translation>编号不能为空！</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>载入</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>发送中...</translation>
    </message>
    <message>
        <source>Should choose user or account first!</source>
        <translation>请先选择用户或账户！</translation>
    </message>
    <message>
        <source>Still can enter %1 characters</source>
        <translation>尚可输入 %1 个字符</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>系统广播信息</translation>
    </message>
    <message>
        <source>The ID %1 may not hold &quot;|&quot; or a line break.</source>
        <translation>编号 %1 不能含有 &quot;|&quot; 或换行符。</translation>
    </message>
    <message>
        <source>The account not e-mail address: %1!</source>
        <translation>此账户没有电邮地址：%1！</translation>
    </message>
    <message>
        <source>The account send e-mail failed: %1!</source>
        <translation>此账户发送电邮失败：%1！</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>无法写入文件 %1。</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>You have no right to send to all accounts.</source>
        <translation>你没有权限发送给所有账户。</translation>
    </message>
    <message>
        <source>You have no right to send to all users or all accounts.</source>
        <translation>你没有权限发送给所有用户或所有账户。</translation>
    </message>
    <message>
        <source>You have no right to send to all users.</source>
        <translation>你没有权限发送给所有用户。</translation>
    </message>
    <message>
        <source>e-mail to client at same time</source>
        <translation>同时以电邮发送给客户</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Cutloss Failed</source>
        <translation>斩仓失败</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>斩仓监控</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Suspend Failed</source>
        <translation>暂停失败</translation>
    </message>
    <message>
        <source>UnLock Failed</source>
        <translation>解锁失败</translation>
    </message>
</context>
<context>
    <name>TRv7DetailSpecialColor</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Broker ID</source>
        <translation>经纪编号</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Details Color</source>
        <translation>明细颜色</translation>
    </message>
</context>
<context>
    <name>TRv7LotSizePriceWarningFr</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>绝对值</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Action cannot be null!</source>
        <translation>操作不能为空！</translation>
    </message>
    <message>
        <source>Add/Change</source>
        <translation>新增/更改</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Dev Rate(%)</source>
        <translation>偏离率(%)</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>偏离价格不能为负数！</translation>
    </message>
    <message>
        <source>Deviation rate should not be negative!</source>
        <translation>偏离率不能为负数！</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期货</translation>
    </message>
    <message>
        <source>Invalid absolute value!</source>
        <translation>绝对值无效！</translation>
    </message>
    <message>
        <source>Invalid deviation rate!</source>
        <translation>偏离率无效！</translation>
    </message>
    <message>
        <source>Invalid max lot size!</source>
        <translation>最大手数无效！</translation>
    </message>
    <message>
        <source>Max Lots</source>
        <translation>最大手数</translation>
    </message>
    <message>
        <source>Max lot size should not be negative!</source>
        <translation>最大手数不能为负数！</translation>
    </message>
    <message>
        <source>Price Deviation / Max Lots</source>
        <translation>价格偏离 / 最大手数</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>产品</translation>
    </message>
    <message>
        <source>Product Group</source>
        <translation>产品组别</translation>
    </message>
    <message>
        <source>Product Type</source>
        <translation>产品类型</translation>
    </message>
    <message>
        <source>Product group cannot be null!</source>
        <translation>产品组别不能为空！</translation>
    </message>
    <message>
        <source>Product group cannot hold blanks, commas or semicolons!</source>
        <translation>产品组别不能含有空格、逗号或分号！</translation>
    </message>
    <message>
        <source>Product type cannot be null!</source>
        <translation>产品类型不能为空！</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>TRv7MarginSimulationInfoView</name>
    <message>
        <source>Aggregated Sub-account</source>
        <translation>合并子账户</translation>
    </message>
    <message>
        <source>Before Simulation:</source>
        <translation>模拟前：</translation>
    </message>
    <message>
        <source>Close All Position</source>
        <translation>全部平仓</translation>
    </message>
</context>
<context>
    <name>TRv7MarginSimulationView</name>
    <message>
        <source>Aggregated Sub-account</source>
        <translation>合并子账户</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保证金模拟</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>保证金模拟器</translation>
    </message>
    <message>
        <source>Options Pay-Off</source>
        <translation>期权损益</translation>
    </message>
    <message>
        <source>Show position added by login user ONLY</source>
        <translation>只显示登录用户加入的持仓</translation>
    </message>
</context>
<context>
    <name>TRv7MargniSimFrame</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Add a price line</source>
        <translation>新增价格行</translation>
    </message>
    <message>
        <source>Add an order line</source>
        <translation>新增订单行</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>卖价</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>买/卖</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>买价</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the checked order lines</source>
        <translation>删除已勾选的订单行</translation>
    </message>
    <message>
        <source>Delete the checked price lines</source>
        <translation>删除已勾选的价格行</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保证金模拟</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Open/Close</source>
        <translation>开仓/平仓</translation>
    </message>
    <message>
        <source>Order %1 :Invalid symbol</source>
        <translation>订单 %1：代码无效</translation>
    </message>
    <message>
        <source>Order Simulation</source>
        <translation>订单模拟</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>价格</translation>
    </message>
    <message>
        <source>Price Simulation</source>
        <translation>价格模拟</translation>
    </message>
    <message>
        <source>Price simulation line %1 :Invalid symbol</source>
        <translation>价格模拟第 %1 行：代码无效</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Sim Ask</source>
        <translation>模拟卖价</translation>
    </message>
    <message>
        <source>Sim Bid</source>
        <translation>模拟买价</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorAlert</name>
    <message>
        <source>1st Level</source>
        <translation>第一级</translation>
    </message>
    <message>
        <source>2nd Level</source>
        <translation>第二级</translation>
    </message>
    <message>
        <source>3rd Level</source>
        <translation>第三级</translation>
    </message>
    <message>
        <source>Above: 1st &lt; 2nd &lt; 3rd</source>
        <translation>高于：第一级 &lt; 第二级 &lt; 第三级</translation>
    </message>
    <message>
        <source>Achieve to the max %s count for alert filed!</source>
        <translation>提示字段已达到最多 %s 个！</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>新增行</translation>
    </message>
    <message>
        <source>Alert Field</source>
        <translation>提示字段</translation>
    </message>
    <message>
        <source>Alert Field is existing</source>
        <translation>提示字段已存在</translation>
    </message>
    <message>
        <source>Alert condition is null</source>
        <translation>提示条件为空</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Below/Above</source>
        <translation>低于/高于</translation>
    </message>
    <message>
        <source>Below: 1st &gt; 2nd &gt; 3rd</source>
        <translation>低于：第一级 &gt; 第二级 &gt; 第三级</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件载入</translation>
    </message>
    <message>
        <source>Margin Alert Level Setting</source>
        <translation>保证金提示级别设置</translation>
    </message>
    <message>
        <source>Margin Alert Setting</source>
        <translation>保证金提示设置</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>The alert file could not be saved.</source>
        <translation>无法保存提示文件。</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorFrame</name>
    <message>
        <source>/0</source>
        <translation>/0</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cancel Client:</source>
        <translation>取消客户：</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自定义列</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>前往</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>不适用</translation>
    </message>
    <message>
        <source>New Client:</source>
        <translation>新客户：</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>产品</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Total Client:</source>
        <translation>客户总数：</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorViews</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>账户名称</translation>
    </message>
    <message>
        <source>BOD Long</source>
        <translation>期初多仓</translation>
    </message>
    <message>
        <source>BOD Short</source>
        <translation>期初空仓</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>期初交易额度</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>存取款</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>费用</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差额</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>浮动盈亏</translation>
    </message>
    <message>
        <source>Frozen Value</source>
        <translation>冻结金额</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>冻结费用</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>冻结保证金</translation>
    </message>
    <message>
        <source>Hedge PL</source>
        <translation>对冲盈亏</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>多/空</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>多仓数量</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>维持保证金</translation>
    </message>
    <message>
        <source>Max Hedge Long</source>
        <translation>最大对冲多仓</translation>
    </message>
    <message>
        <source>Max Hedge Short</source>
        <translation>最大对冲空仓</translation>
    </message>
    <message>
        <source>Max Hold Position</source>
        <translation>最大持仓</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>最大风险值</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>会员名称</translation>
    </message>
    <message>
        <source>Net PL</source>
        <translation>净盈亏</translation>
    </message>
    <message>
        <source>Net Position</source>
        <translation>净持仓</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>净资产</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>盈亏</translation>
    </message>
    <message>
        <source>Position PL</source>
        <translation>持仓盈亏</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>产品</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>产品名称</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>已实现盈亏</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>风险比率</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>空仓数量</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>今日平多</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>今日平空</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>今日开多</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>今日开空</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>总盈亏</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>交易额度</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>可提取金额</translation>
    </message>
</context>
<context>
    <name>TRv7PlotvaneFrm</name>
    <message>
        <source>Restore Default Config</source>
        <translation>恢复默认配置</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>保存配置</translation>
    </message>
</context>
<context>
    <name>TRv7PositionMonFrm</name>
    <message>
        <source>&amp;Close All Position</source>
        <translation>全部平仓(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Close Position</source>
        <translation>平仓(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Export Position</source>
        <translation>导出持仓(&amp;E)</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account Summary</source>
        <translation>账户摘要</translation>
    </message>
    <message>
        <source>Are you sure to close all %1 position of this product(%2)?</source>
        <translation>确定要平仓此产品(%2)的全部 %1 持仓吗？</translation>
    </message>
    <message>
        <source>Available Qty</source>
        <translation>可用数量</translation>
    </message>
    <message>
        <source>Avg Price</source>
        <translation>平均价</translation>
    </message>
    <message>
        <source>Bid/Ask</source>
        <translation>买价/卖价</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>不能缺少 %1 列！</translation>
    </message>
    <message>
        <source>Cancel Non-Comp Order</source>
        <translation>取消未完成订单</translation>
    </message>
    <message>
        <source>Close Available Position</source>
        <translation>平仓可用持仓</translation>
    </message>
    <message>
        <source>Close holding position of a symbol only can close one symbol a time</source>
        <translation>平仓持仓每次只能平一个代码</translation>
    </message>
    <message>
        <source>Close with Stop Order</source>
        <translation>以止损单平仓</translation>
    </message>
    <message>
        <source>Close with Trail Stop</source>
        <translation>以追踪止损平仓</translation>
    </message>
    <message>
        <source>Close with stop order only can close one symbol a time</source>
        <translation>以止损单平仓每次只能平一个代码</translation>
    </message>
    <message>
        <source>Close&amp;&amp;Reverse</source>
        <translation>平仓反手</translation>
    </message>
    <message>
        <source>CloseQty</source>
        <translation>平仓数量</translation>
    </message>
    <message>
        <source>Closing Qty</source>
        <translation>平仓中数量</translation>
    </message>
    <message>
        <source>Contract</source>
        <translation>合约</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自定义列</translation>
    </message>
    <message>
        <source>Do you want to Close all?</source>
        <translation>确定全部平仓吗？</translation>
    </message>
    <message>
        <source>Do you want to cancel all orders of this account?</source>
        <translation>确定取消此账户的所有订单吗？</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Force Close Position</source>
        <translation>强制平仓</translation>
    </message>
    <message>
        <source>Initial Qty</source>
        <translation>初始数量</translation>
    </message>
    <message>
        <source>Initial Trading Limit</source>
        <translation>初始交易额度</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>多/空</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>最后开仓日</translation>
    </message>
    <message>
        <source>LastDay Qty</source>
        <translation>上日数量</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>多仓数量</translation>
    </message>
    <message>
        <source>Member account can not trade</source>
        <translation>会员账户不能交易</translation>
    </message>
    <message>
        <source>Miss column %1, can not identify position</source>
        <translation>缺少 %1 列，无法识别持仓</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Name (Chi)</source>
        <translation>名称 (中文)</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>名义价值</translation>
    </message>
    <message>
        <source>Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order is just filled. Please verify your position again.</source>
        <translation>注意 - 由于止盈或止损单，或订单刚刚成交，你可能仍有未平持仓。请再次核对你的持仓。</translation>
    </message>
    <message>
        <source>OpenQty</source>
        <translation>开仓数量</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>前收市价</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>盈亏</translation>
    </message>
    <message>
        <source>P/L(Base Ccy)</source>
        <translation>盈亏(基础货币)</translation>
    </message>
    <message>
        <source>PendingCloseQty</source>
        <translation>待平仓数量</translation>
    </message>
    <message>
        <source>PendingOpenQty</source>
        <translation>待开仓数量</translation>
    </message>
    <message>
        <source>Position Mon</source>
        <translation>持仓监控</translation>
    </message>
    <message>
        <source>PrincipalType</source>
        <translation>委托类型</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Realized P/L</source>
        <translation>已实现盈亏</translation>
    </message>
    <message>
        <source>Realized P/L(Base Ccy)</source>
        <translation>已实现盈亏(基础货币)</translation>
    </message>
    <message>
        <source>Search Symbol</source>
        <translation>搜索代码</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>空仓数量</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Today Qty</source>
        <translation>今日数量</translation>
    </message>
    <message>
        <source>Total P/L</source>
        <translation>总盈亏</translation>
    </message>
    <message>
        <source>Unrealized P/L</source>
        <translation>未实现盈亏</translation>
    </message>
    <message>
        <source>Unrealized Trading Limit</source>
        <translation>未实现交易额度</translation>
    </message>
</context>
<context>
    <name>TRv7QTXChangeOrderForm</name>
    <message>
        <source>Change Order</source>
        <translation>更改订单</translation>
    </message>
    <message>
        <source>Submit When Change Order</source>
        <translation>更改订单时提交</translation>
    </message>
</context>
<context>
    <name>TRv7QTXEntryFrm</name>
    <message>
        <source>Price invalid: a limit order&apos;s price must be above 0</source>
        <translation>价格无效：限价单的价格必须大于 0</translation>
    </message>
    <message>
        <source>Quantity too large: an order takes at most 2,147,483,647</source>
        <translation>数量过大：每张订单最多 2,147,483,647</translation>
    </message>
    <message>
        <source>Close Position</source>
        <translation>平仓</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>强制平仓</translation>
    </message>
    <message>
        <source>Get group ID failed</source>
        <translation>获取组合编号失败</translation>
    </message>
</context>
<context>
    <name>TRv7ReportFrame</name>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>账户不能为空！</translation>
    </message>
    <message>
        <source>Cash History Report</source>
        <translation>现金历史报表</translation>
    </message>
    <message>
        <source>Cash In/Out Report</source>
        <translation>存取款报表</translation>
    </message>
    <message>
        <source>Cash Inquiry Report</source>
        <translation>现金查询报表</translation>
    </message>
    <message>
        <source>Cash Ranking Report</source>
        <translation>现金排名报表</translation>
    </message>
    <message>
        <source>Cash Report</source>
        <translation>现金报表</translation>
    </message>
    <message>
        <source>Client Position Summary Report</source>
        <translation>客户持仓汇总报表</translation>
    </message>
    <message>
        <source>Client Report</source>
        <translation>客户报表</translation>
    </message>
    <message>
        <source>Client Trade Summary Report</source>
        <translation>客户成交汇总报表</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>客户</translation>
    </message>
    <message>
        <source>Close Position Order Report</source>
        <translation>平仓订单报表</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>日期范围不能超过 %1 天</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
    <message>
        <source>Interbroker Report</source>
        <translation>经纪间报表</translation>
    </message>
    <message>
        <source>Limit Order Report</source>
        <translation>限价单报表</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Member History Cash Report</source>
        <translation>会员历史现金报表</translation>
    </message>
    <message>
        <source>Member Position Summary Report</source>
        <translation>会员持仓汇总报表</translation>
    </message>
    <message>
        <source>Member Trade Summary Report</source>
        <translation>会员成交汇总报表</translation>
    </message>
    <message>
        <source>Myself</source>
        <translation>本人</translation>
    </message>
    <message>
        <source>Myself and Clients</source>
        <translation>本人及客户</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Open Position Order Report</source>
        <translation>开仓订单报表</translation>
    </message>
    <message>
        <source>Please select report type</source>
        <translation>请选择报表类型</translation>
    </message>
    <message>
        <source>Position Report</source>
        <translation>持仓报表</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报表</translation>
    </message>
    <message>
        <source>Report Type</source>
        <translation>报表类型</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Settlement Report</source>
        <translation>结算报表</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Trade Report</source>
        <translation>成交报表</translation>
    </message>
    <message>
        <source>yyyy/M/d</source>
        <translation>yyyy/M/d</translation>
    </message>
</context>
<context>
    <name>TRv7ServerStateFrm</name>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>服务器状态</translation>
    </message>
</context>
<context>
    <name>TRv7SetAlertView</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>ASK</source>
        <translation>卖价</translation>
    </message>
    <message>
        <source>Above or Equal</source>
        <translation>高于或等于</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>账户不能为空！</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>提示编号</translation>
    </message>
    <message>
        <source>Alert Setting</source>
        <translation>提示设置</translation>
    </message>
    <message>
        <source>Alert Type</source>
        <translation>提示类型</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>提示设置</translation>
    </message>
    <message>
        <source>Alert when place order</source>
        <translation>下单时提示</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>买价</translation>
    </message>
    <message>
        <source>Below or Equal</source>
        <translation>低于或等于</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>现金</translation>
    </message>
    <message>
        <source>Change Alert</source>
        <translation>更改提示</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>权益</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Long&gt;=</source>
        <translation>多&gt;=</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>维持保证金</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>会员持仓|订单提示</translation>
    </message>
    <message>
        <source>Net&gt;=</source>
        <translation>净&gt;=</translation>
    </message>
    <message>
        <source>New record added, sequence NO: %s</source>
        <translation>已新增记录，序号：%s</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>P&amp;&amp;L</source>
        <translation>盈亏</translation>
    </message>
    <message>
        <source>Please select Bid/Ask</source>
        <translation>请选择买价/卖价</translation>
    </message>
    <message>
        <source>Please select a product</source>
        <translation>请选择产品</translation>
    </message>
    <message>
        <source>Please select alert condition</source>
        <translation>请选择提示条件</translation>
    </message>
    <message>
        <source>Please select alert function</source>
        <translation>请选择提示功能</translation>
    </message>
    <message>
        <source>Popup message</source>
        <translation>弹出信息</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>持仓</translation>
    </message>
    <message>
        <source>Position&amp;&amp;Order Alert</source>
        <translation>持仓及订单提示</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>持仓|订单提示</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>价格提示</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>产品</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>风险提示</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>风险比率</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Short&gt;=</source>
        <translation>空&gt;=</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>声音提示</translation>
    </message>
    <message>
        <source>Time(s)</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
</context>
<context>
    <name>TRv7SetAlertViewerFrame</name>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Alert History</source>
        <translation>提示记录</translation>
    </message>
    <message>
        <source>Alert Manage</source>
        <translation>提示管理</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>提示编号</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>提示查看</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>卖价</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>买价</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>已过期</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Last Trigger</source>
        <translation>最后触发</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>会员持仓|订单提示</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>净</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>Place Order</source>
        <translation>下单</translation>
    </message>
    <message>
        <source>Please select a record to change</source>
        <translation>请选择要更改的记录</translation>
    </message>
    <message>
        <source>Please stop alert first before change</source>
        <translation>更改前请先停止提示</translation>
    </message>
    <message>
        <source>Popup Message</source>
        <translation>弹出信息</translation>
    </message>
    <message>
        <source>Popup and Sound Alert</source>
        <translation>弹出及声音提示</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>持仓|订单提示</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>价格提示</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>风险提示</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>全部运行</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>声音提示</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>全部停止</translation>
    </message>
    <message>
        <source>Trigger Time</source>
        <translation>触发时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
</context>
<context>
    <name>TRv7SystemAnnouncementHistory</name>
    <message>
        <source>Active Date</source>
        <translation>生效日期</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>创建日期</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>创建人</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>日期范围不能超过 %1 天</translation>
    </message>
    <message>
        <source>Effective</source>
        <translation>生效</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
    <message>
        <source>Expire Date</source>
        <translation>到期日期</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>已过期</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Not Effective</source>
        <translation>未生效</translation>
    </message>
    <message>
        <source>Not effective</source>
        <translation>未生效</translation>
    </message>
    <message>
        <source>Publish Date</source>
        <translation>发布日期</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>发布人</translation>
    </message>
    <message>
        <source>Pulisher</source>
        <translation>发布人</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>找不到记录</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>系统公告</translation>
    </message>
    <message>
        <source>The announcements could not be asked for: nothing was sent.</source>
        <translation>无法查询公告：没有发出任何请求。</translation>
    </message>
    <message>
        <source>The subject may not hold a line break or any other control character.</source>
        <translation>主题不能含有换行符或其他控制字符。</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>You must select one type of date at least</source>
        <translation>请至少选择一种日期</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Lock the account</source>
        <translation>锁定账户</translation>
    </message>
</context>
<context>
    <name>TRv7UILock</name>
    <message>
        <source>Loading layout error. Client default layout will be loaded.</source>
        <translation>载入布局出错。将载入客户默认布局。</translation>
    </message>
</context>
<context>
    <name>TRv7UserExplorer</name>
    <message>
        <source>Member Explorer</source>
        <translation>会员浏览器</translation>
    </message>
</context>
<context>
    <name>TRv7UserListFrame</name>
    <message>
        <source>Agent member</source>
        <translation>代理会员</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Broker ID</source>
        <translation>经纪编号</translation>
    </message>
    <message>
        <source>Company Code</source>
        <translation>公司代码</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>经纪间</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>会员名称</translation>
    </message>
    <message>
        <source>Member Type</source>
        <translation>会员类型</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>注册会员</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高级会员</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>综合会员</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>用户列表</translation>
    </message>
</context>
<context>
    <name>TRv7UserPreferenceFrm</name>
    <message>
        <source>* Bond price settings take effect next login</source>
        <translation>* 债券价格设置在下次登录时生效</translation>
    </message>
    <message>
        <source>* Mode switch will take effect next login</source>
        <translation>* 模式切换在下次登录时生效</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>128</source>
        <translation>128</translation>
    </message>
    <message>
        <source>32</source>
        <translation>32</translation>
    </message>
    <message>
        <source>64</source>
        <translation>64</translation>
    </message>
    <message>
        <source>ASK Font Color</source>
        <translation>卖出字体颜色</translation>
    </message>
    <message>
        <source>ASync Account</source>
        <translation>异步账户</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account Preference</source>
        <translation>账户设置</translation>
    </message>
    <message>
        <source>Alert Sound</source>
        <translation>提示声音</translation>
    </message>
    <message>
        <source>Amount Precision</source>
        <translation>金额精度</translation>
    </message>
    <message>
        <source>Ask Background Color</source>
        <translation>卖出背景颜色</translation>
    </message>
    <message>
        <source>Auto Check Update</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>自动聚焦</translation>
    </message>
    <message>
        <source>Auto Lock</source>
        <translation>自动锁定</translation>
    </message>
    <message>
        <source>Auto Save Layout</source>
        <translation>自动保存布局</translation>
    </message>
    <message>
        <source>Avg Price Mode</source>
        <translation>平均价模式</translation>
    </message>
    <message>
        <source>Avg Price Precision</source>
        <translation>平均价精度</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>Bid Background Color</source>
        <translation>买入背景颜色</translation>
    </message>
    <message>
        <source>Bid Font Color</source>
        <translation>买入字体颜色</translation>
    </message>
    <message>
        <source>BlackStyleColor</source>
        <translation>黑色风格</translation>
    </message>
    <message>
        <source>Bond Price Denominator</source>
        <translation>债券价格分母</translation>
    </message>
    <message>
        <source>Bond Price Style</source>
        <translation>债券价格样式</translation>
    </message>
    <message>
        <source>Both Default</source>
        <translation>均为默认</translation>
    </message>
    <message>
        <source>Buy Default,Sell RoundDown</source>
        <translation>买入默认，卖出向下取整</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell Default</source>
        <translation>买入向上取整，卖出默认</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell RoundDown</source>
        <translation>买入向上取整，卖出向下取整</translation>
    </message>
    <message>
        <source>Buy Sell Break Down</source>
        <translation>买卖分列</translation>
    </message>
    <message>
        <source>Can Not save a file name as %s, %s is a system reserved file.</source>
        <translation>不能以 %s 作为文件名保存，%s 是系统保留文件。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>China Style</source>
        <translation>中国风格</translation>
    </message>
    <message>
        <source>Chinese(Simplified)</source>
        <translation>中文(简体)</translation>
    </message>
    <message>
        <source>Chinese(Traditional)</source>
        <translation>中文(繁体)</translation>
    </message>
    <message>
        <source>Clear Order Entry After Send Out</source>
        <translation>发出后清除下单窗口</translation>
    </message>
    <message>
        <source>Clear Order Entry After Submit </source>
        <translation>提交后清除下单窗口 </translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Color Schema</source>
        <translation>颜色方案</translation>
    </message>
    <message>
        <source>Color Style</source>
        <translation>颜色风格</translation>
    </message>
    <message>
        <source>Color&amp;&amp;Sound</source>
        <translation>颜色及声音</translation>
    </message>
    <message>
        <source>Comp Close</source>
        <translation>完成平仓</translation>
    </message>
    <message>
        <source>Comp Open Long</source>
        <translation>完成开多</translation>
    </message>
    <message>
        <source>Comp Open Short</source>
        <translation>完成开空</translation>
    </message>
    <message>
        <source>Comp Order Sound</source>
        <translation>完成订单声音</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>复制订单</translation>
    </message>
    <message>
        <source>Copy To Last Entry</source>
        <translation>复制到最后下单窗口</translation>
    </message>
    <message>
        <source>Copy price in double click action</source>
        <translation>双击时复制价格</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>当前</translation>
    </message>
    <message>
        <source>Data Color</source>
        <translation>数据颜色</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>数据格式</translation>
    </message>
    <message>
        <source>Day Trade Only</source>
        <translation>只限即日交易</translation>
    </message>
    <message>
        <source>DayStyleColor</source>
        <translation>日间风格</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Default DeCoding</source>
        <translation>默认解码</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>偏离价格不能为负数！</translation>
    </message>
    <message>
        <source>Disable Sorting By Click Column</source>
        <translation>禁止点击列标题排序</translation>
    </message>
    <message>
        <source>Display New Order In Last Row</source>
        <translation>新订单显示在最后一行</translation>
    </message>
    <message>
        <source>Display Zero Decimal </source>
        <translation>显示零小数 </translation>
    </message>
    <message>
        <source>Display Zero Quantity Record</source>
        <translation>显示数量为零的记录</translation>
    </message>
    <message>
        <source>Display Zero Total Quantity Record</source>
        <translation>显示总数量为零的记录</translation>
    </message>
    <message>
        <source>Do not show risk disclosure</source>
        <translation>不显示风险披露</translation>
    </message>
    <message>
        <source>Docking Mode</source>
        <translation>停靠模式</translation>
    </message>
    <message>
        <source>Down Color</source>
        <translation>下跌颜色</translation>
    </message>
    <message>
        <source>Enabel cancel order confirmation</source>
        <translation>启用取消订单确认</translation>
    </message>
    <message>
        <source>Enable Account Risk Alert</source>
        <translation>启用账户风险提示</translation>
    </message>
    <message>
        <source>Enable Client Layout</source>
        <translation>启用客户布局</translation>
    </message>
    <message>
        <source>Enable Load Runtime Template</source>
        <translation>启用载入运行模板</translation>
    </message>
    <message>
        <source>Enable Multi Sort</source>
        <translation>启用多重排序</translation>
    </message>
    <message>
        <source>Enable Real Time Sort</source>
        <translation>启用实时排序</translation>
    </message>
    <message>
        <source>Enable cancel all order confirmation</source>
        <translation>启用取消所有订单确认</translation>
    </message>
    <message>
        <source>Enable change order confirmation</source>
        <translation>启用改单确认</translation>
    </message>
    <message>
        <source>Enable close position confirmation</source>
        <translation>启用平仓确认</translation>
    </message>
    <message>
        <source>Enable complete order sound</source>
        <translation>启用完成订单声音</translation>
    </message>
    <message>
        <source>Enable complete popup</source>
        <translation>启用完成提示</translation>
    </message>
    <message>
        <source>Enable deposit/withdraw confirmation</source>
        <translation>启用存取款确认</translation>
    </message>
    <message>
        <source>Enable other&apos;s comp order sound</source>
        <translation>启用他人完成订单声音</translation>
    </message>
    <message>
        <source>Enable place order confirmation</source>
        <translation>启用下单确认</translation>
    </message>
    <message>
        <source>Enable place order sound</source>
        <translation>启用下单声音</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Equal Color</source>
        <translation>平盘颜色</translation>
    </message>
    <message>
        <source>Expand Order Node</source>
        <translation>展开订单节点</translation>
    </message>
    <message>
        <source>Export All Settings</source>
        <translation>导出所有设置</translation>
    </message>
    <message>
        <source>Export Preference</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>Export&amp;&amp;Import</source>
        <translation>导出及导入</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一个</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>闪烁</translation>
    </message>
    <message>
        <source>Flash When Market Data Change</source>
        <translation>市场数据变动时闪烁</translation>
    </message>
    <message>
        <source>Full Description</source>
        <translation>完整说明</translation>
    </message>
    <message>
        <source>Futures/Options</source>
        <translation>期货/期权</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Global Style</source>
        <translation>全局风格</translation>
    </message>
    <message>
        <source>Highlight Caption Font Color</source>
        <translation>选中标题字体颜色</translation>
    </message>
    <message>
        <source>Highlight Color</source>
        <translation>选中颜色</translation>
    </message>
    <message>
        <source>Highlight Font Color</source>
        <translation>选中字体颜色</translation>
    </message>
    <message>
        <source>Import Preference</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Invalid Integer, Reset to 0!</source>
        <translation>整数无效，重置为 0！</translation>
    </message>
    <message>
        <source>Invalid checking price %s!</source>
        <translation>检查价格 %s 无效！</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be integer!</source>
        <translation>锁定间隔 [%s] 无效，应为整数！</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be positive integer!</source>
        <translation>锁定间隔 [%s] 无效，应为正整数！</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Locking Docking</source>
        <translation>锁定停靠</translation>
    </message>
    <message>
        <source>MDI Mode</source>
        <translation>多文档模式</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>市场</translation>
    </message>
    <message>
        <source>Max :</source>
        <translation>最大：</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>消息提示</translation>
    </message>
    <message>
        <source>Min(s)</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Mode Switch :</source>
        <translation>模式切换 :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>空</translation>
    </message>
    <message>
        <source>ORDER_NO</source>
        <translation>ORDER_NO</translation>
    </message>
    <message>
        <source>Open Position When Velmora</source>
        <translation>Velmora 时开仓</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>订单簿</translation>
    </message>
    <message>
        <source>Order Book Preference</source>
        <translation>订单簿设置</translation>
    </message>
    <message>
        <source>Order Entries</source>
        <translation>下单</translation>
    </message>
    <message>
        <source>Order Entry Preference</source>
        <translation>下单设置</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>P&amp;&amp;L Cost</source>
        <translation>盈亏成本</translation>
    </message>
    <message>
        <source>P&amp;L Cost</source>
        <translation>盈亏成本</translation>
    </message>
    <message>
        <source>Place Order Alert</source>
        <translation>下单提示</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Position Alert</source>
        <translation>持仓提示</translation>
    </message>
    <message>
        <source>Precision Preference</source>
        <translation>精度设置</translation>
    </message>
    <message>
        <source>Price :</source>
        <translation>价格：</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>价格提示</translation>
    </message>
    <message>
        <source>Price(Spread) :</source>
        <translation>价格(价位)：</translation>
    </message>
    <message>
        <source>Primary Background Color</source>
        <translation>主背景颜色</translation>
    </message>
    <message>
        <source>Promt when order placed</source>
        <translation>下单后提示</translation>
    </message>
    <message>
        <source>Quantity Precision</source>
        <translation>数量精度</translation>
    </message>
    <message>
        <source>Quoted Price Precision</source>
        <translation>报价精度</translation>
    </message>
    <message>
        <source>RedStyleColor</source>
        <translation>红色风格</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>风险提示</translation>
    </message>
    <message>
        <source>Secondary Background Color</source>
        <translation>次背景颜色</translation>
    </message>
    <message>
        <source>Secondary Sorting Column</source>
        <translation>次排序列</translation>
    </message>
    <message>
        <source>Selection Mode when Order Coming</source>
        <translation>新订单到达时的选择方式</translation>
    </message>
    <message>
        <source>Self Order</source>
        <translation>本人订单</translation>
    </message>
    <message>
        <source>Short Form</source>
        <translation>简称</translation>
    </message>
    <message>
        <source>Show Name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <source>Show Other User Record In Order Combo Box</source>
        <translation>在订单下拉框中显示其他用户的记录</translation>
    </message>
    <message>
        <source>Show Trade Detail</source>
        <translation>显示成交明细</translation>
    </message>
    <message>
        <source>Show Update Alert</source>
        <translation>显示更新提示</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>简体</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Sound Style</source>
        <translation>声音风格</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>股票</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Symbol Name Language</source>
        <translation>代码名称语言</translation>
    </message>
    <message>
        <source>Today P&amp;L</source>
        <translation>今日盈亏</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>繁体</translation>
    </message>
    <message>
        <source>Up Color</source>
        <translation>上涨颜色</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Velmora Order Grid</source>
        <translation>Velmora 订单表格</translation>
    </message>
    <message>
        <source>Warning :</source>
        <translation>警告：</translation>
    </message>
    <message>
        <source>Warning/Max Lot Size/Deviation Price</source>
        <translation>警告/最大手数/偏离价格</translation>
    </message>
    <message>
        <source>▶</source>
        <translation>▶</translation>
    </message>
</context>
<context>
    <name>TTOLVDlgbox</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Order Message</source>
        <translation>订单信息</translation>
    </message>
    <message>
        <source>Please enter the trading password.</source>
        <translation>请输入交易密码。</translation>
    </message>
    <message>
        <source>The password is not correct</source>
        <translation>密码不正确</translation>
    </message>
    <message>
        <source>Trading Password</source>
        <translation>交易密码</translation>
    </message>
</context>
<context>
    <name>TTOLVInputBox</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Investor ID only allow 10 characters.</source>
        <translation>投资者编号最多只可有 10 个字符。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The message can not hold a line break.</source>
        <translation>信息不能含有换行符。</translation>
    </message>
</context>
<context>
    <name>TTempEdit</name>
    <message>
        <source>Buy</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>卖出</translation>
    </message>
</context>
<context>
    <name>TUnlockForm</name>
    <message>
        <source>Invalid Password</source>
        <translation>密码无效</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Wrong password: next try in %1 s</source>
        <translation>密码错误：%1 秒后可再试</translation>
    </message>
    <message>
        <source>Your try is checked in %1 s</source>
        <translation>您的密码将于 %1 秒后核对</translation>
    </message>
</context>
<context>
    <name>TexchOrder</name>
    <message>
        <source>ALO;</source>
        <translation>ALO;</translation>
    </message>
    <message>
        <source>AO;</source>
        <translation>AO;</translation>
    </message>
    <message>
        <source>Arbitrage;</source>
        <translation>套利;</translation>
    </message>
    <message>
        <source>BUY</source>
        <translation>买入</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>C.S.S</source>
        <translation>C.S.S</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>FAK;</source>
        <translation>FAK;</translation>
    </message>
    <message>
        <source>FOK;</source>
        <translation>FOK;</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Hedge;</source>
        <translation>套保;</translation>
    </message>
    <message>
        <source>House;</source>
        <translation>自营;</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>L.H.</source>
        <translation>L.H.</translation>
    </message>
    <message>
        <source>M.S.S</source>
        <translation>M.S.S</translation>
    </message>
    <message>
        <source>Manu</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>N.H.</source>
        <translation>N.H.</translation>
    </message>
    <message>
        <source>O.H.</source>
        <translation>O.H.</translation>
    </message>
    <message>
        <source>O.Lot</source>
        <translation>O.Lot</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>OS</translation>
    </message>
    <message>
        <source>Odd;</source>
        <translation>碎股;</translation>
    </message>
    <message>
        <source>PO</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>部分</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>RT</source>
        <translation>RT</translation>
    </message>
    <message>
        <source>RT;</source>
        <translation>RT;</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>S.S.</source>
        <translation>S.S.</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>卖出</translation>
    </message>
    <message>
        <source>Speculation;</source>
        <translation>投机;</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Unkn</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>Application Name</source>
        <translation>应用程序名称</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>编译</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>;date_time</source>
        <translation>;日期时间</translation>
    </message>
    <message>
        <source>;original order number</source>
        <translation>;原订单编号</translation>
    </message>
    <message>
        <source>;original qty</source>
        <translation>;原数量</translation>
    </message>
    <message>
        <source>ALO;</source>
        <translation>ALO;</translation>
    </message>
    <message>
        <source>AO;</source>
        <translation>AO;</translation>
    </message>
    <message>
        <source>APP;</source>
        <translation>APP;</translation>
    </message>
    <message>
        <source>Alloc</source>
        <translation>分配</translation>
    </message>
    <message>
        <source>BookTrd;</source>
        <translation>登记成交;</translation>
    </message>
    <message>
        <source>CD Order;</source>
        <translation>CD Order;</translation>
    </message>
    <message>
        <source>Close Today;</source>
        <translation>平今;</translation>
    </message>
    <message>
        <source>Close;</source>
        <translation>平仓;</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>斩仓平仓</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完结</translation>
    </message>
    <message>
        <source>Done for day;</source>
        <translation>当日完结;</translation>
    </message>
    <message>
        <source>Enhanced;</source>
        <translation>增强限价;</translation>
    </message>
    <message>
        <source>FAK;</source>
        <translation>FAK;</translation>
    </message>
    <message>
        <source>FOK;</source>
        <translation>FOK;</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>强制平仓</translation>
    </message>
    <message>
        <source>GTC%1;</source>
        <translation>GTC%1;</translation>
    </message>
    <message>
        <source>GTD%1;</source>
        <translation>GTD%1;</translation>
    </message>
    <message>
        <source>LateTrd;</source>
        <translation>迟报成交;</translation>
    </message>
    <message>
        <source>MO;</source>
        <translation>MO;</translation>
    </message>
    <message>
        <source>MOC</source>
        <translation>MOC</translation>
    </message>
    <message>
        <source>MOO</source>
        <translation>MOO</translation>
    </message>
    <message>
        <source>ManuTrd;</source>
        <translation>手动成交;</translation>
    </message>
    <message>
        <source>Manual;</source>
        <translation>手动;</translation>
    </message>
    <message>
        <source>Odd;</source>
        <translation>碎股;</translation>
    </message>
    <message>
        <source>OddTrd;</source>
        <translation>碎股成交;</translation>
    </message>
    <message>
        <source>Open End;</source>
        <translation>无限期;</translation>
    </message>
    <message>
        <source>Open;</source>
        <translation>开仓;</translation>
    </message>
    <message>
        <source>Order Alert;</source>
        <translation>订单提示;</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>排队</translation>
    </message>
    <message>
        <source>T+1;</source>
        <translation>T+1;</translation>
    </message>
    <message>
        <source>Void;</source>
        <translation>作废;</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>提款</translation>
    </message>
</context>
<context>
    <name>orderITS</name>
    <message>
        <source>Session invalid,the program will be closed</source>
        <translation>会话无效，程序将会关闭</translation>
    </message>
</context>
<context>
    <name>tolvPlotvane</name>
    <message>
        <source>Bollinger&apos;s Band</source>
        <translation>布林带</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Stochastic</source>
        <translation>随机指标</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>波动率</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
</context>
<context>
    <name>MessageSeam</name>
    <message>
        <source>

(%1 times)</source>
        <translation>

(%1 次)</translation>
    </message>
</context>
<context>
    <name>TOrderActionControl</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account : %s&#13;
</source>
        <translation>账户 : %s&#13;
</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金额</translation>
    </message>
    <message>
        <source>Cancel all the orders?&#13;
</source>
        <translation>取消所有订单？&#13;
</translation>
    </message>
    <message>
        <source>Cancel this exchange?&#13;
Exch : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>取消此交易所订单？&#13;
交易所 : %s&#13;
账户 : %s&#13;
代码 : %s&#13;
方向 : %s</translation>
    </message>
    <message>
        <source>Cancel this order?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>取消此订单？&#13;
订单 : %s&#13;
账户 : %s&#13;
代码 : %s&#13;
方向 : %s</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread Up</source>
        <translation>将订单 %s 上调一个价位</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread down</source>
        <translation>将订单 %s 下调一个价位</translation>
    </message>
    <message>
        <source>Change price not allowed for AO order.</source>
        <translation>竞价盘不允许更改价格。</translation>
    </message>
    <message>
        <source>Change this order reference?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s&#13;
New reference : %s</source>
        <translation>更改此订单的参考？&#13;
订单 : %s&#13;
账户 : %s&#13;
代码 : %s&#13;
方向 : %s&#13;
新参考 : %s</translation>
    </message>
    <message>
        <source>Change this order?&#13;
</source>
        <translation>更改此订单？&#13;
</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Currency : %s</source>
        <translation>货币 : %s</translation>
    </message>
    <message>
        <source>New Price : %s&#13;
</source>
        <translation>新价格 : %s&#13;
</translation>
    </message>
    <message>
        <source>New Qty : %s&#13;
</source>
        <translation>新数量 : %s&#13;
</translation>
    </message>
    <message>
        <source>New Total Amount: %s </source>
        <translation>新总金额: %s </translation>
    </message>
    <message>
        <source>Option : %s</source>
        <translation>期权 : %s</translation>
    </message>
    <message>
        <source>Order %s: Change Order Failed. Can not get spread. </source>
        <translation>订单 %s：更改订单失败。无法取得价位。 </translation>
    </message>
    <message>
        <source>Order : %s&#13;
</source>
        <translation>订单 : %s&#13;
</translation>
    </message>
    <message>
        <source>Place this instruction?</source>
        <translation>发出此指示？</translation>
    </message>
    <message>
        <source>Remain Qty : %s&#13;
</source>
        <translation>剩余数量 : %s&#13;
</translation>
    </message>
    <message>
        <source>Reset this order?</source>
        <translation>重置此订单？</translation>
    </message>
    <message>
        <source>Revsers Order %s</source>
        <translation>反转订单 %s</translation>
    </message>
    <message>
        <source>Side : %s&#13;
</source>
        <translation>方向 : %s&#13;
</translation>
    </message>
    <message>
        <source>Symbol : %s&#13;
</source>
        <translation>代码 : %s&#13;
</translation>
    </message>
</context>
<context>
    <name>TRv7ServerStateFrm</name>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>This page cannot be shown here. Its address:</source>
        <translation>此页无法在这里显示，其网址：</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>在浏览器打开</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>The client default layout was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>未能从 %1 载入客户默认布局：%2。桌面保持不变。</translation>
    </message>
    <message>
        <source>The client default layout was not saved: %1.</source>
        <translation>客户默认布局未能保存：%1。</translation>
    </message>
    <message>
        <source>The desktop was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>未能从 %1 载入桌面：%2。桌面保持不变。</translation>
    </message>
    <message>
        <source>The desktop was not saved to %1: %2.</source>
        <translation>桌面未能保存到 %1：%2。</translation>
    </message>
    <message>
        <source>it is cut short or damaged (%1)</source>
        <translation>文件不完整或已损坏（%1）</translation>
    </message>
    <message>
        <source>it is not a desktop layout file</source>
        <translation>这不是桌面布局文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>订单</translation>
    </message>
    <message>
        <source>Trades</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>Dealing</source>
        <translation>交易</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>市场</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>LME</source>
        <translation>LME</translation>
    </message>
    <message>
        <source>Analystics</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>报表(&amp;R)</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Cannot start %1: file not found.</source>
        <translation>无法启动 %1：找不到文件。</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Load Default layout error!</source>
        <translation>载入默认布局出错！</translation>
    </message>
    <message>
        <source>Load Screen Layout</source>
        <translation>载入屏幕布局</translation>
    </message>
    <message>
        <source>Save Screen Layout</source>
        <translation>保存屏幕布局</translation>
    </message>
    <message>
        <source>Layout File (*.mlt)</source>
        <translation>布局文件 (*.mlt)</translation>
    </message>
</context>
<context>
    <name>MainMenuText</name>
    <message>
        <source>Docking</source>
        <translation>停靠</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>浮动</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>载入桌面</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>保存桌面</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>载入客户默认布局</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>另存为客户默认布局</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>载入默认布局</translation>
    </message>
    <message>
        <source>Load Default Keyboard</source>
        <translation>载入默认键盘</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>Support Upload</source>
        <translation>支持上传</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日间</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>夜间</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- 自动筛选:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高级会员</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>综合会员</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>代理会员</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>经纪间</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>注册会员</translation>
    </message>
</context>
<context>
    <name>TServerNotices</name>
    <message>
        <source>%1 is Disconnected!</source>
        <translation>%1 已断开！</translation>
    </message>
    <message>
        <source>%1 is disconnected! Please restart the application.</source>
        <translation>%1 已断开！请重新启动程序。</translation>
    </message>
    <message>
        <source>Your data has been updated, would you like to reload them? And this may take a few seconds.
If you choose &quot;NO&quot;, you have to relogin to refresh them</source>
        <translation>你的数据已更新，是否重新载入？这可能需要几秒钟。
如选择“否”，须重新登录才能刷新数据</translation>
    </message>
</context>
<context>
    <name>TConnectionSupervisor</name>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Server is ready to connect. Please restart Velmora</source>
        <translation>服务器已可连接，请重新启动 Velmora</translation>
    </message>
    <message>
        <source>Someone else is using your account!</source>
        <translation>有其他人正在使用你的账户！</translation>
    </message>
    <message>
        <source>Your session has expired!</source>
        <translation>你的会话已过期！</translation>
    </message>
    <message>
        <source>Your session has been terminated!</source>
        <translation>你的会话已被终止！</translation>
    </message>
    <message>
        <source>SSM server is disconnected!</source>
        <translation>SSM 服务器已断开！</translation>
    </message>
    <message>
        <source>Your session is invalid!</source>
        <translation>你的会话无效！</translation>
    </message>
    <message>
        <source>Cannot open the database %1: %2</source>
        <translation>无法打开数据库 %1：%2</translation>
    </message>
</context>
<context>
    <name>DockLayoutFile</name>
    <message>
        <source>File does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>its dock state entry %1 is damaged</source>
        <translation>停靠状态项 %1 已损坏</translation>
    </message>
    <message>
        <source>its dock state names %1 windows but holds %2</source>
        <translation>停靠状态列明 %1 个窗口，但只有 %2 个</translation>
    </message>
    <message>
        <source>the count of its windows is missing</source>
        <translation>缺少窗口数目</translation>
    </message>
    <message>
        <source>the count of its windows is damaged</source>
        <translation>窗口数目已损坏</translation>
    </message>
    <message>
        <source>it names %1 windows but holds %2</source>
        <translation>文件列明 %1 个窗口，但只有 %2 个</translation>
    </message>
    <message>
        <source>the data of its window %1 (%2) is damaged</source>
        <translation>第 %1 个窗口（%2）的数据已损坏</translation>
    </message>
</context>
<context>
    <name>TRv7ConnectionManager</name>
    <message>
        <source>%1 of %2 Connected</source>
        <translation>%1/%2 已连接</translation>
    </message>
</context>
<context>
    <name>TWorkModeFactory</name>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
</context>
<context>
    <name>TRv7AnnouncementFrm</name>
    <message>
        <source>Not display again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>同意</translation>
    </message>
    <message>
        <source>Disagree</source>
        <translation>不同意</translation>
    </message>
</context>
<context>
    <name>TRv7ClosingDateFrm</name>
    <message>
        <source>Do not display today</source>
        <translation>今日不再显示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TRv7OrderBookFrm</name>
    <message>
        <source>Please input the caption</source>
        <translation>请输入标题</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>模板保存成功</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>模板保存失败</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>Position View</source>
        <translation>持仓</translation>
    </message>
    <message>
        <source>Cancel and Copy</source>
        <translation>取消并复制</translation>
    </message>
    <message>
        <source>Copy Remaining Qty</source>
        <translation>复制剩余数量</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>复制订单</translation>
    </message>
    <message>
        <source>BulkCancel for Muti-selected</source>
        <translation>批量取消所选订单</translation>
    </message>
    <message>
        <source>Copy Account</source>
        <translation>复制账户</translation>
    </message>
    <message>
        <source>Cancel Gain Order</source>
        <translation>取消止盈单</translation>
    </message>
    <message>
        <source>Cancel Loss Order</source>
        <translation>取消止损单</translation>
    </message>
    <message>
        <source>Change to Market Order</source>
        <translation>改为市价单</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自定义列</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL 交易系统</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>账户名称</translation>
    </message>
    <message>
        <source>Cutloss Status</source>
        <translation>斩仓状态</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>资产</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>会员名称</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorViews</name>
    <message>
        <source>Avg Price</source>
        <translation>平均价</translation>
    </message>
    <message>
        <source>Hedge Avg</source>
        <translation>对冲均价</translation>
    </message>
    <message>
        <source>Hedge</source>
        <translation>对冲</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客户</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>在线状态</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>网上</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>System Alert</source>
        <translation>系统提示</translation>
    </message>
</context>
</TS>
