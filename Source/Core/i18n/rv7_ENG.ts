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
    <name>TRv7Shortcutfrme</name>
    <message>
        <source>Assign</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>TRv7ShortcutTabFrme</name>
    <message>
        <source>Manual Set Shortcut</source>
        <translation>Manual Set Shortcut</translation>
    </message>
</context>
<context>
    <name>TRv7PresetShortcutFrme</name>
    <message>
        <source>Load Preset Shortcut</source>
        <translation>Load Preset Shortcut</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyboardTabFrm</name>
    <message>
        <source>Save to File</source>
        <translation>Save to File</translation>
    </message>
    <message>
        <source>Load from File</source>
        <translation>Load from File</translation>
    </message>
</context>
<context>
    <name>TShortCutPreviewModel</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>Shortcut Key</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyBoardFrm</name>
    <message>
        <source>Categories:</source>
        <translation>Categories:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>C&amp;urrent Keys:</source>
        <translation>C&amp;urrent Keys:</translation>
    </message>
    <message>
        <source>Press &amp;new shortcut key:</source>
        <translation>Press &amp;new shortcut key:</translation>
    </message>
    <message>
        <source>&amp;Assign</source>
        <translation>&amp;Assign</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Load From File</source>
        <translation>Load From File</translation>
    </message>
    <message>
        <source>Currently assigned to:</source>
        <translation>Currently assigned to:</translation>
    </message>
    <message>
        <source>[Unassigned]</source>
        <translation>[Unassigned]</translation>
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
<context>
    <name>ResourceLabel</name>
    <message>
        <source>BUY</source>
        <translation>BUY</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>SELL</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>UNKNOWN</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>DEPOSIT</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>WITHDRAW</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>Reje</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>Pend</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>Inac</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>Queu</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Conf</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Unkn</source>
        <translation>Unkn</translation>
    </message>
    <message>
        <source>Alloc</source>
        <translation>Alloc</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>SYMBOL</translation>
    </message>
    <message>
        <source>A/C</source>
        <translation>A/C</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>EXE TIME</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>B/S</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>USER</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>SOURCE</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>REMARK</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>APPR ID</translation>
    </message>
