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
        <translation>手動設定快捷鍵</translation>
    </message>
</context>
<context>
    <name>TRv7PresetShortcutFrme</name>
    <message>
        <source>Load Preset Shortcut</source>
        <translation>載入預設快捷鍵</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>樣式:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyboardTabFrm</name>
    <message>
        <source>Save to File</source>
        <translation>儲存至檔案</translation>
    </message>
    <message>
        <source>Load from File</source>
        <translation>從檔案載入</translation>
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
        <translation>快捷鍵</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyBoardFrm</name>
    <message>
        <source>Categories:</source>
        <translation>類別:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>指令:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>C&amp;urrent Keys:</source>
        <translation>目前按鍵(&amp;U):</translation>
    </message>
    <message>
        <source>Press &amp;new shortcut key:</source>
        <translation>按下新快捷鍵(&amp;N):</translation>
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
        <translation>儲存至檔案</translation>
    </message>
    <message>
        <source>Load From File</source>
        <translation>從檔案載入</translation>
    </message>
    <message>
        <source>Currently assigned to:</source>
        <translation>目前指定給:</translation>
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
        <translation>無法啟動TOLV伺服器！</translation>
    </message>
    <message>
        <source>Some TOLV servers did not answer: %1</source>
        <translation>部分TOLV伺服器沒有回應: %1</translation>
    </message>
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>在配置檔案中找不到 %1 節</translation>
    </message>
    <message>
        <source>Cannot get host name of service %1</source>
        <translation>無法取得服務 %1 的主機名稱</translation>
    </message>
    <message>
        <source>Cannot get port number of service %1</source>
        <translation>無法取得服務 %1 的埠號</translation>
    </message>
</context>
<context>
    <name>ResourceLabel</name>
    <message>
        <source>BUY</source>
        <translation>買</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>賣</translation>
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
        <translation>拒絕</translation>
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
        <translation>排隊</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>確認</translation>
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
        <translation>完結</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>A/C</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>執行時間</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>買/賣</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>用戶</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>批核編號</translation>
    </message>
</context>
<context>
    <name>Rv7ResourceLabel</name>
    <message>
        <source>Enter Order</source>
        <translation>落盤</translation>
    </message>
    <message>
        <source>Standard Order Entry</source>
        <translation>標準落盤</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>戶口資料</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>訂單簿</translation>
    </message>
    <message>
        <source>Quick Pad</source>
        <translation>快速面板</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Plotvane</source>
        <translation>圖表分析</translation>
    </message>
    <message>
        <source>Bulk Cancel</source>
        <translation>批量取消</translation>
    </message>
    <message>
        <source>Customize Keyboard</source>
        <translation>自訂鍵盤</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>用戶設定</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保證金模擬</translation>
    </message>
    <message>
        <source>QTX Entry</source>
        <translation>QTX落盤</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>系統公告</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>止蝕監察</translation>
    </message>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC解約</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>用戶列表</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>戶口捷徑設定</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>捷徑</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>伺服器狀態</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時鐘</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>聯絡我們</translation>
    </message>
    <message>
        <source>Exch Status</source>
        <translation>交易所狀態</translation>
    </message>
    <message>
        <source>Market Monitor</source>
        <translation>市場監察</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>客戶訊息系統</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>系統廣播訊息</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>網上說明</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>最後開倉日</translation>
    </message>
    <message>
        <source>Cash In/Out</source>
        <translation>存入/提取</translation>
    </message>
    <message>
        <source>Product Info</source>
        <translation>產品資料</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>提示檢視</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>提示設定</translation>
    </message>
    <message>
        <source>Client Position Monitor</source>
        <translation>客戶持倉監察</translation>
    </message>
    <message>
        <source>Member Position Monitor</source>
        <translation>會員持倉監察</translation>
    </message>
    <message>
        <source>Client Fund Monitor</source>
        <translation>客戶資金監察</translation>
    </message>
    <message>
        <source>Member Fund Monitor</source>
        <translation>會員資金監察</translation>
    </message>
    <message>
        <source>Trade Summary</source>
        <translation>成交摘要</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>報表</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>保證金模擬器</translation>
    </message>
    <message>
        <source>Comp Order Book</source>
        <translation>已完成訂單簿</translation>
    </message>
    <message>
        <source>Non-Comp Order Book</source>
        <translation>未完成訂單簿</translation>
    </message>
    <message>
        <source>Member Manual Hedge</source>
        <translation>會員手動對沖</translation>
    </message>
    <message>
        <source>Position Adjustment Entry</source>
        <translation>持倉調整</translation>
    </message>
    <message>
        <source>Fund Order Book</source>
        <translation>基金訂單簿</translation>
    </message>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC存入/提取</translation>
    </message>
    <message>
        <source>ABC Sign</source>
        <translation>ABC簽約</translation>
    </message>
    <message>
        <source>Risk Disclosure</source>
        <translation>風險披露</translation>
    </message>
    <message>
        <source>Data Risk Disclosure</source>
        <translation>數據風險披露</translation>
    </message>
    <message>
        <source>User Password</source>
        <translation>用戶密碼</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>數據</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>載入桌面</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>儲存桌面</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>載入客戶預設版面</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>另存為客戶預設版面</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>載入預設版面</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高級會員</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>綜合會員</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>代理會員</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>經紀間</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>註冊會員</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- 自動篩選:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>檔案不存在！</translation>
    </message>
    <message>
        <source>Load file failed:</source>
        <translation>載入檔案失敗:</translation>
    </message>
    <message>
        <source>Save file failed!</source>
        <translation>儲存檔案失敗！</translation>
    </message>
    <message>
        <source>Key already assigned to [%s -&gt; %s] </source>
        <translation>按鍵已指定給 [%s -&gt; %s] </translation>
    </message>
    <message>
        <source>%s has been assinged to %s. Do you want to override it?</source>
        <translation>%s 已指定給 %s。要覆蓋嗎？</translation>
    </message>
    <message>
        <source>invisible action</source>
        <translation>隱藏的動作</translation>
    </message>
    <message>
        <source>Single Key + - * only can assign to Order Entry</source>
        <translation>單鍵 + - * 只可指定給落盤</translation>
    </message>
    <message>
        <source>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</source>
        <translation>單鍵模式下，單鍵 A ~ Z 只可指定給數量按鈕組！</translation>
    </message>
    <message>
        <source>Error Shortcut Key! Can not remove!</source>
        <translation>捷徑鍵錯誤！不能移除！</translation>
    </message>
    <message>
        <source>Please select a shortcut style</source>
        <translation>請選擇捷徑鍵樣式</translation>
    </message>
    <message>
        <source>Shortcut Preview</source>
        <translation>捷徑鍵預覽</translation>
    </message>
    <message>
        <source>Buy Submit</source>
        <translation>買入提交</translation>
    </message>
    <message>
        <source>Sell Submit</source>
        <translation>賣出提交</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Focus on Account</source>
        <translation>跳至戶口</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Qty</source>
        <translation>賣價+跳至數量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Qty</source>
        <translation>買價+跳至數量</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on Qty</source>
        <translation>買價(價格=0時)+跳至數量</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on Qty</source>
        <translation>賣價(價格=0時)+跳至數量</translation>
    </message>
    <message>
        <source>Call Max Qty</source>
        <translation>取最大數量</translation>
    </message>
    <message>
        <source>Focus on Symbol</source>
        <translation>跳至代號</translation>
    </message>
    <message>
        <source>Set Buy</source>
        <translation>設為買入</translation>
    </message>
    <message>
        <source>Set Sell</source>
        <translation>設為賣出</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>處理</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Open End Submit</source>
        <translation>開放式提交</translation>
    </message>
    <message>
        <source>Buy MO Submit</source>
        <translation>市價買入提交</translation>
    </message>
    <message>
        <source>Sell MO Submit</source>
        <translation>市價賣出提交</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Buy Qty</source>
        <translation>賣價+跳至買入數量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Sell Qty</source>
        <translation>買價+跳至賣出數量</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Buy Qty</source>
        <translation>買價+跳至買入數量</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Sell Qty</source>
        <translation>賣價+跳至賣出數量</translation>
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
        <translation>更改+跳至價格</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>啟動</translation>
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
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>全部啟動</translation>
    </message>
    <message>
        <source>Inactivate All</source>
        <translation>全部停用</translation>
    </message>
    <message>
        <source>Cancel Last New Order</source>
        <translation>取消最後新訂單</translation>
    </message>
    <message>
        <source>Cancel &amp; Replace</source>
        <translation>取消並替換</translation>
    </message>
    <message>
        <source>Cancel &amp; Reverse</source>
        <translation>取消並反向</translation>
    </message>
    <message>
        <source>Focus on Order Book</source>
        <translation>跳至訂單簿</translation>
    </message>
    <message>
        <source>Focus on View List</source>
        <translation>跳至檢視列表</translation>
    </message>
    <message>
        <source>Show Pend/Queu/Part Orders Only</source>
        <translation>只顯示待定/排隊/部分成交訂單</translation>
    </message>
    <message>
        <source>Show All Orders</source>
        <translation>顯示全部訂單</translation>
    </message>
    <message>
        <source>Show Reje Orders Only</source>
        <translation>只顯示拒絕訂單</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>Open Search Order Form</source>
        <translation>開啟搜尋訂單</translation>
    </message>
    <message>
        <source>Focus on Filter Value</source>
        <translation>跳至篩選值</translation>
    </message>
    <message>
        <source>Show Comp/PCXL Orders Only</source>
        <translation>只顯示成交/部分取消訂單</translation>
    </message>
    <message>
        <source>Change+Focus on Qty</source>
        <translation>更改+跳至數量</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>展開/收合</translation>
    </message>
    <message>
        <source>One Spread+ Order</source>
        <translation>加一個價位訂單</translation>
    </message>
    <message>
        <source>One Spread- Order</source>
        <translation>減一個價位訂單</translation>
    </message>
    <message>
        <source>Open Accunt Explorer</source>
        <translation>開啟戶口瀏覽</translation>
    </message>
    <message>
        <source>Close One Position</source>
        <translation>平倉一個持倉</translation>
    </message>
    <message>
        <source>Close All Position By Account</source>
        <translation>按戶口平倉全部持倉</translation>
    </message>
    <message>
        <source>Switch To Multi Price</source>
        <translation>切換至多價格</translation>
    </message>
    <message>
        <source>Toggle Futures Multi Price</source>
        <translation>切換期貨多價格</translation>
    </message>
    <message>
        <source>Open Bulk Cancel</source>
        <translation>開啟批量取消</translation>
    </message>
    <message>
        <source>Switch To AMS Price</source>
        <translation>切換至AMS價格</translation>
    </message>
    <message>
        <source>Open Position View</source>
        <translation>開啟持倉</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Account</source>
        <translation>訂單簿按戶口自動篩選</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Symbol</source>
        <translation>訂單簿按代號自動篩選</translation>
    </message>
    <message>
        <source>Lock UI</source>
        <translation>鎖定介面</translation>
    </message>
    <message>
        <source>Set AO</source>
        <translation>設為競價盤</translation>
    </message>
    <message>
        <source>Ask Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>賣價+買入+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Bid Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>買價+賣出+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>買價(價格=0時)+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>賣價(價格=0時)+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Bid Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>買價+買入+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Ask Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>賣價+賣出+跳至...(可設定)</translation>
    </message>
    <message>
        <source>Copy Position</source>
        <translation>複製持倉</translation>
    </message>
    <message>
        <source>Set Odd Lot</source>
        <translation>設為碎股</translation>
    </message>
    <message>
        <source>Sell All Position</source>
        <translation>賣出全部持倉</translation>
    </message>
    <message>
        <source>Hit Buy</source>
        <translation>即時買入</translation>
    </message>
    <message>
        <source>Hit Sell</source>
        <translation>即時賣出</translation>
    </message>
    <message>
        <source>Join Buy</source>
        <translation>排隊買入</translation>
    </message>
    <message>
        <source>Join Sell</source>
        <translation>排隊賣出</translation>
    </message>
    <message>
        <source>Submit Change Order</source>
        <translation>提交更改訂單</translation>
    </message>
    <message>
        <source>Quantity 1</source>
        <translation>數量1</translation>
    </message>
    <message>
        <source>Quantity 2</source>
        <translation>數量2</translation>
    </message>
    <message>
        <source>Quantity 3</source>
        <translation>數量3</translation>
    </message>
    <message>
        <source>Quantity 4</source>
        <translation>數量4</translation>
    </message>
    <message>
        <source>Quantity 5</source>
        <translation>數量5</translation>
    </message>
    <message>
        <source>Quantity 6</source>
        <translation>數量6</translation>
    </message>
    <message>
        <source>Quantity 7</source>
        <translation>數量7</translation>
    </message>
    <message>
        <source>Quantity 8</source>
        <translation>數量8</translation>
    </message>
    <message>
        <source>Quantity 9</source>
        <translation>數量9</translation>
    </message>
    <message>
        <source>Quantity 10</source>
        <translation>數量10</translation>
    </message>
    <message>
        <source>Cancel All Buy</source>
        <translation>取消全部買入</translation>
    </message>
    <message>
        <source>Cance All Sell</source>
        <translation>取消全部賣出</translation>
    </message>
    <message>
        <source>Next ClickNTrade Form</source>
        <translation>下一個點擊交易</translation>
    </message>
    <message>
        <source>Pre ClickNTrade Form</source>
        <translation>上一個點擊交易</translation>
    </message>
    <message>
        <source>Move Next Node</source>
        <translation>移至下一節點</translation>
    </message>
    <message>
        <source>Move Pre Node</source>
        <translation>移至上一節點</translation>
    </message>
    <message>
        <source>Advanced Order Types</source>
        <translation>進階訂單類型</translation>
    </message>
    <message>
        <source>Enter Generic Order</source>
        <translation>一般落盤</translation>
    </message>
    <message>
        <source>Futures Order Entry</source>
        <translation>期貨落盤</translation>
    </message>
    <message>
        <source>Enter Future</source>
        <translation>落期貨盤</translation>
    </message>
    <message>
        <source>Smart Price Taker</source>
        <translation>智能取價</translation>
    </message>
    <message>
        <source>Enter Floating</source>
        <translation>浮動落盤</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全域</translation>
    </message>
    <message>
        <source>Power Orders</source>
        <translation>強力訂單</translation>
    </message>
    <message>
        <source>Flash Trade(Futures)</source>
        <translation>閃電交易(期貨)</translation>
    </message>
    <message>
        <source>F&amp;O Manual Trades</source>
        <translation>期貨期權手動成交</translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation>更改訂單</translation>
    </message>
    <message>
        <source>OE Quantity Buttons</source>
        <translation>落盤數量按鈕</translation>
    </message>
    <message>
        <source>Customized Order Entry</source>
        <translation>自訂落盤</translation>
    </message>
    <message>
        <source>Click And Trade</source>
        <translation>點擊交易</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>學習</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>自動隱藏</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>鎖定</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解鎖</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>Show Part</source>
        <translation>顯示部分</translation>
    </message>
    <message>
        <source>Lock Scroll Bar</source>
        <translation>鎖定捲軸</translation>
    </message>
    <message>
        <source>Unlock Scroll Bar</source>
        <translation>解鎖捲軸</translation>
    </message>
    <message>
        <source>5 Price</source>
        <translation>5檔價格</translation>
    </message>
    <message>
        <source>10 Price</source>
        <translation>10檔價格</translation>
    </message>
    <message>
        <source>10- Price</source>
        <translation>10檔價格-</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Order Depth</source>
        <translation>訂單深度</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>分佈</translation>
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
        <translation>還原</translation>
    </message>
    <message>
        <source>Pop Up Order Enter</source>
        <translation>彈出落盤</translation>
    </message>
    <message>
        <source>Don't Pop Up Order Enter</source>
        <translation>不彈出落盤</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>輸入</translation>
    </message>
    <message>
        <source>Go To Last Price</source>
        <translation>跳至最新價</translation>
    </message>
    <message>
        <source>Switch Connection</source>
        <translation>切換連線</translation>
    </message>
    <message>
        <source>Show Extra</source>
        <translation>顯示更多</translation>
    </message>
    <message>
        <source>Hide Extra</source>
        <translation>隱藏更多</translation>
    </message>
    <message>
        <source>Save Runtime Template</source>
        <translation>儲存執行範本</translation>
    </message>
    <message>
        <source>Place this order?&#13;
