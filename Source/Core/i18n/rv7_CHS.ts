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
</TS>