</context>
<context>
    <name>Rv7ResourceLabel</name>
    <message>
        <source>Enter Order</source>
        <translation>Enter Order</translation>
    </message>
    <message>
        <source>Standard Order Entry</source>
        <translation>Standard Order Entry</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Account Info</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>Order Book</translation>
    </message>
    <message>
        <source>Quick Pad</source>
        <translation>Quick Pad</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>Position View</translation>
    </message>
    <message>
        <source>Plotvane</source>
        <translation>Plotvane</translation>
    </message>
    <message>
        <source>Bulk Cancel</source>
        <translation>Bulk Cancel</translation>
    </message>
    <message>
        <source>Customize Keyboard</source>
        <translation>Customize Keyboard</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>User Preference</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>Check Update</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>Margin Simulation</translation>
    </message>
    <message>
        <source>QTX Entry</source>
        <translation>QTX Entry</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>System Announcement</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>Cutloss Monitor</translation>
    </message>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC UnSign</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>User List</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>Account Shortcut Setting</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>Server Status</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Exch Status</source>
        <translation>Exch Status</translation>
    </message>
    <message>
        <source>Market Monitor</source>
        <translation>Market Monitor</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>Client Messaging System</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>System Broadcast Message</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online Help</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>Last Day for Open</translation>
    </message>
    <message>
        <source>Cash In/Out</source>
        <translation>Cash In/Out</translation>
    </message>
    <message>
        <source>Product Info</source>
        <translation>Product Info</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>Alert Viewer</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>Alert setting</translation>
    </message>
    <message>
        <source>Client Position Monitor</source>
        <translation>Client Position Monitor</translation>
    </message>
    <message>
        <source>Member Position Monitor</source>
        <translation>Member Position Monitor</translation>
    </message>
    <message>
        <source>Client Fund Monitor</source>
        <translation>Client Fund Monitor</translation>
    </message>
    <message>
        <source>Member Fund Monitor</source>
        <translation>Member Fund Monitor</translation>
    </message>
    <message>
        <source>Trade Summary</source>
        <translation>Trade Summary</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>Margin Simulator</translation>
    </message>
    <message>
        <source>Comp Order Book</source>
        <translation>Comp Order Book</translation>
    </message>
    <message>
        <source>Non-Comp Order Book</source>
        <translation>Non-Comp Order Book</translation>
    </message>
    <message>
        <source>Member Manual Hedge</source>
        <translation>Member Manual Hedge</translation>
    </message>
    <message>
        <source>Position Adjustment Entry</source>
        <translation>Position Adjustment Entry</translation>
    </message>
    <message>
        <source>Fund Order Book</source>
        <translation>Fund Order Book</translation>
    </message>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC Cash In/Out</translation>
    </message>
    <message>
        <source>ABC Sign</source>
        <translation>ABC Sign</translation>
    </message>
    <message>
        <source>Risk Disclosure</source>
        <translation>Risk Disclosure</translation>
    </message>
    <message>
        <source>Data Risk Disclosure</source>
        <translation>Data Risk Disclosure</translation>
    </message>
    <message>
        <source>User Password</source>
        <translation>User Password</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>Load Desktop</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>Save Desktop</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>Load Client Default Layout</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>Save As Client Default Layout</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>Load Default Layout</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>Senior member</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>Synthetic member</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>Agent member</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>Interbroker</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>Register member</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- Auto Filter By:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>Load file failed:</source>
        <translation>Load file failed:</translation>
    </message>
    <message>
        <source>Save file failed!</source>
        <translation>Save file failed!</translation>
    </message>
    <message>
        <source>Key already assigned to [%s -&gt; %s] </source>
        <translation>Key already assigned to [%s -&gt; %s] </translation>
    </message>
    <message>
        <source>%s has been assinged to %s. Do you want to override it?</source>
        <translation>%s has been assinged to %s. Do you want to override it?</translation>
    </message>
    <message>
        <source>invisible action</source>
        <translation>invisible action</translation>
    </message>
    <message>
        <source>Single Key + - * only can assign to Order Entry</source>
        <translation>Single Key + - * only can assign to Order Entry</translation>
    </message>
    <message>
        <source>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</source>
        <translation>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</translation>
    </message>
    <message>
        <source>Error Shortcut Key! Can not remove!</source>
        <translation>Error Shortcut Key! Can not remove!</translation>
    </message>
    <message>
        <source>Please select a shortcut style</source>
        <translation>Please select a shortcut style</translation>
    </message>
    <message>
        <source>Shortcut Preview</source>
        <translation>Shortcut Preview</translation>
    </message>
    <message>
        <source>Buy Submit</source>
        <translation>Buy Submit</translation>
    </message>
    <message>
        <source>Sell Submit</source>
        <translation>Sell Submit</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Focus on Account</source>
        <translation>Focus on Account</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Qty</source>
        <translation>Ask Prc+Focus on Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Qty</source>
        <translation>Bid Prc+Focus on Qty</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on Qty</source>
        <translation>Bid Prc(When Prc=0)+Focus on Qty</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on Qty</source>
        <translation>Ask Prc(When Prc=0)+Focus on Qty</translation>
    </message>
    <message>
        <source>Call Max Qty</source>
        <translation>Call Max Qty</translation>
    </message>
    <message>
        <source>Focus on Symbol</source>
        <translation>Focus on Symbol</translation>
    </message>
    <message>
        <source>Set Buy</source>
        <translation>Set Buy</translation>
    </message>
    <message>
        <source>Set Sell</source>
        <translation>Set Sell</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Open End Submit</source>
        <translation>Open End Submit</translation>
    </message>
    <message>
        <source>Buy MO Submit</source>
        <translation>Buy MO Submit</translation>
    </message>
    <message>
        <source>Sell MO Submit</source>
        <translation>Sell MO Submit</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Buy Qty</source>
        <translation>Ask Prc+Focus on Buy Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Sell Qty</source>
        <translation>Bid Prc+Focus on Sell Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Buy Qty</source>
        <translation>Bid Prc+Focus on Buy Qty</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Sell Qty</source>
        <translation>Ask Prc+Focus on Sell Qty</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Cancel All</translation>
    </message>
    <message>
        <source>Change+Focus on Price</source>
        <translation>Change+Focus on Price</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Inactivate</source>
        <translation>Inactivate</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Approve</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>Activate All</translation>
    </message>
    <message>
        <source>Inactivate All</source>
        <translation>Inactivate All</translation>
    </message>
    <message>
        <source>Cancel Last New Order</source>
        <translation>Cancel Last New Order</translation>
    </message>
    <message>
        <source>Cancel &amp; Replace</source>
        <translation>Cancel &amp; Replace</translation>
    </message>
    <message>
        <source>Cancel &amp; Reverse</source>
        <translation>Cancel &amp; Reverse</translation>
    </message>
    <message>
        <source>Focus on Order Book</source>
        <translation>Focus on Order Book</translation>
    </message>
    <message>
        <source>Focus on View List</source>
        <translation>Focus on View List</translation>
    </message>
    <message>
        <source>Show Pend/Queu/Part Orders Only</source>
        <translation>Show Pend/Queu/Part Orders Only</translation>
    </message>
    <message>
        <source>Show All Orders</source>
        <translation>Show All Orders</translation>
    </message>
    <message>
        <source>Show Reje Orders Only</source>
        <translation>Show Reje Orders Only</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Open Search Order Form</source>
        <translation>Open Search Order Form</translation>
    </message>
    <message>
        <source>Focus on Filter Value</source>
        <translation>Focus on Filter Value</translation>
    </message>
    <message>
        <source>Show Comp/PCXL Orders Only</source>
        <translation>Show Comp/PCXL Orders Only</translation>
    </message>
    <message>
        <source>Change+Focus on Qty</source>
        <translation>Change+Focus on Qty</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>Expand/Collapse</translation>
    </message>
    <message>
        <source>One Spread+ Order</source>
        <translation>One Spread+ Order</translation>
    </message>
    <message>
        <source>One Spread- Order</source>
        <translation>One Spread- Order</translation>
    </message>
    <message>
        <source>Open Accunt Explorer</source>
        <translation>Open Accunt Explorer</translation>
    </message>
    <message>
        <source>Close One Position</source>
        <translation>Close One Position</translation>
    </message>
    <message>
        <source>Close All Position By Account</source>
        <translation>Close All Position By Account</translation>
    </message>
    <message>
        <source>Switch To Multi Price</source>
        <translation>Switch To Multi Price</translation>
    </message>
    <message>
        <source>Toggle Futures Multi Price</source>
        <translation>Toggle Futures Multi Price</translation>
    </message>
    <message>
        <source>Open Bulk Cancel</source>
        <translation>Open Bulk Cancel</translation>
    </message>
    <message>
        <source>Switch To AMS Price</source>
        <translation>Switch To AMS Price</translation>
    </message>
    <message>
        <source>Open Position View</source>
        <translation>Open Position View</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Account</source>
        <translation>Auto Filter Record In Order Book By Account</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Symbol</source>
        <translation>Auto Filter Record In Order Book By Symbol</translation>
    </message>
    <message>
        <source>Lock UI</source>
        <translation>Lock UI</translation>
    </message>
    <message>
        <source>Set AO</source>
        <translation>Set AO</translation>
    </message>
    <message>
        <source>Ask Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>Ask Prc+Buy Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>Bid Prc+Sell Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>Bid Prc(When Prc=0)+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>Ask Prc(When Prc=0)+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>Bid Prc+Buy Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Ask Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>Ask Prc+Sell Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Copy Position</source>
        <translation>Copy Position</translation>
    </message>
    <message>
        <source>Set Odd Lot</source>
        <translation>Set Odd Lot</translation>
    </message>
    <message>
        <source>Sell All Position</source>
        <translation>Sell All Position</translation>
    </message>
    <message>
        <source>Hit Buy</source>
        <translation>Hit Buy</translation>
    </message>
    <message>
        <source>Hit Sell</source>
        <translation>Hit Sell</translation>
    </message>
    <message>
        <source>Join Buy</source>
        <translation>Join Buy</translation>
    </message>
    <message>
        <source>Join Sell</source>
        <translation>Join Sell</translation>
    </message>
    <message>
        <source>Submit Change Order</source>
        <translation>Submit Change Order</translation>
    </message>
    <message>
        <source>Quantity 1</source>
        <translation>Quantity 1</translation>
    </message>
    <message>
        <source>Quantity 2</source>
        <translation>Quantity 2</translation>
    </message>
    <message>
        <source>Quantity 3</source>
        <translation>Quantity 3</translation>
    </message>
    <message>
        <source>Quantity 4</source>
        <translation>Quantity 4</translation>
    </message>
    <message>
        <source>Quantity 5</source>
        <translation>Quantity 5</translation>
    </message>
    <message>
        <source>Quantity 6</source>
        <translation>Quantity 6</translation>
    </message>
    <message>
        <source>Quantity 7</source>
        <translation>Quantity 7</translation>
    </message>
    <message>
        <source>Quantity 8</source>
        <translation>Quantity 8</translation>
    </message>
    <message>
        <source>Quantity 9</source>
        <translation>Quantity 9</translation>
    </message>
    <message>
        <source>Quantity 10</source>
        <translation>Quantity 10</translation>
    </message>
    <message>
        <source>Cancel All Buy</source>
        <translation>Cancel All Buy</translation>
    </message>
    <message>
        <source>Cance All Sell</source>
        <translation>Cance All Sell</translation>
    </message>
    <message>
        <source>Next ClickNTrade Form</source>
        <translation>Next ClickNTrade Form</translation>
    </message>
    <message>
        <source>Pre ClickNTrade Form</source>
        <translation>Pre ClickNTrade Form</translation>
    </message>
    <message>
        <source>Move Next Node</source>
        <translation>Move Next Node</translation>
    </message>
    <message>
        <source>Move Pre Node</source>
        <translation>Move Pre Node</translation>
    </message>
    <message>
        <source>Advanced Order Types</source>
        <translation>Advanced Order Types</translation>
    </message>
    <message>
        <source>Enter Generic Order</source>
        <translation>Enter Generic Order</translation>
    </message>
    <message>
        <source>Futures Order Entry</source>
        <translation>Futures Order Entry</translation>
    </message>
    <message>
        <source>Enter Future</source>
        <translation>Enter Future</translation>
    </message>
    <message>
        <source>Smart Price Taker</source>
        <translation>Smart Price Taker</translation>
    </message>
    <message>
        <source>Enter Floating</source>
        <translation>Enter Floating</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Power Orders</source>
        <translation>Power Orders</translation>
    </message>
    <message>
        <source>Flash Trade(Futures)</source>
        <translation>Flash Trade(Futures)</translation>
    </message>
    <message>
        <source>F&amp;O Manual Trades</source>
        <translation>F&amp;O Manual Trades</translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation>Change Order</translation>
    </message>
    <message>
        <source>OE Quantity Buttons</source>
        <translation>OE Quantity Buttons</translation>
    </message>
    <message>
        <source>Customized Order Entry</source>
        <translation>Customized Order Entry</translation>
    </message>
    <message>
        <source>Click And Trade</source>
        <translation>Click And Trade</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Learning</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>Auto Hide</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Show Part</source>
        <translation>Show Part</translation>
    </message>
    <message>
        <source>Lock Scroll Bar</source>
        <translation>Lock Scroll Bar</translation>
    </message>
    <message>
        <source>Unlock Scroll Bar</source>
        <translation>Unlock Scroll Bar</translation>
    </message>
    <message>
        <source>5 Price</source>
        <translation>5 Price</translation>
    </message>
    <message>
        <source>10 Price</source>
        <translation>10 Price</translation>
    </message>
    <message>
        <source>10- Price</source>
        <translation>10- Price</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Order Depth</source>
        <translation>Order Depth</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore Down</source>
        <translation>Restore Down</translation>
    </message>
    <message>
        <source>Pop Up Order Enter</source>
        <translation>Pop Up Order Enter</translation>
    </message>
    <message>
        <source>Don't Pop Up Order Enter</source>
        <translation>Don't Pop Up Order Enter</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Go To Last Price</source>
        <translation>Go To Last Price</translation>
    </message>
    <message>
        <source>Switch Connection</source>
        <translation>Switch Connection</translation>
    </message>
    <message>
        <source>Show Extra</source>
        <translation>Show Extra</translation>
    </message>
    <message>
        <source>Hide Extra</source>
        <translation>Hide Extra</translation>
    </message>
    <message>
        <source>Save Runtime Template</source>
        <translation>Save Runtime Template</translation>
    </message>
    <message>
        <source>Place this order?&#13;