Account : %s&#13;
</source>
        <translation>落此訂單？&#13;
戶口 : %s&#13;
</translation>
    </message>
    <message>
        <source>Place these orders?&#13;
Account : %s&#13;
</source>
        <translation>落這些訂單？&#13;
戶口 : %s&#13;
</translation>
    </message>
    <message>
        <source>Order Placed: %s</source>
        <translation>已落單: %s</translation>
    </message>
    <message>
        <source>Can not work without ITS</source>
        <translation>沒有 ITS，程式無法運作</translation>
    </message>
    <message>
        <source>Can not work without price DDS</source>
        <translation>沒有價格 DDS，程式無法運作</translation>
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
        <translation>浮動</translation>
    </message>
</context>
<context>
    <name>TRv7UserPreferenceFrm</name>
    <message>
        <source>User Preference</source>
        <translation>用戶設定</translation>
    </message>
    <message>
        <source>Color&amp;&amp;Sound</source>
        <translation>顏色及聲音</translation>
    </message>
    <message>
        <source>Order Entries</source>
        <translation>落盤</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>訂單簿</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>市場</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>數據格式</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>訊息提示</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>聲音</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>閃動</translation>
    </message>
    <message>
        <source>Color Schema</source>
        <translation>顏色方案</translation>
    </message>
    <message>
        <source>Sound Style</source>
        <translation>聲音風格</translation>
    </message>
    <message>
        <source>Data Color</source>
        <translation>數據顏色</translation>
    </message>
    <message>
        <source>Highlight Color</source>
        <translation>選取顏色</translation>
    </message>
    <message>
        <source>Highlight Font Color</source>
        <translation>選取字體顏色</translation>
    </message>
    <message>
        <source>Highlight Caption Font Color</source>
        <translation>選取標題字體顏色</translation>
    </message>
    <message>
        <source>Primary Background Color</source>
        <translation>主背景顏色</translation>
    </message>
    <message>
        <source>Secondary Background Color</source>
        <translation>次背景顏色</translation>
    </message>
    <message>
        <source>Bid Background Color</source>
        <translation>買入背景顏色</translation>
    </message>
    <message>
        <source>Ask Background Color</source>
        <translation>賣出背景顏色</translation>
    </message>
    <message>
        <source>Bid Font Color</source>
        <translation>買入字體顏色</translation>
    </message>
    <message>
        <source>ASK Font Color</source>
        <translation>賣出字體顏色</translation>
    </message>
    <message>
        <source>Up Color</source>
        <translation>升價顏色</translation>
    </message>
    <message>
        <source>Down Color</source>
        <translation>跌價顏色</translation>
    </message>
    <message>
        <source>Equal Color</source>
        <translation>平價顏色</translation>
    </message>
    <message>
        <source>Enable place order sound</source>
        <translation>啟用落盤聲音</translation>
    </message>
    <message>
        <source>Enable complete order sound</source>
        <translation>啟用完成訂單聲音</translation>
    </message>
    <message>
        <source>Enable other's comp order sound</source>
        <translation>啟用他人完成訂單聲音</translation>
    </message>
    <message>
        <source>Alert Sound</source>
        <translation>提示聲音</translation>
    </message>
    <message>
        <source>Comp Order Sound</source>
        <translation>完成訂單聲音</translation>
    </message>
    <message>
        <source>Flash When Market Data Change</source>
        <translation>市場數據變動時閃動</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Export Preference</source>
        <translation>匯出設定</translation>
    </message>
    <message>
        <source>Export All Settings</source>
        <translation>匯出所有設定</translation>
    </message>
    <message>
        <source>Import Preference</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>Export&amp;&amp;Import</source>
        <translation>匯出及匯入</translation>
    </message>
    <message>
        <source>Order Entry Preference</source>
        <translation>落盤設定</translation>
    </message>
    <message>
        <source>Order Book Preference</source>
        <translation>訂單簿設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Account Preference</source>
        <translation>戶口設定</translation>
    </message>
    <message>
        <source>Precision Preference</source>
        <translation>精確度設定</translation>
    </message>
    <message>
        <source>Enable place order confirmation</source>
        <translation>啟用落盤確認</translation>
    </message>
    <message>
        <source>Enable change order confirmation</source>
        <translation>啟用改單確認</translation>
    </message>
    <message>
        <source>Enabel cancel order confirmation</source>
        <translation>啟用取消訂單確認</translation>
    </message>
    <message>
        <source>Enable complete popup</source>
        <translation>啟用完成提示</translation>
    </message>
    <message>
        <source>Enable cancel all order confirmation</source>
        <translation>啟用取消所有訂單確認</translation>
    </message>
    <message>
        <source>Enable close position confirmation</source>
        <translation>啟用平倉確認</translation>
    </message>
    <message>
        <source>Enable deposit/withdraw confirmation</source>
        <translation>啟用存取款確認</translation>
    </message>
    <message>
        <source>Auto Check Update</source>
        <translation>自動檢查更新</translation>
    </message>
    <message>
        <source>Show Update Alert</source>
        <translation>顯示更新提示</translation>
    </message>
    <message>
        <source>Mode Switch :</source>
        <translation>模式切換 :</translation>
    </message>
    <message>
        <source>Locking Docking</source>
        <translation>鎖定停靠</translation>
    </message>
    <message>
        <source>Auto Lock</source>
        <translation>自動鎖定</translation>
    </message>
    <message>
        <source>Auto Save Layout</source>
        <translation>自動儲存版面</translation>
    </message>
    <message>
        <source>Docking Mode</source>
        <translation>停靠模式</translation>
    </message>
    <message>
        <source>MDI Mode</source>
        <translation>多文件模式</translation>
    </message>
    <message>
        <source>Today P&amp;L</source>
        <translation>今日盈虧</translation>
    </message>
    <message>
        <source>P&amp;L Cost</source>
        <translation>盈虧成本</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>Auto Force Close Order</source>
        <translation>自動強制平倉單</translation>
    </message>
    <message>
        <source>Sysytem Order</source>
        <translation>系統單</translation>
    </message>
    <message>
        <source>Internet Order</source>
        <translation>網上單</translation>
    </message>
    <message>
        <source>Mobile Order</source>
        <translation>手機單</translation>
    </message>
    <message>
        <source>Manual Hedge Order</source>
        <translation>手動對沖單</translation>
    </message>
    <message>
        <source>Manual Force Close Order</source>
        <translation>手動強制平倉單</translation>
    </message>
    <message>
        <source>Client Order</source>
        <translation>客戶單</translation>
    </message>
    <message>
        <source>Cash In/Out Order</source>
        <translation>存取款單</translation>
    </message>
    <message>
        <source>Cash Adjustment Order</source>
        <translation>現金調整單</translation>
    </message>
</context>
<context>
    <name>TFilterControl</name>
    <message>
        <source>Sell</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>存入</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>買入</translation>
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
        <translation>賬戶</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代碼</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>交易員</translation>
    </message>
    <message>
        <source>Buy/Sell</source>
        <translation>買/賣</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>Availability</source>
        <translation>有效期</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>價格</translation>
    </message>
    <message>
        <source>Max Delta Price</source>
        <translation>最大價差</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>止盈</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>止損</translation>
    </message>
    <message>
        <source>Trail</source>
        <translation>追蹤</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開倉</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>平倉</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>當日</translation>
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
        <translation>請選擇買賣方向</translation>
    </message>
    <message>
        <source>Account Invalid.</source>
        <translation>賬戶無效。</translation>
    </message>
    <message>
        <source>This account can not place order here</source>
        <translation>此賬戶不能在此下單</translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>不能調整此賬戶</translation>
    </message>
    <message>
        <source>Account status is inactive, Can not place order</source>
        <translation>賬戶未啟用，不能下單</translation>
    </message>
    <message>
        <source>Account status is cancelled, Can not place order</source>
        <translation>賬戶已取消，不能下單</translation>
    </message>
    <message>
        <source>Symbol is not ready</source>
        <translation>代碼尚未就緒</translation>
    </message>
    <message>
        <source>Price invalid</source>
        <translation>價格無效</translation>
    </message>
    <message>
        <source>You must select Gain/Loss</source>
        <translation>請選擇止盈或止損</translation>
    </message>
    <message>
        <source>You have not enough quantity for adjustment</source>
        <translation>可調整的數量不足</translation>
    </message>
    <message>
        <source>Gain Price invalid,please check your input price</source>
        <translation>止盈價格無效，請檢查輸入的價格</translation>
    </message>
    <message>
        <source>Loss Price invalid,please check your input price</source>
        <translation>止損價格無效，請檢查輸入的價格</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &gt;= Order Price - Quote Delta + Min Delta Price</source>
        <translation>買：止盈價 &gt;= 委託價 - 報價差 + 最小價差</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &lt;= Order Price + Quote Delta - Min Delta Price</source>
        <translation>賣：止盈價 &lt;= 委託價 + 報價差 - 最小價差</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &lt;= Order Price - Quote Delta - Min Delta Price</source>
        <translation>買：止損價 &lt;= 委託價 - 報價差 - 最小價差</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &gt;= Order Price + Quote Delta + Min Delta Price</source>
        <translation>賣：止損價 &gt;= 委託價 + 報價差 + 最小價差</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &lt;= Ask - Min Delta Price</source>
        <translation>買：止盈價 &lt;= 賣價 - 最小價差</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &gt;= Bid + Min Delta Price</source>
        <translation>賣：止盈價 &gt;= 買價 + 最小價差</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &gt;= Ask + Min Delta Price</source>
        <translation>買：止損價 &gt;= 賣價 + 最小價差</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &lt;= Bid - Min Delta Price</source>
        <translation>賣：止損價 &lt;= 買價 - 最小價差</translation>
    </message>
    <message>
        <source>Quote Delta: %1</source>
        <translation>報價差: %1</translation>
    </message>
    <message>
        <source>Min Delta Price: %1</source>
        <translation>最小價差: %1</translation>
    </message>
    <message>
        <source>Trace order price invalid, please check your input price</source>
        <translation>觸價單價格無效，請檢查輸入的價格</translation>
    </message>
    <message>
        <source>Up: Order price &gt;= Ask + Min Delta Price</source>
        <translation>向上：委託價 &gt;= 賣價 + 最小價差</translation>
    </message>
    <message>
        <source>Down: Order price &lt;= Bid - Min Delta Price</source>
        <translation>向下：委託價 &lt;= 買價 - 最小價差</translation>
    </message>
</context>
<context>
    <name>TRV7OrderTypesComboBox</name>
    <message>
        <source>Day Order</source>
        <translation>當日單</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>市價單</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>限價單</translation>
    </message>
    <message>
        <source>Stop Close</source>
        <translation>止損平倉</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>追蹤止損</translation>
    </message>
    <message>
        <source>Close&amp;Reverse</source>
        <translation>平倉反手</translation>
    </message>
    <message>
        <source>Trail Close</source>
        <translation>追蹤平倉</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>持倉調整</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>觸價單</translation>
    </message>
</context>
<context>
    <name>TPriceTreeFrm</name>
    <message>
        <source>Product Information</source>
        <translation>產品資料</translation>
    </message>
    <message>
        <source>Underlying</source>
        <translation>相關資產</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期貨</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>期貨價差</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期權</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>期權價差</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>認購</translation>
    </message>
    <message>
        <source>Put</source>
        <translation>認沽</translation>
    </message>
</context>
<context>
    <name>TRV7MarketPriceFrm</name>
    <message>
        <source>Load All Products</source>
        <translation>載入全部產品</translation>
    </message>
    <message>
        <source>Show Product Tree</source>
        <translation>顯示產品樹</translation>
    </message>
    <message>
        <source>Hide Product Tree</source>
        <translation>隱藏產品樹</translation>
    </message>
    <message>
        <source>Can not add new page, you have 10 pages already</source>
        <translation>無法新增頁面，你已有10頁</translation>
    </message>
    <message>
        <source>You must keep one page at least</source>
        <translation>最少須保留一頁</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>重新命名價格表</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
