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
</TS>