Account : %s&#13;
</source>
        <translation>Place this order?&#13;
Account : %s&#13;
</translation>
    </message>
    <message>
        <source>Place these orders?&#13;
Account : %s&#13;
</source>
        <translation>Place these orders?&#13;
Account : %s&#13;
</translation>
    </message>
</context>
<context>
    <name>TRv7BaseMain</name>
    <message>
        <source>Docking</source>
        <translation>Docking</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Floating</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>Auto Force Close Order</source>
        <translation>Auto Force Close Order</translation>
    </message>
    <message>
        <source>Sysytem Order</source>
        <translation>Sysytem Order</translation>
    </message>
    <message>
        <source>Internet Order</source>
        <translation>Internet Order</translation>
    </message>
    <message>
        <source>Mobile Order</source>
        <translation>Mobile Order</translation>
    </message>
    <message>
        <source>Manual Hedge Order</source>
        <translation>Manual Hedge Order</translation>
    </message>
    <message>
        <source>Manual Force Close Order</source>
        <translation>Manual Force Close Order</translation>
    </message>
    <message>
        <source>Client Order</source>
        <translation>Client Order</translation>
    </message>
    <message>
        <source>Cash In/Out Order</source>
        <translation>Cash In/Out Order</translation>
    </message>
    <message>
        <source>Cash Adjustment Order</source>
        <translation>Cash Adjustment Order</translation>
    </message>