</context>
<context>
    <name>TRv7ProductInfoView</name>
    <message>
        <source>Product</source>
        <translation>產品</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>產品名稱</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>價位</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>手數</translation>
    </message>
    <message>
        <source>Max Order Size</source>
        <translation>最大訂單數量</translation>
    </message>
    <message>
        <source>Contract Size</source>
        <translation>合約單位</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>貨幣</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Max Position</source>
        <translation>最大持倉</translation>
    </message>
    <message>
        <source>Margin Mode</source>
        <translation>保證金模式</translation>
    </message>
    <message>
        <source>Margin Rate</source>
        <translation>保證金率</translation>
    </message>
    <message>
        <source>Charges Mode</source>
        <translation>收費模式</translation>
    </message>
    <message>
        <source>Charges Flag</source>
        <translation>收費方式</translation>
    </message>
    <message>
        <source>Order Price Delta</source>
        <translation>落盤價差</translation>
    </message>
    <message>
        <source>Quote Price Delta</source>
        <translation>報價價差</translation>
    </message>
    <message>
        <source>Delay Charges</source>
        <translation>延期費</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>空倉數量</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>好倉數量</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>交易中</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>股票</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期貨</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>期權</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>動態</translation>
    </message>
    <message>
        <source>Per Amount</source>
        <translation>按金額</translation>
    </message>
    <message>
        <source>Per Percentage</source>
        <translation>按百分比</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>雙邊</translation>
    </message>
    <message>
        <source>Buy Side</source>
        <translation>買方</translation>
    </message>
    <message>
        <source>Sell Side</source>
        <translation>賣方</translation>
    </message>
    <message>
        <source>CNY</source>
        <translation>人民幣</translation>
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
        <translation>時間</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>本地時間</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Switch Mode</source>
        <translation>切換模式</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Switch to clock - </source>
        <translation>切換至時鐘 - </translation>
    </message>
    <message>
        <source>Switch to clocks </source>
        <translation>切換至所有時鐘 </translation>
    </message>
</context>
<context>
    <name>TRv7ExchStatusFrm</name>
    <message>
        <source>not connected</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>open</source>
        <translation>開市</translation>
    </message>
    <message>
        <source>day closed</source>
        <translation>全日收市</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>鎖定</translation>
    </message>
    <message>
        <source>preopen</source>
        <translation>開市前</translation>
    </message>
    <message>
        <source>open allocation</source>
        <translation>開市配對</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延遲</translation>
    </message>
    <message>
        <source>manual delay</source>
        <translation>手動延遲</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>preopen allocation</source>
        <translation>開市前配對</translation>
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
        <translation>銀行</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Trade Summary</source>
        <translation>成交匯總</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代碼</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>今日開多</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>今日平多</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>今日開空</translation>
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
        <translation>更新檔案大小為 %s！</translation>
    </message>
    <message>
        <source>The update process may take you several mins!</source>
        <translation>更新過程可能需時數分鐘！</translation>
    </message>
    <message>
        <source>New updated version!</source>
        <translation>有新的更新版本！</translation>
    </message>
    <message>
        <source>Release Note:</source>
        <translation>版本說明：</translation>
    </message>
    <message>
        <source>Update failed, please try again!</source>
        <translation>更新失敗，請再試！</translation>
    </message>
    <message>
        <source>Your version is latest, no need to update!</source>
        <translation>你的版本已是最新，無須更新！</translation>
    </message>