</context>
<context>
    <name>TFilterControl</name>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>Withdraw</translation>
    </message>
</context>
<context>
    <name>TPriceTreeFrm</name>
    <message>
        <source>Product Information</source>
        <translation>Product Information</translation>
    </message>
    <message>
        <source>Underlying</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>Future Spread</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>Option Spread</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Put</source>
        <translation>Put</translation>
    </message>
</context>
<context>
    <name>TRV7MarketPriceFrm</name>
    <message>
        <source>Load All Products</source>
        <translation>Load All Products</translation>
    </message>
    <message>
        <source>Show Product Tree</source>
        <translation>Show Product Tree</translation>
    </message>
    <message>
        <source>Hide Product Tree</source>
        <translation>Hide Product Tree</translation>
    </message>
    <message>
        <source>Can not add new page, you have 10 pages already</source>
        <translation>Can not add new page, you have 10 pages already</translation>
    </message>
    <message>
        <source>You must keep one page at least</source>
        <translation>You must keep one page at least</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>Rename Price List</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TRv7ProductInfoView</name>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Product Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Max Order Size</source>
        <translation>Max Order Size</translation>
    </message>
    <message>
        <source>Contract Size</source>
        <translation>Contract Size</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Max Position</source>
        <translation>Max Position</translation>
    </message>
    <message>
        <source>Margin Mode</source>
        <translation>Margin Mode</translation>
    </message>
    <message>
        <source>Margin Rate</source>
        <translation>Margin Rate</translation>
    </message>
    <message>
        <source>Charges Mode</source>
        <translation>Charges Mode</translation>
    </message>
    <message>
        <source>Charges Flag</source>
        <translation>Charges Flag</translation>
    </message>
    <message>
        <source>Order Price Delta</source>
        <translation>Order Price Delta</translation>
    </message>
    <message>
        <source>Quote Price Delta</source>
        <translation>Quote Price Delta</translation>
    </message>
    <message>
        <source>Delay Charges</source>
        <translation>Delay Charges</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>Short Qty</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>Long Qty</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>Per Amount</source>
        <translation>Per Amount</translation>
    </message>
    <message>
        <source>Per Percentage</source>
        <translation>Per Percentage</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Buy Side</source>
        <translation>Buy Side</translation>
    </message>
    <message>
        <source>Sell Side</source>
        <translation>Sell Side</translation>
    </message>
    <message>
        <source>CNY</source>
        <translation>CNY</translation>
    </message>
    <message>
        <source>lot</source>
        <translation>lot</translation>
    </message>