</context>
<context>
    <name>TTCancelUpdateForm</name>
    <message>
        <source>Check Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>連線中...</translation>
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
        <translation>有新版本，現在更新嗎？</translation>
    </message>
    <message>
        <source>Never show this alert</source>
        <translation>不再顯示此提示</translation>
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
        <translation>更新確認</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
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
        <translation>編譯 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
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
        <translation>銀行餘額</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>賬戶</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>銀行</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>舊密碼</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密碼</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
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
        <translation>資金調整(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>資金調整(-)</translation>
    </message>
    <message>
        <source>Bank Account</source>
        <translation>銀行賬號</translation>
    </message>
    <message>
        <source>No Bank Required</source>
        <translation>無需銀行</translation>
    </message>
    <message>
        <source>No Password Required </source>
        <translation>無需密碼 </translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>不能調整此賬戶</translation>
    </message>
    <message>
        <source>Please select operation type</source>
        <translation>請選擇操作類型</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>賬戶不能為空！</translation>
    </message>
    <message>
        <source>Please select a bank</source>
        <translation>請選擇銀行</translation>
    </message>
    <message>
        <source>Please switch to ABC cash in/out UI for ABC operation</source>
        <translation>農行業務請使用農行出入金界面</translation>
    </message>
    <message>
        <source>Cash amount invalid</source>
        <translation>金額無效</translation>
    </message>
    <message>
        <source>Cash amount over max allowed limit(9,999,999,999,999)</source>
        <translation>金額超過上限(9,999,999,999,999)</translation>
    </message>
    <message>
        <source>The second new password not match first one</source>
        <translation>兩次輸入的新密碼不一致</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>新密碼與舊密碼相同</translation>
    </message>
    <message>
        <source>Change cash password successful</source>
        <translation>資金密碼修改成功</translation>
    </message>
</context>
<context>
    <name>TRV7ABCSignFrm</name>
    <message>
        <source>ABC Sign</source>
        <translation>農行簽約</translation>
    </message>
</context>
<context>
    <name>TRV7ABCCashInOutFrm</name>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>農行出入金</translation>
    </message>
</context>
<context>
    <name>TRV7ABCUnSignFrm</name>
    <message>
        <source>ABC UnSign</source>
        <translation>農行解約</translation>
    </message>
</context>
<context>
    <name>TRv7PaneView</name>
    <message>
        <source>Price Depth</source>
        <translation>價格深度</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>成交記錄</translation>
    </message>
    <message>
        <source>Futures Chain</source>
        <translation>期貨鏈</translation>
    </message>
    <message>
        <source>Option Chain</source>
        <translation>期權鏈</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代碼</translation>
    </message>
</context>
<context>
    <name>TTFilledShare</name>
    <message>
        <source>Total Buy &amp; Total Sell</source>
        <translation>買賣合計</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>TMultiFilterFrm</name>
    <message>
        <source>Multi Filter</source>
        <translation>多重篩選</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>賬戶</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代碼</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>B / S </source>
        <translation>買 / 賣 </translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>買</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>賣</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>不適用</translation>
    </message>
    <message>
        <source>Instruct</source>
        <translation>指示</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>應用</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>現金</translation>
    </message>
</context>
<context>
    <name>AccountModel</name>
    <message>
        <source>Agent Account</source>
        <translation>代理戶口</translation>
    </message>
    <message>
        <source>Market Marker Account</source>
        <translation>做市商戶口</translation>
    </message>
    <message>
        <source>Member Hedge Account</source>
        <translation>會員對沖戶口</translation>
    </message>
    <message>
        <source>Member Trading Account</source>
        <translation>會員交易戶口</translation>
    </message>
    <message>
        <source>Normal Account</source>
        <translation>普通戶口</translation>
    </message>
    <message>
        <source>Register Member Account</source>
        <translation>註冊會員戶口</translation>
    </message>
    <message>
        <source>Senior Hedge Account</source>
        <translation>高級對沖戶口</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsForm</name>
    <message>
        <source>MultiQuote - Options</source>
        <translation>多檔報價 - 期權</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsFrame</name>
    <message>
        <source>Ask</source>
        <translation>賣價</translation>
    </message>
    <message>
        <source>Ask (Vol)</source>
        <translation>賣價 (波幅)</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>賣量</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>買價</translation>
    </message>
    <message>
        <source>Bid (Vol)</source>
        <translation>買價 (波幅)</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>買量</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>對沖值</translation>
    </message>
    <message>
        <source>Exch</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最新價</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月份</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>未平倉合約</translation>
    </message>
    <message>
        <source>Option Intraday Chart</source>
        <translation>期權分時圖</translation>
    </message>
    <message>
        <source>Option Ticker Chart</source>
        <translation>期權逐筆圖</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Price Depth</source>
        <translation>價格深度</translation>
    </message>
    <message>
        <source>Quote Request</source>
        <translation>詢價</translation>
    </message>
    <message>
        <source>Send Order</source>
        <translation>落盤</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>行使價</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>成交量</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>認購</translation>
    </message>
    <message>
        <source>PUT</source>
        <translation>認沽</translation>
    </message>
</context>
<context>
    <name>OptionsPriceFrame</name>
    <message>
        <source>Cannot delete column</source>
        <translation>無法刪除此列</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>請選擇有數據的行以添加列</translation>
    </message>
    <message>
        <source>Please select a row with data to change column</source>
        <translation>請選擇有數據的行以更改列</translation>
    </message>
</context>
<context>
    <name>Rv7SecurityLink</name>
    <message>
        <source>Do you want to reconnect?</source>
        <translation>是否重新連線？</translation>
    </message>
    <message>
        <source>Security Link Disconnected;</source>
        <translation>安全連線已斷開；</translation>
    </message>
    <message>
        <source>TCP Error Or Refuse From Server!</source>
        <translation>TCP 錯誤或伺服器拒絕連線！</translation>
    </message>
    <message>
        <source>TimeDelay: Server Shutdown Or Server IP Not Correct!</source>
        <translation>連線超時：伺服器已關閉或伺服器 IP 不正確！</translation>
    </message>
    <message>
        <source>UserName Or Password Not Correct!</source>
        <translation>用戶名稱或密碼不正確！</translation>
    </message>
</context>
<context>
    <name>Rv7SessionModel</name>
    <message>
        <source>A character that the server&apos;s code page cannot carry cannot be used.</source>
        <translation>不能使用伺服器代碼頁無法表示的字元。</translation>
    </message>
    <message>
        <source>A line break cannot be used.</source>
        <translation>不能使用換行符。</translation>
    </message>
    <message>
        <source>Account cannot login in this mode</source>
        <translation>此戶口不能以此模式登入</translation>
    </message>
    <message>
        <source>Can not connect to Server !</source>
        <translation>無法連線到伺服器！</translation>
    </message>
    <message>
        <source>No InstanceID</source>
        <translation>沒有實例編號</translation>
    </message>
    <message>
        <source>Server is busy , please try later .</source>
        <translation>伺服器繁忙，請稍後再試。</translation>
    </message>
    <message>
        <source>The character &quot;|&quot; cannot be used.</source>
        <translation>不能使用字元 &quot;|&quot;。</translation>
    </message>
    <message>
        <source>User cannot login in this mode</source>
        <translation>此用戶不能以此模式登入</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>AO order is rejected</source>
        <translation>競價盤被拒絕</translation>
    </message>
    <message>
        <source>Account Close Only</source>
        <translation>戶口只可平倉</translation>
    </message>
    <message>
        <source>Account ID invalid</source>
        <translation>戶口編號無效</translation>
    </message>
    <message>
        <source>Account SELL Only for securities</source>
        <translation>戶口只可賣出證券</translation>
    </message>
    <message>
        <source>Account Sell Only</source>
        <translation>戶口只可賣出</translation>
    </message>
    <message>
        <source>Account can not trade in this exchange</source>
        <translation>戶口不能在此交易所交易</translation>
    </message>
    <message>
        <source>Account can not trade in this market</source>
        <translation>戶口不能在此市場交易</translation>
    </message>
    <message>
        <source>Account can not trade this product</source>
        <translation>戶口不能交易此產品</translation>
    </message>
    <message>
        <source>Account cannot trade this symbol via this channel</source>
        <translation>戶口不能經此渠道交易此代號</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this exchange</source>
        <translation>戶口在此交易所的渠道已暫停</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this product</source>
        <translation>戶口在此產品的渠道已暫停</translation>
    </message>
    <message>
        <source>Account need approval to trade this symbol vis this channel</source>
        <translation>戶口經此渠道交易此代號需要批核</translation>
    </message>
    <message>
        <source>Account not exist</source>
        <translation>戶口不存在</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>未指定戶口</translation>
    </message>
    <message>
        <source>Add order met delisted symbol</source>
        <translation>落盤遇到已除牌代號</translation>
    </message>
    <message>
        <source>Address access denied</source>
        <translation>地址拒絕訪問</translation>
    </message>
    <message>
        <source>Another Login in progress</source>
        <translation>另一登入正在進行中</translation>
    </message>
    <message>
        <source>Can not amend up</source>
        <translation>不能調高</translation>
    </message>
    <message>
        <source>Can not approval order</source>
        <translation>不能批核訂單</translation>
    </message>
    <message>
        <source>Can not book trade</source>
        <translation>不能登記成交</translation>
    </message>
    <message>
        <source>Can not change INAC order</source>
        <translation>不能更改已停用的訂單</translation>
    </message>
    <message>
        <source>Can not do this operation</source>
        <translation>不能執行此操作</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no counter party</source>
        <translation>不能處理當前戶口的訂單，沒有對手方</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no hedge counter party</source>
        <translation>不能處理當前戶口的訂單，沒有對沖對手方</translation>
    </message>
    <message>
        <source>Can not hold fund</source>
        <translation>不能凍結資金</translation>
    </message>
    <message>
        <source>Can not reduce work order quantity</source>
        <translation>不能減少工作單數量</translation>
    </message>
    <message>
        <source>Can not save order</source>
        <translation>不能儲存訂單</translation>
    </message>
    <message>
        <source>Can not wait for approval</source>
        <translation>不能等待批核</translation>
    </message>
    <message>
        <source>Cancel exchange order failed</source>
        <translation>取消交易所訂單失敗</translation>
    </message>
    <message>
        <source>Cannot change AO order during market open</source>
        <translation>開市期間不能更改競價盤</translation>
    </message>
    <message>
        <source>Cash password change failed</source>
        <translation>更改資金密碼失敗</translation>
    </message>
    <message>
        <source>Cash password checking failed</source>
        <translation>檢查資金密碼失敗</translation>
    </message>
    <message>
        <source>Cash password verification failed</source>
        <translation>驗證資金密碼失敗</translation>
    </message>
    <message>
        <source>Change exchange order failed</source>
        <translation>更改交易所訂單失敗</translation>
    </message>
    <message>
        <source>Change order failed</source>
        <translation>更改訂單失敗</translation>
    </message>
    <message>
        <source>Change order when symbol become delisted</source>
        <translation>代號已除牌時更改訂單</translation>
    </message>
    <message>
        <source>Cipher key invalid</source>
        <translation>密鑰無效</translation>
    </message>
    <message>
        <source>Cipher key not set</source>
        <translation>未設定密鑰</translation>
    </message>
    <message>
        <source>Client account is suspended</source>
        <translation>客戶戶口已暫停</translation>
    </message>
    <message>
        <source>Client account is suspended via channel</source>
        <translation>客戶戶口在此渠道已暫停</translation>
    </message>
    <message>
        <source>Command unknown</source>
        <translation>未知命令</translation>
    </message>
    <message>
        <source>Date Invalid</source>
        <translation>日期無效</translation>
    </message>
    <message>
        <source>Device account restricted</source>
        <translation>設備戶口受限</translation>
    </message>
    <message>
        <source>Duplicate order number</source>
        <translation>訂單編號重複</translation>
    </message>
    <message>
        <source>Exceed the maximum buying limit</source>
        <translation>超過最大買入限額</translation>
    </message>
    <message>
        <source>Exceed the maximum sell volume limit</source>
        <translation>超過最大賣出數量限額</translation>
    </message>
    <message>
        <source>Exceed withdraw limit</source>
        <translation>超過提款限額</translation>
    </message>
    <message>
        <source>Exchange order not replied</source>
        <translation>交易所訂單未回覆</translation>
    </message>
    <message>
        <source>Group %s can not pass position checking</source>
        <translation>組合 %s 未能通過持倉檢查</translation>
    </message>
    <message>
        <source>ITS command invalid</source>
        <translation>ITS 命令無效</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not hedge the contract</source>
        <translation>對沖持倉不足，不能對沖此合約</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not long hedge the contract</source>
        <translation>對沖持倉不足，不能多頭對沖此合約</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not short hedge the contract</source>
        <translation>對沖持倉不足，不能空頭對沖此合約</translation>
    </message>
    <message>
        <source>Insufficient Margin Call</source>
        <translation>追加保證金不足</translation>
    </message>
    <message>
        <source>Insufficient approval limit</source>
        <translation>批核額度不足</translation>
    </message>
    <message>
        <source>Insufficient per order approval limit</source>
        <translation>單筆訂單批核額度不足</translation>
    </message>
    <message>
        <source>Insufficient position</source>
        <translation>持倉不足</translation>
    </message>
    <message>
        <source>Insufficient position,can not close the contract</source>
        <translation>持倉不足，不能平倉此合約</translation>
    </message>
    <message>
        <source>Insufficient trading limit</source>
        <translation>交易額度不足</translation>
    </message>
    <message>
        <source>Insufficient withdraw amount</source>
        <translation>可提取金額不足</translation>
    </message>
    <message>
        <source>Internet user can not cancel AE order</source>
        <translation>網上用戶不能取消 AE 訂單</translation>
    </message>
    <message>
        <source>Internet user can not change AE order</source>
        <translation>網上用戶不能更改 AE 訂單</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>無效代號</translation>
    </message>
    <message>
        <source>Invalid exchange</source>
        <translation>無效交易所</translation>
    </message>
    <message>
        <source>Invalid number of while querying history</source>
        <translation>查詢歷史記錄時數目無效</translation>
    </message>
    <message>
        <source>Invalid order price</source>
        <translation>訂單價格無效</translation>
    </message>
    <message>
        <source>Invalid order type: only can place stop order when closing position</source>
        <translation>訂單類型無效：平倉時只能下止損單</translation>
    </message>
    <message>
        <source>Invalid quantity</source>
        <translation>數量無效</translation>
    </message>
    <message>
        <source>Invalid symbol image</source>
        <translation>代號數據無效</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>每手數量為零</translation>
    </message>
    <message>
        <source>Market is closed</source>
        <translation>市場已收市</translation>
    </message>
    <message>
        <source>Market is not open</source>
        <translation>市場未開市</translation>
    </message>
    <message>
        <source>Miss Order number</source>
        <translation>缺少訂單編號</translation>
    </message>
    <message>
        <source>Order Amount over Transaction Limit</source>
        <translation>訂單金額超過交易限額</translation>
    </message>
    <message>
        <source>Order Validation Error</source>
        <translation>訂單驗證錯誤</translation>
    </message>
    <message>
        <source>Order amendment is blocked in current market status</source>
        <translation>當前市場狀態下不能修改訂單</translation>
    </message>
    <message>
        <source>Order amount is over the warning limit</source>
        <translation>訂單金額超過警告限額</translation>
    </message>
    <message>
        <source>Order exceed max lot limit</source>
        <translation>訂單超過最大手數限額</translation>
    </message>
    <message>
        <source>Order is cancelled</source>
        <translation>訂單已取消</translation>
    </message>
    <message>
        <source>Order is filled</source>
        <translation>訂單已成交</translation>
    </message>
    <message>
        <source>Order is not activity</source>
        <translation>訂單未生效</translation>
    </message>
    <message>
        <source>Order is not queueing</source>
        <translation>訂單未在排隊</translation>
    </message>
    <message>
        <source>Order not outstanding</source>
        <translation>訂單不在市場上</translation>
    </message>
    <message>
        <source>Order over upfront ratio</source>
        <translation>訂單超過預付比率</translation>
    </message>
    <message>
        <source>Order passed last trading date</source>
        <translation>訂單已過最後交易日</translation>
    </message>
    <message>
        <source>Order quantity over max allowed quantity</source>
        <translation>訂單數量超過最大允許數量</translation>
    </message>
    <message>
        <source>Order quantity over max lots</source>
        <translation>訂單數量超過最大手數</translation>
    </message>
    <message>
        <source>Order size is odd lot</source>
        <translation>訂單數量為碎股</translation>
    </message>
    <message>
        <source>Password checking failed</source>
        <translation>檢查密碼失敗</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>請指定買入或賣出</translation>
    </message>
    <message>
        <source>Please specify Open or Close</source>
        <translation>請指定開倉或平倉</translation>
    </message>
    <message>
        <source>Please specify quantity</source>
        <translation>請輸入數量</translation>
    </message>
    <message>
        <source>Previous change/cancel still pending, please RESET order</source>
        <translation>之前的更改/取消仍在等待中，請重置訂單</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>價格不在價位上</translation>
    </message>
    <message>
        <source>Product is not valid</source>
        <translation>產品無效</translation>
    </message>
    <message>
        <source>Product price is preparing</source>
        <translation>產品價格準備中</translation>
    </message>
    <message>
        <source>Query executing error</source>
        <translation>查詢執行錯誤</translation>
    </message>
    <message>
        <source>Remote verify timeout</source>
        <translation>遠程驗證超時</translation>
    </message>
    <message>
        <source>Requested Custom Query is not defined</source>
        <translation>所請求的自訂查詢未定義</translation>
    </message>
    <message>
        <source>Required record not found</source>
        <translation>找不到所需記錄</translation>
    </message>
    <message>
        <source>Security can be sold only</source>
        <translation>此證券只可賣出</translation>
    </message>
    <message>
        <source>Session Terminated due to verify retry failed</source>
        <translation>驗證重試失敗，連線階段已終止</translation>
    </message>
    <message>
        <source>Settle instruction failed</source>
        <translation>交收指示失敗</translation>
    </message>
    <message>
        <source>Stop price invalid</source>
        <translation>止損價格無效</translation>
    </message>
    <message>
        <source>Symbol is suspended by exchange</source>
        <translation>代號已被交易所暫停</translation>
    </message>
    <message>
        <source>Symbol status changed to day closed</source>
        <translation>代號狀態已改為當日收市</translation>
    </message>
    <message>
        <source>The backup ssm is expired</source>
        <translation>後備 SSM 已過期</translation>
    </message>
    <message>
        <source>The counterpart ssm exist</source>
        <translation>對方 SSM 已存在</translation>
    </message>
    <message>
        <source>The counterpart ssm is not avaliable for any reason</source>
        <translation>對方 SSM 因故不可用</translation>
    </message>
    <message>
        <source>The ssm is waiting counterpart&apos;s response</source>
        <translation>SSM 正在等待對方回覆</translation>
    </message>
    <message>
        <source>The version is not supported, please download the latest version</source>
        <translation>不支援此版本，請下載最新版本</translation>
    </message>
    <message>
        <source>This change is not valid</source>
        <translation>此更改無效</translation>
    </message>
    <message>
        <source>Total net-buy-limit exceeded</source>
        <translation>已超過總淨買入限額</translation>
    </message>
    <message>
        <source>Trading limit is not enough</source>
        <translation>交易額度不足</translation>
    </message>
    <message>
        <source>Trading password verification failed</source>
        <translation>交易密碼驗證失敗</translation>
    </message>
    <message>
        <source>Trigger order has been rejected</source>
        <translation>觸發單已被拒絕</translation>
    </message>
    <message>
        <source>User cannot trade this product</source>
        <translation>用戶不能交易此產品</translation>
    </message>
    <message>
        <source>User is inactive</source>
        <translation>用戶未啟用</translation>
    </message>
    <message>
        <source>User is suspended</source>
        <translation>用戶已被暫停</translation>
    </message>
    <message>
        <source>User is suspended for channel of this exchange</source>
        <translation>用戶在此交易所的渠道已暫停</translation>
    </message>
    <message>
        <source>User is suspended for channel of this product</source>
        <translation>用戶在此產品的渠道已暫停</translation>
    </message>
    <message>
        <source>User is suspended via channel</source>
        <translation>用戶在此渠道已暫停</translation>
    </message>
    <message>
        <source>User logout normally</source>
        <translation>用戶已正常登出</translation>
    </message>
    <message>
        <source>Verification duplicated</source>
        <translation>重複驗證</translation>
    </message>
    <message>
        <source>Verification required</source>
        <translation>需要驗證</translation>
    </message>
</context>
<context>
    <name>TAEAlerter</name>
    <message>
        <source>Error </source>
        <translation>錯誤 </translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>Account Invalid.</source>
        <translation>戶口無效。</translation>
    </message>
    <message>
        <source>Member Invalid.</source>
        <translation>會員無效。</translation>
    </message>
</context>
<context>
    <name>TAccountInfoRows</name>
    <message>
        <source>Aggregated</source>
        <translation>合計</translation>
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
        <translation>可用交易額度</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>期初交易額度</translation>
    </message>
    <message>
        <source>BODCashBal</source>
        <translation>期初現金結餘</translation>
    </message>
    <message>
        <source>BODTradeLimit</source>
        <translation>期初交易額度</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>存取款</translation>
    </message>
    <message>
        <source>CashBal</source>
        <translation>現金結餘</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>費用</translation>
    </message>
    <message>
        <source>Credit Limit</source>
        <translation>信貸額度</translation>
    </message>
    <message>
        <source>CutLossValue</source>
        <translation>斬倉值</translation>
    </message>
    <message>
        <source>Data Sync Time</source>
        <translation>資料同步時間</translation>
    </message>
    <message>
        <source>Day Trade Margin</source>
        <translation>即日交易保證金</translation>
    </message>
    <message>
        <source>FCLimit</source>
        <translation>強平額度</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>浮動盈虧</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>凍結費用</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>凍結保證金</translation>
    </message>
    <message>
        <source>I.LotLimit</source>
        <translation>網上手數限額</translation>
    </message>
    <message>
        <source>I.Margin</source>
        <translation>初始保證金</translation>
    </message>
    <message>
        <source>InitTransLimit</source>
        <translation>初始交易額度</translation>
    </message>
    <message>
        <source>Initial Trading Limit (Internet)</source>
        <translation>初始交易額度 (網上)</translation>
    </message>
    <message>
        <source>Interest</source>
        <translation>利息</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>網上</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>維持保證金</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>維持保證金</translation>
    </message>
    <message>
        <source>Margin Class</source>
        <translation>保證金類別</translation>
    </message>
    <message>
        <source>Margin Level</source>
        <translation>保證金水平</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>最大風險值</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手機</translation>
    </message>
    <message>
        <source>NAV</source>
        <translation>資產淨值</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Net Equity</source>
        <translation>淨資產</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>淨資產</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>在線狀態</translation>
    </message>
    <message>
        <source>P&amp;L</source>
        <translation>盈虧</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>已實現盈虧</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>風險比率</translation>
    </message>
    <message>
        <source>Sur+/M.Call</source>
        <translation>盈餘/追保</translation>
    </message>
    <message>
        <source>Total Charges</source>
        <translation>費用合計</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>總盈虧</translation>
    </message>
    <message>
        <source>TradeLimit</source>
        <translation>交易額度</translation>
    </message>
    <message>
        <source>Trading Limit (Internet)</source>
        <translation>交易額度 (網上)</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>交易額度</translation>
    </message>
    <message>
        <source>U.LotLimit</source>
        <translation>用戶手數限額</translation>
    </message>
    <message>
        <source>UserID</source>
        <translation>用戶編號</translation>
    </message>
    <message>
        <source>Voucher</source>
        <translation>抵用券</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>可提取金額</translation>
    </message>
</context>
<context>
    <name>TAccountListView</name>
    <message>
        <source>Account Explorer</source>
        <translation>戶口瀏覽器</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>戶口快捷</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用戶</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>戶口編號</translation>
    </message>
    <message>
        <source>English Name</source>
        <translation>英文名稱</translation>
    </message>
    <message>
        <source>Chinese Name</source>
        <translation>中文名稱</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>客戶編號</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>日間電話</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>住宅電話</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手提電話</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>傳真</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>身份證號碼</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷鍵</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>已選戶口</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
</context>
<context>
    <name>TAlerter</name>
    <message>
        <source>%1 alerts:</source>
        <translation>%1 條提示：</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... 另有 %1 條</translation>
    </message>
    <message>
        <source>Order </source>
        <translation>訂單 </translation>
    </message>
    <message>
        <source>Order Error:</source>
        <translation>訂單錯誤：</translation>
    </message>
    <message>
        <source>Settlement message: </source>
        <translation>交收訊息：</translation>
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
        <translation>新名稱：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Old Name :</source>
        <translation>舊名稱：</translation>
    </message>
    <message>
        <source>Please enter a valid name</source>
        <translation>請輸入有效的名稱</translation>
    </message>
    <message>
        <source>Please input a new name</source>
        <translation>請輸入新名稱</translation>
    </message>
    <message>
        <source>The name should be within 40 characters.</source>
        <translation>名稱不能超過 40 個字元。</translation>
    </message>
</context>
<context>
    <name>TCustomAcctGrpView</name>
    <message>
        <source>Access do not allow: %1!</source>
        <translation>不允許訪問：%1！</translation>
    </message>
    <message>
        <source>Account %1 is in the group!</source>
        <translation>戶口 %1 已在組合中！</translation>
    </message>
    <message>
        <source>Account group %1 is null!</source>
        <translation>戶口組合 %1 為空！</translation>
    </message>
    <message>
        <source>Add to group</source>
        <translation>加入組合</translation>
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
        <translation>自訂戶口組合</translation>
    </message>
    <message>
        <source>Duplicate account group ID! Please change the group ID: %1.</source>
        <translation>戶口組合編號重複！請更改組合編號：%1。</translation>
    </message>
    <message>
        <source>Group does not exist or amount of account is 0</source>
        <translation>組合不存在或戶口數目為 0</translation>
    </message>
    <message>
        <source>Load account group file failed: %1!</source>
        <translation>載入戶口組合檔案失敗：%1！</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>從檔案載入</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新組合</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>從組合中移除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Save account group file failed: %1!</source>
        <translation>儲存戶口組合檔案失敗：%1！</translation>
    </message>
    <message>
        <source>Save account group file success: %1!</source>
        <translation>儲存戶口組合檔案成功：%1！</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存為...</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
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
        <translation>自訂列</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自訂列</translation>
    </message>
    <message>
        <source>Default Column List</source>
        <translation>預設列</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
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
        <translation>刪除其他分頁</translation>
    </message>
    <message>
        <source>Delete Tab</source>
        <translation>刪除分頁</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>新分頁</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>The name has been used</source>
        <translation>此名稱已被使用</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Account is used again</source>
        <translation>戶口已再次使用</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>未指定戶口</translation>
    </message>
    <message>
        <source>Cannot change INAC order</source>
        <translation>不能更改已停用的訂單</translation>
    </message>
    <message>
        <source>Change order failed.  Trying to cancel order.  Please inactivate order if it fails</source>
        <translation>更改訂單失敗。正在嘗試取消訂單。如失敗請停用訂單</translation>
    </message>
    <message>
        <source>DDS disconnected</source>
        <translation>DDS 已斷開</translation>
    </message>
    <message>
        <source>Exchange Order not replied</source>
        <translation>交易所訂單未回覆</translation>
    </message>
    <message>
        <source>ITS disconnected</source>
        <translation>ITS 已斷開</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>每手數量為零</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>請指定買入或賣出</translation>
    </message>
    <message>
        <source>Please specify symbol of security</source>
        <translation>請指定證券代號</translation>
    </message>
    <message>
        <source>Previous Change/Cancel still pending. Please RESET order</source>
        <translation>之前的更改/取消仍在等待中。請重置訂單</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>價格不在價位上</translation>
    </message>
    <message>
        <source>Quantity must be lotsize multiple</source>
        <translation>數量必須為每手數量的倍數</translation>
    </message>
    <message>
        <source>Session is stopped</source>
        <translation>連線階段已停止</translation>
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
        <translation>檔案</translation>
    </message>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL 交易系統</translation>
    </message>
    <message>
        <source>Loading spread (%1) error. Reset order input spread size to 1.</source>
        <translation>載入價位表（%1）出錯，落盤價位已重設為 1。</translation>
    </message>
</context>
<context>
    <name>TLoginSession</name>
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>在配置檔案中找不到 %1 節</translation>
    </message>
</context>
<context>
    <name>TMarginActionControl</name>
    <message>
        <source>Currency : %s</source>
        <translation>貨幣：%s</translation>
    </message>
    <message>
        <source>Order :  %d&#13;
Symbol : %s&#13;
Qty : %s&#13;
Price : %s&#13;
Side : %s&#13;
</source>
        <translation>訂單：%d&#13;
代號：%s&#13;
數量：%s&#13;
價格：%s&#13;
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
        <translation>HalvexSys 交易系統</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Submit as shortsell</source>
        <translation>以賣空提交</translation>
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
        <translation>連線故障，落盤/改單/撤單已被暫停。請列印訂單簿，登出 Halvex 並等候系統服務部的通知</translation>
    </message>
    <message>
        <source>Error:Cannot place order at the moment. Please try again later after host status resumes normal.</source>
        <translation>錯誤：目前不能落盤。請待主機狀態恢復正常後再試。</translation>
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
        <translation>確定</translation>
    </message>
    <message>
        <source>Order Book List:</source>
        <translation>訂單簿列：</translation>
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
        <translation>網絡延遲(毫秒)</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>網絡測試</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>地區</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>伺服器</translation>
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
        <translation>表格檢視</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Please select view type</source>
        <translation>請選擇檢視類型</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>樹形檢視</translation>
    </message>
    <message>
        <source>View Type</source>
        <translation>檢視類型</translation>
    </message>
</context>
<context>
    <name>TOpenCloseSelect</name>
    <message>
        <source>Close</source>
        <translation>平倉</translation>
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
        <translation>開倉</translation>
    </message>
</context>
<context>
    <name>TOrderActionControl</name>
    <message>
        <source>BUY</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>Better price warning! Are you sure to place the order?</source>
        <translation>價格優於市價警告！確定要下此訂單嗎？</translation>
    </message>
    <message>
        <source>Can not change/cancel order placed by master account</source>
        <translation>不能更改/取消主戶口下的訂單</translation>
    </message>
    <message>
        <source>Change all orders reference?</source>
        <translation>更改所有訂單的參考？</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread down?</source>
        <translation>將所有訂單下調一個價位？</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread up?</source>
        <translation>將所有訂單上調一個價位？</translation>
    </message>
    <message>
        <source>Change failed,minimum quantity:%1</source>
        <translation>更改失敗，最小數量：%1</translation>
    </message>
    <message>
        <source>Close order for [%s] has no price, order is not sent.</source>
        <translation>[%s] 的平倉單沒有價格，訂單未發出。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Order price deviation for [%s ] is more than %s. Order is rejected.</source>
        <translation>[%s ] 的訂單價格偏離超過 %s。訂單被拒絕。</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is beyond [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>[%s] 的訂單價格偏離超出 [%s] 個價位。按 [是] 繼續，按 [取消] 取消。</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is more than [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>[%s] 的訂單價格偏離超過 [%s] 個價位。按 [是] 繼續，按 [取消] 取消。</translation>
    </message>
    <message>
        <source>Order price deviation rate for [%s] is more than %s %%. Order is rejected.</source>
        <translation>[%s] 的訂單價格偏離率超過 %s %%。訂單被拒絕。</translation>
    </message>
    <message>
        <source>Order size for [%s] is more than %d,Press OK to confirm.</source>
        <translation>[%s] 的訂單數量超過 %d，按確定以確認。</translation>
    </message>
    <message>
        <source>Order size for [%s] is over the max quantity %d, order is rejected.</source>
        <translation>[%s] 的訂單數量超過最大數量 %d，訂單被拒絕。</translation>
    </message>
    <message>
        <source>Place these orders:&#13;
</source>
        <translation>下以下訂單：&#13;
</translation>
    </message>
    <message>
        <source>Place this order?</source>
        <translation>下此訂單？</translation>
    </message>
    <message>
        <source>Reverse all the Orders?</source>
        <translation>反轉所有訂單？</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>Split order into %d Open and %d Close?</source>
        <translation>將訂單拆分為 %d 開倉及 %d 平倉？</translation>
    </message>
    <message>
        <source>Trader can not operate parent order[%1]</source>
        <translation>交易員不能操作母單[%1]</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>提款</translation>
    </message>
    <message>
        <source>You are not the trader for order[%1],Please contact the trader.</source>
        <translation>你不是訂單[%1]的交易員，請聯繫該交易員。</translation>
    </message>
    <message>
        <source>You cannot access this level of order,Please contact your Dealer.&#13;
Order(s):%1</source>
        <translation>你不能訪問此級別的訂單，請聯繫你的交易員。&#13;
訂單：%1</translation>
    </message>
    <message>
        <source>does not support AO order</source>
        <translation>不支援競價盤</translation>
    </message>
    <message>
        <source>exchange &lt;%s&gt; </source>
        <translation>交易所 &lt;%s&gt; </translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>未選擇任何行</translation>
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
        <translation>用戶 - </translation>
    </message>
    <message>
        <source>- No Account Info Available</source>
        <translation>- 沒有戶口資料</translation>
    </message>
</context>
<context>
    <name>TOrderBookCells</name>
    <message>
        <source>Accepted Order</source>
        <translation>已接受訂單</translation>
    </message>
    <message>
        <source>Adjust hedge account position</source>
        <translation>調整對沖戶口持倉</translation>
    </message>
    <message>
        <source>Adjust senior member cash</source>
        <translation>調整高級會員現金</translation>
    </message>
    <message>
        <source>Adjust senior member position</source>
        <translation>調整高級會員持倉</translation>
    </message>
    <message>
        <source>Adjust trading account cash</source>
        <translation>調整交易戶口現金</translation>
    </message>
    <message>
        <source>Adjust trading account position</source>
        <translation>調整交易戶口持倉</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>現金調整(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>現金調整(-)</translation>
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
        <translation>平倉</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>斬倉平倉</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>強制平倉</translation>
    </message>
    <message>
        <source>Hedge Order</source>
        <translation>對沖單</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>限價單</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>市價單</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開倉</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>持倉調整</translation>
    </message>
    <message>
        <source>Stop Gain</source>
        <translation>止盈</translation>
    </message>
    <message>
        <source>Stop Loss</source>
        <translation>止損</translation>
    </message>
    <message>
        <source>Stop Order</source>
        <translation>止損單</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>觸價單</translation>
    </message>
    <message>
        <source>Trail Gain</source>
        <translation>追蹤止盈</translation>
    </message>
    <message>
        <source>Trail Loss</source>
        <translation>追蹤止損</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>追蹤止損單</translation>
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
        <translation>預設 </translation>
    </message>
    <message>
        <source>Delete current view</source>
        <translation>刪除當前檢視</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>展開/收起</translation>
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
        <translation>新檢視</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Please choose a different name.</source>
        <translation>請選擇其他名稱。</translation>
    </message>
    <message>
        <source>Press Enter to edit</source>
        <translation>按 Enter 編輯</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>樹形</translation>
    </message>
    <message>
        <source>View with the same name has already existed.</source>
        <translation>同名檢視已存在。</translation>
    </message>
    <message>
        <source>You must have at least one view.</source>
        <translation>至少要保留一個檢視。</translation>
    </message>
</context>
<context>
    <name>TOrderBookContainerPro</name>
    <message>
        <source>ACT</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>ACT ALL</source>
        <translation>全部啟動</translation>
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
        <translation>確認</translation>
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
        <translation>拒絕</translation>
    </message>
    <message>
        <source>RELOAD</source>
        <translation>重新載入</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>轉移</translation>
    </message>
    <message>
        <source>WORK</source>
        <translation>處理</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>A/C</source>
        <translation>戶口</translation>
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
        <translation>批核編號</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>買/賣</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>買入</translation>
    </message>
    <message>
        <source>Can not do To PTA Action,Order[%1] status is not filled!</source>
        <translation>不能執行轉 PTA 操作，訂單[%1]狀態不是已成交！</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>不能缺少 %1 列！</translation>
    </message>
    <message>
        <source>Can not open file!</source>
        <translation>不能打開檔案！</translation>
    </message>
    <message>
        <source>Can not write file!</source>
        <translation>不能寫入檔案！</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>現金</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客戶</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>確認</translation>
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
        <translation>執行時間</translation>
    </message>
    <message>
        <source>Edit Message</source>
        <translation>編輯訊息</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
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
        <translation>投資者編號</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Multiple orders are selected. Please correct your selection.</source>
        <translation>選擇了多張訂單。請更正你的選擇。</translation>
    </message>
    <message>
        <source>ORDER_NO</source>
        <translation>ORDER_NO</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>訂單</translation>
    </message>
    <message>
        <source>Order No</source>
        <translation>訂單編號</translation>
    </message>
    <message>
        <source>PCXL</source>
        <translation>部成撤</translation>
    </message>
    <message>
        <source>Parent Order</source>
        <translation>母單</translation>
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
        <translation>排隊</translation>
    </message>
    <message>
        <source>REF_ID</source>
        <translation>REF_ID</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>STAT</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>The trade can not do Amend/Cancel MFTS Trade function with the current parent order status</source>
        <translation>在母單當前狀態下，此成交不能執行修改/取消 MFTS 成交</translation>
    </message>
    <message>
        <source>Trade</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>Trade No</source>
        <translation>成交編號</translation>
    </message>
    <message>
        <source>Trade Price</source>
        <translation>成交價</translation>
    </message>
    <message>
        <source>Trade Qty</source>
        <translation>成交數量</translation>
    </message>
    <message>
        <source>Trade Status</source>
        <translation>成交狀態</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>用戶</translation>
    </message>
    <message>
        <source>User Message</source>
        <translation>用戶訊息</translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>未選擇任何行</translation>
    </message>
</context>
<context>
    <name>TOrderErrorMsgForm</name>
    <message>
        <source>Account : </source>
        <translation>戶口：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>HalvexSys Trading System</source>
        <translation>HalvexSys 交易系統</translation>
    </message>
    <message>
        <source>Order No : </source>
        <translation>訂單編號：</translation>
    </message>
    <message>
        <source>Status : </source>
        <translation>狀態：</translation>
    </message>
    <message>
        <source>Symbol : </source>
        <translation>代號：</translation>
    </message>
</context>
<context>
    <name>TPlotvane</name>
    <message>
        <source>All Files (*)</source>
        <translation>所有檔案 (*)</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>分析指標</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>邊框</translation>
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
        <translation>陰陽燭</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>收市</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>收市線</translation>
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
        <source>Drawing Line</source>
        <translation>畫線</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>匯出檔案(*.csv)</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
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
        <source>KDJ</source>
        <translation>KDJ</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>線</translation>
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
        <source>Market Setting</source>
        <translation>市場設定</translation>
    </message>
    <message>
        <source>OBV</source>
        <translation>OBV</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開市</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>陽燭</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好設定</translation>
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
        <source>Session %1</source>
        <translation>時段 %1</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>棒形</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>逐筆線</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>交易時段</translation>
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
</context>
<context>
    <name>TPopUpOrderCompletedForm</name>
    <message>
        <source>  Pop Up Order Complete Message</source>
        <translation>  訂單完成提示</translation>
    </message>
    <message>
        <source>Average Price</source>
        <translation>平均價</translation>
    </message>
    <message>
        <source>Filled Quantity</source>
        <translation>成交數量</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>成交</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>價格</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
</context>
<context>
    <name>TPositionMonModel</name>
    <message>
        <source>It is a special symbol unkown by TOLV system</source>
        <translation>這是 TOLV 系統未知的特殊代號</translation>
    </message>
</context>
<context>
    <name>TPriceEntryEdit</name>
    <message>
        <source>Input price value invalid!</source>
        <translation>輸入的價格無效！</translation>
    </message>
    <message>
        <source>System Alert</source>
        <translation>系統提示</translation>
    </message>
</context>
<context>
    <name>TQuickSearch</name>
    <message>
        <source>No Matching Record.</source>
        <translation>沒有相符的記錄。</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Search For</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Search For What</source>
        <translation>搜尋內容</translation>
    </message>
</context>
<context>
    <name>TRV7MMAlertDetailEditorFrm</name>
    <message>
        <source>Alert Above</source>
        <translation>高於時提示</translation>
    </message>
    <message>
        <source>Alert Below</source>
        <translation>低於時提示</translation>
    </message>
    <message>
        <source>Mark the row for Delete Row</source>
        <translation>標記此行以刪除</translation>
    </message>
    <message>
        <source>Please choose alert below or above first!</source>
        <translation>請先選擇低於或高於提示！</translation>
    </message>
    <message>
        <source>Value is not allow!</source>
        <translation>不允許此數值！</translation>
    </message>
</context>
<context>
    <name>TRV7PositionFrm</name>
    <message>
        <source>Futures</source>
        <translation>期貨</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>儲存模板失敗</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>儲存模板成功</translation>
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
        <translation>語言</translation>
    </message>
    <message>
        <source>Order : %1
Account : %2
Symbol : %3</source>
        <translation>訂單：%1
戶口：%2
代號：%3</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Reject Order Form</source>
        <translation>拒絕訂單</translation>
    </message>
</context>
<context>
    <name>TRemarkFrm</name>
    <message>
        <source>Approval Order Form</source>
        <translation>批核訂單</translation>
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
        <translation>語言</translation>
    </message>
</context>
<context>
    <name>TRv7AccountInfoFrm</name>
    <message>
        <source>&amp;Close</source>
        <translation>關閉(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>刷新(&amp;R)</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>戶口資料</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自訂列</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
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
        <translation>戶口編號</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>戶口名稱</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>已選戶口</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>戶口快捷</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>戶口快捷設定</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>客戶編號</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>日間電話</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>傳真</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>性別</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>前往</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>住宅電話</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>會員名稱</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手機</translation>
    </message>
    <message>
        <source>National ID</source>
        <translation>身份證號碼</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用戶</translation>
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
        <translation>戶口組合</translation>
    </message>
</context>
<context>
    <name>TRv7BroadCastMsgRev</name>
    <message>
        <source> Velmora Message</source>
        <translation> Velmora 訊息</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Ignore Account Risk Warning  Until Risk Resume Normal</source>
        <translation>忽略戶口風險警告，直至風險恢復正常</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>All Account</source>
        <translation>所有戶口</translation>
    </message>
    <message>
        <source>All User</source>
        <translation>所有用戶</translation>
    </message>
    <message>
        <source>Broadcast message is null!</source>
        <translation>廣播訊息為空！</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>客戶訊息系統</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失敗！</translation>
    </message>
    <message>
        <source>Failed! Not sent to %1</source>
        <translation>失敗！未發送到 %1</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>檔案不存在！</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>ID should be not null!</source>
        <translation>編號不能為空！</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>載入</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>發送</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>發送中...</translation>
    </message>
    <message>
        <source>Should choose user or account first!</source>
        <translation>請先選擇用戶或戶口！</translation>
    </message>
    <message>
        <source>Still can enter %1 characters</source>
        <translation>尚可輸入 %1 個字元</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>系統廣播訊息</translation>
    </message>
    <message>
        <source>The ID %1 may not hold &quot;|&quot; or a line break.</source>
        <translation>編號 %1 不能含有 &quot;|&quot; 或換行符。</translation>
    </message>
    <message>
        <source>The account not e-mail address: %1!</source>
        <translation>此戶口沒有電郵地址：%1！</translation>
    </message>
    <message>
        <source>The account send e-mail failed: %1!</source>
        <translation>此戶口發送電郵失敗：%1！</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>無法寫入檔案 %1。</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用戶</translation>
    </message>
    <message>
        <source>You have no right to send to all accounts.</source>
        <translation>你沒有權限發送給所有戶口。</translation>
    </message>
    <message>
        <source>You have no right to send to all users or all accounts.</source>
        <translation>你沒有權限發送給所有用戶或所有戶口。</translation>
    </message>
    <message>
        <source>You have no right to send to all users.</source>
        <translation>你沒有權限發送給所有用戶。</translation>
    </message>
    <message>
        <source>e-mail to client at same time</source>
        <translation>同時以電郵發送給客戶</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Cutloss Failed</source>
        <translation>斬倉失敗</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>斬倉監控</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Suspend Failed</source>
        <translation>暫停失敗</translation>
    </message>
    <message>
        <source>UnLock Failed</source>
        <translation>解鎖失敗</translation>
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
        <translation>經紀編號</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Details Color</source>
        <translation>明細顏色</translation>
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
        <translation>絕對值</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Action cannot be null!</source>
        <translation>操作不能為空！</translation>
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
        <translation>確認</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Dev Rate(%)</source>
        <translation>偏離率(%)</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>偏離價格不能為負數！</translation>
    </message>
    <message>
        <source>Deviation rate should not be negative!</source>
        <translation>偏離率不能為負數！</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>期貨</translation>
    </message>
    <message>
        <source>Invalid absolute value!</source>
        <translation>絕對值無效！</translation>
    </message>
    <message>
        <source>Invalid deviation rate!</source>
        <translation>偏離率無效！</translation>
    </message>
    <message>
        <source>Invalid max lot size!</source>
        <translation>最大手數無效！</translation>
    </message>
    <message>
        <source>Max Lots</source>
        <translation>最大手數</translation>
    </message>
    <message>
        <source>Max lot size should not be negative!</source>
        <translation>最大手數不能為負數！</translation>
    </message>
    <message>
        <source>Price Deviation / Max Lots</source>
        <translation>價格偏離 / 最大手數</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>產品</translation>
    </message>
    <message>
        <source>Product Group</source>
        <translation>產品組別</translation>
    </message>
    <message>
        <source>Product Type</source>
        <translation>產品類型</translation>
    </message>
    <message>
        <source>Product group cannot be null!</source>
        <translation>產品組別不能為空！</translation>
    </message>
    <message>
        <source>Product group cannot hold blanks, commas or semicolons!</source>
        <translation>產品組別不能含有空格、逗號或分號！</translation>
    </message>
    <message>
        <source>Product type cannot be null!</source>
        <translation>產品類型不能為空！</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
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
        <translation>合併子戶口</translation>
    </message>
    <message>
        <source>Before Simulation:</source>
        <translation>模擬前：</translation>
    </message>
    <message>
        <source>Close All Position</source>
        <translation>全部平倉</translation>
    </message>
</context>
<context>
    <name>TRv7MarginSimulationView</name>
    <message>
        <source>Aggregated Sub-account</source>
        <translation>合併子戶口</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保證金模擬</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>保證金模擬器</translation>
    </message>
    <message>
        <source>Options Pay-Off</source>
        <translation>期權損益</translation>
    </message>
    <message>
        <source>Show position added by login user ONLY</source>
        <translation>只顯示登入用戶加入的持倉</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Add a price line</source>
        <translation>新增價格行</translation>
    </message>
    <message>
        <source>Add an order line</source>
        <translation>新增訂單行</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>賣價</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>買/賣</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>買價</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Delete the checked order lines</source>
        <translation>刪除已勾選的訂單行</translation>
    </message>
    <message>
        <source>Delete the checked price lines</source>
        <translation>刪除已勾選的價格行</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>保證金模擬</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Open/Close</source>
        <translation>開倉/平倉</translation>
    </message>
    <message>
        <source>Order %1 :Invalid symbol</source>
        <translation>訂單 %1：代號無效</translation>
    </message>
    <message>
        <source>Order Simulation</source>
        <translation>訂單模擬</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>價格</translation>
    </message>
    <message>
        <source>Price Simulation</source>
        <translation>價格模擬</translation>
    </message>
    <message>
        <source>Price simulation line %1 :Invalid symbol</source>
        <translation>價格模擬第 %1 行：代號無效</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>Sim Ask</source>
        <translation>模擬賣價</translation>
    </message>
    <message>
        <source>Sim Bid</source>
        <translation>模擬買價</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模擬</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorAlert</name>
    <message>
        <source>1st Level</source>
        <translation>第一級</translation>
    </message>
    <message>
        <source>2nd Level</source>
        <translation>第二級</translation>
    </message>
    <message>
        <source>3rd Level</source>
        <translation>第三級</translation>
    </message>
    <message>
        <source>Above: 1st &lt; 2nd &lt; 3rd</source>
        <translation>高於：第一級 &lt; 第二級 &lt; 第三級</translation>
    </message>
    <message>
        <source>Achieve to the max %s count for alert filed!</source>
        <translation>提示欄位已達到最多 %s 個！</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>新增行</translation>
    </message>
    <message>
        <source>Alert Field</source>
        <translation>提示欄位</translation>
    </message>
    <message>
        <source>Alert Field is existing</source>
        <translation>提示欄位已存在</translation>
    </message>
    <message>
        <source>Alert condition is null</source>
        <translation>提示條件為空</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>應用</translation>
    </message>
    <message>
        <source>Below/Above</source>
        <translation>低於/高於</translation>
    </message>
    <message>
        <source>Below: 1st &gt; 2nd &gt; 3rd</source>
        <translation>低於：第一級 &gt; 第二級 &gt; 第三級</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>刪除行</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>從檔案載入</translation>
    </message>
    <message>
        <source>Margin Alert Level Setting</source>
        <translation>保證金提示級別設定</translation>
    </message>
    <message>
        <source>Margin Alert Setting</source>
        <translation>保證金提示設定</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>儲存到檔案</translation>
    </message>
    <message>
        <source>The alert file could not be saved.</source>
        <translation>無法儲存提示檔案。</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cancel Client:</source>
        <translation>取消客戶：</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自訂列</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>前往</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>監控</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>不適用</translation>
    </message>
    <message>
        <source>New Client:</source>
        <translation>新客戶：</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>產品</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>淡</translation>
    </message>
    <message>
        <source>Total Client:</source>
        <translation>客戶總數：</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>戶口名稱</translation>
    </message>
    <message>
        <source>BOD Long</source>
        <translation>期初好倉</translation>
    </message>
    <message>
        <source>BOD Short</source>
        <translation>期初淡倉</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>期初交易額度</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>存取款</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>費用</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差額</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>浮動盈虧</translation>
    </message>
    <message>
        <source>Frozen Value</source>
        <translation>凍結金額</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>凍結費用</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>凍結保證金</translation>
    </message>
    <message>
        <source>Hedge PL</source>
        <translation>對沖盈虧</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>好/淡</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>好倉數量</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>維持保證金</translation>
    </message>
    <message>
        <source>Max Hedge Long</source>
        <translation>最大對沖好倉</translation>
    </message>
    <message>
        <source>Max Hedge Short</source>
        <translation>最大對沖淡倉</translation>
    </message>
    <message>
        <source>Max Hold Position</source>
        <translation>最大持倉</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>最大風險值</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>會員名稱</translation>
    </message>
    <message>
        <source>Net PL</source>
        <translation>淨盈虧</translation>
    </message>
    <message>
        <source>Net Position</source>
        <translation>淨持倉</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>淨資產</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>盈虧</translation>
    </message>
    <message>
        <source>Position PL</source>
        <translation>持倉盈虧</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>產品</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>產品名稱</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>已實現盈虧</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>風險比率</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>淡倉數量</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>今日平好倉</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>今日平淡倉</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>今日開好倉</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>今日開淡倉</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>總盈虧</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>交易額度</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>可提取金額</translation>
    </message>
</context>
<context>
    <name>TRv7PlotvaneFrm</name>
    <message>
        <source>Restore Default Config</source>
        <translation>恢復預設配置</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>儲存配置</translation>
    </message>
</context>
<context>
    <name>TRv7PositionMonFrm</name>
    <message>
        <source>&amp;Close All Position</source>
        <translation>全部平倉(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Close Position</source>
        <translation>平倉(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Export Position</source>
        <translation>匯出持倉(&amp;E)</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account Summary</source>
        <translation>戶口摘要</translation>
    </message>
    <message>
        <source>Are you sure to close all %1 position of this product(%2)?</source>
        <translation>確定要平倉此產品(%2)的全部 %1 持倉嗎？</translation>
    </message>
    <message>
        <source>Available Qty</source>
        <translation>可用數量</translation>
    </message>
    <message>
        <source>Avg Price</source>
        <translation>平均價</translation>
    </message>
    <message>
        <source>Bid/Ask</source>
        <translation>買價/賣價</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>不能缺少 %1 列！</translation>
    </message>
    <message>
        <source>Cancel Non-Comp Order</source>
        <translation>取消未完成訂單</translation>
    </message>
    <message>
        <source>Close Available Position</source>
        <translation>平倉可用持倉</translation>
    </message>
    <message>
        <source>Close holding position of a symbol only can close one symbol a time</source>
        <translation>平倉持倉每次只能平一個代號</translation>
    </message>
    <message>
        <source>Close with Stop Order</source>
        <translation>以止損單平倉</translation>
    </message>
    <message>
        <source>Close with Trail Stop</source>
        <translation>以追蹤止損平倉</translation>
    </message>
    <message>
        <source>Close with stop order only can close one symbol a time</source>
        <translation>以止損單平倉每次只能平一個代號</translation>
    </message>
    <message>
        <source>Close&amp;&amp;Reverse</source>
        <translation>平倉反手</translation>
    </message>
    <message>
        <source>CloseQty</source>
        <translation>平倉數量</translation>
    </message>
    <message>
        <source>Closing Qty</source>
        <translation>平倉中數量</translation>
    </message>
    <message>
        <source>Contract</source>
        <translation>合約</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>貨幣</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自訂列</translation>
    </message>
    <message>
        <source>Do you want to Close all?</source>
        <translation>確定全部平倉嗎？</translation>
    </message>
    <message>
        <source>Do you want to cancel all orders of this account?</source>
        <translation>確定取消此戶口的所有訂單嗎？</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Force Close Position</source>
        <translation>強制平倉</translation>
    </message>
    <message>
        <source>Initial Qty</source>
        <translation>初始數量</translation>
    </message>
    <message>
        <source>Initial Trading Limit</source>
        <translation>初始交易額度</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>好/淡</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>最後開倉日</translation>
    </message>
    <message>
        <source>LastDay Qty</source>
        <translation>上日數量</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>好倉數量</translation>
    </message>
    <message>
        <source>Member account can not trade</source>
        <translation>會員戶口不能交易</translation>
    </message>
    <message>
        <source>Miss column %1, can not identify position</source>
        <translation>缺少 %1 列，無法識別持倉</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Name (Chi)</source>
        <translation>名稱 (中文)</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>名義價值</translation>
    </message>
    <message>
        <source>Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order is just filled. Please verify your position again.</source>
        <translation>注意 - 由於止盈或止損單，或訂單剛剛成交，你可能仍有未平持倉。請再次核對你的持倉。</translation>
    </message>
    <message>
        <source>OpenQty</source>
        <translation>開倉數量</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>前收市價</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>盈虧</translation>
    </message>
    <message>
        <source>P/L(Base Ccy)</source>
        <translation>盈虧(基礎貨幣)</translation>
    </message>
    <message>
        <source>PendingCloseQty</source>
        <translation>待平倉數量</translation>
    </message>
    <message>
        <source>PendingOpenQty</source>
        <translation>待開倉數量</translation>
    </message>
    <message>
        <source>Position Mon</source>
        <translation>持倉監控</translation>
    </message>
    <message>
        <source>PrincipalType</source>
        <translation>委託類型</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>Realized P/L</source>
        <translation>已實現盈虧</translation>
    </message>
    <message>
        <source>Realized P/L(Base Ccy)</source>
        <translation>已實現盈虧(基礎貨幣)</translation>
    </message>
    <message>
        <source>Search Symbol</source>
        <translation>搜尋代號</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>淡</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>淡倉數量</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Today Qty</source>
        <translation>今日數量</translation>
    </message>
    <message>
        <source>Total P/L</source>
        <translation>總盈虧</translation>
    </message>
    <message>
        <source>Unrealized P/L</source>
        <translation>未實現盈虧</translation>
    </message>
    <message>
        <source>Unrealized Trading Limit</source>
        <translation>未實現交易額度</translation>
    </message>
</context>
<context>
    <name>TRv7QTXChangeOrderForm</name>
    <message>
        <source>Change Order</source>
        <translation>更改訂單</translation>
    </message>
    <message>
        <source>Submit When Change Order</source>
        <translation>更改訂單時提交</translation>
    </message>
</context>
<context>
    <name>TRv7QTXEntryFrm</name>
    <message>
        <source>Price invalid: a limit order&apos;s price must be above 0</source>
        <translation>價格無效：限價單的價格必須大於 0</translation>
    </message>
    <message>
        <source>Quantity too large: an order takes at most 2,147,483,647</source>
        <translation>數量過大：每張訂單最多 2,147,483,647</translation>
    </message>
    <message>
        <source>Close Position</source>
        <translation>平倉</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>強制平倉</translation>
    </message>
    <message>
        <source>Get group ID failed</source>
        <translation>獲取組合編號失敗</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>戶口不能為空！</translation>
    </message>
    <message>
        <source>Cash History Report</source>
        <translation>現金歷史報表</translation>
    </message>
    <message>
        <source>Cash In/Out Report</source>
        <translation>存取款報表</translation>
    </message>
    <message>
        <source>Cash Inquiry Report</source>
        <translation>現金查詢報表</translation>
    </message>
    <message>
        <source>Cash Ranking Report</source>
        <translation>現金排名報表</translation>
    </message>
    <message>
        <source>Cash Report</source>
        <translation>現金報表</translation>
    </message>
    <message>
        <source>Client Position Summary Report</source>
        <translation>客戶持倉彙總報表</translation>
    </message>
    <message>
        <source>Client Report</source>
        <translation>客戶報表</translation>
    </message>
    <message>
        <source>Client Trade Summary Report</source>
        <translation>客戶成交匯總報表</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>客戶</translation>
    </message>
    <message>
        <source>Close Position Order Report</source>
        <translation>平倉訂單報表</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>日期範圍不能超過 %1 天</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>結束時間必須晚於開始時間！</translation>
    </message>
    <message>
        <source>Interbroker Report</source>
        <translation>經紀間報表</translation>
    </message>
    <message>
        <source>Limit Order Report</source>
        <translation>限價單報表</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Member History Cash Report</source>
        <translation>會員歷史現金報表</translation>
    </message>
    <message>
        <source>Member Position Summary Report</source>
        <translation>會員持倉彙總報表</translation>
    </message>
    <message>
        <source>Member Trade Summary Report</source>
        <translation>會員成交匯總報表</translation>
    </message>
    <message>
        <source>Myself</source>
        <translation>本人</translation>
    </message>
    <message>
        <source>Myself and Clients</source>
        <translation>本人及客戶</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Open Position Order Report</source>
        <translation>開倉訂單報表</translation>
    </message>
    <message>
        <source>Please select report type</source>
        <translation>請選擇報表類型</translation>
    </message>
    <message>
        <source>Position Report</source>
        <translation>持倉報表</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>排名</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>報表</translation>
    </message>
    <message>
        <source>Report Type</source>
        <translation>報表類型</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Settlement Report</source>
        <translation>結算報表</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Trade Report</source>
        <translation>成交報表</translation>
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
        <translation>已連線</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已斷開</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>伺服器狀態</translation>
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
        <translation>賣價</translation>
    </message>
    <message>
        <source>Above or Equal</source>
        <translation>高於或等於</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>戶口不能為空！</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>提示編號</translation>
    </message>
    <message>
        <source>Alert Setting</source>
        <translation>提示設定</translation>
    </message>
    <message>
        <source>Alert Type</source>
        <translation>提示類型</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>提示設定</translation>
    </message>
    <message>
        <source>Alert when place order</source>
        <translation>落盤時提示</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>買價</translation>
    </message>
    <message>
        <source>Below or Equal</source>
        <translation>低於或等於</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>現金</translation>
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
        <translation>時段</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>權益</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Long&gt;=</source>
        <translation>好&gt;=</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>維持保證金</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>會員持倉|訂單提示</translation>
    </message>
    <message>
        <source>Net&gt;=</source>
        <translation>淨&gt;=</translation>
    </message>
    <message>
        <source>New record added, sequence NO: %s</source>
        <translation>已新增記錄，序號：%s</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>P&amp;&amp;L</source>
        <translation>盈虧</translation>
    </message>
    <message>
        <source>Please select Bid/Ask</source>
        <translation>請選擇買價/賣價</translation>
    </message>
    <message>
        <source>Please select a product</source>
        <translation>請選擇產品</translation>
    </message>
    <message>
        <source>Please select alert condition</source>
        <translation>請選擇提示條件</translation>
    </message>
    <message>
        <source>Please select alert function</source>
        <translation>請選擇提示功能</translation>
    </message>
    <message>
        <source>Popup message</source>
        <translation>彈出訊息</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Position&amp;&amp;Order Alert</source>
        <translation>持倉及訂單提示</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>持倉|訂單提示</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>價格提示</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>產品</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>風險提示</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>風險比率</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Short&gt;=</source>
        <translation>淡&gt;=</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>聲音提示</translation>
    </message>
    <message>
        <source>Time(s)</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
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
        <translation>提示記錄</translation>
    </message>
    <message>
        <source>Alert Manage</source>
        <translation>提示管理</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>提示編號</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>提示檢視</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>賣價</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>買價</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>條件</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>時段</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>已過期</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Last Trigger</source>
        <translation>最後觸發</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>會員持倉|訂單提示</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>淨</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>對象</translation>
    </message>
    <message>
        <source>Place Order</source>
        <translation>落盤</translation>
    </message>
    <message>
        <source>Please select a record to change</source>
        <translation>請選擇要更改的記錄</translation>
    </message>
    <message>
        <source>Please stop alert first before change</source>
        <translation>更改前請先停止提示</translation>
    </message>
    <message>
        <source>Popup Message</source>
        <translation>彈出訊息</translation>
    </message>
    <message>
        <source>Popup and Sound Alert</source>
        <translation>彈出及聲音提示</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>持倉|訂單提示</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>價格提示</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>風險提示</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>執行</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>全部執行</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>執行中</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>淡</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>聲音提示</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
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
        <translation>觸發時間</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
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
        <translation>建立日期</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>建立人</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>日期範圍不能超過 %1 天</translation>
    </message>
    <message>
        <source>Effective</source>
        <translation>生效</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>結束時間必須晚於開始時間！</translation>
    </message>
    <message>
        <source>Expire Date</source>
        <translation>到期日期</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>已過期</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>編號</translation>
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
        <translation>發佈日期</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>發佈人</translation>
    </message>
    <message>
        <source>Pulisher</source>
        <translation>發佈人</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>找不到記錄</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>主題</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>系統公告</translation>
    </message>
    <message>
        <source>The announcements could not be asked for: nothing was sent.</source>
        <translation>無法查詢公告：沒有發出任何請求。</translation>
    </message>
    <message>
        <source>The subject may not hold a line break or any other control character.</source>
        <translation>主題不能含有換行符或其他控制字元。</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>You must select one type of date at least</source>
        <translation>請至少選擇一種日期</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Lock the account</source>
        <translation>鎖定戶口</translation>
    </message>
</context>
<context>
    <name>TRv7UILock</name>
    <message>
        <source>Loading layout error. Client default layout will be loaded.</source>
        <translation>載入版面出錯。將載入客戶預設版面。</translation>
    </message>
</context>
<context>
    <name>TRv7UserExplorer</name>
    <message>
        <source>Member Explorer</source>
        <translation>會員瀏覽器</translation>
    </message>
</context>
<context>
    <name>TRv7UserListFrame</name>
    <message>
        <source>Agent member</source>
        <translation>代理會員</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Broker ID</source>
        <translation>經紀編號</translation>
    </message>
    <message>
        <source>Company Code</source>
        <translation>公司代號</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>經紀間</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>會員名稱</translation>
    </message>
    <message>
        <source>Member Type</source>
        <translation>會員類型</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>註冊會員</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高級會員</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>綜合會員</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>用戶列表</translation>
    </message>
</context>
<context>
    <name>TRv7UserPreferenceFrm</name>
    <message>
        <source>* Bond price settings take effect next login</source>
        <translation>* 債券價格設定在下次登入時生效</translation>
    </message>
    <message>
        <source>* Mode switch will take effect next login</source>
        <translation>* 模式切換在下次登入時生效</translation>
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
        <source>ASync Account</source>
        <translation>異步戶口</translation>
    </message>
    <message>
        <source>Amount Precision</source>
        <translation>金額精確度</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>自動聚焦</translation>
    </message>
    <message>
        <source>Avg Price Mode</source>
        <translation>平均價模式</translation>
    </message>
    <message>
        <source>Avg Price Precision</source>
        <translation>平均價精確度</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>BlackStyleColor</source>
        <translation>黑色風格</translation>
    </message>
    <message>
        <source>Bond Price Denominator</source>
        <translation>債券價格分母</translation>
    </message>
    <message>
        <source>Bond Price Style</source>
        <translation>債券價格樣式</translation>
    </message>
    <message>
        <source>Both Default</source>
        <translation>均為預設</translation>
    </message>
    <message>
        <source>Buy Default,Sell RoundDown</source>
        <translation>買入預設，賣出向下取整</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell Default</source>
        <translation>買入向上取整，賣出預設</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell RoundDown</source>
        <translation>買入向上取整，賣出向下取整</translation>
    </message>
    <message>
        <source>Buy Sell Break Down</source>
        <translation>買賣分列</translation>
    </message>
    <message>
        <source>Can Not save a file name as %s, %s is a system reserved file.</source>
        <translation>不能以 %s 作為檔案名儲存，%s 是系統保留檔案。</translation>
    </message>
    <message>
        <source>China Style</source>
        <translation>中國風格</translation>
    </message>
    <message>
        <source>Chinese(Simplified)</source>
        <translation>中文(簡體)</translation>
    </message>
    <message>
        <source>Chinese(Traditional)</source>
        <translation>中文(繁體)</translation>
    </message>
    <message>
        <source>Clear Order Entry After Send Out</source>
        <translation>發出後清除落盤視窗</translation>
    </message>
    <message>
        <source>Clear Order Entry After Submit </source>
        <translation>提交後清除落盤視窗 </translation>
    </message>
    <message>
        <source>Color Style</source>
        <translation>顏色風格</translation>
    </message>
    <message>
        <source>Comp Close</source>
        <translation>完成平倉</translation>
    </message>
    <message>
        <source>Comp Open Long</source>
        <translation>完成開好倉</translation>
    </message>
    <message>
        <source>Comp Open Short</source>
        <translation>完成開淡倉</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>複製訂單</translation>
    </message>
    <message>
        <source>Copy To Last Entry</source>
        <translation>複製到最後落盤視窗</translation>
    </message>
    <message>
        <source>Copy price in double click action</source>
        <translation>雙擊時複製價格</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>當前</translation>
    </message>
    <message>
        <source>Day Trade Only</source>
        <translation>只限即日交易</translation>
    </message>
    <message>
        <source>DayStyleColor</source>
        <translation>日間風格</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Default DeCoding</source>
        <translation>預設解碼</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>偏離價格不能為負數！</translation>
    </message>
    <message>
        <source>Disable Sorting By Click Column</source>
        <translation>禁止點擊列標題排序</translation>
    </message>
    <message>
        <source>Display New Order In Last Row</source>
        <translation>新訂單顯示在最後一行</translation>
    </message>
    <message>
        <source>Display Zero Decimal </source>
        <translation>顯示零小數 </translation>
    </message>
    <message>
        <source>Display Zero Quantity Record</source>
        <translation>顯示數量為零的記錄</translation>
    </message>
    <message>
        <source>Display Zero Total Quantity Record</source>
        <translation>顯示總數量為零的記錄</translation>
    </message>
    <message>
        <source>Do not show risk disclosure</source>
        <translation>不顯示風險披露</translation>
    </message>
    <message>
        <source>Enable Account Risk Alert</source>
        <translation>啟用戶口風險提示</translation>
    </message>
    <message>
        <source>Enable Client Layout</source>
        <translation>啟用客戶版面</translation>
    </message>
    <message>
        <source>Enable Load Runtime Template</source>
        <translation>啟用載入執行模板</translation>
    </message>
    <message>
        <source>Enable Multi Sort</source>
        <translation>啟用多重排序</translation>
    </message>
    <message>
        <source>Enable Real Time Sort</source>
        <translation>啟用實時排序</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Expand Order Node</source>
        <translation>展開訂單節點</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一個</translation>
    </message>
    <message>
        <source>Full Description</source>
        <translation>完整說明</translation>
    </message>
    <message>
        <source>Futures/Options</source>
        <translation>期貨/期權</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>Global Style</source>
        <translation>全局風格</translation>
    </message>
    <message>
        <source>Invalid Integer, Reset to 0!</source>
        <translation>整數無效，重置為 0！</translation>
    </message>
    <message>
        <source>Invalid checking price %s!</source>
        <translation>檢查價格 %s 無效！</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be integer!</source>
        <translation>鎖定間隔 [%s] 無效，應為整數！</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be positive integer!</source>
        <translation>鎖定間隔 [%s] 無效，應為正整數！</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Max :</source>
        <translation>最大：</translation>
    </message>
    <message>
        <source>Min(s)</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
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
        <translation>Velmora 時開倉</translation>
    </message>
    <message>
        <source>P&amp;&amp;L Cost</source>
        <translation>盈虧成本</translation>
    </message>
    <message>
        <source>Place Order Alert</source>
        <translation>落盤提示</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Position Alert</source>
        <translation>持倉提示</translation>
    </message>
    <message>
        <source>Price :</source>
        <translation>價格：</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>價格提示</translation>
    </message>
    <message>
        <source>Price(Spread) :</source>
        <translation>價格(價位)：</translation>
    </message>
    <message>
        <source>Promt when order placed</source>
        <translation>落盤後提示</translation>
    </message>
    <message>
        <source>Quantity Precision</source>
        <translation>數量精確度</translation>
    </message>
    <message>
        <source>Quoted Price Precision</source>
        <translation>報價精確度</translation>
    </message>
    <message>
        <source>RedStyleColor</source>
        <translation>紅色風格</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>風險提示</translation>
    </message>
    <message>
        <source>Secondary Sorting Column</source>
        <translation>次排序列</translation>
    </message>
    <message>
        <source>Selection Mode when Order Coming</source>
        <translation>新訂單到達時的選擇方式</translation>
    </message>
    <message>
        <source>Self Order</source>
        <translation>本人訂單</translation>
    </message>
    <message>
        <source>Short Form</source>
        <translation>簡稱</translation>
    </message>
    <message>
        <source>Show Name</source>
        <translation>顯示名稱</translation>
    </message>
    <message>
        <source>Show Other User Record In Order Combo Box</source>
        <translation>在訂單下拉框中顯示其他用戶的記錄</translation>
    </message>
    <message>
        <source>Show Trade Detail</source>
        <translation>顯示成交明細</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>簡體</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>股票</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Symbol Name Language</source>
        <translation>代號名稱語言</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>繁體</translation>
    </message>
    <message>
        <source>Velmora Order Grid</source>
        <translation>Velmora 訂單表格</translation>
    </message>
    <message>
        <source>Warning :</source>
        <translation>警告：</translation>
    </message>
    <message>
        <source>Warning/Max Lot Size/Deviation Price</source>
        <translation>警告/最大手數/偏離價格</translation>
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
        <translation>確定</translation>
    </message>
    <message>
        <source>Order Message</source>
        <translation>訂單訊息</translation>
    </message>
    <message>
        <source>Please enter the trading password.</source>
        <translation>請輸入交易密碼。</translation>
    </message>
    <message>
        <source>The password is not correct</source>
        <translation>密碼不正確</translation>
    </message>
    <message>
        <source>Trading Password</source>
        <translation>交易密碼</translation>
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
        <translation>投資者編號最多隻可有 10 個字元。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>The message can not hold a line break.</source>
        <translation>訊息不能含有換行符。</translation>
    </message>
</context>
<context>
    <name>TTempEdit</name>
    <message>
        <source>Buy</source>
        <translation>買入</translation>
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
        <translation>賣出</translation>
    </message>
</context>
<context>
    <name>TUnlockForm</name>
    <message>
        <source>Invalid Password</source>
        <translation>密碼無效</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解鎖</translation>
    </message>
    <message>
        <source>Wrong password: next try in %1 s</source>
        <translation>密碼錯誤：%1 秒後可再試</translation>
    </message>
    <message>
        <source>Your try is checked in %1 s</source>
        <translation>您的密碼將於 %1 秒後核對</translation>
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
        <translation>買入</translation>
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
        <translation>確認</translation>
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
        <translation>自營;</translation>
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
        <translation>手動</translation>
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
        <translation>拒絕</translation>
    </message>
    <message>
        <source>S.S.</source>
        <translation>S.S.</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>賣出</translation>
    </message>
    <message>
        <source>Speculation;</source>
        <translation>投機;</translation>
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
        <translation>應用程式名稱</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>編譯</translation>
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
        <translation>;日期時間</translation>
    </message>
    <message>
        <source>;original order number</source>
        <translation>;原訂單編號</translation>
    </message>
    <message>
        <source>;original qty</source>
        <translation>;原數量</translation>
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
        <translation>登記成交;</translation>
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
        <translation>平倉;</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>斬倉平倉</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>存款</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完結</translation>
    </message>
    <message>
        <source>Done for day;</source>
        <translation>當日完結;</translation>
    </message>
    <message>
        <source>Enhanced;</source>
        <translation>增強限價;</translation>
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
        <translation>強制平倉</translation>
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
        <translation>遲報成交;</translation>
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
        <translation>手動成交;</translation>
    </message>
    <message>
        <source>Manual;</source>
        <translation>手動;</translation>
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
        <translation>無限期;</translation>
    </message>
    <message>
        <source>Open;</source>
        <translation>開倉;</translation>
    </message>
    <message>
        <source>Order Alert;</source>
        <translation>訂單提示;</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>排隊</translation>
    </message>
    <message>
        <source>T+1;</source>
        <translation>T+1;</translation>
    </message>
    <message>
        <source>Void;</source>
        <translation>作廢;</translation>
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
        <translation>連線階段無效，程式將會關閉</translation>
    </message>
</context>
<context>
    <name>tolvPlotvane</name>
    <message>
        <source>Bollinger&apos;s Band</source>
        <translation>保力加通道</translation>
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
        <translation>隨機指標</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>波幅</translation>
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
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account : %s&#13;
</source>
        <translation>戶口 : %s&#13;
</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Cancel all the orders?&#13;
</source>
        <translation>取消所有訂單？&#13;
</translation>
    </message>
    <message>
        <source>Cancel this exchange?&#13;
Exch : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>取消此交易所訂單？&#13;
交易所 : %s&#13;
戶口 : %s&#13;
代號 : %s&#13;
方向 : %s</translation>
    </message>
    <message>
        <source>Cancel this order?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>取消此訂單？&#13;
訂單 : %s&#13;
戶口 : %s&#13;
代號 : %s&#13;
方向 : %s</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread Up</source>
        <translation>將訂單 %s 上調一個價位</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread down</source>
        <translation>將訂單 %s 下調一個價位</translation>
    </message>
    <message>
        <source>Change price not allowed for AO order.</source>
        <translation>競價盤不允許更改價格。</translation>
    </message>
    <message>
        <source>Change this order reference?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s&#13;
New reference : %s</source>
        <translation>更改此訂單的參考？&#13;
訂單 : %s&#13;
戶口 : %s&#13;
代號 : %s&#13;
方向 : %s&#13;
新參考 : %s</translation>
    </message>
    <message>
        <source>Change this order?&#13;
</source>
        <translation>更改此訂單？&#13;
</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>貨幣</translation>
    </message>
    <message>
        <source>Currency : %s</source>
        <translation>貨幣 : %s</translation>
    </message>
    <message>
        <source>New Price : %s&#13;
</source>
        <translation>新價格 : %s&#13;
</translation>
    </message>
    <message>
        <source>New Qty : %s&#13;
</source>
        <translation>新數量 : %s&#13;
</translation>
    </message>
    <message>
        <source>New Total Amount: %s </source>
        <translation>新總金額: %s </translation>
    </message>
    <message>
        <source>Option : %s</source>
        <translation>期權 : %s</translation>
    </message>
    <message>
        <source>Order %s: Change Order Failed. Can not get spread. </source>
        <translation>訂單 %s：更改訂單失敗。無法取得價位。 </translation>
    </message>
    <message>
        <source>Order : %s&#13;
</source>
        <translation>訂單 : %s&#13;
</translation>
    </message>
    <message>
        <source>Place this instruction?</source>
        <translation>發出此指示？</translation>
    </message>
    <message>
        <source>Remain Qty : %s&#13;
</source>
        <translation>剩餘數量 : %s&#13;
</translation>
    </message>
    <message>
        <source>Reset this order?</source>
        <translation>重置此訂單？</translation>
    </message>
    <message>
        <source>Revsers Order %s</source>
        <translation>反轉訂單 %s</translation>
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
        <translation>代號 : %s&#13;
</translation>
    </message>
</context>
<context>
    <name>TRv7ServerStateFrm</name>
    <message>
        <source>Server</source>
        <translation>伺服器</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>This page cannot be shown here. Its address:</source>
        <translation>此頁無法在這裡顯示，其網址：</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>在瀏覽器開啟</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>The client default layout was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>未能從 %1 載入客戶預設版面：%2。桌面保持不變。</translation>
    </message>
    <message>
        <source>The client default layout was not saved: %1.</source>
        <translation>客戶預設版面未能儲存：%1。</translation>
    </message>
    <message>
        <source>The desktop was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>未能從 %1 載入桌面：%2。桌面保持不變。</translation>
    </message>
    <message>
        <source>The desktop was not saved to %1: %2.</source>
        <translation>桌面未能儲存到 %1：%2。</translation>
    </message>
    <message>
        <source>it is cut short or damaged (%1)</source>
        <translation>檔案不完整或已損壞（%1）</translation>
    </message>
    <message>
        <source>it is not a desktop layout file</source>
        <translation>這不是桌面版面檔案</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>View</source>
        <translation>檢視</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>訂單</translation>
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
        <translation>市場</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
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
        <translation>報表(&amp;R)</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Cannot start %1: file not found.</source>
        <translation>無法啟動 %1：找不到檔案。</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>檔案不存在！</translation>
    </message>
    <message>
        <source>Load Default layout error!</source>
        <translation>載入預設版面出錯！</translation>
    </message>
    <message>
        <source>Load Screen Layout</source>
        <translation>載入螢幕版面</translation>
    </message>
    <message>
        <source>Save Screen Layout</source>
        <translation>儲存螢幕版面</translation>
    </message>
    <message>
        <source>Layout File (*.mlt)</source>
        <translation>版面檔案 (*.mlt)</translation>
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
        <translation>浮動</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>載入桌面</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>儲存桌面</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>載入客戶預設版面</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>另存為客戶預設版面</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>載入預設版面</translation>
    </message>
    <message>
        <source>Load Default Keyboard</source>
        <translation>載入預設鍵盤</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>計算機</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>用戶指南</translation>
    </message>
    <message>
        <source>Support Upload</source>
        <translation>支援上載</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>數據</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日間</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>夜間</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- 自動篩選:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>代號</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>交易所</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>高級會員</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>綜合會員</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>代理會員</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>分行</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>經紀間</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>註冊會員</translation>
    </message>
</context>
<context>
    <name>TServerNotices</name>
    <message>
        <source>%1 is Disconnected!</source>
        <translation>%1 已斷開！</translation>
    </message>
    <message>
        <source>%1 is disconnected! Please restart the application.</source>
        <translation>%1 已斷開！請重新啟動程式。</translation>
    </message>
    <message>
        <source>Your data has been updated, would you like to reload them? And this may take a few seconds.
If you choose &quot;NO&quot;, you have to relogin to refresh them</source>
        <translation>你的資料已更新，是否重新載入？這可能需時數秒。
如選擇「否」，須重新登入才能更新資料</translation>
    </message>
</context>
<context>
    <name>TConnectionSupervisor</name>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已斷開</translation>
    </message>
    <message>
        <source>Server is ready to connect. Please restart Velmora</source>
        <translation>伺服器已可連線，請重新啟動 Velmora</translation>
    </message>
    <message>
        <source>Someone else is using your account!</source>
        <translation>有其他人正在使用你的戶口！</translation>
    </message>
    <message>
        <source>Your session has expired!</source>
        <translation>你的連線階段已過期！</translation>
    </message>
    <message>
        <source>Your session has been terminated!</source>
        <translation>你的連線階段已被終止！</translation>
    </message>
    <message>
        <source>SSM server is disconnected!</source>
        <translation>SSM 伺服器已斷開！</translation>
    </message>
    <message>
        <source>Your session is invalid!</source>
        <translation>你的連線階段無效！</translation>
    </message>
    <message>
        <source>Cannot open the database %1: %2</source>
        <translation>無法開啟資料庫 %1：%2</translation>
    </message>
</context>
<context>
    <name>DockLayoutFile</name>
    <message>
        <source>File does not exist!</source>
        <translation>檔案不存在！</translation>
    </message>
    <message>
        <source>its dock state entry %1 is damaged</source>
        <translation>停靠狀態項目 %1 已損壞</translation>
    </message>
    <message>
        <source>its dock state names %1 windows but holds %2</source>
        <translation>停靠狀態列明 %1 個視窗，但只有 %2 個</translation>
    </message>
    <message>
        <source>the count of its windows is missing</source>
        <translation>缺少視窗數目</translation>
    </message>
    <message>
        <source>the count of its windows is damaged</source>
        <translation>視窗數目已損壞</translation>
    </message>
    <message>
        <source>it names %1 windows but holds %2</source>
        <translation>檔案列明 %1 個視窗，但只有 %2 個</translation>
    </message>
    <message>
        <source>the data of its window %1 (%2) is damaged</source>
        <translation>第 %1 個視窗（%2）的資料已損壞</translation>
    </message>
</context>
<context>
    <name>TRv7ConnectionManager</name>
    <message>
        <source>%1 of %2 Connected</source>
        <translation>%1/%2 已連線</translation>
    </message>
</context>
<context>
    <name>TWorkModeFactory</name>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>無法建立 %1：%2</translation>
    </message>
</context>
<context>
    <name>TRv7AnnouncementFrm</name>
    <message>
        <source>Not display again</source>
        <translation>不再顯示</translation>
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
        <translation>今日不再顯示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>TRv7OrderBookFrm</name>
    <message>
        <source>Please input the caption</source>
        <translation>請輸入標題</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>範本儲存成功</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>範本儲存失敗</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>Position View</source>
        <translation>持倉</translation>
    </message>
    <message>
        <source>Cancel and Copy</source>
        <translation>取消並複製</translation>
    </message>
    <message>
        <source>Copy Remaining Qty</source>
        <translation>複製剩餘數量</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>複製訂單</translation>
    </message>
    <message>
        <source>BulkCancel for Muti-selected</source>
        <translation>批量取消所選訂單</translation>
    </message>
    <message>
        <source>Copy Account</source>
        <translation>複製戶口</translation>
    </message>
    <message>
        <source>Cancel Gain Order</source>
        <translation>取消止賺單</translation>
    </message>
    <message>
        <source>Cancel Loss Order</source>
        <translation>取消止蝕單</translation>
    </message>
    <message>
        <source>Change to Market Order</source>
        <translation>改為市價單</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>自訂列</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL 交易系統</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Account</source>
        <translation>戶口</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>戶口名稱</translation>
    </message>
    <message>
        <source>Cutloss Status</source>
        <translation>斬倉狀態</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>資產</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>會員名稱</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorViews</name>
    <message>
        <source>Avg Price</source>
        <translation>平均價</translation>
    </message>
    <message>
        <source>Hedge Avg</source>
        <translation>對沖均價</translation>
    </message>
    <message>
        <source>Hedge</source>
        <translation>對沖</translation>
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
        <translation>客戶</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>在線狀態</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>網上</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手機</translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>System Alert</source>
        <translation>系統提示</translation>
    </message>
</context>
</TS>