</context>
<context>
    <name>TRv7WskTimeFrm</name>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Local Time</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Switch Mode</source>
        <translation>Switch Mode</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Switch to clock - </source>
        <translation>Switch to clock - </translation>
    </message>
    <message>
        <source>Switch to clocks </source>
        <translation>Switch to clocks </translation>
    </message>
</context>
<context>
    <name>TRv7ExchStatusFrm</name>
    <message>
        <source>not connected</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>day closed</source>
        <translation>day closed</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>locked</translation>
    </message>
    <message>
        <source>preopen</source>
        <translation>preopen</translation>
    </message>
    <message>
        <source>open allocation</source>
        <translation>open allocation</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>delay</translation>
    </message>
    <message>
        <source>manual delay</source>
        <translation>manual delay</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>pause</translation>
    </message>
    <message>
        <source>preopen allocation</source>
        <translation>preopen allocation</translation>
    </message>
    <message>
        <source>suspend</source>
        <translation>suspend</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Trade Summary</source>
        <translation>Trade Summary</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>Today Open Long</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>Today Close Long</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>Today Open Short</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>Today Close Short</translation>
    </message>
</context>
<context>
    <name>TUpdateFunc</name>
    <message>
        <source>The size of updating files is %s!</source>
        <translation>The size of updating files is %s!</translation>
    </message>
    <message>
        <source>The update process may take you several mins!</source>
        <translation>The update process may take you several mins!</translation>
    </message>
    <message>
        <source>New updated version!</source>
        <translation>New updated version!</translation>
    </message>
    <message>
        <source>Release Note:</source>
        <translation>Release Note:</translation>
    </message>
    <message>
        <source>Update failed, please try again!</source>
        <translation>Update failed, please try again!</translation>
    </message>
    <message>
        <source>Your version is latest, no need to update!</source>
        <translation>Your version is latest, no need to update!</translation>
    </message>
</context>
<context>
    <name>TTCancelUpdateForm</name>
    <message>
        <source>Check Update</source>
        <translation>Check Update</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TUpdateAlertFm</name>
    <message>
        <source>Update Alert</source>
        <translation>Update Alert</translation>
    </message>
    <message>
        <source>There is a new version, update version now?</source>
        <translation>There is a new version, update version now?</translation>
    </message>
    <message>
        <source>Never show this alert</source>
        <translation>Never show this alert</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Update Now</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TUCForm</name>
    <message>
        <source>Update Confirmation</source>
        <translation>Update Confirmation</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Build </source>
        <translation>Build </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TRv7BankInfoFrame</name>
    <message>
        <source>Cash In/Out</source>
        <translation>Cash In/Out</translation>
    </message>
    <message>
        <source>Bank Balance</source>
        <translation>Bank Balance</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Cash In</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Cash Out</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>Cash Adjustment(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>Cash Adjustment(-)</translation>
    </message>
    <message>
        <source>Bank Account</source>
        <translation>Bank Account</translation>
    </message>
    <message>
        <source>No Bank Required</source>
        <translation>No Bank Required</translation>
    </message>
    <message>
        <source>No Password Required </source>
        <translation>No Password Required </translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>Can not adjust this account</translation>
    </message>
    <message>
        <source>Please select operation type</source>
        <translation>Please select operation type</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>Account cannot be null!</translation>
    </message>
    <message>
        <source>Please select a bank</source>
        <translation>Please select a bank</translation>
    </message>
    <message>
        <source>Please switch to ABC cash in/out UI for ABC operation</source>
        <translation>Please switch to ABC cash in/out UI for ABC operation</translation>
    </message>
    <message>
        <source>Cash amount invalid</source>
        <translation>Cash amount invalid</translation>
    </message>
    <message>
        <source>Cash amount over max allowed limit(9,999,999,999,999)</source>
        <translation>Cash amount over max allowed limit(9,999,999,999,999)</translation>
    </message>
    <message>
        <source>The second new password not match first one</source>
        <translation>The second new password not match first one</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>New password the same as old password</translation>
    </message>
    <message>
        <source>Change cash password successful</source>
        <translation>Change cash password successful</translation>
    </message>
</context>
<context>
    <name>TRV7ABCSignFrm</name>
    <message>
        <source>ABC Sign</source>
        <translation>ABC Sign</translation>
    </message>
</context>
<context>
    <name>TRV7ABCCashInOutFrm</name>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC Cash In/Out</translation>
    </message>
</context>
<context>
    <name>TRV7ABCUnSignFrm</name>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC UnSign</translation>
    </message>
</context>
<context>
    <name>TRv7PaneView</name>
    <message>
        <source>Price Depth</source>
        <translation>Price Depth</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>Ticker</translation>
    </message>
    <message>
        <source>Futures Chain</source>
        <translation>Futures Chain</translation>
    </message>
    <message>
        <source>Option Chain</source>
        <translation>Option Chain</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
</context>
<context>
    <name>TTFilledShare</name>
    <message>
        <source>Total Buy &amp; Total Sell</source>
        <translation>Total Buy &amp; Total Sell</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMultiFilterFrm</name>
    <message>
        <source>Multi Filter</source>
        <translation>Multi Filter</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>B / S </source>
        <translation>B / S </translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Instruct</source>
        <translation>Instruct</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Cash</translation>
    </message>
</context>
</TS>
